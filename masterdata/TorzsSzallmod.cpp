/*
 * Lists the shipping methods for picking and edits a single name. PickShippingMethod runs the
 * list, whose EditRecord calls EditShippingMethod. The editor opens its row in the constructor, so
 * that function only has to run it.
 */
#include "masterdata/TorzsSzallmod.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QLineEdit>

Tfrm_TorzsSzallmod::Tfrm_TorzsSzallmod(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsSzallmod", "Szállítási módok", parent)
{
    TableName = "szallmod";
    KeyField = "szallmod";
    TextKey = true;
    // Leaves a row with an empty name out of the list; the query below starts with the same
    // condition.
    BaseCondition = "(szallmod <> '')";
    SearchColumns = "szallmod";
    SearchWholeText = true;
    SearchLiteral = true;
    SortColumn = "szallmod";
    ShowNeed = rnCanWrite;
    PickMode = pick;
    Columns = {{"szallmod", "Szállítási mód", 100}};
    ColumnMargin = 44;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM szallmod", "WHERE (szallmod <> '')", "ORDER BY 1;"};
    BindDataSet(q);
    TranslateForm(this);
}

QVariant Tfrm_TorzsSzallmod::EditRecord(const QVariant &key)
{
    // Documents keep the text they were given: a rename changes only this table.
    const QString saved = EditShippingMethod(key.toString());
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

Tfrm_TorzsSzallmod_Szerkeszt::Tfrm_TorzsSzallmod_Szerkeszt(const QString &name, QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsSzallmod_Szerkeszt", "Szállítási mód", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\r\n";
    eSzallmod = AddEdit("Szállítási mód", "szallmod", "eSzallmod", true);
    eSzallmod->setMaxLength(50);
    OpenOwn("szallmod", "szallmod", name);
    TranslateForm(this);
}

// Tests the typed text, so a name of blanks alone is refused, and puts the focus back on the
// field.
bool Tfrm_TorzsSzallmod_Szerkeszt::Validate()
{
    if (!eSzallmod->text().trimmed().isEmpty())
        return true;
    ShowErrorBoxTr("A szállítási mód megnevezése nem lehet üres.", this);
    eSzallmod->setFocus();
    return false;
}

// No partial match is asked for, unlike with job numbers: the whole name is looked for, regardless
// of case. Without pick the result stays empty even if the window was accepted.
QString PickShippingMethod(const QString &current, bool pick)
{
    Tfrm_TorzsSzallmod f(pick);
    if (!f.Run(current.isEmpty() ? QVariant() : QVariant(current), loCaseInsensitive) || !pick)
        return QString();
    return f.CurrentKey().toString();
}

QString EditShippingMethod(const QString &name)
{
    Tfrm_TorzsSzallmod_Szerkeszt f(name);
    return f.Run("szallmod").toString();
}
