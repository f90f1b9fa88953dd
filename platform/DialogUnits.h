// SPDX-License-Identifier: MIT

#pragma once

#include <QRect>

class QFont;

// Converts dialog units to pixels for a font: a horizontal unit is a quarter of the font's
// average letter width, a vertical unit an eighth of its height, so layouts scale with the font.
class DialogUnits
{
public:
    explicit DialogUnits(const QFont& font);
    DialogUnits(int baseWidth, int baseHeight);

    // The same units, widened where needed so that a text `pixels` wide fits in `units`.
    DialogUnits widenedToFit(int pixels, int units) const;

    int baseWidth() const { return m_baseWidth; }
    int baseHeight() const { return m_baseHeight; }

    int toPixelsX(int units) const;
    int toPixelsY(int units) const;
    QRect toPixels(const QRect& units) const;

private:
    int m_baseWidth;
    int m_baseHeight;
};
