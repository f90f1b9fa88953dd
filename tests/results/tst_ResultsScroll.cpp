// SPDX-License-Identifier: MIT

#include "CResultsWnd.h"
#include "ResultsTestRoll.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

namespace {

// Counts the paints a widget receives.
class PaintCounter : public QObject
{
public:
    // The watched widget becomes the parent, but a counter may also live on the stack as long as
    // it is destroyed before the widget; its destructor then detaches it from both the parent and
    // the filter list.
    explicit PaintCounter(QWidget* watched)
        : QObject(watched)
    {
        watched->installEventFilter(this);
    }

    int paints() const { return m_paints; }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            ++m_paints;
        }
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }

private:
    int m_paints = 0;
};

} // namespace

// Drives scrolling from both ends: scrollCodes() calls OnVScroll() on the view directly, while the
// later tests act on the QScrollBar and expect the view to follow. In both cases topRow() and the
// bar's value must agree afterwards. Most tests start from showScrolledRoll(), which sets a known
// range and position on the view that init() has shown.
class tst_ResultsScroll : public QObject
{
    Q_OBJECT

private:
    CResultsWnd* m_view = nullptr;

    // A roll of 6 columns with the given largest top row, scrolled to topRow.
    void showScrolledRoll(int maxTopRow, int topRow);
    // The result is in the scroll bar's own coordinates, so it can be passed to a mouse click on
    // the bar but not to one on the view.
    QPoint centreOf(QStyle::SubControl part) const;

private Q_SLOTS:
    void init();
    void cleanup();

    void scrollBarExistsBeforeFirstPaint();
    void scrollBarStaysAtRightEdge();
    void scrollCodes_data();
    void scrollCodes();
    void barActions_data();
    void barActions();
    void thumbDragTracksAndReleaseSettles();
    void clickOnArrowScrollsOneRow();
};

void tst_ResultsScroll::init()
{
    m_view = new CResultsWnd;
    QVERIFY(showWithRoomToSpare(*m_view));
}

void tst_ResultsScroll::cleanup()
{
    delete m_view;
    m_view = nullptr;
}

void tst_ResultsScroll::showScrolledRoll(int maxTopRow, int topRow)
{
    // The view shows 6 rows, so a largest top row of N needs N + 6 rows of 6 totals. For N = 10
    // that is 96 totals in 16 rows.
    showRoll(*m_view, countingTotals((maxTopRow + 6) * 6), 6);
    QCOMPARE(m_view->maxTopRow(), maxTopRow);
    m_view->OnVScroll(CResultsWnd::ThumbPosition, topRow);
    // Deliver the repaints queued by the setup now, so that a PaintCounter installed afterwards
    // does not count them.
    QCoreApplication::processEvents();
}

QPoint tst_ResultsScroll::centreOf(QStyle::SubControl part) const
{
    QScrollBar* bar = m_view->scrollBar();
    // The option is filled by hand because QScrollBar's initStyleOption() is protected. The style
    // needs the range, position and steps to lay out the parts, so each of them is copied from the
    // bar.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

void tst_ResultsScroll::scrollBarExistsBeforeFirstPaint()
{
    CResultsWnd unpainted;
    QScrollBar* bar = unpainted.scrollBar();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->parentWidget(), &unpainted);
    // Asking again returns the same bar, so callers may keep the pointer.
    QCOMPARE(unpainted.scrollBar(), bar);
    QVERIFY(!bar->isEnabled());
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(bar->pageStep(), 6);

    unpainted.resize(300, 100);
    // The first paint has to use the bar that already exists instead of adding another.
    unpainted.grab();
    QCOMPARE(unpainted.findChildren<QScrollBar*>().size(), 1);
}

void tst_ResultsScroll::scrollBarStaysAtRightEdge()
{
    QScrollBar* bar = m_view->scrollBar();
    // The geometry is checked directly after the resize, with no paint in between, so the bar must
    // be moved by the resize itself. Growing both ways tests its position and its height.
    m_view->resize(m_view->width() + 37, m_view->height() + 11);
    QCOMPARE(bar->geometry().right(), m_view->contentsRect().right());
    QCOMPARE(bar->height(), m_view->contentsRect().height());
}

void tst_ResultsScroll::scrollCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("maxTopRow");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("expected");

    QTest::newRow("line up") << int(CResultsWnd::LineUp) << 10 << 4 << 0 << 3;
    QTest::newRow("line up at 0") << int(CResultsWnd::LineUp) << 10 << 0 << 0 << 0;
    QTest::newRow("line down") << int(CResultsWnd::LineDown) << 10 << 4 << 0 << 5;
    QTest::newRow("line down at max") << int(CResultsWnd::LineDown) << 10 << 10 << 0 << 10;
    // A page is 6 rows: 9 - 6 = 3 here, while paging up from 4 would give -2 and stops at 0.
    // Paging down from 0 with a largest top row of 3 stops at 3.
    QTest::newRow("page up") << int(CResultsWnd::PageUp) << 20 << 9 << 0 << 3;
    QTest::newRow("page up past 0") << int(CResultsWnd::PageUp) << 20 << 4 << 0 << 0;
    QTest::newRow("page down") << int(CResultsWnd::PageDown) << 20 << 2 << 0 << 8;
    QTest::newRow("page down to max 3") << int(CResultsWnd::PageDown) << 3 << 0 << 0 << 3;
    QTest::newRow("thumb position") << int(CResultsWnd::ThumbPosition) << 50 << 0 << 17 << 17;
    QTest::newRow("thumb position past max") << int(CResultsWnd::ThumbPosition) << 5 << 1 << 9 << 5;
    QTest::newRow("thumb track to 100 max 50")
        << int(CResultsWnd::ThumbTrack) << 50 << 0 << 100 << 50;
    // Thumb positions are clamped at both ends: -3 becomes 0, and 100 with a maximum of 50 becomes
    // 50.
    QTest::newRow("thumb track negative") << int(CResultsWnd::ThumbTrack) << 50 << 7 << -3 << 0;
    // The position of 25 must be ignored here, as it must for end scroll and the unknown code,
    // which both leave the top row at 12.
    QTest::newRow("top") << int(CResultsWnd::Top) << 30 << 12 << 25 << 0;
    QTest::newRow("bottom") << int(CResultsWnd::Bottom) << 30 << 12 << 0 << 30;
    QTest::newRow("end scroll") << int(CResultsWnd::EndScroll) << 30 << 12 << 25 << 12;
    QTest::newRow("unknown code") << 42 << 30 << 12 << 25 << 12;
}

void tst_ResultsScroll::scrollCodes()
{
    QFETCH(int, code);
    QFETCH(int, maxTopRow);
    QFETCH(int, topRow);
    QFETCH(int, position);
    QFETCH(int, expected);

    showScrolledRoll(maxTopRow, topRow);
    // Created after the setup so that it starts from zero. As a local it is destroyed before
    // cleanup() deletes the view, which is its parent.
    const PaintCounter counter(m_view);
    m_view->OnVScroll(code, position);
    QCOMPARE(m_view->topRow(), expected);
    QCOMPARE(m_view->scrollBar()->value(), expected);
    // Every code repaints, even one that leaves the top row where it was.
    QTRY_VERIFY(counter.paints() > 0);
}

void tst_ResultsScroll::barActions_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("topRow");
    QTest::addColumn<int>("expected");

    QTest::newRow("line down") << int(QAbstractSlider::SliderSingleStepAdd) << 3 << 4;
    QTest::newRow("line up") << int(QAbstractSlider::SliderSingleStepSub) << 3 << 2;
    QTest::newRow("page down") << int(QAbstractSlider::SliderPageStepAdd) << 3 << 9;
    // The range of 0 to 11 is fixed in barActions(): 8 + 6 = 14 is cut to 11, whereas 3 + 6 = 9
    // fits.
    QTest::newRow("page down to max") << int(QAbstractSlider::SliderPageStepAdd) << 8 << 11;
    QTest::newRow("page up") << int(QAbstractSlider::SliderPageStepSub) << 8 << 2;
    QTest::newRow("to minimum") << int(QAbstractSlider::SliderToMinimum) << 8 << 0;
    QTest::newRow("to maximum") << int(QAbstractSlider::SliderToMaximum) << 3 << 11;
}

void tst_ResultsScroll::barActions()
{
    QFETCH(int, action);
    QFETCH(int, topRow);
    QFETCH(int, expected);

    showScrolledRoll(11, topRow);
    // triggerAction() changes the bar as a user's input would, so the view learns of the move only
    // through the bar.
    m_view->scrollBar()->triggerAction(QAbstractSlider::SliderAction(action));
    QCOMPARE(m_view->topRow(), expected);
    QCOMPARE(m_view->scrollBar()->value(), expected);
}

void tst_ResultsScroll::thumbDragTracksAndReleaseSettles()
{
    showScrolledRoll(11, 0);
    QScrollBar* bar = m_view->scrollBar();
    // While the slider is down, setSliderPosition() also emits sliderMoved, as a mouse drag does.
    // The view must follow each move before the release, backwards from 7 to 4 as well.
    bar->setSliderDown(true);
    bar->setSliderPosition(7);
    QCOMPARE(m_view->topRow(), 7);
    bar->setSliderPosition(4);
    QCOMPARE(m_view->topRow(), 4);

    // A release reports the final thumb position once more, which must not move the grid.
    bar->setSliderDown(false);
    QCOMPARE(m_view->topRow(), 4);
    QCOMPARE(bar->value(), 4);
}

void tst_ResultsScroll::clickOnArrowScrollsOneRow()
{
    showScrolledRoll(11, 5);
    QScrollBar* bar = m_view->scrollBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centreOf(QStyle::SC_ScrollBarAddLine));
    QCOMPARE(m_view->topRow(), 6);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centreOf(QStyle::SC_ScrollBarSubLine));
    // A second step up, so that the grid ends at 4, one row above where it started, and not back
    // at 5.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, centreOf(QStyle::SC_ScrollBarSubLine));
    QCOMPARE(m_view->topRow(), 4);
    QCOMPARE(bar->value(), 4);
}

QTEST_MAIN(tst_ResultsScroll)
#include "tst_ResultsScroll.moc"
