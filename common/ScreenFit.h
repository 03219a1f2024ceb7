#pragma once
#include <QSize>
#include <vector>

class QLineEdit;
class QTableView;
class QVBoxLayout;
class QWidget;

// Windows on small screens: grid columns measured with the grid's own fonts, so that titles and
// the texts of the rows show whole wherever the window has room for them, and card pages whose
// body scrolls while their buttons stay in view.

// ---- grid columns ----

// The width the column's title needs (title font, the style's margins).
int TitleWidth(const QTableView *grid, int column);
// The width the title and the texts of the first rows need.
int ContentWidth(const QTableView *grid, int column, int rows = 100);
// Sets the column's width, never narrower than its title.
void SetColumnWidthAtLeastTitle(QTableView *grid, int column, int width);

// A column that takes a part of the grid's width.
struct TColumnShare {
    int column;   // model column
    double share; // part of the shared width (1 = all of it)
};
// The grid width at which every listed column, whose width is share × (grid width − margin) − less,
// shows its title and the texts of its first rows.
int GridWidthForShares(const QTableView *grid, const std::vector<TColumnShare> &columns, int margin, int less = 0);

// Widens the window (within the work area) until its grid is gridWidth wide; never narrows it, and
// leaves a shown window as it is.
void WidenWindowForGrid(QWidget *window, QTableView *grid, int gridWidth);

// ---- card pages ----

// What a window may take: the work area less its title bar.
QSize UsableWindowSize();
// A page of a card: the body in a scroll area that scrolls only on a screen too small for it, and
// under it, outside the scroll area, the layout that takes the page's buttons.
QWidget *NewScrollingPage(QWidget *body, QVBoxLayout *&buttons);
// The card's size: what its pages ask for, within the usable size.
void ResizeToFitScreen(QWidget *card);
// A field with an input mask stays wide enough to show the whole mask.
void KeepMaskInView(QLineEdit *edit);
