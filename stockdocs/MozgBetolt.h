#pragma once
#include "common/ImportTextReader.h"
#include <QDialog>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class QAction;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;
class QLabel;
class QProgressBar;
class QStatusBar;
class QTabWidget;
class QToolBar;
class TDataSetModel;
class TMemoEditor;
class TQuery;
class TThemeDBGrid;

// The documents-grid and invoices-grid SQL for a list of keys (none: no rows).
QStringList MovementImportDocumentsSql(const QList<int> &keys);
QStringList MovementImportInvoicesSql(const QList<int> &keys);

// "Mozgás interface": stock documents from another program's text file, one document a head record
// ("1;kind;customer;reference;;I") with its line records ("2;article;quantity;price;remark").
class Tfrm_MozgBetolt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_MozgBetolt(QWidget *parent = nullptr);

    // Loads a file into the editor; an unreadable one leaves the editor as it was and raises.
    void LoadFile(const QString &path);
    void OpenClick();
    // Checks the codes into the log; creates nothing.
    void CheckClick();
    // After the question, Generate.
    void GenerateClick();
    // Makes the documents of the editor's text, each whole or not at all, then their invoices.
    void Generate();
    void PreviewClick();
    void PrintClick();
    void PrintAllClick();
    void BookClick();
    void BookAllClick();

    const QList<int> &Movements() const { return m_movements; }
    const QList<int> &Invoices() const { return m_invoices; }

    QToolBar *ToolBar1;
    QAction *aBezar, *aMegnyit, *aEllenorzes, *aGeneral, *aMegnez, *aKonyvel, *aOsszesKonyvel, *aNyomtat,
        *aOsszesNyomtat;
    QLabel *Panel1;
    QProgressBar *ProgressBar1;
    QTabWidget *PageControl1;
    QWidget *TabSheet1, *TabSheet2, *TabSheet3;
    TMemoEditor *Memo1, *Memo2;
    TQuery *QryMozgas, *QrySzla;
    TDataSetModel *DsMozgas, *DsSzla;
    TThemeDBGrid *DBGrid1, *DBGrid2;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    int makeDocument(const QList<TImportLine> &lines, int from, int to);
    void showLine(int index, int number);
    bool articleKnown(const QString &code);
    void openGrids();
    void openGrid(TQuery *q, TThemeDBGrid *grid, const QStringList &sql);
    void sortGrid(TThemeDBGrid *grid, TQuery *q, int column);
    void layoutGrid(TThemeDBGrid *grid);
    void paintDocumentCell(QPainter *p, const QStyleOptionViewItem &o, const QModelIndex &index);
    void showRecordCount();
    bool onDocumentsPage() const;
    void appendLog(const QStringList &lines);

    QList<int> m_movements, m_invoices;
    QHash<QString, bool> m_articles;
};

// Shows the window modally and frees it.
void ShowMovementImport();
