// SPDX-License-Identifier: MIT

#include "DialogUnits.h"

#include <QFont>
#include <QFontMetrics>

namespace {

// Scales layouts by two base sizes taken from a font or given directly, using integer arithmetic.
// Each conversion shares one helper that multiplies in 64 bits and rounds halves away from zero: 3
// horizontal units at base width 6 give 18 / 4 = 4.5, so 5, and -3 give -5. Widening returns a new
// object.
int scaleRounded(int value, int numerator, int denominator)
{
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

} // namespace

DialogUnits::DialogUnits(const QFont& font)
{
    const QFontMetrics metrics(font);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseWidth = scaleRounded(metrics.horizontalAdvance(letters), 1, int(letters.size()));
    m_baseHeight = metrics.height();
}

DialogUnits::DialogUnits(int baseWidth, int baseHeight)
    : m_baseWidth(baseWidth)
    , m_baseHeight(baseHeight)
{}

DialogUnits DialogUnits::widenedToFit(int pixels, int units) const
{
    if (units <= 0 || toPixelsX(units) >= pixels) {
        return *this;
    }
    // Rounds up so the text surely fits: 90 pixels in 40 units need (360 + 39) / 40 = 9, and 40
    // units are then exactly 90 pixels.
    const int needed = (pixels * 4 + units - 1) / units;
    return DialogUnits(needed, m_baseHeight);
}

int DialogUnits::toPixelsX(int units) const
{
    return scaleRounded(units, m_baseWidth, 4);
}

int DialogUnits::toPixelsY(int units) const
{
    return scaleRounded(units, m_baseHeight, 8);
}

QRect DialogUnits::toPixels(const QRect& units) const
{
    const int left = toPixelsX(units.x());
    const int top = toPixelsY(units.y());
    // Edges are converted, not sizes, so adjacent controls stay adjacent.
    const int right = toPixelsX(units.x() + units.width());
    const int bottom = toPixelsY(units.y() + units.height());
    // At base width 7, one-unit controls at x 1 and 2 become 2 and 1 pixels wide, yet meet at
    // pixel 4.
    return QRect(left, top, right - left, bottom - top);
}
