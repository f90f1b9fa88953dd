#include <QFile>
#include <QSet>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

// The manual is read by QTextBrowser, so it is checked the way QTextDocument understands it.
class tst_HelpManual : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void titleIsTorvaneHelp();
    void everyLinkLeadsToAPlaceInTheManual();
    void needsNothingOutsideTheFile();

private:
    QString m_html;
    QTextDocument m_document;
};

void tst_HelpManual::initTestCase()
{
    QFile file(QStringLiteral(HELP_FILE));
    QVERIFY2(file.open(QIODevice::ReadOnly), "the build did not copy " HELP_FILE);
    m_html = QString::fromUtf8(file.readAll());
    m_document.setHtml(m_html);
    QVERIFY(!m_document.isEmpty());
}

void tst_HelpManual::titleIsTorvaneHelp()
{
    QCOMPARE(m_document.metaInformation(QTextDocument::DocumentTitle),
             QStringLiteral("Torvane Help"));
}

void tst_HelpManual::everyLinkLeadsToAPlaceInTheManual()
{
    QSet<QString> places;
    QStringList links;
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            for (const QString& name : format.anchorNames()) {
                places.insert(name);
            }
            if (!format.anchorHref().isEmpty()) {
                links.append(format.anchorHref());
            }
        }
    }
    QVERIFY(!links.isEmpty());
    for (const QString& link : links) {
        QVERIFY2(link.startsWith(QLatin1Char('#')), qPrintable(link));
        QVERIFY2(places.contains(link.mid(1)), qPrintable(link));
    }
}

void tst_HelpManual::needsNothingOutsideTheFile()
{
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            QVERIFY2(!it.fragment().charFormat().isImageFormat(),
                     qPrintable(it.fragment().charFormat().toImageFormat().name()));
        }
    }
    // QTextDocument drops these silently, so look for them in the text itself.
    for (const char* tag : {"<script", "<link", "<iframe", "<object", "url("}) {
        QVERIFY2(!m_html.contains(QLatin1String(tag), Qt::CaseInsensitive), tag);
    }
}

QTEST_MAIN(tst_HelpManual)
#include "tst_HelpManual.moc"
