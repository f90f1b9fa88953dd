// SPDX-License-Identifier: MIT

#include "ProfileStore.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <limits>

namespace {

// Where the configuration directory comes from, in the order the XDG rules try them.
struct ConfigHomeSource
{
    const char* variable;
    const char* below; // the configuration directory's place under the variable's
};
// The order matters: locate() stops at the first variable that holds an absolute path.
const ConfigHomeSource ConfigHomeSources[] = {{"XDG_CONFIG_HOME", ""}, {"HOME", "/.config"}};

QString settingsFileIn(const QString& configHome, const QString& organization,
                       const QString& application)
{
    return configHome + QLatin1Char('/') + organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

} // namespace

ProfileStore::ProfileStore(const QString& organization, const QString& application)
{
    Location location = locate(organization, application);
    m_fileName = std::move(location.fileName);
    m_problem = std::move(location.problem);
    // With a problem the loaded document stays empty, so reads give their defaults until something
    // is written, and m_fileName serves only to be shown.
    if (!m_problem) {
        // A file that cannot be taken reads as no file; saving over it fails, which tells the
        // user.
        m_loaded = IniDocument(SettingsFile::bytesOrNone(SettingsFile::read(m_fileName)));
    }
}

ProfileStore::Location ProfileStore::locate(const QString& organization, const QString& application)
{
    for (const ConfigHomeSource& source : ConfigHomeSources) {
        // An unset variable gives no bytes, which fail the test for a leading '/' and move the
        // search on.
        const QByteArray bytes = qgetenv(source.variable);
        const QString directory = QFile::decodeName(bytes);
        // Only a path from the root: Qt would take ":name" for one of its resources, which is
        // a relative path to the system, under the current directory.
        if (!directory.startsWith(QLatin1Char('/'))) {
            continue;
        }
        const QString below = QString::fromLatin1(source.below);
        // Bytes that do not decode cleanly come back different when encoded again. The search ends
        // here instead of falling through to HOME, and the path returned spells the variable out,
        // as in "$XDG_CONFIG_HOME/...", because the real one cannot be shown exactly.
        if (QFile::encodeName(directory) != bytes) {
            const QString variable = QString::fromLatin1(source.variable);
            return {settingsFileIn(QLatin1Char('$') + variable + below, organization, application),
                    Failure{QCoreApplication::translate(
                                "ProfileStore", "the directory named by %1 is not valid UTF-8")
                                .arg(variable)}};
        }
        // Cleaning removes doubled and trailing slashes: "/home/user/" with "/.config" becomes
        // "/home/user/.config".
        return {settingsFileIn(QDir::cleanPath(directory + below), organization, application),
                std::nullopt};
    }
    return {settingsFileIn(QStringLiteral("$HOME/.config"), organization, application),
            Failure{QCoreApplication::translate(
                "ProfileStore", "neither XDG_CONFIG_HOME nor HOME names an absolute directory")}};
}

QString ProfileStore::settingsPath(const QString& organization, const QString& application)
{
    const Location location = locate(organization, application);
    return location.problem ? QString() : location.fileName;
}

int32_t ProfileStore::GetProfileInt(const QString& section, const QString& key,
                                    int32_t defaultValue) const
{
    const QByteArray sectionName = section.toUtf8();
    const QByteArray keyName = key.toUtf8();
    // A value written in this run comes before the loaded one, so a read after a write sees it
    // without a save.
    if (const auto written = m_written.find(sectionName); written != m_written.end()) {
        if (const auto value = written->second.find(keyName); value != written->second.end()) {
            return parseIniValue(value->second).value_or(defaultValue);
        }
    }
    const std::optional<QByteArrayView> stored = m_loaded.value(sectionName, keyName);
    if (!stored) {
        return defaultValue;
    }
    const std::optional<int32_t> value = parseIniValue(*stored);
    if (!value) {
        // Remembered even though this method is const, because changedValues() needs it to tell a
        // default handed back from a real change. A later read with another default replaces the
        // entry.
        m_defaultsForUnreadable[{sectionName, keyName}] = defaultValue;
    }
    return value.value_or(defaultValue);
}

void ProfileStore::WriteProfileInt(const QString& section, const QString& key, int32_t value)
{
    // Held in memory until save(); a second write to the same key replaces the first.
    m_written[section.toUtf8()][key.toUtf8()] = QByteArray::number(value);
}

IniDocument::Values ProfileStore::changedValues(const IniDocument& current) const
{
    IniDocument::Values changed;
    for (const auto& [section, keys] : m_written) {
        for (const auto& [key, text] : keys) {
            const std::optional<QByteArrayView> stored = current.value(section, key);
            if (stored) {
                // Always a number: the text comes from WriteProfileInt, which stores plain signed
                // decimal that parseIniValue accepts.
                const int32_t value = *parseIniValue(text);
                const std::optional<int32_t> storedValue = parseIniValue(*stored);
                const auto defaultGiven = m_defaultsForUnreadable.find({section, key});
                // Numbers are compared, not text, so a stored "4294967295" is left alone when -1
                // is written. For a stored "abc" read with default 5, writing 5 keeps the line and
                // writing 6 replaces it.
                const bool unchanged = storedValue
                                           ? *storedValue == value
                                           : defaultGiven != m_defaultsForUnreadable.end() &&
                                                 defaultGiven->second == value;
                if (unchanged) {
                    continue;
                }
            }
            // A key the file lacks always gets here, even when the value written equals the
            // default its reader was given.
            changed[section][key] = text;
        }
    }
    return changed;
}

std::optional<Failure> ProfileStore::save()
{
    // Without a usable location nothing on disk is touched, and each call returns the same reason.
    if (m_problem) {
        return m_problem;
    }
    // The file as it is now, not as it was read: another copy of the program, or the user, may
    // have changed it since.
    return SettingsFile::replace(m_fileName, [this](const QByteArray& current) {
        // Runs while replace() holds the lock, so the comparison and the result rest on the same
        // bytes. m_written is not cleared: a later save compares all of it again.
        const IniDocument document(current);
        return document.withValues(changedValues(document));
    });
}

std::optional<int32_t> ProfileStore::parseIniValue(QByteArrayView text)
{
    // Looked for before the quotes come off, with leading blanks skipped.
    if (text.trimmed().startsWith('@')) {
        return std::nullopt;
    }
    QByteArray plain;
    bool quoted = false;
    for (const char c : text) {
        // A backslash is refused inside quotes too. A quoted comma passes here, but
        // parseStoredValue then refuses it as no digit.
        const bool escapeOrList = c == '\\' || (!quoted && c == ',');
        if (escapeOrList) {
            return std::nullopt;
        }
        if (c == '"') {
            // The quotes themselves are dropped and what they enclose is kept, so "12" in quotes
            // reads as 12.
            quoted = !quoted;
        } else {
            plain.append(c);
        }
    }
    // Latin-1 maps each byte to one character, so no byte outside ASCII can turn into a digit.
    return parseStoredValue(QString::fromLatin1(plain));
}

std::optional<int32_t> ProfileStore::parseStoredValue(const QString& text)
{
    const QString number = text.trimmed();
    qsizetype pos = 0;
    const bool negative = number.startsWith(QLatin1Char('-'));
    if (negative || number.startsWith(QLatin1Char('+'))) {
        ++pos;
    }
    // Refuses an empty text and a lone sign, which would otherwise pass the loop below and read as
    // 0.
    if (pos == number.size()) {
        return std::nullopt;
    }
    // Beyond this the number cannot fit either way; stopping there keeps the sum from overflowing.
    constexpr uint64_t limit = std::numeric_limits<uint32_t>::max();
    uint64_t magnitude = 0;
    for (; pos < number.size(); ++pos) {
        const char16_t c = number.at(pos).unicode();
        // Compared with the ASCII digits directly, since Unicode has digits of other scripts that
        // the sum below could not use.
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (negative) {
        // The negative side reaches one further than the positive: "-2147483648" is taken,
        // "-2147483649" is not.
        if (magnitude > uint64_t(std::numeric_limits<int32_t>::max()) + 1) {
            return std::nullopt;
        }
        // Negated in 64 bits because 2147483648 itself does not fit in int32_t.
        return int32_t(-int64_t(magnitude));
    }
    // The upper half of the unsigned range turns negative with its bits unchanged: "2147483648"
    // gives -2147483648.
    return int32_t(uint32_t(magnitude));
}
