#pragma once
#include "masterdata/CustomerPages.h"
#include <QApplication>
#include <QDate>
#include <QDialog>

class QLabel;
class QStatusBar;
class QTabWidget;
class QToolBar;

// Where a partner window sends the main window on "Ugrás": the tab and the key its list goes to.
struct TDocumentJump {
    int Tab = -1;         // -1: no jump
    bool Invoice = false; // the key is an invoice's (szla), else a document's (mozgas)
    int Key = 0;
};

// The partner, picked first from the buyers or suppliers when it is -1; -1 when the pick is cancelled.
int PartnerOrPick(int partner, bool buyers);

// Runs a partner window (turnover, history) over the period and returns where the user asked to jump.
template <class Form> TDocumentJump RunPartnerWindow(int partner, bool buyers, const QDate &from, const QDate &to)
{
    partner = PartnerOrPick(partner, buyers);
    if (partner == -1)
        return {};
    Form f(QApplication::activeWindow());
    f.SetPeriod(from, to);
    f.SetPartner(partner, buyers);
    f.OpenAll();
    f.exec();
    const TDocumentJump j = f.JumpTarget();
    f.CloseAll();
    return j;
}

// "Ügyfél forgalma böngésző": what one customer bought or one supplier delivered in a period.
class Tfrm_UgyfelForgalom : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_UgyfelForgalom(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QLabel *lblUgyfel, *lblIdoszak;
    QTabWidget *PageControl1;
    QStatusBar *StatusBar1;
    TPartnerPage Osszesen, Reszletes, Ajanlat, Bizomanyos;

    int Partner = -1;
    bool Buyers = true;
    QDate From, To;
    bool JumpRequested = false;

    // Partner and kind: the consignment page shows for customers only.
    void SetPartner(int partner, bool buyers);
    void SetPeriod(const QDate &from, const QDate &to);
    // Reads the four pages for the partner and period; the panel takes the partner's name.
    void OpenAll();
    void CloseAll();
    QString PartnerName() const;

    // The actions' handlers.
    void PickPartner();
    void ChangePeriod();
    void PrintPage();
    void ExportPage();
    void Jump();
    // The jump the window's state asks for (nothing without a request or on the summary page).
    TDocumentJump JumpTarget() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    TPartnerPage *currentPage();
    void showCount();
    QString m_name;
};

// Shows the window for the partner (-1: picked first; a cancelled pick opens nothing) and gives the
// jump asked for when it closed.
TDocumentJump ShowCustomerTurnover(int partner, bool buyers, const QDate &from, const QDate &to);
