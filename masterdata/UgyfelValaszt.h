/*
 * Declares the customer record, the functions that let a user pick a customer, and the dialog with
 * the list to pick from. A TUgyfel carries the result to the caller by reference, while the return
 * value is the row's key. The dialog's public settings say which customers are meant and which
 * field is searched.
 */
#pragma once
#include <QDialog>
#include <QString>
#include <cstdint>

// Forward declarations are enough for the pointers below; code that dereferences one has to
// include its full type itself.
class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class TDataSet;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// One customer's invoicing data, carried between subsystems.
struct TUgyfel {
    // A fresh record has the key -1, the same value the picker returns on close, so 0 is not the
    // mark for "none".
    int32_t ugyfel = -1;
    QString ugyfel_nev;
    QString vat;
    int32_t arkat = 0;
    double kedvezmeny = 0;
    QString kapcsolat;
    QString telefon;
    QString emil;
    QString afas;
    int32_t nyelv = 0;
    int32_t reserved = 0;
    QString orszag;
    QString szla_irsz;
    QString szla_varos;
    QString szla_cim;
    QString szla_kerulet;
    QString szla_kozterulet;
    QString szla_hazszam;
    QString szla_epulet;
    QString szla_lepcsohaz;
    QString szla_szint;
    QString szla_ajto;
    QString adoszam;
    QString kozadoszam;
    QString maganszemely = QStringLiteral("N");
    int32_t fiztip = 0; // the customer's payment type (the till's loader fills it)
};

// Reads the current row of a vw_ugyfel dataset into the record; the row's key.
int FillCustomerRecord(TDataSet &ds, TUgyfel &rec);

// The picker on buyers (true) or suppliers; -1 and the record untouched on close.
int PickCustomerRecord(int current, bool buyers, TUgyfel &rec);
int PickCustomer(int current, bool buyers, QString &name);
// All four results come back through references, so the caller has to supply a variable for each,
// even for those it ignores.
int PickCustomerPricing(int current, bool buyers, QString &name, QString &vat, int &arkat, double &kedvezmeny);
// Buyers that are consignees only.
int PickConsignee(int current, QString &name);

// A new dialog is set to buyers, without the consignee restriction, and searches by ugyfel_nev.
// The widget pointers have no initial value here, so they must be assigned before a method uses
// them.
class Tfrm_UgyfelValaszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_UgyfelValaszt(QWidget *parent = nullptr);

    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QLabel *Panel1;
    QLineEdit *Edit1;
    QToolBar *ToolBar1;
    QStatusBar *StatusBar1;
    QLabel *StatusPanel0, *StatusPanel1, *StatusPanel2;
    QAction *aUj, *aSzerkeszt, *aTorol, *aAdoszam, *aMaganszemely, *aElfogad, *aBezar, *aK1, *aK2;

    bool Vevo = true;
    bool ConsigneesOnly = false;
    QString SearchField = QStringLiteral("ugyfel_nev");

    QString VevoCondition() const;
    void OpenList(int currentKey);
    void SearchChanged(const QString &text);
    void SetSearchMode(bool search);
    void SortBy(const QString &field);
    void UjClick();
    void SzerkesztClick();
    void TorolClick();
    void AdoszamClick();
    void MaganszemelyClick();
    void ElfogadClick();
    bool HasRow() const;
    int CurrentKey() const;
    void UpdateStatus();

protected:
    void showEvent(QShowEvent *e) override;
    void hideEvent(QHideEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void afterOpen();
    void reopenOn(int key);
    void record(const char *action);
    bool m_quiet = false;
};
