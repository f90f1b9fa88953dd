// SPDX-License-Identifier: MIT

#pragma once

#include "HistoryEntry.h"

#include <QAbstractListModel>
#include <vector>

// The tray's history, newest first. The display text of a row is the whole entry as a line,
// which is also what a screen reader reads for it.
class HistoryModel : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The entry shown at row 0 from now on.
    void add(HistoryEntry entry);
    // Entries in the order they happened, oldest first, as a file gives them.
    void addOldestFirst(const std::vector<HistoryEntry>& entries);
    void clear();

    const HistoryEntry& entryAt(int row) const;
    // Oldest first.
    const std::vector<HistoryEntry>& entries() const { return m_entries; }

private:
    std::vector<HistoryEntry> m_entries; // oldest first, so that adding one moves nothing
};
