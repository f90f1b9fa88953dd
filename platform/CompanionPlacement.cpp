// SPDX-License-Identifier: MIT

#include "CompanionPlacement.h"

#include "CWinApp.h"
#include "VisiblePlacement.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <optional>

namespace {

// Sizes and positions a companion window and carries its place from one run to the next.
// placeFirstTime limits the size, then looks for both stored coordinates; with them
// VisiblePlacement decides, without them placeBeside puts the window next to its owner.
// rememberPosition writes the same two keys, so both calls need the same section.
const QString PositionX = QStringLiteral("X");
const QString PositionY = QStringLiteral("Y");

} // namespace

void CompanionPlacement::placeFirstTime(QWidget& window, const QString& section)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    const QScreen* screen = owner ? owner->screen() : window.screen();
    // The window manager frames this window as it frames the owner.
    const QSize frame = owner ? owner->frameGeometry().size() - owner->geometry().size() : QSize();
    // resize() sets the size without the frame, so the frame has to come off the available area
    // first.
    const QSize room = screen->availableGeometry().size() - frame;
    window.resize(window.sizeHint().boundedTo(room));
    if (CWinApp* app = CWinApp::current()) {
        // Marks a missing key; 0 and negative coordinates remain valid positions. One coordinate
        // without the other counts as nothing stored.
        constexpr int32_t Unset = INT32_MIN;
        const int32_t x = app->GetProfileInt(section, PositionX, Unset);
        const int32_t y = app->GetProfileInt(section, PositionY, Unset);
        if (x != Unset && y != Unset) {
            VisiblePlacement::place(window, QPoint(x, y));
            return;
        }
    }
    if (owner) {
        placeBeside(window, *owner);
    }
}

void CompanionPlacement::placeBeside(QWidget& window, const QWidget& owner)
{
    const QRect ownerFrame = owner.frameGeometry();
    const QSize frameSize = window.size() + (ownerFrame.size() - owner.geometry().size());
    const QRect room = owner.screen()->availableGeometry();
    const int gap = window.fontMetrics().averageCharWidth();
    for (const QPoint& topLeft :
         {ownerFrame.topRight() + QPoint(gap, 0), ownerFrame.bottomLeft() + QPoint(0, gap)}) {
        if (room.contains(QRect(topLeft, frameSize))) {
            window.move(topLeft);
            return;
        }
    }
    // Neither place holds the whole frame, so it is pushed back from the right and bottom edges:
    // 400 wide at 800 in a room of 0 to 999 ends at left 600. The left and top limits come last,
    // so a window larger than the room keeps its top-left corner visible.
    QRect placed(ownerFrame.topRight() + QPoint(gap, 0), frameSize);
    placed.moveRight(std::min(placed.right(), room.right()));
    placed.moveBottom(std::min(placed.bottom(), room.bottom()));
    placed.moveTopLeft(
        QPoint(std::max(placed.left(), room.left()), std::max(placed.top(), room.top())));
    window.move(placed.topLeft());
}

void CompanionPlacement::rememberPosition(const QWidget& window, const QString& section)
{
    // Where a position cannot be read, the one read at start is kept.
    CWinApp* app = CWinApp::current();
    const std::optional<QPoint> topLeft = VisiblePlacement::positionToStore(window);
    if (app && topLeft) {
        app->WriteProfileInt(section, PositionX, topLeft->x());
        app->WriteProfileInt(section, PositionY, topLeft->y());
    }
}
