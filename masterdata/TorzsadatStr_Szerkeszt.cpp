/*
 * Edits one row of a text-keyed lookup table. The constructor sets only the save behaviour;
 * EditStrCodeRow adds the two fields, because their column names depend on the table, and does so
 * before it opens the row and runs the form.
 */
#include "masterdata/TorzsadatStr_Szerkeszt.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>

Tfrm_TorzsadatStr_Szerkeszt::Tfrm_TorzsadatStr_Szerkeszt(const QString &caption, QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsadatStr_Szerkeszt", caption, parent)
{
    SaveInOk = true;
    SaveErrorPrefix = "Hibás adat megadás: ";
}

void EditStrCodeRow(const QString &key, const QString &table, QString &saved, const QString &caption)
{
    const QString title = caption.isEmpty() ? table : caption;
    Tfrm_TorzsadatStr_Szerkeszt f(title);
    f.eKod = f.AddEdit("Kód", table, "eKod");
    f.eNev = f.AddEdit(title, table + "_nev", "eNev", true);
    f.OpenOwn(table, table, key);
    const QVariant v = f.Run(table);
    saved = v.isNull() ? QString() : v.toString();
}
