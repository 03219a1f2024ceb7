#pragma once
#include <QDate>
#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// "Ügyfelek vásárlási értékei": customers by what they bought in a period, with their discount and
// price category, both set right here.
class Tfrm_UgyfelSorba : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_UgyfelSorba(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QLabel *lblIdoszak;
    QLineEdit *eKeres;
    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0;

    QDate From, To;
    QString OrderField = QStringLiteral("netto");

    void SetPeriod(const QDate &from, const QDate &to);
    // Reads the list with the period, the search words and the order.
    void Reload();
    void SortBy(const QString &field);
    QString PeriodText() const;
    // The background of a row that is neither selected nor in the highlighted column (invalid: none).
    QColor RowColor(int row) const;
    // The actions' handlers.
    void ChangePeriod();
    void SetDiscount();
    void SetCategory();
    void PrintList();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void sizeColumns();
    int currentCustomer() const;
};

// "Befizetések": the payments booked on one customer's invoices.
class Tfrm_Befizetesek : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Befizetesek(int customer, QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QLabel *lblUgyfelNev;
    QLineEdit *eKeres;
    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0;

    int Customer;
    QString OrderField = QStringLiteral("kifizet");

    void Reload();
    void SortBy(const QString &field);
    void PrintList(bool print);
    void Export();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void sizeColumns();
};

void ShowCustomerRanking(const QDate &from, const QDate &to);
void ShowCustomerPayments(int customer);
