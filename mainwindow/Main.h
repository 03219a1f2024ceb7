#pragma once
#include <QMainWindow>
#include <QStringList>

class QTimer;
class QStackedWidget;
class QTabBar;
class QTableView;
class QSqlQueryModel;
class QLabel;
class TMySQLDatabase;

// Tarnix's main window: start-up sequence, tab lists, timers.
class Tfrm_Main : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_Main(QWidget *parent = nullptr);
    ~Tfrm_Main() override;

    TMySQLDatabase *mySQLDatabase1;
    QTimer *Timer1;       // keep-alive
    QTimer *Timer2;       // closes the window after a failed start
    QTimer *TimerWebFigy; // web orders and messages
    QTabBar *TabBar;
    QStackedWidget *Pages;
    QWidget *pCikkszam, *pVevo, *pSzallito, *pMozgas, *pSzla, *pSzlaB, *pFoglal, *pArajanlat, *pRendel,
        *pBizomany, *pGyartas;
    QTableView *GridCikkszam;
    QSqlQueryModel *TblCikkszam;

    bool StartFailed = false;
    bool RunInstallerOnClose = false;
    QStringList TabCondition;  // default WHERE condition per tab
    QStringList TabSortColumn; // sort column per tab index 0..10

    void FormCreate();
    void Timer2Timer();
    void HideAllTabPanels();
    void InsertTodayHufRate();
    void ClearStockRoundingResidue();

signals:
    void Closed();

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void buildUi();
    bool openMainConnection();
    bool checkSchemaVersion();
    void readOwnerRecord();
    bool openArticlesList(QString *error);
    void checkDefaultPaymentType();
    void setDefaultSortColumns();
    bool m_placed = false;
};

extern Tfrm_Main *frm_Main;

// Copies the installer password to the clipboard and opens the installer's download address.
void RunInstaller();
