#include "CDiceApp.h"

#include "CDiceDlg.h"
#include "ResourceIds.h"
#include "StringTable.h"

#include <type_traits>

namespace {

const QString DieInfo = QStringLiteral("DieInfo");
const QString Options = QStringLiteral("Options");
const QString Window = QStringLiteral("Window");

int32_t highHalf(uint32_t value)
{
    return int32_t(value >> 16);
}

int32_t lowHalf(uint32_t value)
{
    return int32_t(value & 0xFFFF);
}

// The low half is OR-ed in as stored, so bits a hand-edited value has above bit 15 survive.
uint32_t combineHalves(int32_t high, int32_t low)
{
    return (uint32_t(high) << 16) | uint32_t(low);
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
    const DiceSettings defaults;
    DiceSettings& s = m_settings;
    s.Bonus = GetProfileInt(DieInfo, QStringLiteral("Bonus"), defaults.Bonus);
    s.Number = GetProfileInt(DieInfo, QStringLiteral("Number"), defaults.Number);
    s.Type = GetProfileInt(DieInfo, QStringLiteral("Type"), defaults.Type);
    s.Roll = GetProfileInt(DieInfo, QStringLiteral("Roll"), defaults.Roll);
    const int32_t maxHigh =
        GetProfileInt(DieInfo, QStringLiteral("MaxHigh"), highHalf(defaults.Maximum));
    const int32_t maxLow =
        GetProfileInt(DieInfo, QStringLiteral("MaxLow"), lowHalf(defaults.Maximum));
    const int32_t minHigh =
        GetProfileInt(DieInfo, QStringLiteral("MinHigh"), highHalf(defaults.Minimum));
    const int32_t minLow =
        GetProfileInt(DieInfo, QStringLiteral("MinLow"), lowHalf(defaults.Minimum));
    s.Audio = GetProfileInt(Options, QStringLiteral("Audio"), defaults.Audio);
    s.Animation = GetProfileInt(Options, QStringLiteral("Animation"), defaults.Animation);
    s.OnTop = GetProfileInt(Options, QStringLiteral("OnTop"), defaults.OnTop);
    s.X = GetProfileInt(Window, QStringLiteral("X"), defaults.X);
    s.Y = GetProfileInt(Window, QStringLiteral("Y"), defaults.Y);
    s.Maximum = combineHalves(maxHigh, maxLow);
    s.Minimum = combineHalves(minHigh, minLow);
}

void CDiceApp::SaveSettings()
{
    const DiceSettings& s = m_settings;
    WriteProfileInt(DieInfo, QStringLiteral("Bonus"), s.Bonus);
    WriteProfileInt(DieInfo, QStringLiteral("Number"), s.Number);
    WriteProfileInt(DieInfo, QStringLiteral("Type"), s.Type);
    WriteProfileInt(DieInfo, QStringLiteral("Roll"), s.Roll);
    WriteProfileInt(DieInfo, QStringLiteral("MaxHigh"), highHalf(s.Maximum));
    WriteProfileInt(DieInfo, QStringLiteral("MaxLow"), lowHalf(s.Maximum));
    WriteProfileInt(DieInfo, QStringLiteral("MinHigh"), highHalf(s.Minimum));
    WriteProfileInt(DieInfo, QStringLiteral("MinLow"), lowHalf(s.Minimum));
    WriteProfileInt(Options, QStringLiteral("Audio"), s.Audio);
    WriteProfileInt(Options, QStringLiteral("Animation"), s.Animation);
    WriteProfileInt(Options, QStringLiteral("OnTop"), s.OnTop);
    WriteProfileInt(Window, QStringLiteral("X"), s.X);
    WriteProfileInt(Window, QStringLiteral("Y"), s.Y);
}
