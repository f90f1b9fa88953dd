// SPDX-License-Identifier: MIT

#include "HelpWindow.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {

// Drives HelpWindow through real widgets: which manual it loads from a list of directories, what
// it says when there is none, how it closes, and what happens when it is opened twice or from a
// modal dialog. Tests that call showHelp find the window as a child of the owner they passed and
// wait until it is exposed before they go on. They hold it in a QPointer, which turns null once
// the window is deleted, so deletion can be told from hiding.
QPushButton* closeButton(const HelpWindow* window)
{
    const auto* buttons = window->findChild<QDialogButtonBox*>();
    return buttons ? buttons->button(QDialogButtonBox::Close) : nullptr;
}

// Clicks through the window system, which is where a modal dialog blocks other windows.
void clickThroughWindow(QWidget* widget)
{
    QWidget* window = widget->window();
    // The position is in window coordinates, so the widget's centre is mapped to its top-level
    // window first. windowHandle() is null until the window has a native handle, so the widget
    // must have been shown.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      widget->mapTo(window, widget->rect().center()));
}

} // namespace

class tst_HelpWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheManual();
    void aMissingManualIsExplained();
    void closeButtonAndEscapeClose_data();
    void closeButtonAndEscapeClose();
    void openingAgainRaisesTheOpenWindow();
    void usableWhileAModalDialogRuns();
};

void tst_HelpWindow::showsTheManual()
{
    // This directory holds no manual and comes first, so the search has to go on to the second
    // one.
    QTemporaryDir empty;
    QTemporaryDir manual;
    QFile file(manual.filePath(HelpWindow::FileName));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<html><head><title>Rolling dice</title></head>"
               "<body><h1>The Roll button</h1></body></html>");
    // Closing flushes the text to disk before the window looks for it.
    file.close();

    HelpWindow window({empty.path(), manual.path()});

    QCOMPARE(window.windowTitle(), QStringLiteral("Torvane Help"));
    QCOMPARE(window.browser()->documentTitle(), QStringLiteral("Rolling dice"));
    QVERIFY(window.browser()->toPlainText().contains(QStringLiteral("The Roll button")));
}

void tst_HelpWindow::aMissingManualIsExplained()
{
    QTemporaryDir first;
    QTemporaryDir second;

    HelpWindow window({first.path(), second.path()});

    const QString text = window.browser()->toPlainText();
    QVERIFY2(text.contains(QStringLiteral("was not found")), qPrintable(text));
    QVERIFY(text.contains(HelpWindow::FileName));
    QVERIFY(text.contains(first.path()));
    QVERIFY(text.contains(second.path()));
}

void tst_HelpWindow::closeButtonAndEscapeClose_data()
{
    QTest::addColumn<bool>("escape");

    QTest::newRow("Close button") << false;
    QTest::newRow("Escape") << true;
}

void tst_HelpWindow::closeButtonAndEscapeClose()
{
    QFETCH(bool, escape);

    QWidget owner;
    HelpWindow::showHelp(&owner);
    QPointer<HelpWindow> window = owner.findChild<HelpWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    if (escape) {
        // The key goes to the browser and not to the window, so Escape has to work from inside the
        // text.
        QTest::keyClick(window->browser(), Qt::Key_Escape);
    } else {
        QTest::mouseClick(closeButton(window), Qt::LeftButton);
    }
    // The window is gone, not merely hidden.
    QTRY_VERIFY(!window);
}

void tst_HelpWindow::openingAgainRaisesTheOpenWindow()
{
    QWidget owner;
    HelpWindow::showHelp(&owner);
    const QPointer<HelpWindow> window = owner.findChild<HelpWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Hidden and not closed, so the object still exists and showHelp must show it again instead of
    // making a second one.
    window->hide();

    HelpWindow::showHelp(&owner);

    QCOMPARE(owner.findChildren<HelpWindow*>().size(), 1);
    QVERIFY(window && window->isVisible());
    // Having the owner as parent must not embed it in the owner as a plain child widget.
    QVERIFY(window->isWindow());
    window->close();
}

void tst_HelpWindow::usableWhileAModalDialogRuns()
{
    QPushButton elsewhere(QStringLiteral("Elsewhere"));
    elsewhere.show();
    QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

    QDialog dialog;
    dialog.setWindowModality(Qt::ApplicationModal);
    // show() returns at once, unlike exec(), so the test goes on while the dialog is modal.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // The dialog itself is the owner: Qt lets the children of a modal dialog take input while it
    // blocks unrelated windows.
    HelpWindow::showHelp(&dialog);
    const QPointer<HelpWindow> window = dialog.findChild<HelpWindow*>();
    QVERIFY(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));

    // The modal dialog blocks other windows here...
    int blockedClicks = 0;
    connect(&elsewhere, &QPushButton::clicked, this, [&] { ++blockedClicks; });
    clickThroughWindow(&elsewhere);
    QCOMPARE(blockedClicks, 0);
    // ...but not the manual it opened.
    clickThroughWindow(closeButton(window));
    QTRY_VERIFY(!window);
}

QTEST_MAIN(tst_HelpWindow)
#include "tst_HelpWindow.moc"
