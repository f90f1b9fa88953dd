// SPDX-License-Identifier: MIT

#include "DiceTrayWindow.h"
#include "ExpressionEdit.h"
#include "HistoryExport.h"
#include "HistoryFile.h"
#include "MessageBoxWatcher.h"
#include "OddsView.h"
#include "PresetBar.h"
#include "PresetList.h"
#include "ProfileStore.h"
#include "TestFiles.h"
#include "TrayHistory.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// An entry with fixed contents for the file and export tests. The source keeps its default, and
// the rolled text serves as the expression and as the end of the command.
HistoryEntry entry(const QString& rolled, const QString& total, const QString& dice)
{
    HistoryEntry made;
    // Fixed and in UTC, so that the exported bytes are the same on any day and in any time zone.
    made.time = QDateTime(QDate(2026, 12, 18), QTime(22, 30, 5), Qt::UTC);
    made.rolled = rolled;
    made.expression = rolled;
    made.total = total;
    made.dice = dice;
    made.command = QStringLiteral("torvane-roll --generator modern --seed 7 ") + rolled;
    return made;
}

// A settings file as someone might type it: a section that is not the presets', spaces around '='
// and '|', and a line without a separator. The tests expect the parts a change does not touch to
// come back byte for byte.
const QByteArray HandWritten = "[DieInfo]\n"
                               "Type=9\n"
                               "\n"
                               "[Presets]\n"
                               "1=Attack|1d20+5\n"
                               "2 = Fireball | 8d6\n"
                               "3=no separator here\n"
                               "4=Stats|4d6dl1\n";

} // namespace

// What the tray keeps in files: presets in the settings file, the history between runs, and
// the history exported.
class tst_TrayFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void handWrittenPresetsBecomeButtons();
    void presetsSurviveASaveByteForByte();
    void presetChangesRewriteOnlyTheirKeys_data();
    void presetChangesRewriteOnlyTheirKeys();
    void savingAPresetFromTheTray();
    void presetMenuChoicesAreWritten();
    void historyFileSkipsAndKeepsDamagedLines();
    void historyFileKeepsTheLastThousand();
    void failedHistoryWriteLosesNothing();
    void historyKeptBetweenRuns();
    void exportBytes_data();
    void exportBytes();

private:
    // One directory for the whole run, removed with the object. The tests use different names in
    // it, so they do not find one another's files.
    QTemporaryDir m_dir;
};

void tst_TrayFiles::handWrittenPresetsBecomeButtons()
{
    const QString settings = m_dir.filePath(QStringLiteral("buttons/torvane.conf"));
    TestFiles::write(settings, HandWritten);
    TrayHistory history(HistoryFile(QString()), false);
    DiceTrayWindow tray(&history, settings);
    const std::vector<QPushButton*>& buttons = tray.presetBar()->buttons();
    QCOMPARE(buttons.size(), std::size_t(4));
    QCOMPARE(buttons[0]->text(), QStringLiteral("&1 Attack"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("&2 Fireball"));
    // A line that does not read still gets a button, so that the numbers on the buttons stay those
    // of the keys; its tooltip shows the text found there.
    QCOMPARE(buttons[2]->text(), QStringLiteral("&3 Unreadable preset"));
    QVERIFY(buttons[2]->toolTip().contains(QStringLiteral("no separator here")));
    QCOMPARE(buttons[3]->text(), QStringLiteral("&4 Stats"));
    // Tab goes from the odds' target through the presets to the history.
    tray.present();
    QVERIFY(QTest::qWaitForWindowActive(&tray));
    tray.oddsView()->target()->setFocus();
    for (QWidget* next : {static_cast<QWidget*>(buttons[0]), static_cast<QWidget*>(buttons[1])}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), next);
    }
    // Goes straight to the last button, as it is the step from there to the history that counts.
    buttons[3]->setFocus();
    QTest::keyClick(buttons[3], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(tray.historyView()));

    QTest::mouseClick(buttons[1], Qt::LeftButton);
    QCOMPARE(history.model()->rowCount(), 1);
    // The spaces around '|' in the file are not part of what is rolled.
    QCOMPARE(history.model()->entryAt(0).rolled, QStringLiteral("8d6"));
}

void tst_TrayFiles::presetsSurviveASaveByteForByte()
{
    // An organization name of its own, as the path comes from ProfileStore and not from the
    // temporary directory.
    const QString organization = QStringLiteral("TorvanePresetsSurvive");
    const QString application = QStringLiteral("torvane");
    const QString settings = ProfileStore::settingsPath(organization, application);
    // Written before the store is made, so that the store finds the presets already there.
    TestFiles::write(settings, HandWritten);
    ProfileStore store(organization, application);
    store.WriteProfileInt(QStringLiteral("DieInfo"), QStringLiteral("Type"), 9);
    // A section the file does not have yet, so that saving has something to change; the Type above
    // merely repeats its value.
    store.WriteProfileInt(QStringLiteral("DiceTray"), QStringLiteral("X"), 40);
    QVERIFY(!store.save());
    const QByteArray saved = TestFiles::read(settings);
    QVERIFY(saved.contains(HandWritten.mid(HandWritten.indexOf("[Presets]"))));
    // The unreadable line counts as one of the four.
    QCOMPARE(PresetList::fromSettings(saved).size(), std::size_t(4));
}

void tst_TrayFiles::presetChangesRewriteOnlyTheirKeys_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<QByteArray>("presets");
    // The order matters: the test switches on the numbers 0, 1 and 2 and takes what is left as
    // Rename.
    enum Change
    {
        Add,
        Delete,
        MoveUp,
        Rename
    };
    // The new preset takes the next free number, 5, and goes below the others.
    QTest::newRow("add: the hand-written lines stay")
        << int(Add)
        << QByteArray("1=Attack|1d20+5\n2 = Fireball | 8d6\n3=no separator here\n4=Stats|4d6dl1\n"
                      "5=Damage|2d6+3\n");
    // A key keeps its own spacing around '=' when it takes another preset's value.
    QTest::newRow("delete the first: the rest move up, the last key empties")
        << int(Delete)
        << QByteArray("1=Fireball | 8d6\n2 = no separator here\n3=Stats|4d6dl1\n4=\n");
    // The two texts change places while the keys stay, so Fireball now stands behind "3=".
    QTest::newRow("move the unreadable one up, kept as it was")
        << int(MoveUp)
        << QByteArray("1=Attack|1d20+5\n2 = no separator here\n3=Fireball | 8d6\n4=Stats|4d6dl1\n");
    QTest::newRow("rename") << int(Rename)
                            << QByteArray("1=Strike|1d20+5\n2 = Fireball | 8d6\n"
                                          "3=no separator here\n4=Stats|4d6dl1\n");
}

void tst_TrayFiles::presetChangesRewriteOnlyTheirKeys()
{
    QFETCH(int, change);
    QFETCH(QByteArray, presets);
    PresetList list = PresetList::fromSettings(HandWritten);
    switch (change) {
    case 0:
        list.add(QStringLiteral("Damage"), QStringLiteral("2d6+3"));
        break;
    case 1:
        list.remove(0);
        break;
    case 2:
        // Index 2 is the third preset, and -1 moves it one place up.
        QVERIFY(list.move(2, -1));
        break;
    default:
        list.rename(0, QStringLiteral("Strike"));
    }
    // The old bytes go in as the base, so that what lies outside the changed keys can be taken
    // over from them.
    const QByteArray written = list.writtenOver(HandWritten);
    QCOMPARE(written, QByteArray("[DieInfo]\nType=9\n\n[Presets]\n") + presets);
    // Read back, the list is the one written, the emptied key no preset.
    const PresetList again = PresetList::fromSettings(written);
    // After the deletion both have three presets, although the file still has a fourth key.
    QCOMPARE(again.size(), list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        QCOMPARE(again.presets()[i].name, list.presets()[i].name);
        QCOMPARE(again.presets()[i].readable, list.presets()[i].readable);
    }
}

void tst_TrayFiles::savingAPresetFromTheTray()
{
    const QString settings = m_dir.filePath(QStringLiteral("saving/torvane.conf"));
    TestFiles::write(settings, "[DieInfo]\nType=9\n");
    TrayHistory history(HistoryFile(QString()), false);
    DiceTrayWindow tray(&history, settings);
    // Saved as the engine writes it, so that no note can read as a comment of the file.
    QTest::keyClicks(tray.expressionField(), QStringLiteral("4d6dl1 [stats] # kept dice"));
    // Names that a line of the file cannot carry: '|' would end the name early, ';', '#' and
    // quotes could be read as something else in a settings file, and a blank leaves no name.
    for (const QString& name :
         {QStringLiteral("a|b"), QStringLiteral("fire; ice"), QStringLiteral("#1"),
          QStringLiteral("say \"hi\""), QStringLiteral(" ")}) {
        QVERIFY2(!tray.saveAsPreset(name), qPrintable(name));
    }
    QVERIFY(tray.saveAsPreset(QStringLiteral("Stats & more")));
    // The section is added behind the existing one after an empty line, and the note typed with
    // the expression is not in it.
    QCOMPARE(TestFiles::read(settings),
             QByteArray("[DieInfo]\nType=9\n\n[Presets]\n1=Stats & more|4d6dl1\n"));
    // A single '&' in a button's text marks its shortcut letter, so the one in the name has to be
    // doubled to be seen.
    QCOMPARE(tray.presetBar()->buttons().front()->text(), QStringLiteral("&1 Stats && more"));

    // A file that cannot be written keeps the presets as they were and says why.
    const QString blocked = m_dir.filePath(QStringLiteral("blocked"));
    // A plain file where the settings would need a directory, so that writing below it must fail.
    TestFiles::write(blocked, "not a directory");
    DiceTrayWindow unsaved(&history, blocked + QStringLiteral("/torvane.conf"));
    QTest::keyClicks(unsaved.expressionField(), QStringLiteral("1d6"));
    MessageBoxWatcher watcher;
    QVERIFY(!unsaved.saveAsPreset(QStringLiteral("Die")));
    QCOMPARE(watcher.texts().size(), 1);
    QVERIFY(watcher.texts().front().startsWith(QStringLiteral("The presets could not be saved")));
    // The failed preset must not linger as a button that would be gone at the next start.
    QVERIFY(unsaved.presetBar()->buttons().empty());
}

void tst_TrayFiles::presetMenuChoicesAreWritten()
{
    const QString settings = m_dir.filePath(QStringLiteral("menu/torvane.conf"));
    TestFiles::write(settings, HandWritten);
    TrayHistory history(HistoryFile(QString()), false);
    DiceTrayWindow tray(&history, settings);
    PresetBar* bar = tray.presetBar();
    // What the button's menu asks for when Move Right and then Delete are chosen.
    Q_EMIT bar->moveRequested(0, 1);
    // The file is read while the tray is still open: a change is written at once and not when the
    // window closes.
    QCOMPARE(TestFiles::read(settings),
             QByteArray("[DieInfo]\nType=9\n\n[Presets]\n1=Fireball | 8d6\n2 = Attack|1d20+5\n"
                        "3=no separator here\n4=Stats|4d6dl1\n"));
    QCOMPARE(bar->buttons()[1]->text(), QStringLiteral("&2 Attack"));
    // Index 2 is the unreadable line. Stats moves up to key 3, and key 4 stays behind empty.
    Q_EMIT bar->deleteRequested(2);
    QCOMPARE(TestFiles::read(settings),
             QByteArray("[DieInfo]\nType=9\n\n[Presets]\n1=Fireball | 8d6\n2 = Attack|1d20+5\n"
                        "3=Stats|4d6dl1\n4=\n"));
    QCOMPARE(bar->buttons().size(), std::size_t(3));
    // The next run reads the same three.
    DiceTrayWindow next(&history, settings);
    QCOMPARE(next.presetBar()->buttons().size(), std::size_t(3));
    QCOMPARE(next.presetBar()->buttons()[2]->text(), QStringLiteral("&3 Stats"));
}

void tst_TrayFiles::historyFileSkipsAndKeepsDamagedLines()
{
    const QString path = m_dir.filePath(QStringLiteral("damaged/history.jsonl"));
    const HistoryFile file(path);
    // append returns a failure or nothing, so '!' here means that the write went well.
    QVERIFY(
        !file.append({entry(QStringLiteral("1d6"), QStringLiteral("4"), QStringLiteral("[4]"))}));
    const QByteArray good = TestFiles::read(path);
    // Three kinds of damage: JSON that breaks off, bytes that are not valid UTF-8, and an object
    // whose time is none and whose other fields are absent.
    const QByteArray damaged = "{\"time\": broken\n\xff\xfe not json\n{\"time\":\"x\"}\n";
    // The damage comes first, so that loading has to go on past it to reach the good line.
    TestFiles::write(path, damaged + good);
    const HistoryFile::Loaded loaded = file.load();
    QCOMPARE(loaded.entries.size(), std::size_t(1));
    QCOMPARE(loaded.entries.front().total, QStringLiteral("4"));
    // Skipped lines are not reported as a failure to load.
    QVERIFY(!loaded.problem);

    QVERIFY(!file.append(
        {entry(QStringLiteral("2d6"), QStringLiteral("9"), QStringLiteral("[4, 5]"))}));
    const QByteArray after = TestFiles::read(path);
    // An append leaves what is there as it is, damaged lines included.
    QVERIFY(after.startsWith(damaged + good));
    QCOMPARE(file.load().entries.size(), std::size_t(2));
    QVERIFY(!file.clear());
    // Clearing takes out the entries that can be read and leaves the lines it cannot understand.
    QCOMPARE(TestFiles::read(path), damaged);
}

void tst_TrayFiles::historyFileKeepsTheLastThousand()
{
    const QString path = m_dir.filePath(QStringLiteral("thousand/history.jsonl"));
    const HistoryFile file(path);
    std::vector<HistoryEntry> many;
    // Five more than the file keeps. The totals number the entries from 0, so 0 to 4 fall out and
    // 5 becomes the oldest.
    for (std::size_t i = 0; i < HistoryFile::MostEntries + 5; ++i) {
        many.push_back(entry(QStringLiteral("1d6"), QString::number(i), QStringLiteral("[1]")));
    }
    QVERIFY(!file.append(many));
    std::vector<HistoryEntry> loaded = file.load().entries;
    QCOMPARE(loaded.size(), HistoryFile::MostEntries);
    QCOMPARE(loaded.front().total, QStringLiteral("5"));
    // A full file takes one more by giving up its oldest, so the front moves from 5 to 6.
    QVERIFY(!file.append(
        {entry(QStringLiteral("1d6"), QStringLiteral("last"), QStringLiteral("[1]"))}));
    loaded = file.load().entries;
    QCOMPARE(loaded.size(), HistoryFile::MostEntries);
    QCOMPARE(loaded.front().total, QStringLiteral("6"));
    // The file runs from oldest to newest, the reverse of the model, where row 0 is the newest.
    QCOMPARE(loaded.back().total, QStringLiteral("last"));
}

void tst_TrayFiles::failedHistoryWriteLosesNothing()
{
    const QString path = m_dir.filePath(QStringLiteral("full/history.jsonl"));
    const HistoryFile file(path);
    QVERIFY(
        !file.append({entry(QStringLiteral("1d6"), QStringLiteral("4"), QStringLiteral("[4]"))}));
    const QByteArray before = TestFiles::read(path);
    // A child that may write no more than the file holds now: the next write runs out of room.
    const pid_t child = fork();
    // The limit is set in a child process because it holds for the whole process and, once
    // lowered, would hinder the tests that follow.
    if (child == 0) {
        const rlimit limit{rlim_t(before.size()), rlim_t(before.size())};
        setrlimit(RLIMIT_FSIZE, &limit);
        // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets
        // the write fail with "File too large", and append can report that.
        std::signal(SIGXFSZ, SIG_IGN);
        const std::optional<Failure> problem = file.append(
            {entry(QStringLiteral("8d6"), QStringLiteral("30"), QStringLiteral("[1, 2, 3]"))});
        // Leaves without running exit handlers or flushing buffers copied from the parent, which
        // would print test output twice. The exit status carries the result: 0 if append failed
        // for the expected reason.
        _exit(problem && problem->reason.contains(QStringLiteral("large")) ? 0 : 1);
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit status to read, so this is checked first.
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    // Neither an old entry lost nor part of the new one left behind.
    QCOMPARE(TestFiles::read(path), before);
}

void tst_TrayFiles::historyKeptBetweenRuns()
{
    const QString path = m_dir.filePath(QStringLiteral("runs/history.jsonl"));
    {
        TrayHistory history(HistoryFile(path), false);
        history.add(entry(QStringLiteral("1d4"), QStringLiteral("3"), QStringLiteral("[3]")));
        // With keeping off, adding an entry must not touch the file.
        QVERIFY(TestFiles::read(path).isEmpty());
        // Turning it on also saves what the session already holds: the 3 rolled before is found
        // again below.
        history.setKeeps(true);
        history.add(entry(QStringLiteral("1d8"), QStringLiteral("7"), QStringLiteral("[7]")));
    }
    // Built after the first history is gone, as the next run of the program would be.
    TrayHistory next(HistoryFile(path), true);
    QCOMPARE(next.model()->rowCount(), 2);
    QCOMPARE(next.model()->entryAt(0).total, QStringLiteral("7"));
    QCOMPARE(next.model()->entryAt(1).total, QStringLiteral("3"));
    // The file still holds two entries, but with keeping off they are not loaded.
    TrayHistory off(HistoryFile(path), false);
    QCOMPARE(off.model()->rowCount(), 0);
}

void tst_TrayFiles::exportBytes_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QByteArray>("bytes");
    // Lines end in CR LF. A field with a comma or a quote is put in quotes, with the quotes inside
    // doubled; "[2]" has neither and stays bare.
    QTest::newRow("csv, quoted where a field needs it")
        << int(HistoryExport::Format::Csv)
        << QByteArray("time,source,rolled,total,dice,command\r\n"
                      "2026-12-18T22:30:05.000Z,tray,4d6dl1,14,\"[6, 3, 5, 1d]\","
                      "torvane-roll --generator modern --seed 7 4d6dl1\r\n"
                      "2026-12-18T22:30:05.000Z,dialog,\"say \"\"hi\"\"\",2,[2],"
                      "\"torvane-roll --generator modern --seed 7 say \"\"hi\"\"\"\r\n");
    // The keys come in alphabetical order, and the entries in the order they were given.
    QTest::newRow("json")
        << int(HistoryExport::Format::Json)
        << QByteArray(
               "[\n"
               "    {\n"
               "        \"command\": \"torvane-roll --generator modern --seed 7 4d6dl1\",\n"
               "        \"dice\": \"[6, 3, 5, 1d]\",\n"
               "        \"expression\": \"4d6dl1\",\n"
               "        \"rolled\": \"4d6dl1\",\n"
               "        \"source\": \"tray\",\n"
               "        \"time\": \"2026-12-18T22:30:05.000Z\",\n"
               "        \"total\": \"14\"\n"
               "    },\n"
               "    {\n"
               "        \"command\": \"torvane-roll --generator modern --seed 7 say \\\"hi\\\"\",\n"
               "        \"dice\": \"[2]\",\n"
               "        \"expression\": \"say \\\"hi\\\"\",\n"
               "        \"rolled\": \"say \\\"hi\\\"\",\n"
               "        \"source\": \"dialog\",\n"
               "        \"time\": \"2026-12-18T22:30:05.000Z\",\n"
               "        \"total\": \"2\"\n"
               "    }\n"
               "]\n");
}

void tst_TrayFiles::exportBytes()
{
    QFETCH(int, format);
    QFETCH(QByteArray, bytes);
    // The quotes in the expression reach the command as well, so both fields need escaping.
    HistoryEntry quoted =
        entry(QStringLiteral("say \"hi\""), QStringLiteral("2"), QStringLiteral("[2]"));
    // The other entry keeps its default source, which is exported as "tray", so both sources
    // appear in the output.
    quoted.source = HistoryEntry::Source::Dialog;
    const std::vector<HistoryEntry> entries{
        entry(QStringLiteral("4d6dl1"), QStringLiteral("14"), QStringLiteral("[6, 3, 5, 1d]")),
        quoted};
    QCOMPARE(HistoryExport::bytes(entries, HistoryExport::Format(format)), bytes);
}

QTEST_MAIN(tst_TrayFiles)
#include "tst_TrayFiles.moc"
