// SPDX-License-Identifier: MIT

#include "EditCtrl.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

// Drives EditCtrl with keys, the clipboard and direct writes, and checks the text shown and how
// often changed() is sent. In a numbers-only field the rule covers typed characters alone: a
// refused one changes nothing and sends no signal, while pasted text and text set by the program
// go in as they are. A refusal also brings up a tool tip. Clipboard and tool tip belong to the
// whole application, so the tests that depend on them put them into a known state first.
class tst_EditCtrl : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void typing_data();
    void typing();
    void editingKeysWorkInANumbersOnlyField_data();
    void editingKeysWorkInANumbersOnlyField();
    void pastedMinusArrives();
    void writingTheTextAlwaysNotifiesOnce();
    void aRefusedKeyShowsWhy_data();
    void aRefusedKeyShowsWhy();
};

void tst_EditCtrl::typing_data()
{
    QTest::addColumn<bool>("numbersOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("notices");

    QTest::newRow("digits") << true << QStringLiteral("1209") << QStringLiteral("1209") << 4;
    // One notice for each character that gets in: 1 and 2 do, a and B do not, which makes 2.
    QTest::newRow("letters refused") << true << QStringLiteral("1a2B") << QStringLiteral("12") << 2;
    QTest::newRow("minus refused") << true << QStringLiteral("-5") << QStringLiteral("5") << 1;
    QTest::newRow("space and sign refused")
        << true << QStringLiteral(" +7") << QStringLiteral("7") << 1;
    // Unicode classes this character as a decimal digit, so a test with QChar::isDigit() would let
    // it in. Only 0 to 9 may pass.
    QTest::newRow("other digits refused") << true << QString::fromUtf8("\u0663") << QString() << 0;
    QTest::newRow("plain field takes anything")
        << false << QStringLiteral("a-1") << QStringLiteral("a-1") << 3;
}

void tst_EditCtrl::typing()
{
    QFETCH(bool, numbersOnly);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(int, notices);

    EditCtrl edit;
    edit.setNumbersOnly(numbersOnly);
    QSignalSpy changes(&edit, &EditCtrl::changed);
    // Qt's key codes for letters are those of the capitals, so "a" is sent as Key_A with the text
    // "a". The text is given separately because the key helpers that take a char cannot carry a
    // character such as U+0663.
    for (const QChar character : typed) {
        QTest::sendKeyEvent(QTest::Click, &edit, Qt::Key(character.toUpper().unicode()),
                            QString(character), Qt::NoModifier);
    }
    QCOMPARE(edit.text(), shown);
    QCOMPARE(changes.size(), notices);
}

void tst_EditCtrl::editingKeysWorkInANumbersOnlyField_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("clipboard");

    // Each row starts from a typed "123" with the cursor at the end, so Backspace removes the 3.
    QTestEventList backspace;
    backspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("backspace") << backspace << QStringLiteral("12") << QString();

    QTestEventList deleteAtStart;
    deleteAtStart.addKeyClick(Qt::Key_Home);
    deleteAtStart.addKeyClick(Qt::Key_Delete);
    QTest::newRow("home and delete") << deleteAtStart << QStringLiteral("23") << QString();

    // Left puts the cursor between 2 and 3, and the 9 goes in there: "1293".
    QTestEventList insertInMiddle;
    insertInMiddle.addKeyClick(Qt::Key_Left);
    insertInMiddle.addKeyClick(Qt::Key_9);
    QTest::newRow("left and a digit") << insertInMiddle << QStringLiteral("1293") << QString();

    // The A and X here are letters, but with Ctrl they are commands and must not be refused as
    // typing.
    QTestEventList cutAll;
    cutAll.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    cutAll.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    QTest::newRow("select all and cut") << cutAll << QString() << QStringLiteral("123");

    QTestEventList copyAndPaste;
    copyAndPaste.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    copyAndPaste.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    // End drops the selection, so the paste is appended and gives "123123". Without it the paste
    // would replace the selected text and leave "123".
    copyAndPaste.addKeyClick(Qt::Key_End);
    copyAndPaste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("copy and paste")
        << copyAndPaste << QStringLiteral("123123") << QStringLiteral("123");
}

void tst_EditCtrl::editingKeysWorkInANumbersOnlyField()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QString, shown);
    QFETCH(QString, clipboard);

    // The clipboard outlives a row, and the rows that copy nothing expect it to be empty.
    QGuiApplication::clipboard()->clear();
    EditCtrl edit;
    edit.setNumbersOnly(true);
    QTest::keyClicks(&edit, QStringLiteral("123"));
    keys.simulate(&edit);
    QCOMPARE(edit.text(), shown);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
}

void tst_EditCtrl::pastedMinusArrives()
{
    EditCtrl edit;
    edit.setNumbersOnly(true);
    QSignalSpy changes(&edit, &EditCtrl::changed);
    QGuiApplication::clipboard()->setText(QStringLiteral("-5"));
    // Typing "-5" would leave "5", but a paste keeps the minus. Both characters arrive in one
    // step, hence a single notice.
    QTest::keyClick(&edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit.text(), QStringLiteral("-5"));
    QCOMPARE(changes.size(), 1);
}

void tst_EditCtrl::writingTheTextAlwaysNotifiesOnce()
{
    EditCtrl edit;
    QSignalSpy changes(&edit, &EditCtrl::changed);
    edit.setWindowText(QStringLiteral("42"));
    QCOMPARE(edit.text(), QStringLiteral("42"));
    QCOMPARE(changes.size(), 1);
    edit.setWindowText(QStringLiteral("42"));
    // The same text written again still counts as a change here, unlike QLineEdit's textChanged,
    // which stays silent when the text is equal.
    QCOMPARE(changes.size(), 2);
    // Writing the text is the program's business and not held to the typing rule.
    edit.setNumbersOnly(true);
    edit.setWindowText(QStringLiteral("-7"));
    QCOMPARE(edit.text(), QStringLiteral("-7"));
    QCOMPARE(changes.size(), 3);
}

void tst_EditCtrl::aRefusedKeyShowsWhy_data()
{
    QTest::addColumn<QString>("ownTip");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("tip");

    const QString plain = QStringLiteral("Only digits can be typed here.");
    const QString bonus = QStringLiteral("Only digits can be typed here. Use the down arrow or "
                                         "Down for a negative bonus.");
    // With no tip of its own the field falls back to the plain one. The field starts with "2", so
    // a refused key leaves just that.
    QTest::newRow("minus: the plain tip") << QString() << QStringLiteral("-") << "2" << plain;
    QTest::newRow("minus: the field's own tip") << bonus << QStringLiteral("-") << "2" << bonus;
    QTest::newRow("a letter") << QString() << QStringLiteral("x") << "2" << plain;
    QTest::newRow("a digit: no tip") << bonus << QStringLiteral("7") << "27" << QString();
    // The minus brings up the tip and the 7 that follows is accepted, so the text is "27" and the
    // tip must go.
    QTest::newRow("a digit after a refusal takes the tip away")
        << bonus << QStringLiteral("-7") << "27" << QString();
}

void tst_EditCtrl::aRefusedKeyShowsWhy()
{
    QFETCH(QString, ownTip);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, tip);

    QWidget window;
    auto* edit = new EditCtrl(&window);
    edit->setNumbersOnly(true);
    edit->setRefusalTip(ownTip);
    // Set before the spy is made, so that only typed characters are counted.
    edit->setText(QStringLiteral("2"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A tip from the row before may take a moment to disappear, and would be mistaken for this
    // row's.
    QTRY_VERIFY(!QToolTip::isVisible());
    QSignalSpy changes(edit, &EditCtrl::changed);
    for (const QChar character : typed) {
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key(character.toUpper().unicode()),
                            QString(character), Qt::NoModifier);
    }
    QCOMPARE(edit->text(), shown);
    // The field began with one character and each accepted key adds one: "27" means 1 notice, "2"
    // means none.
    QCOMPARE(changes.size(), int(shown.size()) - 1);
    if (tip.isEmpty()) {
        // Hiding a tool tip can be delayed, so this waits for it instead of checking once.
        QTRY_VERIFY(!QToolTip::isVisible());
    } else {
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), tip);
    }
    // Leaves no tip behind for the next row.
    QToolTip::hideText();
}

QTEST_MAIN(tst_EditCtrl)
#include "tst_EditCtrl.moc"
