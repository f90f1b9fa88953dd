// SPDX-License-Identifier: MIT

#include "DialogTemplates.h"

#include "ResourceIds.h"

#include <QCoreApplication>
#include <cstdlib>

namespace {

using namespace ControlStyle;
using K = ControlKind;
// Every label, group box, icon and line below shares this one id, so such a control cannot be told
// apart by its id.
constexpr int Static = StaticControlId;
// The five number fields of the main dialog share these flags, while Results takes Border alone.
constexpr unsigned NumberEdit = Border | Number;

// Names the translation context of the texts below, DialogBuilder::TranslationContext, for
// lupdate; the builder translates them as it creates the controls. Translations must keep the
// mnemonics ('&') of each dialog on different letters.
class DialogTemplates
{
    // The macro ends in a private section, so the public label after it is needed for
    // dialogTemplate() to reach the tables.
    Q_DECLARE_TR_FUNCTIONS(DialogTemplates)
public:
    static const DialogTemplate main;
    static const DialogTemplate options;
    static const DialogTemplate about;
};

// Each entry gives id, kind, text, x, y, width, height, flags and, for a label or group box, the
// control it describes, else 0. Group stands on DieNone and next on RollCount, so the twelve die
// buttons form one run, and a new one belongs inside it. Each up-down control follows its edit and
// starts where that edit ends: 63 + 40 = 103. The letters R, C, T, D, B, A, M, X, S and N are
// already taken as mnemonics. The default button carries the id Ok but reads Close; Roll is a
// plain button.
const DialogTemplate DialogTemplates::main{
    "Torvane",
    331,
    143,
    DialogStyle::MinimizeBox | DialogStyle::AppWindow,
    {
        {ControlId::Roll, K::PushButton, QT_TR_NOOP("&Roll"), 255, 97, 50, 14, None, 0},
        {ControlId::Ok, K::DefaultPushButton, QT_TR_NOOP("&Close"), 255, 115, 50, 14, None, 0},
        {ControlId::DieNone, K::AutoRadioButton, QT_TR_NOOP("None"), 13, 15, 33, 10, Group, 0},
        {ControlId::DieTwoSided, K::AutoRadioButton, QT_TR_NOOP("2-sided"), 13, 25, 39, 10, None,
         0},
        {ControlId::DieThreeSided, K::AutoRadioButton, QT_TR_NOOP("3-sided"), 13, 35, 39, 10, None,
         0},
        {ControlId::DieFourSided, K::AutoRadioButton, QT_TR_NOOP("4-sided"), 13, 45, 39, 10, None,
         0},
        {ControlId::DieFiveSided, K::AutoRadioButton, QT_TR_NOOP("5-sided"), 13, 55, 39, 10, None,
         0},
        {ControlId::DieSixSided, K::AutoRadioButton, QT_TR_NOOP("6-sided"), 13, 65, 39, 10, None,
         0},
        {ControlId::DieEightSided, K::AutoRadioButton, QT_TR_NOOP("8-sided"), 60, 15, 39, 10, None,
         0},
        {ControlId::DieTenSided, K::AutoRadioButton, QT_TR_NOOP("10-sided"), 60, 25, 43, 10, None,
         0},
        {ControlId::DieTwelveSided, K::AutoRadioButton, QT_TR_NOOP("12-sided"), 60, 35, 43, 10,
         None, 0},
        {ControlId::DieTwentySided, K::AutoRadioButton, QT_TR_NOOP("20-sided"), 60, 45, 43, 10,
         None, 0},
        {ControlId::DieThirtySided, K::AutoRadioButton, QT_TR_NOOP("30-sided"), 60, 55, 43, 10,
         None, 0},
        {ControlId::DiePercentile, K::AutoRadioButton, QT_TR_NOOP("Percentile"), 60, 65, 47, 10,
         None, 0},
        {ControlId::RollCount, K::Edit, "", 63, 86, 40, 14, NumberEdit | Group, 0},
        {ControlId::RollCountUpDown, K::UpDown, "", 103, 85, 9, 14, None, 0},
        {ControlId::DiceCount, K::Edit, "", 63, 104, 40, 14, NumberEdit, 0},
        {ControlId::DiceCountUpDown, K::UpDown, "", 103, 104, 9, 14, None, 0},
        {ControlId::Bonus, K::Edit, "", 63, 122, 40, 14, NumberEdit, 0},
        {ControlId::BonusUpDown, K::UpDown, "", 103, 122, 9, 14, None, 0},
        {ControlId::Minimum, K::Edit, "", 168, 96, 60, 14, NumberEdit, 0},
        {ControlId::Maximum, K::Edit, "", 168, 114, 60, 14, NumberEdit, 0},
        {ControlId::Results, K::Edit, "", 119, 17, 205, 61, Border, 0},
        {Static, K::GroupBox, QT_TR_NOOP("Die &Type"), 7, 5, 105, 74, None, ControlId::DieNone},
        {Static, K::LeftText, QT_TR_NOOP("Number of &Dice:"), 7, 107, 52, 8, None,
         ControlId::DiceCount},
        {Static, K::LeftText, QT_TR_NOOP("Roll &Bonus:"), 7, 125, 37, 8, None, ControlId::Bonus},
        {Static, K::GroupBox, QT_TR_NOOP("R&ange"), 120, 85, 115, 50, None, ControlId::Minimum},
        {Static, K::LeftText, QT_TR_NOOP("&Minimum:"), 128, 98, 30, 8, None, ControlId::Minimum},
        {Static, K::LeftText, QT_TR_NOOP("Ma&ximum:"), 128, 117, 32, 8, None, ControlId::Maximum},
        {Static, K::LeftText, QT_TR_NOOP("Roll Re&sults:"), 119, 8, 40, 8, None,
         ControlId::Results},
        {Static, K::LeftText, QT_TR_NOOP("&Number of Rolls:"), 7, 88, 52, 8, None,
         ControlId::RollCount},
    },
};

// Coordinates, not list order, place the controls: OnTop comes last yet sits under Audio, at y 20
// against 7. The right margin is 7, as OK ends at 101 + 50 = 151 of 158, so a wider button needs a
// wider dialog.
const DialogTemplate DialogTemplates::options{
    QT_TR_NOOP("Options"),
    158,
    46,
    DialogStyle::None,
    {
        {ControlId::Audio, K::AutoCheckBox, QT_TR_NOOP("&Audio"), 7, 7, 57, 10, None, 0},
        {ControlId::Ok, K::DefaultPushButton, QT_TR_NOOP("OK"), 101, 7, 50, 14, None, 0},
        {ControlId::Cancel, K::PushButton, QT_TR_NOOP("Cancel"), 101, 24, 50, 14, None, 0},
        {ControlId::OnTop, K::AutoCheckBox, QT_TR_NOOP("A&lways On Top"), 7, 20, 73, 10, None, 0},
    },
};

// The icon's text field holds a resource path, so it stays outside QT_TR_NOOP: a translated path
// would no longer find the image. The program's name is left unmarked too. The text lines are
// centred in the space right of the icon, from 40 to 189, not across the whole dialog.
const DialogTemplate DialogTemplates::about{
    QT_TR_NOOP("About Torvane"),
    196,
    100,
    DialogStyle::None,
    {
        {Static, K::Icon, ":/icons/torvane-32.png", 10, 14, 18, 20, None, 0},
        {Static, K::CenteredText, "Torvane", 40, 10, 149, 8, None, 0},
        {Static, K::CenteredText, QT_TR_NOOP("Version 1.0"), 40, 20, 149, 8, None, 0},
        {Static, K::CenteredText, QT_TR_NOOP("Free dice for every table."), 40, 30, 149, 8, None,
         0},
        {Static, K::EtchedHorizontalLine, "", 7, 49, 182, 1, None, 0},
        {ControlId::Ok, K::DefaultPushButton, QT_TR_NOOP("OK"), 76, 79, 32, 14, None, 0},
    },
};

} // namespace

// Returns a reference to a table with static storage, so callers may keep it for the whole run and
// nobody frees it.
const DialogTemplate& dialogTemplate(int dialogId)
{
    // The ids are sparse (100, 102, 129), so they are matched by case and cannot serve as an
    // index. A new dialog needs its own case here as well as its table.
    switch (dialogId) {
    case DialogId::Main:
        return DialogTemplates::main;
    case DialogId::Options:
        return DialogTemplates::options;
    case DialogId::About:
        return DialogTemplates::about;
    }
    // An unmatched id such as 101 ends the program here, whereas StringTable::load() answers an
    // unknown id with an empty string. As abort() never returns, no return value is needed after
    // it.
    std::abort(); // only the program's own ids are ever asked for
}
