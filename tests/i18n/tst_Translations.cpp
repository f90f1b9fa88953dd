// SPDX-License-Identifier: MIT

#include "CAboutDlg.h"
#include "CDiceDlg.h"
#include "COptionsDlg.h"
#include "DataFiles.h"
#include "DialogBuilder.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "GroupBox.h"
#include "HelpWindow.h"
#include "MessageBoxWatcher.h"
#include "ResourceIds.h"
#include "SystemMenu.h"
#include "Translations.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>

using namespace Qt::StringLiterals;

// Runs under LANG=de_DE.UTF-8 (the test's environment), as a German desktop starts the program.
class tst_Translations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void choosesTheLanguage_data();
    void choosesTheLanguage();
    void shipsEveryLanguage();
    void followsTheUsersLocale();
    void mainDialogSpeaksGerman_data();
    void mainDialogSpeaksGerman();
    void fieldsAreNamedInGerman();
    void rangeMessageInGerman();
    void windowMenuInGerman();
    void optionsAndAboutInGerman();
    void qtsOwnTextsInGerman();
    void manualInGerman();
    void englishWhenPreferred();
};

namespace {

struct OpenDialog
{
    explicit OpenDialog(int dieType = DieType::TwentySided)
    {
        // Set before initialize(), so the dialog is set up and shown with this die type already in
        // place.
        dialog.m_dieType = dieType;
        dialog.initialize();
        dialog.show();
    }

    // Gives the caption of a button and an empty string for a control that is not a
    // QAbstractButton. That is why the data rows for edit fields and the results expect u""_s as
    // their text.
    QString text(int id) const
    {
        QWidget* widget = dialog.GetDlgItem(id);
        if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            return button->text();
        }
        return {};
    }
    // The labels and frames that name control id.
    QStringList labelsOf(int id) const
    {
        QWidget* control = dialog.GetDlgItem(id);
        QStringList labels;
        for (auto* label : dialog.findChildren<QLabel*>()) {
            if (label->buddy() == control) {
                labels << label->text();
            }
        }
        // Frames are added after the labels. Minimum has one of each and so yields "&Minimum:" and
        // then "Be&reich", the order its data row expects.
        for (auto* frame : dialog.findChildren<GroupBox*>()) {
            if (frame->buddy() == control) {
                labels << frame->title();
            }
        }
        return labels;
    }

    // x and y have to stay above dialog: members are initialized in the order they are declared,
    // and dialog's initializer uses both.
    int32_t x = 100;
    int32_t y = 100;
    CDiceDlg dialog{x, y};
};

QStringList menuTexts(const QMenu* menu)
{
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        // Separators are actions of the menu as well, but carry no text worth comparing.
        if (!action->isSeparator()) {
            texts << action->text();
        }
    }
    return texts;
}

} // namespace

// QTest calls this before each test function and each data row, so the English that
// englishWhenPreferred() installs cannot carry over into a test that runs later.
void tst_Translations::init()
{
    Translations::installForUser();
}

void tst_Translations::choosesTheLanguage_data()
{
    QTest::addColumn<QStringList>("preferred");
    // An empty string stands for English, the language of the source texts, which needs no
    // translation.
    QTest::addColumn<QString>("chosen");

    QTest::newRow("language and country") << QStringList{u"de-DE"_s, u"de"_s} << u"de"_s;
    QTest::newRow("underscore form") << QStringList{u"fr_CA"_s} << u"fr"_s;
    QTest::newRow("with script") << QStringList{u"es-Latn-MX"_s} << u"es"_s;
    // Neither form of Portuguese is in the shipped list, so the search has to go on to es-ES and
    // cut it down to "es".
    QTest::newRow("first shipped of several")
        << QStringList{u"pt-BR"_s, u"pt"_s, u"es-ES"_s} << u"es"_s;
    // English is not in the shipped list, yet it has to end the search. If it were passed over
    // like Portuguese above, this user would get German, the second choice.
    QTest::newRow("English first wins") << QStringList{u"en-GB"_s, u"de-DE"_s} << u""_s;
    QTest::newRow("C locale") << QStringList{u"C"_s} << u""_s;
    QTest::newRow("nothing shipped") << QStringList{u"ja-JP"_s, u"ja"_s} << u""_s;
    QTest::newRow("no preference") << QStringList{} << u""_s;
}

void tst_Translations::choosesTheLanguage()
{
    QFETCH(QStringList, preferred);
    QFETCH(QString, chosen);

    // The list is fixed here rather than taken from shippedLanguages(), so these rows test the
    // choice alone and do not depend on which translations were built.
    const QStringList shipped{QStringLiteral("de"), QStringLiteral("fr"), QStringLiteral("es")};
    QCOMPARE(Translations::choose(preferred, shipped), chosen);
}

void tst_Translations::shipsEveryLanguage()
{
    QStringList shipped = Translations::shippedLanguages();
    // The order in which the languages are found does not matter here, so both sides are compared
    // in alphabetical order.
    shipped.sort();
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE(shipped, (QStringList{u"de"_s, u"es"_s, u"fr"_s}));
}

void tst_Translations::followsTheUsersLocale()
{
    // init() has already called installForUser(), so this is the language picked from the
    // environment. The lookup after it shows that the texts were loaded too, and not just the
    // language chosen.
    QCOMPARE(Translations::language(), QStringLiteral("de"));
    QCOMPARE(DialogBuilder::translated("&Roll"), QStringLiteral("&Würfeln"));
}

void tst_Translations::mainDialogSpeaksGerman_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("labels");

    QTest::newRow("Roll") << int(ControlId::Roll) << u"&Würfeln"_s << QStringList{};
    QTest::newRow("Close") << int(ControlId::Ok) << u"&Schließen"_s << QStringList{};
    // The frame around the die buttons names this one, so its title is expected as the button's
    // label. The other die buttons below expect none.
    QTest::newRow("None") << int(ControlId::DieNone) << u"Keiner"_s << QStringList{u"Würfel&typ"_s};
    // The id of a die's button is DieNone plus its DieType value, while Percentile has an id of
    // its own.
    QTest::newRow("20-sided") << int(ControlId::DieNone + DieType::TwentySided) << u"W20"_s
                              << QStringList{};
    QTest::newRow("Percentile") << int(ControlId::DiePercentile) << u"W100"_s << QStringList{};
    QTest::newRow("Number of Rolls")
        << int(ControlId::RollCount) << u""_s << QStringList{u"&Anzahl Würfe:"_s};
    // The mnemonic is part of the comparison: this label takes the letter E, as A already belongs
    // to "&Anzahl Würfe:" in the row above.
    QTest::newRow("Number of Dice")
        << int(ControlId::DiceCount) << u""_s << QStringList{u"Anzahl Würf&el:"_s};
    QTest::newRow("Roll Bonus") << int(ControlId::Bonus) << u""_s << QStringList{u"Wurf&bonus:"_s};
    QTest::newRow("Minimum") << int(ControlId::Minimum) << u""_s
                             << QStringList{u"&Minimum:"_s, u"Be&reich"_s};
    QTest::newRow("Maximum") << int(ControlId::Maximum) << u""_s << QStringList{u"Ma&ximum:"_s};
    QTest::newRow("Roll Results") << int(ControlId::Results) << u""_s
                                  << QStringList{u"Er&gebnisse:"_s};
}

void tst_Translations::mainDialogSpeaksGerman()
{
    QFETCH(int, id);
    QFETCH(QString, text);
    QFETCH(QStringList, labels);

    OpenDialog open;
    QCOMPARE(open.dialog.windowTitle(), QStringLiteral("Torvane"));
    QCOMPARE(open.text(id), text);
    // The whole list is compared, so a label too many fails the row just as a missing or
    // untranslated one does.
    QCOMPARE(open.labelsOf(id), labels);
}

void tst_Translations::fieldsAreNamedInGerman()
{
    OpenDialog open;
    // The accessible name is the label without its mnemonic and colon: "&Anzahl Würfe:" becomes
    // "Anzahl Würfe".
    QCOMPARE(open.dialog.GetDlgItem(ControlId::RollCount)->accessibleName(),
             QStringLiteral("Anzahl Würfe"));
    // Two texts name this field, and the name has to come from its own label, not from the frame's
    // "Be&reich".
    QCOMPARE(open.dialog.GetDlgItem(ControlId::Minimum)->accessibleName(),
             QStringLiteral("Minimum"));
}

void tst_Translations::rangeMessageInGerman()
{
    OpenDialog open;
    // 5000 lies above the upper limit of 1000, so confirming the dialog has to bring up the range
    // message.
    open.dialog.GetDlgItem<EditCtrl>(ControlId::DiceCount)->setWindowText(QStringLiteral("5000"));
    // The watcher has to exist before the click, because click() runs its handlers before it
    // returns and the message appears during that call.
    MessageBoxWatcher watcher;
    open.dialog.GetDlgItem<QAbstractButton>(ControlId::Ok)->click();

    QCOMPARE(watcher.texts(),
             QStringList{QStringLiteral("Bitte eine ganze Zahl zwischen 1 und 1000 eingeben.")});
}

void tst_Translations::windowMenuInGerman()
{
    OpenDialog open;
    const QStringList texts = menuTexts(open.dialog.GetSystemMenu());
    // Each text is looked up on its own, so the order of the menu and further entries in it do not
    // matter. On failure the message lists what the menu really holds.
    for (const char* expected :
         {"&Verschieben", "Mi&nimieren", "&Schließen", "&Optionen", "Ü&ber Torvane..."}) {
        QVERIFY2(texts.contains(QString::fromUtf8(expected)),
                 qPrintable(texts.join(QStringLiteral(" | "))));
    }
}

void tst_Translations::optionsAndAboutInGerman()
{
    COptionsDlg options;
    // The texts are in place after initialize(), so neither this dialog nor the About dialog below
    // has to be shown.
    options.initialize();
    QCOMPARE(options.windowTitle(), QStringLiteral("Optionen"));
    QCOMPARE(options.GetDlgItem<QAbstractButton>(ControlId::Audio)->text(), QStringLiteral("&Ton"));
    QCOMPARE(options.GetDlgItem<QAbstractButton>(ControlId::OnTop)->text(),
             QStringLiteral("Immer im &Vordergrund"));
    QCOMPARE(options.GetDlgItem<QAbstractButton>(ControlId::Cancel)->text(),
             QStringLiteral("Abbrechen"));

    CAboutDlg about;
    about.initialize();
    QCOMPARE(about.windowTitle(), QStringLiteral("Über Torvane"));
    QStringList texts;
    for (const QLabel* label : about.findChildren<QLabel*>()) {
        texts << label->text();
    }
    QVERIFY2(texts.contains(QStringLiteral("Freie Würfel für jeden Spieltisch.")),
             qPrintable(texts.join(QStringLiteral(" | "))));
    QVERIFY(texts.contains(QStringLiteral("Torvane")));
}

// These button texts belong to Qt and not to the program, so they stay English if only the
// program's own translation is installed. Qt's "Schließen" has no mnemonic here, unlike the
// program's "&Schließen".
void tst_Translations::qtsOwnTextsInGerman()
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Close);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    QCOMPARE(buttons.button(QDialogButtonBox::Close)->text(), QStringLiteral("Schließen"));
}

void tst_Translations::manualInGerman()
{
    HelpWindow window(DataFiles::searchDirectories());
    QCOMPARE(window.windowTitle(), QStringLiteral("Torvane-Hilfe"));
    // Just the file name is compared, so it does not matter in which of the search directories the
    // manual was found.
    QCOMPARE(QFileInfo(window.browser()->source().toLocalFile()).fileName(),
             QStringLiteral("torvane-help.de.html"));
    // This title comes from the loaded page itself, whereas windowTitle() above is the window's.
    // Checking both shows that the page was really read.
    QCOMPARE(window.browser()->documentTitle(), QStringLiteral("Torvane-Hilfe"));
}

void tst_Translations::englishWhenPreferred()
{
    // Replaces the German that init() has just installed. It has to come before the dialog, the
    // buttons and the help window are created, since they are expected to pick up their texts from
    // it.
    Translations::install({QStringLiteral("en-US"), QStringLiteral("de-DE")});
    QCOMPARE(Translations::language(), QString());

    OpenDialog open;
    QCOMPARE(open.text(ControlId::Roll), QStringLiteral("&Roll"));
    QCOMPARE(open.labelsOf(ControlId::RollCount), QStringList{u"&Number of Rolls:"_s});
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    // Only the absence of the German text is checked, so an English text with a mnemonic, such as
    // "&Cancel", passes too.
    QVERIFY(!buttons.button(QDialogButtonBox::Cancel)->text().contains(QStringLiteral("Abbr")));
    HelpWindow window(DataFiles::searchDirectories());
    QCOMPARE(QFileInfo(window.browser()->source().toLocalFile()).fileName(), HelpWindow::FileName);
}

QTEST_MAIN(tst_Translations)
#include "tst_Translations.moc"
