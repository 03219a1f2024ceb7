/*
 * Builds the dialog for one country row and runs it. EditCountry opens the row by its code, marks
 * a new country as an EU member by default and hands the saved code back through its second
 * parameter.
 */
#include "masterdata/TorzsOrszag_Szerkeszt.h"
#include "common/Seged.h"
#include "masterdata/TorzsOrszag.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>

Tfrm_TorzsOrszag_Szerkeszt::Tfrm_TorzsOrszag_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsOrszag_Szerkeszt", "Ország szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\n";
    eKod = AddEdit("Ország kódja", "orszag", "eKod", false, true);
    // Uses the width shared with the customer card, two characters.
    eKod->setMaxLength(CountryCodeLength);
    eNev = AddEdit("Ország neve", "orszag_nev", "eNev", true);
    cUnios = AddCheck("Úniós", "unios", "cUnios");
}

void EditCountry(const QString &code, QString &saved)
{
    Tfrm_TorzsOrszag_Szerkeszt f;
    f.OpenOwn("orszag", "orszag", code);
    if (f.IsNew())
        f.SetDefault("unios", "I");
    const QVariant v = f.Run("orszag");
    saved = v.isNull() ? QString() : v.toString();
}
