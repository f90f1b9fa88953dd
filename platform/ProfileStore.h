// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"
#include "IniDocument.h"

#include <QString>
#include <cstdint>
#include <optional>

// The per-user settings: 32-bit integers by section and key, in an INI file in the user's
// configuration directory under the organization's and the application's names. The file is
// read once; a save rewrites only the values written here that the file does not already hold,
// and keeps every other byte.
class ProfileStore
{
public:
    ProfileStore(const QString& organization, const QString& application);

    int32_t GetProfileInt(const QString& section, const QString& key, int32_t defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& key, int32_t value);

    // Puts every value written so far into the file. On failure the file is as it was and the
    // reason is given, worded to follow "could not save its settings to PATH: ".
    std::optional<Failure> save();

    // The settings file, or the place it would have when no usable configuration directory is
    // set.
    const QString& fileName() const { return m_fileName; }

    // Where the settings of this organization and application live, by the XDG rules: under
    // $XDG_CONFIG_HOME when that is an absolute path, otherwise under $HOME/.config. Empty when
    // neither variable names an absolute path, or when the one that does is not valid UTF-8 (a
    // path Qt cannot name exactly is never replaced by another one).
    static QString settingsPath(const QString& organization, const QString& application);

    // A whole decimal number, with an optional sign and surrounding white space, that fits in
    // 32 bits either way: 0..4294967295 and -2147483648..-1 give the same bit pattern, so a
    // value written unsigned reads back as the same 32 bits ("4294967295" gives -1).
    static std::optional<int32_t> parseStoredValue(const QString& text);

    // A value as IniDocument gives it: quotes are taken off; a list (a ',' outside quotes), a
    // typed value ("@...") or an escape ('\') is no number.
    static std::optional<int32_t> parseIniValue(QByteArrayView text);

private:
    struct Location
    {
        QString fileName;
        std::optional<Failure> problem; // why there is no file to use
    };
    static Location locate(const QString& organization, const QString& application);
    // The values written that the file does not hold yet.
    IniDocument::Values changedValues(const IniDocument& current) const;

    QString m_fileName;
    std::optional<Failure> m_problem;
    IniDocument m_loaded;
    IniDocument::Values m_written;
    // The defaults handed out for values the file holds but that are no number: writing such a
    // default back is nothing new, and the user's line stays as it is.
    mutable std::map<std::pair<QByteArray, QByteArray>, int32_t> m_defaultsForUnreadable;
};
