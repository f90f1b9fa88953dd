// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

class QWidget;

// Where a window of its own beside the dialog (statistics, dice tray) opens and how its place is
// kept: under a settings section of its own, keys X and Y of its frame's top-left corner.
class CompanionPlacement
{
public:
    // Sizes the window to what it asks for, no larger than its screen's available area, and
    // moves it where it was last closed, brought back onto a screen as the dialog would be; the
    // first time, beside its parent's window: to the right, else below, else as far right as the
    // screen allows.
    static void placeFirstTime(QWidget& window, const QString& section);
    // Where the platform cannot tell where the window is, nothing is written.
    static void rememberPosition(const QWidget& window, const QString& section);
    // To the right of the owner's window, else below it, else as far right as the screen allows.
    static void placeBeside(QWidget& window, const QWidget& owner);
};
