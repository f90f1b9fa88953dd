// SPDX-License-Identifier: MIT

#pragma once

#include <QList>
#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window opens at a remembered position: exactly there whenever its title bar would be
// at least partly on a screen's available area; when it would be on none (a monitor that is
// gone, a scale that made the window wider), on the nearest screen, moved the least that puts
// it wholly there, or its top-left corner there when it is larger than the screen.
class VisiblePlacement
{
public:
    static QPoint topLeft(QPoint stored, QSize frameSize, int titleBarHeight,
                          const QList<QRect>& availableAreas);

    // The same for a top-level widget about to be shown, on the screens there are now.
    static QPoint topLeft(const QWidget& window, QPoint stored);
    // The window manager's frame around a top-level widget, estimated until it is first shown.
    static QMargins frameMargins(const QWidget& window);
};
