// SPDX-License-Identifier: MIT

#pragma once

#include <cstddef>
#include <cstdint>
#include <variant>

// The values kept from one run to the next. A field may be stored as more than one value (a
// range bound as two 16-bit halves); the stored values and their defaults are those of
// storedSettings(), and LoadSettings fills every member from them.
struct DiceSettings
{
    int32_t Bonus = 0;
    int32_t Number = 0;
    int32_t Type = 0;
    int32_t Roll = 0;
    uint32_t Maximum = 0;
    uint32_t Minimum = 0;
    int32_t Audio = 0;
    int32_t Animation = 0;
    int32_t OnTop = 0;
    int32_t X = 0;
    int32_t Y = 0;
};

// One value in the settings file: where it is kept, what a missing or unreadable one gives, and
// the field it is loaded into and saved from.
struct StoredSetting
{
    // A 32-bit range bound stored as two 16-bit halves under keys of their own.
    struct Half
    {
        uint32_t DiceSettings::*combined;
        bool high;
    };
    using Field = std::variant<int32_t DiceSettings::*, Half>;

    const char* section;
    const char* key;
    int32_t defaultValue;
    Field field;
};

// Every stored value, in the order they are read and written: the one list the application,
// its tests, the benchmarks and the fuzz target all walk.
class StoredSettingList
{
public:
    constexpr StoredSettingList(const StoredSetting* first, size_t count)
        : m_first(first)
        , m_count(count)
    {}
    const StoredSetting* begin() const { return m_first; }
    const StoredSetting* end() const { return m_first + m_count; }
    size_t size() const { return m_count; }
    const StoredSetting& operator[](size_t index) const { return m_first[index]; }

private:
    const StoredSetting* m_first;
    size_t m_count;
};

StoredSettingList storedSettings();
