// SPDX-License-Identifier: MIT

#include "DataFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>

namespace {

// Checks where DataFiles looks for a file: beside the executable, then in the data directory
// reached from there, then in the installed one. The tests lay out temporary trees of empty files
// and compare the path found with the one expected, where an empty string means not found. Names
// and directories that would lead elsewhere have to find nothing, so real files are planted where
// they would lead. The tree in m_decoys is shared by the rows of one test and filled once by
// initTestCase; other trees live for a single row.
const QString soundName = QStringLiteral("dieroll.wav");
// Found nowhere else, not even in the data directories of this machine.
const QString uniqueName = QStringLiteral("tst_DataFiles-only-here.wav");

// A tree laid out like an installed one: <root>/bin for the executable and its data
// directory beside it, found the same way from bin as the real one.
struct Tree
{
    // Gives the path only; a test that needs the directory has to create it.
    QString bin() const { return root.filePath(QStringLiteral("bin")); }
    QString data() const
    {
        // The tests compare paths as strings, so any ".." in the relative part is folded away here
        // to match the form that the search list uses.
        return QDir::cleanPath(QDir(bin()).filePath(QStringLiteral(DATADIR_FROM_BINDIR)));
    }

    // Creates an empty file, along with missing directories, and returns its path. On failure the
    // path is empty, including when the directory could not be made, since opening then fails too.
    // Callers should check for that before they rely on the file.
    static QString put(const QString& directory, const QString& fileName)
    {
        QDir().mkpath(directory);
        QString path = QDir(directory).filePath(fileName);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) {
            return {};
        }
        return path;
    }

    // Deletes the directory and all its content when the Tree goes out of scope.
    QTemporaryDir root;
};

// Restores the current directory, which a test moves into its own tree.
struct CurrentDirectory
{
    explicit CurrentDirectory(const QString& directory) { QDir::setCurrent(directory); }
    ~CurrentDirectory() { QDir::setCurrent(saved); }
    // A copy would set the directory back a second time, at a moment nobody expects.
    CurrentDirectory(const CurrentDirectory&) = delete;
    CurrentDirectory& operator=(const CurrentDirectory&) = delete;

    // The initializer runs before the constructor's body, so this holds the old directory by the
    // time setCurrent() changes it.
    const QString saved = QDir::currentPath();
};

// Bit values, so that one row can ask for several places: BesideExecutable | InDataDirectory is 3.
// The expected place is a single one of them.
enum Place
{
    Nowhere = 0,
    BesideExecutable = 1,
    InDataDirectory = 2,
    DirectoryBeside = 4
};

} // namespace

class tst_DataFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void searchOrder_data();
    void searchOrder();
    void searchesTheExecutablesTreeThenTheInstalledOne();
    void thisExecutablesTreeIsSearched();
    void neverTheCurrentDirectory_data();
    void neverTheCurrentDirectory();
    void onlyPlainFileNames_data();
    void onlyPlainFileNames();
    void translatedFileFirst_data();
    void translatedFileFirst();
    void subdirectoriesOfTheSearchDirectories();

private:
    // A member rather than a local, because both the rows and the body of onlyPlainFileNames need
    // the same paths.
    Tree m_decoys;
};

void tst_DataFiles::searchOrder_data()
{
    QTest::addColumn<int>("places");
    QTest::addColumn<int>("found");

    QTest::newRow("beside the executable") << int(BesideExecutable) << int(BesideExecutable);
    QTest::newRow("in the data directory") << int(InDataDirectory) << int(InDataDirectory);
    QTest::newRow("both, the executable's first")
        << int(BesideExecutable | InDataDirectory) << int(BesideExecutable);
    // The directory beside the executable comes first in the search, yet only a file counts, so
    // the search goes on to the data directory.
    QTest::newRow("a directory of that name is passed over")
        << int(DirectoryBeside | InDataDirectory) << int(InDataDirectory);
    QTest::newRow("nowhere") << int(Nowhere) << int(Nowhere);
}

void tst_DataFiles::searchOrder()
{
    QFETCH(int, places);
    QFETCH(int, found);

    Tree tree;
    // Created even for rows that put nothing in it, so that the search starts from a directory
    // that exists.
    QDir().mkpath(tree.bin());
    QString besideExecutable;
    QString inDataDirectory;
    if (places & BesideExecutable) {
        besideExecutable = Tree::put(tree.bin(), soundName);
    }
    if (places & DirectoryBeside) {
        QVERIFY(QDir(tree.bin()).mkdir(soundName));
    }
    if (places & InDataDirectory) {
        inDataDirectory = Tree::put(tree.data(), soundName);
    }
    // Takes the path that put() returned for the expected place. For Nowhere it is a null string,
    // which QCOMPARE treats as equal to an empty one.
    const QString expected = found == BesideExecutable  ? besideExecutable
                             : found == InDataDirectory ? inDataDirectory
                                                        : QString();

    QCOMPARE(DataFiles::locateIn(DataFiles::searchDirectoriesFrom(tree.bin()), soundName),
             expected);
}

void tst_DataFiles::searchesTheExecutablesTreeThenTheInstalledOne()
{
    Tree tree;
    // Neither bin nor the data directory has been created in this tree, so the list comes from the
    // paths alone and does not depend on what exists. The order matters, since the first match
    // wins.
    const QStringList expected{tree.bin(), tree.data(),
                               QDir::cleanPath(QStringLiteral(INSTALLED_DATADIR))};
    QCOMPARE(DataFiles::searchDirectoriesFrom(tree.bin()), expected);
}

void tst_DataFiles::thisExecutablesTreeIsSearched()
{
    // A random name keeps the file from colliding with anything already beside the test program,
    // and it is removed when the test ends.
    QTemporaryFile besideExecutable(QCoreApplication::applicationDirPath() +
                                    QStringLiteral("/tst_DataFiles-XXXXXX.wav"));
    // The X's are replaced when the file is opened, so its name can be asked for only after this.
    QVERIFY(besideExecutable.open());
    const QString path = QFileInfo(besideExecutable).absoluteFilePath();
    QCOMPARE(DataFiles::locate(QFileInfo(path).fileName()), path);

    const QStringList directories = DataFiles::searchDirectories();
    QVERIFY2(directories.contains(QDir::cleanPath(QStringLiteral(BUILD_DATADIR))),
             qPrintable(directories.join(QLatin1Char(' '))));
}

void tst_DataFiles::neverTheCurrentDirectory_data()
{
    QTest::addColumn<QString>("executableDir");
    QTest::addColumn<QStringList>("extraDirectories");

    QTest::newRow("no executable directory") << QString() << QStringList();
    QTest::newRow("a relative executable directory") << QStringLiteral("bin") << QStringList();
    // These directories are added behind the computed ones, so locateIn() itself has to pass over
    // relative and empty entries.
    QTest::newRow("a relative directory given")
        << QString() << QStringList{QStringLiteral("."), QStringLiteral("bin")};
    QTest::newRow("an empty directory given") << QString() << QStringList{QString()};
}

void tst_DataFiles::neverTheCurrentDirectory()
{
    QFETCH(QString, executableDir);
    QFETCH(QStringList, extraDirectories);

    Tree tree;
    // Copies everywhere a relative directory could lead from the current one.
    QVERIFY(!Tree::put(tree.root.path(), uniqueName).isEmpty());
    QVERIFY(!Tree::put(tree.bin(), uniqueName).isEmpty());
    QVERIFY(!Tree::put(tree.data(), uniqueName).isEmpty());
    // Declared after tree and so destroyed before it: the process leaves the directory before it
    // is deleted, which some systems would otherwise refuse.
    const CurrentDirectory current(tree.root.path());

    const QStringList directories =
        DataFiles::searchDirectoriesFrom(executableDir) + extraDirectories;
    QCOMPARE(DataFiles::locateIn(directories, uniqueName), QString());
    // Uses the real search list of this program while a copy lies in the current directory.
    QCOMPARE(DataFiles::locate(uniqueName), QString());
}

void tst_DataFiles::initTestCase()
{
    // Each name rejected below would lead to a real file if it were followed.
    QVERIFY(!Tree::put(m_decoys.root.path(), soundName).isEmpty());
    QVERIFY(
        !Tree::put(QDir(m_decoys.bin()).filePath(QStringLiteral("sounds")), soundName).isEmpty());
    // Where a backslash is an ordinary character, this is one file of that name in bin; where it
    // separates directories, it is the file in sounds again.
    QVERIFY(!Tree::put(m_decoys.bin(), QStringLiteral("sounds\\dieroll.wav")).isEmpty());
}

void tst_DataFiles::onlyPlainFileNames_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("parent directory") << QStringLiteral("../dieroll.wav");
    QTest::newRow("subdirectory") << QStringLiteral("sounds/dieroll.wav");
    QTest::newRow("backslash") << QStringLiteral("sounds\\dieroll.wav");
    // The path is known here because Qt Test calls initTestCase before it asks for any rows.
    QTest::newRow("absolute") << m_decoys.root.filePath(soundName);
    QTest::newRow("dot dot") << QStringLiteral("..");
    QTest::newRow("dot") << QStringLiteral(".");
    QTest::newRow("empty") << QString();
}

void tst_DataFiles::onlyPlainFileNames()
{
    QFETCH(QString, fileName);

    const QStringList directories = DataFiles::searchDirectoriesFrom(m_decoys.bin());
    QCOMPARE(DataFiles::locateIn(directories, fileName), QString());
}

void tst_DataFiles::translatedFileFirst_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("translationThere");
    QTest::addColumn<QString>("found");

    // The language goes in front of the suffix: "manual.html" with "de" becomes "manual.de.html".
    QTest::newRow("translated") << QStringLiteral("de") << true << QStringLiteral("manual.de.html");
    QTest::newRow("not translated")
        << QStringLiteral("fr") << false << QStringLiteral("manual.html");
    // Without a language the plain file is chosen, even though a translation lies beside it.
    QTest::newRow("English") << QString() << true << QStringLiteral("manual.html");
    QTest::newRow("a language that is a path")
        << QStringLiteral("de/../de") << true << QStringLiteral("manual.html");
}

void tst_DataFiles::translatedFileFirst()
{
    QFETCH(QString, language);
    QFETCH(bool, translationThere);
    QFETCH(QString, found);

    Tree tree;
    // Present in each row, so a missing or rejected translation still has a file to fall back on.
    QVERIFY(!Tree::put(tree.data(), QStringLiteral("manual.html")).isEmpty());
    if (translationThere) {
        QVERIFY(!Tree::put(tree.data(), QStringLiteral("manual.de.html")).isEmpty());
        // What "manual.de/../de.html" would lead to, were a path accepted as a language.
        QVERIFY(QDir(tree.data()).mkdir(QStringLiteral("manual.de")));
        // Together with the directory above this makes the path resolve on systems that follow
        // ".." through real directories. Without both, the row would pass even if the path were
        // tried.
        QVERIFY(!Tree::put(tree.data(), QStringLiteral("de.html")).isEmpty());
    }

    const QString path = DataFiles::locateTranslatedIn(DataFiles::searchDirectoriesFrom(tree.bin()),
                                                       QStringLiteral("manual.html"), language);
    QCOMPARE(path, QDir(tree.data()).filePath(found));
}

void tst_DataFiles::subdirectoriesOfTheSearchDirectories()
{
    QStringList expected;
    for (const QString& directory : DataFiles::searchDirectories()) {
        // The subdirectory is added to each search directory, and the order of the search is kept.
        expected << directory + QStringLiteral("/translations");
    }
    QCOMPARE(DataFiles::searchDirectories(QStringLiteral("translations")), expected);
    // A name that climbs out of the search directories gives an empty list, not a list of paths
    // elsewhere.
    QCOMPARE(DataFiles::searchDirectories(QStringLiteral("../elsewhere")), QStringList());
}

QTEST_MAIN(tst_DataFiles)
#include "tst_DataFiles.moc"
