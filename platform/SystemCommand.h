// SPDX-License-Identifier: MIT

#pragma once

// The window commands every window understands, numbered as the program's commands expect.
namespace SystemCommand {
enum : int
{
    Move = 0xF010,
    Minimize = 0xF020,
    Maximize = 0xF030,
    Close = 0xF060,
};
}
