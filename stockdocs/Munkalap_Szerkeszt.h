#pragma once
#include "masterdata/TorzsAlap.h"

class QTabWidget;
class QToolButton;

// One work sheet on three pages: the sheet with customer, mechanic, vehicle and fault; the work
// done; the remark.
class Tfrm_Munkalap_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_Munkalap_Szerkeszt(QWidget *parent = nullptr);
    QTabWidget *PageControl1;
    QLineEdit *eUgyfel, *eSzerelo, *eGktipus, *eRendszam;
    QToolButton *bUgyfel, *bSzerelo, *bGktipus;
    TNumberEdit *eKmora;
    QLabel *lDatum, *lDatKesz;
    QPlainTextEdit *mHibaleir, *mElvmunka, *mMegjegyzes;
    QCheckBox *cKesz;
    // The names of the customer, mechanic and vehicle type of the row.
    void ShowNames();
    void UgyfelClick();
    void SzereloClick();
    void GktipusClick();

protected:
    // The three texts fit their columns (512 characters).
    bool Validate() override;
    void showEvent(QShowEvent *e) override;
};

// Edits a work sheet (-1: a new one from today, open, with the remark of MLapMegj.txt). Returns the
// saved key, -1 on cancel.
int EditWorkSheet(int key);
