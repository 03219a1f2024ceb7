#pragma once
#include "masterdata/UgyfelValaszt.h"
#include <QMainWindow>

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
    void loadPaymentTypes();
    bool m_shown = false;
};

} // namespace Sorbel
