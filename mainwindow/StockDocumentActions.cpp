// Starting, copying, booking and cancelling stock documents from the main window, and the commands
// on the partner's document number and the movements filter.
#include "common/Inp.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "mainwindow/Main.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/StorableText.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QLabel>
#include <QScopeGuard>
#include <QTabBar>

namespace {
// Guards every read of a current row below: the dataset must exist, be open, have rows and stand
// on one, as RecNo counts from 1.
bool hasRow(const TDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() > 0; }

// Returns the current row's key, or 0 when there is no current row; callers therefore test it with
// a plain !id.
int selectedKey(const TDataSet *ds, const char *key)
{
    return hasRow(ds) ? ds->FieldByName(QString::fromLatin1(key))->AsInteger() : 0;
}

// Returns an empty text without a current row, so a comparison with a kind letter or with "I"
// simply fails.
QString rowText(const TDataSet *ds, const char *field)
{
    return hasRow(ds) ? ds->FieldByName(QString::fromLatin1(field))->AsString() : QString();
}

// A column of a document read from the server: the list may be older than the document.
QString documentColumn(int id, const char *column)
{
    // The column name becomes part of the statement, so it has to be a fixed name from the code,
    // as in the calls below.
    return SelectStr(QStringLiteral("SELECT %1 FROM mozgas WHERE mozgas = %2;").arg(QLatin1String(column)).arg(id));
}

// Who a new document is made out to.
enum class TPartner { None, Supplier, Buyer, BuyerForOwnUse, Consignee };

// Ties a menu action to the kind letter of the document it starts and to the way its partner is
// asked for.
struct TNewDocument {
    const char *Action;
    const char *Kind;
    TPartner Partner;
};

// buildStockDocumentActions registers one handler for each row, so a further document kind of this
// simple sort needs only a new row.
const TNewDocument NewDocuments[] = {
    {"aBevet", "B", TPartner::Supplier},         {"aSzallito", "S", TPartner::Buyer},
    {"aSelejt", "E", TPartner::None},            {"aMozgSajatFelh", "J", TPartner::BuyerForOwnUse},
    {"aUjMozgBeton", "T", TPartner::Buyer},      {"aMozgKiadBizo", "X", TPartner::Consignee},
    {"aMozgVisszaBizo", "Y", TPartner::Consignee}, {"aMozgSzallBizo", "Z", TPartner::Consignee},
};

// The partner asked for a new document: -1 without one, 0 when the picker was cancelled.
int askPartner(TPartner p)
{
    QString name;
    int key = -1;
    switch (p) {
    case TPartner::None:
        return -1;
    case TPartner::BuyerForOwnUse:
        // Documents for own use ask for a buyer only when the vansfugyfel setting is on; otherwise
        // they start without a partner, as with None.
        if (!Beall.ProgramSettings.vansfugyfel)
            return -1;
        key = PickCustomer(-1, true, name);
        break;
    case TPartner::Buyer:
        key = PickCustomer(-1, true, name);
        break;
    case TPartner::Supplier:
        key = PickCustomer(-1, false, name);
        break;
    case TPartner::Consignee:
        key = PickConsignee(-1, name);
        break;
    }
    // The pickers report a cancel as -1, but here -1 already means that no partner is needed, so a
    // cancel becomes 0. A write-off thus goes on with -1, while a cancelled delivery note stops.
    return key == -1 ? 0 : key;
}

// The quantity of an assembly: OK keeps the dialog open until a number above 0 is typed.
bool inputAssemblyQuantity(double &quantity)
{
    Tfrm_Inp f;
    f.setWindowTitle(QStringLiteral("Összeállított mennyiség"));
    f.lPrompt->setText(QStringLiteral("Add meg a mennyiséget"));
    f.eErtek->setText(QStringLiteral("1"));
    // Removes the dialog's own reaction to OK; left in place, it could close the dialog before the
    // number is checked.
    QObject::disconnect(f.aElfogad, &QAction::triggered, nullptr, nullptr);
    // Accepts only a number above 0: "2" is stored and closes the dialog, while an empty text,
    // "abc" and "0" each show their own message. The caller's quantity is written only on success.
    QObject::connect(f.aElfogad, &QAction::triggered, &f, [&f, &quantity] {
        const QString text = f.eErtek->text().trimmed();
        double value = 0;
        if (!ReadNumberText(text, value))
            ShowErrorBox(text.isEmpty() ? QStringLiteral("Add meg a mennyiséget!")
                                        : QStringLiteral("A mennyiség nem szám: \"%1\"").arg(text),
                         &f);
        else if (value <= 0)
            ShowErrorBox(QStringLiteral("A mennyiség 0-nál nagyobb szám legyen."), &f);
        else {
            quantity = value;
            f.accept();
            return;
        }
        // Reached only after an error: the dialog stays open with the text selected, ready to be
        // typed over.
        f.eErtek->selectAll();
        f.eErtek->setFocus();
    });
    f.eErtek->selectAll();
    f.eErtek->setFocus();
    return f.exec() == QDialog::Accepted;
}

// Both conditions leave out the kinds A, R and F; this one also keeps only the last seven days. On
// 15 March it shows documents dated 8 March or later. ToggleMovementFilter swaps one for the
// other.
const QString LastWeek = QStringLiteral("(prntip NOT IN ('A','R','F')) AND (datum >= ADDDATE(CURDATE(), -7))");
const QString EveryDay = QStringLiteral("(prntip NOT IN ('A','R','F'))");
} // namespace

void Tfrm_Main::buildStockDocumentActions()
{
    // Kind and partner are copied into each handler, which runs long after the loop has ended.
    for (const TNewDocument &d : NewDocuments) {
        const QString kind = QString::fromLatin1(d.Kind);
        const TPartner partner = d.Partner;
        handle(d.Action, [this, kind, partner] {
            if (!JumpToTab(tMovements))
                return;
            // Only 0, a cancelled picker, stops here; -1 goes on and opens the editor without a
            // partner.
            const int key = askPartner(partner);
            if (key == 0)
                return;
            EditMovement(kind, -1, key, 0, QString());
        });
    }

    // A document for the partner selected in a partner list; the right is S or B by the tab.
    handle("aUjBizonylat", [this] {
        const bool buyers = OnTab(tCustomers);
        if (!buyers && !OnTab(tSuppliers))
            return;
        // The key is taken while the partner list is still the current tab; the tab is changed
        // only when there is a partner to make the document for.
        const int key = selectedKey(buyers ? TblVevo : TblSzallito, "ugyfel");
        if (!key || !JumpToTab(tMovements))
            return;
        EditMovement(buyers ? QStringLiteral("S") : QStringLiteral("B"), -1, key, 0, QString());
    });

    // Starts a return, kind V, in one of three ways. From another tab it jumps to the movements
    // and asks for a supplier. On a selected delivery note it offers to copy that note. In the
    // remaining cases it asks for a customer, but only without the invoicing module, which demands
    // a source document.
    handle("aVisszavet", [this] {
        QString name;
        // Captures name by reference, which holds because the lambda is called only while this
        // handler is running.
        auto newReturn = [this, &name](bool buyers) {
            const int key = PickCustomer(-1, buyers, name);
            if (key != -1)
                EditMovement(QStringLiteral("V"), -1, key, 0, QString());
        };
        if (!OnTab(tMovements)) {
            if (JumpToTab(tMovements))
                newReturn(false);
            return;
        }
        const int id = selectedKey(TblMozgas, "mozgas");
        const bool invoicing = Beall.Modules.Invoicing;
        // Without a row the key is 0, and both that and a row of a kind other than S count as
        // having no delivery note to return from.
        if (!id || rowText(TblMozgas, "prntip") != QLatin1String("S")) {
            if (invoicing)
                ShowWarningBox(QStringLiteral("Csak áru kiadásból lehet visszárut készíteni."), this);
            else
                newReturn(true);
            return;
        }
        if (AskYesNo(QStringLiteral("Az aktuális szállítólevélből kéri a visszavétet?"), QStringLiteral("Kérdés"), this)) {
            // The editor opens on the copy just made, so it gets the copy's key and no partner. A
            // result of -1 opens nothing.
            const int made = CopyMovement(id, QStringLiteral("V"));
            if (made != -1)
                EditMovement(QStringLiteral("V"), made, -1, 0, QString());
        } else if (invoicing)
            ShowWarningBox(QStringLiteral("Számlázásnál kötelező megadni a módosítandó bizonylatot."), this);
        else
            newReturn(true);
    });

    // A booked goods receipt copied into a delivery note for a customer.
    handle("aMozgMasol", [this] {
        if (!OnTab(tMovements))
            return;
        const int id = selectedKey(TblMozgas, "mozgas");
        if (!id)
            return;
        // The booking is tested before the kind, so an unbooked document of another kind gets the
        // message about booking.
        if (documentColumn(id, "konyvelve") != QLatin1String("I")) {
            ShowErrorBox(MessageList.value(36), this);
            return;
        }
        if (documentColumn(id, "prntip") != QLatin1String("B")) {
            ShowErrorBox(QStringLiteral("Csak bevétjegy mozgatható tovább!"), this);
            return;
        }
        QString name;
        const int customer = PickCustomer(-1, true, name);
        if (customer == -1)
            return;
        // The list is reloaded before Locate, since the copy is not among the rows read earlier.
        // CopyMovement is not told the customer, so the editor receives it together with the
        // copy's key.
        const int made = CopyMovement(id, QStringLiteral("S"));
        RefreshAfterSql(tMovements);
        TblMozgas->Locate("mozgas", made);
        EditMovement(QStringLiteral("S"), made, customer, 0, QString());
    });

    // A goods receipt, booked or not, made into a delivery note on the server.
    handle("aSzallitora", [this] {
        if (!OnTab(tMovements))
            return;
        const int id = selectedKey(TblMozgas, "mozgas");
        if (!id)
            return;
        if (documentColumn(id, "prntip") != QLatin1String("B")) {
            ShowErrorBox(QStringLiteral("Csak bevétjegy másolható szállítólevélbe."), this);
            return;
        }
        QString name;
        const int customer = PickCustomer(-1, true, name);
        if (customer == -1)
            return;
        // Unlike aMozgMasol, this hands the customer to the server function, which returns the new
        // document's key. The reload again has to come before Locate.
        const int made = SelectInt(QStringLiteral("SELECT fn_b2s(%1, %2);").arg(id).arg(customer));
        RefreshAfterSql(tMovements);
        TblMozgas->Locate("mozgas", made);
        EditMovement(QStringLiteral("S"), made, customer, 0, QString());
    });

    handle("aUjOssze", [this] {
        if (!JumpToTab(tMovements))
            return;
        TCikk product;
        const QString code = PickArticle(QString(), product, false, true);
        if (code.isEmpty())
            return;
        // The quantity is used only if the dialog was accepted. The editor then gets the product's
        // code and quantity, with -1 for both the document and the partner.
        double quantity = 1;
        if (inputAssemblyQuantity(quantity))
            EditMovement(QStringLiteral("O"), -1, -1, quantity, code);
    });

    handle("aMozgEredeti", [this] {
        // Another tab and a list without a current row both give 0 and so the same message.
        const int id = OnTab(tMovements) ? selectedKey(TblMozgas, "mozgas") : 0;
        if (!id) {
            ShowErrorBox(QStringLiteral("Nincs kiválasztva bizonylat"), this);
            return;
        }
        // The input starts from the number shown in the list and is limited to 50 characters.
        QString number = rowText(TblMozgas, "bizonylat");
        if (!InputString(QStringLiteral("Bizonylatszám"), QStringLiteral("Add meg a bizonylatszámot!"), number, 0, 50,
                         true))
            return;
        try {
            // Throws when the text does not suit the column, so the handler ends with that message
            // before the UPDATE is sent.
            CheckStorableText(nullptr, QStringLiteral("mozgas"), QStringLiteral("bizonylat"), number,
                              QStringLiteral("Bizonylatszám"));
        } catch (const EAppError &e) {
            ShowErrorBox(e.message(), this);
            return;
        }
        ExecSql("UPDATE mozgas SET bizonylat=" + VarToSqlStr(number) + " WHERE mozgas=" + QString::number(id) + ";");
        RefreshAfterSql(tMovements);
    });

    handle("aBevKeres", [this] {
        if (!OnTab(tMovements)) {
            if (!JumpToTab(tMovements))
                return;
            // The search looks only at rows already loaded, so after a jump to the tab the lists
            // must have finished loading first.
            WaitForLists();
        }
        QString number;
        if (!InputString(QStringLiteral("Keresés"), QStringLiteral("Add meg a bizonylatszámot!"), number, 0, 0, true))
            return;
        if (!FindByPartnerNumber(number))
            ShowInfoBox(QStringLiteral("Nincs bizonylat ezzel a bizonylatszámmal: %1").arg(number), this);
    });

    // Being checkable, the action changes its tick before the handler runs, so
    // ToggleMovementFilter reads the new state from it.
    QAction *filter = handle("aMozgSzur", [this] { ToggleMovementFilter(); });
    filter->setCheckable(true);

    handle("aSzlaUgyfLevel", [this] { MailSelectedDocument(false); });

    // Free stock of the selected article moved onto another article.
    handle("aAtsorol", [this] {
        if (!OnTab(tArticles) || !hasRow(TblCikkszam))
            return;
        // The source article is fixed before the dialogs open; the picker below chooses only the
        // target.
        const QString source = TblCikkszam->FieldByName("cikkszam")->AsString();
        double quantity = 1;
        if (!InputQuantity(QStringLiteral("Átsorolás"), QStringLiteral("Add meg a mennyiséget!"), quantity,
                           TblCikkszam->FieldByName("db")->AsFloat()))
            return;
        // Refuses zero and negative amounts before a target is asked for, so nothing reaches the
        // procedure.
        if (quantity <= 0) {
            ShowErrorBox(QStringLiteral("Az átsorolt mennyiség 0-nál nagyobb legyen."), this);
            return;
        }
        TCikk target;
        const QString code = PickArticle(QString(), target, false, false);
        if (code.isEmpty())
            return;
        // The quantity is written with a dot whatever the regional settings are: one and a half
        // must go out as 1.5, since a comma would split it into two arguments.
        ExecSql("CALL sp_atsorol(" + VarToSqlStr(source) + "," + VarToSqlStr(code) + "," +
                FloatToStrSep(u'.', quantity) + "," + VarToSqlStr(Beall.CurrentUser) + ");");
        RefreshAfterSql(tArticles);
    });
}

// Books the selected production or movement, depending on the current tab. Only movements are
// checked beforehand, for being booked already and for having no lines; the action is disabled
// only after these checks, so their early returns need not restore it.
void Tfrm_Main::BookFromList()
{
    const bool production = OnTab(tProduction);
    if (!production && !OnTab(tMovements))
        return;
    const int id = production ? selectedKey(TblGyartas, "gyartas") : selectedKey(TblMozgas, "mozgas");
    if (!id)
        return;
    if (!production) {
        if (rowText(TblMozgas, "konyvelve") == QLatin1String("I")) {
            ShowErrorBox(MessageList.value(50), this);
            return;
        }
        if (MovementHasNoLines(id)) {
            ShowErrorBox(MessageList.value(65), this);
            return;
        }
    }
    // A second F9 while the booking runs books nothing twice; a refusal or an error gives the
    // action back.
    QAction *a = CatalogueAction(QStringLiteral("aMozgKonyvel"));
    // The earlier state is saved and put back, instead of simply enabling, so an action that was
    // already disabled stays so. The guard also covers the early return for production and an
    // exception.
    const bool wasEnabled = a->isEnabled();
    a->setEnabled(false);
    const auto enableAgain = qScopeGuard([a, wasEnabled] { a->setEnabled(wasEnabled); });
    if (production) {
        BookProduction(id, this);
        return;
    }
    BookCurrentMovement();
    RefreshAfterSql(tMovements);
}

// Cancels the selected movement after a question, unless the server says it is already invoiced;
// the list's own copy of that flag is not relied on.
void Tfrm_Main::StornoSelectedMovement()
{
    const int id = selectedKey(TblMozgas, "mozgas");
    if (!id)
        return;
    // The list's controls are frozen for the whole command, and the guard releases them on each
    // way out, including the refusal below.
    TblMozgas->DisableControls();
    const auto thaw = qScopeGuard([this] { TblMozgas->EnableControls(); });
    if (documentColumn(id, "szamlazva") == QLatin1String("I")) {
        ShowErrorBox(MessageList.value(26), this);
        return;
    }
    if (AskYesNo(MessageList.value(54), QStringLiteral("Kérdés"), this)) {
        // A failed cancellation is shown with its reason and goes no further, so the preview below
        // is still refreshed.
        try {
            StornoMovement(id, this);
        } catch (const EAppError &e) {
            ShowErrorBox(MessageList.value(27) + QLatin1Char('\n') + e.message(), this);
        }
    }
    // Runs after a success, a caught error and a "no" alike, but not after the refusal of an
    // invoiced document.
    RefreshPreviewPane();
}

void Tfrm_Main::CancelSelectedReservation()
{
    const int id = selectedKey(TblMozgas, "mozgas");
    if (!id || !AskYesNo(MessageList.value(55), QStringLiteral("Kérdés"), this))
        return;
    // Asked of the server after the question has been answered, so a cancellation made elsewhere
    // while the dialog was open is noticed.
    if (documentColumn(id, "storno") == QLatin1String("I")) {
        ShowErrorBox(MessageList.value(28), this);
        return;
    }
    // Taking the booking back and marking the reservation are one transaction on the server.
    ExecSql(QStringLiteral("CALL sp_foglalastorol(%1);").arg(id));
    // The list is reloaded first and the preview after it, so the pane follows the new rows.
    RefreshAfterSql(tReservations);
    RefreshPreviewPane();
}

// Looks for the first row, from the top, whose bizonylat equals the text exactly, upper and lower
// case included. Only loaded rows are seen, so a document left out by the movement filter is not
// found. A closed list or a missing field counts as no match.
bool Tfrm_Main::FindByPartnerNumber(const QString &number)
{
    if (!TblMozgas->Active())
        return false;
    const TField *f = TblMozgas->FindField(QStringLiteral("bizonylat"));
    if (!f)
        return false;
    // Read in place: the cursor moves once, to the match, and stays where it was without one.
    for (int row = 0; row < TblMozgas->RecordCount(); ++row)
        if (TblMozgas->CellValue(row, f->Index()).toString() == number) {
            // Row positions count from 0 and record numbers from 1, so a match in row 4 is record
            // 5.
            TblMozgas->SetRecNo(row + 1);
            return true;
        }
    return false;
}

void Tfrm_Main::ToggleMovementFilter()
{
    QAction *a = CatalogueAction(QStringLiteral("aMozgSzur"));
    if (!OnTab(tMovements)) {
        // Qt ticked it already; elsewhere the action does nothing.
        a->setChecked(!a->isChecked());
        return;
    }
    // A ticked action limits the list to the last week, an unticked one lifts the limit. SetWhere
    // puts the chosen condition into the statement, and the split restores the list of lines
    // before the list is reloaded.
    TblMozgas->SQL = SetWhere(TblMozgas->SQL, a->isChecked() ? LastWeek : EveryDay).split(QStringLiteral("\r\n"));
    reloadList(TblMozgas);
}
