// SPDX-License-Identifier: MIT

#include "CResultsWnd.h"
#include "CellPalette.h"
#include "ResultsTestRoll.h"

#include <QImage>
#include <QScrollBar>
#include <QStyle>
#include <QTest>

namespace {

// The background expected wherever no cell is drawn. Cells in even rows and even columns are white
// too, so white alone does not tell such a cell from bare background.
const QColor White(255, 255, 255);

// Where the paint is expected to put cell (visualRow, column), in widget coordinates.
QRect expectedCell(const CResultsWnd& view, int visualRow, int column)
{
    // Columns share the client width less 14 pixels at the right, and integer division drops the
    // remainder. A client 416 pixels wide gives (416 - 14) / 6 = 67 per column for 6 columns, and
    // 402 / 10 = 40 for 10, with 2 pixels left over. The view must have a column count above zero,
    // or this divides by zero.
    const QRect client = view.contentsRect();
    const int width = (client.width() - 14) / view.columnCount();
    const int height = view.fontMetrics().height();
    return QRect(client.left() + column * width, client.top() + visualRow * height, width, height);
}

// The cell's colour, read near its top and bottom left corners where its centred text never
// reaches; invalid if the two differ, so a cell drawn at the wrong height shows up.
QColor colourOfCell(const QImage& image, const QRect& cell)
{
    const QColor top = image.pixelColor(cell.left() + 1, cell.top() + 1);
    const QColor bottom = image.pixelColor(cell.left() + 1, cell.bottom() - 1);
    // An invalid QColor equals no valid one, so a mismatch between the two samples fails the
    // caller's comparison with its expected colour.
    return top == bottom ? top : QColor();
}

bool isInk(QRgb pixel)
{
    // Tells text from background only on light cells. The cells of row 0 qualify: even the 8-bit
    // tint (0, 255, 255) has a grey value of 167. The 8-bit odd-row, odd-column colour (0, 128,
    // 128) has 84 and would itself count as ink.
    return qGray(pixel) < 128;
}

} // namespace

// Checks the grid by rendering it to an image and reading pixels back. Each test gets a fresh view
// from init(), fills it with showRoll() where it needs totals, scrolls it through OnVScroll() if
// required, and only then calls grabView(), because the image is a snapshot. Expected positions
// come from expectedCell() and expected colours mostly from CellPalette, whose values
// paletteByDepth() pins down separately.
class tst_ResultsPaint : public QObject
{
    Q_OBJECT

private:
    CResultsWnd* m_view = nullptr;

    // grab() renders the widget and its children, scroll bar included, without the window having
    // to be shown. The tests index the image with widget coordinates, which match its pixels at a
    // device pixel ratio of 1.
    QImage grabView() { return m_view->grab().toImage(); }

private Q_SLOTS:
    void init();
    void cleanup();

    void emptyAreaIsWhite();
    void scrollBarStartsDisabled();
    void paletteByDepth_data();
    void paletteByDepth();
    void cellColoursFollowRowAndColumnParity_data();
    void cellColoursFollowRowAndColumnParity();
    void normalDepthUsesSoftColours();
    void singleTotalIsOneWhiteCell();
    void partialLastRowLeavesRestWhite();
    void textIsBlackAndCentredAtTop();
    void repaintsDrawTheSamePixels_data();
    void repaintsDrawTheSamePixels();
    void equalTotalsTakeEachCellsColour();
    void cellsFollowAResize();
};

void tst_ResultsPaint::init()
{
    m_view = new CResultsWnd;
    // The tests read up to 6 visible rows, each one font height tall. Eight font heights leave
    // room for those rows and the frame around them.
    m_view->resize(420, 8 * m_view->fontMetrics().height());
}

void tst_ResultsPaint::cleanup()
{
    // The view has no parent, so the fixture owns it. Qt Test runs init() and cleanup() around
    // each data row too, so no scroll position or roll carries over from one row to the next.
    delete m_view;
    m_view = nullptr;
}

void tst_ResultsPaint::emptyAreaIsWhite()
{
    const QImage image = grabView();
    // Leaves out the same 14 pixels at the right as expectedCell(), since the scroll bar is drawn
    // at that edge and is not white.
    const QRect grid = m_view->contentsRect().adjusted(0, 0, -14, 0);
    for (int y = grid.top(); y <= grid.bottom(); ++y) {
        for (int x = grid.left(); x <= grid.right(); ++x) {
            QCOMPARE(image.pixelColor(x, y), White);
        }
    }
    // A sunken border: its left edge is darker than the window around it.
    const QColor window = m_view->palette().color(QPalette::Window);
    QVERIFY(qGray(image.pixel(0, grid.center().y())) < qGray(window.rgb()));
}

void tst_ResultsPaint::scrollBarStartsDisabled()
{
    // Paint once before looking for the bar, and again at the end, so that the last check shows
    // that painting does not add a second one.
    m_view->grab();
    const auto bars = m_view->findChildren<QScrollBar*>();
    QCOMPARE(bars.size(), 1);
    QScrollBar* bar = bars.first();
    QCOMPARE(bar, m_view->scrollBar());
    QCOMPARE(bar->orientation(), Qt::Vertical);
    QVERIFY(!bar->isEnabled());
    // isHidden() rather than isVisible(): the view itself is not shown here, so isVisible() would
    // be false for a child that nobody has hidden.
    QVERIFY(!bar->isHidden());
    QCOMPARE(bar->minimum(), 0);
    QCOMPARE(bar->maximum(), 0);
    // The page step is 6 rows even while the range is empty. Page scrolling moves by the same
    // amount.
    QCOMPARE(bar->pageStep(), 6);
    QCOMPARE(bar->value(), 0);
    const QRect client = m_view->contentsRect();
    QCOMPARE(bar->geometry().right(), client.right());
    QCOMPARE(bar->height(), client.height());
    // The bar takes its width from the style, which need not equal the 14 pixels that the columns
    // leave free.
    QCOMPARE(bar->width(), m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, bar));

    m_view->grab();
    QCOMPARE(m_view->findChildren<QScrollBar*>().size(), 1);
}

void tst_ResultsPaint::paletteByDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QColor>("colour");

    // In the row names the first parity is the row's and the second the column's. Only depth 8 has
    // the strong colours; the depths below and above it in this table share the soft set. Larger
    // indices such as row 7, column 9 show that parity counts, not the index itself.
    QTest::newRow("8-bit even even") << 8 << 0 << 0 << QColor(255, 255, 255);
    QTest::newRow("8-bit even odd") << 8 << 2 << 1 << QColor(0, 255, 255);
    QTest::newRow("8-bit odd even") << 8 << 1 << 4 << QColor(191, 191, 191);
    QTest::newRow("8-bit odd odd") << 8 << 3 << 3 << QColor(0, 128, 128);
    QTest::newRow("32-bit even even") << 32 << 4 << 2 << QColor(255, 255, 255);
    QTest::newRow("32-bit even odd") << 32 << 0 << 5 << QColor(208, 240, 240);
    QTest::newRow("32-bit odd even") << 32 << 5 << 0 << QColor(224, 224, 224);
    QTest::newRow("32-bit odd odd") << 32 << 1 << 1 << QColor(200, 216, 216);
    QTest::newRow("24-bit odd odd") << 24 << 7 << 9 << QColor(200, 216, 216);
    QTest::newRow("16-bit even odd") << 16 << 0 << 1 << QColor(208, 240, 240);
    QTest::newRow("4-bit odd even") << 4 << 1 << 0 << QColor(224, 224, 224);
    QTest::newRow("1-bit odd odd") << 1 << 1 << 1 << QColor(200, 216, 216);
}

void tst_ResultsPaint::paletteByDepth()
{
    QFETCH(int, depth);
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QColor, colour);

    QCOMPARE(CellPalette::forDepth(depth).cellColour(row, column), colour);
}

void tst_ResultsPaint::cellColoursFollowRowAndColumnParity_data()
{
    QTest::addColumn<int>("topRow");

    QTest::newRow("top row 0") << 0;
    QTest::newRow("top row 3") << 3;
    // 102 totals in 6 columns make 17 rows, and with 6 of them visible the largest top row is 17 -
    // 6 = 11. The view then shows rows 11 to 16.
    QTest::newRow("last rows") << 11;
}

void tst_ResultsPaint::cellColoursFollowRowAndColumnParity()
{
    QFETCH(int, topRow);

    // 17 full rows, so every visible cell is drawn whatever the top row.
    showRoll(*m_view, countingTotals(102), 6);
    // ThumbPosition takes an absolute row, so the test reaches its top row in one step.
    m_view->OnVScroll(CResultsWnd::ThumbPosition, topRow);
    // Built from the view's own depth, so the expectation holds for whichever colour set the
    // platform's depth selects.
    const CellPalette palette = CellPalette::forDepth(m_view->depth());
    const QImage image = grabView();
    for (int visualRow = 0; visualRow < 6; ++visualRow) {
        for (int column = 0; column < 6; ++column) {
            // Colour follows the row's place in the roll, not its place on screen. With top row 3,
            // visual row 0 is row 3 and takes the odd-row colours.
            QCOMPARE(colourOfCell(image, expectedCell(*m_view, visualRow, column)),
                     palette.cellColour(topRow + visualRow, column));
        }
    }
}

void tst_ResultsPaint::normalDepthUsesSoftColours()
{
    // The literal colours below belong to the soft set, so this test requires a depth other than
    // 8. They are spelled out rather than taken from CellPalette, to catch a view that paints with
    // some other palette.
    QVERIFY(m_view->depth() != 8);
    showRoll(*m_view, countingTotals(100), 6);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, 3);
    const QImage image = grabView();
    // Row 3 is odd, so the first visible row starts grey rather than white.
    QCOMPARE(colourOfCell(image, expectedCell(*m_view, 0, 0)), QColor(224, 224, 224));
    QCOMPARE(colourOfCell(image, expectedCell(*m_view, 0, 1)), QColor(200, 216, 216));
    QCOMPARE(colourOfCell(image, expectedCell(*m_view, 1, 0)), QColor(255, 255, 255));
    QCOMPARE(colourOfCell(image, expectedCell(*m_view, 1, 1)), QColor(208, 240, 240));
}

void tst_ResultsPaint::singleTotalIsOneWhiteCell()
{
    // One total in ten columns leaves nine cells of row 0 empty. If they were drawn, the odd ones
    // would be tinted and fail the white check.
    showRoll(*m_view, {7}, 10);
    const QImage image = grabView();
    const QRect first = expectedCell(*m_view, 0, 0);
    const QRect grid = m_view->contentsRect().adjusted(0, 0, -14, 0);
    bool textDrawn = false;
    for (int y = grid.top(); y <= grid.bottom(); ++y) {
        for (int x = grid.left(); x <= grid.right(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            const QString where = QStringLiteral("%1,%2").arg(x).arg(y);
            if (first.contains(x, y)) {
                // Black text on white leaves only greys in the cell.
                QVERIFY2(qRed(pixel) == qGreen(pixel) && qGreen(pixel) == qBlue(pixel),
                         qPrintable(where));
                // A blank white cell would pass the grey check as well, so at least one dark pixel
                // must turn up to prove that the total was drawn.
                textDrawn = textDrawn || isInk(pixel);
            } else {
                QVERIFY2(image.pixelColor(x, y) == White, qPrintable(where));
            }
        }
    }
    QVERIFY(textDrawn);
}

void tst_ResultsPaint::partialLastRowLeavesRestWhite()
{
    // Range mode: 10 totals in 4 columns fill rows 0 and 1 and two cells of row 2.
    showRoll(*m_view, countingTotals(10), 4);
    const CellPalette palette = CellPalette::forDepth(m_view->depth());
    const QImage image = grabView();
    for (int visualRow = 0; visualRow < 6; ++visualRow) {
        for (int column = 0; column < 4; ++column) {
            // The cell's index in the roll, counted row by row. Row 2, column 1 has index 2 * 4 +
            // 1 = 9 and is the last one drawn; column 2 has index 10 and must stay white.
            const bool drawn = visualRow * 4 + column < 10;
            const QColor expected = drawn ? palette.cellColour(visualRow, column) : White;
            QVERIFY2(colourOfCell(image, expectedCell(*m_view, visualRow, column)) == expected,
                     qPrintable(QStringLiteral("row %1 column %2").arg(visualRow).arg(column)));
        }
    }
    // Odd columns of drawn rows are tinted, so a white odd cell proves it was not drawn.
    QVERIFY(palette.cellColour(2, 3) != White);
    // Row 3 has no totals at all. Its even columns would be grey if drawn, so white there is proof
    // as well, unlike in an even row.
    QVERIFY(palette.cellColour(3, 0) != White);
}

void tst_ResultsPaint::textIsBlackAndCentredAtTop()
{
    // Totals of different lengths, one with a minus sign, so that text which is merely
    // left-aligned or right-aligned cannot pass as centred in each column.
    showRoll(*m_view, {-1234, 8, 55, 4}, 4);
    const QImage image = grabView();
    const int fontHeight = m_view->fontMetrics().height();
    for (int column = 0; column < 4; ++column) {
        const QRect cell = expectedCell(*m_view, 0, column);
        // The bounds start inverted so that the first ink pixel sets them. With no ink at all,
        // left and right would still average to about the centre and pass that check; the darkness
        // and top checks are what catch an empty cell.
        int left = cell.right();
        int right = cell.left();
        int top = cell.bottom();
        int darkest = 255;
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                const QRgb pixel = image.pixel(x, y);
                if (isInk(pixel)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                }
                darkest = std::min(darkest, qGray(pixel));
            }
        }
        // Antialiasing may lighten the darkest pixel of a thin glyph a little.
        QVERIFY2(darkest < 40,
                 qPrintable(QStringLiteral("column %1: %2").arg(column).arg(darkest)));
        const int centre = cell.left() + cell.width() / 2;
        // Two pixels of slack cover integer rounding and the uneven blank margins of glyphs.
        QVERIFY2(std::abs((left + right) / 2 - centre) <= 2,
                 qPrintable(QStringLiteral("column %1: ink %2..%3, centre %4")
                                .arg(column)
                                .arg(left)
                                .arg(right)
                                .arg(centre)));
        // The ink has to begin in the upper half of the line, which places the text at the top of
        // its cell.
        QVERIFY(top < cell.top() + fontHeight / 2);
    }
}

void tst_ResultsPaint::repaintsDrawTheSamePixels_data()
{
    QTest::addColumn<std::vector<int>>("totals");
    QTest::addColumn<int>("columns");

    QTest::newRow("totals that fit their cells") << countingTotals(100) << 6;
    // Too wide for ten columns: each covers part of its neighbours with its own colour.
    std::vector<int> wide(100);
    for (size_t i = 0; i < wide.size(); ++i) {
        // Starting one above the smallest int and stepping up by 1000 stays in range: the last
        // value is -2147384647. Each total is 11 characters long, and they all differ, so scrolled
        // rows look different.
        wide[i] = -2147483647 + int(i) * 1000;
    }
    QTest::newRow("totals wider than their cells") << wide << 10;
}

void tst_ResultsPaint::repaintsDrawTheSamePixels()
{
    QFETCH(std::vector<int>, totals);
    QFETCH(int, columns);

    showRoll(*m_view, totals, columns);
    const QImage first = grabView();
    QCOMPARE(grabView(), first);

    // Away and back: the rows come back as they were first drawn.
    m_view->OnVScroll(CResultsWnd::PageDown, 0);
    // Without a visible change, coming back would prove nothing. With 6 columns the page moves the
    // top row to 6; with 10 columns there are only 10 rows, so it stops at 4. Both are even, so
    // the cell colours repeat and the totals and the scroll bar make the difference.
    QVERIFY(grabView() != first);
    m_view->OnVScroll(CResultsWnd::Top, 0);
    QCOMPARE(grabView(), first);
}

void tst_ResultsPaint::equalTotalsTakeEachCellsColour()
{
    // One total, so one text, in cells of all four colours.
    showRoll(*m_view, std::vector<int>(36, 7), 6);
    const CellPalette palette = CellPalette::forDepth(m_view->depth());
    const QImage image = grabView();
    for (int visualRow = 0; visualRow < 6; ++visualRow) {
        for (int column = 0; column < 6; ++column) {
            QCOMPARE(colourOfCell(image, expectedCell(*m_view, visualRow, column)),
                     palette.cellColour(visualRow, column));
        }
    }
}

void tst_ResultsPaint::cellsFollowAResize()
{
    showRoll(*m_view, std::vector<int>(36, 7), 6);
    // Paint at the old width first, so that anything sized by that paint would be out of date
    // after the resize.
    grabView();
    // 60 extra pixels over 6 columns make each cell exactly 10 pixels wider.
    m_view->resize(m_view->width() + 60, m_view->height());
    const CellPalette palette = CellPalette::forDepth(m_view->depth());
    const QImage image = grabView();
    for (int column = 0; column < 6; ++column) {
        // Row 1 is odd, so none of its colours is white and a strip left unpainted at a cell's
        // right end shows up.
        const QRect cell = expectedCell(*m_view, 1, column);
        // The right end of each wider cell has its colour too.
        QCOMPARE(image.pixelColor(cell.right() - 1, cell.top() + 1), palette.cellColour(1, column));
    }
}

QTEST_MAIN(tst_ResultsPaint)
#include "tst_ResultsPaint.moc"
