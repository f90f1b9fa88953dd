#include "ProfileStore.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

namespace {

const QString Organization = QStringLiteral("TorvaneApp");
constexpr int SettingCount = 13;
constexpr int ProcessTimeout = 30000;

QString configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

QStringList clientArguments(const QString& application, const QStringList& command)
{
    return QStringList{Organization, application} + command;
}

struct ClientRun
{
    bool finished = false;
    int exitCode = -1;
    QStringList output;
    QByteArray errors;
};

ClientRun runClient(const QProcessEnvironment& environment, const QString& application,
                    const QStringList& command)
{
    QProcess client;
    client.setProcessEnvironment(environment);
    client.start(QStringLiteral(SETTINGS_CLIENT), clientArguments(application, command));
    client.closeWriteChannel();
    ClientRun run;
    run.finished =
        client.waitForFinished(ProcessTimeout) && client.exitStatus() == QProcess::NormalExit;
    run.exitCode = client.exitCode();
    run.output = QString::fromLocal8Bit(client.readAllStandardOutput())
                     .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    run.errors = client.readAllStandardError();
    return run;
}

// The values a load prints, in the order a save writes them; missing ones are absent.
std::vector<int32_t> loadedValues(const QStringList& output)
{
    std::vector<int32_t> values;
    for (const QString& line : output) {
        if (const std::optional<int32_t> value =
                ProfileStore::parseStoredValue(line.section(QLatin1Char('='), 1))) {
            values.push_back(*value);
        }
    }
    return values;
}

std::vector<int32_t> savedValues(int32_t first)
{
    std::vector<int32_t> values(SettingCount);
    for (int i = 0; i < SettingCount; ++i) {
        values[i] = first + i;
    }
    return values;
}

} // namespace

class tst_SettingsProcesses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void simultaneousSavesLeaveOneWholeFile();
    void missingConfigurationVariables_data();
    void missingConfigurationVariables();
};

void tst_SettingsProcesses::initTestCase()
{
    // The clients inherit this directory; the user's own settings must never be touched.
    QVERIFY2(!configHome().isEmpty(), "run through ctest, which gives the test its own settings");
}

void tst_SettingsProcesses::simultaneousSavesLeaveOneWholeFile()
{
    constexpr int ClientCount = 20;
    const QString application = QStringLiteral("simultaneous");
    const QString directory = configHome() + QLatin1Char('/') + Organization;
    const QString path = directory + QLatin1Char('/') + application + QStringLiteral(".conf");
    QFile::remove(path);

    std::vector<std::unique_ptr<QProcess>> clients;
    for (int i = 0; i < ClientCount; ++i) {
        auto client = std::make_unique<QProcess>();
        client->start(QStringLiteral(SETTINGS_CLIENT),
                      clientArguments(application,
                                      {QStringLiteral("save"), QString::number((i + 1) * 1000)}));
        clients.push_back(std::move(client));
    }
    // Every client holds its values, ready to save; then all are let go at once.
    for (const auto& client : clients) {
        while (!client->canReadLine()) {
            QVERIFY(client->waitForReadyRead(ProcessTimeout));
        }
        QCOMPARE(client->readLine(), QByteArray("ready\n"));
    }
    for (const auto& client : clients) {
        client->closeWriteChannel();
    }
    qint64 longestSave = 0;
    for (const auto& client : clients) {
        QVERIFY(client->waitForFinished(ProcessTimeout));
        QCOMPARE(client->exitStatus(), QProcess::NormalExit);
        QCOMPARE(client->exitCode(), 0);
        QCOMPARE(client->readAllStandardError(), QByteArray());
        const QString report = QString::fromLatin1(client->readAllStandardOutput()).trimmed();
        QVERIFY2(report.startsWith(QStringLiteral("saved in ")), qPrintable(report));
        longestSave = std::max(longestSave, report.section(QLatin1Char(' '), 2, 2).toLongLong());
    }
    // A save that found the file locked waits at least 100 ms before it tries again.
    QVERIFY2(longestSave >= 100, "no save found the file locked: the clients did not overlap");

    const QSettings saved(path, QSettings::IniFormat);
    QCOMPARE(saved.status(), QSettings::NoError);
    QCOMPARE(saved.allKeys().size(), SettingCount);
    QCOMPARE(QDir(directory).entryList(QDir::Files | QDir::Hidden),
             QStringList{application + QStringLiteral(".conf")});

    // Each save writes all thirteen values under the lock, so the last one wins them all.
    const ClientRun load =
        runClient(QProcessEnvironment::systemEnvironment(), application, {QStringLiteral("load")});
    QVERIFY(load.finished);
    const std::vector<int32_t> values = loadedValues(load.output);
    QCOMPARE(int(values.size()), SettingCount);
    const int32_t first = values.front();
    QVERIFY2(first % 1000 == 0 && first >= 1000 && first <= ClientCount * 1000,
             qPrintable(load.output.join(QLatin1Char(' '))));
    QCOMPARE(values, savedValues(first));
}

void tst_SettingsProcesses::missingConfigurationVariables_data()
{
    QTest::addColumn<bool>("withHome");
    QTest::addColumn<bool>("emptyConfigHome");

    QTest::newRow("no XDG_CONFIG_HOME") << true << false;
    QTest::newRow("empty XDG_CONFIG_HOME") << true << true;
    QTest::newRow("no HOME and no XDG_CONFIG_HOME") << false << false;
}

void tst_SettingsProcesses::missingConfigurationVariables()
{
    QFETCH(bool, withHome);
    QFETCH(bool, emptyConfigHome);

    const QTemporaryDir home(configHome() + QStringLiteral("/home-XXXXXX"));
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("HOME"));
    if (emptyConfigHome) {
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString());
    }
    if (withHome) {
        environment.insert(QStringLiteral("HOME"), home.path());
    }
    const QString application =
        QStringLiteral("torvane-test-%1").arg(QCoreApplication::applicationPid());

    const ClientRun where = runClient(environment, application, {QStringLiteral("where")});
    QVERIFY(where.finished);
    QCOMPARE(where.output.size(), 1);
    const QString path = where.output.front();
    if (withHome) {
        QCOMPARE(path, home.path() + QStringLiteral("/.config/TorvaneApp/") + application +
                           QStringLiteral(".conf"));
    }
    const QString userHome = qEnvironmentVariable("HOME");
    if (!userHome.isEmpty() && path.startsWith(userHome + QLatin1Char('/'))) {
        QSKIP("without HOME the store would use the user's own configuration directory");
    }

    // Without HOME the store falls back to a place outside the test's directories: remove
    // whatever the save adds there.
    const QFileInfo file(path);
    const QString organizationDirectory = file.path();
    const QString configDirectory = QFileInfo(organizationDirectory).path();
    const bool hadOrganizationDirectory = QFileInfo::exists(organizationDirectory);
    const bool hadConfigDirectory = QFileInfo::exists(configDirectory);
    const auto cleanUp = qScopeGuard([&] {
        QFile::remove(path);
        if (!hadOrganizationDirectory) {
            QDir().rmdir(organizationDirectory);
        }
        if (!hadConfigDirectory) {
            QDir().rmdir(configDirectory);
        }
    });

    const ClientRun save =
        runClient(environment, application, {QStringLiteral("save"), QStringLiteral("500")});
    QVERIFY(save.finished);
    QCOMPARE(save.exitCode, 0);
    QCOMPARE(save.output.value(0), QStringLiteral("ready"));
    QCOMPARE(save.errors, QByteArray());

    const ClientRun load = runClient(environment, application, {QStringLiteral("load")});
    QVERIFY(load.finished);
    QCOMPARE(load.exitCode, 0);
    QCOMPARE(load.errors, QByteArray());
    QCOMPARE(load.output.size(), SettingCount);
    const std::vector<int32_t> loaded = loadedValues(load.output);
    if (withHome || QFileInfo::exists(path)) {
        QCOMPARE(loaded, savedValues(500));
    } else {
        // A place the process may not write: it runs on the defaults.
        QCOMPARE(int(loaded.size()), 0);
    }
}

QTEST_GUILESS_MAIN(tst_SettingsProcesses)
#include "tst_SettingsProcesses.moc"
