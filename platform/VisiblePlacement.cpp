// SPDX-License-Identifier: MIT

#include "VisiblePlacement.h"

#include <QGuiApplication>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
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

bool whollyOnAreas(Span width, Span height, const QList<QRect>& availableAreas)
{
    QRegion areas;
    for (const QRect& area : availableAreas) {
        areas += area;
    }
    const QRect bounds = areas.boundingRect();
    // Only inside the areas' bounds does the window's rectangle fit in an int.
    if (areas.isEmpty() || width.begin < bounds.left() || width.end() > bounds.right() + 1 ||
        height.begin < bounds.top() || height.end() > bounds.bottom() + 1) {
        return false;
    }
    const QRect window(int(width.begin), int(height.begin), int(width.length), int(height.length));
    return QRegion(window).subtracted(areas).isEmpty();
}

} // namespace

QPoint VisiblePlacement::topLeft(QPoint stored, QSize frameSize, const QList<QRect>& availableAreas)
{
    const Span width{stored.x(), std::max(frameSize.width(), 1)};
    const Span height{stored.y(), std::max(frameSize.height(), 1)};
    if (whollyOnAreas(width, height, availableAreas)) {
        return stored;
    }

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
    return topLeft(stored, window.geometry().size().grownBy(frameMargins(window)), areas);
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

void VisiblePlacement::place(QWidget& window, QPoint stored)
{
    const QPoint placed = topLeft(window, stored);
    window.move(placed);
    if (QWindow* native = window.windowHandle()) {
        // Made early (a message box shown while the window starts takes it as its parent), the
        // native window's frame is not known yet and move() alone would put the contents there.
        native->setFramePosition(placed);
    }
}

bool VisiblePlacement::platformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

std::optional<QPoint> VisiblePlacement::positionToStore(const QWidget& window)
{
    if (!platformPlacesWindows()) {
        return std::nullopt;
    }
    return window.frameGeometry().topLeft();
}
