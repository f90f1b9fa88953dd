// SPDX-License-Identifier: MIT

#include "NumberText.h"

#include <QTest>
#include <limits>

namespace {

// Runs tables of byte strings through the three parsers of NumberText. The signed and the unsigned
// field parser share a set of rows, since both want the whole text to be one number and give no
// value otherwise. parseLeadingInt returns a plain int instead: it reads as far as the digits go
// and gives 0 where there are none. Numbers out of range saturate in all three. Each _data
// function fills the table over which Qt Test then runs the function of the same name.
constexpr qint64 Int32Max = std::numeric_limits<int32_t>::max();
constexpr qint64 Int32Min = std::numeric_limits<int32_t>::min();
constexpr qint64 Uint32Max = std::numeric_limits<uint32_t>::max();

// Twice as long as 2^64, which has 20 digits, so neither 32 nor 64 bits can hold it.
const QByteArray FortyDigits = QByteArrayLiteral("1234567890123456789012345678901234567890");

std::string_view view(const QByteArray& text)
{
    // The view borrows the bytes, so the array must outlive it. The size is passed on, so no
    // terminating NUL is relied on.
    return {text.constData(), std::size_t(text.size())};
}

// Must run before a row is added. The value column is a qint64 because it has to hold both
// -2147483648 and 4294967295.
void addFieldColumns()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<qint64>("value");
}

void addParsed(const char* name, const QByteArray& text, qint64 value)
{
    QTest::newRow(name) << text << true << value;
}

void addRejected(const char* name, const QByteArray& text)
{
    // The 0 only fills the column; the tests look at the value only when a row parses.
    QTest::newRow(name) << text << false << qint64(0);
}

// Texts that neither kind of field accepts, and texts both read the same way.
void addRowsCommonToBothFields()
{
    addParsed("digits", "42", 42);
    addParsed("zero", "0", 0);
    addParsed("zeros", "000", 0);
    addParsed("many leading zeros", "000000000000000000000000000042", 42);
    addParsed("plus sign", "+42", 42);
    addParsed("leading blanks and tabs", " \t 42", 42);
    addParsed("trailing blanks and tabs", "42 \t ", 42);
    addParsed("trailing blank", "12 ", 12);

    addRejected("empty", "");
    addRejected("blanks only", " \t ");
    addRejected("minus only", "-");
    addRejected("plus only", "+");
    // A sign before zero is refused, although "0" and "+42" are both accepted.
    addRejected("plus zero", "+0");
    addRejected("minus zero", "-0");
    addRejected("letter after number", "12a");
    addRejected("letters", "abc");
    addRejected("blank inside number", "1 2");
    addRejected("hex", "0x10");
    addRejected("decimal point", "1.5");
    addRejected("exponent", "1e3");
    addRejected("blank after sign", "- 5");
    addRejected("two signs", "+-5");
    // Blanks and tabs may stand around a number, but line breaks may not. parseLeadingInt does
    // skip a leading newline.
    addRejected("leading newline", "\n12");
    addRejected("trailing newline", "12\n");
    addRejected("trailing carriage return", "12\r");
    addRejected("zero then letter", "0a");
}

} // namespace

class tst_NumberText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseSignedField_data();
    void parseSignedField();
    void parseUnsignedField_data();
    void parseUnsignedField();
    void parseLeadingInt_data();
    void parseLeadingInt();
};

void tst_NumberText::parseSignedField_data()
{
    addFieldColumns();
    addRowsCommonToBothFields();
    addParsed("negative", "-42", -42);
    addParsed("blanks around negative", "\t-42 ", -42);
    addParsed("int32 max", "2147483647", Int32Max);
    addParsed("int32 min", "-2147483648", Int32Min);
    addParsed("just above int32 saturates", "2147483648", Int32Max);
    addParsed("just below int32 saturates", "-2147483649", Int32Min);
    addParsed("bonus beyond int32", "99999999999", Int32Max);
    // Cutting 2^32 or 2^64 to 32 bits would give 0, so these rows tell saturating from wrapping.
    addParsed("2^32 saturates", "4294967296", Int32Max);
    addParsed("2^64 saturates", "18446744073709551616", Int32Max);
    addParsed("40 digits", FortyDigits, Int32Max);
    addParsed("40 negative digits", "-" + FortyDigits, Int32Min);
}

void tst_NumberText::parseSignedField()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parses);
    QFETCH(qint64, value);

    const std::optional<int32_t> parsed = NumberText::parseSignedField(view(text));
    QCOMPARE(parsed.has_value(), parses);
    if (parses) {
        QCOMPARE(qint64(*parsed), value);
    }
}

void tst_NumberText::parseUnsignedField_data()
{
    addFieldColumns();
    addRowsCommonToBothFields();
    addParsed("above int32", "3000000000", 3000000000);
    addParsed("uint32 max", "4294967295", Uint32Max);
    addParsed("2^32 saturates", "4294967296", Uint32Max);
    addParsed("2^64 saturates", "18446744073709551616", Uint32Max);
    addParsed("40 digits", FortyDigits, Uint32Max);
    // A minus sign negates modulo 2^32: 4294967296 - 1 = 4294967295. In the same way -100000000
    // gives 4194967296, and -4294967295 gives 1.
    addParsed("minimum text of minus one", "-1", Uint32Max);
    addParsed("negation modulo 2^32", "-100000000", 4194967296);
    addParsed("negated uint32 max", "-4294967295", 1);
    // Saturation wins over the sign. Limiting the digits to 4294967295 and then negating would
    // give 1 instead.
    addParsed("negated 2^32 saturates", "-4294967296", Uint32Max);
    addParsed("negated 40 digits saturates", "-" + FortyDigits, Uint32Max);
}

void tst_NumberText::parseUnsignedField()
{
    QFETCH(QByteArray, text);
    QFETCH(bool, parses);
    QFETCH(qint64, value);

    const std::optional<uint32_t> parsed = NumberText::parseUnsignedField(view(text));
    QCOMPARE(parsed.has_value(), parses);
    if (parses) {
        QCOMPARE(qint64(*parsed), value);
    }
}

void tst_NumberText::parseLeadingInt_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("value");

    QTest::newRow("digits") << QByteArray("42") << 42;
    QTest::newRow("negative") << QByteArray("-42") << -42;
    QTest::newRow("plus sign") << QByteArray("+42") << 42;
    // There is no separate result for failure: text without a leading number gives 0, just as "0"
    // would.
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("letters") << QByteArray("abc") << 0;
    QTest::newRow("sign only") << QByteArray("-") << 0;
    // These are the six white-space characters of the C locale, more than the blanks and tabs a
    // field allows.
    QTest::newRow("all white space skipped") << QByteArray(" \t\n\v\f\r42") << 42;
    QTest::newRow("stops at letter") << QByteArray("12a34") << 12;
    QTest::newRow("stops at blank") << QByteArray("1 2") << 1;
    // The digits end at the x, so only the leading 0 is read.
    QTest::newRow("hex reads its zero") << QByteArray("0x10") << 0;
    QTest::newRow("blank after sign") << QByteArray("- 5") << 0;
    QTest::newRow("two signs") << QByteArray("+-5") << 0;
    QTest::newRow("sixth digit is read") << QByteArray("123456") << 123456;
    QTest::newRow("many leading zeros") << QByteArray("0000000000000000000000042") << 42;
    QTest::newRow("int32 max") << QByteArray("2147483647") << int(Int32Max);
    QTest::newRow("int32 min") << QByteArray("-2147483648") << int(Int32Min);
    QTest::newRow("just above int32 saturates") << QByteArray("2147483648") << int(Int32Max);
    QTest::newRow("just below int32 saturates") << QByteArray("-2147483649") << int(Int32Min);
    QTest::newRow("pasted 11 digits") << QByteArray("99999999999") << int(Int32Max);
    QTest::newRow("2^32 does not wrap") << QByteArray("4294967296") << int(Int32Max);
    // The text is 2^64 + 5, which a wrapping 64-bit sum would turn into 5.
    QTest::newRow("2^64 plus 5 does not wrap")
        << QByteArray("18446744073709551621") << int(Int32Max);
    QTest::newRow("40 digits") << FortyDigits << int(Int32Max);
    QTest::newRow("40 negative digits") << "-" + FortyDigits << int(Int32Min);
    // Letters after the digits end the number but do not undo the saturation.
    QTest::newRow("40 digits then letters") << FortyDigits + "abc" << int(Int32Max);
}

void tst_NumberText::parseLeadingInt()
{
    QFETCH(QByteArray, text);
    QFETCH(int, value);

    QCOMPARE(NumberText::parseLeadingInt(view(text)), value);
}

QTEST_APPLESS_MAIN(tst_NumberText)
#include "tst_NumberText.moc"
