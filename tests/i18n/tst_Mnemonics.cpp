// SPDX-License-Identifier: MIT

#include "CDiceDlg.h"
#include "COptionsDlg.h"
#include "DiceTrayWindow.h"
#include "DieType.h"
#include "GroupBox.h"
#include "ResourceIds.h"
#include "StatisticsWindow.h"
#include "SystemMenu.h"
#include "Translations.h"
#include "TrayHistory.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

using namespace Qt::StringLiterals;

// Every label, frame and button of the main dialog has an Alt+letter of its own, in every
// language we ship, and the letter does what a user expects: a label's moves the focus to its
// field, a button's presses it.
class tst_Mnemonics : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();
    void noTwoAlike_data();
    void noTwoAlike();
    void labelsFocusTheirFields_data();
    void labelsFocusTheirFields();
    void buttonsArePressed_data();
    void buttonsArePressed();
    void rangeFrameFocusesMinimum();
};

namespace {

struct Named
{
    QString text;
    QWidget* target; // what the letter reaches: the label's buddy, the button itself
};

// The texts that carry mnemonics, and what each one names.
std::vector<Named> namedControls(const QWidget& dialog)
{
    std::vector<Named> named;
    for (auto* label : dialog.findChildren<QLabel*>()) {
        if (label->buddy()) {
            named.push_back({label->text(), label->buddy()});
        }
    }
    for (auto* frame : dialog.findChildren<GroupBox*>()) {
        named.push_back({frame->title(), frame->buddy()});
    }
    for (auto* button : dialog.findChildren<QAbstractButton*>()) {
        if (!button->text().isEmpty()) {
            named.push_back({button->text(), button});
        }
    }
    return named;
}

QStringList menuTexts(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

// Fails, naming them, when two texts share a letter; texts without a letter are fine here.
void checkDistinct(const QStringList& texts)
{
    QHash<int, QString> byKey;
    for (const QString& text : texts) {
        const QKeySequence letter = QKeySequence::mnemonic(text);
        if (letter.isEmpty()) {
            continue;
        }
        const int key = letter[0].toCombined();
        QVERIFY2(!byKey.contains(key), qPrintable(u"\"%1\" and \"%2\" share %3"_s.arg(
                                           byKey.value(key), text, letter.toString())));
        byKey.insert(key, text);
    }
}

void addLanguageRows()
{
    QTest::addColumn<QString>("language");
    for (const QString& language : {u"en"_s, u"de"_s, u"fr"_s, u"es"_s}) {
        QTest::newRow(qPrintable(language)) << language;
    }
}

struct OpenDialog
{
    explicit OpenDialog(int dieType)
    {
        dialog.m_dieType = dieType;
        dialog.initialize();
        dialog.show();
        dialog.activateWindow();
    }

    void pressAlt(const QString& text)
    {
        const QKeySequence letter = QKeySequence::mnemonic(text);
        QTest::keyClick(&dialog, letter[0].key(), Qt::AltModifier);
    }

    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};

} // namespace

void tst_Mnemonics::cleanupTestCase()
{
    Translations::install({});
}

void tst_Mnemonics::noTwoAlike_data()
{
    addLanguageRows();
}

void tst_Mnemonics::noTwoAlike()
{
    QFETCH(QString, language);
    Translations::install({language});
    QCOMPARE(Translations::language(), language == u"en"_s ? QString() : language);

    OpenDialog open(DieType::TwentySided);
    QStringList mainTexts;
    for (const Named& named : namedControls(open.dialog)) {
        mainTexts << named.text;
        const bool isRadioButton = named.target->inherits("QRadioButton");
        // The die types are reached through their frame's letter, then the arrow keys.
        QVERIFY2(isRadioButton || !QKeySequence::mnemonic(named.text).isEmpty(),
                 qPrintable(u"\"%1\" has no Alt+letter"_s.arg(named.text)));
    }
    checkDistinct(mainTexts);
    checkDistinct(menuTexts(*open.dialog.GetSystemMenu()));

    COptionsDlg options;
    options.initialize();
    QStringList optionTexts;
    for (const Named& named : namedControls(options)) {
        optionTexts << named.text;
    }
    checkDistinct(optionTexts);

    // The statistics window's buttons and tabs share one set of letters.
    StatisticsWindow statistics;
    QStringList statisticsTexts;
    for (const Named& named : namedControls(statistics)) {
        statisticsTexts << named.text;
    }
    for (const QTabWidget* tabs : statistics.findChildren<QTabWidget*>()) {
        for (int tab = 0; tab < tabs->count(); ++tab) {
            statisticsTexts << tabs->tabText(tab);
        }
    }
    // Both save buttons and both tabs were found and carry a letter.
    QVERIFY(
        std::count_if(statisticsTexts.cbegin(), statisticsTexts.cend(), [](const QString& text) {
            return !QKeySequence::mnemonic(text).isEmpty();
        }) >= 4);
    checkDistinct(statisticsTexts);

    // Every label and button of the dice tray that Tab reaches has a letter, none shared.
    TrayHistory history(HistoryFile(QString()), false);
    DiceTrayWindow tray(&history, QString());
    QStringList trayTexts;
    for (const Named& named : namedControls(tray)) {
        if ((named.target->focusPolicy() & Qt::TabFocus) == 0) {
            continue; // a figure of the odds
        }
        QVERIFY2(!QKeySequence::mnemonic(named.text).isEmpty(),
                 qPrintable(u"\"%1\" has no Alt+letter"_s.arg(named.text)));
        trayTexts << named.text;
    }
    QVERIFY(trayTexts.size() >= 12);
    checkDistinct(trayTexts);
}

void tst_Mnemonics::labelsFocusTheirFields_data()
{
    addLanguageRows();
}

void tst_Mnemonics::labelsFocusTheirFields()
{
    QFETCH(QString, language);
    Translations::install({language});
    OpenDialog open(DieType::TwentySided); // 20-sided: the range fields are disabled
    QVERIFY(QTest::qWaitForWindowActive(&open.dialog));
    QWidget* roll = open.dialog.GetDlgItem(ControlId::Roll);

    QList<QWidget*> reached;
    for (const Named& named : namedControls(open.dialog)) {
        if (named.target->inherits("QAbstractButton") || !named.target->isEnabled() ||
            named.target->focusPolicy() == Qt::NoFocus) {
            continue; // buttons are pressed, not focused; disabled fields are passed over
        }
        roll->setFocus();
        open.pressAlt(named.text);
        QVERIFY2(named.target->hasFocus(), qPrintable(named.text));
        reached << named.target;
    }
    for (int id : {ControlId::RollCount, ControlId::DiceCount, ControlId::Bonus}) {
        QVERIFY(reached.contains(open.dialog.GetDlgItem(id)));
    }

    // The die type frame goes to the checked die, not the first one.
    for (const GroupBox* frame : open.dialog.findChildren<GroupBox*>()) {
        if (frame->buddy() == open.dialog.GetDlgItem(ControlId::DieNone)) {
            roll->setFocus();
            open.pressAlt(frame->title());
        }
    }
    QVERIFY(open.dialog.GetDlgItem(ControlId::DieNone + DieType::TwentySided)->hasFocus());
}

void tst_Mnemonics::buttonsArePressed_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("id");
    for (const QString& language : {u"en"_s, u"de"_s, u"fr"_s, u"es"_s}) {
        QTest::newRow(qPrintable(language + u" Roll"_s)) << language << int(ControlId::Roll);
        QTest::newRow(qPrintable(language + u" Close"_s)) << language << int(ControlId::Ok);
    }
}

void tst_Mnemonics::buttonsArePressed()
{
    QFETCH(QString, language);
    QFETCH(int, id);
    Translations::install({language});
    OpenDialog open(DieType::TwentySided);
    QVERIFY(QTest::qWaitForWindowActive(&open.dialog));
    auto* button = open.dialog.GetDlgItem<QAbstractButton>(id);
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    open.pressAlt(button->text());

    QTRY_COMPARE(clicked.count(), 1); // a mnemonic clicks as animateClick() does, after a moment
}

void tst_Mnemonics::rangeFrameFocusesMinimum()
{
    Translations::install({});
    OpenDialog open(DieType::None); // None: the range fields are enabled
    QVERIFY(QTest::qWaitForWindowActive(&open.dialog));
    open.dialog.GetDlgItem(ControlId::Roll)->setFocus();

    open.pressAlt(u"R&ange"_s);

    QVERIFY(open.dialog.GetDlgItem(ControlId::Minimum)->hasFocus());
}

QTEST_MAIN(tst_Mnemonics)
#include "tst_Mnemonics.moc"
