#pragma once
#include "common/ReportFrame.h"
#include <QDialog>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// "Készletek módosítása": the articles' counts (cikkszam.ujdb, shared by every workstation), typed,
// loaded from a count file or a terminal, and booked as inventory corrections by "Módosít".
class Tfrm_KeszletModosit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_KeszletModosit(QWidget *parent = nullptr);
    ~Tfrm_KeszletModosit() override;

    // Reads the grid again, staying on the same article where it is still listed.
    void OpenGrid();
    // Writes a typed count of the grid's row; an empty text clears it. False after a refusal.
    bool SetCount(int row, const QString &text);
    // The search field changed (instant mode) or Enter was pressed in it.
    void SearchChanged();
    void SearchEnter();
    bool InstantSearch() const;
    // The actions' work without their questions, for the handlers.
    void LoadCountFile(const QString &fileName, bool full);
    void ApplyCounts();
    bool RowDiffers(int row) const;

    TQuery *Tbl;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QToolBar *ToolBar1;
    QLineEdit *edKeres;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0;
    QProgressBar *ProgressBar1;
    QAction *aModosit, *aMegnyit, *aAdatgyujto, *aAlaphelyzet, *aNulla, *aNyomtat, *aLeltarlap, *aExcelbe, *aHTML,
        *aBezar, *aAzonnal, *aVonalkod;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(class QResizeEvent *e) override;

private:
    void arrangeColumns();
    void focusCount();
    void sortBy(int column);
    QString m_sort = QStringLiteral("cikkszam");
    QString m_filter;
    int m_editedRow = -1;
};

// "ChiperLab 800x olvasás": reads counts from the data collector and loads the article list into it.
class Tfrm_GyujtoOlvas : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_GyujtoOlvas(QWidget *parent = nullptr);
    // "Betöltés": the terminal's result file into the counts; false when it does not exist.
    bool LoadTerminalFile();
    // "Feltöltés": the article file written, then the loader started.
    void WriteArticleFile();
    void StoreSettings() const;

    QLineEdit *edCommandIn, *edTextIn, *edCommandOut, *edTextOut;
    QCheckBox *cbAr, *cbMennyiseg;

protected:
    void done(int r) override;
};

// "Készlet frissítés": the counted articles whose count differs from their stock, by category.
class TqrKeszletFrissit2 : public TReportFrame {
public:
    TqrKeszletFrissit2();
    ~TqrKeszletFrissit2();
    void OpenData();
    TQuery *Qry;
};

void ShowStocktaking();
void ShowDataCollectorExchange();
void PrintStocktakingDifferences();
// The open stocktaking window, if any (the terminal load re-reads its grid).
Tfrm_KeszletModosit *OpenStocktakingWindow();
