// SPDX-License-Identifier: MIT

#pragma once

#include "Failure.h"
#include "HistoryEntry.h"

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// The history kept between runs: one JSON object per line, oldest first, written with the
// settings file's care. A line that is no entry is skipped when reading and kept when writing.
class HistoryFile
{
public:
    static constexpr std::size_t MostEntries = 1000;

    // $XDG_DATA_HOME/TorvaneApp/history.jsonl, or under $HOME/.local/share; empty when neither
    // names an absolute directory.
    static QString defaultPath();

    explicit HistoryFile(QString path);

    const QString& path() const { return m_path; }

    struct Loaded
    {
        std::vector<HistoryEntry> entries; // oldest first
        std::optional<Failure> problem;    // why the file could not be read
    };
    Loaded load() const;
    // Adds the entries after those in the file and keeps its last MostEntries; or the reason it
    // failed, with the file as it was.
    std::optional<Failure> append(const std::vector<HistoryEntry>& added) const;
    // Takes every entry out of the file; lines that are no entry stay.
    std::optional<Failure> clear() const;

    static std::vector<HistoryEntry> entriesIn(const QByteArray& bytes);
    // The file's new text from its current one.
    static QByteArray composed(const QByteArray& current, const std::vector<HistoryEntry>& added,
                               bool keepEarlier);

private:
    QString m_path;
};
