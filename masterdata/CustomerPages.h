#pragma once
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QTabWidget;
class QWidget;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// One page of the partner windows (turnover, history): a list read for a partner and a period
// (parameters d1, d2, pugyfel) and its grid.
struct TPartnerPage {
    QWidget *Sheet = nullptr;
    TQuery *Qry = nullptr;
    TDataSetModel *Model = nullptr;
    TThemeDBGrid *Grid = nullptr;
    QStringList Fields, Titles;
    QList<double> Shares; // per cent of the grid's width
    int Margin = 24;      // pixels of the grid's width left out of the shares (row marker, scroll bar)
    QString KeyField;     // the document key the jump takes, empty for none
};

// The page's sheet, query and grid, added to the tabs under the caption; names as given.
TPartnerPage MakePartnerPage(QWidget *form, QTabWidget *tabs, const char *sheetName, const QString &caption,
                             const char *qryName, const char *gridName, const QStringList &sql);
// Reads the page for the partner and period (recorded as the last SQL) and lays out its columns.
void OpenPartnerPage(TPartnerPage &page, const QDate &from, const QDate &to, int partner);
// The grid's cursor on the list's current row, and the focus on the grid.
void FocusPartnerPage(TPartnerPage &page);
// The columns' widths as the page's shares of its grid's width.
void SizePartnerPage(TPartnerPage &page);
// The document key of the page's current row; 0 without one.
int PartnerPageKey(const TPartnerPage &page);

// The period as the partner windows show it: "yyyy.mm.dd - yyyy.mm.dd".
QString PartnerPeriodText(const QDate &from, const QDate &to);
// The first and last day of the default period of the partner windows: a month back to today.
void DefaultPartnerPeriod(QDate &from, QDate &to);
