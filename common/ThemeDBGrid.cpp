/*
 * Draws a table view whose titles react to the mouse, whose current row carries a triangle and
 * whose columns can have their own background. Mouse events change the title header's hot and
 * pressed state, which becomes style flags at paint time; a click leaves as the grid's TitleClick.
 * Cell colours go from the grid's colour table through the delegate's initStyleOption, and the two
 * Highlight functions fill that table by column number or field name. Setting a model must go
 * through this class, since it ties the headers' repainting to the new selection model.
 */
#include "common/ThemeDBGrid.h"
#include "common/Seged.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetModel.h"
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionHeader>

namespace {

// Default cell drawing with the column's background, then the form's hook.
class ThemeGridDelegate : public QStyledItemDelegate {
public:
    explicit ThemeGridDelegate(TThemeDBGrid *grid) : QStyledItemDelegate(grid), m_grid(grid) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        if (m_grid->OnDrawColumnCell) {
            // The base paint fills a copy of its own, so the hook needs a second one filled with
            // the same text, colours and state.
            QStyleOptionViewItem opt = option;
            initStyleOption(&opt, index);
            m_grid->OnDrawColumnCell(painter, opt, index);
        }
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        // The base call comes first because it puts the model's background into the option, which
        // the test below looks at.
        QStyledItemDelegate::initStyleOption(option, index);
        // A colour the model gives for the cell (row colours of the lists) wins over the column's.
        if (option->backgroundBrush.style() == Qt::NoBrush)
            option->backgroundBrush = m_grid->ColumnColor(index.column());
    }

private:
    TThemeDBGrid *m_grid;
};

} // namespace

// ---- Title row ----

TThemeTitleHeader::TThemeTitleHeader(TThemeDBGrid *grid) : QHeaderView(Qt::Horizontal, grid), m_grid(grid)
{
    setMouseTracking(true);
    // The base emits sectionClicked only for clickable sections, so titleClicked depends on this.
    setSectionsClickable(true);
    setHighlightSections(false);
    connect(this, &QHeaderView::sectionClicked, this, &TThemeTitleHeader::titleClicked);
    connect(this, &QHeaderView::sectionMoved, this, [this] {
        // A column move ends the drag and the whole grid is drawn again.
        m_dragging = false;
        m_grid->viewport()->update();
        viewport()->update();
    });
}

// A border belongs to the column before it. With a grip of 4 and a column from 100 to 180,
// position 102 takes the previous column as handle and 177 this one; 140 is no border. At the
// start of the first column the handle is -1, so nothing can be resized there.
bool TThemeTitleHeader::IsOnBorder(int pos) const
{
    const int visual = visualIndexAt(pos);
    if (visual < 0)
        return false;
    const int logical = logicalIndex(visual);
    const int grip = style()->pixelMetric(QStyle::PM_HeaderGripMargin, nullptr, this);
    const int start = sectionViewportPosition(logical);
    const int end = start + sectionSize(logical);
    int handle = -1;
    if (pos < start + grip)
        handle = visual - 1;
    else if (pos > end - grip)
        handle = visual;
    if (handle < 0)
        return false;
    // Columns the user cannot resize have no border here, so a press there counts as a press on
    // the title.
    return sectionResizeMode(logicalIndex(handle)) == QHeaderView::Interactive;
}

void TThemeTitleHeader::ColumnExited()
{
    m_hot = -1;
    viewport()->update();
}

void TThemeTitleHeader::initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const
{
    QHeaderView::initStyleOptionForIndex(option, logicalIndex);
    // The base sets these flags from its own hover and press tracking; they are cleared so that
    // only m_hot and m_pressed decide the look.
    option->state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver);
    const bool allow = m_grid->AllowTitleClick();
    // The pressed title keeps its sunken look when the mouse is over another one: with 2 pressed
    // and 3 hot, both are marked. m_titlePressed is set only while title clicks are allowed, so
    // the inner hot case needs the setting to be switched off during a press.
    if (m_titlePressed && logicalIndex == m_pressed) {
        if (allow)
            option->state |= QStyle::State_Sunken;
        else if (logicalIndex == m_hot)
            option->state |= QStyle::State_MouseOver;
    } else if (logicalIndex == m_hot) {
        option->state |= QStyle::State_MouseOver;
    }
}

// A press on a border only sets m_sizing, which freezes the hot title until release. Any other
// press drops the old press state and records a new one for the left button. The base runs in both
// cases, as it does the resizing, moving and click detection.
void TThemeTitleHeader::mousePressEvent(QMouseEvent *e)
{
    const int pos = e->position().toPoint().x();
    m_sizing = IsOnBorder(pos);
    if (!m_sizing) {
        m_pressed = -1;
        m_titlePressed = false;
        const bool allow = m_grid->AllowTitleClick();
        // This happens for every mouse button; the next move makes the title under the mouse hot
        // again.
        if (allow)
            m_hot = -1;
        const int column = logicalIndexAt(pos);
        if (e->button() == Qt::LeftButton && column >= 0 && allow) {
            m_titlePressed = true;
            m_pressed = column;
        }
        viewport()->update();
    }
    QHeaderView::mousePressEvent(e);
}

void TThemeTitleHeader::mouseMoveEvent(QMouseEvent *e)
{
    // Titles passed over during a resize or column drag must not light up. The event that turns
    // m_dragging on still updates m_hot; later ones leave it alone until release.
    if (!m_sizing && !m_dragging) {
        if (e->buttons() & Qt::LeftButton && m_titlePressed && sectionsMovable()) {
            // Holding a title and moving starts a column drag in the base header.
            m_dragging = logicalIndexAt(e->position().toPoint()) != m_pressed;
        }
        const int column = logicalIndexAt(e->position().toPoint());
        // Repainting only on a change avoids a redraw for every mouse step. Beyond the last column
        // the index is -1, which clears the hot title.
        if (column != m_hot) {
            m_hot = column;
            viewport()->update();
        }
    }
    QHeaderView::mouseMoveEvent(e);
}

void TThemeTitleHeader::mouseReleaseEvent(QMouseEvent *e)
{
    // The base emits sectionClicked and sectionMoved from here, so it must run before the reset: a
    // listener of TitleClick can still read PressedColumn() and TitlePressed().
    QHeaderView::mouseReleaseEvent(e);
    m_sizing = false;
    m_dragging = false;
    m_pressed = -1;
    m_titlePressed = false;
    viewport()->update();
    m_grid->viewport()->update();
}

void TThemeTitleHeader::titleClicked(int column)
{
    Q_EMIT m_grid->TitleClick(column);
    if (m_grid->AllowTitleClick()) {
        m_titlePressed = false;
        m_pressed = -1;
        viewport()->update();
    }
}

void TThemeTitleHeader::enterEvent(QEnterEvent *e)
{
    viewport()->update();
    QHeaderView::enterEvent(e);
}

void TThemeTitleHeader::leaveEvent(QEvent *e)
{
    // With m_pressed at -1 no title matches it, so none is drawn sunken even if m_titlePressed is
    // still set.
    m_hot = -1;
    m_pressed = -1;
    viewport()->update();
    QHeaderView::leaveEvent(e);
}

// ---- Indicator column ----

TIndicatorHeader::TIndicatorHeader(TThemeDBGrid *grid) : QHeaderView(Qt::Vertical, grid), m_grid(grid)
{
    setSectionsClickable(false);
    setHighlightSections(false);
    // Leaves room for the arrow, which is 5 pixels wide and starts 3 or 4 pixels from the edge.
    setFixedWidth(12);
    setSectionResizeMode(QHeaderView::Fixed);
}

// The base version is not called, so no row numbers appear: each row gets the plain section
// background and the current row also the arrow.
void TIndicatorHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    QStyleOptionHeader opt;
    initStyleOption(&opt);
    opt.rect = rect;
    opt.section = logicalIndex;
    opt.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_On);
    style()->drawControl(QStyle::CE_HeaderSection, &opt, painter, this);

    const QAbstractItemModel *model = m_grid->model();
    if (!model || model->rowCount() == 0 || m_grid->currentIndex().row() != logicalIndex)
        return;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QPolygon arrow = rtl ? QPolygon({QPoint(5, 0), QPoint(0, 5), QPoint(5, 10)})
                               : QPolygon({QPoint(0, 0), QPoint(5, 5), QPoint(0, 10)});
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const int right = rect.right() - 5; // the same insets measured from the right edge
    painter->setPen(Qt::white);
    painter->setBrush(Qt::white);
    // White is drawn first and black one pixel nearer the outer edge, which leaves a white rim on
    // the inner side. In a section 12 pixels wide, black covers x 3 to 8 in both directions, white
    // 4 to 9, or 2 to 7 from right to left.
    painter->drawPolygon(arrow.translated(rtl ? right - 4 : rect.left() + 4, rect.top() + 3));
    painter->setPen(Qt::black);
    painter->setBrush(Qt::black);
    painter->drawPolygon(arrow.translated(rtl ? right - 3 : rect.left() + 3, rect.top() + 3));
    painter->restore();
}

// ---- Grid ----

TThemeDBGrid::TThemeDBGrid(QWidget *parent) : QTableView(parent)
{
    m_title = new TThemeTitleHeader(this);
    setHorizontalHeader(m_title);
    m_indicator = new TIndicatorHeader(this);
    setVerticalHeader(m_indicator);
    // The row height is one text line plus 4 pixels, taken from the font the grid has at
    // construction.
    m_indicator->setDefaultSectionSize(fontMetrics().height() + 4);
    setItemDelegate(new ThemeGridDelegate(this));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
}

void TThemeDBGrid::SetTitlesVisible(bool on) { m_title->setVisible(on); }

void TThemeDBGrid::SetIndicatorVisible(bool on) { m_indicator->setVisible(on); }

void TThemeDBGrid::setModel(QAbstractItemModel *model)
{
    // The base gives the view a new selection model here, so the connections below must follow it
    // and be made again for each model.
    QTableView::setModel(model);
    if (selectionModel()) {
        // The arrow is painted from currentIndex(), so a row change has to redraw the strip to
        // erase the old arrow and show the new one.
        connect(selectionModel(), &QItemSelectionModel::currentRowChanged, m_indicator,
                [this] { m_indicator->viewport()->update(); });
        connect(selectionModel(), &QItemSelectionModel::currentColumnChanged, m_title,
                &TThemeTitleHeader::ColumnExited);
    }
}

void TThemeDBGrid::SetColumnColor(int column, const QColor &color)
{
    m_columnColors.insert(column, color);
    viewport()->update();
}

QColor TThemeDBGrid::ColumnColor(int column) const
{
    return m_columnColors.value(column, palette().color(QPalette::Base));
}

int TThemeDBGrid::ColumnCount() const { return model() ? model()->columnCount() : 0; }

QString TThemeDBGrid::ColumnFieldName(int column) const
{
    const QAbstractItemModel *m = model();
    if (!m || column < 0 || column >= m->columnCount())
        return QString();
    // A dataset model ends the search: a column without a field gives an empty name and the later
    // sources are not tried.
    if (auto *ds = qobject_cast<const TDataSetModel *>(m)) {
        const TField *f = ds->FieldAt(column);
        return f ? f->FieldName : QString();
    }
    const QString named = m->headerData(column, Qt::Horizontal, Qt::UserRole).toString();
    if (!named.isEmpty())
        return named;
    if (auto *sql = qobject_cast<const QSqlQueryModel *>(m))
        return sql->record().fieldName(column);
    return QString();
}

void TThemeDBGrid::keyPressEvent(QKeyEvent *e)
{
    // Enter chooses the current row; it must not also reach the form's default button.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
        // Without a current cell nothing is emitted, but the key is still consumed.
        if (currentIndex().isValid())
            Q_EMIT activated(currentIndex());
        e->accept();
        return;
    }
    QTableView::keyPressEvent(e);
}

void HighlightGridColumn(TThemeDBGrid *grid, int column)
{
    if (!grid)
        return;
    // The colour is stored for each column, so afterwards the cells keep it even if the palette
    // changes, until the next call.
    const QColor window = grid->palette().color(QPalette::Base);
    for (int c = 0; c < grid->ColumnCount(); ++c)
        grid->SetColumnColor(c, window);
    // A column out of range, such as -1, is allowed and just removes the earlier highlight.
    if (column >= 0 && column < grid->ColumnCount())
        grid->SetColumnColor(column, HighlightColor);
}

void HighlightGridColumnByField(TThemeDBGrid *grid, const QString &fieldName)
{
    if (!grid)
        return;
    // Stays -1 when no name matches; if several columns share the name, the lowest number wins.
    int found = -1;
    for (int c = 0; c < grid->ColumnCount() && found < 0; ++c)
        if (grid->ColumnFieldName(c) == fieldName)
            found = c;
    HighlightGridColumn(grid, found);
}
