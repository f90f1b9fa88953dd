// SPDX-License-Identifier: MIT

#include "CellPalette.h"

namespace {

constexpr int PalettedDepth = 8;

bool isOdd(int value)
{
    return value % 2 != 0;
}

} // namespace

CellPalette::CellPalette(QColor evenRowOddColumn, QColor oddRowEvenColumn, QColor oddRowOddColumn)
    : m_evenRowOddColumn(evenRowOddColumn)
    , m_oddRowEvenColumn(oddRowEvenColumn)
    , m_oddRowOddColumn(oddRowOddColumn)
{}

CellPalette CellPalette::forDepth(int bitsPerPixel)
{
    if (bitsPerPixel == PalettedDepth) {
        return CellPalette(QColor(0, 255, 255), QColor(191, 191, 191), QColor(0, 128, 128));
    }
    return CellPalette(QColor(208, 240, 240), QColor(224, 224, 224), QColor(200, 216, 216));
}

QColor CellPalette::cellColour(int row, int column) const
{
    if (isOdd(row)) {
        return isOdd(column) ? m_oddRowOddColumn : m_oddRowEvenColumn;
    }
    return isOdd(column) ? m_evenRowOddColumn : background();
}

QColor CellPalette::background()
{
    return Qt::white;
}

QColor CellPalette::text()
{
    return Qt::black;
}

QColor CellPalette::focusFrame()
{
    // The text's colour, which every cell colour is light enough to carry: 4.4:1 against the
    // darkest, the 8-bit set's teal. The style's own focus colour is 1.7:1 against white.
    return text();
}
