// SPDX-License-Identifier: MIT

#pragma once

#include <QString>
#include <QStringList>

// Finds the program's data files (the roll sound, the manual) by bare file name: beside the
// executable, in the data directory of the tree the executable sits in, then in the
// installed data directory. The current directory is never searched, so a file dropped
// there cannot stand in for ours.
class DataFiles
{
public:
    // The absolute path of fileName, or an empty string when it is nowhere to be found or
    // names anything but a plain file name.
    static QString locate(const QString& fileName);
    static QString locateIn(const QStringList& directories, const QString& fileName);

    // The directories locate searches, in order, for this executable or one in executableDir.
    static QStringList searchDirectories();
    // The same directories' subdirectory of that name, such as the translations.
    static QStringList searchDirectories(const QString& subdirectory);
    // Like locateIn, preferring the translation of fileName: the same name with ".language"
    // before the extension ("torvane-help.de.html"), when language is not empty.
    static QString locateTranslatedIn(const QStringList& directories, const QString& fileName,
                                      const QString& language);
    static QStringList searchDirectoriesFrom(const QString& executableDir);

    // Where the program's plugins are: in the plugin directory of the tree the executable sits
    // in, then in the installed one.
    static QStringList pluginDirectories();
};
