// SPDX-License-Identifier: MIT

#include "CDiceApp.h"

#include "CDiceDlg.h"
#include "DieType.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <iterator>
#include <type_traits>
#include <variant>

namespace {

using Half = StoredSetting::Half;
using Field = StoredSetting::Field;

// Every stored value, in the order they are read and written. A missing or unreadable value
// gives its default; a bound's high half comes before its low half.
const StoredSetting StoredSettings[] = {
    {"DieInfo", "Bonus", 0, &DiceSettings::Bonus},
    {"DieInfo", "Number", 1, &DiceSettings::Number},
    // A first run rolls the 20-sided die (9); the six-sided one (5) of the dialog's constructor
    // (CDiceDlg) is what a dialog opened without these settings shows.
    {"DieInfo", "Type", DieType::TwentySided, &DiceSettings::Type},
    {"DieInfo", "Roll", 1, &DiceSettings::Roll},
    {"DieInfo", "MaxHigh", 0, Half{&DiceSettings::Maximum, true}},
    {"DieInfo", "MaxLow", 1000, Half{&DiceSettings::Maximum, false}},
    {"DieInfo", "MinHigh", 0, Half{&DiceSettings::Minimum, true}},
    {"DieInfo", "MinLow", 1, Half{&DiceSettings::Minimum, false}},
    {"Options", "Audio", 1, &DiceSettings::Audio},
    {"Options", "Animation", 1, &DiceSettings::Animation},
    {"Options", "OnTop", 1, &DiceSettings::OnTop},
    {"Window", "X", 100, &DiceSettings::X},
    {"Window", "Y", 100, &DiceSettings::Y},
};

template <typename... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

// The low half is OR-ed in as stored, so bits a hand-edited value has above bit 15 survive.
void loadInto(DiceSettings& settings, const Field& field, int32_t value)
{
    std::visit(Overloaded{[&](int32_t DiceSettings::*whole) { settings.*whole = value; },
                          [&](const Half& half) {
                              settings.*half.combined |=
                                  half.high ? uint32_t(value) << 16 : uint32_t(value);
                          }},
               field);
}

int32_t storedValue(const DiceSettings& settings, const Field& field)
{
    return std::visit(Overloaded{[&](int32_t DiceSettings::*whole) { return settings.*whole; },
                                 [&](const Half& half) {
                                     const uint32_t bound = settings.*half.combined;
                                     return int32_t(half.high ? bound >> 16 : bound & 0xFFFF);
                                 }},
                      field);
}

// The nine settings the dialog works on, each with its field, for a copy in either direction.
template <typename Copy>
void pairFields(DiceSettings& settings, CDiceDlg& dialog, Copy copy)
{
    copy(settings.Bonus, dialog.m_bonus);
    copy(settings.Maximum, dialog.m_maximum);
    copy(settings.Minimum, dialog.m_minimum);
    copy(settings.Number, dialog.m_diceCount);
    copy(settings.Type, dialog.m_dieType);
    copy(settings.Roll, dialog.m_rollCount);
    copy(settings.Audio, dialog.m_audio);
    copy(settings.Animation, dialog.m_animation);
    copy(settings.OnTop, dialog.m_onTop);
}

} // namespace

StoredSettingList storedSettings()
{
    return {StoredSettings, std::size(StoredSettings)};
}

int CDiceApp::InitInstance()
{
    SetRegistryKey(StringTable::load(StringId::RegistryKey));

    CDiceDlg dialog(m_settings.X, m_settings.Y);
    LoadSettings();

    pairFields(m_settings, dialog, [](const auto& setting, auto& field) {
        field = std::remove_reference_t<decltype(field)>(setting);
    });

    dialog.DoModal(); // Close and Escape alike take over what the last exchange left

    pairFields(m_settings, dialog, [](auto& setting, const auto& field) {
        setting = std::remove_reference_t<decltype(setting)>(field);
    });

    SaveSettings();
    return 0;
}

void CDiceApp::LoadSettings()
{
    m_settings = DiceSettings();
    for (const StoredSetting& setting : StoredSettings) {
        loadInto(m_settings, setting.field,
                 GetProfileInt(QString::fromLatin1(setting.section),
                               QString::fromLatin1(setting.key), setting.defaultValue));
    }
}

void CDiceApp::SaveSettings()
{
    for (const StoredSetting& setting : StoredSettings) {
        WriteProfileInt(QString::fromLatin1(setting.section), QString::fromLatin1(setting.key),
                        storedValue(m_settings, setting.field));
    }
}
