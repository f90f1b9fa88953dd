// SPDX-License-Identifier: MIT

// Any bytes as the dice tray's history file: the entries read are those a rewrite keeps, every
// line that is no entry stays in the rewrite in its order, a rewrite of the rewrite changes
// nothing, an entry added is read back last, and clearing leaves only the lines that are no
// entries.

#include "HistoryFile.h"

#include <QByteArray>
#include <QList>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void expect(bool condition)
{
    if (!condition) {
        std::abort();
    }
}

bool sameEntries(const std::vector<HistoryEntry>& a, const std::vector<HistoryEntry>& b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].toJson() != b[i].toJson()) {
            return false;
        }
    }
    return true;
}

// The lines of the text that are no entry, in order, without the empty ones.
QList<QByteArray> otherLines(const QByteArray& text)
{
    QList<QByteArray> lines;
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty() && HistoryFile::entriesIn(line).empty()) {
            lines << line;
        }
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const std::vector<HistoryEntry> entries = HistoryFile::entriesIn(file);

    const QByteArray rewritten = HistoryFile::composed(file, {}, true);
    std::vector<HistoryEntry> kept = entries;
    if (kept.size() > HistoryFile::MostEntries) {
        kept.erase(kept.begin(), kept.end() - qsizetype(HistoryFile::MostEntries));
    }
    expect(sameEntries(HistoryFile::entriesIn(rewritten), kept));
    expect(otherLines(rewritten) == otherLines(file));
    expect(HistoryFile::composed(rewritten, {}, true) == rewritten);

    HistoryEntry added;
    added.time = QDateTime::fromMSecsSinceEpoch(1766097005000, Qt::UTC);
    added.rolled = added.expression = QStringLiteral("4d6dl1");
    added.total = QStringLiteral("14");
    added.dice = QStringLiteral("[6, 3, 5, 1d]");
    added.command = QStringLiteral("torvane-roll --generator modern --seed 7 4d6dl1");
    const std::vector<HistoryEntry> after =
        HistoryFile::entriesIn(HistoryFile::composed(file, {added}, true));
    expect(!after.empty() && after.back().toJson() == added.toJson());
    expect(after.size() <= HistoryFile::MostEntries);

    const QByteArray cleared = HistoryFile::composed(file, {}, false);
    expect(HistoryFile::entriesIn(cleared).empty());
    expect(otherLines(cleared) == otherLines(file));
    return 0;
}
