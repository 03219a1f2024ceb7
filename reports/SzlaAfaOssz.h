#pragma once
#include "platform/dataset/Query.h"
#include <QDate>
#include <QDialog>
#include <QStringList>
#include <vector>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;
class TThemeDBGrid;
class TDataSetModel;

// The VAT code keys the work table has a column pair for.
constexpr int SummaryVatCodes = 25;

// The WHERE condition of the summary: a filter text that begins with "<" adds nothing; the others
// are compared as quoted strings.
QString SummaryCondition(const QString &currencyFilter, const QString &paymentFilter);

// One VAT code's turnover in the work table: the sum of the absolute net amounts of its column.
struct TVatCodeTurnover {
    int Key = 0;
    QString Name;
    double Rate = 0;
    double AbsNet = 0;
};
struct TAmountColumn {
    QString Field;
    QString Title;
};
// The amount columns of the grid, in key order: "Nettó: " + name for every code with turnover, and
// "Bruttó: " + name after it when the code's rate is above 0.
std::vector<TAmountColumn> SummaryAmountColumns(const std::vector<TVatCodeTurnover> &codes);

// The rows the summary read, kept and sorted in memory.
class TSummaryRows : public TQuery {
    Q_OBJECT
public:
    using TQuery::TQuery;
    // Orders the rows by the field and then by szla ("szla" alone for the key), keeping the current
    // row's invoice current.
    void SortBy(const QString &field);
};

// "Áfa összesítés": one row per invoice of a period, the net and gross amounts per VAT code.
class Tfrm_SzlaAfaOssz : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SzlaAfaOssz(QWidget *parent = nullptr);

    // Sets the period, fills the two filters and computes; the sort column starts as szla.
    void Start(const QDate &from, const QDate &to);
    // Fills the work table for the period, basis and filters on the form and reads its rows.
    void Compute();
    // Sorts by the field of a grid column (the title click), highlights it and focuses the search.
    void SortByColumn(int column);
    void SortByField(const QString &field);
    // Moves to the first row whose sort-column text holds the text (any case); false when none.
    bool Search(const QString &text);
    // "Másol": the sort-column value of the current row, or the search field's selected text.
    void CopyValue();
    void ToggleSettings();

    QWidget *pBeallit;
    QDateEdit *dtpTol, *dtpIg;
    QGroupBox *rgDatum;
    QRadioButton *rbKiadas, *rbTeljesites;
    QComboBox *cbDevizanem, *cbFizmod;
    QPushButton *bUjraolvas, *bBeallit, *bBeallitPanel, *bMasol, *bNyomtat, *bBezar;
    QLabel *lblIdoszak;
    QLineEdit *eKeres;
    TThemeDBGrid *DBGrid1;
    QStatusBar *StatusBar1;
    TSummaryRows *Qry;

    QString SortField = QStringLiteral("szla");
    // The grid's amount columns as they stand, in order.
    std::vector<TAmountColumn> AmountColumns;
    // "yyyy.mm.dd - yyyy.mm.dd" and two blanks.
    QString PeriodCaption;
    // Codes above the work table's keys that had turnover in the period (names), read by Compute.
    QStringList CodesOutside;

private:
    void layoutColumns(const std::vector<TVatCodeTurnover> &codes);
    void updateStatus();
    TDataSetModel *m_model;
};

// The summary window for a period, shown modally.
void ShowInvoiceVatSummary(const QDate &from, const QDate &to);
