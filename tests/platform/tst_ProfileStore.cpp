// SPDX-License-Identifier: MIT

#include "ProfileStore.h"
#include "SettingsFile.h"
#include "TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/mount.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Checks ProfileStore against real files: how stored text becomes an int32, how a save changes a
// user's file while keeping the rest of it, and how a save fails. The settings path follows
// XDG_CONFIG_HOME, which initTestCase points at a fresh directory before a store is made; two of
// the root-only tests point it elsewhere for a while and put it back. A typical case writes a
// file, reads and writes through a store, calls save and then looks at the disk. save gives
// std::nullopt on success and otherwise a Failure with the reason.
const QString Organization = QStringLiteral("TorvaneApp");
const QString DieInfo = QStringLiteral("DieInfo");
const QString Bonus = QStringLiteral("Bonus");
// No stored value the tests write is this, so it shows a value was not read.
constexpr int32_t Unread = -777;

// One integer setting as a table row. In the table below, the halves 1525 and 57600 stand for 1525
// * 65536 + 57600 = 100000000, and two halves of 65535 are the 32 bits of -1.
struct StoredValue
{
    const char* section;
    const char* key;
    int32_t value;
};

// What a save of unusual settings writes: both 32-bit limits, halves of the largest
// Maximum and Minimum the dialog allows, and a Minimum whose halves are all ones.
const StoredValue GoldenValues[] = {
    {"DieInfo", "Bonus", -1000},
    {"DieInfo", "Number", 1000},
    {"DieInfo", "Type", 12},
    {"DieInfo", "Roll", 10000},
    {"DieInfo", "MaxHigh", 1525},
    {"DieInfo", "MaxLow", 57600},
    {"DieInfo", "MinHigh", 65535},
    {"DieInfo", "MinLow", 65535},
    {"Options", "Audio", 0},
    {"Options", "Animation", 1},
    {"Options", "OnTop", 0},
    {"Window", "X", std::numeric_limits<int32_t>::min()},
    {"Window", "Y", std::numeric_limits<int32_t>::max()},
};

// Looked up on each call, so paths built from it follow the directory that initTestCase sets.
QString configHome()
{
    return qEnvironmentVariable("XDG_CONFIG_HOME");
}

// Puts the path together without asking the store, so a store that wrote to some other place would
// be noticed.
QString settingsPath(const QString& organization, const QString& application)
{
    return configHome() + QLatin1Char('/') + organization + QLatin1Char('/') + application +
           QStringLiteral(".conf");
}

// Every case uses a file of its own, so that none sees what another left.
QString applicationForThisRow(const char* function)
{
    // Callers pass Q_FUNC_INFO, the whole signature. The tag of the current row is added when the
    // test has a data table.
    QString name = QString::fromLatin1(function);
    if (const char* tag = QTest::currentDataTag()) {
        name += QLatin1Char('-') + QString::fromUtf8(tag);
    }
    // Each run of other characters becomes one hyphen, so a tag cannot bring a slash or a blank
    // into the path: "2^32" becomes "2-32".
    return name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
}

// The same seed gives the same bytes in every run, so a failure with them can be repeated. The
// array can start uninitialized because the loop sets each byte.
QByteArray randomBytes(quint32 seed, int size)
{
    QRandomGenerator generator(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = char(generator.bounded(256));
    }
    return bytes;
}

template <std::size_t Size>
QByteArray withNulBytes(const char (&text)[Size])
{
    // Size counts the NUL that ends the literal, hence the minus one. Without an explicit length
    // QByteArray would stop at the first NUL inside the text.
    return QByteArray(text, qsizetype(Size) - 1);
}

// The kind of file at the path itself, links not followed.
mode_t fileKind(const QString& path)
{
    struct stat status = {};
    // Gives 0 when lstat fails, for example because nothing is there. No file type has that value,
    // so a comparison with an expected kind then fails.
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? status.st_mode & S_IFMT : 0;
}

// A socket bound at the path, left there when the descriptor is closed.
bool makeSocket(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // sun_path is a short fixed array. A name that fills it completely is refused too, since the
    // zeroed structure must keep one byte for the terminating NUL.
    if (size_t(name.size()) >= sizeof(address.sun_path)) {
        return false;
    }
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // bind is what creates the file at the path; it is tried only when a descriptor was obtained.
    const bool bound =
        fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    if (fd >= 0) {
        ::close(fd);
    }
    return bound;
}

int32_t readBonus(const QString& organization, const QString& application)
{
    // A new store is made for each call, so the value comes from the disk and not from what an
    // earlier store held in memory.
    return ProfileStore(organization, application).GetProfileInt(DieInfo, Bonus, Unread);
}

// What stands in the way of a save. The data rows carry these as int, and the test compares them
// with the enumerators cast to int.
enum class Obstacle
{
    FileInPlaceOfDirectory,
    ReadOnlyDirectory,
    ReadOnlyFile,
    UnreadableFile,
};

} // namespace

class tst_ProfileStore : public QObject
{
    Q_OBJECT

private:
    // Holds the files of this run. QTemporaryDir deletes the directory along with the test object,
    // after the last case.
    std::unique_ptr<QTemporaryDir> m_configHome;

private Q_SLOTS:
    void initTestCase();
    void init();
    void parseStoredValue_data();
    void parseStoredValue();
    void saveWritesTheKnownFileAndReadsItBack();
    void missingFileGivesDefaults();
    void fileContents_data();
    void fileContents();
    void unknownKeysAndGroupsSurviveASave();
    void settingsFileIsADirectory();
    void userLinesSurviveByteForByte_data();
    void userLinesSurviveByteForByte();
    void unreadableValueKeepsItsLine_data();
    void unreadableValueKeepsItsLine();
    void notARegularFile_data();
    void notARegularFile();
    void symlinkToARegularFileIsSavedThrough_data();
    void symlinkToARegularFileIsSavedThrough();
    void symlinkWithoutATarget_data();
    void symlinkWithoutATarget();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void saveByRootKeepsOwnerGroupAndMode_data();
    void saveByRootKeepsOwnerGroupAndMode();
    void firstSaveByRootIsTheDirectoryOwners();
    void fullFileSystem_data();
    void fullFileSystem();
    void unwritableConfigurationDirectory_data();
    void unwritableConfigurationDirectory();
};

void tst_ProfileStore::initTestCase()
{
    // The user's own settings must never be touched.
    QVERIFY2(!configHome().isEmpty(), "run through ctest, which gives the test its own settings");
    // A fresh directory inside it, so files of an earlier run do not count; a store reads the
    // variable when it is made.
    m_configHome = std::make_unique<QTemporaryDir>(configHome() + QStringLiteral("/run-XXXXXX"));
    // A failure here makes Qt Test skip the test cases, so none of them runs without a directory
    // of its own.
    QVERIFY(m_configHome->isValid());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configHome->path()));
}

// Qt Test calls this before each case and forgets the failOnWarning patterns after a test, so
// setting them once in initTestCase would not be enough.
void tst_ProfileStore::init()
{
    // The store reports nothing, not even a warning, whatever it finds.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
}

void tst_ProfileStore::parseStoredValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<int>("value");

    const int int32Min = std::numeric_limits<int32_t>::min();
    const int int32Max = std::numeric_limits<int32_t>::max();
    QTest::newRow("digits") << QStringLiteral("42") << true << 42;
    QTest::newRow("zero") << QStringLiteral("0") << true << 0;
    QTest::newRow("negative") << QStringLiteral("-42") << true << -42;
    QTest::newRow("plus sign") << QStringLiteral("+7") << true << 7;
    // Accepted here, while the field parsers of NumberText refuse a signed zero.
    QTest::newRow("minus zero") << QStringLiteral("-0") << true << 0;
    QTest::newRow("leading zeros") << QStringLiteral("00000000000000000042") << true << 42;
    QTest::newRow("white space around") << QStringLiteral(" \t42 ") << true << 42;
    QTest::newRow("int32 max") << QStringLiteral("2147483647") << true << int32Max;
    QTest::newRow("int32 min") << QStringLiteral("-2147483648") << true << int32Min;
    // Numbers from 2^31 up to 2^32 - 1 are taken as the bits of an int32: 2147483648 - 4294967296
    // = -2147483648.
    QTest::newRow("2^31 as bit pattern") << QStringLiteral("2147483648") << true << int32Min;
    QTest::newRow("uint32 max is minus one") << QStringLiteral("4294967295") << true << -1;

    QTest::newRow("empty") << QString() << false << 0;
    QTest::newRow("blanks only") << QStringLiteral("  ") << false << 0;
    QTest::newRow("sign only") << QStringLiteral("-") << false << 0;
    // The first number beyond 32 bits is refused, neither saturated nor cut down to 0.
    QTest::newRow("2^32") << QStringLiteral("4294967296") << false << 0;
    QTest::newRow("11 digits") << QStringLiteral("99999999999") << false << 0;
    // A 64-bit sum that wrapped would read this as 42.
    QTest::newRow("2^64 plus 42") << QStringLiteral("18446744073709551658") << false << 0;
    QTest::newRow("below int32") << QStringLiteral("-2147483649") << false << 0;
    // The unsigned range holds only without a minus sign; cut to 32 bits, this text would give 1.
    QTest::newRow("negated uint32 max") << QStringLiteral("-4294967295") << false << 0;
    QTest::newRow("hex") << QStringLiteral("0x10") << false << 0;
    QTest::newRow("exponent") << QStringLiteral("1e3") << false << 0;
    QTest::newRow("fraction") << QStringLiteral("4.5") << false << 0;
    QTest::newRow("letter after") << QStringLiteral("12abc") << false << 0;
    QTest::newRow("blank inside") << QStringLiteral("1 2") << false << 0;
    QTest::newRow("digit grouping") << QStringLiteral("1,000") << false << 0;
    QTest::newRow("two signs") << QStringLiteral("--5") << false << 0;
    // Unicode counts these characters as decimal digits, and both rows spell 42 with them, but
    // only ASCII digits make a stored value.
    QTest::newRow("full-width digits") << QStringLiteral("\uFF14\uFF12") << false << 0;
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0664\u0662") << false << 0;
}

void tst_ProfileStore::parseStoredValue()
{
    QFETCH(QString, text);
    QFETCH(bool, parses);
    QFETCH(int, value);

    const std::optional<int32_t> parsed = ProfileStore::parseStoredValue(text);
    // Checked before the value is used, since an empty optional must not be dereferenced.
    QCOMPARE(parsed.has_value(), parses);
    if (parses) {
        QCOMPARE(*parsed, value);
    }
}

void tst_ProfileStore::saveWritesTheKnownFileAndReadsItBack()
{
    const QString application = QStringLiteral("torvane");
    {
        // This store ends with the block, and a second one does the reading below, so the values
        // compared there have been through the file.
        ProfileStore store(Organization, application);
        for (const StoredValue& stored : GoldenValues) {
            store.WriteProfileInt(QString::fromLatin1(stored.section),
                                  QString::fromLatin1(stored.key), stored.value);
        }
        QCOMPARE(store.save(), std::nullopt);
    }

    // TORVANE_GOLDEN_DIR must be defined by the build as a string literal, because it is joined to
    // the file name at compile time.
    QFile golden(QStringLiteral(TORVANE_GOLDEN_DIR "/torvane.conf"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    // All bytes are compared, so the order of sections and keys, the spacing and the line ends
    // count as well as the values.
    QCOMPARE(TestFiles::read(settingsPath(Organization, application)), golden.readAll());

    const ProfileStore reread(Organization, application);
    for (const StoredValue& stored : GoldenValues) {
        QCOMPARE(reread.GetProfileInt(QString::fromLatin1(stored.section),
                                      QString::fromLatin1(stored.key), Unread),
                 stored.value);
    }
}

void tst_ProfileStore::missingFileGivesDefaults()
{
    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const ProfileStore store(Organization, application);
    QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 3);
    QCOMPARE(store.GetProfileInt(QStringLiteral("Window"), QStringLiteral("X"), 100), 100);
    // Reading defaults must not create the file.
    QVERIFY(!QFileInfo::exists(settingsPath(Organization, application)));
}

void tst_ProfileStore::fileContents_data()
{
    QTest::addColumn<QByteArray>("contents");
    // What the first read has to give. Unread, the default readBonus passes, marks rows whose
    // value must count as absent.
    QTest::addColumn<int>("bonus");

    const QByteArray section = "[DieInfo]\n";
    QTest::newRow("plain") << section + "Bonus=42\n" << 42;
    QTest::newRow("negative") << section + "Bonus=-42\n" << -42;
    QTest::newRow("plus sign") << section + "Bonus=+7\n" << 7;
    QTest::newRow("blanks around") << section + "  Bonus  =  42  \n" << 42;
    QTest::newRow("tabs around") << section + "Bonus=\t42\t\n" << 42;
    QTest::newRow("quoted with blanks") << section + "Bonus=\" 42 \"\n" << 42;
    QTest::newRow("comment after value") << section + "Bonus=3 ; three\n" << 3;
    QTest::newRow("comment after a tab and '#'") << section + "Bonus=2\t# two\n" << 2;
    // A ';' starts a comment even right after the value, but a '#' needs a blank or a tab before
    // it: "2#two" further down is no number.
    QTest::newRow("comment after ';' without blanks") << section + "Bonus=2;two\n" << 2;
    // The mark is passed over only at the very start of the file. In the later row with a newline
    // before it, the header line no longer opens the section and the key is not found.
    QTest::newRow("byte order mark") << "\xef\xbb\xbf" + section + "Bonus=42\n" << 42;
    QTest::newRow("carriage returns") << QByteArray("[DieInfo]\r\nBonus=42\r\n") << 42;
    QTest::newRow("no final newline") << section + "Bonus=42" << 42;
    QTest::newRow("uint32 max") << section + "Bonus=4294967295\n" << -1;
    QTest::newRow("int32 min") << section + "Bonus=-2147483648\n"
                               << std::numeric_limits<int>::min();
    QTest::newRow("other sections around")
        << "[Options]\nAudio=0\n" + section + "Bonus=42\n[Window]\nX=5\n"
        << 42;
    // Both [DieInfo] parts count as one section, and the key stands only in the first.
    QTest::newRow("section repeated")
        << section + "Bonus=42\n[Options]\nAudio=0\n" + section + "Number=3\n"
        << 42;
    // The last line decides even when it cannot be read: "Bonus=1" and "Bonus=2" give 2, while
    // "Bonus=2" and "Bonus=x" give Unread and not 2.
    QTest::newRow("duplicate key, last wins") << section + "Bonus=1\nBonus=2\n" << 2;

    QTest::newRow("empty file") << QByteArray() << Unread;
    QTest::newRow("empty value") << section + "Bonus=\n" << Unread;
    QTest::newRow("key without value") << section + "Bonus\n" << Unread;
    QTest::newRow("sign only") << section + "Bonus=-\n" << Unread;
    QTest::newRow("hex") << section + "Bonus=0x10\n" << Unread;
    QTest::newRow("exponent") << section + "Bonus=1e3\n" << Unread;
    QTest::newRow("fraction") << section + "Bonus=4.5\n" << Unread;
    QTest::newRow("words") << section + "Bonus=forty-two\n" << Unread;
    QTest::newRow("2^32") << section + "Bonus=4294967296\n" << Unread;
    QTest::newRow("11 digits") << section + "Bonus=99999999999\n" << Unread;
    QTest::newRow("below int32") << section + "Bonus=-2147483649\n" << Unread;
    QTest::newRow("list") << section + "Bonus=1,2\n" << Unread;
    QTest::newRow("list of one") << section + "Bonus=5,\n" << Unread;
    // QSettings would turn @Variant and @ByteArray texts into typed values. Here they are just
    // text that is no number.
    QTest::newRow("variant") << section + "Bonus=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n" << Unread;
    QTest::newRow("byte array") << section + "Bonus=@ByteArray(42)\n" << Unread;
    QTest::newRow("duplicate key, last unreadable") << section + "Bonus=2\nBonus=x\n" << Unread;
    QTest::newRow("'#' right after the digits") << section + "Bonus=2#two\n" << Unread;
    QTest::newRow("byte order mark not at the start") << "\n\xef\xbb\xbf" + section + "Bonus=42\n"
                                                      << Unread;
    QTest::newRow("wrong section") << QByteArray("[Options]\nBonus=42\n") << Unread;
    QTest::newRow("no section") << QByteArray("Bonus=42\n") << Unread;
    QTest::newRow("very long value") << section + "Bonus=" + QByteArray(1 << 20, '9') + '\n'
                                     << Unread;
    QTest::newRow("random bytes") << randomBytes(42, 4096) << Unread;
    // The length is given because the literal holds NUL bytes. It is split after \x7f because the
    // E of the next part would otherwise be read as another hex digit.
    QTest::newRow("binary") << QByteArray("\x7f"
                                          "ELF\x02\x01\x01\0\0\0\xff\xfe\0[\0=\n",
                                          17)
                            << Unread;
    QTest::newRow("nul bytes") << QByteArray(4096, '\0') << Unread;

    // Each of the 1048576 newlines becomes a line "x", about 2 MiB in all and so below the size
    // limit. The key after them must still be found.
    QTest::newRow("many lines without '=' in the section")
        << section + QByteArray(1 << 20, '\n').replace("\n", "x\n") + "Bonus=42\n"
        << 42;
    QTest::newRow("very long line before")
        << QByteArray(1 << 20, 'x') + '\n' + section + "Bonus=42\n"
        << 42;
}

// Each row is read and then saved over, including the binary ones: whatever the file held, the
// save must succeed and a new store must read back the 5.
void tst_ProfileStore::fileContents()
{
    QFETCH(QByteArray, contents);
    QFETCH(int, bonus);

    const QString application = applicationForThisRow(Q_FUNC_INFO);
    TestFiles::write(settingsPath(Organization, application), contents);
    QCOMPARE(readBonus(Organization, application), bonus);

    {
        ProfileStore store(Organization, application);
        store.WriteProfileInt(DieInfo, Bonus, 5);
        QCOMPARE(store.save(), std::nullopt);
    }
    QCOMPARE(readBonus(Organization, application), 5);
}

void tst_ProfileStore::unknownKeysAndGroupsSurviveASave()
{
    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(Organization, application);
    // The file holds things this test never names to the store: a key before any section, a
    // neighbour of Bonus and a whole section.
    TestFiles::write(path, "top=level\n"
                           "[DieInfo]\nBonus=1\nNote=kept by hand\n"
                           "[Custom]\nname=value\nlist=a, b\n");
    {
        ProfileStore store(Organization, application);
        store.WriteProfileInt(DieInfo, Bonus, 2);
        // The file has no [Window] section, so the save has to add one.
        store.WriteProfileInt(QStringLiteral("Window"), QStringLiteral("X"), 3);
        QCOMPARE(store.save(), std::nullopt);
    }

    // Read with QSettings and not with the store, so another INI reader must make sense of the
    // file too. It returns the numbers as strings.
    const QSettings saved(path, QSettings::IniFormat);
    QCOMPARE(saved.status(), QSettings::NoError);
    // QSettings gives keys that stand before the first section header without a group name.
    QCOMPARE(saved.value(QStringLiteral("top")), QStringLiteral("level"));
    QCOMPARE(saved.value(QStringLiteral("DieInfo/Note")), QStringLiteral("kept by hand"));
    QCOMPARE(saved.value(QStringLiteral("Custom/name")), QStringLiteral("value"));
    // QSettings splits an unquoted value at its commas and drops the blank after each.
    QCOMPARE(saved.value(QStringLiteral("Custom/list")),
             QStringList({QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(saved.value(QStringLiteral("DieInfo/Bonus")), QStringLiteral("2"));
    QCOMPARE(saved.value(QStringLiteral("Window/X")), QStringLiteral("3"));
}

void tst_ProfileStore::settingsFileIsADirectory()
{
    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(Organization, application);
    // Makes the settings path itself a directory, not only the directories above it.
    QVERIFY(QDir().mkpath(path));

    {
        ProfileStore store(Organization, application);
        QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 3);
        // The write only changes what the store holds; the trouble with the path comes out when
        // save is called.
        store.WriteProfileInt(DieInfo, Bonus, 5);
        QCOMPARE(store.save(), Failure{QStringLiteral("it is not a regular file")});
    }

    QVERIFY(QFileInfo(path).isDir());
    QCOMPARE(readBonus(Organization, application), Unread);
}

void tst_ProfileStore::unwritableConfigurationDirectory_data()
{
    QTest::addColumn<int>("obstacle");
    // What a read with the default 3 gives: 42 from the file where it can be read, otherwise 3.
    QTest::addColumn<int>("loaded");
    QTest::addColumn<QString>("problem");

    QTest::newRow("file in place of the directory")
        << int(Obstacle::FileInPlaceOfDirectory) << 3 << QStringLiteral("Not a directory");
    QTest::newRow("read-only directory")
        << int(Obstacle::ReadOnlyDirectory) << 42 << QStringLiteral("Permission denied");
    // The directory stays writable, and renaming a new file over the old one needs no more than
    // that. The save must still respect the mode of the file and refuse.
    QTest::newRow("read-only file")
        << int(Obstacle::ReadOnlyFile) << 42 << QStringLiteral("Permission denied");
    // Saving only what could be read would lose all the rest.
    QTest::newRow("unreadable file")
        << int(Obstacle::UnreadableFile) << 3 << QStringLiteral("Permission denied");
}

void tst_ProfileStore::unwritableConfigurationDirectory()
{
    QFETCH(int, obstacle);
    QFETCH(int, loaded);
    QFETCH(QString, problem);

    // Here the row's name serves as the organization, so each row has a directory of its own whose
    // permissions it can change.
    const QString organization = applicationForThisRow(Q_FUNC_INFO);
    const QString directory = configHome() + QLatin1Char('/') + organization;
    const QString application = QStringLiteral("torvane");
    const QString path = settingsPath(organization, application);
    const bool fileInPlaceOfDirectory = obstacle == int(Obstacle::FileInPlaceOfDirectory);
    // The file that is on disk before the save must be there unchanged after it.
    const QString keptFile = fileInPlaceOfDirectory ? directory : path;
    // In the first row a plain file occupies the place of the organization's directory, so that
    // file is the one to be kept, and there is no settings file at all.
    const QByteArray before = fileInPlaceOfDirectory ? QByteArray("not a directory\n")
                                                     : QByteArray("[DieInfo]\nBonus=42\n");
    // The first row needs no permission bits and so runs for root as well.
    if (!fileInPlaceOfDirectory && geteuid() == 0) {
        QSKIP("root reads and writes wherever it likes");
    }

    TestFiles::write(keptFile, before);
    const QString restricted = obstacle == int(Obstacle::ReadOnlyDirectory) ? directory : path;
    // Gives the owner all access again. The execute bit is for the directory, which cannot be
    // entered without it.
    const auto restoreAccess = [&] {
        return QFile::setPermissions(restricted, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                     QFileDevice::ExeOwner);
    };
    // A failing check returns from the function at once, so the guard is what restores access
    // then. Without it the temporary directory might not be removable.
    const auto restoreOnFailure = qScopeGuard(restoreAccess);
    if (!fileInPlaceOfDirectory) {
        // Write permission alone makes the file unreadable. The other rows keep read and execute,
        // so the directory can still be entered and the 42 read.
        QVERIFY(QFile::setPermissions(restricted,
                                      obstacle == int(Obstacle::UnreadableFile)
                                          ? QFileDevice::WriteOwner
                                          : QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    }

    {
        ProfileStore store(organization, application);
        QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), loaded);
        store.WriteProfileInt(DieInfo, Bonus, 5);
        QCOMPARE(store.save(), Failure{problem});
    }

    // Access has to come back before the file is read again. The first row leaves this out, since
    // its restricted path does not exist and setting permissions on it would fail.
    QVERIFY(fileInPlaceOfDirectory || restoreAccess());
    QCOMPARE(TestFiles::read(keptFile), before);
    // A lock or temporary file left behind would show here, hidden or not. For the first row this
    // lists the configuration home itself, so no earlier test may leave a regular file directly in
    // it.
    QCOMPARE(QDir(QFileInfo(keptFile).path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QFileInfo(keptFile).fileName()});
}

void tst_ProfileStore::userLinesSurviveByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    // The whole file expected after the save. Key names are matched with their case, so in the
    // first row "bonus=7" and "BONUS = 8" stay while "Bonus=1" changes.
    QTest::addColumn<QByteArray>("after");

    // Every row saves Bonus=2 in [DieInfo] and X=3 in [Window].
    QTest::newRow("comments, blank lines, keys of other case")
        << QByteArray("; my notes\n\n[DieInfo]\n# about the bonus\nbonus=7\nBonus=1\n"
                      "BONUS = 8\nNote=kept by hand\n\n[Custom]\nname=value\nlist=a, b\n")
        << QByteArray("; my notes\n\n[DieInfo]\n# about the bonus\nbonus=7\nBonus=2\n"
                      "BONUS = 8\nNote=kept by hand\n\n[Custom]\nname=value\nlist=a, b\n"
                      "\n[Window]\nX=3\n");
    // Byte sequences such as ff fe, c3 28 and ed a0 80 are not valid UTF-8, so a save that decoded
    // the file and encoded it again would change them.
    QTest::newRow("invalid UTF-8 and NUL bytes")
        << withNulBytes(
               "\xff\xfe\0\x80\n[DieInfo]\nBonus=1\nkey\0=\xc3\x28\0\n[Window]\n\xed\xa0\x80\n")
        << withNulBytes("\xff\xfe\0\x80\n[DieInfo]\nBonus=2\nkey\0=\xc3\x28\0\n[Window]"
                        "\n\xed\xa0\x80\nX=3\n");
    // Added lines take the line ends of the file, the blank line before a new section included.
    QTest::newRow("carriage returns")
        << QByteArray("[DieInfo]\r\nBonus=1\r\nOther=x\r\n")
        << QByteArray("[DieInfo]\r\nBonus=2\r\nOther=x\r\n\r\n[Window]\r\nX=3\r\n");
    // "Y=7" has to get its newline before "X=3" can follow it.
    QTest::newRow("no final newline")
        << QByteArray("[Window]\nY=7") << QByteArray("[Window]\nY=7\nX=3\n\n[DieInfo]\nBonus=2\n");
    // [Window] occurs twice. The new key goes after "Y=2", the last line of the later part, and
    // stays ahead of the blank line that separates it from [End].
    QTest::newRow("missing key goes to the section's last line")
        << QByteArray("[Window]\nY=1\n\n[DieInfo]\nBonus=1\n\n[Window]\n; kept\nY=2\n\n[End]\n")
        << QByteArray(
               "[Window]\nY=1\n\n[DieInfo]\nBonus=2\n\n[Window]\n; kept\nY=2\nX=3\n\n[End]\n");
    // Each "Bonus" line gets the new value, the unreadable one too, so the result does not depend
    // on which line a reader picks.
    QTest::newRow("duplicates all rewritten")
        << QByteArray("[DieInfo]\nBonus=1\nBonus=x\n[Window]\nX=9\n")
        << QByteArray("[DieInfo]\nBonus=2\nBonus=2\n[Window]\nX=3\n");
    // Only the characters of the value change; indentation and the blanks on both sides of it
    // stay.
    QTest::newRow("blanks around the key and '='")
        << QByteArray("[DieInfo]\n  Bonus = 3\n[Window]\n\tX\t=\t1   \n")
        << QByteArray("[DieInfo]\n  Bonus = 2\n[Window]\n\tX\t=\t3   \n");
    QTest::newRow("comment after ';'")
        << QByteArray("[DieInfo]\nBonus=3 ; I always roll with a bonus\n[Window]\nX=1;left\n")
        << QByteArray("[DieInfo]\nBonus=2 ; I always roll with a bonus\n[Window]\nX=3;left\n");
    QTest::newRow("comment after '#'")
        << QByteArray("[DieInfo]\nBonus=7\t# seven, by hand\n[Window]\nX = 1 #\n")
        << QByteArray("[DieInfo]\nBonus=2\t# seven, by hand\n[Window]\nX = 3 #\n");
    // The quotes go away with the old value. A ';' inside them belongs to the value, and the one
    // after them starts the comment.
    QTest::newRow("quoted value, quoted ';' and '#'")
        << QByteArray("[DieInfo]\nBonus = \"4\" ; four\n[Window]\nX=\"1 ;#\" ; kept\n")
        << QByteArray("[DieInfo]\nBonus = 2 ; four\n[Window]\nX=3 ; kept\n");
    // In "1#2 #note" the first '#' follows a digit and belongs to the value, the second follows a
    // blank and starts the comment. So "1#2" as a whole gives way to "2".
    QTest::newRow("'#' inside a value starts no comment")
        << QByteArray("[DieInfo]\nBonus=1#2 #note\n")
        << QByteArray("[DieInfo]\nBonus=2 #note\n"
                      "\n[Window]\nX=3\n");
    QTest::newRow("no value before a comment")
        << QByteArray("[DieInfo]\nBonus= ; none yet\n[Window]\nX=\n")
        << QByteArray("[DieInfo]\nBonus=2 ; none yet\n[Window]\nX=3\n");
    // A blank is added before the '#', because "2#none" would be read back as a value that is no
    // number.
    QTest::newRow("no value before '#' right after '='") << QByteArray("[DieInfo]\nBonus=#none\n")
                                                         << QByteArray("[DieInfo]\nBonus=2 #none\n"
                                                                       "\n[Window]\nX=3\n");
    // "+2" and the quoted "0003" already mean 2 and 3, so these lines are left alone instead of
    // being put into the store's own spelling.
    QTest::newRow("values already saved keep their spelling")
        << QByteArray("[DieInfo]\nBonus=+2 ; two\n[Window]\nX=\"0003\"\n")
        << QByteArray("[DieInfo]\nBonus=+2 ; two\n[Window]\nX=\"0003\"\n");
    QTest::newRow("byte order mark")
        << QByteArray("\xef\xbb\xbf[DieInfo]\nBonus=1 ; one\n")
        << QByteArray("\xef\xbb\xbf[DieInfo]\nBonus=2 ; one\n\n[Window]\nX=3\n");
    // A file with only the mark counts as empty: the first section follows the mark directly,
    // without a blank line.
    QTest::newRow("byte order mark alone")
        << QByteArray("\xef\xbb\xbf")
        << QByteArray("\xef\xbb\xbf[DieInfo]\nBonus=2\n\n[Window]\nX=3\n");
    QTest::newRow("carriage returns and comments")
        << QByteArray("; mine\r\n[DieInfo]\r\n Bonus = 1 ; one\r\n[Window]\r\nX=1\t# one\r\n")
        << QByteArray("; mine\r\n[DieInfo]\r\n Bonus = 2 ; one\r\n[Window]\r\nX=3\t# one\r\n");
    // Text after the closing bracket does not spoil a header, but a missing bracket does:
    // "[Window" opens no section, its "X=1" stays, and a proper [Window] is added at the end.
    QTest::newRow("section header with text after it")
        << QByteArray("[DieInfo] ; dice\nBonus=1\n[Window\nX=1\n")
        << QByteArray("[DieInfo] ; dice\nBonus=2\n[Window\nX=1\n\n[Window]\nX=3\n");
}

void tst_ProfileStore::userLinesSurviveByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);

    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(Organization, application);
    TestFiles::write(path, before);
    // Nothing is read through this store before it is written to, so the save must keep the user's
    // lines without help from an earlier GetProfileInt.
    ProfileStore store(Organization, application);
    store.WriteProfileInt(DieInfo, Bonus, 2);
    store.WriteProfileInt(QStringLiteral("Window"), QStringLiteral("X"), 3);
    QCOMPARE(store.save(), std::nullopt);
    QCOMPARE(TestFiles::read(path), after);
}

void tst_ProfileStore::unreadableValueKeepsItsLine_data()
{
    QTest::addColumn<int>("written");
    QTest::addColumn<QByteArray>("after");

    // The value runs up to the blank before the ';', so "two, by hand" is one value and is
    // replaced as a whole.
    const QByteArray unreadable = "[DieInfo]\nBonus = two, by hand ; mine\n";
    QTest::newRow("the default it read as, written back") << 3 << unreadable;
    QTest::newRow("a new value") << 5 << QByteArray("[DieInfo]\nBonus = 5 ; mine\n");
}

// A value that is no number reads as the default; writing that default back is nothing new.
void tst_ProfileStore::unreadableValueKeepsItsLine()
{
    QFETCH(int, written);
    QFETCH(QByteArray, after);

    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(Organization, application);
    TestFiles::write(path, "[DieInfo]\nBonus = two, by hand ; mine\n");
    ProfileStore store(Organization, application);
    // WriteProfileInt takes no default, so it is this read that ties the 3 to the unreadable line.
    QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 3);
    store.WriteProfileInt(DieInfo, Bonus, written);
    QCOMPARE(store.save(), std::nullopt);
    QCOMPARE(TestFiles::read(path), after);
}

void tst_ProfileStore::notARegularFile_data()
{
    // The file type bits of st_mode, which the test both switches on and compares with lstat
    // results.
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("throughLink");

    QTest::newRow("FIFO") << int(S_IFIFO) << false;
    QTest::newRow("symbolic link to a FIFO") << int(S_IFIFO) << true;
    QTest::newRow("symbolic link to a socket") << int(S_IFSOCK) << true;
    QTest::newRow("symbolic link to a device") << int(S_IFCHR) << true;
    QTest::newRow("symbolic link to a directory") << int(S_IFDIR) << true;
}

// Read as no file, without blocking, and never replaced: the save fails and says why.
void tst_ProfileStore::notARegularFile()
{
    QFETCH(int, kind);
    QFETCH(bool, throughLink);

    const QString organization = applicationForThisRow(Q_FUNC_INFO);
    const QString application = QStringLiteral("torvane");
    const QString path = settingsPath(organization, application);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // A link's target lies outside the organization's directory, where the listing at the end
    // expects a single entry. Without a link the special file stands at the settings path itself.
    QString target =
        throughLink ? m_configHome->filePath(organization + QStringLiteral("-target")) : path;
    // A socket's path must be short.
    const QTemporaryDir socketDirectory(QStringLiteral("/tmp/torvane-XXXXXX"));
    switch (kind) {
    case S_IFIFO:
        // Opening a FIFO for reading normally waits for a writer, and there is none here, so a
        // store that opened it that way would hang.
        QVERIFY(::mkfifo(QFile::encodeName(target).constData(), 0600) == 0);
        break;
    case S_IFSOCK:
        QVERIFY(socketDirectory.isValid());
        target = socketDirectory.filePath(QStringLiteral("socket"));
        QVERIFY(makeSocket(target));
        break;
    case S_IFCHR:
        // This device exists already, so it is not made but only checked. It must still be a
        // device after the failed save.
        target = QStringLiteral("/dev/null");
        QCOMPARE(fileKind(target), mode_t(S_IFCHR));
        break;
    case S_IFDIR:
        QVERIFY(QDir().mkpath(target));
        break;
    }
    if (throughLink) {
        QVERIFY(QFile::link(target, path));
    }

    {
        ProfileStore store(organization, application);
        QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 3);
        store.WriteProfileInt(DieInfo, Bonus, 5);
        QCOMPARE(store.save(), Failure{QStringLiteral("it is not a regular file")});
    }

    // Both ends are looked at without following links. A save that replaced either of them would
    // have left a regular file there.
    QCOMPARE(fileKind(path), mode_t(throughLink ? S_IFLNK : kind));
    QCOMPARE(fileKind(target), mode_t(kind));
    if (throughLink) {
        QCOMPARE(QFileInfo(path).symLinkTarget(), target);
    }
    // QDir::System is needed because QDir otherwise leaves out FIFOs, sockets and devices. Nothing
    // but the settings path may be in the directory.
    QCOMPARE(QDir(QFileInfo(path).path())
                 .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QFileInfo(path).fileName()});
}

void tst_ProfileStore::symlinkToARegularFileIsSavedThrough_data()
{
    // "ABSOLUTE" is a marker that the test swaps for the target's full path. Other text goes into
    // the link as it stands.
    QTest::addColumn<QString>("linkText");
    QTest::addColumn<bool>("viaSecondLink");

    QTest::newRow("absolute link") << QStringLiteral("ABSOLUTE") << false;
    QTest::newRow("relative link") << QStringLiteral("../dotfiles/torvane.conf") << false;
    QTest::newRow("link to a link") << QStringLiteral("ABSOLUTE") << true;
}

// As dotfile managers keep them: the link stays, its target is replaced, keeping its mode.
void tst_ProfileStore::symlinkToARegularFileIsSavedThrough()
{
    QFETCH(QString, linkText);
    QFETCH(bool, viaSecondLink);

    const QString organization = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(organization, QStringLiteral("torvane"));
    // Going through the organization's directory and up again names the file that the relative
    // link reaches from there. The rows share this target, so each writes it anew.
    const QString target = configHome() + QLatin1Char('/') + organization +
                           QStringLiteral("/../dotfiles/torvane.conf");
    TestFiles::write(target, "; mine\n[DieInfo]\nBonus=1\n");
    // With the common umask 022 a new file would get 0644, so finding 0640 at the end shows that
    // the mode was carried over.
    QVERIFY(::chmod(QFile::encodeName(target).constData(), 0640) == 0);
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    // canonicalFilePath gives an empty string for a missing file, so the target has to be written
    // before this.
    const QString pointsTo =
        linkText == QLatin1String("ABSOLUTE") ? QFileInfo(target).canonicalFilePath() : linkText;
    const QString firstLink = viaSecondLink ? path + QStringLiteral(".second") : path;
    // The text is stored as given, and a relative one is resolved from the directory of the link.
    QVERIFY(::symlink(QFile::encodeName(pointsTo).constData(),
                      QFile::encodeName(firstLink).constData()) == 0);
    // The chain is then path, path.second, target, and the save has to follow both steps.
    if (viaSecondLink) {
        QVERIFY(QFile::link(firstLink, path));
    }

    {
        ProfileStore store(organization, QStringLiteral("torvane"));
        QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 1);
        store.WriteProfileInt(DieInfo, Bonus, 5);
        QCOMPARE(store.save(), std::nullopt);
    }

    QCOMPARE(fileKind(path), mode_t(S_IFLNK));
    QCOMPARE(fileKind(firstLink), mode_t(S_IFLNK));
    // symLinkTarget gives an absolute path even for a relative link, so one comparison serves all
    // rows.
    QCOMPARE(QFile::symLinkTarget(firstLink), QFileInfo(target).canonicalFilePath());
    QCOMPARE(TestFiles::read(target), QByteArray("; mine\n[DieInfo]\nBonus=5\n"));
    struct stat status = {};
    QVERIFY(::stat(QFile::encodeName(target).constData(), &status) == 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0640));
}

void tst_ProfileStore::symlinkWithoutATarget_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QString>("problem");

    QTest::newRow("target not made yet") << false << QString();
    // This is the C library's message for ELOOP.
    QTest::newRow("links in a loop") << true << QStringLiteral("Too many levels of symbolic links");
}

// A link to a file not there yet gets its file; links that never end at one are reported.
void tst_ProfileStore::symlinkWithoutATarget()
{
    QFETCH(bool, loop);
    QFETCH(QString, problem);

    const QString organization = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(organization, QStringLiteral("torvane"));
    QVERIFY(QDir().mkpath(QFileInfo(path).path()));
    const QString target = loop ? path : path + QStringLiteral(".target");
    const QString second = path + QStringLiteral(".second");
    QVERIFY(QFile::link(second, path));
    // In the loop row the second link points back to the first, so following them never ends.
    // Otherwise it points to a file that does not exist.
    QVERIFY(QFile::link(target, second));

    ProfileStore store(organization, QStringLiteral("torvane"));
    QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 3);
    store.WriteProfileInt(DieInfo, Bonus, 5);
    QCOMPARE(store.save(),
             problem.isEmpty() ? std::nullopt : std::optional<Failure>(Failure{problem}));
    // Both links must still be links, whether the save succeeded or not.
    QCOMPARE(fileKind(path), mode_t(S_IFLNK));
    QCOMPARE(fileKind(second), mode_t(S_IFLNK));
    if (!loop) {
        // The new file appears where the chain ends and holds only what was written through the
        // store.
        QCOMPARE(TestFiles::read(target), QByteArray("[DieInfo]\nBonus=5\n"));
    }
}

void tst_ProfileStore::fileSizeLimit_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<int>("written");
    QTest::addColumn<QString>("problem");

    const QString tooLarge = QStringLiteral("it is larger than 16 MiB, too large to be settings");
    // "Bonus=42" becomes "Bonus=5", a byte less, or "Bonus=12345", three bytes more.
    QTest::newRow("at the limit") << SettingsFile::MaximumSize << 5 << QString();
    QTest::newRow("one byte over") << SettingsFile::MaximumSize + 1 << 5 << tooLarge;
    // The new value adds three bytes to a file two bytes below the limit, which makes it one byte
    // too large. Unlike the row before, this file is still read.
    QTest::newRow("growing past the limit")
        << SettingsFile::MaximumSize - 2 << 12345
        << QStringLiteral(
               "with the new values it would be larger than 16 MiB, too large to be settings");
}

// A file that large is no settings of ours: it is not read, and not replaced by a file that
// holds only what was read of it; nor is one replaced by a file that would be that large.
void tst_ProfileStore::fileSizeLimit()
{
    QFETCH(qint64, size);
    QFETCH(int, written);
    QFETCH(QString, problem);

    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(Organization, application);
    const QByteArray start = "[DieInfo]\nBonus=42\n;";
    // The filler is chosen so that the file has exactly the given size: 20 bytes of start, size -
    // 21 times 'x' and a newline. As start ends in ';', the filler is one long comment.
    QByteArray contents = start + QByteArray(qsizetype(size) - start.size() - 1, 'x') + '\n';
    TestFiles::write(path, contents);

    ProfileStore store(Organization, application);
    // A file over the limit reads as if it were missing, so the default 3 comes back.
    QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), size <= SettingsFile::MaximumSize ? 42 : 3);
    store.WriteProfileInt(DieInfo, Bonus, written);
    QCOMPARE(store.save(),
             problem.isEmpty() ? std::nullopt : std::optional<Failure>(Failure{problem}));
    if (problem.isEmpty()) {
        // After a successful save only the value may differ. Otherwise contents stays as it was
        // written, and the file must still match it.
        contents.replace(0, start.size(),
                         "[DieInfo]\nBonus=" + QByteArray::number(written) + "\n;");
    }
    QVERIFY(TestFiles::read(path) == contents);
}

void tst_ProfileStore::saveByRootKeepsOwnerGroupAndMode_data()
{
    QTest::addColumn<uint>("owner");
    QTest::addColumn<uint>("group");
    QTest::addColumn<uint>("mode");

    // The ids need not belong to an account, since chown takes any number.
    QTest::newRow("another user's read-only file") << 12345U << 23456U << 0444U;
    QTest::newRow("no permissions at all") << 12345U << 23456U << 0000U;
    QTest::newRow("root's file in a group set with chgrp") << 0U << 23456U << 0640U;
    QTest::newRow("set-group-id bit") << 12345U << 23456U << 02660U;
}

// As "sudo -E torvane" runs it: the file stays the user's, or every later save of theirs fails.
void tst_ProfileStore::saveByRootKeepsOwnerGroupAndMode()
{
    QFETCH(uint, owner);
    QFETCH(uint, group);
    QFETCH(uint, mode);
    if (geteuid() != 0) {
        QSKIP("only root can give a file away");
    }

    const QString application = applicationForThisRow(Q_FUNC_INFO);
    const QString path = settingsPath(Organization, application);
    TestFiles::write(path, "[DieInfo]\nBonus=1\n");
    const QByteArray name = QFile::encodeName(path);
    QVERIFY(::chown(name.constData(), owner, group) == 0);
    // The mode is set after the owner, because a change of owner can clear the set-id bits.
    QVERIFY(::chmod(name.constData(), mode) == 0);

    ProfileStore store(Organization, application);
    store.WriteProfileInt(DieInfo, Bonus, 5);
    QCOMPARE(store.save(), std::nullopt);

    QCOMPARE(TestFiles::read(path), QByteArray("[DieInfo]\nBonus=5\n"));
    struct stat status = {};
    QVERIFY(::stat(name.constData(), &status) == 0);
    QCOMPARE(uint(status.st_uid), owner);
    QCOMPARE(uint(status.st_gid), group);
    // The mask 07777 keeps the set-id and sticky bits along with the permissions and drops the
    // file type.
    QCOMPARE(uint(status.st_mode & 07777), mode);
}

// Nor does a first save by root leave a file or a directory the user cannot write.
void tst_ProfileStore::firstSaveByRootIsTheDirectoryOwners()
{
    if (geteuid() != 0) {
        QSKIP("only root can give a file away");
    }
    constexpr uid_t User = 12345;
    constexpr gid_t Group = 23456;
    const QString home = m_configHome->filePath(applicationForThisRow(Q_FUNC_INFO));
    QVERIFY(QDir().mkpath(home));
    // Only this directory is given to the user. The organization's directory and the file do not
    // exist yet, so the save has to make both and take their owner from here.
    QVERIFY(::chown(QFile::encodeName(home).constData(), User, Group) == 0);
    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    // Later tests build their paths from this variable, so it is put back even when a check ends
    // the test early.
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", configHome); });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home));

    // Made only after the variable is set, because the store reads it when it is constructed.
    ProfileStore store(Organization, QStringLiteral("torvane"));
    store.WriteProfileInt(DieInfo, Bonus, 5);
    QCOMPARE(store.save(), std::nullopt);

    for (const QString& made : {home + QLatin1Char('/') + Organization, store.fileName()}) {
        struct stat status = {};
        QVERIFY(::stat(QFile::encodeName(made).constData(), &status) == 0);
        QCOMPARE(status.st_uid, User);
        QCOMPARE(status.st_gid, Group);
    }
}

void tst_ProfileStore::fullFileSystem_data()
{
    QTest::addColumn<bool>("noFreeInode");

    QTest::newRow("no free block") << false;
    QTest::newRow("no free inode") << true;
}

// The reason is the file system's, whichever of the lock, the temporary file or its contents
// it stops; the file stays as it was.
void tst_ProfileStore::fullFileSystem()
{
    QFETCH(bool, noFreeInode);
    if (geteuid() != 0) {
        QSKIP("only root can mount a small file system");
    }

    const QTemporaryDir mountPoint(m_configHome->filePath(QStringLiteral("full-XXXXXX")));
    QVERIFY(mountPoint.isValid());
    const QByteArray mountName = QFile::encodeName(mountPoint.path());
    // The root directory, the organization's and the settings file: three inodes.
    const QByteArray options = noFreeInode ? "size=1m,nr_inodes=3" : "size=64k,nr_inodes=64";
    // Mounting can be refused even to root, for instance in a container, and then the case is
    // skipped and not failed.
    if (::mount("tmpfs", mountName.constData(), "tmpfs", 0, options.constData()) != 0) {
        QSKIP("no tmpfs can be mounted here");
    }
    // Declared after mountPoint and so destroyed before it: the file system is unmounted first,
    // and then its directory can be removed.
    const auto unmount = qScopeGuard([&] { ::umount(mountName.constData()); });
    const QString path =
        mountPoint.path() + QLatin1Char('/') + Organization + QStringLiteral("/torvane.conf");
    QByteArray before = "[DieInfo]\nBonus=1\n;";
    // Brings the file to exactly 8192 bytes, the newline included.
    before += QByteArray(qsizetype(8) * 1024 - before.size() - 1, 'x') + '\n';
    TestFiles::write(path, before);
    if (!noFreeInode) {
        // Fills every block that is left.
        QFile filler(mountPoint.filePath(QStringLiteral("filler")));
        QVERIFY(filler.open(QIODevice::WriteOnly));
        const QByteArray block(4096, 'f');
        // write alone may only fill QFile's buffer, so each block is flushed to make a full file
        // system show up. The loop ends at the first failure.
        while (filler.write(block) == block.size() && filler.flush()) {
        }
    }

    const QByteArray configHome = qgetenv("XDG_CONFIG_HOME");
    const auto restore = qScopeGuard([&] { qputenv("XDG_CONFIG_HOME", configHome); });
    qputenv("XDG_CONFIG_HOME", mountName);
    {
        ProfileStore store(Organization, QStringLiteral("torvane"));
        QCOMPARE(store.GetProfileInt(DieInfo, Bonus, 3), 1);
        store.WriteProfileInt(DieInfo, Bonus, 5);
        // This is the C library's message for ENOSPC, which the system reports for missing blocks
        // and missing inodes alike.
        QCOMPARE(store.save(), Failure{QStringLiteral("No space left on device")});
    }
    QCOMPARE(TestFiles::read(path), before);
    // No lock or temporary file may remain beside the settings. The filler is not in this list
    // because it lies at the root of the mount.
    QCOMPARE(QDir(QFileInfo(path).path())
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("torvane.conf")});
}

QTEST_APPLESS_MAIN(tst_ProfileStore)
#include "tst_ProfileStore.moc"
