/*
 * Builds the form for a row of the tariff page, with code, name and unit limited to 25, 255 and 8
 * characters. The unit's caption tells the user that it matters only for INTRASTAT reports.
 */
#include "masterdata/TorzsVtsz_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include <QLineEdit>

Tfrm_TorzsVtsz_Szerkeszt::Tfrm_TorzsVtsz_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsVtsz_Szerkeszt", "VTSZ szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\n";
    eVtsz = AddEdit("VTSZ / KN", "vtsz", "eVtsz", false, true);
    eVtsz->setMaxLength(25);
    eNev = AddEdit("Név", "vtsz_nev", "eNev", true);
    eNev->setMaxLength(255);
    eMert = AddEdit("Mértékegység (csak INTRASTAT jelentésnél)", "vtsz_mert", "eMert");
    eMert->setMaxLength(8);
    TranslateForm(this);
}
