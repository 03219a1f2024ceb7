#pragma once
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class TDataSet;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// The selling data of one article, handed by the pickers to their caller.
struct TCikk {
    QString cikkszam;
    QString cikkszam_nev;
    QString fiktiv;
    double kisker_ar = 0;
    double kisker_ar2 = 0, kisker_ar3 = 0, kisker_ar4 = 0, kisker_ar5 = 0, kisker_ar6 = 0, kisker_ar7 = 0,
           kisker_ar8 = 0, kisker_ar9 = 0;
    double nyilv_ar = 0;
    double afakulcs = 0;
    double db = 0;
    QString termdij;
    QString termdij1;
    QString termcikk1;
    double termszorzo1 = 0;
    QString termdij2;
    QString termcikk2;
    double termszorzo2 = 0;
    double ark1ft = 0, ark1db = 0;
    double ark2ft = 0, ark2db = 0;
    double ark3ft = 0, ark3db = 0;
    bool direktfogyas = false;
    QString hiperlink;
    double ubeszar = 0;
    double keszlet2 = 0;
    QString szarmazas;
    QString sormegj;
    bool vanmeret = false;
    QString meret;
};

// Fills the record from the dataset's current row (an empty dataset gives empty texts and zeros);
// meret is left alone.
void FillArticleRecord(TDataSet &ds, TCikk &rec);

// The whole article master; the chosen code, or empty on cancel. The record is filled from the
// current row either way.
QString PickArticle(const QString &code, TCikk &rec, bool allowFictitious, bool productsOnly);
// A program with a picker of its own (the till) puts it here; PickArticle then opens that one.
extern std::function<QString(const QString &code, TCikk &rec, bool allowFictitious, bool productsOnly)>
    PickArticleOverride;
// The packaging forms' variant: the customer, second key and quantity are not used.
QString PickArticle(const QString &code, int customer, TCikk &rec, int secondKey, double quantity);
// The articles one customer holds in consignment, priced at that customer's stock price.
QString PickArticleFromCustomerStock(const QString &code, TCikk &rec, int customer);
// No window: by article code, else by size barcode. True and the record filled when found.
bool LoadArticleByCodeOrBarcode(const QString &text, TCikk &rec);

// ---- habits shared by the master-data pickers ----
// Shows only the named fields, in that order, with the titles given.
void ArrangeGridColumns(TThemeDBGrid *grid, TDataSetModel *model, const QStringList &fields,
                        const QStringList &titles);
// Sets column widths as shares (per cent) of the grid's width less the margin.
void SizeGridColumns(TThemeDBGrid *grid, TDataSetModel *model, const QStringList &fields, const QList<double> &shares,
                     int margin, int fixedLast = 0);
// Widens the picker until the columns of those shares show their titles and first rows whole.
void WidenPickerForColumns(QWidget *form, TThemeDBGrid *grid, TDataSetModel *model, const QStringList &fields,
                           const QList<double> &shares, int margin);
// The picker's grid (DBGrid1) over the dataset's model: whole rows, one at a time, read-only, its
// actions as context menu. The row chosen in it becomes the dataset's current row.
TThemeDBGrid *NewPickerGrid(QWidget *form, TDataSetModel *model, TDataSet *ds);

class Tfrm_CikkValaszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_CikkValaszt(QWidget *parent = nullptr);

    TQuery *Tbl;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QLineEdit *Edit1;
    QToolBar *ToolBar1, *ToolBar2;
    QStatusBar *StatusBar1;
    QLabel *Panel0, *Panel1, *Panel2;
    QAction *aUj, *aSzerkeszt, *aTorol, *aMeretek, *aElfogad, *aBezar, *aSugo, *aAzonnal, *aCsakEnter, *aSzur;

    int SearchMode = 0;
    bool AllowFictitious = false;
    bool ProductsOnly = false;
    int StockCustomer = -1;
    QString SortField = QStringLiteral("cikkszam");
    // The article made through "Új cikk"; the picker returns it.
    QString NewCode;

    // The entry's condition (not deleted, fictitious, products, customer).
    QString BaseCondition() const;
    void OpenList();
    void SetMode(int mode);
    void SearchChanged(const QString &text);
    // Enter in the search field.
    void SearchEnter();
    void SortBy(const QString &field);
    void UjClick();
    void SzerkesztClick();
    void TorolClick();
    void MeretekClick();
    void ElfogadClick();
    void UpdateStatus();
    QString CurrentCode() const;
    bool HasRow() const;

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void afterOpen();
    void reopenOn(const QString &code);
    void record(const char *action);
    bool m_searching = false;
};
