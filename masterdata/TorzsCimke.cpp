/*
 * Two list windows over the same table, cimke, with an edit dialog they share and functions that
 * open each window and hand back the chosen row. Both constructors go through setUpList for table,
 * key, order and query, then set their own rights, columns and captions. A list's EditRecord leads
 * to editSheet, which runs the dialog on a row it opens itself. PickLabelSheet and
 * ChooseLabelSheet both end in runSheetList, which turns a name into an id, runs the window on it
 * and copies the current row into a TLabelSheet.
 */
#include "masterdata/TorzsCimke.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/StrLista.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>

namespace {
// The edit dialogs of the two lists differ only in captions and in what a failed save says.
class TCimkeSzerkeszt : public TTorzsSzerkeszt {
public:
    TCimkeSzerkeszt(bool master, QWidget *parent)
        : TTorzsSzerkeszt(master ? "frm_TorzsCimke_Szerkeszt" : "frm_Cimke_Szerkeszt",
                          master ? "Címke szerkesztés" : "Cimke", parent)
    {
        SaveInOk = true;
        // Only the master variant puts message 52 in front of a save error; the other leaves the
        // prefix as the base class has it.
        if (master)
            SaveErrorPrefix = MessageList.value(52) + u'\n';
        AddEdit(master ? "Címke" : "Cimke", "cimke", "eCimke");
        // Margins and height are bounded by an A4 sheet in millimetres: 297 for vertical measures,
        // 210 for the horizontal one.
        AddFloat("Felső margó", "felsomargo", "eFelsomargo", 0, 297);
        AddFloat("Szélső margó", "szelsomargo", "eSzelsomargo", 0, 210);
        AddFloat(master ? "Címke magasság" : "Magasság", "cimkemagas", "eCimkemagas", 0, 297);
        AddInt(master ? "Oszlopok száma" : "Oszlopszám", "oszlop", "eOszlop", 0, 99);
        TranslateForm(this);
    }
};

QVariant editSheet(bool master, const QVariant &key, QWidget *parent)
{
    TCimkeSzerkeszt f(master, parent);
    // The dialog opens its own row by id instead of sharing the list's query, so the list's
    // dataset is not put into edit state here.
    f.OpenOwn("cimke", "id", key);
    return f.Run("id");
}

TLabelSheet currentSheet(const TTorzsLista &l)
{
    TLabelSheet s;
    s.Name = l.CurrentValue("cimke").toString();
    s.TopMargin = l.CurrentValue("felsomargo").toDouble();
    s.SideMargin = l.CurrentValue("szelsomargo").toDouble();
    s.Height = l.CurrentValue("cimkemagas").toDouble();
    s.Columns = l.CurrentValue("oszlop").toInt();
    return s;
}

void setUpList(TTorzsLista &l, bool pick)
{
    l.TableName = "cimke";
    l.KeyField = "id";
    l.SortColumn = "cimke";
    l.PickMode = pick;
    // The list is the query's parent and so owns it; nothing else has to delete it.
    auto *q = new TQuery(&l);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM cimke", "WHERE (1 = 1)", "ORDER BY cimke;"};
    l.BindDataSet(q);
}
} // namespace

Tfrm_TorzsCimke::Tfrm_TorzsCimke(bool pick, QWidget *parent) : TTorzsLista("frm_TorzsCimke", "Címkék", parent)
{
    setUpList(*this, pick);
    RightsNew = RightsEdit = RightsDelete = rnBoth;
    Columns = {{"cimke", "Címke", 40}, {"felsomargo", "Felső margó", 15}, {"szelsomargo", "Szélső margó", 15},
               {"cimkemagas", "Magas", 15}, {"oszlop", "Oszlopszám", 15}};
    aUj->setText("Új sor");
    aTorol->setText("Sor törlése");
    aKeres->setVisible(false);
    Edit1->setVisible(false);
    TranslateForm(this);
}

TLabelSheet Tfrm_TorzsCimke::Current() const { return currentSheet(*this); }

QVariant Tfrm_TorzsCimke::EditRecord(const QVariant &key) { return editSheet(true, key, this); }

Tfrm_Cimke::Tfrm_Cimke(bool pick, QWidget *parent) : TTorzsLista("frm_Cimke", "Cimkék", parent)
{
    setUpList(*this, pick);
    SearchField.clear();
    TitleSorts = true;
    RightsNew = RightsEdit = RightsDelete = rnNotReadOnly;
    Columns = {{"cimke", "cimke", 40},
               {"felsomargo", "Felső margó", 15, 0, TSwitchDraw::Letter, "###0.00"},
               {"szelsomargo", "Szélső margó", 15, 0, TSwitchDraw::Letter, "###0.00"},
               {"cimkemagas", "Magasság", 15, 0, TSwitchDraw::Letter, "###0.00"},
               {"oszlop", "Oszlopszám", 15, 0, TSwitchDraw::Letter, "###0"}};
    ColumnMargin = 40;
    aUj->setText("Új cimke");
    aTorol->setText("Töröl");
    TranslateForm(this);
}

QVariant Tfrm_Cimke::EditRecord(const QVariant &key) { return editSheet(false, key, this); }

int FindLabelSheet(const QString &name, bool ignoreCase)
{
    // Names are compared here and not in SQL, so the case rule is Qt's, whatever collation the
    // database uses. The order by cimke, then id settles duplicates: of two rows both named "A4"
    // with ids 7 and 3, the result is 3.
    TQuery q;
    q.SetSql("SELECT id, cimke FROM cimke ORDER BY cimke, id;");
    q.Open();
    for (q.First(); !q.Eof(); q.Next())
        if (QString::compare(q.FieldByName("cimke")->AsString(), name,
                             ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0)
            return q.FieldByName("id")->AsInteger();
    return -1;
}

namespace {
template <class TForm> TLabelSheet runSheetList(const QString &name, bool pick, bool ignoreCase)
{
    TForm f(pick);
    const int id = FindLabelSheet(name, ignoreCase);
    // A name that is not found gives -1, which becomes a null key, so Run gets no row to move to.
    // An id of 0 would be treated the same way.
    const bool chosen = f.Run(id > 0 ? QVariant(id) : QVariant());
    // The row is read only after an accepted pick with a row present. Otherwise the default
    // TLabelSheet goes back, and its empty Name is what tells callers that nothing was chosen.
    if (!pick || !chosen || !f.HasRow())
        return {};
    return currentSheet(f);
}
} // namespace

TLabelSheet PickLabelSheet(const QString &name, bool pick) { return runSheetList<Tfrm_TorzsCimke>(name, pick, true); }

TLabelSheet ChooseLabelSheet(const QString &name, bool pick)
{
    return runSheetList<Tfrm_Cimke>(name, pick, false);
}
