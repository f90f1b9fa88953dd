// SPDX-License-Identifier: MIT

#include "Translations.h"

#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

// Picks a language from the user's preferences and installs up to two translators for it, the
// program's own and then Qt's. The languages on offer come from the file names found in the data
// directories, and each preference is tried from its full name down to its bare language. The
// installed translators and the language name are file-wide state that every install clears first,
// so a call that ends in English leaves nothing behind.
const QString Translations::Directory = QStringLiteral("translations");

namespace {

const QString ProgramPrefix = QStringLiteral("torvane_");

// The application object owns the translators and may delete them first; QPointer then reads null,
// and deleting that is harmless.
QPointer<QTranslator> s_qtTranslator;
QPointer<QTranslator> s_programTranslator;
QString s_language;

// "de-DE" and "de_DE" both name German as spoken in Germany; the language part alone is "de".
QStringList candidates(const QString& preferred)
{
    QString name = preferred;
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    QStringList names{name};
    // Drops one part at a time: "zh-Hant-TW" gives zh_Hant_TW, zh_Hant, zh. Requiring cut > 0 ends
    // the loop when no separator is left and never yields an empty name.
    for (qsizetype cut = name.lastIndexOf(QLatin1Char('_')); cut > 0;
         cut = name.lastIndexOf(QLatin1Char('_'))) {
        name.truncate(cut);
        names << name;
    }
    return names;
}

void removeInstalled()
{
    // A QTranslator's destructor also removes it from the application, so no separate removal call
    // is needed.
    delete s_qtTranslator;
    delete s_programTranslator;
    s_language.clear();
}

QTranslator* installed(const QString& fileName, const QString& directory)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(fileName, directory) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

} // namespace

void Translations::installForUser()
{
    install(QLocale::system().uiLanguages());
}

void Translations::install(const QStringList& preferredLanguages)
{
    removeInstalled();
    const QString language = choose(preferredLanguages, shippedLanguages());
    if (language.isEmpty()) {
        return;
    }
    const QString ours = DataFiles::locateIn(DataFiles::searchDirectories(Directory),
                                             ProgramPrefix + language + QStringLiteral(".qm"));
    s_programTranslator = installed(ours, QString());
    if (!s_programTranslator) {
        return;
    }
    // Recorded only once the program's own file has loaded, so language() stays empty after a
    // failed load.
    s_language = language;
    // Qt's dialogs and buttons in the same language; missing Qt translations leave them English.
    s_qtTranslator = installed(QStringLiteral("qtbase_") + language,
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

QString Translations::language()
{
    return s_language;
}

QStringList Translations::shippedLanguages()
{
    QStringList languages;
    const QStringList filter{ProgramPrefix + QStringLiteral("*.qm")};
    for (const QString& directory : DataFiles::searchDirectories(Directory)) {
        if (QDir::isRelativePath(directory)) {
            continue;
        }
        for (const QString& file : QDir(directory).entryList(filter, QDir::Files)) {
            // Strips the prefix and the three characters of ".qm": torvane_de.qm becomes "de".
            languages << file.mid(ProgramPrefix.size()).chopped(3);
        }
    }
    languages.removeDuplicates();
    return languages;
}

QString Translations::choose(const QStringList& preferredLanguages, const QStringList& shipped)
{
    for (const QString& preferred : preferredLanguages) {
        // All forms of one preference are tried before the next: de_AT then fr, with de and fr
        // shipped, gives de.
        for (const QString& candidate : candidates(preferred)) {
            if (candidate == QLatin1String("en") || candidate == QLatin1String("C")) {
                return {};
            }
            if (shipped.contains(candidate)) {
                return candidate;
            }
        }
    }
    return {};
}
