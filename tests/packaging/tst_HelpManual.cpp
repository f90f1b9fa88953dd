// SPDX-License-Identifier: MIT

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace {

// One manual in two forms: html as it stands in the file, and document as Qt's rich text parser
// understands it. Some checks need the first because parsing loses what they look for.
struct Manual
{
    // Returns false if the file cannot be opened and also if nothing is left of it after parsing,
    // so a test never goes on with an empty manual.
    bool load(const QString& fileName)
    {
        QFile file(QStringLiteral(HELP_DIR "/") + fileName);
        if (!file.open(QIODevice::ReadOnly)) {
            return false;
        }
        html = QString::fromUtf8(file.readAll());
        document.setHtml(html);
        return !document.isEmpty();
    }

    // Collects the names that links can lead to. The parser stores them in the character format of
    // the text they stand at, so every fragment of every block is visited; a name met in several
    // fragments is kept once.
    QSet<QString> places() const
    {
        QSet<QString> names;
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                for (const QString& name : it.fragment().charFormat().anchorNames()) {
                    names.insert(name);
                }
            }
        }
        return names;
    }

    QString html;
    QTextDocument document;
};

} // namespace

// The manuals are read by QTextBrowser, so they are checked the way QTextDocument understands
// them: the English one and each translation.
class tst_HelpManual : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyManual_data();
    // QTest finds the rows of a test by its name with _data added, so each test needs a function
    // of its own to hand on the shared table. Tests that have no use for the title column simply
    // do not fetch it.
    void titleIsTheHelpWindows_data() { everyManual_data(); }
    void titleIsTheHelpWindows();
    void everyLinkLeadsToAPlaceInTheManual_data() { everyManual_data(); }
    void everyLinkLeadsToAPlaceInTheManual();
    void needsNothingOutsideTheFile_data() { everyManual_data(); }
    void needsNothingOutsideTheFile();
    void translationsHaveTheEnglishSections_data();
    void translationsHaveTheEnglishSections();
};

void tst_HelpManual::everyManual_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("title");

    QTest::newRow("English") << u"torvane-help.html"_s << u"Torvane Help"_s;
    QTest::newRow("German") << u"torvane-help.de.html"_s << u"Torvane-Hilfe"_s;
    QTest::newRow("French") << u"torvane-help.fr.html"_s << u"Aide de Torvane"_s;
    QTest::newRow("Spanish") << u"torvane-help.es.html"_s << u"Ayuda de Torvane"_s;
}

void tst_HelpManual::titleIsTheHelpWindows()
{
    QFETCH(QString, fileName);
    QFETCH(QString, title);
    Manual manual;
    QVERIFY2(manual.load(fileName), qPrintable(u"the build did not copy "_s + fileName));

    QCOMPARE(manual.document.metaInformation(QTextDocument::DocumentTitle), title);
}

void tst_HelpManual::everyLinkLeadsToAPlaceInTheManual()
{
    QFETCH(QString, fileName);
    Manual manual;
    QVERIFY(manual.load(fileName));

    const QSet<QString> places = manual.places();
    QStringList links;
    for (QTextBlock block = manual.document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().anchorHref().isEmpty()) {
                links.append(it.fragment().charFormat().anchorHref());
            }
        }
    }
    // Without this check, a manual whose links were all lost would pass, as the loop below would
    // have nothing to look at.
    QVERIFY(!links.isEmpty());
    for (const QString& link : links) {
        // A link has to stay inside the manual: "#dice" passes if there is a place called "dice",
        // while a link to another file or a web page fails on its first character.
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
        QVERIFY2(places.contains(link.mid(1)), qPrintable(link));
    }
}

void tst_HelpManual::needsNothingOutsideTheFile()
{
    QFETCH(QString, fileName);
    Manual manual;
    QVERIFY(manual.load(fileName));

    for (QTextBlock block = manual.document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            // An image survives parsing as a fragment with an image format, so it can be found
            // here, and its name is given in the message.
            QVERIFY2(!it.fragment().charFormat().isImageFormat(),
                     qPrintable(it.fragment().charFormat().toImageFormat().name()));
        }
    }
    // QTextDocument drops these silently, so look for them in the text itself.
    for (const char* tag : {"<script", "<link", "<iframe", "<object", "url("}) {
        // Upper and lower case are treated alike, so "<SCRIPT" is found too. The text searched for
        // doubles as the failure message.
        QVERIFY2(!manual.html.contains(QLatin1String(tag), Qt::CaseInsensitive), tag);
    }
}

// English has no row here because it is what the others are compared with.
void tst_HelpManual::translationsHaveTheEnglishSections_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("German") << u"torvane-help.de.html"_s;
    QTest::newRow("French") << u"torvane-help.fr.html"_s;
    QTest::newRow("Spanish") << u"torvane-help.es.html"_s;
}

// What is added to the English manual has to be translated too: the translations have the same
// places (anchors) and as many paragraphs, list items, table cells and definitions.
void tst_HelpManual::translationsHaveTheEnglishSections()
{
    QFETCH(QString, fileName);
    Manual english;
    QVERIFY(english.load(u"torvane-help.html"_s));
    Manual translation;
    QVERIFY(translation.load(fileName));

    QStringList expected = english.places().values();
    QStringList actual = translation.places().values();
    // The names come out of a set, which has no fixed order, so both lists are sorted before they
    // are compared.
    expected.sort();
    actual.sort();
    QCOMPARE(actual, expected);

    for (const char* tag : {"h2", "p", "li", "tr", "th", "td", "dt", "dd"}) {
        // The character after the name keeps longer tags out: "<p>" and "<p class=..." count as p,
        // but "<pre>" does not, and "<thead>" does not count as th.
        const QRegularExpression element(u"<%1[ >]"_s.arg(QLatin1String(tag)));
        // Only the numbers are compared, so a paragraph missing from a translation is noticed, but
        // not one that stands in another place.
        QVERIFY2(translation.html.count(element) == english.html.count(element), tag);
    }
}

QTEST_MAIN(tst_HelpManual)
#include "tst_HelpManual.moc"
