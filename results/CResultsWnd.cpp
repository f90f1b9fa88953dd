#include "CResultsWnd.h"

#include "CellPalette.h"
#include "ResultsTableAccessible.h"

#include <QAccessible>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <algorithm>
#include <qdrawutil.h>

namespace {

constexpr int FrameWidth = 1;
// The off-screen bitmap keeps a small margin below the view; only the view's height is copied.
constexpr int OffscreenExtraHeight = 5;
// Wide enough for a typical total in each cell when the grid shows the most columns.
constexpr int HintColumns = 10;

} // namespace

CResultsWnd::CResultsWnd(QWidget* parent)
    : QWidget(parent)
{
    ResultsTableAccessible::installFactory();
    setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
}

QScrollBar* CResultsWnd::scrollBar()
{
    if (m_scrollBar == nullptr) {
        m_scrollBar = new QScrollBar(Qt::Vertical, this);
        m_scrollBar->setObjectName(QStringLiteral("scrollBar%1").arg(ScrollBarId));
        m_scrollBar->setRange(0, 0);
        m_scrollBar->setPageStep(VisibleRows);
        m_scrollBar->setEnabled(false);
        placeScrollBar();
        connect(m_scrollBar, &QAbstractSlider::actionTriggered, this,
                &CResultsWnd::onScrollBarAction);
        connect(m_scrollBar, &QAbstractSlider::sliderReleased, this,
                [this] { OnVScroll(ThumbPosition, m_scrollBar->sliderPosition()); });
        m_scrollBar->show();
    }
    return m_scrollBar;
}

void CResultsWnd::placeScrollBar()
{
    const QRect client = clientArea();
    const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scrollBar);
    m_scrollBar->setGeometry(client.right() - width + 1, client.top(), width, client.height());
}

void CResultsWnd::onScrollBarAction(int action)
{
    const int position = m_scrollBar->sliderPosition();
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        OnVScroll(LineUp, position);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        OnVScroll(LineDown, position);
        break;
    case QAbstractSlider::SliderPageStepSub:
        OnVScroll(PageUp, position);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        OnVScroll(PageDown, position);
        break;
    case QAbstractSlider::SliderMove:
        OnVScroll(ThumbTrack, position);
        break;
    case QAbstractSlider::SliderToMinimum:
        OnVScroll(Top, position);
        break;
    case QAbstractSlider::SliderToMaximum:
        OnVScroll(Bottom, position);
        break;
    default:
        break;
    }
}

int CResultsWnd::newTopRow(int code, int position) const
{
    switch (code) {
    case LineUp:
        return m_topRow != 0 ? m_topRow - 1 : m_topRow;
    case LineDown:
        return m_topRow != m_maxTopRow ? m_topRow + 1 : m_topRow;
    case PageUp:
        return std::max(m_topRow - VisibleRows, 0);
    case PageDown:
        return std::min(m_topRow + VisibleRows, m_maxTopRow);
    case ThumbPosition:
    case ThumbTrack:
        return std::max(std::min(position, m_maxTopRow), 0);
    case Top:
        return 0;
    case Bottom:
        return m_maxTopRow;
    default:
        return m_topRow;
    }
}

void CResultsWnd::OnVScroll(int code, int position)
{
    const int previousTopRow = m_topRow;
    m_topRow = newTopRow(code, position);
    update();
    {
        // The bar's own signals would bring us straight back here.
        const QSignalBlocker blocker(scrollBar());
        m_scrollBar->setValue(m_topRow);
    }
    if (m_topRow != previousTopRow) {
        QAccessibleEvent selectionMoved(this, QAccessible::SelectionWithin);
        sendAccessibleEvent(selectionMoved);
    }
}

void CResultsWnd::invalidateAll()
{
    update();
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    sendAccessibleEvent(reset);
    // The description carries the number of totals, so this is what a screen reader announces.
    QAccessibleEvent announcement(this, QAccessible::DescriptionChanged);
    sendAccessibleEvent(announcement);
}

void CResultsWnd::sendAccessibleEvent(QAccessibleEvent& event)
{
    QAccessible::updateAccessibility(&event);
}

QRect CResultsWnd::clientArea() const
{
    return contentsRect();
}

QRect CResultsWnd::gridArea() const
{
    return clientArea().adjusted(0, 0, -ScrollBarReserve, 0);
}

int CResultsWnd::rowHeight() const
{
    return fontMetrics().height();
}

int CResultsWnd::columnWidth() const
{
    return m_columnCount > 0 ? gridArea().width() / m_columnCount : 0;
}

bool CResultsWnd::isRowVisible(int row) const
{
    return row >= m_topRow && row < m_topRow + VisibleRows;
}

QSize CResultsWnd::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int cellWidth =
        metrics.horizontalAdvance(QStringLiteral("-0000")) + metrics.averageCharWidth();
    const int frames = 2 * FrameWidth;
    return QSize(HintColumns * cellWidth + ScrollBarReserve + frames,
                 VisibleRows * metrics.height() + frames);
}

void CResultsWnd::paintEvent(QPaintEvent* /*event*/)
{
    OnPaint();
}

void CResultsWnd::resizeEvent(QResizeEvent* /*event*/)
{
    if (m_scrollBar != nullptr) {
        placeScrollBar();
    }
}

void CResultsWnd::OnPaint()
{
    QPainter painter(this);
    const CellPalette cells = CellPalette::forDepth(painter.device()->depth());
    scrollBar();
    drawFrame(painter);
    if (m_columnCount <= 0) {
        drawEmpty(painter);
        return;
    }
    drawGrid(painter, cells);
}

void CResultsWnd::drawFrame(QPainter& painter) const
{
    qDrawShadeRect(&painter, rect(), palette(), true, FrameWidth);
}

void CResultsWnd::drawEmpty(QPainter& painter) const
{
    painter.fillRect(gridArea(), CellPalette::background());
}

void CResultsWnd::drawGrid(QPainter& painter, const CellPalette& cells) const
{
    const QRect client = clientArea();
    const qreal ratio = devicePixelRatioF();
    QPixmap offscreen(QSize(client.width(), client.height() + OffscreenExtraHeight) * ratio);
    offscreen.setDevicePixelRatio(ratio);
    offscreen.fill(CellPalette::background());
    {
        QPainter offscreenPainter(&offscreen);
        offscreenPainter.setFont(font());
        // Text is drawn on its cell's colour, as the cell's own background.
        offscreenPainter.setBackgroundMode(Qt::OpaqueMode);
        drawVisibleRows(offscreenPainter, cells);
    }
    const QRect copied(client.topLeft(), QSize(gridArea().width() + 1, client.height() + 1));
    painter.setClipRect(client);
    painter.drawPixmap(copied, offscreen, QRect(QPoint(0, 0), copied.size() * ratio));
}

void CResultsWnd::drawVisibleRows(QPainter& painter, const CellPalette& cells) const
{
    const auto count = static_cast<qint64>(m_results.size());
    for (int visualRow = 0; visualRow < VisibleRows; ++visualRow) {
        for (int column = 0; column < m_columnCount; ++column) {
            const qint64 index = (qint64(m_topRow) + visualRow) * m_columnCount + column;
            if (index >= count) {
                return;
            }
            if (index >= 0) {
                drawCell(painter, cells, visualRow, column, m_results[size_t(index)]);
            }
        }
    }
}

void CResultsWnd::drawCell(QPainter& painter, const CellPalette& cells, int visualRow, int column,
                           int32_t value) const
{
    const int width = columnWidth();
    const int height = rowHeight();
    const QColor colour = cells.cellColour(m_topRow + visualRow, column);
    const QRect cell(column * width, visualRow * height, width, height);
    painter.fillRect(cell, colour);

    const QString text = QString::number(value);
    const QFontMetrics metrics = painter.fontMetrics();
    const int centre = cell.left() + width / 2;
    painter.setBackground(colour);
    painter.setPen(CellPalette::text());
    painter.drawText(centre - metrics.horizontalAdvance(text) / 2, cell.top() + metrics.ascent(),
                     text);
}

void CResultsWnd::mousePressEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::mouseReleaseEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::mouseDoubleClickEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::mouseMoveEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::wheelEvent(QWheelEvent* /*event*/) {}
void CResultsWnd::keyPressEvent(QKeyEvent* /*event*/) {}
void CResultsWnd::keyReleaseEvent(QKeyEvent* /*event*/) {}
void CResultsWnd::focusInEvent(QFocusEvent* /*event*/) {}
