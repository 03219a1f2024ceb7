#pragma once
#include "masterdata/TorzsAlap.h"
#include <QDate>
#include <QDialog>
#include <QString>

class QAction;
class QActionGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QProgressBar;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// A period typed as yyyymm: its last day, invalid when the text is no such period.
QDate RecurringPeriodLastDay(const QString &period);
// The refusal of a period that is not yyyymm with a month 1 to 12.
extern const QString BadPeriodText;

// The generation's run once the period and the kind are known: one call of sp_genrendszeres for
// every customer with items due in the period, in ascending key order; the number of calls. A failing
// call ends the run there; the customers before it keep what was made.
int RunRecurringGeneration(const QString &period, const QString &kind, QProgressBar *bar = nullptr);

// The recurring items (subscriptions): the ordinary list, or the own one with registrations and
// databases.
class Tfrm_Rendszeres : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Rendszeres(bool own, QWidget *parent = nullptr);

    const bool Own;
    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QLabel *Panel1;
    QLineEdit *Edit1;
    QToolBar *ToolBar1;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0, *StatusPanel1;
    QProgressBar *ProgressBar1;
    QAction *aFrissit, *aSzur0, *aSzur1, *aSzur2, *aUj, *aSzerkeszt, *aTorol, *aGeneral, *aUzletkoto, *aBezar;
    QActionGroup *SzuresGroup;

    QString Condition = QStringLiteral("(rendszeres > 0)");
    QString SortField = QStringLiteral("ugyfel_nev");

    // Opens the list with the condition and the search words, and stands on the key (-1: first row).
    void OpenList(int key = -1);
    void Search(const QString &text);
    void SortBy(const QString &field);
    // "Összesen: " and the sum of the listed items' values.
    void UpdateTotal();
    int CurrentKey() const;
    void Szur0Click();
    void Szur1Click();
    void Szur2Click();
    void UjClick();
    void SzerkesztClick();
    void TorolClick();
    void UzletkotoClick();
    // The generation of a period: one call of sp_genrendszeres for every customer with due items;
    // the number of customers called, -1 when nothing was sent.
    int GeneralClick();

protected:
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void layoutColumns();
    void setCondition(const QString &condition);
    void tickCondition();
    QString m_search;
};

// The edit dialog of one item; the own variant adds the database and the registration.
class Tfrm_Rendszeres_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    // key -1: a new item of the article, customer and price; otherwise that item (a missing one
    // raises "not found").
    Tfrm_Rendszeres_Szerkeszt(bool own, int key, const QString &code, int customer, double price,
                              QWidget *parent = nullptr);
    const bool Own;
    QLabel *lCikk, *lUgyfel, *lUzletkoto, *lAdatb = nullptr, *lReg = nullptr, *lKulcs = nullptr;
    QPushButton *bUgyfel, *bCikk, *bUzletkoto, *bAdatb = nullptr, *bReg = nullptr;
    TNumberEdit *eJutalek;
    void UgyfelClick();
    void CikkClick();
    void UzletkotoClick();
    void AdatbClick();
    void RegClick();
    void ShowNames();
};

void ShowRecurringItems();
void ShowOwnRecurringItems();
void GenerateOwnRecurringItems();
// The item's key on OK, -1 on cancel.
int EditRecurringItem(int key, const QString &code, int customer, double price);
int EditOwnRecurringItem(int key, const QString &code, int customer, double price);
