#pragma once

#include <QWidget>
#include <cstdint>
#include <vector>

class CellPalette;
class QAccessibleEvent;
class QPainter;
class QScrollBar;

// Display-only grid of the totals of the last roll: six rows of coloured cells from the top row,
// with a vertical scroll bar of its own. The Roll command fills the list and the layout numbers,
// sets up the bar and calls invalidateAll(); the bar then moves the top row.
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

    std::vector<int32_t>& results() { return m_results; }
    const std::vector<int32_t>& results() const { return m_results; }

    int columnCount() const { return m_columnCount; }
    void setColumnCount(int columns) { m_columnCount = columns; }
    int rowCount() const { return m_rowCount; }
    void setRowCount(int rows) { m_rowCount = rows; }
    int topRow() const { return m_topRow; }
    void setTopRow(int row) { m_topRow = row; }
    int maxTopRow() const { return m_maxTopRow; }
    void setMaxTopRow(int row) { m_maxTopRow = row; }

    QScrollBar* scrollBar();

    void OnVScroll(int code, int position);
    void invalidateAll();

    // The grid's geometry in widget coordinates, as the paint lays it out.
    QRect gridArea() const;
    int rowHeight() const;
    int columnWidth() const;
    bool isRowVisible(int row) const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

    void OnPaint();

    // Every notification to assistive technology leaves through here.
    virtual void sendAccessibleEvent(QAccessibleEvent& event);

private:
    QRect clientArea() const;
    int newTopRow(int code, int position) const;
    void onScrollBarAction(int action);
    void placeScrollBar();

    void drawFrame(QPainter& painter) const;
    void drawEmpty(QPainter& painter) const;
    void drawGrid(QPainter& painter, const CellPalette& cells) const;
    void drawVisibleRows(QPainter& painter, const CellPalette& cells) const;
    void drawCell(QPainter& painter, const CellPalette& cells, int visualRow, int column,
                  int32_t value) const;

    std::vector<int32_t> m_results;
    int m_columnCount = 0;
    int m_rowCount = 0;
    int m_topRow = 0;
    int m_maxTopRow = 0;
    QScrollBar* m_scrollBar = nullptr;
};
