#include "ProfileStore.h"

#include <limits>

namespace {

QString settingsKey(const QString& section, const QString& key)
{
    return section + QLatin1Char('/') + key;
}

} // namespace

ProfileStore::ProfileStore(const QString& organization, const QString& application)
    : m_settings(QSettings::NativeFormat, QSettings::UserScope, organization, application)
{}

int32_t ProfileStore::GetProfileInt(const QString& section, const QString& key,
                                    int32_t defaultValue) const
{
    const QVariant stored = m_settings.value(settingsKey(section, key));
    // A text with a comma comes back as a list and "@..." texts as other types: none is a number.
    if (stored.typeId() != QMetaType::QString) {
        return defaultValue;
    }
    return parseStoredValue(stored.toString()).value_or(defaultValue);
}

void ProfileStore::WriteProfileInt(const QString& section, const QString& key, int32_t value)
{
    m_settings.setValue(settingsKey(section, key), QString::number(value));
}

void ProfileStore::sync()
{
    m_settings.sync();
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
