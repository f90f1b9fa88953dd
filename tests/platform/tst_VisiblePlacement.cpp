// SPDX-License-Identifier: MIT

#include "VisiblePlacement.h"

#include <QTest>
#include <limits>

namespace {

// Checks where VisiblePlacement::topLeft puts a window frame, given its stored corner, its size
// and the screens' available areas. The rows built in topLeft_data run one at a time through the
// test function of the same stem, and a separate test passes an empty screen list. The expected
// points keep a frame that the screens cover between them, and otherwise place it within one
// screen, or at that screen's left or top edge where it is too large. The screens are plain
// rectangles in the data, so the results don't depend on the machine's monitors.
constexpr int TitleBarHeight = 24;

// A 1280 x 1024 monitor with a 24-pixel panel at its foot, and a 1920 x 1080 one to its right.
const QList<QRect> TwoScreens = {QRect(0, 0, 1280, 1000), QRect(1280, 0, 1920, 1080)};

} // namespace

class tst_VisiblePlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void topLeft_data();
    void topLeft();
    void noScreenKeepsThePosition();
};

void tst_VisiblePlacement::topLeft_data()
{
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("expected");

    const QSize frame(500, 300);
    const int min = std::numeric_limits<int>::min();
    const int max = std::numeric_limits<int>::max();

    // All of it on the screens: exactly as stored.
    QTest::newRow("on the first screen")
        << QPoint(100, 100) << frame << TwoScreens << QPoint(100, 100);
    QTest::newRow("on the second screen")
        << QPoint(2000, 500) << frame << TwoScreens << QPoint(2000, 500);
    // Spans x 1000 to 1499, so it crosses the seam at 1280: neither screen holds it alone, but
    // together they cover it.
    QTest::newRow("across both screens")
        << QPoint(1000, 50) << frame << TwoScreens << QPoint(1000, 50);
    // An exact fit: 780 + 500 = 1280 and 700 + 300 = 1000, so touching both edges still counts as
    // on screen.
    QTest::newRow("in the first screen's bottom right corner")
        << QPoint(780, 700) << frame << TwoScreens << QPoint(780, 700);

    // Partly off: moved the least that shows it whole.
    QTest::newRow("mostly off the left edge")
        << QPoint(-499, 100) << frame << TwoScreens << QPoint(0, 100);
    // The bar covers rows -23 to 0, leaving just row 0 on screen.
    QTest::newRow("title bar's last row at the top")
        << QPoint(100, -TitleBarHeight + 1) << frame << TwoScreens << QPoint(100, 0);
    QTest::newRow("foot on the panel")
        << QPoint(100, 999) << frame << TwoScreens << QPoint(100, 700);
    QTest::newRow("foot below the taller screen")
        << QPoint(1500, 1079) << frame << TwoScreens << QPoint(1500, 780);
    // The first screen would take it at (780, 700), 220 left and 100 up; the second takes it at
    // (1280, 780), 280 right and 20 up. Once it has to move it ends inside a single screen, no
    // longer across the seam.
    QTest::newRow("across both screens, foot below the shorter one")
        << QPoint(1000, 800) << frame << TwoScreens << QPoint(1280, 780);
    QTest::newRow("past the second screen's right edge")
        << QPoint(3000, 100) << frame << TwoScreens << QPoint(2700, 100);

    // Off every screen's available area.
    QTest::newRow("title bar just above the top")
        << QPoint(100, -TitleBarHeight) << frame << TwoScreens << QPoint(100, 0);
    QTest::newRow("just off the left edge")
        << QPoint(-500, 100) << frame << TwoScreens << QPoint(0, 100);
    QTest::newRow("on the panel") << QPoint(100, 1000) << frame << TwoScreens << QPoint(100, 700);
    // Row 1050 exists on the second screen only, but the frame's columns 100 to 599 don't, so it
    // goes up 350 pixels on the first.
    QTest::newRow("below the shorter screen, beside the taller one")
        << QPoint(100, 1050) << frame << TwoScreens << QPoint(100, 700);
    QTest::newRow("where a third monitor was")
        << QPoint(5000, 200) << frame << TwoScreens << QPoint(2700, 200);
    QTest::newRow("smallest 32-bit position")
        << QPoint(min, min) << frame << TwoScreens << QPoint(0, 0);
    // Adding the frame's size to these coordinates overflows a 32-bit int, so the edges and
    // distances need wider arithmetic.
    QTest::newRow("largest 32-bit position")
        << QPoint(max, max) << frame << TwoScreens << QPoint(2700, 780);
    QTest::newRow("left edge at the smallest, top on screen")
        << QPoint(min, 300) << frame << TwoScreens << QPoint(0, 300);

    // Larger than the screen along a side: its top-left corner and title bar at the edge.
    QTest::newRow("wider than any screen, far away")
        << QPoint(5000, 5000) << QSize(4000, 300) << TwoScreens << QPoint(1280, 780);
    QTest::newRow("taller than any screen, far left")
        << QPoint(-3000, 40000) << QSize(500, 2000) << TwoScreens << QPoint(0, 0);
    // A 1280 x 1024 monitor at scale factor 2, a dialog that grew to 662 x 361 with it.
    const QList<QRect> scaledScreen = {QRect(0, 0, 640, 500)};
    QTest::newRow("wider than the scaled screen, title bar on it")
        << QPoint(100, 100) << QSize(662, 361) << scaledScreen << QPoint(0, 100);
    QTest::newRow("wider and taller than the scaled screen")
        << QPoint(100, 200) << QSize(662, 600) << scaledScreen << QPoint(0, 0);
    // The two sides are settled apart: x goes to the left edge, and y to 500 - 361 = 139.
    QTest::newRow("wider than the scaled screen, its foot below it")
        << QPoint(-20, 300) << QSize(662, 361) << scaledScreen << QPoint(0, 139);
}

void tst_VisiblePlacement::topLeft()
{
    // QFETCH looks a column up by name and type, so these must match the addColumn calls.
    QFETCH(QPoint, stored);
    QFETCH(QSize, frame);
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, expected);

    QCOMPARE(VisiblePlacement::topLeft(stored, frame, screens), expected);
}

// With no screen to move to, even a far-off position must come back unchanged.
void tst_VisiblePlacement::noScreenKeepsThePosition()
{
    QCOMPARE(VisiblePlacement::topLeft(QPoint(-5000, 7000), QSize(500, 300), {}),
             QPoint(-5000, 7000));
}

QTEST_APPLESS_MAIN(tst_VisiblePlacement)
#include "tst_VisiblePlacement.moc"
