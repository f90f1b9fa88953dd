// SPDX-License-Identifier: MIT

#pragma once

#include "HistoryFile.h"
#include "HistoryModel.h"

#include <QObject>
#include <optional>

// The history of the session, from the dialog's first press on, and, while the user wants it,
// its last entries kept in a file between runs.
class TrayHistory : public QObject
{
    Q_OBJECT
public:
    // With keep set, the file's entries are the start of the history.
    TrayHistory(HistoryFile file, bool keep, QObject* parent = nullptr);

    HistoryModel* model() const { return m_model; }
    const HistoryFile& file() const { return m_file; }
    bool keeps() const { return m_keep; }
    // Turned on, the entries so far go into the file.
    void setKeeps(bool keep);

    void add(HistoryEntry entry);
    void clear();

Q_SIGNALS:
    // The file could not be read or written; the history of the session goes on.
    void fileProblem(const QString& problem);

private:
    void report(const std::optional<Failure>& problem);

    HistoryFile m_file;
    bool m_keep;
    HistoryModel* m_model;
};
