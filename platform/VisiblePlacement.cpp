// SPDX-License-Identifier: MIT

#include "VisiblePlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// Stored positions span all of 32 bits; sums of them must not overflow.
struct Span
{
    int64_t begin;
    int64_t length;
    int64_t end() const { return begin + length; }
};

bool overlaps(Span a, Span b)
{
    return a.begin < b.end() && b.begin < a.end() && a.length > 0 && b.length > 0;
}

// The least move that puts the window inside the area, or at its start when it cannot fit.
int64_t placedInside(Span window, Span area)
{
    if (window.length >= area.length) {
        return area.begin;
    }
    return std::clamp(window.begin, area.begin, area.end() - window.length);
}

int64_t distance(int64_t a, int64_t b)
{
    return a > b ? a - b : b - a;
}

} // namespace

QPoint VisiblePlacement::topLeft(QPoint stored, QSize frameSize, int titleBarHeight,
                                 const QList<QRect>& availableAreas)
{
    const Span width{stored.x(), std::max(frameSize.width(), 1)};
    const Span titleBar{stored.y(), std::max(titleBarHeight, 1)};
    for (const QRect& area : availableAreas) {
        if (overlaps(width, Span{area.x(), area.width()}) &&
            overlaps(titleBar, Span{area.y(), area.height()})) {
            return stored;
        }
    }

    const Span height{stored.y(), std::max(frameSize.height(), 1)};
    QPoint nearest = stored;
    int64_t nearestDistance = std::numeric_limits<int64_t>::max();
    for (const QRect& area : availableAreas) {
        if (area.isEmpty()) {
            continue;
        }
        const int64_t x = placedInside(width, Span{area.x(), area.width()});
        const int64_t y = placedInside(height, Span{area.y(), area.height()});
        const int64_t moved = distance(x, stored.x()) + distance(y, stored.y());
        if (moved < nearestDistance) {
            nearestDistance = moved;
            nearest = QPoint(int(x), int(y));
        }
    }
    return nearest;
}

QPoint VisiblePlacement::topLeft(const QWidget& window, QPoint stored)
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas.append(screen->availableGeometry());
    }
    const QMargins frame = frameMargins(window);
    return topLeft(stored, window.geometry().size().grownBy(frame), frame.top(), areas);
}

QMargins VisiblePlacement::frameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (client.top() > frame.top()) {
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    // Before the window is first shown the window manager has not yet given it its frame, so
    // the frame is taken as the style draws one: a title bar above, a border all round.
    const int border = window.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int titleBarHeight = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {border, titleBarHeight, border, border};
}
