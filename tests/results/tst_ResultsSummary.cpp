// SPDX-License-Identifier: MIT

#include "CResultsWnd.h"
#include "ResultsTestRoll.h"

#include <QAccessible>
#include <QTest>

namespace {

// Builds the expected copy text: tabs between the numbers of a row and a newline after each row,
// the last one included. {1, 2} and {3} give "1\t2\n3\n", and no rows give an empty string.
QString rowsOfText(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        text += row.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

// Both ends are included, so numbersFrom(9, 10) gives two entries. A first number above the last
// gives an empty list.
QStringList numbersFrom(int first, int last)
{
    QStringList numbers;
    for (int number = first; number <= last; ++number) {
        numbers << QString::number(number);
    }
    return numbers;
}

} // namespace

// What the grid says about a press: the copied text and the one-sentence summary.
class tst_ResultsSummary : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copiedText_data();
    void copiedText();
    void summary_data();
    void summary();
    void summaryIsTheTooltipAndTheTableDescription();
    void nothingToCopyBeforeTheFirstRoll();
};

void tst_ResultsSummary::copiedText_data()
{
    QTest::addColumn<std::vector<int>>("totals");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("text");

    QTest::newRow("one total") << std::vector<int>{-7} << 10 << QStringLiteral("-7\n");
    // The last row holds only 9 and 10 and ends right after them, with no tabs for its two empty
    // cells.
    QTest::newRow("ten totals in four columns")
        << countingTotals(10) << 4
        << rowsOfText({numbersFrom(1, 4), numbersFrom(5, 8), numbersFrom(9, 10)});
    QTest::newRow("a full row ends the text")
        << countingTotals(12) << 6 << rowsOfText({numbersFrom(1, 6), numbersFrom(7, 12)});
    std::vector<QStringList> sixtyOne;
    for (int first = 1; first <= 61; first += 10) {
        // The last pass starts at 61, where the minimum cuts the row to a single number. That
        // makes 7 rows, one more than the 6 visible at a time, so the copy must not stop at what
        // is on screen.
        sixtyOne.push_back(numbersFrom(first, std::min(first + 9, 61)));
    }
    QTest::newRow("61 totals scroll, all copied")
        << countingTotals(61) << 10 << rowsOfText(sixtyOne);
    QTest::newRow("no totals") << std::vector<int>{} << 10 << QString();
    // There are totals here but no columns to arrange them in, so the text is empty and
    // hasTotals() must be false.
    QTest::newRow("no column count") << std::vector<int>{1, 2} << 0 << QString();
}

void tst_ResultsSummary::copiedText()
{
    QFETCH(std::vector<int>, totals);
    QFETCH(int, columns);
    QFETCH(QString, text);

    CResultsWnd view;
    showRoll(view, totals, columns);
    QCOMPARE(view.totalsText(), text);
    // Ties the two together: hasTotals() is true exactly when there is text to copy.
    QCOMPARE(view.hasTotals(), !text.isEmpty());
}

void tst_ResultsSummary::summary_data()
{
    QTest::addColumn<std::vector<int>>("totals");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("sentence");

    // A single total takes the singular "total"; the other counts take the plural.
    QTest::newRow("one total") << std::vector<int>{7} << 10
                               << QStringLiteral("1 total, sum 7, mean 7.00, lowest 7, highest 7");
    QTest::newRow("dice") << std::vector<int>{4, 12, 7, 9, 3} << 10
                          << QStringLiteral("5 totals, sum 35, mean 7.00, lowest 3, highest 12");
    // 5 / 3 = 1.666..., which has to round up to 1.67 rather than be cut to 1.66.
    QTest::newRow("mean rounded to two decimals")
        << std::vector<int>{1, 2, 2} << 10
        << QStringLiteral("3 totals, sum 5, mean 1.67, lowest 1, highest 2");
    // A free range with a negative bonus: every total below zero.
    QTest::newRow("negative bonus")
        << std::vector<int>{-3, -3, -8, -1} << 4
        << QStringLiteral("4 totals, sum -15, mean -3.75, lowest -8, highest -1");
    std::vector<int> nearZero(1000, 0);
    // The mean is -1 / 1000 = -0.001. Formatting that directly to two decimals can give "-0.00",
    // but the sentence must show 0.00 without a sign.
    nearZero.front() = -1;
    QTest::newRow("mean just below zero")
        << nearZero << 10 << QStringLiteral("1000 totals, sum -1, mean 0.00, lowest -1, highest 0");
    // 3 * 2000000000 = 6000000000 does not fit in a 32-bit int, so the sum needs a wider type,
    // even though each total fits.
    QTest::newRow("sum beyond 32 bits")
        << std::vector<int>(3, 2000000000) << 10
        << QStringLiteral("3 totals, sum 6000000000, mean 2000000000.00, lowest 2000000000, "
                          "highest 2000000000");
    QTest::newRow("no totals") << std::vector<int>{} << 10 << QStringLiteral("No totals");
    // An unknown die type leaves no column count: the totals are not shown, so not told.
    QTest::newRow("no column count") << std::vector<int>{5, 5} << 0 << QStringLiteral("No totals");
}

void tst_ResultsSummary::summary()
{
    QFETCH(std::vector<int>, totals);
    QFETCH(int, columns);
    QFETCH(QString, sentence);

    CResultsWnd view;
    showRoll(view, totals, columns);
    QCOMPARE(view.summary(), sentence);
}

void tst_ResultsSummary::summaryIsTheTooltipAndTheTableDescription()
{
    CResultsWnd view;
    // Fetched once, before the roll, and read again after it: the description must follow the
    // view's current totals, not those present when the interface was obtained.
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&view);
    QCOMPARE(view.toolTip(), QStringLiteral("No totals"));
    QCOMPARE(table->text(QAccessible::Description), QStringLiteral("No totals"));

    showRoll(view, {2, 5}, 10);
    const QString sentence = QStringLiteral("2 totals, sum 7, mean 3.50, lowest 2, highest 5");
    QCOMPARE(view.toolTip(), sentence);
    QCOMPARE(table->text(QAccessible::Description), sentence);

    // A later press replaces it.
    showRoll(view, {9}, 10);
    QCOMPARE(view.toolTip(), QStringLiteral("1 total, sum 9, mean 9.00, lowest 9, highest 9"));
}

void tst_ResultsSummary::nothingToCopyBeforeTheFirstRoll()
{
    CResultsWnd view;
    // The other tests pass through showRoll() first; this one checks the state that the
    // constructor alone leaves behind.
    QVERIFY(!view.hasTotals());
    QVERIFY(view.totalsText().isEmpty());
}

QTEST_MAIN(tst_ResultsSummary)
#include "tst_ResultsSummary.moc"
