#include "CDiceApp.h"
#include "CDiceDlg.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "ResourceIds.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>
#include <functional>

namespace {

QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/TorvaneApp/") + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeSettingsFile(const QByteArray& contents)
{
    QDir().mkpath(QFileInfo(settingsPath()).absolutePath());
    QFile file(settingsPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(contents);
}

// Runs the whole program once, acting on the main dialog as a user would.
void runProgram(const std::function<void(CDiceDlg&)>& user)
{
    bool acted = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<CDiceDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        user(*dialog);
        acted = true;
    });
    CDiceApp app;
    QCOMPARE(app.run(), 0);
    QVERIFY(acted);
}

void typeInto(CDiceDlg& dialog, int id, const QString& text)
{
    EditCtrl* edit = dialog.GetDlgItem<EditCtrl>(id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

} // namespace

class tst_CDiceApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void firstRunWritesTheDefaults();
    void loadReadsStoredValues_data();
    void loadReadsStoredValues();
    void saveAndLoadRoundTrip();
    void nameComesFromTheExecutable();

    void escapeKeepsTheStoredFieldsButWritesEverything();
    void closeStoresNewFieldsAndThePosition();
    void escapeAfterARollKeepsTheRolledFields();
    void f1OpensTheManual();
};

void tst_CDiceApp::init()
{
    QFile::remove(settingsPath());
}

void tst_CDiceApp::firstRunWritesTheDefaults()
{
    {
        CDiceApp app;
        app.SetRegistryKey(QStringLiteral("TorvaneApp"));
        app.LoadSettings();
        QCOMPARE(app.m_settings.Type, DieType::TwentySided);
        QCOMPARE(app.m_settings.Maximum, 1000u);
        QCOMPARE(app.m_settings.Minimum, 1u);
        app.SaveSettings();
    }
    QFile golden(QFINDTESTDATA("golden/first-run.conf"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(readFile(settingsPath()), golden.readAll());
}

void tst_CDiceApp::loadReadsStoredValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("roll");
    QTest::addColumn<uint>("maximum");

    QTest::newRow("range needing both halves")
        << QByteArray("[DieInfo]\nMaxHigh=1525\nMaxLow=57600\n") << 9 << 0 << 1 << 100000000u;
    QTest::newRow("hand-edited low half above 65535")
        << QByteArray("[DieInfo]\nMaxHigh=1\nMaxLow=196608\n") << 9 << 0 << 1 << 0x30000u;
    QTest::newRow("die type 12 unchanged")
        << QByteArray("[DieInfo]\nType=12\n") << 12 << 0 << 1 << 1000u;
    QTest::newRow("garbage falls back")
        << QByteArray("[DieInfo]\nType=abc\nBonus=4.5\nRoll=99999999999\nMaxLow=0x10\n") << 9 << 0
        << 1 << 1000u;
    QTest::newRow("32-bit patterns")
        << QByteArray("[DieInfo]\nBonus=4294967295\nRoll=-2147483648\n") << 9 << -1
        << int(0x80000000u) << 1000u;
}

void tst_CDiceApp::loadReadsStoredValues()
{
    QFETCH(QByteArray, file);
    QFETCH(int, type);
    QFETCH(int, bonus);
    QFETCH(int, roll);
    QFETCH(uint, maximum);

    writeSettingsFile(file);
    CDiceApp app;
    app.SetRegistryKey(QStringLiteral("TorvaneApp"));
    app.LoadSettings();
    QCOMPARE(app.m_settings.Type, type);
    QCOMPARE(app.m_settings.Bonus, bonus);
    QCOMPARE(app.m_settings.Roll, roll);
    QCOMPARE(app.m_settings.Maximum, maximum);
}

void tst_CDiceApp::saveAndLoadRoundTrip()
{
    DiceSettings saved;
    saved.Bonus = -1000;
    saved.Number = 1000;
    saved.Type = 0;
    saved.Roll = 10000;
    saved.Maximum = 100000000;
    saved.Minimum = 65537;
    saved.Audio = 0;
    saved.Animation = 0;
    saved.OnTop = 0;
    saved.X = -300;
    saved.Y = 5000;
    {
        CDiceApp app;
        app.SetRegistryKey(QStringLiteral("TorvaneApp"));
        app.m_settings = saved;
        app.SaveSettings();
    }
    CDiceApp app;
    app.SetRegistryKey(QStringLiteral("TorvaneApp"));
    app.LoadSettings();
    const DiceSettings& loaded = app.m_settings;
    QCOMPARE(loaded.Bonus, saved.Bonus);
    QCOMPARE(loaded.Number, saved.Number);
    QCOMPARE(loaded.Type, saved.Type);
    QCOMPARE(loaded.Roll, saved.Roll);
    QCOMPARE(loaded.Maximum, saved.Maximum);
    QCOMPARE(loaded.Minimum, saved.Minimum);
    QCOMPARE(loaded.Audio, saved.Audio);
    QCOMPARE(loaded.Animation, saved.Animation);
    QCOMPARE(loaded.OnTop, saved.OnTop);
    QCOMPARE(loaded.X, saved.X);
    QCOMPARE(loaded.Y, saved.Y);
}

void tst_CDiceApp::nameComesFromTheExecutable()
{
    CDiceApp app;
    QCOMPARE(app.appName(), QStringLiteral("tst_CDiceApp"));
    QCOMPARE(QCoreApplication::applicationName(), app.appName());
}

void tst_CDiceApp::escapeKeepsTheStoredFieldsButWritesEverything()
{
    writeSettingsFile("[DieInfo]\nBonus=5\n");
    runProgram([](CDiceDlg& dialog) {
        typeInto(dialog, ControlId::Bonus, QStringLiteral("9"));
        dialog.move(400, 300);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    const QByteArray file = readFile(settingsPath());
    QVERIFY(file.contains("Bonus=5\n"));
    QVERIFY(file.contains("Animation=1\n"));
    QVERIFY(file.contains("X=100\n"));
    QVERIFY(file.contains("MaxLow=1000\n"));
}

void tst_CDiceApp::closeStoresNewFieldsAndThePosition()
{
    runProgram([](CDiceDlg& dialog) {
        typeInto(dialog, ControlId::Bonus, QStringLiteral("9"));
        typeInto(dialog, ControlId::RollCount, QStringLiteral("12"));
        dialog.GetDlgItem<QAbstractButton>(ControlId::DieNone + DieType::SixSided)->click();
        dialog.move(400, 300);
        dialog.GetDlgItem<QAbstractButton>(ControlId::Ok)->click();
    });
    CDiceApp app;
    app.SetRegistryKey(QStringLiteral("TorvaneApp"));
    app.LoadSettings();
    QCOMPARE(app.m_settings.Bonus, 9);
    QCOMPARE(app.m_settings.Roll, 12);
    QCOMPARE(app.m_settings.Type, DieType::SixSided);
    QCOMPARE(app.m_settings.X, 400);
    QCOMPARE(app.m_settings.Y, 300);
}

void tst_CDiceApp::escapeAfterARollKeepsTheRolledFields()
{
    runProgram([](CDiceDlg& dialog) {
        typeInto(dialog, ControlId::Bonus, QStringLiteral("3"));
        dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
        typeInto(dialog, ControlId::Bonus, QStringLiteral("8"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(readFile(settingsPath()).contains("Bonus=3\n"));
}

void tst_CDiceApp::f1OpensTheManual()
{
    QString title;
    runProgram([&title](CDiceDlg& dialog) {
        QTest::keyClick(dialog.GetDlgItem(ControlId::Bonus), Qt::Key_F1);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->isVisible() && window != &dialog) {
                title = window->windowTitle();
                window->close();
            }
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QCOMPARE(title, QStringLiteral("Torvane Help"));
}

QTEST_MAIN(tst_CDiceApp)
#include "tst_CDiceApp.moc"
