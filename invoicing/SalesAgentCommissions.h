#pragma once
#include "masterdata/TorzsAlap.h"
#include <QDate>
#include <QDialog>
#include <QHash>
#include <QSet>
#include <QStringList>

class QAction;
class QActionGroup;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// The commission ledger's list and totals conditions for an agent (-1: all) and period; tab 0
// "Függő", 1 "Kifizetett", 2 "Összes".
QString CommissionListWhere(int agent, const QDate &from, const QDate &to, int tab);
QString CommissionTotalsWhere(int agent, const QDate &from, const QDate &to);

// Pays the agent's marked ledger rows in one transaction, only when they are exactly the expected
// ones (the agent's row locked and written first); false, with nothing paid, otherwise.
bool PayMarkedCommissions(int agent, const QSet<int> &expected, const QDate &date, const QString &voucher);
extern const QString MarksChangedText;

// "Üzletkötői jutalékok": the ledger of one agent or of all, per period and tab.
class Tfrm_UzletkotoEgyenleg : public QDialog {
    Q_OBJECT
public:
    Tfrm_UzletkotoEgyenleg(int agent, bool jump, QWidget *parent = nullptr);

    TQuery *Qry, *QryOssz;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QToolBar *ToolBar1;
    QTabBar *TabControl1;
    QDateEdit *dtpTol, *dtpIg;
    QPushButton *bSzur;
    QLabel *lUzletkoto, *lTeljes, *lFuggo, *lJelolve;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0;
    QAction *aJelol, *aKifizet, *aValaszt, *aOsszes, *aUgrik, *aNyomtat, *aBezar;
    QActionGroup *UzletkotoGroup;

    int Agent;
    QDate From, To;
    // The rows this window marked (ledger key to agent): a payout pays only when the agent's marks
    // in the database are still exactly these.
    QHash<int, int> Marked;
    // The invoice to show after "Számlára...", 0 when none.
    int JumpInvoice = 0;

    // Copies the invoices' paid flags, clears every mark, and opens the lists.
    void Start();
    void BuildFilters();
    void OpenTotals();
    void JelolClick();
    void KifizetClick();
    void ValasztClick();
    void OsszesClick();
    void UgrikClick();
    void NyomtatClick();
    void SetAgent(int agent);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void layoutColumns();
    int currentKey() const;
};

// The payout dialog "Üzletkötő jutalék kifizetés".
class Tfrm_JutKif : public QDialog {
    Q_OBJECT
public:
    Tfrm_JutKif(int agent, const QString &agentName, QWidget *parent = nullptr);
    QLabel *lUzletkoto, *lOsszeg;
    QDateEdit *dtpDatum;
    QLineEdit *eBizonylat;
    QPushButton *bOK, *bMegsem;
};

// The commission bands "Jutalék sávok".
class Tfrm_TorzsJutsavok : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsJutsavok(QWidget *parent = nullptr);
    QAction *aUjraSzamol;
    void UjraSzamolClick();

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// The invoice chosen with "Számlára..." (jump allowed only), else 0.
int ShowAgentCommissions(int agent, bool jump);
bool PayAgentCommission(int agent);
void PrintAgentCommissionList(int agent, const QString &sql, const QString &caption);
void PrintAgentBalance(int agent, const QDate &from, const QDate &to);
int PickCommissionBand(int band);
