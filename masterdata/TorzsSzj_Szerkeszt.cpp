/*
 * Builds the dialog with the code, name and type of one szj row and limits their lengths to 12,
 * 255 and 5 characters; opening and running it is left to the caller.
 */
#include "masterdata/TorzsSzj_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include <QLineEdit>

Tfrm_TorzsSzj_Szerkeszt::Tfrm_TorzsSzj_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsSzj_Szerkeszt", "SZJ szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\n";
    eSzj = AddEdit("Szj", "szj", "eSzj");
    eSzj->setMaxLength(12);
    eNev = AddEdit("Megnevezés", "szj_nev", "eNev", true);
    eNev->setMaxLength(255);
    eTipus = AddEdit("Típus", "szj_tipus", "eTipus");
    eTipus->setMaxLength(5);
    TranslateForm(this);
}
