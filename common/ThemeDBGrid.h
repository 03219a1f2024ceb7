#pragma once
#include <QColor>
#include <QHash>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>

class TThemeDBGrid;

// Title row of the grid: the title under the mouse is drawn hot and a held-down title pressed.
// Column numbers are the model's columns; -1 means none.
class TThemeTitleHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TThemeTitleHeader(TThemeDBGrid *grid);
    int HotColumn() const { return m_hot; }
    int PressedColumn() const { return m_pressed; }
    bool TitlePressed() const { return m_titlePressed; }
    // True when the point lies on a column border, where a press starts resizing.
    bool IsOnBorder(int pos) const;
    // The current cell left its column: no title stays hot.
    void ColumnExited();

protected:
    void initStyleOptionForIndex(QStyleOptionHeader *option, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void enterEvent(QEnterEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    void titleClicked(int column);
    TThemeDBGrid *m_grid;
    bool m_titlePressed = false;
    int m_hot = -1;
    int m_pressed = -1;
    bool m_sizing = false;
    bool m_dragging = false;
};

// Indicator column: themed background and a small triangle on the current row.
class TIndicatorHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TIndicatorHeader(TThemeDBGrid *grid);

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TThemeDBGrid *m_grid;
};

// The data grid of the list windows: themed titles with hot and pressed look, current-row marker,
// a background colour per column (the sort or search column is painted with HighlightColor) and a
// draw-column-cell hook that runs after the default drawing of each data cell.
class TThemeDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TThemeDBGrid(QWidget *parent = nullptr);

    // Whether a clicked title is drawn pressed; the title click is raised either way.
    bool AllowTitleClick() const { return m_allowTitleClick; }
    void SetAllowTitleClick(bool on) { m_allowTitleClick = on; }
    void SetTitlesVisible(bool on);
    void SetIndicatorVisible(bool on);

    TThemeTitleHeader *TitleHeader() const { return m_title; }
    int HotColumn() const { return m_title->HotColumn(); }
    int PressedColumn() const { return m_title->PressedColumn(); }
    bool TitlePressed() const { return m_title->TitlePressed(); }

    // Background of a column's data cells; the window colour when none was set.
    void SetColumnColor(int column, const QColor &color);
    QColor ColumnColor(int column) const;
    int ColumnCount() const;
    // The field a column shows: the dataset field's name, the model's Qt::UserRole title data or the
    // SQL record's field name.
    QString ColumnFieldName(int column) const;

    void setModel(QAbstractItemModel *model) override;

    // Runs after the default drawing of a data cell, so a form may paint over it.
    std::function<void(QPainter *, const QStyleOptionViewItem &, const QModelIndex &)> OnDrawColumnCell;

Q_SIGNALS:
    // A title was clicked (also with AllowTitleClick off); the lists sort on it.
    void TitleClick(int column);

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    friend class TThemeTitleHeader;
    TThemeTitleHeader *m_title;
    TIndicatorHeader *m_indicator;
    bool m_allowTitleClick = true;
    QHash<int, QColor> m_columnColors;
};

// Paints every column with the window colour and the given column with HighlightColor.
void HighlightGridColumn(TThemeDBGrid *grid, int column);
// The same for the column whose field name equals the name exactly; with no such column every
// column gets the window colour.
void HighlightGridColumnByField(TThemeDBGrid *grid, const QString &fieldName);
