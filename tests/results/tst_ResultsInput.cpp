// SPDX-License-Identifier: MIT

#include "CResultsWnd.h"
#include "CellPalette.h"
#include "ResultsTestRoll.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

namespace {

// The contrast ratio of two colours as WCAG defines it, from 1 (the same) to 21.
double contrast(const QColor& one, const QColor& other)
{
    // Weights the channels by how bright they look to the eye, once each is turned from its stored
    // sRGB value into linear light.
    auto luminance = [](const QColor& colour) {
        auto linear = [](double channel) {
            return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
               0.0722 * linear(colour.blueF());
    };
    // Sorting the two first makes the ratio the same in either order.
    const double lighter = std::max(luminance(one), luminance(other));
    const double darker = std::min(luminance(one), luminance(other));
    // For white on black this is 1.05 / 0.05 = 21. The added 0.05 also keeps black from causing a
    // division by zero.
    return (lighter + 0.05) / (darker + 0.05);
}

// The view's window: whatever input the view lets through arrives here.
class InputRecorder : public QWidget
{
public:
    // Presses and releases count separately, so a click that gets through adds 2.
    int received() const { return m_received; }
    int contextMenus() const { return m_contextMenus; }

protected:
    void mousePressEvent(QMouseEvent* /*event*/) override { ++m_received; }
    void mouseReleaseEvent(QMouseEvent* /*event*/) override { ++m_received; }
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override { ++m_received; }
    // A modifier on its own is not input the grid has to keep.
    void keyPressEvent(QKeyEvent* event) override { m_received += isModifier(*event) ? 0 : 1; }
    void keyReleaseEvent(QKeyEvent* event) override { m_received += isModifier(*event) ? 0 : 1; }
    void wheelEvent(QWheelEvent* /*event*/) override { ++m_received; }
    // Counted apart from other input, as some tests expect a menu request to arrive and others
    // expect it not to.
    void contextMenuEvent(QContextMenuEvent* /*event*/) override { ++m_contextMenus; }

private:
    static bool isModifier(const QKeyEvent& event)
    {
        // QTest sends the Control key itself around a Ctrl+C, and the grid lets it pass. Counting
        // it would fail the copy test, which expects nothing to arrive.
        return event.key() == Qt::Key_Control || event.key() == Qt::Key_Shift ||
               event.key() == Qt::Key_Alt || event.key() == Qt::Key_Meta;
    }

    int m_received = 0;
    int m_contextMenus = 0;
};

// A field that holds the focus first, then the grid, in a window that records what the grid
// lets through.
struct GridWindow
{
    GridWindow()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        layout->addWidget(view);
        window.resize(420, 12 * view->fontMetrics().height());
        window.show();
        // Keyboard focus is given only within the active window, so this comes before setFocus.
        QApplication::setActiveWindow(&window);
        field->setFocus();
    }

    // Call this before sending input. It also confirms that the field has the focus, so a test can
    // tell when the grid takes it.
    bool exposed() { return QTest::qWaitForWindowExposed(&window) && field->hasFocus(); }
    QPoint overCells() const { return QPoint(view->width() / 3, view->height() / 2); }
    // Passes the reason Tab would give, so that the grid sees the focus as moved by the keyboard.
    void focusGrid() const { view->setFocus(Qt::TabFocusReason); }

    // Must stay declared before the two children, which take it as their parent when they are
    // initialised. The window deletes them, so they need no delete of their own.
    InputRecorder window;
    QLineEdit* field = new QLineEdit(&window);
    CResultsWnd* view = new CResultsWnd(&window);
};

enum class Click
{
    Left,
    Right,
    Middle,
    Double,
};

// Positive notches scroll down. Qt counts 120 units to a notch, negative towards the user, so 2
// notches give an angle of -240.
void wheel(CResultsWnd* view, QPoint at, int notches)
{
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
    // Qt passes an ignored wheel event from the mouse to the parent, but not a sent one.
    if (!event.isAccepted()) {
        QApplication::sendEvent(view->parentWidget(), &event);
    }
}

} // namespace

// Lets QTest store a Click in a data column.
Q_DECLARE_METATYPE(Click)

class tst_ResultsInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void clicksChangeNothing_data();
    void clicksChangeNothing();
    void rightClickThroughTheWindowOpensNoMenu();
    void menuKeyOnTheGridReachesTheWindow();
    void tabReachesTheGrid();
    void focusShowsAFrame();
    void focusFrameStandsOutOnEveryCell_data();
    void focusFrameStandsOutOnEveryCell();
    void keysMoveTheRows_data();
    void keysMoveTheRows();
    void keysDoNotScrollAShortList();
    void keysTheGridLeavesToTheWindow_data();
    void keysTheGridLeavesToTheWindow();
    void wheelScrolls_data();
    void wheelScrolls();
    void copyKeyPutsTheTotalsOnTheClipboard();
    void copyWithNoTotalsLeavesTheClipboard();
};

void tst_ResultsInput::clicksChangeNothing_data()
{
    QTest::addColumn<Click>("click");

    QTest::newRow("left click") << Click::Left;
    QTest::newRow("right click") << Click::Right;
    QTest::newRow("middle click") << Click::Middle;
    QTest::newRow("double click") << Click::Double;
}

void tst_ResultsInput::clicksChangeNothing()
{
    QFETCH(Click, click);

    GridWindow grid;
    QVERIFY(grid.exposed());
    showRoll(*grid.view, countingTotals(100), 6);
    // Away from row 0, so a stray scroll in either direction would show.
    grid.view->OnVScroll(CResultsWnd::ThumbPosition, 2);
    const std::vector<int32_t> totals = grid.view->results();
    // The picture catches what the values can't, such as a highlighted cell or a focus frame.
    const QImage before = grid.view->grab().toImage();

    const QPoint at = grid.overCells();
    switch (click) {
    case Click::Left:
        QTest::mouseClick(grid.view, Qt::LeftButton, Qt::NoModifier, at);
        break;
    case Click::Right:
        QTest::mouseClick(grid.view, Qt::RightButton, Qt::NoModifier, at);
        break;
    case Click::Middle:
        QTest::mouseClick(grid.view, Qt::MiddleButton, Qt::NoModifier, at);
        break;
    case Click::Double:
        QTest::mouseDClick(grid.view, Qt::LeftButton, Qt::NoModifier, at);
        break;
    }

    // The grid has to take the clicks itself: one it ignored would travel on to its parent window
    // and be counted.
    QCOMPARE(grid.window.received(), 0);
    // A click must not take the focus from the field either.
    QVERIFY(grid.field->hasFocus());
    QCOMPARE(grid.view->topRow(), 2);
    QCOMPARE(grid.view->scrollBar()->value(), 2);
    QVERIFY(grid.view->results() == totals);
    QCOMPARE(grid.view->grab().toImage(), before);
}

void tst_ResultsInput::rightClickThroughTheWindowOpensNoMenu()
{
    GridWindow grid;
    QVERIFY(grid.exposed());
    showRoll(*grid.view, countingTotals(20), 6);

    // Through the window, as the platform delivers it: the press, then Qt's context menu event.
    const QPoint onGrid = grid.view->mapTo(&grid.window, grid.overCells());
    QTest::mouseClick(grid.window.windowHandle(), Qt::RightButton, Qt::NoModifier, onGrid);
    QCOMPARE(grid.window.contextMenus(), 0);

    // The same click beside the grid reaches the window, so the check above can fail.
    QTest::mouseClick(grid.window.windowHandle(), Qt::RightButton, Qt::NoModifier,
                      QPoint(grid.window.width() - 2, grid.window.height() - 2));
    QCOMPARE(grid.window.contextMenus(), 1);
}

void tst_ResultsInput::menuKeyOnTheGridReachesTheWindow()
{
    GridWindow grid;
    QVERIFY(grid.exposed());
    grid.focusGrid();

    // Only the reason sets this apart from a right click: a request from the keyboard has to be
    // passed on to the parent, while one from the mouse is not.
    QContextMenuEvent fromKey(QContextMenuEvent::Keyboard, grid.overCells(),
                              grid.view->mapToGlobal(grid.overCells()));
    QApplication::sendEvent(grid.view, &fromKey);

    QCOMPARE(grid.window.contextMenus(), 1);
}

void tst_ResultsInput::tabReachesTheGrid()
{
    GridWindow grid;
    // Added before the window is shown, and created after the grid, so it follows it in the tab
    // order.
    auto* after = new QLineEdit(&grid.window);
    grid.window.layout()->addWidget(after);
    QVERIFY(grid.exposed());

    QTest::keyClick(grid.field, Qt::Key_Tab);
    QTRY_VERIFY(grid.view->hasFocus());
    // The scroll bar must not be a tab stop: one Tab reaches the grid, and the next goes straight
    // on to the field after it.
    QVERIFY(!grid.view->scrollBar()->hasFocus());
    QTest::keyClick(grid.view, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    QTest::keyClick(after, Qt::Key_Backtab);
    QTRY_VERIFY(grid.view->hasFocus());
}

void tst_ResultsInput::focusFrameStandsOutOnEveryCell_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("8 bits") << 8;
    QTest::newRow("24 bits") << 24;
}

void tst_ResultsInput::focusFrameStandsOutOnEveryCell()
{
    QFETCH(int, depth);
    const CellPalette cells = CellPalette::forDepth(depth);
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            const QColor cell = cells.cellColour(row, column);
            // Checked for two rows and two columns at each depth; a failure names the cell's
            // colour. focusShowsAFrame measures the same 3:1 limit on the pixels really drawn.
            QVERIFY2(contrast(CellPalette::focusFrame(), cell) >= 3.0, qPrintable(cell.name()));
        }
    }
}

void tst_ResultsInput::focusShowsAFrame()
{
    GridWindow grid;
    QVERIFY(grid.exposed());
    showRoll(*grid.view, countingTotals(30), 6);
    // Taken while the field has the focus, as the picture to compare the focused grid with.
    const QImage unfocused = grid.view->grab().toImage();

    // From the keyboard, as styles draw the frame only after the keyboard moved the focus.
    QTest::keyClick(grid.field, Qt::Key_Tab);
    QTRY_VERIFY(grid.view->hasFocus());
    const QImage focused = grid.view->grab().toImage();

    // The frame is drawn over the grid's edge and nowhere else, and stands out from what it
    // covers by at least 3:1, as a keyboard focus mark must.
    const QRect inside = grid.view->gridArea().adjusted(4, 4, -4, -4);
    bool frameDrawn = false;
    // Starts at the highest ratio there is, so any changed pixel can lower it.
    double leastContrast = 21.0;
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if (focused.pixel(x, y) == unfocused.pixel(x, y)) {
                continue;
            }
            QVERIFY2(grid.view->gridArea().contains(x, y) && !inside.contains(x, y),
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
            frameDrawn = true;
            leastContrast = std::min(
                leastContrast, contrast(focused.pixelColor(x, y), unfocused.pixelColor(x, y)));
        }
    }
    // Without a single changed pixel the contrast would still be 21 and pass, so the frame has to
    // be seen first.
    QVERIFY(frameDrawn);
    QVERIFY2(leastContrast >= 3.0, qPrintable(QString::number(leastContrast)));

    grid.field->setFocus();
    // The frame must go without a trace when the focus leaves.
    QCOMPARE(grid.view->grab().toImage(), unfocused);
}

void tst_ResultsInput::keysMoveTheRows_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("maxTopRow");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("expected");

    QTest::newRow("down") << int(Qt::Key_Down) << 11 << 4 << 5;
    QTest::newRow("down at the last row") << int(Qt::Key_Down) << 11 << 11 << 11;
    QTest::newRow("up") << int(Qt::Key_Up) << 11 << 4 << 3;
    QTest::newRow("up at the first row") << int(Qt::Key_Up) << 11 << 0 << 0;
    // A page is six rows: 2 + 6 = 8.
    QTest::newRow("page down") << int(Qt::Key_PageDown) << 11 << 2 << 8;
    // Six rows would lead to row 6, but the last top row is 3.
    QTest::newRow("page down to the last row") << int(Qt::Key_PageDown) << 3 << 0 << 3;
    QTest::newRow("page up") << int(Qt::Key_PageUp) << 11 << 9 << 3;
    // 4 - 6 would be -2, so it stops at 0.
    QTest::newRow("page up to the first row") << int(Qt::Key_PageUp) << 11 << 4 << 0;
    QTest::newRow("home") << int(Qt::Key_Home) << 11 << 7 << 0;
    QTest::newRow("end") << int(Qt::Key_End) << 11 << 2 << 11;
    QTest::newRow("end at the last row") << int(Qt::Key_End) << 11 << 11 << 11;
}

void tst_ResultsInput::keysMoveTheRows()
{
    QFETCH(int, key);
    QFETCH(int, maxTopRow);
    QFETCH(int, topRow);
    QFETCH(int, expected);

    GridWindow grid;
    QVERIFY(grid.exposed());
    // Six rows fit on screen, so a last top row of 11 takes 17 rows of six, or 102 totals.
    showRoll(*grid.view, countingTotals((maxTopRow + 6) * 6), 6);
    QCOMPARE(grid.view->maxTopRow(), maxTopRow);
    grid.view->OnVScroll(CResultsWnd::ThumbPosition, topRow);
    grid.focusGrid();

    QTest::keyClick(grid.view, Qt::Key(key));

    QCOMPARE(grid.view->topRow(), expected);
    // The bar and the view each hold a position, and a key must move both.
    QCOMPARE(grid.view->scrollBar()->value(), expected);
    // The grid keeps these keys even when it can't move, as with Down at the last row.
    QCOMPARE(grid.window.received(), 0);
}

void tst_ResultsInput::keysDoNotScrollAShortList()
{
    GridWindow grid;
    QVERIFY(grid.exposed());
    // A long press, then one that fits: the grid keeps the earlier press's row numbers, but
    // the keys must not take the short list into rows it does not have.
    showRoll(*grid.view, countingTotals(100), 6);
    // Twelve totals fill two rows, which fit without scrolling.
    showRoll(*grid.view, countingTotals(12), 6);
    grid.focusGrid();

    for (const Qt::Key key : {Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown}) {
        QTest::keyClick(grid.view, key);
        QCOMPARE(grid.view->topRow(), 0);
    }
    wheel(grid.view, grid.overCells(), 1);
    QCOMPARE(grid.view->topRow(), 0);
    // The grid still takes the keys and the wheel, although there is nowhere to scroll to.
    QCOMPARE(grid.window.received(), 0);
}

void tst_ResultsInput::keysTheGridLeavesToTheWindow_data()
{
    QTest::addColumn<int>("key");

    QTest::newRow("escape") << int(Qt::Key_Escape);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("F1") << int(Qt::Key_F1);
    QTest::newRow("a letter") << int(Qt::Key_A);
}

void tst_ResultsInput::keysTheGridLeavesToTheWindow()
{
    QFETCH(int, key);

    GridWindow grid;
    QVERIFY(grid.exposed());
    showRoll(*grid.view, countingTotals(100), 6);
    grid.focusGrid();

    // A press without its release, so that exactly one event reaches the window; keyClick would
    // make it two.
    QTest::keyPress(grid.view, Qt::Key(key));

    QCOMPARE(grid.window.received(), 1);
    QCOMPARE(grid.view->topRow(), 0);
}

void tst_ResultsInput::wheelScrolls_data()
{
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("notches");
    QTest::addColumn<int>("expected");

    // Read from the application's settings instead of assumed. With 3 lines to a notch, a notch up
    // from row 8 gives 5.
    const int lines = QApplication::wheelScrollLines();
    QTest::newRow("one notch down") << 0 << 1 << lines;
    QTest::newRow("one notch up") << 8 << -1 << 8 - lines;
    QTest::newRow("up at the first row") << 0 << -1 << 0;
    // 100 totals in six columns have 11 as their last top row, so scrolling on from row 10 stops
    // there.
    QTest::newRow("down past the last row") << 10 << 2 << 11;
}

void tst_ResultsInput::wheelScrolls()
{
    QFETCH(int, topRow);
    QFETCH(int, notches);
    QFETCH(int, expected);

    GridWindow grid;
    QVERIFY(grid.exposed());
    showRoll(*grid.view, countingTotals(100), 6);
    grid.view->OnVScroll(CResultsWnd::ThumbPosition, topRow);

    wheel(grid.view, grid.overCells(), notches);

    QCOMPARE(grid.view->topRow(), expected);
    QCOMPARE(grid.view->scrollBar()->value(), expected);
    QCOMPARE(grid.window.received(), 0);
}

void tst_ResultsInput::copyKeyPutsTheTotalsOnTheClipboard()
{
    GridWindow grid;
    QVERIFY(grid.exposed());
    showRoll(*grid.view, {4, -3, 12, 7, 9, 1}, 4);
    grid.focusGrid();
    // Emptied first, so text left from before can't pass for the copy.
    QApplication::clipboard()->clear();

    QTest::keyClick(grid.view, Qt::Key_C, Qt::ControlModifier);

    // Tabs separate the cells and a newline ends each row, including the short last one. The copy
    // follows the four columns shown.
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("4\t-3\t12\t7\n9\t1\n"));
    QCOMPARE(grid.window.received(), 0);
}

void tst_ResultsInput::copyWithNoTotalsLeavesTheClipboard()
{
    GridWindow grid;
    QVERIFY(grid.exposed());
    grid.focusGrid();
    // No roll was shown, so the copy has nothing to offer and must not replace this text with an
    // empty one.
    QApplication::clipboard()->setText(QStringLiteral("kept"));

    QTest::keyClick(grid.view, Qt::Key_C, Qt::ControlModifier);

    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

QTEST_MAIN(tst_ResultsInput)
#include "tst_ResultsInput.moc"
