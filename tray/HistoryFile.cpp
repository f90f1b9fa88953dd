// SPDX-License-Identifier: MIT

#include "HistoryFile.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonDocument>

namespace {

// Keeps the history as lines of JSON. append and clear both give SettingsFile::replace a function
// that makes the new text from the bytes it is handed, so they build on that text and not on what
// an earlier load returned. entriesIn and composed work on bytes alone, and both use entryOf to
// tell an entry from any other line.
const QString FolderName = QStringLiteral("TorvaneApp");
const QString FileName = QStringLiteral("history.jsonl");

std::optional<HistoryEntry> entryOf(QByteArrayView line)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(line.toByteArray(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        return std::nullopt;
    }
    return HistoryEntry::fromJson(document.object());
}

// The lines of the text, without their line ends.
std::vector<QByteArrayView> linesOf(const QByteArray& text)
{
    // The views point into the text, so they hold only while it lives unchanged. "a\nb" and
    // "a\nb\n" both give two lines; a blank line between others gives an empty view.
    std::vector<QByteArrayView> lines;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = text.indexOf('\n', start);
        if (end < 0) {
            end = text.size();
        }
        lines.push_back(QByteArrayView(text).sliced(start, end - start));
        start = end + 1;
    }
    return lines;
}

QByteArray lineOf(const HistoryEntry& entry)
{
    // Compact JSON has no line breaks of its own and escapes those inside strings, so an entry
    // always takes one line.
    return QJsonDocument(entry.toJson()).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace

QString HistoryFile::defaultPath()
{
    QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // An unset variable reads as an empty string, which is not absolute, so unset and relative
    // values both fall through to HOME.
    if (!QDir::isAbsolutePath(dataHome)) {
        const QString home = qEnvironmentVariable("HOME");
        if (!QDir::isAbsolutePath(home)) {
            return {};
        }
        dataHome = home + QStringLiteral("/.local/share");
    }
    return QDir::cleanPath(dataHome) + QLatin1Char('/') + FolderName + QLatin1Char('/') + FileName;
}

HistoryFile::HistoryFile(QString path)
    : m_path(std::move(path))
{}

HistoryFile::Loaded HistoryFile::load() const
{
    const std::variant<QByteArray, Failure> contents = SettingsFile::read(m_path);
    if (const auto* problem = std::get_if<Failure>(&contents)) {
        return Loaded{{}, *problem};
    }
    return Loaded{entriesIn(std::get<QByteArray>(contents)), std::nullopt};
}

std::optional<Failure> HistoryFile::append(const std::vector<HistoryEntry>& added) const
{
    if (m_path.isEmpty()) {
        return Failure{QCoreApplication::translate(
            "HistoryFile", "neither XDG_DATA_HOME nor HOME names an absolute directory")};
    }
    return SettingsFile::replace(
        m_path, [&](const QByteArray& current) { return composed(current, added, true); });
}

std::optional<Failure> HistoryFile::clear() const
{
    // Without a path append stores nothing, so there is nothing to clear and this is no failure.
    if (m_path.isEmpty()) {
        return std::nullopt;
    }
    return SettingsFile::replace(
        m_path, [](const QByteArray& current) { return composed(current, {}, false); });
}

std::vector<HistoryEntry> HistoryFile::entriesIn(const QByteArray& bytes)
{
    std::vector<HistoryEntry> entries;
    for (const QByteArrayView line : linesOf(bytes)) {
        if (std::optional<HistoryEntry> entry = entryOf(line)) {
            entries.push_back(std::move(*entry));
        }
    }
    return entries;
}

QByteArray HistoryFile::composed(const QByteArray& current, const std::vector<HistoryEntry>& added,
                                 bool keepEarlier)
{
    struct Line
    {
        QByteArrayView bytes;
        bool isEntry;
    };
    std::vector<Line> lines;
    std::size_t entryCount = 0;
    for (const QByteArrayView line : linesOf(current)) {
        if (line.isEmpty()) {
            continue;
        }
        const bool isEntry = entryOf(line).has_value();
        entryCount += isEntry ? 1 : 0;
        lines.push_back({line, isEntry});
    }
    const std::size_t total = (keepEarlier ? entryCount : 0) + added.size();
    // With 998 entries in the file and 5 added, the total is 1003 and the 3 oldest go. With 2 in
    // the file and 1005 added, 7 must go: both of the file's and, through addedToSkip, the first 5
    // added. When earlier entries are not kept, toDrop is exactly entryCount, so none of the added
    // is skipped.
    std::size_t toDrop = keepEarlier ? (total > MostEntries ? total - MostEntries : 0) : entryCount;
    const std::size_t addedToSkip = toDrop > entryCount ? toDrop - entryCount : 0;
    QByteArray out;
    for (const Line& line : lines) {
        // The file is oldest first, so counting down from the top drops the oldest. Lines that are
        // no entry use up none of the count and keep their place.
        if (line.isEntry && toDrop > 0) {
            --toDrop;
            continue;
        }
        out += line.bytes;
        // Written even where the file's last line had no end, so that an added entry starts on a
        // line of its own.
        out += '\n';
    }
    for (std::size_t i = addedToSkip; i < added.size(); ++i) {
        out += lineOf(added[i]);
    }
    return out;
}
