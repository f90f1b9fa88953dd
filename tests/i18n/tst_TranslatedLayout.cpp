// SPDX-License-Identifier: MIT

#include "CAboutDlg.h"
#include "CDiceDlg.h"
#include "COptionsDlg.h"
#include "GroupBox.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>

using namespace Qt::StringLiterals;

// Every text of the three dialogs fits its control in every language we ship, at the font
// resolution the test runs with (ctest runs it at 96 and at 144 dots per inch).
class tst_TranslatedLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void everyTextFits_data();
    void everyTextFits();
};

namespace {

// The width a control needs for its text, 0 for controls without one.
int neededWidth(const QWidget* widget)
{
    if (const auto* frame = qobject_cast<const GroupBox*>(widget)) {
        QString title = frame->title();
        title.remove(QLatin1Char('&'));
        // The title sits inside the frame's rounded corner on either side.
        return frame->fontMetrics().horizontalAdvance(title) + frame->fontMetrics().height();
    }
    if (const auto* button = qobject_cast<const QPushButton*>(widget)) {
        // The text inside the button's frame and margins (its size hint adds a minimum width).
        const QStyle* style = button->style();
        const int padding = style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                            style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        return button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width() +
               2 * padding;
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text().isEmpty() ? 0 : label->sizeHint().width();
    }
    return 0;
}

QString describe(const QWidget* widget)
{
    if (const auto* frame = qobject_cast<const GroupBox*>(widget)) {
        return frame->title();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        return button->text();
    }
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        return label->text();
    }
    return {};
}

void checkFits(const QWidget& dialog)
{
    int checked = 0;
    for (const QWidget* widget : dialog.findChildren<QWidget*>()) {
        const int needed = neededWidth(widget);
        if (needed == 0) {
            continue;
        }
        QVERIFY2(needed <= widget->width(),
                 qPrintable(u"\"%1\" needs %2 pixels, has %3"_s.arg(describe(widget))
                                .arg(needed)
                                .arg(widget->width())));
        QVERIFY2(widget->geometry().right() < dialog.width(),
                 qPrintable(u"\"%1\" reaches past the dialog"_s.arg(describe(widget))));
        ++checked;
    }
    QVERIFY(checked > 0);
}

} // namespace

void tst_TranslatedLayout::cleanupTestCase()
{
    Translations::install({});
}

void tst_TranslatedLayout::everyTextFits_data()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : {u"en"_s, u"de"_s, u"fr"_s, u"es"_s}) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

void tst_TranslatedLayout::everyTextFits()
{
    QFETCH(QString, language);
    Translations::install({language});

    int32_t x = 0;
    int32_t y = 0;
    CDiceDlg main(x, y);
    main.initialize();
    checkFits(main);
    COptionsDlg options;
    options.initialize();
    checkFits(options);
    CAboutDlg about;
    about.initialize();
    checkFits(about);
}

QTEST_MAIN(tst_TranslatedLayout)
#include "tst_TranslatedLayout.moc"
