// SPDX-License-Identifier: MIT

#include "CResultsWnd.h"

#include "CellPalette.h"
#include "ResultsTableAccessible.h"
#include "RollNoticeAccessible.h"
#include "ShownNumber.h"
#include "TotalStatistics.h"

#include <QAccessible>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <qdrawutil.h>

namespace {

constexpr int FrameWidth = 1;
constexpr int FocusFrameWidth = 2;
// The off-screen bitmap keeps a small margin below the view; only the view's height is copied.
constexpr int OffscreenExtraHeight = 5;
// Wide enough for a typical total in each cell when the grid shows the most columns.
constexpr int HintColumns = 10;

QString summaryOf(const TotalStatistics& figures)
{
    if (figures.count == 0) {
        return CResultsWnd::tr("No totals");
    }
    // Written as the statistics window writes them.
    const QString mean = ShownNumber::decimal(figures.mean, 2);
    const QString sum = ShownNumber::whole(figures.sum);
    const QString lowest = ShownNumber::whole(figures.lowest);
    const QString highest = ShownNumber::whole(figures.highest);
    // The one-total sentence has no count to fill in; passing one anyway makes Qt warn.
    if (figures.count == 1) {
        return CResultsWnd::tr("1 total, sum %1, mean %2, lowest %3, highest %4")
            .arg(sum, mean, lowest, highest);
    }
    return CResultsWnd::tr("%5 totals, sum %1, mean %2, lowest %3, highest %4")
        .arg(sum, mean, lowest, highest, ShownNumber::whole(int64_t(figures.count)));
}

// The scroll code a key gives when the grid has the focus, or -1.
int scrollCodeFor(const QKeyEvent& event)
{
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return -1;
    }
    switch (event.key()) {
    case Qt::Key_Up:
        return CResultsWnd::LineUp;
    case Qt::Key_Down:
        return CResultsWnd::LineDown;
    case Qt::Key_PageUp:
        return CResultsWnd::PageUp;
    case Qt::Key_PageDown:
        return CResultsWnd::PageDown;
    case Qt::Key_Home:
        return CResultsWnd::Top;
    case Qt::Key_End:
        return CResultsWnd::Bottom;
    default:
        return -1;
    }
}

} // namespace

// The scroll bar belongs to the view, as its child; the notice to Qt's accessibility registry.
// NOLINTNEXTLINE(clang-analyzer-cplusplus.NewDeleteLeaks)
CResultsWnd::CResultsWnd(QWidget* parent)
    : QWidget(parent)
    , m_scrollBar(new QScrollBar(Qt::Vertical, this))
    , m_summary(summaryOf(TotalStatistics()))
    , m_noticeId(QAccessible::registerAccessibleInterface(new RollNoticeAccessible(
          this, [this] { return m_summary; }, [this] { return gridArea(); })))
{
    ResultsTableAccessible::installFactory();
    setContentsMargins(FrameWidth, FrameWidth, FrameWidth, FrameWidth);
    // Tab reaches the grid; a click must not, since clicks on the grid do nothing.
    setFocusPolicy(Qt::TabFocus);
    setToolTip(m_summary);

    m_scrollBar->setObjectName(QStringLiteral("scrollBar%1").arg(ScrollBarId));
    m_scrollBar->setRange(0, 0);
    m_scrollBar->setPageStep(VisibleRows);
    m_scrollBar->setEnabled(false);
    placeScrollBar();
    connect(m_scrollBar, &QAbstractSlider::actionTriggered, this, &CResultsWnd::onScrollBarAction);
    connect(m_scrollBar, &QAbstractSlider::sliderReleased, this,
            [this] { OnVScroll(ThumbPosition, m_scrollBar->sliderPosition()); });
}

CResultsWnd::~CResultsWnd()
{
    QAccessible::deleteAccessibleInterface(m_noticeId);
}

void CResultsWnd::showTotals(std::vector<int32_t> totals, int columns)
{
    const TotalStatistics figures = TotalStatistics::of(totals);
    showTotals(std::move(totals), columns, figures);
}

void CResultsWnd::showTotals(std::vector<int32_t> totals, int columns,
                             const TotalStatistics& figures)
{
    m_results = std::move(totals);
    m_pressDice.reset();
    m_columnCount = columns;
    m_topRow = 0;
    forgetCellText();
    // Only what the grid shows is summarised: with no column count it shows nothing.
    m_summary = summaryOf(hasTotals() ? figures : TotalStatistics());
    setToolTip(m_summary);
    setUpScrollBar();
    invalidateAll();
    announceSummary();
    Q_EMIT totalsShown();
}

void CResultsWnd::announceSummary()
{
    RollNoticeAccessible::announce(m_noticeId,
                                   [this](QAccessibleEvent& event) { sendAccessibleEvent(event); });
}

void CResultsWnd::setUpScrollBar()
{
    const auto count = m_results.size();
    // With no column count there is nothing to show, and nothing to divide by.
    const bool scrolls = m_columnCount > 0 && size_t(VisibleRows) * size_t(m_columnCount) < count;
    if (scrolls) {
        const auto columns = size_t(m_columnCount);
        m_rowCount = int(count / columns + (count % columns != 0 ? 1 : 0));
        m_maxTopRow = m_rowCount - VisibleRows;
    }
    const QSignalBlocker blocker(m_scrollBar);
    m_scrollBar->setRange(0, scrolls ? m_maxTopRow : 0);
    m_scrollBar->setPageStep(VisibleRows);
    m_scrollBar->setValue(0);
    m_scrollBar->setEnabled(scrolls);
}

bool CResultsWnd::hasTotals() const
{
    return m_columnCount > 0 && !m_results.empty();
}

QString CResultsWnd::totalsText() const
{
    QString text;
    if (!hasTotals()) {
        return text;
    }
    const auto columns = size_t(m_columnCount);
    for (size_t index = 0; index < m_results.size(); ++index) {
        text += QString::number(m_results[index]);
        const bool rowEnds = index % columns == columns - 1 || index + 1 == m_results.size();
        text += rowEnds ? QLatin1Char('\n') : QLatin1Char('\t');
    }
    return text;
}

void CResultsWnd::copyResults() const
{
    if (hasTotals()) {
        QGuiApplication::clipboard()->setText(totalsText());
    }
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
        const QSignalBlocker blocker(m_scrollBar);
        m_scrollBar->setValue(m_topRow);
    }
    if (m_topRow != previousTopRow) {
        tellShownRows(previousTopRow);
    }
}

void CResultsWnd::tellShownRows(int previousTopRow)
{
    QAccessibleEvent rowsMoved(this, QAccessible::VisibleDataChanged);
    sendAccessibleEvent(rowsMoved);
    // Readers keep the states they were given; each cell that left or entered the screen says so.
    auto* table = static_cast<ResultsTableAccessible*>(QAccessible::queryAccessibleInterface(this));
    const int previousEnd = previousTopRow + VisibleRows;
    const int end = m_topRow + VisibleRows;
    const auto tell = [&](int firstRow, int endRow, QAccessible::Event change) {
        for (QAccessibleInterface* cell : table->knownCellsOfRows(firstRow, endRow)) {
            QAccessibleEvent event(cell, change);
            sendAccessibleEvent(event);
        }
    };
    tell(previousTopRow, std::min(previousEnd, m_topRow), QAccessible::ObjectHide);
    tell(std::max(previousTopRow, end), previousEnd, QAccessible::ObjectHide);
    tell(m_topRow, std::min(end, previousTopRow), QAccessible::ObjectShow);
    tell(std::max(m_topRow, previousEnd), end, QAccessible::ObjectShow);
}

void CResultsWnd::invalidateAll()
{
    update();
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    sendAccessibleEvent(reset);
    QAccessibleEvent described(this, QAccessible::DescriptionChanged);
    sendAccessibleEvent(described);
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
    placeScrollBar();
    // The cells' width follows the grid's.
    m_cellImages.clear();
}

void CResultsWnd::forgetCellText()
{
    m_cellTexts.clear();
    m_cellImages.clear();
}

QString CResultsWnd::diceTextAt(std::size_t index) const
{
    return m_pressDice && index < m_results.size() ? m_pressDice->textAt(index) : QString();
}

bool CResultsWnd::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QRect grid = gridArea();
        const int width = columnWidth();
        const int height = rowHeight();
        if (grid.contains(help->pos()) && width > 0 && height > 0) {
            const int column = (help->pos().x() - grid.left()) / width;
            const int row = m_topRow + (help->pos().y() - grid.top()) / height;
            const auto index = std::size_t(row) * std::size_t(m_columnCount) + std::size_t(column);
            const QString dice = column < m_columnCount ? diceTextAt(index) : QString();
            if (!dice.isEmpty()) {
                QToolTip::showText(help->globalPos(), dice, this);
                return true;
            }
        }
    }
    return QWidget::event(event);
}

void CResultsWnd::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange) {
        forgetCellText();
    }
    QWidget::changeEvent(event);
}

void CResultsWnd::OnPaint()
{
    QPainter painter(this);
    const CellPalette cells = CellPalette::forDepth(painter.device()->depth());
    drawFrame(painter);
    if (m_columnCount <= 0) {
        drawEmpty(painter);
    } else {
        drawGrid(painter, cells);
    }
    if (hasFocus()) {
        drawFocusFrame(painter);
    }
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
        drawVisibleRows(offscreenPainter, cells);
    }
    const QRect copied(client.topLeft(), QSize(gridArea().width() + 1, client.height() + 1));
    painter.save();
    painter.setClipRect(client);
    painter.drawPixmap(copied, offscreen, QRect(QPoint(0, 0), copied.size() * ratio));
    painter.restore();
}

void CResultsWnd::drawVisibleRows(QPainter& painter, const CellPalette& cells) const
{
    const auto count = static_cast<qint64>(m_results.size());
    painter.setPen(CellPalette::text());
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

const CResultsWnd::CellText& CResultsWnd::cellText(int32_t value, const QPainter& painter) const
{
    auto known = m_cellTexts.constFind(value);
    if (known == m_cellTexts.constEnd()) {
        const QString digits = QString::number(value);
        const QFontMetricsF exact(painter.font(), painter.device());
        CellText laidOut;
        laidOut.text.setText(digits);
        laidOut.text.setTextFormat(Qt::PlainText);
        laidOut.advance = painter.fontMetrics().horizontalAdvance(digits);
        laidOut.exactAdvance = exact.horizontalAdvance(digits);
        laidOut.height = exact.ascent() + exact.descent();
        known = m_cellTexts.insert(value, laidOut);
    }
    return *known;
}

const QPixmap& CResultsWnd::cellImage(int32_t value, const QColor& colour, const QRect& cell,
                                      const QPoint& textAt, const QStaticText& text) const
{
    const quint64 key = (quint64(uint32_t(value)) << 32) | colour.rgb();
    auto known = m_cellImages.constFind(key);
    if (known == m_cellImages.constEnd()) {
        // Scrolling through many different totals must not keep an image of each.
        if (m_cellImages.size() > qsizetype(4 * VisibleRows) * std::max(m_columnCount, 1)) {
            m_cellImages.clear();
        }
        const qreal ratio = devicePixelRatioF();
        QPixmap image(cell.size() * ratio);
        image.setDevicePixelRatio(ratio);
        image.fill(colour);
        QPainter painter(&image);
        painter.setFont(font());
        painter.setPen(CellPalette::text());
        painter.drawStaticText(textAt - cell.topLeft(), text);
        known = m_cellImages.insert(key, image);
    }
    return *known;
}

void CResultsWnd::drawCell(QPainter& painter, const CellPalette& cells, int visualRow, int column,
                           int32_t value) const
{
    const int width = columnWidth();
    const int height = rowHeight();
    const QRect cell(column * width, visualRow * height, width, height);
    const QColor colour = cells.cellColour(m_topRow + visualRow, column);

    const CellText& text = cellText(value, painter);
    const QPoint textAt(cell.left() + width / 2 - text.advance / 2, cell.top());
    // The text's background is its cell's colour. A total too wide for its cell covers its
    // neighbours with it, as the plain text always has; one that fits is a finished cell.
    const QRectF background(textAt, QSizeF(text.exactAdvance, text.height));
    if (QRectF(cell).contains(background)) {
        painter.drawPixmap(cell.topLeft(), cellImage(value, colour, cell, textAt, text.text));
        return;
    }
    painter.fillRect(cell, colour);
    painter.fillRect(background, colour);
    painter.drawStaticText(textAt, text.text);
}

void CResultsWnd::drawFocusFrame(QPainter& painter) const
{
    // Drawn here rather than by the style, whose focus colour is too faint on the cells; the
    // totals inside keep their colours.
    const QRect area = gridArea();
    const QRegion edge = QRegion(area).subtracted(QRegion(
        area.adjusted(FocusFrameWidth, FocusFrameWidth, -FocusFrameWidth, -FocusFrameWidth)));
    for (const QRect& part : edge) {
        painter.fillRect(part, CellPalette::focusFrame());
    }
}

void CResultsWnd::wheelEvent(QWheelEvent* event)
{
    // The bar turns the wheel into rows as it does over itself, and moves the grid through
    // OnVScroll; a disabled bar takes no wheel.
    if (m_scrollBar->isEnabled()) {
        QCoreApplication::sendEvent(m_scrollBar, event);
    }
    event->accept();
}

void CResultsWnd::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copyResults();
        return;
    }
    const int code = scrollCodeFor(*event);
    if (code < 0) {
        // Escape, Return, F1 and the Menu key belong to the dialog.
        QWidget::keyPressEvent(event);
        return;
    }
    // Only a list longer than the visible rows scrolls, as only then is the bar enabled.
    if (m_scrollBar->isEnabled()) {
        OnVScroll(code, m_topRow);
    }
}

void CResultsWnd::contextMenuEvent(QContextMenuEvent* event)
{
    // A right-click is a click on the grid and does nothing; the Menu key and Shift+F10 still
    // open the window menu, as anywhere in the dialog.
    event->setAccepted(event->reason() == QContextMenuEvent::Mouse);
}

// The grid is display only: clicks, drags and key releases on it end here, so none of them
// reaches the dialog behind it or moves the focus.
void CResultsWnd::mousePressEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::mouseReleaseEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::mouseDoubleClickEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::mouseMoveEvent(QMouseEvent* /*event*/) {}
void CResultsWnd::keyReleaseEvent(QKeyEvent* /*event*/) {}
