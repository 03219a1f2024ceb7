/*
 * Builds the form for a sales agent: a name of at most 25 characters and a commission percentage
 * with 0 and 100 as its limits.
 */
#include "masterdata/TorzsUzletkoto_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include <QLineEdit>

Tfrm_TorzsUzletkoto_Szerkeszt::Tfrm_TorzsUzletkoto_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsUzletkoto_Szerkeszt", "Üzletkötő szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorPrefix = "Hibás adat megadás:\n";
    eNev = AddEdit("Üzletkötő", "uzletkoto_nev", "eNev", true);
    eNev->setMaxLength(25);
    eJutalek = AddFloat("Jutalék %", "jutalek", "eJutalek", 0, 100);
    TranslateForm(this);
}
