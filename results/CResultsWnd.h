// SPDX-License-Identifier: MIT

#pragma once

#include "PressDice.h"

#include <QAccessible>
#include <QHash>
#include <QPixmap>
#include <QStaticText>
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

class CellPalette;
class QPainter;
class QScrollBar;
struct TotalStatistics;

// Display-only grid of the totals of the last roll: six rows of coloured cells from the top row,
// with a vertical scroll bar of its own. The Roll command hands it the totals and the column
// count; the grid works out its rows and its bar. It can be reached with Tab and scrolled from
// the keyboard and the wheel, and gives its totals away as text; clicks on it do nothing.
class CResultsWnd : public QWidget
{
    Q_OBJECT

public:
    enum ScrollCode : int
    {
        LineUp = 0,
        LineDown = 1,
        PageUp = 2,
        PageDown = 3,
        ThumbPosition = 4,
        ThumbTrack = 5,
        Top = 6,
        Bottom = 7,
        EndScroll = 8
    };

    static constexpr int VisibleRows = 6;
    static constexpr int ScrollBarId = 2001;
    // Width kept free at the right of the grid for the scroll bar.
    static constexpr int ScrollBarReserve = 14;

    explicit CResultsWnd(QWidget* parent = nullptr);
    ~CResultsWnd() override;

    // Replaces the grid's totals with those of a press, shown in rows of columns cells from the
    // first row, and sets up the bar for them. Rows and the largest top row change only when the
    // totals need more than the visible rows; otherwise the bar is disabled.
    void showTotals(std::vector<int32_t> totals, int columns);
    // The same with the totals' figures made already, as a press makes them once for every view.
    void showTotals(std::vector<int32_t> totals, int columns, const TotalStatistics& figures);

    // The dice of the press whose totals are shown, for each cell's tooltip and accessible
    // description; showTotals() forgets them.
    void setPressDice(PressDice dice) { m_pressDice = std::move(dice); }
    // Empty when the grid knows no dice for the total at index.
    QString diceTextAt(std::size_t index) const;

    const std::vector<int32_t>& results() const { return m_results; }
    int columnCount() const { return m_columnCount; }
    int rowCount() const { return m_rowCount; }
    int topRow() const { return m_topRow; }
    int maxTopRow() const { return m_maxTopRow; }
    QScrollBar* scrollBar() const { return m_scrollBar; }

    // "N totals, sum S, mean M, lowest L, highest H" for the totals shown, or "No totals".
    const QString& summary() const { return m_summary; }
    bool hasTotals() const;
    // One line per grid row, the totals of a row separated by tabs, in grid order.
    QString totalsText() const;
    // Puts totalsText() on the clipboard; with no totals the clipboard is left alone.
    void copyResults() const;

    void OnVScroll(int code, int position);

    // The grid's geometry in widget coordinates, as the paint lays it out.
    QRect gridArea() const;
    int rowHeight() const;
    int columnWidth() const;
    bool isRowVisible(int row) const;

    QSize sizeHint() const override;

Q_SIGNALS:
    // After showTotals(), once the grid and its accessible table describe the new totals.
    void totalsShown();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

    void OnPaint();

    // Every notification to assistive technology leaves through here.
    virtual void sendAccessibleEvent(QAccessibleEvent& event);

private:
    struct CellText
    {
        QStaticText text;
        int advance = 0;
        // The width and height of the text's own background.
        qreal exactAdvance = 0;
        qreal height = 0;
    };

    QRect clientArea() const;
    int newTopRow(int code, int position) const;
    void onScrollBarAction(int action);
    void placeScrollBar();
    void setUpScrollBar();
    void invalidateAll();
    void announceSummary();
    void tellShownRows(int previousTopRow);
    const CellText& cellText(int32_t value, const QPainter& painter) const;
    const QPixmap& cellImage(int32_t value, const QColor& colour, const QRect& cell,
                             const QPoint& textAt, const QStaticText& text) const;
    void forgetCellText();

    void drawFrame(QPainter& painter) const;
    void drawEmpty(QPainter& painter) const;
    void drawGrid(QPainter& painter, const CellPalette& cells) const;
    void drawVisibleRows(QPainter& painter, const CellPalette& cells) const;
    void drawCell(QPainter& painter, const CellPalette& cells, int visualRow, int column,
                  int32_t value) const;
    void drawFocusFrame(QPainter& painter) const;

    std::vector<int32_t> m_results;
    std::optional<PressDice> m_pressDice;
    int m_columnCount = 0;
    int m_rowCount = 0;
    int m_topRow = 0;
    int m_maxTopRow = 0;
    QScrollBar* m_scrollBar = nullptr;
    QString m_summary;
    // The notification that tells a screen reader each press's summary, wherever the focus is.
    QAccessible::Id m_noticeId;
    // Laid-out text of each value shown since the last press; text is most of a paint's cost.
    mutable QHash<int32_t, CellText> m_cellTexts;
    // Finished cells, text on colour, for totals that fit their cells; a repaint copies them.
    mutable QHash<quint64, QPixmap> m_cellImages;
};
