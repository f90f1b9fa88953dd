// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

// The language the program speaks: Qt's own texts and ours, for the first of the user's
// languages that we ship a translation for, English (the source texts) when none fits.
class Translations
{
public:
    static const QString Directory; // the data directory's subdirectory of our .qm files

    // Follows the user's locale (LANG, LC_MESSAGES, LC_ALL, and LANGUAGE's list of preferences).
    static void installForUser();
    // Replaces what an earlier call installed; "" or a language we do not ship gives English.
    static void install(const QStringList& preferredLanguages);

    // The installed translation's language ("de", "fr", ...), empty for English.
    static QString language();
    // The languages our translations exist for, from the .qm files the program can find.
    static QStringList shippedLanguages();
    // The first preferred language ("de-DE" or "de_DE" matches "de") we ship, or empty
    // for English; English preferred earlier in the list wins over a later shipped language.
    static QString choose(const QStringList& preferredLanguages, const QStringList& shipped);
};
