// SPDX-License-Identifier: MIT

// What the program does as a native Wayland client, where a window can be neither placed, nor
// read back, nor kept on top. Run by wayland_session.sh inside its compositor.
#include "CDiceDlg.h"
#include "COptionsDlg.h"
#include "ResourceIds.h"
#include "VisiblePlacement.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>
#include <QWindow>
#include <functional>
#include <memory>

namespace {

const QString OnTopNote = QStringLiteral("This desktop does not keep windows on top.");

using DialogMaker = std::function<std::unique_ptr<CDialog>()>;

} // namespace

Q_DECLARE_METATYPE(DialogMaker)

class tst_NativeWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positionsAreNotRead();
    void optionsSayOnTopIsNotKept();
    void maximiseLeavesTheDialogAsItWas_data();
    void maximiseLeavesTheDialogAsItWas();
};

void tst_NativeWayland::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName().startsWith(QLatin1String("wayland")),
             qPrintable(QGuiApplication::platformName()));
}

void tst_NativeWayland::positionsAreNotRead()
{
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!VisiblePlacement::platformPlacesWindows());
    QCOMPARE(VisiblePlacement::positionToStore(window), std::nullopt);
}

void tst_NativeWayland::optionsSayOnTopIsNotKept()
{
    COptionsDlg options;
    options.initialize();
    QLabel* note = nullptr;
    for (QLabel* label : options.findChildren<QLabel*>()) {
        if (label->text() == OnTopNote) {
            note = label;
        }
    }
    if (note == nullptr) {
        QFAIL("Options shows no note on on-top");
    }
    // The whole note inside the dialog, below its buttons.
    QVERIFY(options.rect().contains(note->geometry()));
    const auto* cancel = options.GetDlgItem<QAbstractButton>(ControlId::Cancel);
    const auto* onTop = options.GetDlgItem<QAbstractButton>(ControlId::OnTop);
    if (cancel == nullptr || onTop == nullptr) {
        QFAIL("Options lacks its Cancel button or its on-top box");
    }
    QVERIFY(note->geometry().top() > cancel->geometry().bottom());
    QCOMPARE(onTop->accessibleDescription(), OnTopNote);
}

void tst_NativeWayland::maximiseLeavesTheDialogAsItWas_data()
{
    QTest::addColumn<DialogMaker>("makeDialog");
    QTest::newRow("main dialog") << DialogMaker([] {
        static int32_t windowX = 0;
        static int32_t windowY = 0;
        return std::unique_ptr<CDialog>(std::make_unique<CDiceDlg>(windowX, windowY));
    });
    // Its size is set after the template's, to hold the note on on-top.
    QTest::newRow("Options") << DialogMaker(
        [] { return std::unique_ptr<CDialog>(std::make_unique<COptionsDlg>()); });
}

// Qt's own Wayland title bar shows a maximise button, which toggles the window's maximised state
// as here. The compositor answers with its own size, which a window that keeps its fixed size
// answers with a protocol error only now and then: hence the repeats.
void tst_NativeWayland::maximiseLeavesTheDialogAsItWas()
{
    QFETCH(DialogMaker, makeDialog);
    constexpr int Requests = 12;
    const std::unique_ptr<CDialog> dialog = makeDialog();
    dialog->initialize();
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    const QSize size = dialog->size();
    QWindow* window = dialog->windowHandle();
    for (int request = 1; request <= Requests; ++request) {
        window->setWindowStates(window->windowStates() ^ Qt::WindowMaximized);
        QVERIFY(window->windowStates() & Qt::WindowMaximized);
        // Settled once the compositor has let go again and the dialog took its size back.
        QTRY_VERIFY2(!(window->windowStates() & Qt::WindowMaximized) && !dialog->isMaximized() &&
                         dialog->size() == size && dialog->minimumSize() == size &&
                         dialog->maximumSize() == size,
                     qPrintable(QStringLiteral("request %1: %2x%3, states %4")
                                    .arg(request)
                                    .arg(dialog->width())
                                    .arg(dialog->height())
                                    .arg(int(window->windowStates()))));
    }
    QVERIFY(dialog->isVisible());
}

QTEST_MAIN(tst_NativeWayland)
#include "tst_NativeWayland.moc"
