/*
 * Builds the editing dialog for one row of table mert and runs it for a single unit. EditUnit
 * opens the row by its name, fills in defaults when the row turns out to be new, and only then
 * runs the dialog and turns its result into text.
 */
#include "masterdata/TorzsMe_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>

Tfrm_TorzsMe_Szerkeszt::Tfrm_TorzsMe_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsMe_Szerkeszt", "Mértékegységek", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\n";
    eMert = AddEdit("Mértékegység", "mert", "eMert");
    eMert->setMaxLength(25);
    cCsakegesz = AddCheck("Csak egész?", "csakegesz", "cCsakegesz");
    cbNavmert = AddCombo("NAV mért.egység", "navmert",
                         {"PIECE", "KILOGRAM", "TON", "KWH", "DAY", "HOUR", "MINUTE", "MONTH", "LITER", "KILOMETER",
                          "CUBIC_METER", "METER", "LINEAR_METER", "CARTON", "PACK", "OWN"},
                         "cbNavmert");
    TranslateForm(this);
}

QString EditUnit(const QString &name)
{
    Tfrm_TorzsMe_Szerkeszt f;
    f.OpenOwn("mert", "mert", name);
    if (f.IsNew()) {
        // Set before Run and only on a new row, so an existing unit keeps its stored flag and NAV
        // code.
        f.SetDefault("csakegesz", "N");
        f.SetDefault("navmert", "OWN");
    }
    const QVariant v = f.Run("mert");
    return v.isNull() ? QString() : v.toString();
}
