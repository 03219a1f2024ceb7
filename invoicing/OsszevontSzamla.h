#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TStoredProc;
class TThemeDBGrid;

// "Több szállító összevonása egy számlára": the customer's uninvoiced documents are marked and the
// server makes one invoice of the marked ones.
class Tfrm_OsszevontSzamla : public QDialog {
    Q_OBJECT
public:
    Tfrm_OsszevontSzamla(int customer, const QString &name, QWidget *parent = nullptr);

    void OpenLists();
    // Flips the mark of the current document and moves to the next row.
    void JelolClick();
    // Makes the invoice; closes with OK when it was made.
    void SzlaKeszitClick();
    int InvoiceId() const { return m_invoice; }

    TStoredProc *Sp, *SpOssz;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QToolBar *ToolBar1;
    QStatusBar *StatusBar1;
    QLabel *lblUgyfel, *Panel0, *lblLehetNetto, *lblLehetBrutto, *lblNetto, *lblBrutto, *lblJelolve;
    QAction *aJelol, *aSzlaKeszit, *aMegsem;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void openList();
    void openTotals();
    int m_customer;
    int m_invoice = -1;
};

// The new invoice's key, or -1 when none was made.
int CombineDeliveryNotesToInvoice(int customer, const QString &name);
