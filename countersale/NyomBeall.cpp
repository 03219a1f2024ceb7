/*
 * Lets the user edit the list of receipt printers in a grid over an in-memory table. The
 * constructor loads the list, the actions change the table, and closing the window by any route
 * goes through done, which saves it. Rows are identified by their number in "nyomtato", which runs
 * from 1 without gaps after renumber; adding, moving and selecting rely on that. The grid's
 * current row and the table's cursor are separate, so syncCursor copies the first to the second
 * before a row is deleted or moved.
 */
#include "countersale/NyomBeall.h"
#include "common/FormHabits.h"
#include "common/Inp.h"
#include "common/SegedText.h"
#include "countersale/Nyomtato.h"
#include "countersale/Options.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include "platform/report/Report.h"
#include <QFontDialog>
#include <QHeaderView>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace Sorbel {

namespace {
// The cutter column reads "Igen" or "Nem".
class YesNoDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Changes only the text shown, not the stored value. Both "true"/"false" and "1"/"0" are
    // recognised; other content, such as an empty cell, is shown as the base class does it.
    QString displayText(const QVariant &value, const QLocale &locale) const override
    {
        const QString s = value.toString();
        if (s.compare("true", Qt::CaseInsensitive) == 0 || s == "1")
            return QStringLiteral("Igen");
        if (s.compare("false", Qt::CaseInsensitive) == 0 || s == "0")
            return QStringLiteral("Nem");
        return QStyledItemDelegate::displayText(value, locale);
    }
};
} // namespace

Tfrm_NyomBeall::Tfrm_NyomBeall(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_NyomBeall");
    setWindowTitle(QStringLiteral("Nyomtatók"));
    Tbl = new TMemTable(this);
    Tbl->setObjectName("Tbl");
    QString error;
    if (!LoadReceiptPrinterList(*Tbl, &error)) {
        // What cannot be read is never written over: the cashier can mend the file or remove it.
        m_keepFile = true;
        // The box belongs to the parent because this dialog is still being built and is not on
        // screen.
        ShowErrorBox(error + QStringLiteral("\r\nA fájl változatlan marad; az itt megadott nyomtatók nem "
                                            "kerülnek mentésre."),
                     parent);
    }
    const struct {
        const char *field;
        const char *label;
    } labels[] = {{"nyomtato", "Sorszám"},     {"nyomtipus_nev", "Nyomt.típusa"}, {"nyomtato_nev", "Nyomtató"},
                  {"betutipus", "Betűtípus"},  {"betumeret", "Betűméret"},        {"szeles", "Széles"},
                  {"extrasor", "Extra sor"},   {"cutter", "Vágóegység"},              {"marka_nev", "Márka"}};
    // Hides all fields first, so that only the nine listed below show. Code columns such as
    // "kodlapkonv" stay in the table without appearing in the grid.
    for (int i = 0; i < Tbl->FieldCount(); ++i)
        Tbl->Fields(i)->Visible = false;
    for (const auto &l : labels) {
        Tbl->FieldByName(l.field)->Visible = true;
        Tbl->FieldByName(l.field)->DisplayLabel = QString::fromUtf8(l.label);
    }
    Model = new TDataSetModel(Tbl, this);
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(Model);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->verticalHeader()->hide();
    // The type's name stands second, after the number.
    DBGrid1->horizontalHeader()->moveSection(Model->ColumnOf("nyomtipus_nev"), 1);
    // The delegate is tied to the model column, so the moved section above does not affect it.
    DBGrid1->setItemDelegateForColumn(Model->ColumnOf("cutter"), new YesNoDelegate(DBGrid1));
    // Must follow setModel, which gives the view a new selection model; a connection made earlier
    // would be to the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { syncCursor(); });

    auto *bar = new QToolBar(this);
    bar->setObjectName("ToolBar1");
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    aUj = AddFormAction(this, "aUj", QStringLiteral("Új nyomtató"), QKeySequence(Qt::Key_Insert), [this] { NewPrinter(); });
    aTorol = AddFormAction(this, "aTorol", QStringLiteral("Töröl"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
                           [this] { DeletePrinter(); });
    aFeljebb = AddFormAction(this, "aFeljebb", QStringLiteral("Feljebb"), QKeySequence(Qt::Key_F7), [this] { MoveUp(); });
    aLejjebb = AddFormAction(this, "aLejjebb", QStringLiteral("Lejjebb"), QKeySequence(Qt::Key_F8), [this] { MoveDown(); });
    aBezar = AddFormAction(this, "aBezar", QStringLiteral("Bezár"), QKeySequence(Qt::Key_Escape), [this] { reject(); });
    for (QAction *a : {aUj, aTorol, aFeljebb, aLejjebb, aBezar})
        bar->addAction(a);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(bar);
    l->addWidget(DBGrid1, 1);
    resize(900, 400);
    InstallDialogHabits(this, TFormPlacement::Bounds);
    // Selecting a row also fires currentRowChanged, which places the table's cursor on the same
    // record.
    if (!Tbl->IsEmpty())
        DBGrid1->selectRow(0);
}

// Shares the width out by screen position, so the figures follow the moved type column. They add
// up to 1; with a grid 940 wide, 900 is shared and the number column gets about 45, unless its
// title needs more.
void Tfrm_NyomBeall::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    static const double share[] = {0.05, 0.15, 0.15, 0.15, 0.1, 0.1, 0.1, 0.1, 0.1};
    const int w = DBGrid1->width() - 40;
    QHeaderView *h = DBGrid1->horizontalHeader();
    for (int visual = 0; visual < 9; ++visual) {
        const int logical = h->logicalIndex(visual);
        // never narrower than the column's title
        const QString title = DBGrid1->model()->headerData(logical, Qt::Horizontal).toString();
        DBGrid1->setColumnWidth(logical, qMax(int(w * share[visual]), h->fontMetrics().horizontalAdvance(title) + 16));
    }
}

// Accept, reject and the window's close button all end here in QDialog, which makes it the one
// place to save.
void Tfrm_NyomBeall::done(int r)
{
    SaveList();
    QDialog::done(r);
}

void Tfrm_NyomBeall::SaveList()
{
    // Set when loading failed. Saving now would replace the unreadable file with whatever this
    // window holds.
    if (m_keepFile)
        return;
    QString error;
    // A failed save is reported but does not keep the window open: done carries on and the changes
    // are lost with the table.
    if (!SaveReceiptPrinterList(*Tbl, &error))
        ShowErrorBox(QStringLiteral("A nyomtatók listája nem menthető:\r\n") + error, this);
}

// Grid rows count from 0 and record numbers from 1, hence the + 1. Without a current row the index
// is -1 and the cursor stays where it is.
void Tfrm_NyomBeall::syncCursor()
{
    const int row = DBGrid1->currentIndex().row();
    if (row >= 0 && row < Tbl->RecordCount())
        Tbl->SetRecNo(row + 1);
}

// Finds the record by its printer number, not its position, then selects the matching grid row. An
// unknown number leaves the selection alone.
void Tfrm_NyomBeall::select(int number)
{
    if (Tbl->Locate("nyomtato", number))
        DBGrid1->selectRow(Tbl->RecNo() - 1);
}

// The dialog chain of a new row; false when one of the steps is cancelled.
bool Tfrm_NyomBeall::askPrinterRow()
{
    // Writes straight into the row that NewPrinter has appended but not posted. After a cancelled
    // step the values already set stay in it until NewPrinter calls Cancel.
    const auto set = [this](const char *f, const QVariant &v) { Tbl->FieldByName(f)->SetValue(v); };
    // The position in PrintTypeNames is the stored type, and it decides the later steps: 0 asks
    // for printer, font, width and extra lines; 1 for printer and text settings; others for a port
    // and text settings.
    const int type = ChooseOption(0, PrintTypeNames.join(u','), QStringLiteral("Nyomtatás típusa"));
    if (type < 0)
        return false;
    set("nyomtipus", type);
    const auto choosePrinter = [&] {
        const QStringList printers = InstalledPrinterNames();
        const int i = ChooseOptionListIndex(0, printers, QStringLiteral("Nyomtató választás"));
        if (i < 0 || i >= printers.size())
            return false;
        set("nyomtato_nev", printers[i]);
        return true;
    };
    const auto width = [&] {
        double w = 40;
        // The input accepts fractions but the field holds whole characters, so 41.6 is stored as
        // 42.
        if (!InputFloat(QStringLiteral("Szélesség"), QStringLiteral("Add meg a papír szélességét karakterben!"), w))
            return false;
        set("szeles", int(std::lround(w)));
        return true;
    };
    const auto extra = [&] {
        double x = 5;
        if (!InputFloat(QStringLiteral("Extra sorok"), QStringLiteral("Hány sort emeljen a nyomtató a nyomtatás után?"), x))
            return false;
        set("extrasor", int(std::lround(x)));
        return true;
    };
    const auto textSteps = [&] {
        const int cp = ChooseOption(0, CodePageNames.join(u','), QStringLiteral("Kódlap"));
        if (cp < 0)
            return false;
        set("kodlapkonv", cp);
        const int make = ChooseOption(0, MakeNames.join(u','), QStringLiteral("Nyomtató gyártmány"));
        if (make < 0)
            return false;
        set("marka", make);
        // Unlike the steps before it, the cutter question cannot cancel the chain: its answer is
        // simply the stored value.
        if (!width() || !extra())
            return false;
        set("cutter", AskYesNo(QStringLiteral("A nyomtató rendelkezik vágóegységgel?"), QStringLiteral("Vágóegység"), this));
        return true;
    };
    if (type == 0) {
        if (!choosePrinter())
            return false;
        bool ok = false;
        // Only the family, cut to 20 characters, and the size rounded to whole points are kept:
        // 10.5 becomes 11.
        const QFont f = QFontDialog::getFont(&ok, QFont(QStringLiteral("Courier New"), 10), this);
        if (!ok)
            return false;
        set("betutipus", f.family().left(20));
        set("betumeret", qRound(f.pointSizeF()));
        return width() && extra();
    }
    if (type == 1)
        return choosePrinter() && textSteps();
    QString port;
    if (ChooseOptionText(0, QStringLiteral("LPT1,LPT2,LPT3,COM1,COM2,COM3,COM4,COM5,COM6,FILE"),
                         QStringLiteral("Port választás"), port) < 0)
        return false;
    set("nyomtato_nev", port);
    return textSteps();
}

// Appends a row and posts it only when the whole dialog chain has been answered.
void Tfrm_NyomBeall::NewPrinter()
{
    int number = 1;
    if (!Tbl->IsEmpty()) {
        // The last row carries the highest number as long as the table is in number order, so
        // three printers give number 4.
        Tbl->Last();
        number = Tbl->FieldByName("nyomtato")->AsInteger() + 1;
    }
    Tbl->Append();
    Tbl->FieldByName("nyomtato")->SetValue(number);
    // -1 marks a code as not chosen. Type 0 never asks for code page or make, so those two keep
    // it.
    for (const char *f : {"nyomtipus", "kodlapkonv", "marka"})
        Tbl->FieldByName(f)->SetValue(-1);
    Tbl->FieldByName("cutter")->SetValue(false);
    if (!askPrinterRow()) {
        // Drops the unposted row, so a cancelled chain leaves the list as it was.
        Tbl->Cancel();
        return;
    }
    FillReceiptPrinterNames(*Tbl);
    Tbl->Post();
    select(number);
}

// Numbers the rows 1, 2, 3 in table order. After 2 is deleted from 1, 2, 3, 4 the remaining 1, 3,
// 4 become 1, 2, 3, which swapNumbers needs to find its neighbour.
void Tfrm_NyomBeall::renumber()
{
    int n = 0;
    for (Tbl->First(); !Tbl->Eof(); Tbl->Next()) {
        Tbl->Edit();
        Tbl->FieldByName("nyomtato")->SetValue(++n);
        Tbl->Post();
    }
}

void Tfrm_NyomBeall::DeletePrinter()
{
    syncCursor();
    if (Tbl->IsEmpty())
        return;
    // Kept because renumber walks the table and leaves the cursor at the end.
    const int row = Tbl->RecNo();
    if (AskYesNo(QStringLiteral("Valóban töröljem a nyomtatót?"), QStringLiteral("Megerősítés"), this))
        Tbl->Delete();
    renumber();
    // Selects the row that moved into the gap, or the new last one. Deleting record 3 of 3 gives
    // qMin(3, 2) - 1 = 1, the second grid row.
    if (!Tbl->IsEmpty())
        DBGrid1->selectRow(qMin(row, Tbl->RecordCount()) - 1);
}

// Swaps the numbers of rows n and other through the spare number 99; the moved row stays selected.
void Tfrm_NyomBeall::swapNumbers(int n, int other)
{
    // Looks a row up by its number, so two rows must never share one during the swap.
    const auto renum = [this](int from, int to) {
        if (Tbl->Locate("nyomtato", from)) {
            Tbl->Edit();
            Tbl->FieldByName("nyomtato")->SetValue(to);
            Tbl->Post();
        }
    };
    // For n = 3 and other = 2: 3 becomes 99, 2 becomes 3, then 99 becomes 2. Without the detour
    // both rows would be 3 for a moment and Locate could not tell them apart.
    renum(n, 99);
    renum(other, n);
    renum(99, other);
    // The swap changes only the numbers; sorting moves the rows themselves, and select then has to
    // find the moved one again.
    SortReceiptPrinterList(*Tbl);
    select(other);
}

void Tfrm_NyomBeall::MoveUp()
{
    syncCursor();
    if (Tbl->IsEmpty())
        return;
    const int n = Tbl->FieldByName("nyomtato")->AsInteger();
    // The first printer has no neighbour above, so nothing happens.
    if (n > 1)
        swapNumbers(n, n - 1);
}

void Tfrm_NyomBeall::MoveDown()
{
    syncCursor();
    if (Tbl->IsEmpty())
        return;
    const int n = Tbl->FieldByName("nyomtato")->AsInteger();
    // With numbers running without gaps, the highest one equals the record count, so this stops at
    // the last row.
    if (n < Tbl->RecordCount())
        swapNumbers(n, n + 1);
}

// Blocks until the window is closed; the list has been through done by then.
void ShowReceiptPrinters(QWidget *owner)
{
    Tfrm_NyomBeall w(owner);
    w.exec();
}

} // namespace Sorbel
