// SPDX-License-Identifier: MIT

#include "CDiceApp.h"
#include "CDiceDlg.h"
#include "DieType.h"
#include "EditCtrl.h"
#include "MessageBoxWatcher.h"
#include "ResourceIds.h"
#include "TestFiles.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <sys/stat.h>

namespace {

// The path is worked out afresh on each call, so it follows XDG_CONFIG_HOME when a test changes
// it. The last part is the application name, which nameComesFromTheExecutable() pins to that of
// the test program.
QString settingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/TorvaneApp/") + QCoreApplication::applicationName() +
           QStringLiteral(".conf");
}

// Call this before the program object loads its settings; it stands for a file left by an earlier
// run.
void writeSettingsFile(const QByteArray& contents)
{
    TestFiles::write(settingsPath(), contents);
}

// Runs the whole program once, acting on the main dialog as a user would; the message boxes
// shown on the way are the ones expected, captioned with the program's name.
void runProgram(const std::function<void(CDiceDlg&)>& user,
                const QStringList& expectedMessages = {})
{
    // Watches from before the program starts until after it ends, so messages shown while it saves
    // on the way out count too.
    const MessageBoxWatcher watcher;
    bool acted = false;
    // The timer can fire only once an event loop runs, which happens inside app.run() when the
    // main dialog is up. A failed QVERIFY in here leaves just the lambda, so acted stays false and
    // the check after the run fails the test as well.
    QTimer::singleShot(0, qApp, [&] {
        auto* dialog = qobject_cast<CDiceDlg*>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        user(*dialog);
        acted = true;
    });
    CDiceApp app;
    QCOMPARE(app.run(), 0);
    QVERIFY(acted);
    QCOMPARE(watcher.texts(), expectedMessages);
    // One copy of the program's name is expected for each message; with no expected messages both
    // lists must be empty.
    QCOMPARE(watcher.captions(), QStringList(expectedMessages.size(), app.appName()));
}

// Selecting everything first makes the typed keys replace the old text: "9" typed over "5" gives
// 9, not 59.
void typeInto(CDiceDlg& dialog, int id, const QString& text)
{
    EditCtrl* edit = dialog.GetDlgItem<EditCtrl>(id);
    edit->selectAll();
    QTest::keyClicks(edit, text);
}

// What stands in the way of saving in failedSaveIsReportedOnce(). The values pass through the test
// data as int and are cast back there.
enum class Obstacle
{
    ConfigHomeIsAFile,
    SettingsFileIsAFifo,
    NoConfigurationDirectory,
};

} // namespace

// Qt Test runs each slot as a test, calls init() before every test and every data row, and takes
// the rows from the slot of the same name ending in _data. The tests work either on a CDiceApp
// directly, through its load and save calls, or through runProgram() with a user's keys and
// clicks, and then look at the settings file or load it again.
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
    void failedSaveIsReportedOnce_data();
    void failedSaveIsReportedOnce();
    void keysOfOtherSectionsAreSavedWithTheSettings();
};

// Starts each test and data row without a stored file, so that what one test saved cannot pass for
// another's defaults. A file that is already absent is no error, as the result is not checked.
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
        QVERIFY(app.saveProfile());
    }
    // The whole file is compared byte for byte, so a change in key order, spacing or any default
    // needs the golden file changed with it.
    QFile golden(QFINDTESTDATA("golden/first-run.conf"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QCOMPARE(TestFiles::read(settingsPath()), golden.readAll());
}

void tst_CDiceApp::loadReadsStoredValues_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("bonus");
    QTest::addColumn<int>("roll");
    QTest::addColumn<uint>("maximum");

    // The upper limit is stored as two 16-bit halves: 1525 × 65536 + 57600 = 100000000.
    QTest::newRow("range needing both halves")
        << QByteArray("[DieInfo]\nMaxHigh=1525\nMaxLow=57600\n") << 9 << 0 << 1 << 100000000u;
    // The halves are combined with OR, not added: 0x10000 | 0x30000 is 0x30000, while a sum would
    // give 0x40000.
    QTest::newRow("hand-edited low half above 65535")
        << QByteArray("[DieInfo]\nMaxHigh=1\nMaxLow=196608\n") << 9 << 0 << 1 << 0x30000u;
    QTest::newRow("die type 12 unchanged")
        << QByteArray("[DieInfo]\nType=12\n") << 12 << 0 << 1 << 1000u;
    // A value that is not wholly a decimal integer of 32 bits gives the default, not a partial
    // reading: 4.5 does not become 4, nor 0x10 become 16.
    QTest::newRow("garbage falls back")
        << QByteArray("[DieInfo]\nType=abc\nBonus=4.5\nRoll=99999999999\nMaxLow=0x10\n") << 9 << 0
        << 1 << 1000u;
    // Unsigned values up to 32 bits are accepted and keep their bit pattern, so 4294967295 reads
    // as -1. The lowest signed value is accepted too.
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
    // 65537 is 0x10001, with something in both 16-bit halves, so losing either half would show.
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
        QVERIFY(app.saveProfile());
    }
    // A new object starts without the saved values, so they can only come back from the file.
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

// The typed 9 and the move to 400, 300 are both dropped: Bonus stays at the stored 5 and X at its
// default of 100. Keys the file lacked at the start are still written with their defaults.
void tst_CDiceApp::escapeKeepsTheStoredFieldsButWritesEverything()
{
    writeSettingsFile("[DieInfo]\nBonus=5\n");
    runProgram([](CDiceDlg& dialog) {
        typeInto(dialog, ControlId::Bonus, QStringLiteral("9"));
        dialog.move(400, 300);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    const QByteArray file = TestFiles::read(settingsPath());
    // The line end in the pattern pins the whole value; without it "Bonus=5" would also match 50.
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
        // A die's button is found by adding its type to DieNone, so the control ids must run in
        // the order of the type values.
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

// Rolling takes over the fields as they are at that moment. The 3 is kept because it was rolled;
// the 8 typed afterwards is lost with Escape.
void tst_CDiceApp::escapeAfterARollKeepsTheRolledFields()
{
    runProgram([](CDiceDlg& dialog) {
        typeInto(dialog, ControlId::Bonus, QStringLiteral("3"));
        dialog.GetDlgItem<QAbstractButton>(ControlId::Roll)->click();
        typeInto(dialog, ControlId::Bonus, QStringLiteral("8"));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    QVERIFY(TestFiles::read(settingsPath()).contains("Bonus=3\n"));
}

void tst_CDiceApp::f1OpensTheManual()
{
    QString title;
    runProgram([&title](CDiceDlg& dialog) {
        QTest::keyClick(dialog.GetDlgItem(ControlId::Bonus), Qt::Key_F1);
        // The list is returned by value, so closing a window does not disturb the loop. If F1
        // opened nothing, title stays empty and the comparison fails.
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

void tst_CDiceApp::failedSaveIsReportedOnce_data()
{
    // The first obstacle is tried with both ways of leaving, which must give the same single
    // message.
    QTest::addColumn<int>("obstacle");
    QTest::addColumn<bool>("leaveWithClose");

    QTest::newRow("configuration home is a file, Escape")
        << int(Obstacle::ConfigHomeIsAFile) << false;
    QTest::newRow("configuration home is a file, Close")
        << int(Obstacle::ConfigHomeIsAFile) << true;
    QTest::newRow("settings file is a FIFO") << int(Obstacle::SettingsFileIsAFifo) << false;
    QTest::newRow("no configuration directory") << int(Obstacle::NoConfigurationDirectory) << true;
}

// The user's changes cannot be kept: the program says so once, where it would have saved them,
// and then ends as usual.
void tst_CDiceApp::failedSaveIsReportedOnce()
{
    QFETCH(int, obstacle);
    QFETCH(bool, leaveWithClose);

    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const QByteArray home = qgetenv("HOME");
    // Puts the environment back even when a failed check returns early; otherwise later tests
    // would look for their settings in the wrong place.
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_CONFIG_HOME", configHome);
        qputenv("HOME", home);
    });
    QString fileName;
    QString reason;
    const QTemporaryDir directory(QString::fromLocal8Bit(configHome) +
                                  QStringLiteral("/obstacle-XXXXXX"));
    QVERIFY(directory.isValid());
    switch (Obstacle(obstacle)) {
    case Obstacle::ConfigHomeIsAFile: {
        // A regular file stands where a directory is needed, so nothing can be created below it
        // and the system's own error text becomes the reason.
        const QString file = directory.filePath(QStringLiteral("file"));
        QFile regular(file);
        QVERIFY(regular.open(QIODevice::WriteOnly));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(file));
        fileName = file + QStringLiteral("/TorvaneApp/tst_CDiceApp.conf");
        reason = QStringLiteral("Not a directory");
        break;
    }
    case Obstacle::SettingsFileIsAFifo:
        // The variable must be set before settingsPath() is called, since the FIFO has to lie
        // exactly where the program will save. mkfifo() creates no parent directories, hence the
        // mkpath().
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(directory.path()));
        fileName = settingsPath();
        QVERIFY(QDir().mkpath(QFileInfo(fileName).path()));
        QCOMPARE(::mkfifo(QFile::encodeName(fileName).constData(), 0600), 0);
        reason = QStringLiteral("it is not a regular file");
        break;
    case Obstacle::NoConfigurationDirectory:
        qunsetenv("XDG_CONFIG_HOME");
        qunsetenv("HOME");
        // With both variables unset there is no real path to name, so the message shows the
        // unexpanded form.
        fileName = QStringLiteral("$HOME/.config/TorvaneApp/tst_CDiceApp.conf");
        reason = QStringLiteral("neither XDG_CONFIG_HOME nor HOME names an absolute directory");
        break;
    }

    // The environment is already changed here, before runProgram() creates the program object. The
    // list holds one entry, so a second report of the same failure would fail the test.
    runProgram(
        [leaveWithClose](CDiceDlg& dialog) {
            typeInto(dialog, ControlId::Bonus, QStringLiteral("9"));
            if (leaveWithClose) {
                dialog.GetDlgItem<QAbstractButton>(ControlId::Ok)->click();
            } else {
                QTest::keyClick(&dialog, Qt::Key_Escape);
            }
        },
        {QStringLiteral("Torvane could not save its settings to %1: %2.").arg(fileName, reason)});
}

// Another window of the program keeps its own values beside the stored settings, through the same
// profile functions, in a section of its own.
void tst_CDiceApp::keysOfOtherSectionsAreSavedWithTheSettings()
{
    writeSettingsFile("[Statistics]\nX=1\nY=2\n");
    runProgram([](CDiceDlg& dialog) {
        // runProgram() owns the program object, so the running one is fetched here. The values are
        // only set; leaving with Escape is what writes them to the file.
        CWinApp* app = CWinApp::current();
        QCOMPARE(app->GetProfileInt(QStringLiteral("Statistics"), QStringLiteral("X"), 0), 1);
        app->WriteProfileInt(QStringLiteral("Statistics"), QStringLiteral("Y"), 42);
        app->WriteProfileInt(QStringLiteral("Statistics"), QStringLiteral("Width"), 300);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    const QByteArray file = TestFiles::read(settingsPath());
    // The section already in the file keeps its place at the top: Y is changed where it stood, the
    // new Width goes to the section's end, and the program's own sections follow.
    QVERIFY(file.startsWith("[Statistics]\nX=1\nY=42\nWidth=300\n\n[DieInfo]\nBonus=0\n"));
    // The same key names in two sections stay apart: X is 1 in one and 100 here.
    QVERIFY(file.contains("[Window]\nX=100\nY=100\n"));
}

// Supplies main() with the application object that qApp refers to above. The moc file is included
// below because the Q_OBJECT class is declared in this source file, not in a header.
QTEST_MAIN(tst_CDiceApp)
#include "tst_CDiceApp.moc"
