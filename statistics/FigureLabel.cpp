// SPDX-License-Identifier: MIT

#include "FigureLabel.h"

#include <QPainter>

namespace {

// Draws a label as usual and adds a ring along its edge while it has the keyboard focus, in room
// the constructor sets aside as margins.
constexpr int FocusFrameWidth = 2;

} // namespace

FigureLabel::FigureLabel(QWidget* parent)
    : QLabel(parent)
{
    setContentsMargins(FocusFrameWidth, FocusFrameWidth, FocusFrameWidth, FocusFrameWidth);
}

void FigureLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!hasFocus()) {
        return;
    }
    QPainter painter(this);
    const QRect inner =
        rect().adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth, -FocusFrameWidth);
    // Taking the inner rectangle away leaves only the ring, so the text stays uncovered.
    for (const QRect& part : QRegion(rect()).subtracted(QRegion(inner))) {
        painter.fillRect(part, palette().color(foregroundRole()));
    }
}
