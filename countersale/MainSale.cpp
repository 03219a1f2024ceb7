// The sale of the till: new sale, scanned lines, line grid, close, reprint, invoice, PIN and scale.
#include "common/GetMemo.h"
#include "common/InpBrutNet.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "countersale/CikkValaszt.h"
#include "countersale/Main.h"
#include "countersale/PinCode.h"
#include "countersale/SaleDocs.h"
#include "countersale/SaleSettings.h"
#include "countersale/Visszajaro.h"
#include "interfaces/DocumentServices.h"
#include "invoicing/rptSzla.h"
#include "invoicing/rptSzlaVariants.h"
#include "masterdata/TorzsFiztip.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/MovementLayouts.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QApplication>
#include <QDate>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSerialPort>
#include <QStyledItemDelegate>
#include <QTableView>

namespace Sorbel {

// Holds one set of routines for the whole program, created on the first call. It is handed out by
// reference, so a routine put into it stays in use until it is set back. The initialisers go by
// position and must follow the field order of SaleRoutines.
SaleRoutines &SaleHooks()
{
    static SaleRoutines r{
        [](const QString &kind, int id) { return BookSaleDocument(kind, id); },
        [](int id) { return MakeInvoiceFromSale(id); },
        [](int id) { PrintSaleDocument(id); },
        [](Tfrm_Main &window) { window.BuildTextReceipt(); },
    };
    return r;
}

namespace {
const auto u8 = [](const char *s) { return QString::fromUtf8(s); };

// Runs one action; database and print errors reach the message box.
template <class F> void guarded(QWidget *owner, F &&f)
{
    try {
        f();
    } catch (const std::exception &e) {
        // Exceptions have to end here when f runs from a signal, because Qt does not support them
        // leaving a slot. Whatever f did before the throw stays done; only the rest of the action
        // is skipped.
        ShowErrorBox(TillErrorText(e), owner);
    }
}

// A closed or empty dataset gives an empty string, so the labels go blank when there is no sale or
// line to show.
QString field(TDataSet *ds, const char *name)
{
    return ds->Active() && !ds->IsEmpty() ? ds->FieldByName(name)->AsString() : QString();
}

// Cells of the line grid: article rows in two lines, the total and the text rows large.
class LineDelegate : public QStyledItemDelegate {
public:
    LineDelegate(Tfrm_Main *w) : QStyledItemDelegate(w), m_w(w) {}
    void paint(QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) const override
    {
        TDataSet *ds = m_w->TblMozgSor;
        auto *model = static_cast<const TDataSetModel *>(index.model());
        const int row = index.row();
        // Values are read by row index and not from the current record, because the row being
        // painted is often not the selected one. A field that the result lacks gives an empty
        // QVariant, which later reads as empty text or 0.
        auto cell = [&](const char *name) {
            TField *f = ds->FindField(name);
            return f ? ds->CellValue(row, ds->FieldNames().indexOf(f->FieldName)) : QVariant();
        };
        const QString kind = cell("sortipus").toString();
        // The same painter goes on to the next cells, so the pen and fonts set below are undone by
        // the restore at the end.
        p->save();
        p->fillRect(opt.rect, (opt.state & QStyle::State_Selected) ? QColor(0, 128, 192)
                                                                     : opt.palette.color(QPalette::Base));
        if (opt.state & QStyle::State_Selected)
            p->setPen(Qt::white);
        const QRect r = opt.rect;
        TField *f = model->FieldAt(index.column());
        if (f && f->FieldName == QLatin1String("cikkszam_nev")) {
            const QVariant name = cell("cikkszam_nev");
            // A row with a null name gets its background only.
            if (!name.isNull()) {
                QFont font = opt.font;
                if (kind == u"a") {
                    p->setFont(font);
                    const QFontMetrics fm(font);
                    p->drawText(r.left() + 2, r.top() + 2 + fm.ascent(), name.toString());
                    const QString qty = FormatFloat(Beall.ProgramSettings.formatdb, cell("db").toDouble());
                    const QString price =
                        FormatFloat(Beall.ProgramSettings.formatft, cell(m_w->UnitPriceField.toLatin1()).toDouble());
                    p->drawText(r.left() + 2, r.top() + 18 + fm.ascent(), qty + " x " + price + ".-");
                } else {
                    font.setPointSize(14);
                    p->setFont(font);
                    const QFontMetrics fm(font);
                    // The total row (b) shows a fixed caption near the left edge instead of its
                    // stored name. Other non-article rows show their name, indented by 100 pixels.
                    p->drawText(r.left() + (kind == u"b" ? 10 : 100), r.top() + (kind == u"b" ? 7 : 2) + fm.ascent(),
                                kind == u"b" ? u8("Összesen") : name.toString());
                }
            }
        } else {
            // The remaining visible column is the amount, right-aligned. Its font grows with the
            // row kind, 18 points for the total and 14 for kind c, and stays at the grid's own
            // size for article rows.
            QStyleOptionViewItem o(opt);
            if (kind == u"b")
                o.font.setPointSize(18);
            else if (kind == u"c")
                o.font.setPointSize(14);
            p->setFont(o.font);
            const QString text = index.data().toString();
            p->drawText(r.adjusted(2, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
        p->restore();
    }

private:
    Tfrm_Main *m_w;
};
} // namespace

// Ties the grid, the entry fields, the scale port and the actions to the sale routines. The
// components and actions must exist before it runs, and TblMozgSor should not have been opened
// yet, since the columns are set up in its AfterOpen. A second call would connect everything
// twice.
void Tfrm_Main::buildSale()
{
    auto *model = new TDataSetModel(TblMozgSor, this);
    DBGrid1->setModel(model);
    DBGrid1->setItemDelegate(new LineDelegate(this));
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(38);
    // Set again on each open, and so on each RefreshLines that reopens the lines. The hidden
    // fields stay in the dataset, where the delegate and showLine still read them.
    connect(TblMozgSor, &TDataSet::AfterOpen, this, [this, model] {
        for (int i = 0; i < TblMozgSor->FieldCount(); ++i) {
            TField *f = TblMozgSor->Fields(i);
            f->Visible = f->FieldName == QLatin1String("cikkszam_nev") || f->FieldName == QLatin1String("brutto");
            if (f->FieldName == QLatin1String("brutto"))
                f->DisplayLabel = u8("Fizetendő");
            if (f->FieldName == QLatin1String("cikkszam_nev"))
                f->DisplayLabel = u8("Megnevezés");
        }
        model->Refresh();
        Panel2Resize();
    });
    connect(TblMozgSor, &TDataSet::AfterScroll, this, [this] {
        syncGrid();
        showLine();
    });
    // This has to come after setModel, which gives the view a new selection model; a connection
    // made earlier would hang on the old one.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (m_syncing || !current.isValid() || !TblMozgSor->Active())
                    return;
                // Moving the record fires AfterScroll, which calls syncGrid. The flag makes that
                // call return at once, so grid and dataset do not drive each other in a loop. Grid
                // rows count from 0 and records from 1: row 2 is record 3.
                m_syncing = true;
                TblMozgSor->SetRecNo(current.row() + 1);
                m_syncing = false;
                showLine();
            });
    Edit1->installEventFilter(this);
    Edit2->installEventFilter(this);
    // Each change of the barcode is put into search-key form. The blocker keeps the corrected text
    // from firing textChanged again. The cursor goes to the end after each change, so characters
    // typed one after another keep their order even when the text was rewritten.
    connect(Edit1, &QLineEdit::textChanged, this, [this](const QString &t) {
        const QString key = MakeSearchKey(t);
        if (key != t) {
            const QSignalBlocker b(Edit1);
            Edit1->setText(key);
        }
        Edit1->setCursorPosition(Edit1->text().size());
    });
    connect(ComPort, &QSerialPort::readyRead, this, &Tfrm_Main::ComPortRxChar);

    // Each action runs through guarded, so the routines below may simply throw on a database
    // error. The lambda keeps its own copy of f, because the connection outlives buildSale.
    auto on = [this](QAction *a, auto f) { connect(a, &QAction::triggered, this, [this, f] { guarded(this, f); }); };
    on(aUj, [this] { StartSaleDocument("S"); });
    on(aCikkValaszt, [this] { PickArticleIntoEntry(); });
    on(aSorTorol, [this] { DeleteLine(); });
    on(aArModosit, [this] { ChangeLinePrice(); });
    on(aSorMegj, [this] { LineNote(); });
    on(aBizMegj, [this] { DocumentNote(); });
    on(aUgyfel, [this] { ChangeCustomer(); });
    on(aKesz1, [this] { CloseSale(PaymentType1); });
    on(aKesz2, [this] { CloseSale(PaymentType2); });
    on(aBizMegsem, [this] { DiscardSale(); });
    on(aSzallev, [this] { PrintAgain(); });
    on(aSzla, [this] { MakeInvoice(); });
    on(aLogin, [this] { PinLogin(); });
}

// Moves the grid's selection to the dataset's current record, the opposite direction of the
// currentRowChanged handler. The flag stops that handler from setting the record again. With RecNo
// 0 the row would be -1, and the selection is left as it is.
void Tfrm_Main::syncGrid()
{
    if (m_syncing || !TblMozgSor->Active())
        return;
    m_syncing = true;
    const int row = TblMozgSor->RecNo() - 1;
    if (row >= 0)
        DBGrid1->setCurrentIndex(DBGrid1->model()->index(row, 0));
    m_syncing = false;
}

// Shows the current line in the status panel and the labels. Only article rows (a) have a unit
// price; on the total and text rows the price label is cleared, so it does not keep the price of
// the line left before.
void Tfrm_Main::showLine()
{
    StatusPanel2->setText(field(TblMozgSor, "adatok"));
    LabelNev->setText(field(TblMozgSor, "cikkszam_nev"));
    const bool line = field(TblMozgSor, "sortipus") == u"a";
    LabelAr->setText(line ? FormatFloat(Beall.ProgramSettings.formatft,
                                        TblMozgSor->FieldByName(UnitPriceField)->AsFloat())
                          : QString());
}

// Reloads the head of CurrentSaleId and fills the labels from it. The dataset stays open
// afterwards, and CloseSale, FinishSaleDocument, PrintAgain and MakeInvoice read their values from
// it, so call this after each change of the head.
void Tfrm_Main::RefreshHead()
{
    TblMozgas->ParamByName("pmozgas").Value = CurrentSaleId;
    TblMozgas->ExecProc();
    const bool has = !TblMozgas->IsEmpty();
    LabelOsszeg->setText(has ? FormatFloat("### ### ##0", TblMozgas->FieldByName("brutto")->AsFloat()) : "0");
    LabelSorszam->setText(field(TblMozgas, "mozgazstr"));
    LabelDatum->setText(has ? TblMozgas->FieldByName("datum")->AsDate().toString("yyyy.MM.dd") : QString());
    LabelUgyfel->setText(field(TblMozgas, "ugyfel_nev"));
    LabelArkat->setText(field(TblMozgas, "arkat"));
    LabelKedv->setText(field(TblMozgas, "kedvezmeny"));
}

void Tfrm_Main::RefreshLines()
{
    // The reload loses the position, so the record number is kept and set again if it still
    // exists. It is a position and not a key: after a deletion the same number may be another
    // line, and record 5 is not restored when only 4 rows come back.
    const int rec = TblMozgSor->Active() ? TblMozgSor->RecNo() : 0;
    TblMozgSor->ParamByName("pmozgas").Value = CurrentSaleId;
    TblMozgSor->ExecProc();
    if (rec > 0 && rec <= TblMozgSor->RecordCount())
        TblMozgSor->SetRecNo(rec);
    syncGrid();
    showLine();
}

// Opens a new sale: choose the customer, create the head, write the customer's terms into it, then
// load and enable the window. The choice goes into a local variable first, so a cancelled picker
// leaves SaleCustomer and CurrentSaleId as they were.
void Tfrm_Main::StartSaleDocument(const QString &kind)
{
    Edit1->clear();
    Edit2->setText("+1");
    TUgyfel customer;
    bool have = false;
    if (SaleSettings.NemkerdezUgyfel) {
        LoadCustomerData(Beall.ProgramSettings.gyorsugyfel, customer);
        // An empty name means that the preset customer could not be loaded; the picker then opens
        // as if the setting were off.
        have = !customer.ugyfel_nev.isEmpty();
    }
    if (!have && PickCustomerRecord(SaleCustomer.ugyfel, true, customer) < 0)
        return;
    SaleCustomer = customer;
    // The procedure creates the head and returns its key. From here on CurrentSaleId names the new
    // sale, and the update and both reloads below depend on it.
    SpMozgFej->ParamByName("pprntip").Value = kind;
    SpMozgFej->ParamByName("pugyfel").Value = SaleCustomer.ugyfel;
    SpMozgFej->ParamByName("parajanlat").Value = 0;
    SpMozgFej->ParamByName("pbizonylat").Value = QString();
    SpMozgFej->ExecProc();
    CurrentSaleId = SpMozgFej->FieldByName("mozgas")->AsInteger();
    SpMozgFej->Close();
    // The head names the cashier (the day's turnover is counted by it) and the customer's terms.
    ExecSql("UPDATE mozgas SET felhasznalo=" + VarToSqlStr(Beall.CurrentUser) +
            ",vat=" + VarToSqlStr(SaleCustomer.vat.isEmpty() ? QStringLiteral("HUF") : SaleCustomer.vat) +
            ",arkat=" + QString::number(qMax(1, SaleCustomer.arkat)) +
            ",kedvezmeny=" + FloatToStrSep('.', SaleCustomer.kedvezmeny) +
            ",afas=" + VarToSqlStr(SaleCustomer.afas.isEmpty() ? QStringLiteral("I") : SaleCustomer.afas) +
            ",ido=CURTIME() WHERE mozgas=" + QString::number(CurrentSaleId) + ";");
    InvoiceStarted = false;
    RefreshHead();
    RefreshLines();
    // The state comes before the focus, because a disabled Qt field does not take it. The states
    // set in these routines are 1 for an open sale, 2 for a booked one and 3 for a discarded one.
    SetSaleState(1);
    Edit1->setFocus();
}

void Tfrm_Main::FocusBarcodeEntry()
{
    if (Edit1->isEnabled()) {
        Edit1->selectAll();
        Edit1->setFocus();
    }
    RefreshLines();
    if (DocumentOpen)
        RefreshHead();
}

// Adds the article in Edit1 with the quantity in Edit2 to the current sale through the TblCikkszam
// procedure, which also gets the customer's discount and price category. A result without cikkszam
// means an unknown code. Once the procedure has run, the quantity returns to +1 on each path, so a
// weight or count never carries over to the next scan.
void Tfrm_Main::AddScannedArticle()
{
    QString qtyText = Edit2->text().trimmed();
    // The plus is only the field's decoration: +3 is read as 3.
    if (qtyText.startsWith(u'+'))
        qtyText.remove(0, 1);
    double qty = 0;
    if (!ReadNumberText(qtyText, qty)) {
        // Two scale readings run together, or letters: nothing is added.
        ShowErrorBox(u8("Hibás mennyiség: ") + Edit2->text(), this);
        Edit2->setText("+1");
        Edit1->setFocus();
        return;
    }
    TblCikkszam->ParamByName("pmozgas").Value = CurrentSaleId;
    TblCikkszam->ParamByName("pcikkszam").Value = Edit1->text().left(30);
    TblCikkszam->ParamByName("pkedv").Value = SaleCustomer.kedvezmeny;
    TblCikkszam->ParamByName("parkat").Value = qMax(1, SaleCustomer.arkat);
    TblCikkszam->ParamByName("pdb").Value = qty;
    try {
        TblCikkszam->ExecProc();
        if (TblCikkszam->IsEmpty() || TblCikkszam->FieldByName("cikkszam")->Value().isNull()) {
            ShowErrorBox(u8("Ismeretlen vonalkód"), this);
            // The next scan replaces the unknown code.
            Edit1->selectAll();
        } else
            FocusBarcodeEntry();
    } catch (...) {
        // The procedure's result is closed and the quantity reset before the error goes on to
        // guarded, so the next scan starts from a clean state.
        TblCikkszam->Close();
        Edit2->setText("+1");
        throw;
    }
    TblCikkszam->Close();
    Edit2->setText("+1");
    if (TblMozgSor->Active()) {
        // Puts the selection on the third row from the end: with 6 rows, Last goes to 6 and the
        // two steps back lead to 4.
        TblMozgSor->Last();
        TblMozgSor->Prior();
        TblMozgSor->Prior();
    }
}

// Handles the keys of the two entry fields; true means the key is used up and the field does not
// see it. Enter in the barcode field adds the article, Enter in the quantity field goes back to
// the barcode.
bool Tfrm_Main::saleKeyFilter(QObject *o, QEvent *e)
{
    if (e->type() != QEvent::KeyPress || (o != Edit1 && o != Edit2))
        return false;
    auto *k = static_cast<QKeyEvent *>(e);
    const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
    if (o == Edit1) {
        // The Hungarian layout has ö where a US keyboard has 0, so a code sent by US key positions
        // arrives with ö for each zero. Insert also replaces a selected old code, as normal typing
        // does.
        if (k->text() == u8("ö")) {
            Edit1->insert("0");
            return true;
        }
        if (k->text() == "+") {
            Edit2->setFocus();
            Edit2->setText("+1");
            // Only the digit after the plus is selected, so the first key typed replaces the 1 and
            // keeps the sign: + and then 3 gives +3.
            Edit2->setSelection(1, 1);
            return true;
        }
        if (enter) {
            guarded(this, [this] { AddScannedArticle(); });
            return true;
        }
        return false;
    }
    if (enter) {
        // The scan that follows replaces the previous code.
        Edit1->setFocus();
        Edit1->selectAll();
        return true;
    }
    const QString t = k->text();
    if (k->key() == Qt::Key_Backspace || (t.size() == 1 && (t[0].isDigit() || t[0] == u',' || t[0] == u'-')))
        return false;
    // Editing keys without text (arrows, Tab) pass; any other character is dropped.
    return !t.isEmpty() && t[0].isPrint();
}

// Closes the sale with one of the two preset payment types. The head must get the type first and
// be reloaded next, because ShowChangeDue takes its total and FinishSaleDocument its key from the
// reloaded head.
void Tfrm_Main::CloseSale(const TFizTip &p)
{
    if (p.fiztip < 0) {
        // The message is chosen by address, so callers have to pass the PaymentType1 or
        // PaymentType2 member itself; a copy of the first would be reported as the second.
        ShowErrorBox(u8(&p == &PaymentType1 ? "Állítsd be az alap fizetési módot!"
                                            : "Állítsd be a második fizetési módot!"),
                     this);
        return;
    }
    SetHeadPaymentType(CurrentSaleId, p);
    RefreshHead();
    ShowChangeDue(TblMozgas->FieldByName("brutto")->AsFloat());
    FinishSaleDocument();
}

void Tfrm_Main::SetHeadPaymentType(int MovementId, const TFizTip &p)
{
    const QString id = QString::number(MovementId);
    if (p.fizetve == u"I")
        ExecSql("UPDATE mozgas SET fizetve='I',fiztip=" + QString::number(p.fiztip) +
                ",dat_fizetve=" + DateToSql(QDate::currentDate()) + " WHERE mozgas=" + id + ";");
    else
        ExecSql("UPDATE mozgas SET fizetve='N',fiztip=" + QString::number(p.fiztip) +
                ",dat_fizetve=NULL WHERE mozgas=" + id + ";");
}

void Tfrm_Main::FinishSaleDocument()
{
    Edit1->clear();
    Edit2->setText("+1");
    // Lets waiting events run, such as the repaint after the change dialog, before the booking
    // holds up the window. User input is among them, so the key is read only afterwards.
    QCoreApplication::processEvents();
    const int id = TblMozgas->FieldByName("mozgas")->AsInteger();
    // Booked first: a receipt is printed only for a booked sale.
    try {
        // On false or an error the method leaves before SetSaleState, so the window stays in the
        // open state and the close can be repeated. The payment type written by CloseSale remains
        // in the head.
        if (!SaleHooks().Book("S", id))
            return;
    } catch (const std::exception &e) {
        ShowErrorBox(TillErrorText(e), this);
        return;
    }
    SetSaleState(2);
    RefreshHead();
    // The barcode field is off now; the keys go on working from the new-sale button.
    bUj->setFocus();
    if (SaleSettings.AutoNyomtat && SaleSettings.Blokknyomtato) {
        // A printing error has its own handler, because the sale is already booked: the cashier is
        // told, and the turnover is still refreshed. The receipt can be printed again with
        // PrintAgain.
        try {
            if (SaleSettings.CsiliviliBlokk)
                PrintMovementDocument80(id, true, 0);
            else
                SaleHooks().BuildTextReceipt(*this);
        } catch (const std::exception &e) {
            ShowErrorBox(u8("Hiba nyomtatás közben: ") + TillErrorText(e), this);
        }
    }
    ShowTodayTurnover();
    if (SaleSettings.AutoNyomtat && !SaleSettings.Blokknyomtato && !SaleSettings.CsiliviliBlokk)
        guarded(this, [id] { SaleHooks().PrintSaleDocument(id); });
}

void Tfrm_Main::DeleteLine()
{
    // Only rows with a line number can be deleted; a row whose sor is null is passed over. The
    // head is reloaded as well, since its total depends on the lines.
    if (!TblMozgSor->Active() || TblMozgSor->IsEmpty() || TblMozgSor->FieldByName("sor")->Value().isNull())
        return;
    ExecSql("CALL sp_sorbelsortorol(" + QString::number(CurrentSaleId) + "," +
            QString::number(TblMozgSor->FieldByName("sor")->AsInteger()) + ");");
    RefreshLines();
    RefreshHead();
}

void Tfrm_Main::DiscardSale()
{
    Edit1->clear();
    Edit2->setText("+1");
    // Head and lines go in one transaction; when it fails the sale stays open.
    ExecSql("CALL sp_sorbeleldob(" + QString::number(CurrentSaleId) + ");");
    // Reached only when the procedure did not throw. CurrentSaleId keeps the discarded key, and
    // RefreshHead shows 0 and blank labels if no head comes back for it.
    SetSaleState(3);
    RefreshHead();
    RefreshLines();
    bUj->setFocus();
}

void Tfrm_Main::ChangeLinePrice()
{
    if (TblMozgSor->Active() && !TblMozgSor->IsEmpty() && !TblMozgSor->FieldByName("sor")->Value().isNull()) {
        const int sor = TblMozgSor->FieldByName("sor")->AsInteger();
        double net = TblMozgSor->FieldByName("earnetto")->AsFloat();
        // A local copy, so switching between net and gross in the dialog cannot change the program
        // setting.
        bool netPage = Beall.ProgramSettings.nettoalap;
        const double vat = SelectFloat("SELECT afakulcs FROM mozgas_sorok1 WHERE (mozgas=" +
                                       QString::number(CurrentSaleId) + ") AND (sor=" + QString::number(sor) + ");");
        if (InputPriceNetGross(u8("Ár megadás"), u8("Add meg az árat!"), net, netPage, vat)) {
            // The net price is stored whichever way it was entered, with a decimal point as SQL
            // needs it. The procedure runs on the sale after the update, and the reloads come last
            // so that they show its result.
            ExecSql("UPDATE mozgas_sorok1 SET ar=" + FloatToStrSep('.', net) + " WHERE (mozgas=" +
                    QString::number(CurrentSaleId) + ") AND (sor=" + QString::number(sor) + ");");
            ExecSql("CALL sp_mozgarbeallit1(" + QString::number(CurrentSaleId) + ");");
            RefreshLines();
            RefreshHead();
        }
    }
    Edit1->setFocus();
}

void Tfrm_Main::LineNote()
{
    if (!TblMozgSor->Active() || TblMozgSor->IsEmpty() || TblMozgSor->FieldByName("sor")->Value().isNull())
        return;
    const int sor = TblMozgSor->FieldByName("sor")->AsInteger();
    // The dialog opens empty and does not show a stored note; what is entered replaces it, cut to
    // 255 characters.
    QString note;
    if (!InputString(u8("Megjegyzés"), u8("Add meg a megjegyzést!"), note, 0, 0, true))
        return;
    ExecSql("UPDATE mozgas_sorok1 SET megjegyzes=" + VarToSqlStr(note.left(255)) + " WHERE (mozgas=" +
            QString::number(CurrentSaleId) + ") AND (sor=" + QString::number(sor) + ");");
    RefreshLines();
}

void Tfrm_Main::DocumentNote()
{
    const QString id = QString::number(CurrentSaleId);
    // Unlike the line note, this one starts from the stored text, so accepting it unchanged keeps
    // it.
    QString note = SelectStr("SELECT megjegyzes FROM mozgas WHERE mozgas=" + id + ";");
    if (EditMemoText(u8("Megjegyzés"), note, u8("Add meg a megjegyzést!"), false, 1024))
        ExecSql("UPDATE mozgas SET megjegyzes=" + VarToSqlStr(note) + " WHERE mozgas=" + id + ";");
}

namespace {
// Builds the customer part of an UPDATE on mozgas, without a leading comma or WHERE, so that
// callers can add to it. Missing terms get defaults: an empty vat becomes HUF, arkat 0 becomes 1,
// an empty afas becomes I.
QString customerSet(const TUgyfel &c)
{
    return "ugyfel=" + QString::number(c.ugyfel) + ",vat=" + VarToSqlStr(c.vat.isEmpty() ? "HUF" : c.vat) +
           ",arkat=" + QString::number(qMax(1, c.arkat)) + ",kedvezmeny=" + FloatToStrSep('.', c.kedvezmeny) +
           ",afas=" + VarToSqlStr(c.afas.isEmpty() ? "I" : c.afas);
}
} // namespace

void Tfrm_Main::ChangeCustomer()
{
    TUgyfel c;
    if (PickCustomerRecord(SaleCustomer.ugyfel, true, c) < 0)
        return;
    SaleCustomer = c;
    // The paid state follows the new customer's own payment type; anything but I, an unset one
    // included, makes the head unpaid. The head's fiztip is not touched here: CloseSale writes
    // type and paid state together.
    TFizTip f;
    LoadPaymentType(SelectInt("SELECT fiztip FROM ugyfel WHERE ugyfel=" + QString::number(c.ugyfel) + ";", -1), f);
    const QString paid = f.fizetve == u"I" ? ",fizetve='I',dat_fizetve=" + DateToSql(QDate::currentDate())
                                           : QStringLiteral(",fizetve='N',dat_fizetve=NULL");
    ExecSql("UPDATE mozgas SET " + customerSet(c) + paid + " WHERE mozgas=" + QString::number(CurrentSaleId) + ";");
    RefreshHead();
}

void Tfrm_Main::PrintAgain()
{
    const int id = TblMozgas->FieldByName("mozgas")->AsInteger();
    try {
        if (!SaleSettings.Blokknyomtato)
            SaleHooks().PrintSaleDocument(id);
        else if (SaleSettings.CsiliviliBlokk)
            PrintMovementDocument80(id, true, 0);
        else
            SaleHooks().BuildTextReceipt(*this);
    } catch (const std::exception &e) {
        ShowErrorBox(u8("Hiba nyomtatás közben: ") + TillErrorText(e), this);
    }
}

// Makes the invoice of the sale in the head: settle the customer, choose the payment type, create
// the invoice, add a note, upload if needed, print. Leaving either picker before the flag is set
// keeps the action available.
void Tfrm_Main::MakeInvoice()
{
    if (InvoiceStarted)
        return;
    const int id = TblMozgas->FieldByName("mozgas")->AsInteger();
    const int customer = TblMozgas->FieldByName("ugyfel")->AsInteger();
    // The preset quick-sale customer cannot stand on an invoice, so a real one is picked and
    // written to the head. The reload matters, because the customer's key is read from the head
    // again below.
    if (customer == Beall.ProgramSettings.gyorsugyfel) {
        TUgyfel c;
        if (PickCustomerRecord(-1, true, c) < 0)
            return;
        SaleCustomer = c;
        ExecSql("UPDATE mozgas SET " + customerSet(c) + " WHERE mozgas=" + QString::number(id) + ";");
        RefreshHead();
    } else
        LoadCustomerData(customer, SaleCustomer);
    const QString who = QString::number(TblMozgas->FieldByName("ugyfel")->AsInteger());
    const int type =
        PickPaymentTypeId(SelectInt("SELECT fiztip FROM ugyfel WHERE ugyfel=" + who + ";", -1), true, false);
    if (type < 0)
        return;
    // Set before the work starts, so a second call returns at once. StartSaleDocument clears it
    // for the next sale.
    InvoiceStarted = true;
    aSzla->setEnabled(false);
    ExecSql("UPDATE ugyfel SET fiztip=" + QString::number(type) + " WHERE ugyfel=" + who + ";");
    // The invoice is made with the head's payment type: the head takes the one just chosen.
    TFizTip chosen;
    LoadPaymentType(type, chosen);
    // The head is changed only if the chosen type was really loaded.
    if (chosen.fiztip == type)
        SetHeadPaymentType(id, chosen);
    int invoice = 0;
    try {
        invoice = SaleHooks().MakeInvoice(id);
    } catch (...) {
        // No invoice was made: the cashier may try again.
        InvoiceStarted = false;
        aSzla->setEnabled(true);
        throw;
    }
    QString note;
    // The note is stored before the upload and the printing, which get only the invoice's key. A
    // cancelled or blank note leaves the invoice as it is.
    if (EditMemoText(u8("Számla megjegyzés"), note, QString(), false, 1024) && !note.trimmed().isEmpty())
        ExecSql("UPDATE szla SET megjegyzes=" + VarToSqlStr(note) + " WHERE szla=" + QString::number(invoice) + ";");
    // A false result skips the printing; the invoice itself remains.
    if (NavUploadIfNeeded(invoice, this)) {
        if (SaleSettings.Blokknyomtato)
            PrintInvoice80(invoice, true, false);
        else
            PrintInvoice(invoice, true, false);
    }
}

void Tfrm_Main::PinLogin()
{
    QString pin;
    if (!InputStringEx(u8("PIN kód"), u8("Add meg a pin kódot"), true, 0, 0, pin))
        return;
    // Compared here, so the PIN never travels in SQL text or the SQL trace. Each stored value has its
    // own salt: the PIN is tried against every cashier's value in turn.
    QString user;
    if (!pin.isEmpty()) {
        TQuery q(nullptr, mySQLDatabase1);
        q.SetSql("SELECT felhasznalo, pin FROM felhasznalo WHERE pin IS NOT NULL AND pin<>'' ORDER BY felhasznalo;");
        q.Open();
        // Stops at the first match in name order. The name is copied before q.Next() moves on, so
        // the step after a match does no harm. An empty PIN skips the query and ends in the same
        // message as a wrong one.
        for (; !q.Eof() && user.isEmpty(); q.Next())
            if (PinMatches(pin, q.FieldByName("pin")->AsString()))
                user = q.FieldByName("felhasznalo")->AsString();
    }
    // One message whatever went wrong: it tells nothing about users or stored values.
    if (user.isEmpty()) {
        ShowErrorBox(u8("Hibás pin kód"), this);
        return;
    }
    // Changed only after a match, so a failed try leaves the present cashier working.
    // StartSaleDocument writes this name into new heads; a sale already open keeps the cashier it
    // was started with.
    Beall.CurrentUser = user;
    // The new cashier works with his own rights, not those of the start-up login.
    SetUserRights(SelectRecord("SELECT * FROM felhasznalo WHERE felhasznalo=" + VarToSqlStr(user) + ";"));
    StatusPanel3->setText(u8("Felhasználó: ") + user);
}

void Tfrm_Main::PickArticleIntoEntry()
{
    // Only fills the field, starting the picker from the current line's article. Nothing is added
    // until Enter is pressed, and a cancelled picker leaves the typed code alone.
    const QString code = PickArticleCode(field(TblMozgSor, "cikkszam"));
    if (!code.isEmpty())
        Edit1->setText(code);
    Edit1->setFocus();
}

void Tfrm_Main::ScaleText(const QByteArray &burst)
{
    QString t = QString::fromLatin1(burst).trimmed();
    t.replace(u'.', u',');
    const QString cleaned = CleanNumberText(t);
    // Letters and control bytes never reach the field; a burst without digits changes nothing.
    if (!std::any_of(cleaned.begin(), cleaned.end(), [](QChar c) { return c.isDigit(); }))
        return;
    // +1 counts as the untouched default and is replaced; anything else is extended, because one
    // reading may arrive in pieces. So 0.2 and then 50 give +0,2 and then +0,250.
    if (Edit2->text() == "+1")
        Edit2->setText("+" + cleaned);
    else
        Edit2->setText(Edit2->text() + cleaned);
}

void Tfrm_Main::ComPortRxChar() { ScaleText(ComPort->readAll()); }

} // namespace Sorbel
