// SPDX-License-Identifier: MIT

#pragma once

#include <QStyledItemDelegate>

// Paints a history entry as three lines: the time and what was rolled; the total in large type
// beside the dice; the command that rolls it again. All rows are one height, so a long history
// is laid out without measuring every entry.
class HistoryDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    static QFont totalFont(const QFont& base);
};
