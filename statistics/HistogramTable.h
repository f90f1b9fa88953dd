// SPDX-License-Identifier: MIT

#pragma once

#include <QTableWidget>

class Histogram;

// The histogram as text: one row per bin with its range, how many totals fell in it and how
// many fair dice would give, for screen readers and for anyone who wants the numbers.
class HistogramTable : public QTableWidget
{
    Q_OBJECT
public:
    enum Column : int
    {
        RangeColumn,
        CountColumn,
        ExpectedColumn,
        ColumnCount
    };

    explicit HistogramTable(QWidget* parent = nullptr);

    void setHistogram(const Histogram& histogram);
};
