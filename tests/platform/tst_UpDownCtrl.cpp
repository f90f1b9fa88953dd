// SPDX-License-Identifier: MIT

#include "EditCtrl.h"
#include "UpDownCtrl.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <algorithm>

namespace {

// Where the entry field lies before the up-down takes its share of the width.
const QRect buddyArea(10, 10, 80, 24);

// Keeps the values it announces to assistive technology.
class RecordingUpDown : public UpDownCtrl
{
public:
    using UpDownCtrl::UpDownCtrl;
    QList<int> announcedValues;

protected:
    // Sees the events on their way out and passes them on, so that recording leaves the normal
    // delivery unchanged.
    void sendAccessibleEvent(QAccessibleEvent& event) override
    {
        if (event.type() == QAccessible::ValueChanged) {
            // The cast is valid because Qt sends ValueChanged events as
            // QAccessibleValueChangeEvent objects.
            announcedValues << static_cast<QAccessibleValueChangeEvent&>(event).value().toInt();
        }
        UpDownCtrl::sendAccessibleEvent(event);
    }
};

// An entry field with its up-down beside it, as a dialog lays them out.
struct SpinField
{
    // A width of 0 leaves the up-down unsized, so that it has to choose its own width.
    explicit SpinField(int upDownWidth = 16)
    {
        // The field needs its final place before setBuddy, which divides that area between the
        // two.
        edit->setGeometry(buddyArea);
        if (upDownWidth > 0) {
            // The height of 10 is deliberately unlike the field's 24, since the up-down has to
            // take over the height of its buddy.
            upDown->resize(upDownWidth, 10);
        }
        upDown->setBuddy(edit);
        window.show();
    }

    // Declared first because the two controls below are constructed as its children. It also
    // deletes them, so they need no cleanup of their own.
    QWidget window;
    EditCtrl* edit = new EditCtrl(&window);
    RecordingUpDown* upDown = new RecordingUpDown(&window);
};

// Found the way a screen reader finds them, by their accessible names.
QToolButton* arrow(const UpDownCtrl* upDown, const QString& name)
{
    // The const copy keeps the range-based loop from detaching the list.
    const auto buttons = upDown->findChildren<QToolButton*>();
    for (QToolButton* button : buttons) {
        if (button->accessibleName() == name) {
            return button;
        }
    }
    // Null when no button has the name. A test that clicks an arrow would crash on it, so
    // arrowsAndKeysStep checks both arrows first.
    return nullptr;
}

QToolButton* upArrow(const SpinField& field)
{
    return arrow(field.upDown, QStringLiteral("Up"));
}

QToolButton* downArrow(const SpinField& field)
{
    return arrow(field.upDown, QStringLiteral("Down"));
}

// The input that a row of arrowsAndKeysStep sends: a click on an arrow button or a key press in
// the entry field.
enum class Action
{
    UpArrow,
    DownArrow,
    UpKey,
    DownKey
};

} // namespace

// Lets the enum travel through the QVariant-based test columns.
Q_DECLARE_METATYPE(Action)

class tst_UpDownCtrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rangeTakesSixteenBitBounds_data();
    void rangeTakesSixteenBitBounds();
    void step_data();
    void step();
    void positionIsAnnouncedBeforeTheTextChanges();
    void setPosKeepsTheLow16Bits_data();
    void setPosKeepsTheLow16Bits();
    void setPosLeavesTheTextAlone_data();
    void setPosLeavesTheTextAlone();
    void arrowsAndKeysStep_data();
    void arrowsAndKeysStep();
    void holdingAnArrowRepeats();
    void arrowsStayEnabledBesideADisabledBuddy();
    void rightAlignmentNarrowsTheBuddy_data();
    void rightAlignmentNarrowsTheBuddy();
};

void tst_UpDownCtrl::rangeTakesSixteenBitBounds_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("storedLower");
    QTest::addColumn<int>("storedUpper");

    QTest::newRow("rolls") << 1 << 10000 << 1 << 10000;
    QTest::newRow("bonus") << -1000 << 1000 << -1000 << 1000;
    QTest::newRow("widest") << -32768 << 32767 << -32768 << 32767;
    // Bounds keep their low 16 bits, read as signed: 65537 becomes 1, and 70000 - 65536 gives
    // 4464.
    QTest::newRow("beyond 16 bits") << 65536 + 1 << 70000 << 1 << 4464;
    // 0xFFFF is -1 as a signed 16-bit number, so the stored upper bound ends up below the lower
    // one.
    QTest::newRow("all 16 bits set") << 0 << 0xFFFF << 0 << -1;
}

void tst_UpDownCtrl::rangeTakesSixteenBitBounds()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, storedLower);
    QFETCH(int, storedUpper);

    UpDownCtrl upDown;
    upDown.setRange(lower, upper);
    QCOMPARE(upDown.lower(), storedLower);
    QCOMPARE(upDown.upper(), storedUpper);
}

void tst_UpDownCtrl::step_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("end");

    QTest::newRow("up inside") << 1 << 10 << 5 << 1 << 6;
    QTest::newRow("down inside") << 1 << 10 << 5 << -1 << 4;
    QTest::newRow("up at the top") << 1 << 10 << 10 << 1 << 10;
    QTest::newRow("down at the bottom") << 1 << 10 << 1 << -1 << 1;
    // The step is cut at the bound rather than refused: 9 + 5 = 14 becomes 10, and the reported
    // delta is 1, not 5.
    QTest::newRow("past the top") << 1 << 10 << 9 << 5 << 10;
    QTest::newRow("past the bottom") << -1000 << 1000 << -998 << -5 << -1000;
    // A start outside the range is brought back whichever way the step goes: 5001 and 4999 both
    // end at 1000, so here a step up lowers the value.
    QTest::newRow("up from above the range") << 1 << 1000 << 5000 << 1 << 1000;
    QTest::newRow("down from above the range") << 1 << 1000 << 5000 << -1 << 1000;
    QTest::newRow("up from below the range") << 1 << 10 << -5 << 1 << 1;
    // Swapped bounds still span 1 to 10, so 9 + 5 stops at 10.
    QTest::newRow("bounds given the wrong way round") << 10 << 1 << 9 << 5 << 10;
    // The sum 32768 does not fit in 16 bits, so it must be limited before it is stored, or it
    // would wrap to -32768.
    QTest::newRow("at the 16-bit top") << -32768 << 32767 << 32767 << 1 << 32767;
}

void tst_UpDownCtrl::step()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, start);
    QFETCH(int, delta);
    QFETCH(int, end);

    SpinField field;
    field.upDown->setRange(lower, upper);
    field.upDown->setPos(start);
    // The spies start after setPos, so they count the effects of the step alone.
    QSignalSpy notices(field.upDown, &UpDownCtrl::deltaPos);
    QSignalSpy changes(field.edit, &EditCtrl::changed);

    field.upDown->step(delta);

    QCOMPARE(field.upDown->pos(), end);
    const bool moved = end != start;
    // setPos wrote no text, so the field is still empty when the step changed nothing.
    QCOMPARE(field.edit->text(), moved ? QString::number(end) : QString());
    QCOMPARE(changes.size(), moved ? 1 : 0);
    QCOMPARE(notices.size(), moved ? 1 : 0);
    if (moved) {
        QCOMPARE(notices.at(0).at(0).toInt(), start);
        // The signal carries the old position and the change really made, not the delta asked for:
        // from 5000 to 1000 it is -4000.
        QCOMPARE(notices.at(0).at(1).toInt(), end - start);
    }
}

void tst_UpDownCtrl::positionIsAnnouncedBeforeTheTextChanges()
{
    SpinField field;
    field.upDown->setRange(1, 10);
    field.upDown->setPos(5);
    // Written by hand, because setPos does not touch the text and the check needs an old value to
    // see.
    field.edit->setText(QStringLiteral("5"));
    QString textWhenAnnounced;
    // Starts at a value other than the expected 5, so the test fails if the signal does not
    // arrive.
    int positionWhenAnnounced = 0;
    // Runs inside step(), and so records the state in which a listener finds both controls.
    connect(field.upDown, &UpDownCtrl::deltaPos, this, [&] {
        textWhenAnnounced = field.edit->text();
        positionWhenAnnounced = field.upDown->pos();
    });

    field.upDown->step(1);

    QCOMPARE(textWhenAnnounced, QStringLiteral("5"));
    // A listener that asks for the position still gets the old one, and has to use the signal's
    // arguments to learn the new one.
    QCOMPARE(positionWhenAnnounced, 5);
    QCOMPARE(field.edit->text(), QStringLiteral("6"));
}

void tst_UpDownCtrl::setPosKeepsTheLow16Bits_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("stored");

    QTest::newRow("in range") << 7 << 7;
    QTest::newRow("negative") << -5 << -5;
    QTest::newRow("beyond 16 bits") << 70000 << 4464;
    QTest::newRow("all 16 bits set") << 0xFFFF << -1;
    // setPos cuts to 16 bits but does not limit to the range. Only a step brings the value back
    // inside.
    QTest::newRow("above the range, kept") << 5000 << 5000;
}

void tst_UpDownCtrl::setPosKeepsTheLow16Bits()
{
    QFETCH(int, position);
    QFETCH(int, stored);

    SpinField field;
    field.upDown->setRange(1, 1000);
    field.upDown->setPos(position);
    QCOMPARE(field.upDown->pos(), stored);

    // The next step starts from there.
    field.upDown->step(-1);
    // The stored value is stepped first and limited afterwards: 5000 gives 4999 and then 1000, -5
    // gives -6 and then 1.
    QCOMPARE(field.upDown->pos(), std::clamp(stored - 1, 1, 1000));
}

void tst_UpDownCtrl::setPosLeavesTheTextAlone_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");

    QTest::newRow("cleared, position 0") << QString() << 0;
    QTest::newRow("cleared, another position") << QString() << 7;
    QTest::newRow("the same number") << QStringLiteral("3") << 3;
    // 3 + 65536 is stored as 3 again, so the position does not change although the argument
    // differs.
    QTest::newRow("the same low 16 bits") << QStringLiteral("3") << 3 + 0x10000;
    QTest::newRow("another number") << QStringLiteral("3") << 12;
    // The field's text starts with the new number but is not equal to it, and it must still be
    // left as typed.
    QTest::newRow("a number the text does not show") << QStringLiteral("12a") << 12;
}

void tst_UpDownCtrl::setPosLeavesTheTextAlone()
{
    QFETCH(QString, text);
    QFETCH(int, position);

    SpinField field;
    field.upDown->setRange(-1000, 1000);
    // Begins at 3, so some rows set the position it already has and others move it.
    field.upDown->setPos(3);
    field.edit->setText(text); // as the user may leave it
    QSignalSpy notices(field.upDown, &UpDownCtrl::deltaPos);
    QSignalSpy changes(field.edit, &EditCtrl::changed);

    field.upDown->setPos(position);

    // The cast repeats the 16-bit cut of setPos, which turns 65539 into 3.
    QCOMPARE(field.upDown->pos(), int(int16_t(position)));
    QCOMPARE(field.edit->text(), text);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(notices.size(), 0);
}

void tst_UpDownCtrl::arrowsAndKeysStep_data()
{
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");

    QTest::newRow("up arrow") << Action::UpArrow << 5 << 6;
    QTest::newRow("down arrow") << Action::DownArrow << 5 << 4;
    QTest::newRow("Up key") << Action::UpKey << 5 << 6;
    QTest::newRow("Down key") << Action::DownKey << 5 << 4;
    QTest::newRow("up arrow at the top: nothing") << Action::UpArrow << 10 << 10;
    QTest::newRow("Down key at the bottom: nothing") << Action::DownKey << 1 << 1;
}

void tst_UpDownCtrl::arrowsAndKeysStep()
{
    QFETCH(Action, action);
    QFETCH(int, start);
    QFETCH(int, end);

    SpinField field;
    field.upDown->setRange(1, 10);
    field.upDown->setPos(start);
    // Gives the rows that do not move a text to keep, so one comparison fits both cases.
    field.edit->setText(QString::number(start));
    QVERIFY(QTest::qWaitForWindowExposed(&field.window));
    QSignalSpy notices(field.upDown, &UpDownCtrl::deltaPos);
    QVERIFY(upArrow(field) && downArrow(field));

    switch (action) {
    case Action::UpArrow:
        QTest::mouseClick(upArrow(field), Qt::LeftButton);
        break;
    case Action::DownArrow:
        QTest::mouseClick(downArrow(field), Qt::LeftButton);
        break;
    case Action::UpKey:
        // The key goes to the entry field, not to the up-down, so this covers the field's part in
        // stepping its partner.
        QTest::keyClick(field.edit, Qt::Key_Up);
        break;
    case Action::DownKey:
        QTest::keyClick(field.edit, Qt::Key_Down);
        break;
    }

    QCOMPARE(field.upDown->pos(), end);
    QCOMPARE(field.edit->text(), QString::number(end));
    const bool moved = start != end;
    QCOMPARE(notices.size(), moved ? 1 : 0);
    // A screen reader hears the new value of every step, and nothing when the value stays.
    QCOMPARE(field.upDown->announcedValues, moved ? QList<int>{end} : QList<int>{});
}

void tst_UpDownCtrl::holdingAnArrowRepeats()
{
    SpinField field;
    field.upDown->setRange(1, 1000);
    field.upDown->setPos(1);
    QVERIFY(QTest::qWaitForWindowExposed(&field.window));

    // Pressed without a release, so what follows depends on the button's auto-repeat.
    QTest::mousePress(upArrow(field), Qt::LeftButton);
    // One step from 1 reaches 2, so a value above 2 proves a repeat. The macro keeps the event
    // loop running for the repeat timer.
    QTRY_VERIFY(field.upDown->pos() > 2);
    QTest::mouseRelease(upArrow(field), Qt::LeftButton);
}

void tst_UpDownCtrl::arrowsStayEnabledBesideADisabledBuddy()
{
    SpinField field;
    field.upDown->setRange(1, 10);
    field.upDown->setPos(5);
    QVERIFY(QTest::qWaitForWindowExposed(&field.window));

    // Disabling the field must not spread to the arrows, and a step still writes its number into
    // the disabled field.
    field.edit->setEnabled(false);
    QVERIFY(upArrow(field)->isEnabled() && downArrow(field)->isEnabled());
    QTest::mouseClick(upArrow(field), Qt::LeftButton);
    QCOMPARE(field.upDown->pos(), 6);
    QCOMPARE(field.edit->text(), QStringLiteral("6"));

    // Enabling it again is checked as well, since a change in either direction could affect the
    // arrows.
    field.edit->setEnabled(true);
    QVERIFY(upArrow(field)->isEnabled() && downArrow(field)->isEnabled());
    QTest::mouseClick(downArrow(field), Qt::LeftButton);
    QCOMPARE(field.upDown->pos(), 5);
}

void tst_UpDownCtrl::rightAlignmentNarrowsTheBuddy_data()
{
    QTest::addColumn<int>("givenWidth");

    QTest::newRow("width given") << 16;
    QTest::newRow("width from the style") << 0;
}

void tst_UpDownCtrl::rightAlignmentNarrowsTheBuddy()
{
    QFETCH(int, givenWidth);

    SpinField field(givenWidth);
    // With no width given, the expected one is the up-down's own size hint, which varies with the
    // style.
    const int width = givenWidth > 0 ? givenWidth : field.upDown->sizeHint().width();
    // With a width of 0 the geometry checks below would expect the field to keep its full area.
    QVERIFY(width > 0);
    // The field gives up space on its right: with a width of 16 it shrinks from 80 to 64 and its
    // left edge stays at 10.
    QCOMPARE(field.edit->geometry(), buddyArea.adjusted(0, 0, -width, 0));
    // QRect::right() is the last column inside, 89 here, so 1 is added before subtracting. A width
    // of 16 puts the left edge at 74, directly after the narrowed field.
    QCOMPARE(field.upDown->geometry(),
             QRect(buddyArea.right() + 1 - width, buddyArea.top(), width, buddyArea.height()));
    // setBuddy links both ways, so the field can find its up-down too.
    QCOMPARE(field.upDown->buddy(), field.edit);
    QCOMPARE(field.edit->upDown(), field.upDown);
}

QTEST_MAIN(tst_UpDownCtrl)
#include "tst_UpDownCtrl.moc"
