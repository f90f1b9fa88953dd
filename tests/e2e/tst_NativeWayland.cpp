// SPDX-License-Identifier: MIT

// What the program does as a native Wayland client, where a window can be neither placed, nor
// read back, nor kept on top. Run by wayland_session.sh inside its compositor.
#include "COptionsDlg.h"
#include "ResourceIds.h"
#include "VisiblePlacement.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QLabel>
#include <QTest>

namespace {

const QString OnTopNote = QStringLiteral("This desktop does not keep windows on top.");

} // namespace

class tst_NativeWayland : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void positionsAreNotRead();
    void optionsSayOnTopIsNotKept();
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

QTEST_MAIN(tst_NativeWayland)
#include "tst_NativeWayland.moc"
