// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "CResultsWnd.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "MessageBoxWatcher.h"
#include "ResourceIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QSet>
#include <QTest>

namespace {

// The pasting test opens a fresh dialog for each of these fields; the typing test walks them in
// one dialog. Some are disabled for a given die type, so a loop over them has to skip or enable
// those.
const int Fields[] = {ControlId::Bonus, ControlId::Maximum, ControlId::Minimum,
                      ControlId::DiceCount, ControlId::RollCount};

// Every message the dialog is designed to show, and no other.
QSet<QString> designedMessages()
{
    QSet<QString> messages{QStringLiteral("Please enter an integer."),
                           QStringLiteral("Please enter a positive integer.")};
    // The bounds are kept as text, so they enter the message exactly as written here, with no
    // number formatting in between. A limit that changes in the dialog must change here too, or
    // its message counts as undesigned.
    const char* ranges[][2] = {
        {"-1000", "1000"}, {"0", "100000000"}, {"1", "1000"}, {"1", "10000"}};
    for (const auto& range : ranges) {
        messages.insert(QStringLiteral("Please enter an integer between %1 and %2.")
                            .arg(QLatin1String(range[0]), QLatin1String(range[1])));
    }
    return messages;
}

// Replaces the whole content of a field by way of the clipboard, so the text arrives without any
// key press. Without selectAll() it would join what the field already shows.
void paste(EditCtrl* edit, const QString& text)
{
    QApplication::clipboard()->setText(text);
    edit->selectAll();
    edit->paste();
}

// A failed check returns from this helper only: the test is marked as failed, but its function
// runs on after the call.
void verifyOnlyDesignedMessages(const MessageBoxWatcher& watcher)
{
    static const QSet<QString> designed = designedMessages();
    for (const QString& text : watcher.texts()) {
        QVERIFY2(designed.contains(text), qPrintable(text));
    }
    QVERIFY(watcher.allExclamations());
    for (const QString& caption : watcher.captions()) {
        QCOMPARE(caption, QCoreApplication::applicationName());
    }
}

// Holds after a refused press as well as after a good one. A grid that has nothing laid out may
// report 0 columns; otherwise 4, 6 and 10 are the widths it may have.
void verifyWithinEntryLimits(const CResultsWnd& view)
{
    QVERIFY(view.results().size() <= 10000);
    QVERIFY(view.columnCount() == 0 || view.columnCount() == 4 || view.columnCount() == 6 ||
            view.columnCount() == 10);
}

} // namespace

// Gives the dialog's number fields text that is no proper number, or is far too large, then
// presses its buttons. Each test looks at what comes out: the messages raised, the totals in the
// grid, the text left in the field or the place of the focus.
class tst_HostileInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls a function ending in _data first, then runs the test of the same name once for
    // each row it added.
    void pastedTextInEveryField_data();
    void pastedTextInEveryField();
    void typedLettersNeverArrive();
    void repeatedLargestPresses_data();
    void repeatedLargestPresses();
};

void tst_HostileInput::pastedTextInEveryField_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("dieType");

    // About 1.2e39, beyond what any 64-bit integer can hold, so a conversion that wraps round or
    // stops half-way would show.
    const QString forty = QStringLiteral("1234567890123456789012345678901234567890");
    // The die types vary because they decide which fields are enabled: Minimum and Maximum, for
    // instance, can be reached only in the rows with DieType::None.
    QTest::newRow("negative") << QStringLiteral("-7") << DieType::None;
    QTest::newRow("forty digits") << forty << DieType::Percentile;
    QTest::newRow("negative forty digits") << QStringLiteral("-") + forty << DieType::None;
    QTest::newRow("blanks") << QStringLiteral("   \t ") << DieType::SixSided;
    QTest::newRow("letters") << QStringLiteral("abc") << DieType::None;
    QTest::newRow("empty") << QString() << DieType::TwentySided;
    QTest::newRow("sign only") << QStringLiteral("-") << DieType::TwoSided;
    QTest::newRow("digits then letters") << QStringLiteral("12abc") << DieType::None;
    QTest::newRow("hex") << QStringLiteral("0x7fffffff") << DieType::FourSided;
    QTest::newRow("exponent") << QStringLiteral("1e9") << DieType::None;
    // Arabic-Indic three and four: digits to Unicode, but not the characters 0 to 9.
    QTest::newRow("other scripts' digits") << QStringLiteral("\u0663\u0664") << DieType::TenSided;
    QTest::newRow("very long") << QString(5000, QLatin1Char('9')) << DieType::None;
    QTest::newRow("blank inside") << QStringLiteral("1 000") << DieType::ThreeSided;
    QTest::newRow("line break") << QStringLiteral("5\n6") << DieType::None;
}

void tst_HostileInput::pastedTextInEveryField()
{
    QFETCH(QString, text);
    QFETCH(int, dieType);

    // A new dialog for every field, so that text refused in one field cannot stop the exchange
    // before the field under test.
    for (int field : Fields) {
        int32_t x = 100;
        int32_t y = 100;
        CDiceDlg dialog(x, y);
        dialog.m_dieType = dieType;
        dialog.initialize();
        dialog.show();
        if (!dialog.GetDlgItem(field)->isEnabled()) {
            continue; // nobody can paste there
        }
        // Created before the clicks, so that it sees the messages of both Roll and Ok.
        MessageBoxWatcher watcher;

        paste(dialog.GetDlgItem<EditCtrl>(field), text);
        dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
        verifyWithinEntryLimits(*dialog.results());
        dialog.GetDlgItem<QAbstractButton>(ControlId::Ok)->click();
        verifyOnlyDesignedMessages(watcher);
        // Ok closes the dialog when it accepts the text. A dialog that is still open has refused
        // it, and must have put the focus on the field at fault.
        if (dialog.isVisible()) {
            QCOMPARE(dialog.focusWidget(), dialog.GetDlgItem(field));
        }
    }
}

void tst_HostileInput::typedLettersNeverArrive()
{
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog(x, y);
    dialog.initialize();
    for (int field : Fields) {
        auto* edit = dialog.GetDlgItem<EditCtrl>(field);
        // The fields that the starting die type disables are tested too, and a disabled widget
        // takes no keys.
        edit->setEnabled(true);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("a-b+c. 1"));
        QVERIFY2(!edit->text().contains(QLatin1Char('a')), qPrintable(edit->text()));
        // This holds for Bonus as well, although a bonus may be as low as -1000: a typed minus is
        // kept out of every field.
        QVERIFY(!edit->text().contains(QLatin1Char('-')));
    }
}

void tst_HostileInput::repeatedLargestPresses_data()
{
    QTest::addColumn<int>("dieType");
    QTest::addColumn<QString>("dice");

    QTest::newRow("percentile") << DieType::Percentile << QStringLiteral("10000");
    QTest::newRow("two-sided") << DieType::TwoSided << QStringLiteral("10000");
    QTest::newRow("widest range") << DieType::None << QStringLiteral("1");
}

void tst_HostileInput::repeatedLargestPresses()
{
    QFETCH(int, dieType);
    QFETCH(QString, dice);

    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog(x, y);
    dialog.m_dieType = dieType;
    dialog.m_maximum = 100000000;
    dialog.m_minimum = 0;
    dialog.m_bonus = 1000;
    dialog.m_rollCount = 10000; // kept when the dice count stops the exchange before it
    dialog.initialize();
    dialog.show();
    MessageBoxWatcher watcher;
    // More than the 10000 totals a press may give. Whether the exchange stops here or earlier at
    // the dice count, the stored 10000 stays in force.
    paste(dialog.GetDlgItem<EditCtrl>(ControlId::RollCount), QStringLiteral("99999"));
    if (dieType != DieType::None) {
        paste(dialog.GetDlgItem<EditCtrl>(ControlId::DiceCount), dice);
    }

    // Each press replaces the totals of the one before. If they were added up, the second press
    // would already show 20000.
    for (int press = 0; press < 5; ++press) {
        dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
        QCOMPARE(dialog.results()->results().size(), std::size_t(10000));
    }
    verifyOnlyDesignedMessages(watcher);
    // The range gives at most 100000000 plus the bonus of 1000. For dice the bound is 10000 dice
    // at 100 each plus the bonus, 1001000, which covers both die types. The lower bound, 1000, is
    // the bonus alone, as no draw is negative.
    const int32_t highest = dieType == DieType::None ? 100001000 : 10000 * 100 + 1000;
    for (int32_t total : dialog.results()->results()) {
        QVERIFY(total >= 1000 && total <= highest);
    }
}

QTEST_MAIN(tst_HostileInput)
#include "tst_HostileInput.moc"
