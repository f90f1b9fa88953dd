// SPDX-License-Identifier: MIT

#include "HistoryModel.h"

// Presents a vector kept oldest first as a list with the newest at row 0; entryAt does the turning
// round, for data as for other callers. Changes happen between begin and end calls that name the
// rows as a view counts them, not the places in the vector.
int HistoryModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
    case Qt::ToolTipRole:
        return entryAt(index.row()).text();
    default:
        return {};
    }
}

void HistoryModel::add(HistoryEntry entry)
{
    beginInsertRows(QModelIndex(), 0, 0);
    m_entries.push_back(std::move(entry));
    endInsertRows();
}

void HistoryModel::addOldestFirst(const std::vector<HistoryEntry>& entries)
{
    if (entries.empty()) {
        return;
    }
    // Loaded entries are older than any of this session, so they go below them.
    const int first = rowCount();
    // With 3 rows shown and 2 loaded, rows 3 to 4 are announced although the vector takes them at
    // its front.
    beginInsertRows(QModelIndex(), first, first + int(entries.size()) - 1);
    m_entries.insert(m_entries.begin(), entries.begin(), entries.end());
    endInsertRows();
}

void HistoryModel::clear()
{
    beginResetModel();
    m_entries.clear();
    endResetModel();
}

const HistoryEntry& HistoryModel::entryAt(int row) const
{
    // The row must exist: of 5 entries, row 0 is element 4 and row 4 is element 0.
    return m_entries[m_entries.size() - 1 - std::size_t(row)];
}
