#pragma once
#include "masterdata/UgyfelValaszt.h"
#include <QMainWindow>
#include <exception>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QSerialPort;
class QTableView;
class QTimer;
class QToolBar;
class QWidget;
class TMemTable;
class TMySQLDatabase;
class TQuery;
class TStoredProc;
class TTable;

namespace Sorbel {

// A payment type of the two close actions.
struct TFizTip {
    int fiztip = -1;
    QString fiztip_nev;
    QString fizetve;
    int fizhat = 0;
    QString vanpenztarbiz;
};

class Tfrm_Main;

// An error as the cashier reads it: the program's own messages as they are, the server's and the
// client library's (English) ones in Hungarian, with their number.
QString TillErrorText(const std::exception &e);

// The till's document routines the sale calls; tests replace them.
struct SaleRoutines {
    // Books the sale; an error propagates.
    std::function<bool(const QString &kind, int movementId)> Book;
    // Makes the invoice of the sale and gives its key.
    std::function<int(int movementId)> MakeInvoice;
    // The A4 delivery note.
    std::function<void(int movementId)> PrintSaleDocument;
    // The 40-column receipt of the window's current sale.
    std::function<void(Tfrm_Main &window)> BuildTextReceipt;
};
SaleRoutines &SaleHooks();

// The till's main window: connection, settings, timers and the sale in progress.
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget *parent = nullptr);
    ~Tfrm_Main() override;

    // ---- state ----
    int CurrentSaleId = 0;
    TUgyfel SaleCustomer;
    TFizTip PaymentType1, PaymentType2;
    bool StartFailed = false;
    bool DocumentOpen = false;
    QString UnitPriceField = QStringLiteral("earnetto");
    double EurRate = 0;
    int SaleState = 0;

    // ---- components ----
    TMySQLDatabase *mySQLDatabase1;
    TStoredProc *TblMozgas, *TblMozgSor, *TblCikkszam, *SpMozgFej, *SpNuvecEll;
    TQuery *QryBlokk, *QryTmp, *QryDirect;
    TTable *TblTul, *TblTulajdonos, *TblFiztip, *TblBeallit, *TblSzla;
    TMemTable *TblNy, *TblNyelv;
    QSerialPort *ComPort;
    QTimer *Timer1, *NuvecTimer, *TimerSec;
    // Tries a lost scale again until it answers.
    QTimer *ScaleRetry;
    bool ScaleLost = false;

    QToolBar *ToolBar1;
    QAction *aUj, *aCikkValaszt, *aSorTorol, *aArModosit, *aSorMegj, *aBizMegj, *aUgyfel, *aKesz1, *aKesz2,
        *aBizMegsem, *aSzallev, *aSzla, *aLogin, *aBeallit, *aNyomtatok, *aVatArf, *aBezar;
    QLabel *LabelFizetendo, *LabelOsszeg, *Label1, *LabelMennyiseg, *LabelNev, *LabelAr, *LabelSorszam, *LabelDatum,
        *LabelUgyfel, *LabelArkat, *LabelKedv;
    QLineEdit *Edit1, *Edit2;
    QPushButton *bUj;
    QWidget *Panel2;
    QTableView *DBGrid1;
    QLabel *StatusPanel1, *StatusPanel2, *StatusPanel3, *StatusPanel4, *StatusPanel5;

    // ---- routines ----
    void LoadSaleSettings();
    void SaveSaleSettings();
    void PrepareSaleDatabase();
    void SetSaleState(int state);
    // Status panel 1: today's turnover of the cashier.
    void ShowTodayTurnover();
    void ShowTillSettings();
    void Timer1Timer();
    void NuvecTimerTimer();
    void TimerSecTimer();
    void Panel2Resize();
    // Opens the scale port from Merleg.ini; tells the cashier when it cannot.
    void OpenScale();
    void BuildTextReceipt();

    // ---- the sale ----
    void StartSaleDocument(const QString &kind);
    void FocusBarcodeEntry();
    void FinishSaleDocument();
    void AddScannedArticle();
    void CloseSale(const TFizTip &p);
    // The head's payment type and paid state as the payment type sets them.
    void SetHeadPaymentType(int MovementId, const TFizTip &p);
    void DeleteLine();
    void DiscardSale();
    void ChangeLinePrice();
    void LineNote();
    void DocumentNote();
    void ChangeCustomer();
    void PrintAgain();
    void MakeInvoice();
    void PinLogin();
    void PickArticleIntoEntry();
    // One burst of the scale's characters into the quantity field.
    void ScaleText(const QByteArray &burst);
    void ComPortRxChar();
    // The scale port failed (device gone): closed, told once, tried again by ScaleRetry.
    void ComPortError(int error);
    void ScaleRetryTimer();
    void RefreshHead();
    void RefreshLines();
    bool InvoiceStarted = false;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void buildComponents();
    void buildActions();
    void buildWindow();
    void FormCreate();
    bool FormCloseQuery();
    // What a close with the database out of reach leaves undone, in the cashier's words.
    QString UnsavedAtClose() const;
    void loadPaymentTypes();
    void buildSale();
    bool saleKeyFilter(QObject *o, QEvent *e);
    void syncGrid();
    void showLine();
    bool m_syncing = false;
    bool m_shown = false;
};

} // namespace Sorbel
