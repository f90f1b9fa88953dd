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
    // The twelve die type radio buttons, in DieType order.
    DieNone = 1000,
    DieTwoSided = 1001,
    DieThreeSided = 1002,
    DieFourSided = 1003,
    DieFiveSided = 1004,
    DieSixSided = 1005,
    DieEightSided = 1006,
    DieTenSided = 1007,
    DieTwelveSided = 1008,
    DieTwentySided = 1009,
    DieThirtySided = 1010,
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
