/*
 * Edits one row of an integer-keyed lookup table, with the fields added by EditIntCodeRow because
 * their columns take the table's name. The code is shown in a label and can't be typed.
 */
#include "masterdata/Torzsadat_Szerkeszt.h"
#include "common/LangLoadMy.h"
#include "platform/dataset/Query.h"
#include <QLabel>
#include <QLineEdit>

Tfrm_Torzsadat_Szerkeszt::Tfrm_Torzsadat_Szerkeszt(const QString &caption, QWidget *parent)
    : TTorzsSzerkeszt("frm_Torzsadat_Szerkeszt", caption, parent)
{
}

int EditIntCodeRow(int key, const QString &table, const QString &caption)
{
    const QString title = caption.isEmpty() ? table : caption;
    Tfrm_Torzsadat_Szerkeszt f(title);
    f.lKod = f.AddShow("Kód", table, "lKod");
    f.eNev = f.AddEdit(title, table + "_nev", "eNev", true);
    // -1 turns into a null key, which opens a new row.
    f.OpenOwn(table, table, key == -1 ? QVariant() : QVariant(key));
    // Saved after the dialog closed; the key is the one the database assigned.
    const QVariant saved = f.Run(table);
    return saved.isNull() ? -1 : saved.toInt();
}
