/*
 * Shows the lines of one movement and records in mozgas_sorok1.teljdb how much of each is
 * delivered. Changes go straight to the table: a typed cell travels through the model's setData to
 * SetDelivered, and the three bulk buttons send one UPDATE through runAndRefresh. Both ways then
 * re-read the query and put the cursor back on the Teljesült cell. OpenLines has to run before the
 * dialog is shown, because it zeroes the quantities and gives the query its movement number.
 * Cancel does not put earlier quantities back; OK and Cancel differ in what EditPartialFulfilment
 * returns.
 */
#include "invoicing/ReszbenTeljesult.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The three lists are matched by position, so a column is added to or removed from all of them
// together. The shares add up to 100: 5 + 20 + 27 + 4 * 12.
const QStringList GridFields = {"sor", "cikkszam", "cikkszam_nev", "ar", "keszlet", "db", "teljdb"};
const QStringList GridTitles = {"Sor", "Cikkszám", "Megnevezés", "Ár", "Készlet", "Mennyiség", "Teljesült"};
const QList<double> GridShares = {5, 20, 27, 12, 12, 12, 12};

// The lines' model: the delivered quantity is the one cell that can be typed into.
class TTeljModel : public TDataSetModel {
public:
    TTeljModel(TDataSet *ds, Tfrm_ReszbenTeljesult *form) : TDataSetModel(ds, form), m_form(form) {}
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = TDataSetModel::flags(index);
        // The column is looked up by field name at each call, so no fixed index has to follow a
        // change of the SELECT list.
        if (index.column() == ColumnOf(QStringLiteral("teljdb")))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The editor starts from the number stored in the cell, turned into text by
        // NumberFieldText; the other roles and columns keep the base class's answer.
        if (role == Qt::EditRole && index.column() == ColumnOf(QStringLiteral("teljdb")))
            if (TField *f = FieldAt(index.column()))
                return NumberFieldText(DataSet()->CellValue(index.row(), f->Index()).toDouble());
        return TDataSetModel::data(index, role);
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        // Refuses every other cell even if a view asks, so flags() is not the sole guard of the
        // read-only columns.
        if (role != Qt::EditRole || index.column() != ColumnOf(QStringLiteral("teljdb")))
            return false;
        // Model rows count from 0 and record numbers from 1: model row 0 is record 1.
        return m_form->SetDelivered(index.row() + 1, value.toString());
    }

private:
    Tfrm_ReszbenTeljesult *m_form;
};
} // namespace

Tfrm_ReszbenTeljesult::Tfrm_ReszbenTeljesult(int MovementId, QWidget *parent) : QDialog(parent), m_movement(MovementId)
{
    setObjectName("frm_ReszbenTeljesult");
    setWindowTitle(QStringLiteral("Részben teljesült"));
    resize(900, 480);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    // The article's stock c.db gets the alias keszlet because the line's own quantity is also
    // called db. The inner join leaves out a line whose cikkszam has no row in the article table.
    Qry->SQL = QStringList{"SELECT",
                           " ms.mozgas,",
                           " ms.sor,",
                           " ms.cikkszam,",
                           " c.cikkszam_nev,",
                           " ms.ar,",
                           " c.db keszlet,",
                           " ms.db,",
                           " ms.teljdb",
                           "FROM mozgas_sorok1 ms",
                           " JOIN cikkszam c ON (ms.cikkszam = c.cikkszam)",
                           "WHERE ms.mozgas = :pmozgas",
                           "ORDER BY 1;"};
    Model = new TTeljModel(Qry, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    // Each action is added to the dialog as well as to the toolbar, so its shortcut does not
    // depend on the toolbar being visible.
    auto act = [this](const char *name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        ToolBar1->addAction(a);
        return a;
    };
    aMind = act("aMind", QStringLiteral("Mind teljesült"), QKeySequence(Qt::Key_F2));
    aEgyikSem = act("aEgyikSem", QStringLiteral("Egyik sem"), QKeySequence(Qt::Key_F3));
    aAmiTeljesulhet = act("aAmiTeljesulhet", QStringLiteral("Ami teljesülhet"), QKeySequence(Qt::Key_F4));
    aOK = act("aOK", QStringLiteral("OK"), QKeySequence(Qt::CTRL | Qt::Key_Return));
    aMegsem = act("aMegsem", QStringLiteral("Mégsem"), QKeySequence(Qt::Key_Escape));
    lay->addWidget(ToolBar1);
    DBGrid1 = NewPickerGrid(this, Model, Qry);
    // Cells are selected one by one, not whole rows, so that the quantity to type into stands out;
    // AnyKeyPressed below lets the first digit typed open the editor.
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    lay->addWidget(DBGrid1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    Panel0 = new QLabel(this);
    StatusBar1->addWidget(Panel0, 1);
    lay->addWidget(StatusBar1);
    // rows are never deleted here
    auto *swallow = new QAction(this);
    // The action is connected to nothing: as a window shortcut it consumes Ctrl+Del before the
    // grid gets the key press.
    swallow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Delete));
    swallow->setShortcutContext(Qt::WindowShortcut);
    addAction(swallow);

    connect(aMind, &QAction::triggered, this, &Tfrm_ReszbenTeljesult::MindClick);
    connect(aEgyikSem, &QAction::triggered, this, &Tfrm_ReszbenTeljesult::EgyikSemClick);
    connect(aAmiTeljesulhet, &QAction::triggered, this, &Tfrm_ReszbenTeljesult::AmiTeljesulhetClick);
    connect(aOK, &QAction::triggered, this, [this] {
        // a cell still being typed into is written first: its editor commits when it loses the focus
        DBGrid1->setFocus();
        accept();
    });
    connect(aMegsem, &QAction::triggered, this, &QDialog::reject);
    connect(Qry, &TDataSet::AfterScroll, this, &Tfrm_ReszbenTeljesult::showPosition);
    // Every reopen makes the fields anew: captions, formats and the column order go with them.
    connect(Qry, &TDataSet::AfterOpen, this, &Tfrm_ReszbenTeljesult::arrangeColumns);
    connect(Qry, &TDataSet::AfterOpen, this, &Tfrm_ReszbenTeljesult::showPosition);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

void Tfrm_ReszbenTeljesult::OpenLines()
{
    // The reset comes before the query is opened, so the first read already shows 0 in each line.
    ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET teljdb=0 WHERE mozgas = %1;").arg(m_movement));
    Qry->Close();
    Qry->ParamByName("pmozgas").SetValue(m_movement);
    Qry->Open();
    showDelivered();
    showPosition();
}

void Tfrm_ReszbenTeljesult::arrangeColumns()
{
    const QString amount = Beall.ProgramSettings.formatft, quantity = Beall.ProgramSettings.formatdb;
    for (const char *f : {"ar"})
        Qry->FieldByName(QString::fromLatin1(f))->DisplayFormat = amount;
    for (const char *f : {"keszlet", "db", "teljdb"})
        Qry->FieldByName(QString::fromLatin1(f))->DisplayFormat = quantity;
    if (TField *code = Qry->FindField(QStringLiteral("cikkszam")))
        code->EditMask = Beall.ProgramSettings.cikkszammaszk;
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    HighlightGridColumnByField(DBGrid1, QStringLiteral("sor"));
    // The margin and shares must stay the same as in resizeEvent, or the columns would jump at the
    // first resize.
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

void Tfrm_ReszbenTeljesult::showDelivered()
{
    if (Qry->RecordCount() == 0)
        return;
    // RecNo counts from 1 and model rows from 0, so record 3 is model row 2. A RecNo below 1, with
    // no current record, is taken as the first row.
    const QModelIndex at = Model->index(qMax(Qry->RecNo(), 1) - 1, Model->ColumnOf(QStringLiteral("teljdb")));
    DBGrid1->setCurrentIndex(at);
    DBGrid1->scrollTo(at);
}

bool Tfrm_ReszbenTeljesult::SetDelivered(int row, const QString &text)
{
    // A quantity delivered is never below nothing.
    const QString refusal = NumberInputError(text, QStringLiteral("Teljesült"), false, 0);
    double value = 0;
    // If NumberInputError finds nothing wrong but the text still cannot be read, the message is
    // the one made for "?", which is no number.
    if (!refusal.isEmpty() || !ReadNumberText(text, value)) {
        ShowErrorBox(refusal.isEmpty() ? NumberInputError(QStringLiteral("?"), QStringLiteral("Teljesült")) : refusal,
                     this);
        return false;
    }
    // The key of the UPDATE is read from the current record, so the cursor must stand on the
    // edited row first.
    Qry->SetRecNo(row);
    TQuery upd;
    upd.SQL = QStringList{"UPDATE mozgas_sorok1", "SET teljdb = :teljdb",
                          "WHERE (mozgas = :OLD_mozgas) AND (sor = :OLD_sor);"};
    upd.ParamByName("teljdb").SetValue(value);
    upd.ParamByName("OLD_mozgas").SetValue(Qry->FieldByName("mozgas")->AsInteger());
    upd.ParamByName("OLD_sor").SetValue(Qry->FieldByName("sor")->AsInteger());
    upd.ExecSQL();
    Qry->Refresh();
    // The row is set again so that the cursor ends on the edited line wherever the re-read left
    // it.
    Qry->SetRecNo(row);
    showDelivered();
    return true;
}

// The statement passed in must contain %1, which takes the movement number.
void Tfrm_ReszbenTeljesult::runAndRefresh(const QString &sql)
{
    ExecSql(sql.arg(m_movement));
    const int at = Qry->RecNo();
    Qry->Refresh();
    // The old position is cut to the new row count: standing on row 5 with 3 rows left gives row
    // 3. An empty list is left alone.
    if (at > 0 && Qry->RecordCount() > 0)
        Qry->SetRecNo(qMin(at, Qry->RecordCount()));
    showDelivered();
}

void Tfrm_ReszbenTeljesult::MindClick() { runAndRefresh(QStringLiteral("UPDATE mozgas_sorok1 SET teljdb = db WHERE mozgas = %1;")); }

void Tfrm_ReszbenTeljesult::EgyikSemClick() { runAndRefresh(QStringLiteral("UPDATE mozgas_sorok1 SET teljdb = 0 WHERE mozgas = %1;")); }

void Tfrm_ReszbenTeljesult::AmiTeljesulhetClick()
{
    // The smaller of the ordered quantity and the stock, but not below 0: 10 ordered with 4 in
    // stock gives 4, and a stock of -2 gives 0.
    runAndRefresh(QStringLiteral("UPDATE mozgas_sorok1 ms JOIN cikkszam c ON (ms.cikkszam = c.cikkszam) "
                                 "SET ms.teljdb = GREATEST(LEAST(ms.db, c.db), 0) WHERE ms.mozgas = %1;"));
}

void Tfrm_ReszbenTeljesult::showPosition() { Panel0->setText(RecordCountText(*Qry)); }

void Tfrm_ReszbenTeljesult::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

bool EditPartialFulfilment(int MovementId)
{
    // The quantities themselves stay in teljdb, where the caller can read them after the dialog
    // closes.
    Tfrm_ReszbenTeljesult dlg(MovementId, QApplication::activeWindow());
    dlg.OpenLines();
    return dlg.exec() == QDialog::Accepted;
}
