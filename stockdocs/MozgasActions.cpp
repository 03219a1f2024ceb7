// The editor's actions on the whole document: booking, printing, invoice, warranty card, mails,
// date, VAT rate, currency, lines from another document and the road-transport report.
#include "common/Inp.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/DocumentServices.h"
#include "masterdata/CardBinding.h"
#include "masterdata/TorzsVat.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/Transaction.h"
#include "reports/ReportServices.h"
#include "stockdocs/Gari.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/Mozgas.h"
#include "platform/AppError.h"
#include "stockdocs/MovementLayouts.h"
#include "stockdocs/rptBevszall.h"
#include "stockdocs/rptMLap.h"
#include "stockdocs/rptProforma.h"
#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTimeEdit>
#include <QToolBar>
#include <QToolButton>

// Both hooks and the routine table below are filled before main() runs, and each entry forwards to
// the free function of the same purpose. Being plain assignable objects, they can be swapped at
// run time without touching the editor. The actions further down share one pattern: check the
// right to write, save the head, call the server or a routine, then read the head and lines back
// so that window and database agree.
std::function<void(int)> MozgasInvoiceHook = [](int id) { InvoiceFromDeliveryNote(id); };
std::function<void(int)> MozgasSerialNumbersHook = [](int id) { EditSerialNumbers(id); };

// Built by a lambda that is called on the spot, so the table is complete once static
// initialization of this unit is over. Inside each inner lambda the name means the free function,
// not the member of r being assigned, so nothing calls itself.
TMozgasRoutines MozgasRoutines = [] {
    TMozgasRoutines r;
    r.PrintMovementDocument = [](int id, bool print, bool toPdf) { PrintMovementDocument(id, print, toPdf); };
    r.PrintWorkSheet = [](int id, bool print, bool reversed, bool booked) {
        PrintWorkSheet(id, print, reversed, booked);
    };
    r.PrintAssemblyDocument = [](int id, bool print) { PrintAssemblyDocument(id, print); };
    r.PrintDocumentSlip = [](int id, bool print) { PrintDocumentSlip(id, print); };
    r.PrintDocumentSlip2 = [](int id, bool print) { PrintDocumentSlip2(id, print); };
    r.PrintReceiptAcknowledgement = [](int id, const QString &prefix, bool print, bool reversed) {
        PrintReceiptAcknowledgement(id, prefix, print, reversed);
    };
    r.PrintProforma = [](int id, bool print, bool toPdf) { PrintProforma(id, print, toPdf); };
    r.EmailMovement = [](TDataSet *head, int id, bool proforma) { EmailMovement(head, id, proforma); };
    r.ShowBarcodeLabelsForMovement = [](int id) { ShowBarcodeLabelsForMovement(id); };
    return r;
}();

namespace {
const QString NotYet = QStringLiteral("Ez a funkció ebben a változatban még nem érhető el.");

// Calls the routine, or tells the user it is not there yet.
template <class F, class... A> void callOrTell(const F &f, A &&...args)
{
    // An empty std::function would throw std::bad_function_call when called; testing it first
    // turns that into a message. With the table as filled above, the message appears only after an
    // entry has been replaced by an empty one.
    if (f)
        f(std::forward<A>(args)...);
    else
        ShowErrorBox(NotYet);
}

// The save before printing and mailing; a read-only user prints what is stored and saves nothing.
bool saveUnlessReadOnly(Tfrm_Mozgas *f) { return Beall.UserRights.ReadOnly || f->SaveHead(); }

// Looks at the row held in Tbl, not at the database, and compares exactly, case included. After a
// server call has changed a flag, the answer is stale until ReloadHead has run. The yes flags
// tested here hold "I".
bool headIs(TTable *t, const char *field, const char *value)
{
    return t->FieldByName(QString::fromLatin1(field))->AsString() == QLatin1String(value);
}
} // namespace

void Tfrm_Mozgas::buildDocumentActions(QToolBar *bar)
{
    struct {
        QAction *a;
        std::function<void()> h;
    } const handlers[] = {
        {aKonyvel, [this] { Book(); }},
        {aKonyvelBezar, [this] { BookAndClose(); }},
        {aNyomtat, [this] { PrintDocument(true); }},
        {aNyomtatKep, [this] { PrintDocument(false); }},
        {aSzamla, [this] { Invoice(); }},
        {aGarancia, [this] { WarrantyCard(); }},
        {aCetli, [this] { PrintSlip(); }},
        {aAtvetel, [this] { PrintReceipt(); }},
        {aMunkalap, [this] { PrintWorkSheetOfDocument(); }},
        {aElonyomott, [this] { PrintSlip2(); }},
        {aMasikbol, [this] { LinesFromOther(); }},
        {aAfa1, [this] { SwitchVatRate(1); }},
        {aAfa2, [this] { SwitchVatRate(2); }},
        {aDevizanem, [this] { ChangeCurrency(); }},
        {aProforma, [this] { PrintProformaOfDocument(); }},
        {aProformaLevel, [this] { MailDocument(true); }},
        {aArajanlatLevel, [this] { MailDocument(false); }},
        {aEzHolnapi, [this] { DateTomorrow(); }},
    };
    for (const auto &h : handlers) {
        // Drops every earlier receiver of the signal, whoever connected it. Without this, an
        // action already wired elsewhere, or a second call of this method, would run two handlers
        // on one click, for instance booking twice.
        disconnect(h.a, &QAction::triggered, nullptr, nullptr);
        connect(h.a, &QAction::triggered, this, h.h);
    }
    aAfa2->setToolTip(QStringLiteral("Második áfakulcs használata"));
    aDevizanem->setToolTip(QStringLiteral("Devizanem módosítás"));
    aMasikbol->setToolTip(QStringLiteral("Sorok másolása másik bizonylatból"));
    auto *vonalkod = new QAction(QStringLiteral("Vonalkód"), this);
    vonalkod->setObjectName("aVonalkod");
    connect(vonalkod, &QAction::triggered, this, [this] { BarcodeLabels(); });

    // The print menu, also the grid's right-click menu.
    NyomtatMenu = new QMenu(this);
    NyomtatMenu->setObjectName("pmNyomtat");
    // The menu holds the same QAction objects as the toolbars, so disabling or hiding one, as
    // Book() does with aKonyvel, takes effect in every place that shows it.
    for (QAction *a : {aNyomtat, aMunkalap, aElonyomott, aCetli, aAtvetel})
        NyomtatMenu->addAction(a);
    NyomtatMenu->addSeparator();
    for (QAction *a : {aProforma, aProformaLevel, aArajanlatLevel})
        NyomtatMenu->addAction(a);
    NyomtatMenu->addSeparator();
    NyomtatMenu->addAction(aNyomtatKep);
    NyomtatMenu->addSeparator();
    NyomtatMenu->addAction(aGarancia);
    NyomtatMenu->addAction(vonalkod);
    NyomtatMenu->addSeparator();
    for (QAction *a : {aUjSor, aSzerkeszt, aTorol, aSorokImport, aMasikbol})
        NyomtatMenu->addAction(a);
    // Qt emits customContextMenuRequested only under this policy. For a scrolling widget the point
    // it carries is relative to the viewport, which is why the viewport, not the grid, maps it to
    // the screen.
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { NyomtatMenu->popup(DBGrid1->viewport()->mapToGlobal(p)); });

    // Has to run after aNyomtat was added to the bar, since widgetForAction finds the button the
    // bar made for it and gives null otherwise. With MenuButtonPopup a click on the button still
    // prints at once, while its arrow opens the menu.
    auto withMenu = [this](QToolBar *b) {
        if (auto *t = qobject_cast<QToolButton *>(b->widgetForAction(aNyomtat))) {
            t->setMenu(NyomtatMenu);
            t->setPopupMode(QToolButton::MenuButtonPopup);
        }
    };
    bar->clear();
    for (QAction *a : {aKonyvel, aEzHolnapi, aAfa1, aAfa2, aDevizanem, aNyomtat, aSzamla, aKonyvelBezar, aBezar})
        bar->addAction(a);
    withMenu(bar);
    auto *side = new QToolBar(this);
    side->setObjectName("tbJobb");
    side->setOrientation(Qt::Vertical);
    side->setToolButtonStyle(Qt::ToolButtonTextOnly);
    for (QAction *a : {aKonyvel, aNyomtat, aSzamla, aKonyvelBezar, aBezar})
        side->addAction(a);
    withMenu(side);
    if (auto *h = findChild<QHBoxLayout *>("hJobb"))
        h->addWidget(side);

    for (QToolButton *b : {bEkaer, bEkaer2})
        connect(b, &QToolButton::clicked, this, [this] { SendEkaer(); });
}

// Works in a fixed order: controls into the row, row values noted, edit cancelled, row read anew,
// edits put back, controls filled. Only columns that differ from the row before editing are put
// back, so other columns take the server's new values. For example, a typed remark survives
// SwitchVatRate, while "ar" is left as the server wrote it because it is in the list. With an
// empty list every differing column is put back.
void Tfrm_Mozgas::ReloadHead(const QStringList &serverColumns)
{
    // What the user has typed since the row went into edit state, but for what the server wrote.
    m_bind->StoreAll();
    QHash<QString, QVariant> typed;
    // In Browse state there is no pending edit to rescue, so typed stays empty and the row is
    // simply read again.
    if (Tbl->State() != TDataSetState::Browse) {
        QHash<QString, QVariant> now;
        for (int i = 0; i < Tbl->FieldCount(); ++i)
            now.insert(Tbl->Fields(i)->FieldName, Tbl->Fields(i)->Value());
        // The snapshot must be taken before this: cancelling brings back the values from before
        // the edit, which then serve as the base to compare with.
        Tbl->Cancel();
        for (int i = 0; i < Tbl->FieldCount(); ++i) {
            const QString name = Tbl->Fields(i)->FieldName;
            if (now.value(name) != Tbl->Fields(i)->Value() && !serverColumns.contains(name, Qt::CaseInsensitive))
                typed.insert(name, now.value(name));
        }
    }
    Tbl->Close();
    Tbl->Open();
    // Taken from the fresh row, so a booking made by the server call, or by someone else
    // meanwhile, shows up in IsBooked here.
    IsBooked = headIs(Tbl, "konyvelve", "I");
    // The row is left in edit state on purpose: the typed values below need it, and the user goes
    // on editing from there.
    Tbl->Edit();
    for (auto it = typed.cbegin(); it != typed.cend(); ++it)
        Tbl->FieldByName(it.key())->SetValue(it.value());
    m_bind->LoadAll();
    ShowHeadTexts();
}

void Tfrm_Mozgas::showBookedPicture()
{
    const bool booked = headIs(Tbl, "konyvelve", "I");
    lKonyvelve->setText(booked ? QStringLiteral("Könyvelve") : QStringLiteral("Nincs könyvelve"));
    lKonyvelve->setStyleSheet(booked ? QStringLiteral("color: darkgreen; font-weight: bold")
                                     : QStringLiteral("color: darkred; font-weight: bold"));
}

// ---- booking ----

bool Tfrm_Mozgas::BookDocument()
{
    // The checks run from cheap to costly, and the order matters: the head is saved before the
    // lines and the stock are examined, and BookMovement comes last. Each refusal returns false
    // before anything is booked, though a head saved by then stays saved.
    if (headIs(Tbl, "konyvelve", "I")) {
        ShowErrorBox(MessageList.value(50, QStringLiteral("A bizonylat már könyvelve lett.")), this);
        return false;
    }
    if (!SaveHead())
        return false;
    if (MovementHasNoLines(MovementId)) {
        ShowErrorBox(MessageList.value(65, QStringLiteral("Nincsenek a mozgásnak tételei.")), this);
        return false;
    }
    if (!CheckMovementStock(MovementId, DocKind, this))
        return false;
    // The server checks the stock again under its locks: another workstation may have issued it since.
    try {
        BookMovement(DocKind, MovementId, false);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
        return false;
    }
    // The server has written the head: nothing of the old row may go back over it.
    ReloadHead({});
    // The hook may be unset or give null when no document list is open; booking has succeeded by
    // then, so the list is just skipped. Otherwise Locate puts its cursor on this document after
    // the refresh.
    if (TDataSet *list = MainDocHooks.TblMozgas ? MainDocHooks.TblMozgas() : nullptr) {
        if (auto *q = qobject_cast<TQuery *>(list))
            q->Refresh();
        list->Locate(QStringLiteral("mozgas"), MovementId);
    }
    // The line query is prepared again before the lines are read, and both come after ReloadHead,
    // so they work from the booked head.
    prepareLineQuery();
    RefreshLines();
    ApplyBookedState(true);
    lNetto->parentWidget()->setVisible(false);
    return true;
}

void Tfrm_Mozgas::Book()
{
    if (!CheckNotReadOnly())
        return;
    // The question comes only for concrete documents, because && stops at the first false.
    // Answering no leaves both times as they are.
    if (IsConcrete && AskYesNo(QStringLiteral("Beállítsam az \"Üzemből elment\" és \"Felhasználható\" mezőket?"),
                               QStringLiteral("Kérdés"), this)) {
        const QTime now = QTime::currentTime();
        findChild<QTimeEdit *>("betelment")->setTime(now);
        // QTime has no date and wraps at midnight: 10:15 gives 12:15, but 23:00 gives 01:00.
        findChild<QTimeEdit *>("betbedolgozhato")->setTime(now.addSecs(2 * 3600));
    }
    // Set before the attempt and not taken back when BookDocument refuses, so the action stays off
    // after a failed try too. The picture is refreshed in both cases, since it reads the flag from
    // the row.
    m_bookTried = true;
    aKonyvel->setEnabled(false);
    BookDocument();
    showBookedPicture();
}

void Tfrm_Mozgas::BookAndClose()
{
    if (!CheckNotReadOnly())
        return;
    SaveHead();
    // A document already booked, or of kind A or R, just closes: BookDocument would answer the
    // first with an error box, and the other two are not booked from here. For the rest the window
    // closes only if booking succeeds, so after a refusal the user can correct the document.
    if (headIs(Tbl, "konyvelve", "I") || DocKind == QLatin1String("A") || DocKind == QLatin1String("R")) {
        accept();
        return;
    }
    if (BookDocument())
        accept();
    else
        showBookedPicture();
}

// ---- printing ----

void Tfrm_Mozgas::PrintDocument(bool print)
{
    saveUnlessReadOnly(this);
    // The choice follows the kind stored in the row, not DocKind. Only "O" goes to the assembly
    // routine; the last argument of the other call is toPdf, so false here means printer or
    // preview.
    if (headIs(Tbl, "prntip", "O"))
        callOrTell(MozgasRoutines.PrintAssemblyDocument, MovementId, print);
    else
        callOrTell(MozgasRoutines.PrintMovementDocument, MovementId, print, false);
}

void Tfrm_Mozgas::PrintWorkSheetOfDocument()
{
    // Saving comes first because the routine gets only the document's key and two flags, so what
    // is typed but not stored could not reach it otherwise.
    saveUnlessReadOnly(this);
    callOrTell(MozgasRoutines.PrintWorkSheet, MovementId, true, headIs(Tbl, "storno", "I"),
               headIs(Tbl, "konyvelve", "I"));
}

void Tfrm_Mozgas::PrintSlip2()
{
    saveUnlessReadOnly(this);
    callOrTell(MozgasRoutines.PrintDocumentSlip2, MovementId, true);
}

void Tfrm_Mozgas::PrintSlip()
{
    saveUnlessReadOnly(this);
    callOrTell(MozgasRoutines.PrintDocumentSlip, MovementId, true);
}

void Tfrm_Mozgas::PrintReceipt()
{
    const QString kind = Tbl->FieldByName("prntip")->AsString();
    // Other kinds end here without a message. Nothing is saved on this path.
    if (kind != QLatin1String("F") && kind != QLatin1String("S") && kind != QLatin1String("Z"))
        return;
    callOrTell(MozgasRoutines.PrintReceiptAcknowledgement, MovementId, DocKind, true, headIs(Tbl, "storno", "I"));
}

void Tfrm_Mozgas::PrintProformaOfDocument()
{
    // Unlike the slips, a proforma is not printed when the head could not be saved.
    if (saveUnlessReadOnly(this))
        callOrTell(MozgasRoutines.PrintProforma, MovementId, true, false);
}

void Tfrm_Mozgas::MailDocument(bool proforma)
{
    DocContact = SelectStr(QStringLiteral("SELECT ugyfel.kapcsolat FROM mozgas INNER JOIN ugyfel ON "
                                          "(mozgas.ugyfel=ugyfel.ugyfel) WHERE mozgas.mozgas=%1;")
                               .arg(MovementId));
    if (!saveUnlessReadOnly(this))
        return;
    // The head row with the contact, so that the letter can name the contact person.
    TMemTable head;
    // The extra field goes in after the copied ones, and the values below follow the same order,
    // so the contact must be appended last. The table lives on the stack: the mail routine may use
    // the pointer only until it returns.
    head.CopyStructure(*Tbl);
    head.AddField(QStringLiteral("kapcsolat"), TFieldType::String, 100);
    head.CreateTable();
    QVariantList values;
    for (int i = 0; i < Tbl->FieldCount(); ++i)
        values << Tbl->Fields(i)->Value();
    values << DocContact;
    head.AppendRecord(values);
    callOrTell(MozgasRoutines.EmailMovement, &head, MovementId, proforma);
}

void Tfrm_Mozgas::BarcodeLabels()
{
    callOrTell(MozgasRoutines.ShowBarcodeLabelsForMovement, Tbl->FieldByName("mozgas")->AsInteger());
}

// ---- invoice and warranty card ----

void Tfrm_Mozgas::Invoice()
{
    if (!CheckNotReadOnly())
        return;
    if (DocKind != QLatin1String("S") && DocKind != QLatin1String("V") && DocKind != QLatin1String("Z")) {
        ShowErrorBox(QStringLiteral("Ez a bizonylattípus nem számlázható."), this);
        return;
    }
    SaveHead();
    if (headIs(Tbl, "szamlazva", "I")) {
        ShowErrorBox(MessageList.value(66, QStringLiteral("A szállítólevél már számlázva lett.")), this);
        return;
    }
    // Must be set before accept(), which leads into done() and so into the closing of the window;
    // set afterwards, the flag would come too late to be seen there.
    InvoiceOnClose = true;
    accept();
}

void Tfrm_Mozgas::WarrantyCard()
{
    if (!CheckNotReadOnly())
        return;
    if (!headIs(Tbl, "konyvelve", "I")) {
        ShowErrorBox(QStringLiteral("Garanciajegy csak könyvelt bizonylathoz készíthető."), this);
        return;
    }
    const QString kind = Tbl->FieldByName("prntip")->AsString();
    // Kinds E, J and O may go on without a customer; every other kind needs one before the serial
    // numbers are opened.
    if (kind != QLatin1String("E") && kind != QLatin1String("J") && kind != QLatin1String("O") &&
        Tbl->FieldByName("ugyfel")->IsNull()) {
        ShowErrorBox(MessageList.value(53, QStringLiteral("Ügyfél megadása kötelező")), this);
        return;
    }
    // Pending edits are stored in a transaction before the serial numbers open. Posting ends the
    // edit state, so it is entered again afterwards.
    if (Tbl->State() == TDataSetState::Edit) {
        m_bind->StoreAll();
        try {
            RunInTransaction([&] { PostNumberedHead(Tbl, DocKind); });
        } catch (const std::exception &e) {
            ShowHeadSaveError(e, this);
            // Depending on where the save failed, the row may already have left edit state.
            // Entering it again only then lets the user correct the head and retry.
            if (Tbl->State() == TDataSetState::Browse)
                Tbl->Edit();
            return;
        }
        Tbl->Edit();
        ShowHeadTexts();
    }
    if (MozgasSerialNumbersHook)
        MozgasSerialNumbersHook(MovementId);
    else
        ShowErrorBox(NotYet, this);
}

// ---- date, VAT rate, currency ----

void Tfrm_Mozgas::DateTomorrow()
{
    if (!CheckNotReadOnly())
        return;
    // Both cases end without a message: a booked document keeps its date, and the program setting
    // can forbid tomorrow's date altogether.
    if (IsBooked || !Beall.ProgramSettings.lehetholnapi)
        return;
    const QDate tomorrow = QDate::currentDate().addDays(1);
    dtpDatum->setDate(tomorrow);
    // The picker and the row are set separately, so that the screen and the value to be saved show
    // the same day.
    setHeadValue("datum", tomorrow);
}

void Tfrm_Mozgas::SwitchVatRate(int which)
{
    if (!CheckNotReadOnly())
        return;
    // Any argument but 2 counts as 1, so no other number reaches the procedure.
    ExecSql(QStringLiteral("CALL sp_masikafa(%1,%2);").arg(MovementId).arg(which == 2 ? 2 : 1));
    // The procedure's new "ar" and "brutto" must not be covered by the values the row held before
    // the call, hence the two names. The head is not saved first; ReloadHead carries the unsaved
    // edits across.
    ReloadHead({QStringLiteral("ar"), QStringLiteral("brutto")});
    RefreshLines();
    RefreshTotals();
}

void Tfrm_Mozgas::ChangeCurrency()
{
    if (!CheckNotReadOnly())
        return;
    QString currency;
    PickCurrency(QString(), true, false, currency);
    if (currency.isEmpty())
        return;
    double rate = 0;
    if (!InputFloat(QStringLiteral("Árfolyam"), QStringLiteral("Add meg az árfolyamot!"), rate))
        return;
    // A negative rate would turn every price negative: refused like 0.
    if (rate <= 0) {
        ShowErrorBox(QStringLiteral("Érvénytelen árfolyam"), this);
        return;
    }
    if (!SaveHead())
        return;
    // The two texts go in with one arg() call, which fills both places in a single pass, so a
    // percent sign inside the first cannot be taken for a place marker.
    ExecSql(QStringLiteral("CALL sp_setmozgvat(%1,%2,%3);").arg(MovementId).arg(VarToSqlStr(currency),
                                                                             SqlFloatText(rate)));
    ReloadHead({});
    // Lines added from now on are priced in the new currency.
    DocCurrency = Tbl->FieldByName("vat")->AsString().isEmpty() ? QStringLiteral("HUF")
                                                                 : Tbl->FieldByName("vat")->AsString();
    // An empty currency counts as HUF and a rate of 0 or less as 1, so later pricing never works
    // with a zero rate. The rate and its label are shown only for a foreign currency.
    DocRate = Tbl->FieldByName("vatszorzo")->AsFloat() > 0 ? Tbl->FieldByName("vatszorzo")->AsFloat() : 1;
    const bool foreign = DocCurrency != QLatin1String("HUF");
    lArfolyam->setVisible(foreign);
    m_bind->Control("vatszorzo")->setVisible(foreign);
    ApplyBookedState(IsBooked);
    RefreshLines();
    RefreshTotals();
}

// ---- lines from another document ----

void Tfrm_Mozgas::LinesFromOther()
{
    if (!CheckNotReadOnly())
        return;
    QString text;
    if (!InputString(QStringLiteral("Bizonylatszám"),
                     QStringLiteral("Adja meg a bizonylatszámot, pl. S003 (a vezető nullák elhagyhatóak)"), text, 0,
                     10, false))
        return;
    text = text.trimmed().toUpper();
    // Only a kind letter and a whole number reach the query.
    const QString kind = text.left(1);
    // Typing " s003 " gives "S003" above, so kind is "S" and the number is 3. Text that is no
    // number falls back to 0. An unknown kind skips the query and gives source 0, which ends in
    // the same message as a document that is not found.
    const int number = StrToIntLoose(text.mid(1), 0);
    const int source = IsDocumentTypeCode(kind)
                           ? SelectInt(QStringLiteral("SELECT mozgas FROM mozgas WHERE (prntip = %1) AND (mozgaz = %2);")
                                           .arg(VarToSqlStr(kind))
                                           .arg(number))
                           : 0;
    if (source <= 0) {
        ShowErrorBox(QStringLiteral("Nem létező bizonylat"), this);
        return;
    }
    // The order of the arguments decides the direction: first the document copied from, then the
    // open one that receives the lines.
    ExecSql(QStringLiteral("CALL sp_mozgmasikbol(%1,%2);").arg(source).arg(MovementId));
    ReloadHead({QStringLiteral("ar"), QStringLiteral("brutto")});
    RefreshLines(true);
    RefreshTotals();
}

// ---- road-transport report ----

void Tfrm_Mozgas::SendEkaer()
{
    if (!CheckNotReadOnly())
        return;
    SaveHead();
    QString number;
    if (!EkaerSendMovement(MovementId, number, false, this))
        return;
    // Reached only when the report was sent. The number goes into the row and both buttons go off,
    // as the two pages offer the same action; after a failure they stay on for another try.
    setHeadValue("ekaer", number);
    bEkaer->setEnabled(false);
    bEkaer2->setEnabled(false);
}
