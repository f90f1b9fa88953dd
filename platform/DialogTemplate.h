// SPDX-License-Identifier: MIT

#pragma once

#include <vector>

// A dialog described as data: controls with ids, texts and rectangles in dialog units.
enum class ControlKind
{
    PushButton,
    DefaultPushButton,
    AutoRadioButton,
    AutoCheckBox,
    Edit,
    UpDown,
    GroupBox,
    LeftText,
    CenteredText,
    Icon,
    EtchedHorizontalLine,
};

namespace ControlStyle {
enum : unsigned
{
    None = 0,
    Group = 1u << 0,  // starts a group (radio buttons, tab groups)
    Number = 1u << 1, // an edit that takes only digit keystrokes
    Border = 1u << 2,
};
}

namespace DialogStyle {
enum : unsigned
{
    None = 0,
    MinimizeBox = 1u << 0,
    AppWindow = 1u << 1, // has its own taskbar entry
};
}

// Dialog ids are positive; static items that are never addressed use this id.
constexpr int StaticControlId = -1;

struct ControlTemplate
{
    int id;
    ControlKind kind;
    const char* text; // UTF-8; for an icon, the icon's resource path
    int x, y, width, height;
    unsigned style;
    int labelFor; // for a text or a frame: the id of the control it names, or 0
};

struct DialogTemplate
{
    const char* caption;
    int width, height;
    unsigned style;
    std::vector<ControlTemplate> controls; // in tab order
};
