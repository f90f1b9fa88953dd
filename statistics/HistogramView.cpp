// SPDX-License-Identifier: MIT

#include "HistogramView.h"

#include "ShownNumber.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

namespace {

// A round step for the count axis that gives at most this many divisions.
constexpr int MostCountDivisions = 5;

// Tries 1, 2, 5, 10, 20, 50 and so on until the divisions fit. For a highest count of 37 the steps
// 1, 2 and 5 give 37, 19 and 8 divisions, so 10 is returned with 4.
int countStepFor(double highest)
{
    int step = 1;
    for (int decade = 1;; decade *= 10) {
        for (const int factor : {1, 2, 5}) {
            step = factor * decade;
            if (std::ceil(highest / step) <= MostCountDivisions) {
                return step;
            }
        }
    }
}

} // namespace

HistogramView::HistogramView(QWidget* parent)
    : QWidget(parent)
{
    setAccessibleName(tr("Histogram of the totals"));
    setAccessibleDescription(description());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void HistogramView::setHistogram(const Histogram& histogram)
{
    m_histogram = histogram;
    // Must follow the assignment, as description() reads m_histogram; without it a screen reader
    // would go on telling of the press before.
    setAccessibleDescription(description());
    update();
}

QString HistogramView::rangeText(const Histogram::Bin& bin)
{
    // A bin one total wide starts and ends on the same number, so a range would only say it twice.
    if (bin.first == bin.last) {
        return ShownNumber::whole(bin.first);
    }
    return tr("%1 to %2").arg(ShownNumber::whole(bin.first), ShownNumber::whole(bin.last));
}

QString HistogramView::description() const
{
    const std::vector<Histogram::Bin>& bins = m_histogram.bins();
    if (bins.empty()) {
        return tr("No totals to show.");
    }
    // Worded so that English needs no plural forms; %Ln still lets a translation have them.
    return tr("Totals rolled: %Ln. Bins: %1, from %2 to %3, each %4 wide; a line shows the "
              "counts fair dice would give. The table lists every bin.",
              "", m_histogram.totalCount())
        .arg(ShownNumber::whole(int64_t(bins.size())), ShownNumber::whole(bins.front().first),
             ShownNumber::whole(bins.back().last), ShownNumber::whole(m_histogram.binWidth()));
}

QSize HistogramView::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth() * 72, metrics.lineSpacing() * 15};
}

QSize HistogramView::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth() * 36, metrics.lineSpacing() * 10};
}

void HistogramView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintChart(painter, rect());
}

// Draws the whole chart into the given area, for the screen as well as for toPng() and toSvg().
// Positions are worked out from the area and the font, so a change here shows in the saved files
// too.
void HistogramView::paintChart(QPainter& painter, const QRect& area) const
{
    const QPalette& colours = palette();
    // Measured for the device painted on, since an image or SVG can have another resolution than
    // the screen and the labels would then miss their room.
    const QFontMetrics metrics(font(), painter.device());
    painter.setFont(font());
    painter.fillRect(area, colours.color(QPalette::Base));
    painter.setPen(colours.color(QPalette::Text));

    const std::vector<Histogram::Bin>& bins = m_histogram.bins();
    if (bins.empty()) {
        painter.drawText(area, Qt::AlignCenter, tr("No totals yet"));
        return;
    }

    // The floor of 1.0 keeps countTop above zero, which yOf() divides by. A highest count of 37
    // gets a step of 10 and a top of 40.
    const double highest =
        std::max({1.0, double(m_histogram.highestCount()), m_histogram.highestExpected()});
    const int countStep = countStepFor(highest);
    const int countTop = int(std::ceil(highest / countStep)) * countStep;

    const int line = metrics.lineSpacing();
    const int gap = metrics.averageCharWidth();
    const int countLabelWidth = metrics.horizontalAdvance(ShownNumber::whole(countTop));
    // Room on the left for the turned title and the count labels, above for the key, and below for
    // the total labels and their title.
    const QRect plot =
        area.adjusted(line + gap + countLabelWidth + gap, 2 * line, -2 * gap, -(2 * line + gap));
    // With less than a pixel for each bin, or less height than a line of text, only the background
    // is drawn.
    if (plot.width() < int(bins.size()) || plot.height() < line) {
        return;
    }
    // In pixels, unlike m_histogram.binWidth(), which is in totals. It stays a fraction so that
    // rounding does not add up across the bins.
    const double binWidth = double(plot.width()) / double(bins.size());
    auto xOf = [&](std::size_t index) { return plot.left() + binWidth * double(index); };
    // Screen coordinates grow downwards, so a count of 0 lies at the plot's bottom and larger
    // counts are subtracted from it.
    auto yOf = [&](double count) { return plot.bottom() - count * plot.height() / countTop; };

    // Count axis: grid lines and labels.
    QColor gridColour = colours.color(QPalette::Text);
    gridColour.setAlphaF(0.2);
    // countTop is a multiple of countStep, so the last line falls exactly on the top of the scale.
    for (int count = 0; count <= countTop; count += countStep) {
        const double y = yOf(count);
        painter.setPen(gridColour);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(colours.color(QPalette::Text));
        painter.drawText(
            QRectF(plot.left() - gap - countLabelWidth, y - line / 2.0, countLabelWidth, line),
            Qt::AlignRight | Qt::AlignVCenter, ShownNumber::whole(count));
    }

    // Bars of the totals rolled.
    const double barGap = binWidth >= 4 ? 1.0 : 0.0;
    for (std::size_t index = 0; index < bins.size(); ++index) {
        if (bins[index].count > 0) {
            painter.fillRect(QRectF(QPointF(xOf(index) + barGap, yOf(bins[index].count)),
                                    QPointF(xOf(index + 1) - barGap, yOf(0))),
                             colours.color(QPalette::Highlight));
        }
    }

    // The counts fair dice would give, as steps over the bars.
    QPainterPath expected;
    // Starts at the left edge on the first bin's level. Each bin then adds a vertical move to its
    // own level and a horizontal one across its width; without fair odds the levels are 0 and the
    // line lies on the axis.
    expected.moveTo(xOf(0), yOf(bins.front().expected));
    for (std::size_t index = 0; index < bins.size(); ++index) {
        expected.lineTo(xOf(index), yOf(bins[index].expected));
        expected.lineTo(xOf(index + 1), yOf(bins[index].expected));
    }
    QPen expectedPen(colours.color(QPalette::Text), 2.0);
    painter.setPen(expectedPen);
    painter.drawPath(expected);

    // Total axis: labels spaced so that they never overlap.
    painter.setPen(colours.color(QPalette::Text));
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    int widestLabel = 0;
    for (const Histogram::Bin& bin : bins) {
        widestLabel =
            std::max(widestLabel, metrics.horizontalAdvance(ShownNumber::whole(bin.first)));
    }
    // With a widest label of 30 pixels, a gap of 7 and bins of 12, 44 / 12 rounds up to 4, so
    // every fourth bin is labelled. The floor of 1 keeps the loop below moving when bins are wider
    // than labels.
    const auto labelEvery =
        std::size_t(std::max(1.0, std::ceil(double(widestLabel + 2 * gap) / binWidth)));
    // A bin of one total has its number under the middle of the bar; a wider bin has its first
    // total under the left edge, where its range starts.
    const bool labelCentres = m_histogram.binWidth() == 1;
    for (std::size_t index = 0; index < bins.size(); index += labelEvery) {
        const double x = labelCentres ? xOf(index) + binWidth / 2 : xOf(index);
        painter.drawLine(QPointF(x, yOf(0)), QPointF(x, yOf(0) + gap / 2.0));
        painter.drawText(
            QRectF(x - widestLabel, plot.bottom() + gap / 2.0, 2.0 * widestLabel, line),
            Qt::AlignHCenter | Qt::AlignTop, ShownNumber::whole(bins[index].first));
    }

    // Axis titles and the key.
    painter.drawText(QRect(plot.left(), area.bottom() - line, plot.width(), line), Qt::AlignHCenter,
                     tr("Total"));
    // The origin moves to the left edge at the plot's middle and turns, so that x runs up the
    // screen and the text rectangle is centred around 0. The restore below puts the coordinates
    // back for the key.
    painter.save();
    painter.translate(area.left(), plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRect(-plot.height() / 2, 0, plot.height(), line), Qt::AlignHCenter,
                     tr("Number of rolls"));
    painter.restore();

    // The key is laid out from left to right: x moves past each mark and text by its measured
    // width, so longer translations push the rest along.
    const QString rolledKey = tr("Rolled");
    const QString fairKey = tr("Fair dice");
    const int keyMark = 2 * gap;
    const int keyTop = line / 2;
    int x = plot.left();
    painter.fillRect(QRect(x, keyTop + line / 4, keyMark, line / 2),
                     colours.color(QPalette::Highlight));
    x += keyMark + gap;
    painter.drawText(QRect(x, keyTop, metrics.horizontalAdvance(rolledKey), line), Qt::AlignVCenter,
                     rolledKey);
    x += metrics.horizontalAdvance(rolledKey) + 2 * gap;
    painter.setPen(expectedPen);
    painter.drawLine(x, keyTop + line / 2, x + keyMark, keyTop + line / 2);
    painter.setPen(colours.color(QPalette::Text));
    x += keyMark + gap;
    painter.drawText(QRect(x, keyTop, metrics.horizontalAdvance(fairKey), line), Qt::AlignVCenter,
                     fairKey);
}

// A chart behind another tab or in a closed window is not visible and may have no useful size, so
// the size hint stands in.
QSize HistogramView::exportSize() const
{
    return isVisible() && !size().isEmpty() ? size() : sizeHint();
}

QByteArray HistogramView::toPng() const
{
    // Twice the screen's pixels, so the picture stays sharp when printed or zoomed.
    constexpr int Scale = 2;
    QImage image(exportSize() * Scale, QImage::Format_ARGB32_Premultiplied);
    // Set before the painter starts, so that paintChart() works in the same units as on screen
    // while the image holds twice the pixels each way.
    image.setDevicePixelRatio(Scale);
    {
        // The painter has to end before the image is saved, hence the block of its own.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        paintChart(painter, QRect(QPoint(0, 0), exportSize()));
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray HistogramView::toSvg() const
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator generator;
    // The generator opens the buffer itself when painting begins; its size, view box and texts
    // must be set before that.
    generator.setOutputDevice(&buffer);
    generator.setSize(exportSize());
    generator.setViewBox(QRect(QPoint(0, 0), exportSize()));
    generator.setTitle(accessibleName());
    generator.setDescription(accessibleDescription());
    {
        // The closing part of the SVG is written as the painter ends, so bytes is complete only
        // after this block.
        QPainter painter(&generator);
        paintChart(painter, QRect(QPoint(0, 0), exportSize()));
    }
    return bytes;
}
