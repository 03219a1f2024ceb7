#pragma once
#include "masterdata/CustomerTurnover.h"

// "Ügyféltörténet": a partner's documents and (customers) invoices in a period.
class Tfrm_UgyfelTortenet : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_UgyfelTortenet(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QLabel *lblUgyfel, *lblIdoszak;
    QTabWidget *PageControl1;
    TPartnerPage Mozgasok, Szamlak;
    QAction *aKifizet;

    int Partner = -1;
    bool Buyers = true;
    QDate From, To;
    bool JumpRequested = false;

    // The invoices page (and "Kifizet") shows for customers only.
    void SetPartner(int partner, bool buyers);
    void SetPeriod(const QDate &from, const QDate &to);
    void OpenAll();
    void CloseAll();
    QString PartnerName() const { return m_name; }
    QString PeriodText() const;
    bool OnInvoices() const;

    void PickPartner();
    void ChangePeriod();
    void PrintPage();
    void PreviewDocument();
    void ExportPage();
    // Marks the current invoice paid; false when it was refused or cancelled.
    bool PayInvoice();
    void Jump();
    TDocumentJump JumpTarget() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void pageChanged();
    QString m_name;
};

TDocumentJump ShowCustomerHistory(int partner, bool buyers, const QDate &from, const QDate &to);

// The voucher of a payment as it is stored: upper case, at most 25 characters. Empty message: fine.
QString PaymentVoucherError(const QString &voucher);
