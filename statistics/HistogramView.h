// SPDX-License-Identifier: MIT

#pragma once

#include "Histogram.h"

#include <QByteArray>
#include <QWidget>

// The totals of a press as bars, with the counts fair dice would give drawn over them as a
// line. Sized from the font and coloured from the palette, so it reads in any theme.
class HistogramView : public QWidget
{
    Q_OBJECT
public:
    explicit HistogramView(QWidget* parent = nullptr);

    void setHistogram(const Histogram& histogram);
    const Histogram& histogram() const { return m_histogram; }

    // The chart as a file of its own, at the size it has on screen.
    QByteArray toPng() const;
    QByteArray toSvg() const;

    // "7" for a bin of one total, "500 to 509" for a wider one.
    static QString rangeText(const Histogram::Bin& bin);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void paintChart(QPainter& painter, const QRect& area) const;
    QSize exportSize() const;
    QString description() const;

    Histogram m_histogram;
};
