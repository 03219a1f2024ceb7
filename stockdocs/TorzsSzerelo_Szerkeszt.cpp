/*
 * Edits one row of szerelo and can put the initial password's digest into it. EditMechanic first
 * finds out whether the key still exists, because a missing row is opened as a new one with other
 * defaults than a plain new mechanic. The reset button changes only the field of the open row, so
 * it takes effect together with the other fields.
 */
#include "stockdocs/TorzsSzerelo_Szerkeszt.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/SegedText.h"
#include "platform/dataset/Query.h"
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

Tfrm_TorzsSzerelo_Szerkeszt::Tfrm_TorzsSzerelo_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsSzerelo_Szerkeszt", "Szerelők szerkesztés", parent)
{
    lKulcs = AddShow("Azonosító", "szerelo", "lKulcs");
    eKod = AddEdit("Kódja", "szerelo_kod", "eKod", false, true);
    eKod->setMaxLength(15);
    eNev = AddEdit("Neve", "szerelo_nev", "eNev", true);
    eNev->setMaxLength(25);
    eTelefon = AddEdit("Telefon", "telefon", "eTelefon", true);
    eTelefon->setMaxLength(50);
    bJelszoAlap = new QPushButton("Jelszó alaphelyzetbe:", this);
    bJelszoAlap->setObjectName("bJelszoAlap");
    // Push buttons in a dialog are auto-default in Qt, so without this Enter in a field could
    // trigger the password reset.
    bJelszoAlap->setAutoDefault(false);
    Form->addRow(bJelszoAlap);
    connect(bJelszoAlap, &QPushButton::clicked, this, &Tfrm_TorzsSzerelo_Szerkeszt::JelszoAlapClick);
    // A refused row (a code used already) keeps the dialog open with what was typed.
    SaveInOk = true;
    setMinimumWidth(360);
    TranslateForm(this);
}

void Tfrm_TorzsSzerelo_Szerkeszt::JelszoAlapClick()
{
    // An empty digest means no initial password is available; the row's present digest is then
    // left alone.
    const QString digest = InitialPasswordMd5();
    if (digest.isEmpty()) {
        ShowErrorBox(NoInitialPasswordText, this);
        return;
    }
    Data->FieldByName("jelszomd5")->SetValue(digest);
}

int EditMechanic(int key)
{
    // For -1 the query is skipped. Key 7 with no row left counts 0, so found is false and the form
    // opens a new row instead of key 7.
    const bool found = key != -1 && SelectInt(QStringLiteral("SELECT COUNT(*) FROM szerelo WHERE szerelo = %1;").arg(key)) > 0;
    Tfrm_TorzsSzerelo_Szerkeszt f;
    f.OpenOwn("szerelo", "szerelo", found ? QVariant(key) : QVariant());
    if (f.IsNew()) {
        for (const char *text : {"szerelo_kod", "szerelo_nev", "telefon"})
            f.SetDefault(text, "");
        // A key that is gone starts again with the initial password; a new mechanic has none.
        const QString digest = key == -1 ? QString() : InitialPasswordMd5();
        // A missing digest is stored as null, not as an empty text.
        f.SetDefault("jelszomd5", digest.isEmpty() ? QVariant() : QVariant(digest));
    }
    const QVariant saved = f.Run("szerelo");
    return saved.isNull() ? -1 : saved.toInt();
}
