// SPDX-License-Identifier: MIT

#include "ProfileStore.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <limits>

namespace {

QString absoluteDirectoryVariable(const char* name)
{
    const QString value = qEnvironmentVariable(name);
    return QDir::isAbsolutePath(value) ? value : QString();
}

QString settingsFileIn(const QString& configHome, const QString& organization,
                       const QString& application)
{
    return configHome + QLatin1Char('/') + organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

} // namespace

ProfileStore::ProfileStore(const QString& organization, const QString& application)
    : m_fileName(settingsPath(organization, application))
    , m_located(!m_fileName.isEmpty())
{
    if (!m_located) {
        m_fileName = settingsFileIn(QStringLiteral("$HOME/.config"), organization, application);
        return;
    }
    // A file that cannot be taken reads as no file; saving over it fails, which tells the user.
    m_loaded = IniDocument(SettingsFile::read(m_fileName).bytes);
}

QString ProfileStore::settingsPath(const QString& organization, const QString& application)
{
    QString configHome = absoluteDirectoryVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty()) {
        const QString home = absoluteDirectoryVariable("HOME");
        if (home.isEmpty()) {
            return {};
        }
        configHome = home + QStringLiteral("/.config");
    }
    return settingsFileIn(QDir::cleanPath(configHome), organization, application);
}

int32_t ProfileStore::GetProfileInt(const QString& section, const QString& key,
                                    int32_t defaultValue) const
{
    const QByteArray sectionName = section.toUtf8();
    const QByteArray keyName = key.toUtf8();
    if (const auto written = m_written.find(sectionName); written != m_written.end()) {
        if (const auto value = written->second.find(keyName); value != written->second.end()) {
            return parseIniValue(value->second).value_or(defaultValue);
        }
    }
    const std::optional<QByteArrayView> stored = m_loaded.value(sectionName, keyName);
    return stored ? parseIniValue(*stored).value_or(defaultValue) : defaultValue;
}

void ProfileStore::WriteProfileInt(const QString& section, const QString& key, int32_t value)
{
    m_written[section.toUtf8()][key.toUtf8()] = QByteArray::number(value);
}

std::optional<QString> ProfileStore::save()
{
    if (!m_located) {
        return QCoreApplication::translate(
            "ProfileStore", "neither XDG_CONFIG_HOME nor HOME names an absolute directory");
    }
    // The file as it is now, not as it was read: another copy of the program, or the user, may
    // have changed it since.
    return SettingsFile::replace(m_fileName, [this](const QByteArray& current) {
        return IniDocument(current).withValues(m_written);
    });
}

std::optional<int32_t> ProfileStore::parseIniValue(QByteArrayView text)
{
    if (text.trimmed().startsWith('@')) {
        return std::nullopt;
    }
    QByteArray plain;
    bool quoted = false;
    for (const char c : text) {
        const bool escapeOrList = c == '\\' || (!quoted && c == ',');
        if (escapeOrList) {
            return std::nullopt;
        }
        if (c == '"') {
            quoted = !quoted;
        } else if (!quoted && c == ';') {
            break;
        } else {
            plain.append(c);
        }
    }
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
    if (pos == number.size()) {
        return std::nullopt;
    }
    // Beyond this the number cannot fit either way; stopping there keeps the sum from overflowing.
    constexpr uint64_t limit = std::numeric_limits<uint32_t>::max();
    uint64_t magnitude = 0;
    for (; pos < number.size(); ++pos) {
        const char16_t c = number.at(pos).unicode();
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > limit) {
            return std::nullopt;
        }
    }
    if (negative) {
        if (magnitude > uint64_t(std::numeric_limits<int32_t>::max()) + 1) {
            return std::nullopt;
        }
        return int32_t(-int64_t(magnitude));
    }
    return int32_t(uint32_t(magnitude));
}
