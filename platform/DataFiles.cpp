// SPDX-License-Identifier: MIT

#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Rejects both kinds of separator on every platform, so a name joined to a directory stays
// directly inside it; dots within a name, as in "a..b", pass.
bool isPlainFileName(const QString& fileName)
{
    return !fileName.isEmpty() && fileName != QLatin1String(".") &&
           fileName != QLatin1String("..") && !fileName.contains(QLatin1Char('/')) &&
           !fileName.contains(QLatin1Char('\\'));
}

} // namespace

QString DataFiles::locate(const QString& fileName)
{
    return locateIn(searchDirectories(), fileName);
}

QString DataFiles::locateIn(const QStringList& directories, const QString& fileName)
{
    if (!isPlainFileName(fileName)) {
        return {};
    }
    // List order is priority: the first directory holding the file wins.
    for (const QString& directory : directories) {
        // A relative directory would be taken from the current one.
        if (QDir::isRelativePath(directory)) {
            continue;
        }
        const QFileInfo candidate(QDir(directory), fileName);
        // False for a missing path and for a directory of that name, so the search goes on to the
        // next entry.
        if (candidate.isFile()) {
            return QDir::cleanPath(candidate.absoluteFilePath());
        }
    }
    return {};
}

QStringList DataFiles::searchDirectories()
{
    return searchDirectoriesFrom(QCoreApplication::applicationDirPath());
}

QStringList DataFiles::searchDirectories(const QString& subdirectory)
{
    QStringList directories;
    // An empty list makes a later locateIn() find nothing.
    if (!isPlainFileName(subdirectory)) {
        return directories;
    }
    for (const QString& directory : searchDirectories()) {
        directories << QDir(directory).filePath(subdirectory);
    }
    return directories;
}

// For "guide.html" and "de" this tries "guide.de.html" in every directory before "guide.html" in
// any, so a translation in the last directory beats the plain file in the first. A language
// containing a separator fails the name check in locateIn() and falls back to the plain file.
QString DataFiles::locateTranslatedIn(const QStringList& directories, const QString& fileName,
                                      const QString& language)
{
    if (!language.isEmpty()) {
        const QFileInfo name(fileName);
        QString translated = locateIn(directories, name.completeBaseName() + QLatin1Char('.') +
                                                       language + QLatin1Char('.') + name.suffix());
        if (!translated.isEmpty()) {
            return translated;
        }
    }
    return locateIn(directories, fileName);
}

QStringList DataFiles::searchDirectoriesFrom(const QString& executableDir)
{
    QStringList directories;
    // An empty path counts as relative too; then the installed directory is the sole entry.
    if (!QDir::isRelativePath(executableDir)) {
        const QDir executable(executableDir);
        directories << QDir::cleanPath(executable.absolutePath())
                    << QDir::cleanPath(
                           executable.filePath(QStringLiteral(TORVANE_DATADIR_FROM_BINDIR)));
    }
    directories << QDir::cleanPath(QStringLiteral(TORVANE_INSTALLED_DATADIR));
    // Compares plain strings, hence the cleanPath() on each entry; the first of two equal ones
    // stays, which keeps the priority.
    directories.removeDuplicates();
    return directories;
}

QStringList DataFiles::pluginDirectories()
{
    const QDir executable(QCoreApplication::applicationDirPath());
    // The directory relative to the executable comes before the installed one.
    QStringList directories{
        QDir::cleanPath(executable.filePath(QStringLiteral(TORVANE_PLUGINDIR_FROM_BINDIR))),
        QDir::cleanPath(QStringLiteral(TORVANE_INSTALLED_PLUGINDIR))};
    directories.removeDuplicates();
    return directories;
}
