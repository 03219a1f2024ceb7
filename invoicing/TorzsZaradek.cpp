/*
 * Shows the clause texts as a list with a read-only memo under it, and edits one clause in a form.
 * The clause name is the table's key, its sort column and the value handed back. The two free
 * functions run a dialog and turn its outcome into a string that is empty when nothing was chosen
 * or saved.
 */
#include "invoicing/TorzsZaradek.h"
#include "common/LangLoadMy.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tfrm_TorzsZaradek::Tfrm_TorzsZaradek(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsZaradek", "Záradékok", parent)
{
    TableList = true;
    TextKey = true;
    RightsNew = RightsEdit = RightsDelete = rnBoth;
    PickMode = pick;
    SortColumn = "zaradek";
    Columns = {{"zaradek", "Záradék", 100}};
    ColumnMargin = 44;
    auto *t = new TTable(this);
    t->setObjectName("TblZaradek");
    t->TableName = "zaradek";
    t->KeyField = "zaradek";
    t->OrderBy = "zaradek";
    TableName = "zaradek";
    KeyField = "zaradek";
    BindDataSet(t);
    mSzoveg = new QPlainTextEdit(this);
    mSzoveg->setObjectName("mSzoveg");
    mSzoveg->setReadOnly(true);
    mSzoveg->setMaximumHeight(120);
    MainLayout->insertWidget(MainLayout->count() - 1, mSzoveg);
    // Follows the current row; a closed or empty table clears the memo, so no text of an earlier
    // row stays there.
    connect(t, &TDataSet::AfterScroll, this, [this, t] {
        mSzoveg->setPlainText(t->Active() && !t->IsEmpty() ? t->FieldByName("zaradek_szoveg")->AsString() : QString());
    });
    TranslateForm(this);
}

QVariant Tfrm_TorzsZaradek::EditRecord(const QVariant &key)
{
    // A null key becomes an empty name, which opens a new clause; an empty result goes back as a
    // null QVariant.
    const QString saved = EditClauseText(key.toString());
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

Tfrm_TorzsZaradek_Szerkeszt::Tfrm_TorzsZaradek_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsZaradek_Szerkeszt", "Záradék szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\n";
    eZaradek = AddEdit("Záradék", "zaradek", "eZaradek", true);
    eZaradek->setMaxLength(30);
    mSzoveg = AddMemo("Záradék szövege", "zaradek_szoveg", "mSzoveg");
    TranslateForm(this);
}

QString PickInvoiceClause(const QString &start, bool pick)
{
    Tfrm_TorzsZaradek f(pick);
    // Run comes first in the condition, so the list is shown in browse mode too, where the result
    // is empty whatever row is current.
    if (!f.Run(start, loCaseInsensitive | loPartialKey) || !pick || !f.HasRow())
        return QString();
    return f.CurrentKey().toString();
}

QString EditClauseText(const QString &name)
{
    Tfrm_TorzsZaradek_Szerkeszt f;
    f.OpenOwn("zaradek", "zaradek", name);
    const QVariant v = f.Run("zaradek");
    return v.isNull() ? QString() : v.toString();
}
