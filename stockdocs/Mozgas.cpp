/*
 * Runs the editing window of one stock document. The head is a single row of table mozgas, held in
 * edit state and tied to the controls by a TCardBinding, while the lines come from a query whose
 * text depends on the document. ShowMovementEditor drives the order: OpenDocument creates or loads
 * the row and sets the state the other methods read, PrepareShow arranges the controls, and each
 * way out goes through done, which saves the head and closes the datasets. An invoice the user
 * asked for is started only after that.
 */
#include "stockdocs/Mozgas.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CardBinding.h"
#include "platform/AppError.h"
#include "platform/dataset/Transaction.h"
#include "masterdata/SokCim.h"
#include "masterdata/TorzsAuto.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QButtonGroup>
#include <QAbstractButton>
#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {
// The concrete page's times, written into the row before every post.
const char *const TimeFields[] = {"betelment", "beterkezes", "beturitkezd", "beturitvege", "betuzbevissza",
                                  "betbedolgozhato"};
} // namespace

// Sets up the datasets and the head's binding before the controls and actions are built. Nothing
// is opened here; that waits for OpenDocument, which knows the document.
Tfrm_Mozgas::Tfrm_Mozgas(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Mozgas");
    setWindowTitle(QStringLiteral("Általános készletmozgás"));
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = QStringLiteral("mozgas");
    Tbl->KeyField = QStringLiteral("mozgas");
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    QryOssz = new TStoredProc(this);
    QryOssz->setObjectName("QryOssz");
    QryOssz->StoredProcName = QStringLiteral("sp_mozgosszar");
    QryOssz->AddParam(QStringLiteral("pmozgas"));
    // An in-memory table for the article about to be entered. Only its fields are declared here;
    // PrepareShow creates the table and adds its one row.
    TblUj = new TMemTable(this);
    TblUj->setObjectName("TblUj");
    TblUj->AddField("cikkszam", TFieldType::String, 15);
    TblUj->AddField("cikkszam_nev", TFieldType::String, 50);
    TblUj->AddField("db", TFieldType::Float);
    TblUj->AddField("ar", TFieldType::Float);
    TblUj->AddField("megjegyzes", TFieldType::String, 255);
    TblUj->AddField("keszlet", TFieldType::Float);
    TblUj->AddField("afakulcs", TFieldType::Float);
    TblUj->AddField("fiktiv", TFieldType::String, 1);
    TblUj->AddField("meret", TFieldType::String, 15);
    m_bind = std::make_unique<TCardBinding>(*Tbl, this);
    buildUi();
    buildActions();
    resize(1100, 720);
    InstallDialogHabits(this, TFormPlacement::Bounds);
    InstallEnterMovesFocus(this);
}

// Defined here, where TCardBinding is a complete type, because destroying the unique_ptr that
// holds it needs the full class.
Tfrm_Mozgas::~Tfrm_Mozgas() = default;

// A template that prepareLineQuery changes by plain text replacement, so the WHERE condition, the
// table prefix and the spelling of mozgas_sorok.afakulcs must stay as they are or a replacement
// will silently find nothing. Tax rates are percentages: a net price of 100 at 27 gives a gross
// unit price of 127, and a quantity of 3 gives 381.
QString Tfrm_Mozgas::LineQueryText()
{
    return QStringLiteral(
        "SELECT mozgas_sorok.sor, mozgas_sorok.cikkszam, mozgas_sorok.cikkszam_nev, mozgas_sorok.meret,\r\n"
        "  mozgas_sorok.kisker_ar, COALESCE(cikkszam.ubeszar, 0) AS ubeszar,\r\n"
        "  COALESCE(cikkszam.ubeszar, 0) * (1 + COALESCE(cikkszam.afakulcs, 0) / 100) AS brutubeszar,\r\n"
        "  mozgas_sorok.db, mozgas_sorok.ar,\r\n"
        "  mozgas_sorok.ar * (1 + mozgas_sorok.afakulcs / 100) AS brutto_egys,\r\n"
        "  mozgas_sorok.ar * mozgas_sorok.db AS netto,\r\n"
        "  mozgas_sorok.ar * (1 + mozgas_sorok.afakulcs / 100) * mozgas_sorok.db AS brutto,\r\n"
        "  mozgas_sorok.mozgas, mozgas_sorok.nyilv_ar, mozgas_sorok.afakulcs AS afakulcs, mozgas_sorok.megjegyzes,\r\n"
        "  mozgas_sorok.vkod, mozgas_sorok.termdij, mozgas_sorok.gari, mozgas_sorok.teljdb, mozgas_sorok.hianydb,\r\n"
        "  mozgas_sorok.serultdb, mozgas_sorok.ujbeszar\r\n"
        "FROM mozgas_sorok LEFT JOIN cikkszam ON (cikkszam.cikkszam = mozgas_sorok.cikkszam)\r\n"
        "WHERE mozgas_sorok.mozgas=0\r\n"
        "ORDER BY mozgas_sorok.sor");
}

// Fits the template to this document: its key, its tax and the table its lines are in. The tax
// replacement must come before the table is renamed, because afterwards the text reads
// mozgas_sorok1.afakulcs and would no longer match. Without tax the rate becomes 0, so gross
// equals net; the article's own rate in brutubeszar is not touched. Unbooked documents keep their
// lines in mozgas_sorok1.
void Tfrm_Mozgas::prepareLineQuery()
{
    QString text = LineQueryText();
    text.replace(QStringLiteral("WHERE mozgas_sorok.mozgas=0"),
                 QStringLiteral("WHERE mozgas_sorok.mozgas=%1").arg(MovementId));
    if (!VatDocument)
        text.replace(QStringLiteral("mozgas_sorok.afakulcs"), QStringLiteral("0"), Qt::CaseInsensitive);
    if (!IsBooked)
        text.replace(QStringLiteral("mozgas_sorok"), QStringLiteral("mozgas_sorok1"), Qt::CaseInsensitive);
    Qry->SetSql(text);
}

// A movement of -1 means a new document, which is created first and then loaded the same way as an
// existing one. Raises EAppError for an unknown kind or when no row is found. Call it before
// PrepareShow, which relies on the fields set here.
void Tfrm_Mozgas::OpenDocument(const QString &kind, int movement, int customer, double quantity,
                               const QString &product)
{
    if (!IsDocumentTypeCode(kind))
        throw EAppError(QStringLiteral("Ismeretlen bizonylattípus: ") + kind);
    // Customer -1 stands for none given, so the program's own setting decides between net and
    // gross. CloseDocument writes the value back to the document's customer.
    PricesNet = customer == -1 ? Beall.ProgramSettings.nettoalap : CustomerPricesNet(customer);
    DocKind = kind;
    MovementId = movement;
    IsNew = movement == -1;
    AssemblyQuantity = quantity;
    AssemblyProduct = product;
    InvoiceOnClose = false;
    ApplyKindLayout();
    if (IsNew) {
        MovementId = SelectInt(
            QStringLiteral("CALL sp_ujmozgas(%1,%2);").arg(VarToSqlStr(kind)).arg(customer));
        // Kind T is created as T but edited as S from here on, with the shipping address and the
        // vehicle asked for at once. They are written by SQL before the table is opened, so the
        // row loaded below already has them. Without a chosen vehicle the plate is stored empty.
        if (kind == QLatin1String("T")) {
            DocKind = QStringLiteral("S");
            const int address = PickShippingAddress(customer, true);
            TAuto car;
            const int vehicle = PickVehicle(-1, -1, true, car);
            ExecSql(QStringLiteral("UPDATE mozgas SET ugyfel_cim = %1, autoadat = %2, rendszam = %3 WHERE mozgas = %4;")
                        .arg(address)
                        .arg(vehicle)
                        .arg(VarToSqlStr(vehicle == -1 ? QString() : car.rendszam))
                        .arg(MovementId));
        }
    }
    Tbl->Where = QStringLiteral("mozgas = %1").arg(MovementId);
    Tbl->Open();
    if (Tbl->IsEmpty())
        throw EAppError(QStringLiteral("Nincs ilyen bizonylat."));
    IsConcrete = Tbl->FieldByName("ezbeton")->AsString() == QLatin1String("I");
    IsBooked = Tbl->FieldByName("konyvelve")->AsString() == QLatin1String("I");
    // The row stays in edit state from here until the window closes. The assignments below need
    // it, and SaveHead posts only a row that is being edited.
    Tbl->Edit();
    const QDate today = QDate::currentDate();
    dtpDatum->setDate(Tbl->FieldByName("datum")->IsNull() ? today : Tbl->FieldByName("datum")->AsDate());
    dtpSzallhat->setDate(Tbl->FieldByName("szallhat")->IsNull() ? today : Tbl->FieldByName("szallhat")->AsDate());
    // Only an unbooked document takes today's rate: a booked one keeps the values it was booked with.
    const QString vat = Tbl->FieldByName("vat")->AsString();
    if (!vat.isEmpty() && vat != QLatin1String("HUF") && !IsBooked)
        Tbl->FieldByName("vatszorzo")->SetAsFloat(std::max(1.0, GetTodayExchangeRate(vat)));
    VatDocument = Tbl->FieldByName("afas")->AsString() == QLatin1String("I");
    // Needs MovementId, IsBooked and VatDocument, so it cannot move above the lines that set them.
    prepareLineQuery();
    // A stored rate below 1 counts as 1.
    DocRate = std::max(1.0, Tbl->FieldByName("vatszorzo")->AsFloat());
    DocCustomer = Tbl->FieldByName("ugyfel")->IsNull() ? -1 : Tbl->FieldByName("ugyfel")->AsInteger();
    DocCurrency = vat.isEmpty() ? QStringLiteral("HUF") : vat;
    DocPriceCategory = Tbl->FieldByName("arkat")->IsNull() ? 1 : Tbl->FieldByName("arkat")->AsInteger();
    DocDiscount = Tbl->FieldByName("kedvezmeny")->AsFloat();
    // Once the document has an ekaer value, both buttons for it are switched off.
    if (!Tbl->FieldByName("ekaer")->AsString().isEmpty()) {
        bEkaer->setEnabled(false);
        bEkaer2->setEnabled(false);
    }
    // The caller's quantity and product go only into a new assembly document. This has to come
    // before LoadAll, which brings the row's values into the controls.
    if (!IsBooked && kind == QLatin1String("O") && IsNew) {
        Tbl->FieldByName("db")->SetAsFloat(AssemblyQuantity);
        Tbl->FieldByName("termek")->SetAsString(AssemblyProduct);
    }
    m_bind->LoadAll();
    // Each name serves both as a column and as the object name of its time control; a name without
    // a control is skipped. SaveHead writes the times back by the same rule.
    for (const char *f : TimeFields)
        if (auto *t = findChild<QTimeEdit *>(QString::fromLatin1(f)))
            t->setTime(Tbl->FieldByName(QString::fromLatin1(f))->Value().toTime());
    ApplyBookedState(IsBooked);
    lKonyvelve->setText(IsBooked ? QStringLiteral("Könyvelve") : QStringLiteral("Nincs könyvelve"));
    lKonyvelve->setStyleSheet(IsBooked ? QStringLiteral("color: darkgreen; font-weight: bold")
                                       : QStringLiteral("color: darkred; font-weight: bold"));
    RefreshTotals();
    Qry->Open();
    // Must follow Open, since it sets visibility and labels on the query's fields.
    applyLineColumns();
    // A concrete document shows its own page in place of four others, and that page is opened at
    // once.
    if (IsConcrete) {
        bReszletek->setChecked(true);
        pcReszletek->show();
        for (QWidget *page : {tsMozgas, tsMunkalap, tsEgyeb, tsArajanlat})
            pcReszletek->setTabVisible(pcReszletek->indexOf(page), false);
        pcReszletek->setTabVisible(pcReszletek->indexOf(tsBeton), true);
        pcReszletek->setCurrentWidget(tsBeton);
    }
    ShowHeadTexts();
}

// Needs an opened document: it reads the head row, DocKind, IsConcrete and IsBooked.
void Tfrm_Mozgas::PrepareShow()
{
    DBGrid1->SetColumnColor(0, HighlightColor);
    // Only 2 and 3 are taken over from the settings. Anything else becomes mode 1, including text
    // that is not a number, which toInt turns into 0.
    const int mode = IniReadString(objectName(), QStringLiteral("Keres"), QStringLiteral("1")).toInt();
    SetSearchMode(mode == 2 || mode == 3 ? mode : 1);
    applyLineColumns();
    GridModel->Refresh();
    layoutColumns();
    // The entry row starts with quantity 1, set both in the table and in its control so that the
    // two agree.
    TblUj->CreateTable();
    TblUj->Append();
    TblUj->FieldByName("db")->SetAsFloat(1);
    eUjDb->SetValue(1);
    showEntryArticle(TCikk(), false);
    pcReszletek->setCurrentWidget(IsConcrete ? tsBeton : tsMozgas);
    // The worksheet belongs to kind S and only when the program setting is on. On a concrete
    // document its page stays hidden, though its action remains.
    const bool worksheet = DocKind == QLatin1String("S") && Beall.ProgramSettings.vanmlap;
    pcReszletek->setTabVisible(pcReszletek->indexOf(tsMunkalap), worksheet && !IsConcrete);
    aMunkalap->setVisible(worksheet);
    // An empty currency counts as HUF, as in OpenDocument, so the exchange rate appears only for a
    // foreign one.
    const bool foreign = Tbl->FieldByName("vat")->AsString() != QLatin1String("HUF") &&
                         !Tbl->FieldByName("vat")->AsString().isEmpty();
    lArfolyam->setVisible(foreign);
    m_bind->Control("vatszorzo")->setVisible(foreign);
    for (QWidget *w : {static_cast<QWidget *>(lSzallmod), m_bind->Control("szallmod"), static_cast<QWidget *>(bSzallmod), static_cast<QWidget *>(lRendszam),
                       m_bind->Control("rendszam")})
        w->setVisible(Beall.ProgramSettings.vanszallmod);
    const bool notPurchase = DocKind != QLatin1String("B");
    for (QWidget *w : {pArkat, static_cast<QWidget *>(lKedvezmeny), m_bind->Control("kedvezmeny")})
        w->setVisible(notPurchase);
    lNetto->parentWidget()->setVisible(!IsBooked);
    ShowHeadTexts();
    eKereso->setFocus();
}

// Hides every field and then shows the chosen ones, so columns that are only calculated with never
// appear by accident. The program setting picks net or gross unit prices, and a purchase shows the
// purchase price instead of the list price: kind B on a gross basis shows brutto_egys and
// brutubeszar.
void Tfrm_Mozgas::applyLineColumns()
{
    const bool net = Beall.ProgramSettings.nettoalap;
    auto show = [this](const char *f, bool on) {
        if (TField *fd = Qry->FindField(QString::fromLatin1(f)))
            fd->Visible = on;
    };
    for (int i = 0; i < Qry->FieldCount(); ++i)
        Qry->Fields(i)->Visible = false;
    for (const char *f : {"sor", "cikkszam", "cikkszam_nev", "meret", "db", "netto", "brutto"})
        show(f, true);
    show("ar", net);
    show("brutto_egys", !net);
    const bool purchase = DocKind == QLatin1String("B");
    show("kisker_ar", !purchase);
    show("ubeszar", purchase && net);
    show("brutubeszar", purchase && !net);
    const struct {
        const char *f, *label;
    } labels[] = {{"sor", "Sor"}, {"cikkszam", "Cikkszám"}, {"cikkszam_nev", "Megnevezés"}, {"meret", "Méret"},
                  {"kisker_ar", "Listaár"}, {"ubeszar", "Besz. ár"}, {"brutubeszar", "Br. besz. ár"},
                  {"db", "Mennyiség"}, {"ar", "Nettó egys."}, {"brutto_egys", "Bruttó egys."},
                  {"netto", "Nettó"}, {"brutto", "Bruttó"}};
    for (const auto &l : labels)
        if (TField *fd = Qry->FindField(QString::fromLatin1(l.f))) {
            fd->DisplayLabel = QString::fromUtf8(l.label);
            fd->DisplayFormat = QString::fromLatin1(l.f) == QLatin1String("db") ? QuantityFormat() : AmountFormat();
        }
    // The loop above gave each labelled field other than the quantity the amount format; the line
    // number is no amount, so its format is cleared again.
    if (TField *s = Qry->FindField("sor"))
        s->DisplayFormat.clear();
    if (TField *c = Qry->FindField("cikkszam"))
        c->EditMask = Beall.ProgramSettings.cikkszammaszk;
    GridModel->Refresh();
    layoutColumns();
}

// Copies the head row into the display texts. It runs again after a save, because posting can give
// the document its number. An assembly document shows its product where others show the customer.
void Tfrm_Mozgas::ShowHeadTexts()
{
    if (!Tbl->Active() || Tbl->IsEmpty())
        return;
    lMozgaz->setText(IntToStrPad(Tbl->FieldByName("mozgaz")->AsInteger(), 5));
    lPrntip->setText(GetDocumentTypeName(Tbl->FieldByName("prntip")->AsString()));
    const bool assembly = DocKind == QLatin1String("O");
    eUgyfel->setText(assembly ? Tbl->FieldByName("termek")->AsString()
                              : GetCustomerName(Tbl->FieldByName("ugyfel")->AsInteger()));
    eSzallitas->setText(GetShippingAddressName(Tbl->FieldByName("ugyfel_cim")->AsInteger()));
    lAuto->setText(GetVehiclePlate(Tbl->FieldByName("autoadat")->AsInteger()));
    const QString pay = SelectNameById(Tbl->FieldByName("fiztip")->AsInteger(), QStringLiteral("fiztip"));
    lFiztip->setText(pay);
    lFiztip2->setText(pay);
    eRendszam2->setText(Tbl->FieldByName("rendszam")->AsString());
    eAlkalmazott2->setText(Tbl->FieldByName("alkalmazott")->AsString());
    eMunkaszam2->setText(Tbl->FieldByName("munkaszam")->AsString());
    eEkaer2->setText(Tbl->FieldByName("ekaer")->AsString());
    eDatum2->setText(dtpDatum->date().toString(QStringLiteral("yyyy.MM.dd")));
    const int cat = Tbl->FieldByName("arkat")->IsNull() ? 1 : Tbl->FieldByName("arkat")->AsInteger();
    if (QAbstractButton *b = rgArkat->button(cat)) {
        // Checking the button from code must not be reported as a choice made by the user, so the
        // group's signals are blocked meanwhile. A category without a button leaves the selection
        // alone.
        QSignalBlocker block(rgArkat);
        b->setChecked(true);
    }
    for (auto [box, f] : {std::pair{cbKonyvelve, "konyvelve"}, {cbStorno, "storno"}, {cbSzamlazva, "szamlazva"},
                          {cbTeljesult, "teljesult"}})
        box->setChecked(Tbl->FieldByName(QString::fromLatin1(f))->AsString() == QLatin1String("I"));
}

// Returns false when a required value is missing or the save fails, and true when the row was
// posted or was not being edited. After a successful post the row goes back into edit state, so it
// can be saved repeatedly while the window is open.
bool Tfrm_Mozgas::SaveHead()
{
    if (!Tbl->Active() || Tbl->IsEmpty())
        return false;
    // Comes first, because the checks below read the row and not the controls.
    m_bind->StoreAll();
    const QString kind = Tbl->FieldByName("prntip")->AsString().left(1);
    // Kinds E, J and O need no customer. A missing kind is treated as X, which is not among them,
    // so it does need one.
    const QChar first = kind.isEmpty() ? u'X' : kind.at(0);
    if (!QStringLiteral("EJO").contains(first) && Tbl->FieldByName("ugyfel")->AsInteger() == 0) {
        ShowErrorBox(MessageList.value(53, QStringLiteral("Ügyfél megadása kötelező")));
        return false;
    }
    if (kind == QLatin1String("O") && Tbl->FieldByName("termek")->IsNull()) {
        ShowErrorBox(MessageList.value(67, QStringLiteral("Termék megadása kötelező")));
        return false;
    }
    if (Tbl->State() != TDataSetState::Edit)
        return true;
    try {
        RunInTransaction([&] {
            // User, time and warning flag are filled only while empty, so a later save keeps what
            // the first one stored. The two dates and the concrete times are overwritten at each
            // save.
            if (Tbl->FieldByName("felhasznalo")->IsNull())
                Tbl->FieldByName("felhasznalo")->SetAsString(Beall.CurrentUser);
            if (Tbl->FieldByName("ido")->IsNull())
                Tbl->FieldByName("ido")->SetValue(QTime::currentTime());
            if (Tbl->FieldByName("figyelmeztet")->IsNull())
                Tbl->FieldByName("figyelmeztet")->SetAsString(QStringLiteral("N"));
            Tbl->FieldByName("datum")->SetAsDate(dtpDatum->date());
            Tbl->FieldByName("szallhat")->SetAsDate(dtpSzallhat->date());
            for (const char *f : TimeFields)
                if (auto *t = findChild<QTimeEdit *>(QString::fromLatin1(f)))
                    Tbl->FieldByName(QString::fromLatin1(f))->SetValue(t->time());
            PostNumberedHead(Tbl, DocKind);
        });
    } catch (const std::exception &e) {
        // The failed save has put the head back as typed, without the number it took.
        ShowHeadSaveError(e, this);
        // A failed save can leave the row merely browsed; it is put back into edit state so the
        // user can correct it and save again.
        if (Tbl->State() == TDataSetState::Browse)
            Tbl->Edit();
        return false;
    }
    ShowHeadTexts();
    Tbl->Edit();
    return true;
}

// Works once: the flag is set before anything else, so a second call does nothing, even if the
// first ended with an exception. A read-only user skips the save, the list refresh and the
// customer's price setting, but the datasets are still closed.
void Tfrm_Mozgas::CloseDocument()
{
    if (m_closed)
        return;
    m_closed = true;
    if (!Beall.UserRights.ReadOnly && Tbl->Active()) {
        SaveHead();
        // The list the window was opened from may not exist. If it does, a query is read again,
        // and the list is then moved to this document.
        if (TDataSet *list = MainDocHooks.TblMozgas ? MainDocHooks.TblMozgas() : nullptr) {
            if (auto *q = qobject_cast<TQuery *>(list))
                q->Refresh();
            list->Locate(QStringLiteral("mozgas"), MovementId);
        }
        if (DocCustomer > 0)
            SetCustomerPricesNet(DocCustomer, PricesNet);
    }
    // SaveHead leaves the row in edit state even after a successful post, so that last edit has to
    // be cancelled before the table is closed.
    if (Tbl->Active() && Tbl->State() != TDataSetState::Browse)
        Tbl->Cancel();
    Tbl->Close();
    Qry->Close();
    QryOssz->Close();
    IniWriteString(objectName(), QStringLiteral("Keres"), QString::number(SearchMode));
}

// Accept, reject and closing the window all pass through done, so the document is closed whichever
// way the user leaves. If closing fails, the dialog still ends before the exception travels on;
// otherwise the window would stay open over a half-closed document.
void Tfrm_Mozgas::done(int r)
{
    try {
        CloseDocument();
    } catch (...) {
        QDialog::done(r);
        throw;
    }
    QDialog::done(r);
}

void ShowMovementEditor(const QString &kind, int movement, int customer, double quantity, const QString &product)
{
    auto f = std::make_unique<Tfrm_Mozgas>();
    f->OpenDocument(kind, movement, customer, quantity, product);
    f->PrepareShow();
    f->exec();
    // Both values are copied out because the window is destroyed before the invoice starts. The
    // key comes from the window and not from the argument, which is still -1 for a new document.
    const bool invoice = f->InvoiceOnClose;
    const int id = f->MovementId;
    f.reset();
    // The invoice is the last step of closing, once the window is gone.
    if (invoice) {
        if (MozgasInvoiceHook)
            MozgasInvoiceHook(id);
        else
            ShowErrorBox(QStringLiteral("A számla készítés ebben a változatban még nem érhető el."));
    }
}

// Callers open the editor through EditMovementHook, so this has to run before they can reach this
// window.
void InstallMovementEditor() { EditMovementHook = ShowMovementEditor; }
