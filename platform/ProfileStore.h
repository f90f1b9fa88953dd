#pragma once

#include <QSettings>
#include <QString>
#include <cstdint>
#include <optional>

// The per-user settings: 32-bit integers by section and key, kept in the user's configuration
// directory under the organization's and the application's names. Nothing here reports an
// error; a value that cannot be read gives the caller's default and a failed save is dropped.
class ProfileStore
{
public:
    ProfileStore(const QString& organization, const QString& application);

    int32_t GetProfileInt(const QString& section, const QString& key, int32_t defaultValue) const;
    void WriteProfileInt(const QString& section, const QString& key, int32_t value);

    // Writes what was changed to disk; destroying the store does the same.
    void sync();

    // A whole decimal number, with an optional sign and surrounding white space, that fits in
    // 32 bits either way: 0..4294967295 and -2147483648..-1 give the same bit pattern, so a
    // value written unsigned reads back as the same 32 bits ("4294967295" gives -1).
    static std::optional<int32_t> parseStoredValue(const QString& text);

private:
    QSettings m_settings;
};
