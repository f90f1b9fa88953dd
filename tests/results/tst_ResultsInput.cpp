#include "CResultsWnd.h"
#include "ResultsTestRoll.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// The view's parent: whatever input the view lets through arrives here.
class InputRecorder : public QWidget
{
public:
    int received() const { return m_received; }

protected:
    void mousePressEvent(QMouseEvent* /*event*/) override { ++m_received; }
    void mouseReleaseEvent(QMouseEvent* /*event*/) override { ++m_received; }
    void mouseDoubleClickEvent(QMouseEvent* /*event*/) override { ++m_received; }
    void keyPressEvent(QKeyEvent* /*event*/) override { ++m_received; }
    void keyReleaseEvent(QKeyEvent* /*event*/) override { ++m_received; }
    void wheelEvent(QWheelEvent* /*event*/) override { ++m_received; }

private:
    int m_received = 0;
};

enum class Input
{
    LeftClick,
    RightClick,
    MiddleClick,
    DoubleClick,
    ArrowKey,
    PageDownKey,
    Typing,
    Wheel,
};

void send(QWidget* target, Input input)
{
    const QPoint point(target->width() / 3, target->height() / 2);
    switch (input) {
    case Input::LeftClick:
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, point);
        break;
    case Input::RightClick:
        QTest::mouseClick(target, Qt::RightButton, Qt::NoModifier, point);
        break;
    case Input::MiddleClick:
        QTest::mouseClick(target, Qt::MiddleButton, Qt::NoModifier, point);
        break;
    case Input::DoubleClick:
        QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, point);
        break;
    case Input::ArrowKey:
        QTest::keyClick(target, Qt::Key_Down);
        break;
    case Input::PageDownKey:
        QTest::keyClick(target, Qt::Key_PageDown);
        break;
    case Input::Typing:
        QTest::keyClicks(target, QStringLiteral("12x"));
        break;
    case Input::Wheel: {
        QWheelEvent wheel(point, target->mapToGlobal(point), QPoint(), QPoint(0, -120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
        // Qt passes an ignored wheel event from the mouse to the parent, but not a sent one.
        if (!wheel.isAccepted()) {
            QApplication::sendEvent(target->parentWidget(), &wheel);
        }
        break;
    }
    }
}

} // namespace

Q_DECLARE_METATYPE(Input)

class tst_ResultsInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inputChangesNothing_data();
    void inputChangesNothing();
    void tabSkipsTheGrid();
};

void tst_ResultsInput::inputChangesNothing_data()
{
    QTest::addColumn<Input>("input");

    QTest::newRow("left click") << Input::LeftClick;
    QTest::newRow("right click") << Input::RightClick;
    QTest::newRow("middle click") << Input::MiddleClick;
    QTest::newRow("double click") << Input::DoubleClick;
    QTest::newRow("arrow key") << Input::ArrowKey;
    QTest::newRow("page down key") << Input::PageDownKey;
    QTest::newRow("typing") << Input::Typing;
    QTest::newRow("wheel") << Input::Wheel;
}

void tst_ResultsInput::inputChangesNothing()
{
    QFETCH(Input, input);

    InputRecorder parent;
    auto* layout = new QVBoxLayout(&parent);
    auto* view = new CResultsWnd(&parent);
    layout->addWidget(view);
    parent.resize(420, 10 * view->fontMetrics().height());
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    showRoll(*view, countingTotals(100), 6);
    view->OnVScroll(CResultsWnd::ThumbPosition, 2);
    const std::vector<int32_t> totals = view->results();
    const QImage before = view->grab().toImage();

    send(view, input);

    QCOMPARE(parent.received(), 0);
    QVERIFY(!view->hasFocus());
    QVERIFY(QApplication::focusWidget() != view);
    QCOMPARE(view->topRow(), 2);
    QCOMPARE(view->scrollBar()->value(), 2);
    QVERIFY(view->results() == totals);
    QCOMPARE(view->grab().toImage(), before);
}

void tst_ResultsInput::tabSkipsTheGrid()
{
    QWidget dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* before = new QLineEdit(&dialog);
    auto* view = new CResultsWnd(&dialog);
    auto* after = new QLineEdit(&dialog);
    layout->addWidget(before);
    layout->addWidget(view);
    layout->addWidget(after);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QApplication::setActiveWindow(&dialog);
    before->setFocus();
    QTRY_VERIFY(before->hasFocus());

    QTest::keyClick(before, Qt::Key_Tab);
    QTRY_VERIFY(after->hasFocus());
    QVERIFY(!view->hasFocus());
    QVERIFY(!view->scrollBar()->hasFocus());
}

QTEST_MAIN(tst_ResultsInput)
#include "tst_ResultsInput.moc"
