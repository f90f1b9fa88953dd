// SPDX-License-Identifier: MIT

#pragma once

// The numbers that name the program's dialogs, strings, controls and commands.

namespace DialogId {
enum : int
{
    About = 100,
    Main = 102,
    Options = 129,
};
}

namespace StringId {
enum : int
{
    AboutMenuItem = 101,
    OptionsMenuItem = 102,
    RegistryKey = 103,
};
}

namespace ControlId {
enum : int
{
    Ok = 1,
    Cancel = 2,
    DieNone = 1000, // first of the twelve die type radio buttons, in DieType order
    DiePercentile = 1011,
    DiceCount = 1012,
    Bonus = 1013,
    Minimum = 1014,
    Maximum = 1015,
    Roll = 1016,
    Results = 1017,
    RollCount = 1018,
    RollCountUpDown = 1019,
    DiceCountUpDown = 1020,
    BonusUpDown = 1021,
    Audio = 1022,
    OnTop = 1024,
};
}

namespace CommandId {
enum : int
{
    About = 0x10,
    Options = 0x1A,
    // The items added around the original window menu, in a section of their own.
    CopyResults = 0x20,
    Statistics = 0x30,
    DiceTray = 0x40,
};
}
