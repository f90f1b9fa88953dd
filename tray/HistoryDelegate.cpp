// SPDX-License-Identifier: MIT

#include "HistoryDelegate.h"

#include "HistoryModel.h"

#include <QApplication>
#include <QLocale>
#include <QPainter>

namespace {

// Lays out and draws a history row by hand. sizeHint and paint take their line heights from the
// same two fonts, the view's own and the one totalFont derives from it, so the three lines fill
// exactly the height asked for; a change to the lines in one needs the same change in the other.
// paint reads the entry straight from the HistoryModel, lets the style draw the background and
// then writes the text over it.
constexpr qreal TotalScale = 1.8;
constexpr int Margin = 4;

} // namespace

QFont HistoryDelegate::totalFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * TotalScale);
    font.setBold(true);
    return font;
}

QSize HistoryDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QFontMetrics small(option.font);
    const QFontMetrics large(totalFont(option.font));
    // With a small height of 16 and a large one of 28 this is 32 + 28 + 8 = 68 for any entry. The
    // width is only a wish; paint elides the small text to what it gets.
    return {small.averageCharWidth() * 40, small.height() * 2 + large.height() + 2 * Margin};
}

void HistoryDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    // entryAt belongs to HistoryModel and takes that model's rows, so an index of another model, a
    // proxy for one, is painted the standard way.
    const auto* model = qobject_cast<const HistoryModel*>(index.model());
    if (!model) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const HistoryEntry& entry = model->entryAt(index.row());
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    // initStyleOption fills in the display text; left there, the style would draw it beneath the
    // three lines.
    background.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

    painter->save();
    const bool selected = option.state & QStyle::State_Selected;
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect area = option.rect.adjusted(Margin, Margin, -Margin, -Margin);
    const QFontMetrics small(option.font);
    const QFont large = totalFont(option.font);
    const QFontMetrics largeMetrics(large);

    QRect line(area.left(), area.top(), area.width(), small.height());
    const QString when = QLocale().toString(entry.time.toLocalTime().time(), QLocale::ShortFormat);
    painter->drawText(
        line, Qt::AlignLeft | Qt::AlignVCenter,
        small.elidedText(when + QStringLiteral("  ") + entry.rolled, Qt::ElideRight, line.width()));

    // QRect::bottom() is the last row inside the rectangle, so the next line starts one below it.
    const QRect totalArea(area.left(), line.bottom() + 1, area.width(), largeMetrics.height());
    painter->setFont(large);
    const int totalWidth = largeMetrics.horizontalAdvance(entry.total);
    painter->drawText(totalArea, Qt::AlignLeft | Qt::AlignVCenter, entry.total);
    painter->setFont(option.font);
    const QRect diceArea = totalArea.adjusted(totalWidth + small.averageCharWidth() * 2, 0, 0, 0);
    painter->drawText(diceArea, Qt::AlignLeft | Qt::AlignVCenter,
                      small.elidedText(entry.dice, Qt::ElideRight, diceArea.width()));

    line.moveTop(totalArea.bottom() + 1);
    painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter,
                      small.elidedText(entry.command, Qt::ElideMiddle, line.width()));
    painter->restore();
}
