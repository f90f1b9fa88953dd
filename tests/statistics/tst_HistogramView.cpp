// SPDX-License-Identifier: MIT

#include "HistogramView.h"
#include "RolledPress.h"
#include "TotalDistribution.h"

#include <QImage>
#include <QTest>

namespace {

// Returns at the first exact match, and false for an image with no pixels. The alpha byte is
// compared too, so both the image and the colour have to be opaque for a match.
bool imageHolds(const QImage& image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

// Qt Test runs the private slots in turn and pairs a slot with the one of the same name ending in
// _data, whose rows it runs one by one.
class tst_HistogramView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void paintsInThePalettesColours_data();
    void paintsInThePalettesColours();
    void growsWithTheFont();
    void keyboardFocusShowsAFrame();
};

void tst_HistogramView::paintsInThePalettesColours_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("light") << QColor(255, 255, 255) << QColor(0, 0, 0) << QColor(48, 140, 198);
    QTest::newRow("dark") << QColor(30, 30, 30) << QColor(230, 230, 230) << QColor(90, 160, 250);
}

void tst_HistogramView::paintsInThePalettesColours()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QFETCH(QColor, highlight);
    // The state is fixed, so the same press is charted on every run.
    const PressRecord press = rolledPress(RollRequest::dice(DieType::SixSided, 3, 0, 1000), 12345);
    HistogramView view;
    QPalette palette = view.palette();
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Highlight, highlight);
    view.setPalette(palette);
    view.setHistogram(Histogram::of(press.totals, TotalDistribution::ofPress(press.request)));
    // The view is not shown here, so nothing has laid it out; it needs its hinted size before it
    // is grabbed.
    view.resize(view.sizeHint());
    // This format forces alpha to 255, which makes pixel() comparable with QColor::rgb() in
    // imageHolds.
    const QImage image = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A pixel just inside the corner stands for the background, so the chart must leave its margin
    // empty.
    QCOMPARE(QColor(image.pixel(1, 1)), base);
    QVERIFY(imageHolds(image, highlight.rgb())); // the bars
    QVERIFY(imageHolds(image, text.rgb()));      // the fair line, the axes and their labels
}

void tst_HistogramView::growsWithTheFont()
{
    HistogramView view;
    const QSize usual = view.sizeHint();
    QFont large = view.font();
    // Works for a font sized in points; pointSizeF() is -1 for one sized in pixels.
    large.setPointSizeF(large.pointSizeF() * 2);
    view.setFont(large);
    // The bound is 1.5 times rather than 2, which leaves room for parts of the hint that do not
    // scale with the font.
    QVERIFY(view.sizeHint().width() > usual.width() * 3 / 2);
    QVERIFY(view.sizeHint().height() > usual.height() * 3 / 2);
    QVERIFY(view.minimumSizeHint().width() < view.sizeHint().width());
}

// The chart is a stop of the statistics window's Tab walk; the focus must show where it is.
void tst_HistogramView::keyboardFocusShowsAFrame()
{
    QWidget window;
    // Created before the view, because Tab follows the order of creation unless told otherwise.
    auto* before = new QWidget(&window);
    before->setFocusPolicy(Qt::StrongFocus);
    auto* view = new HistogramView(&window);
    view->setFocusPolicy(Qt::StrongFocus);
    view->setHistogram(Histogram::of({10, 11, 12}, TotalDistribution::ofDice(6, 3, 0)));
    view->setGeometry(0, 0, 400, 300);
    before->setGeometry(0, 310, 10, 10);
    QPalette colours = view->palette();
    // A colour close to black but not equal to it, so a default black pixel cannot pass for the
    // frame.
    colours.setColor(QPalette::Text, QColor(1, 2, 3));
    view->setPalette(colours);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    before->setFocus();
    const QImage unfocused = view->grab().toImage();
    QVERIFY(unfocused.pixelColor(0, 0) != QColor(1, 2, 3));

    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(view->hasFocus());
    const QImage focused = view->grab().toImage();
    // At 400 x 300 the last column is 399 and the last row 299. The point (200, 1) lies in the
    // second row, so the frame must be at least two pixels thick there.
    const QPoint corners[] = {{0, 0}, {399, 0}, {0, 299}, {399, 299}, {200, 1}};
    for (const QPoint& corner : corners) {
        QCOMPARE(focused.pixelColor(corner), QColor(1, 2, 3));
    }
    // The export has no focus frame.
    QImage exported;
    // The view still has the focus at this point, so the missing frame is owed to toPng itself.
    QVERIFY(exported.loadFromData(view->toPng()));
    QVERIFY(exported.pixelColor(0, 0) != QColor(1, 2, 3));
}

QTEST_MAIN(tst_HistogramView)
#include "tst_HistogramView.moc"
