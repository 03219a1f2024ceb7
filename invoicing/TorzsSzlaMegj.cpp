/*
 * Lets the user choose and maintain the stored invoice remarks. PickInvoiceRemark runs the list
 * and returns the text of the current row; EditRecord passes a row's key to EditInvoiceRemark,
 * which opens the editing dialog and returns the saved key. Between the two, a null key on the
 * list side corresponds to -1 on the function side.
 */
#include "invoicing/TorzsSzlaMegj.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedText.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

Tfrm_TorzsSzlaMegj::Tfrm_TorzsSzlaMegj(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsSzlaMegj", "Számla megjegyzések", parent)
{
    TableName = "szlamegj";
    KeyField = "szlamegj";
    BaseCondition = "(szlamegj > 0)";
    SearchColumns = "rovid;szlamegj_nev";
    SearchWholeText = true;
    SearchField = "rovid";
    SortColumn = "rovid";
    TitleSorts = false;
    ShowNeed = rnBoth;
    PickMode = pick;
    Columns = {{"rovid", "Rövid", 100}};
    ColumnMargin = 44;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    // The WHERE and ORDER BY here match BaseCondition and SortColumn above; change them together,
    // or the first listing may differ from later ones.
    q->SQL = QStringList{"SELECT * FROM szlamegj", "WHERE (szlamegj > 0)", "ORDER BY rovid;"};
    BindDataSet(q);
    mSzoveg = new QPlainTextEdit(this);
    mSzoveg->setObjectName("mSzoveg");
    mSzoveg->setReadOnly(true);
    mSzoveg->setMaximumHeight(90);
    // Inserting at count minus one puts the preview above the layout's last item.
    MainLayout->insertWidget(MainLayout->count() - 1, mSzoveg);
    connect(q, &TDataSet::AfterScroll, this, [this, q] {
        // An empty list must blank the preview, or the text of the last row shown would remain.
        mSzoveg->setPlainText(q->Active() && !q->IsEmpty() ? q->FieldByName("szlamegj_nev")->AsString() : QString());
    });
    TranslateForm(this);
}

// A null key asks for a new remark and travels as -1. If that is saved as 12, the list gets 12
// back; if it is cancelled, -1 turns into a null value again.
QVariant Tfrm_TorzsSzlaMegj::EditRecord(const QVariant &key)
{
    const int saved = EditInvoiceRemark(key.isNull() ? -1 : key.toInt());
    return saved == -1 ? QVariant() : QVariant(saved);
}

Tfrm_TorzsSzlaMegj_Szerkeszt::Tfrm_TorzsSzlaMegj_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsSzlaMegj_Szerkeszt", "Számla megjegyzés szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\n";
    eRovid = AddEdit("Rövid", "rovid", "eRovid", true);
    eRovid->setMaxLength(50);
    mSzoveg = AddMemo("Számla megjegyzés", "szlamegj_nev", "mSzoveg");
    TranslateForm(this);
}

QString PickInvoiceRemark(bool pick)
{
    Tfrm_TorzsSzlaMegj f(pick);
    // Outside pick mode the list is for maintenance only, so the result is empty even when a row
    // is selected. Callers cannot tell a remark with no text from a cancel.
    if (!f.Run(QVariant()) || !pick || !f.HasRow())
        return QString();
    return f.CurrentValue("szlamegj_nev").toString();
}

int EditInvoiceRemark(int key)
{
    // a key that another workstation deleted must not open some other row
    if (key > 0 && SelectInt(QStringLiteral("SELECT COUNT(*) FROM szlamegj WHERE szlamegj = %1;").arg(key)) == 0) {
        ShowErrorBox(RemarkGoneText);
        return -1;
    }
    Tfrm_TorzsSzlaMegj_Szerkeszt f;
    // A key of zero or less becomes null, which opens a new record instead of an existing one.
    f.OpenOwn("szlamegj", "szlamegj", key > 0 ? QVariant(key) : QVariant());
    const QVariant v = f.Run("szlamegj");
    return v.isNull() ? -1 : v.toInt();
}
