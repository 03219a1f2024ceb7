/*
 * Builds the two-field form for a package type, a name of at most 25 characters and a multiplier
 * from 0 to 1e9, on a dataset that the opener must assign to Data before Run.
 */
#include "masterdata/TorzsCsomTipus_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include "common/StrLista.h"
#include <QLineEdit>

Tfrm_TorzsCsomTipus_Szerkeszt::Tfrm_TorzsCsomTipus_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsCsomTipus_Szerkeszt", "Csomagolás típus szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorPrefix = MessageList.value(52, "Érvénytelen, vagy hiányos adat megadás") + "\n";
    eNev = AddEdit("Csomagolás típus", "csomtipus_nev", "eNev", true);
    eNev->setMaxLength(25);
    eSzorzo = AddFloat("Szorzó", "szorzo", "eSzorzo", 0, 1e9);
    TranslateForm(this);
}
