/*
 * Lists the document types and edits the names, switches and mail settings of one of them.
 * ShowDocumentTypes and PickDocumentType run the same window, with editing on and off. Its
 * EditRecord goes to EditDocumentType, which works on existing rows only.
 */
#include "masterdata/TorzsPrntip.h"
#include "common/LangLoadMy.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QLabel>
#include <QLineEdit>

Tfrm_TorzsPrntip::Tfrm_TorzsPrntip(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsPrntip", "Bizonylat típusok", parent)
{
    TableName = "prntip";
    KeyField = "prntip";
    TextKey = true;
    BaseCondition = "(1 = 1)";
    SortColumn = "prntip";
    HasNew = false;
    HasDelete = false;
    // The picker edits nothing.
    HasEdit = !pick;
    RightsEdit = rnBoth;
    PickMode = pick;
    aElfogad->setText("OK");
    Columns = {{"prntip", "Kód", 10}, {"prntip_nev", "Megnevezés", 30}, {"prntip_nev1", "Angol", 30},
               {"prntip_nev2", "Egyéb nyelv", 30}};
    ColumnMargin = 44;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM prntip", "WHERE (1 = 1)", "ORDER BY prntip;"};
    BindDataSet(q);
}

QVariant Tfrm_TorzsPrntip::EditRecord(const QVariant &key)
{
    const QString saved = EditDocumentType(key.toString());
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

Tfrm_TorzsPrntip_Szerkeszt::Tfrm_TorzsPrntip_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsPrntip_Szerkeszt", "Bizonylat típus", parent)
{
    // The code is the key of the row, so it is shown in a label that takes no focus and cannot be
    // typed over.
    lKod = AddShow("Kód", "prntip", "lKod");
    lKod->setFocusPolicy(Qt::NoFocus);
    eNev = AddEdit("Megnevezés (magyar)", "prntip_nev", "eNev", true);
    eNev1 = AddEdit("Angol", "prntip_nev1", "eNev1", true);
    eNev2 = AddEdit("Egyéb nyelv", "prntip_nev2", "eNev2", true);
    for (QLineEdit *e : {eNev, eNev1, eNev2})
        e->setMaxLength(25);
    cKellar = AddCheck("Árra rákérdez?", "kellar", "cKellar");
    cMervo = AddCheck("Automatikus Mervo feltöltés?", "mervo", "cMervo");
    cVanemil = AddCheck("Mail küldés zárásra", "vanemil", "cVanemil");
    eLink = AddEdit("Levélküldés link", "emillink", "eLink");
    eLink->setMaxLength(255);
    mSzoveg = AddMemo("Küldendő mail szövege", "emilszoveg", "mSzoveg");
    TranslateForm(this);
}

// An empty kind is turned away before the row is opened, because the dialog could otherwise start
// a new one. A row that still comes up as new is refused too. Both cases return an empty text
// without showing the dialog.
QString EditDocumentType(const QString &kind)
{
    if (kind.isEmpty())
        return QString();
    Tfrm_TorzsPrntip_Szerkeszt f;
    f.OpenOwn("prntip", "prntip", kind);
    if (f.IsNew())
        return QString();
    const QVariant v = f.Run("prntip");
    return v.isNull() ? QString() : v.toString();
}

void ShowDocumentTypes()
{
    Tfrm_TorzsPrntip f(false);
    f.Run(QVariant());
}

QString PickDocumentType()
{
    Tfrm_TorzsPrntip f(true);
    if (!f.Run(QVariant()))
        return QString();
    // The list object is still alive here, so its current row can be read after the window has
    // closed.
    return f.CurrentValue("prntip").toString();
}
