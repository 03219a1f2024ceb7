#pragma once
#include "platform/dataset/Query.h"
#include <QDialog>
#include <QStringList>

class QAction;
class QButtonGroup;
class QComboBox;
class QLineEdit;
class QStatusBar;
class QTabWidget;
class QTableView;
class TFieldGridModel;
class TThemeDBGrid;

// The worksheet table: every posted row is recomputed first (from its gross values while the gross
// page is shown).
class TArBeallitTable : public TTable {
    Q_OBJECT
public:
    explicit TArBeallitTable(QObject *parent = nullptr);
    bool GrossPage = false;

protected:
    void DoPost(TRow &row, const TRow &oldRow, bool inserting) override;
};

// "Árak beállítása": the price worksheet (table arbeallit) on a net and a gross page; a level's prices
// are computed from the purchase prices and the markups, and "Mentés" writes them into the articles.
class Tfrm_ArBeallit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_ArBeallit(QWidget *parent = nullptr);
    ~Tfrm_ArBeallit() override;

    TArBeallitTable *Tbl;
    TFieldGridModel *ModelNetto, *ModelBrutto;
    TThemeDBGrid *DBGrid1, *DBGrid2; // net page, gross page
    QTabWidget *PageControl1;
    QButtonGroup *rgAr, *rgKerekit;
    QComboBox *cbKategoria;
    QLineEdit *eKereso;
    QStatusBar *StatusBar1;
    QAction *aUjratolt, *aMent, *aBeallit, *aNyomtat, *aExcelbe, *aHtml, *aBezar;

    // Fills the category box, sets the markup column's rights and opens the worksheet.
    void OpenWorksheet();
    int Level() const;
    void SetLevel(int level);
    void SetMode(int mode);
    bool GrossPage() const;
    void ShowGrossPage(bool gross);
    // The category of the filter, empty when there is none.
    QString Category() const;
    void SetCategory(const QString &category);
    // "Árak beállítása" (F3): the selected level of every row or of the filtered category.
    void ComputeLevel();
    // "Mentés": the two questions, then the procedure.
    void Save();
    // "Újratöltés": the worksheet refilled from the articles.
    void Refill();
    // A title click: ordered by that column, which becomes the search column.
    void SortBy(const QString &field);
    void Search(const QString &text);
    void Print();
    QTableView *ShownGrid() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;
    void done(int r) override;

private:
    void bindLevel();
    void resizeColumns();
    void updateStatus();
    QColor rowColor(int row) const;
    QString m_searchField = QStringLiteral("cikkszam");
};

// Opens the worksheet (not for a read-only user), asking first whether to refill it.
void ShowPriceWorksheet();
// The printout "QrArBeallit" of the worksheet's rows (of one category when given) with the columns
// 4 to 8 of the grid.
void PrintPriceWorksheet(const QString &category, QTableView *grid);
