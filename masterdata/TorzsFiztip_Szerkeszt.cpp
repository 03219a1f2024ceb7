/*
 * Edits one row of the payment types: the constructor ties each input to its column, and
 * EditPaymentType opens the row, gives a new one its defaults and runs the dialog. Validate
 * refuses a type without a NAV mode, and BeforeSave sets the due days to 0 for a type paid at
 * once.
 */
#include "masterdata/TorzsFiztip_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include "platform/dataset/Query.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

Tfrm_TorzsFiztip_Szerkeszt::Tfrm_TorzsFiztip_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsFiztip_Szerkeszt", "Fizetési mód szerkesztése", parent)
{
    eNev = AddEdit("Fizetési mód", "fiztip_nev", "eNev", true);
    eNev->setMaxLength(15);
    cFizetve = AddCheck("Azonnali kifizetés", "fizetve", "cFizetve");
    eFizhat = AddInt("Fiz.hat (nap)", "fizhat", "eFizhat", 0, 9999);
    cPenztarbiz = AddCheck("Bevételi pénztárbizonylat nyomtatás", "vanpenztarbiz", "cPenztarbiz");
    cKerek = AddCheck("Kell kerekítés 5 Ft-ra", "kellkerek", "cKerek");
    cCsekkes = AddCheck("Nyomtatás csekkes papírra", "csekkes", "cCsekkes");
    cPtgszlah = AddCheck("PTGSZLAH nyomtatványon szerepel", "ptgszlah", "cPtgszlah");
    cbNuvec = AddCombo("Nuvec (NAV online) fizetési mód", "nuvec", {"TRANSFER", "CASH", "CARD", "VOUCHER", "OTHER"},
                       "cbNuvec");
    cMagan = AddCheck("Csak magánszemélynek (pl. Erzsébet utalvány)", "csakmaganszemely", "cMagan");
    TranslateForm(this);
}

bool Tfrm_TorzsFiztip_Szerkeszt::Validate()
{
    // The index is -1 while no entry is selected. A new type starts with an empty nuvec, which is
    // none of the five entries.
    if (cbNuvec->currentIndex() < 0) {
        ShowErrorBoxTr("NAV online mód nincs beállítva.", this);
        cbNuvec->setFocus();
        return false;
    }
    return true;
}

void Tfrm_TorzsFiztip_Szerkeszt::BeforeSave()
{
    // Paid at issue means nothing is due later.
    if (Data->FieldByName("fizetve")->AsString() == QLatin1String("I"))
        Data->FieldByName("fizhat")->SetValue(0);
}

int EditPaymentType(int key)
{
    Tfrm_TorzsFiztip_Szerkeszt f;
    f.OpenOwn("fiztip", "fiztip", key == -1 ? QVariant() : QVariant(key));
    if (f.IsNew()) {
        f.SetDefault("fiztip_nev", "");
        // "N" is the off state, the counterpart of the "I" that BeforeSave tests, so a new type
        // starts with these switches off and not deleted.
        for (const char *sw : {"fizetve", "vanpenztarbiz", "kellkerek", "csekkes", "ptgszlah", "csakmaganszemely",
                               "torolve"})
            f.SetDefault(sw, "N");
        f.SetDefault("fizhat", 0);
        f.SetDefault("nuvec", "");
    }
    const QVariant saved = f.Run("fiztip");
    // -1 means "new" on the way in and "cancelled" on the way out.
    return saved.isNull() ? -1 : saved.toInt();
}
