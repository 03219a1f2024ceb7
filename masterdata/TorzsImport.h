#pragma once
#include "masterdata/MasterImport.h"
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QRadioButton;
class QAction;
class QTableWidget;
class QTabWidget;
class QWidget;

// The import dialog of the customer ("Ügyféltörzs frissítés") and the article master
// ("Cikktörzs frissítés").
class Tfrm_TorzsImport : public QDialog {
    Q_OBJECT
public:
    Tfrm_TorzsImport(bool customers, QWidget *parent = nullptr);

    QTabWidget *PageControl;
    QRadioButton *rbLokalis, *rbHttp;
    QLineEdit *eLocFile, *eHttp, *eLocal;
    QCheckBox *cbUtf8, *cbCsakUj;
    QRadioButton *rbVesszo, *rbPont;
    QRadioButton *rbModosit, *rbCsakUj, *rbCsakMeglevo; // articles
    QListWidget *lbMezok;
    QPlainTextEdit *Memo;
    QTableWidget *gMezok; // customers: the columns of the table
    QProgressBar *ProgressBar1;
    QAction *aMegnyit, *aMent, *aLetolt, *aVagolap, *aImport, *aSugo, *aBezar;

    // The text into the editor (repaired as the kind asks) and the column list from its header.
    void SetText(const QString &text);
    void LoadFile();
    void Download();
    void FromClipboard();
    // Runs the import on the editor's text with the ticks of the list; shows the outcome.
    TImportResult RunImport(bool show = true);
    QList<TImportColumn> Columns() const;

private:
    void rebuildColumns();
    void accessChanged();
    bool m_customers;
    QList<TImportColumn> m_columns;
};

void ShowCustomerImport();
void ShowArticleImport();
