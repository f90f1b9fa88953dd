// SPDX-License-Identifier: MIT

#include "HistogramTable.h"

#include "Histogram.h"
#include "HistogramView.h"
#include "ShownNumber.h"

#include <QHeaderView>

namespace {

// Writes a histogram out as rows of text cells that can be selected but not edited, with the
// numbers formatted before they go in. setHistogram() replaces the whole content on each call and
// keeps no link to the histogram afterwards.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

HistogramTable::HistogramTable(QWidget* parent)
    : QTableWidget(0, ColumnCount, parent)
{
    setHorizontalHeaderLabels({tr("Totals"), tr("Rolled"), tr("Fair dice")});
    setAccessibleName(tr("Histogram as a table"));
    setAccessibleDescription(tr("One row per bin: its totals, how many rolls fell in it, and "
                                "how many fair dice would give."));
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab moves on to the next widget instead of walking through the cells; the arrow keys still
    // do that.
    setTabKeyNavigation(false);
}

void HistogramTable::setHistogram(const Histogram& histogram)
{
    const std::vector<Histogram::Bin>& bins = histogram.bins();
    // Rows must exist before setItem() fills them; an empty histogram leaves none.
    setRowCount(int(bins.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const Histogram::Bin& bin = bins[std::size_t(row)];
        // The table owns its items and deletes the one being replaced.
        setItem(row, RangeColumn, cell(HistogramView::rangeText(bin), Qt::AlignLeft));
        setItem(row, CountColumn, cell(ShownNumber::whole(bin.count), Qt::AlignRight));
        setItem(row, ExpectedColumn, cell(ShownNumber::decimal(bin.expected, 1), Qt::AlignRight));
    }
}
