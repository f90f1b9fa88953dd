// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where a window opens at a remembered position, and what is remembered when it closes.
// It opens exactly there when all of it is on the screens' available areas. Otherwise it goes to
// the screen where the least move shows it whole, moved that least; along a side where it is
// larger than that screen, its top-left corner (and so its title bar) is at the screen's edge.
class VisiblePlacement
{
public:
    static QPoint topLeft(QPoint stored, QSize frameSize, const QList<QRect>& availableAreas);

    // The same for a top-level widget about to be shown, on the screens there are now.
    static QPoint topLeft(const QWidget& window, QPoint stored);
    // Moves the window's frame, not its contents, to that place, whatever happened before.
    static void place(QWidget& window, QPoint stored);

    // Whether the program can place its windows, read where they are and keep them on top: not
    // as a native Wayland client, where the compositor alone does all three.
    static bool platformPlacesWindows();

    // The position to remember for a window that is closing: its frame's top-left corner, or
    // nothing where that cannot be read, so that what was read at start is kept.
    static std::optional<QPoint> positionToStore(const QWidget& window);
    // The window manager's frame around a top-level widget, estimated until it is first shown.
    static QMargins frameMargins(const QWidget& window);
};
