// SPDX-License-Identifier: MIT

#pragma once

#include <QColor>

// The colours of the results grid. A cell's colour follows the parity of its row and column; an
// 8-bit display gets strong colours that its palette can show, deeper displays softer tints.
class CellPalette
{
public:
    static CellPalette forDepth(int bitsPerPixel);

    QColor cellColour(int row, int column) const;

    static QColor background();
    static QColor text();
    // The keyboard focus frame over the grid's edge: at least 3:1 against every cell colour
    // of either set, as a focus mark needs to be seen.
    static QColor focusFrame();

private:
    CellPalette(QColor evenRowOddColumn, QColor oddRowEvenColumn, QColor oddRowOddColumn);

    QColor m_evenRowOddColumn;
    QColor m_oddRowEvenColumn;
    QColor m_oddRowOddColumn;
};
