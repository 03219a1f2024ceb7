// Quotation and order commands of the main window: cancelling and restoring them, proformas,
// advances, the quantities on order, supplier orders from the minimum stock and the two tabs' filters.
#include "common/InpBrutNet.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QLineEdit>

namespace {
// Cut to 15 characters first and quoted afterwards, so the cut cannot remove the closing quote.
QString currentUser() { return VarToSqlStr(Beall.CurrentUser.left(15)); }

// The net amount of an advance, asked net or gross at the rate given: OK takes only a number above
// nothing, anything else keeps the dialog open with its reason. False when cancelled.
bool InputAdvance(double vatRate, double &net)
{
    Tfrm_InpBrutNet f;
    f.setWindowTitle(QStringLiteral("Előleg"));
    f.Setup(QStringLiteral("Add meg az előleg összegét!"), 0, vatRate, Beall.ProgramSettings.nettoalap);
    // The dialog's own reaction to OK has to go first, or it would run beside the check below and
    // could close the dialog with a bad amount.
    QObject::disconnect(f.aOK, &QAction::triggered, &f, nullptr);
    QObject::connect(f.aOK, &QAction::triggered, &f, [&f] {
        LastAction = f.objectName() + QStringLiteral(".aOK");
        // The text is read from the field of the page in use, net or gross, and the same field
        // gets the focus back after an error.
        QLineEdit *e = f.NetPage() ? f.eNetto : f.eBrutto;
        QString error = NumberInputError(e->text(), QString());
        double value = 0;
        // The format error takes precedence; this one covers text that passed it but gives no
        // number above 0, such as 0 itself.
        if (error.isEmpty() && (!ReadNumberText(e->text(), value) || value <= 0))
            error = QStringLiteral("Az előleg összege nullánál nagyobb legyen.");
        if (!error.isEmpty()) {
            ShowErrorBox(error, &f);
            e->setFocus();
            return;
        }
        f.accept();
    });
    if (f.exec() != QDialog::Accepted)
        return false;
    // Set only after acceptance, so a cancelled dialog leaves the caller's value untouched.
    net = f.Result();
    return true;
}

// A server call whose refusal or failure is shown; false then, and nothing was changed.
bool RunShown(const QString &sql, QWidget *owner)
{
    // Only EAppError is turned into a message; other exceptions pass on to the caller.
    try {
        ExecSql(sql);
        return true;
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), owner);
        return false;
    }
}

// Like RunShown, but for calls that return a key. 0 covers both a failure already shown and a call
// that made nothing, so callers simply stop on it.
int SelectShown(const QString &sql, QWidget *owner)
{
    try {
        return SelectInt(sql);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), owner);
        return 0;
    }
}
} // namespace

void Tfrm_Main::buildQuoteOrderActions()
{
    handle("aEzProforma", [this] { ToggleProforma(); });
    handle("aEloleg", [this] { TakeAdvance(); });
    handle("aUjraSzamol", [this] { RecountOrderedFlags(); });
    handle("aRendGen", [this] { OrderBelowMinimumStock(); });

    // Paired by position with the action names below: open quotes, open quotes marked as proforma,
    // and all quotes including fulfilled and cancelled ones.
    static const char *const quoteConditions[] = {
        "(prntip='A') AND (teljesult='N') AND (storno='N')",
        "(prntip='A') AND (teljesult='N') AND (storno='N') AND (ezproforma = 'I')", "(prntip='A')"};
    const char *const quoteFilters[] = {"aAjanlSzur0", "aAjanlSzur1", "aAjanlSzur2"};
    for (int i = 0; i < 3; ++i)
        handle(quoteFilters[i], [this, c = QString::fromLatin1(quoteConditions[i])] { SetDocumentTabCondition(tQuotes, c); });

    // The handler looks its action up by name because the pointer returned here is not yet set
    // when the lambda is made.
    QAction *orders = handle("aRendelSzur", [this] {
        QAction *a = CatalogueAction(QStringLiteral("aRendelSzur"));
        // Elsewhere the use changes nothing, its tick neither.
        if (!OnTab(tOrders)) {
            // The tick has already changed when the handler runs, so it is turned back.
            a->setChecked(!a->isChecked());
            return;
        }
        SetDocumentTabCondition(tOrders, a->isChecked() ? QStringLiteral("(prntip='R') AND (teljesult='N') AND (storno='N')")
                                                        : QStringLiteral("(prntip='R')"));
    });
    // Ticked means open orders only, which is the state the command starts in.
    orders->setCheckable(true);
    orders->setChecked(true);
}

void Tfrm_Main::SetDocumentTabCondition(TTab kind, const QString &condition)
{
    // Quotes and orders share TblMozgas, so changing its query while another tab is in front would
    // put the wrong documents there. The condition is not stored in that case either.
    if (!OnTab(kind))
        return;
    // Stored, so the tab shows it again when it comes back.
    TabCondition[kind] = condition;
    TblMozgas->SQL = SetWhere(TblMozgas->SQL, condition).split("\r\n");
    reloadList(TblMozgas);
}

// Gives the key of the current document, or 0 without one. It does not look at the tab, so callers
// that need a certain kind check that themselves.
int Tfrm_Main::SelectedDocument() const
{
    if (!TblMozgas || !TblMozgas->Active() || TblMozgas->IsEmpty() || TblMozgas->RecNo() <= 0)
        return 0;
    return TblMozgas->FieldByName("mozgas")->AsInteger();
}

void Tfrm_Main::RecountOrderedFlags() { ExecSql(QStringLiteral("CALL sp_setrendelve()")); }

void Tfrm_Main::RepriceAndRefresh(int MovementId)
{
    // Repricing comes before the refresh, otherwise the list would still show the old amounts.
    RepriceMovement(MovementId);
    if (TblMozgas->Active())
        TblMozgas->Refresh();
}

void Tfrm_Main::ToggleQuoteStorno(int MovementId)
{
    // The mark and the move of the lines are one transaction on the server.
    if (SelectStr(QStringLiteral("SELECT storno FROM mozgas WHERE mozgas=%1;").arg(MovementId)) != QLatin1String("I"))
        RunShown(QStringLiteral("CALL sp_mozgsormasol(%1);").arg(MovementId), this);
    else if (AskYesNo(QStringLiteral("Valóban törlöd a sztornó státuszt?"), QStringLiteral("Megerősítés"), this))
        RunShown(QStringLiteral("CALL sp_mozgsormasol1(%1);").arg(MovementId), this);
    RefreshAfterSql(tQuotes);
}

void Tfrm_Main::StornoOrder(int MovementId)
{
    // Unlike a quote, a cancelled order is not restored here; a second attempt ends with the
    // message.
    if (SelectStr(QStringLiteral("SELECT storno FROM mozgas WHERE mozgas=%1;").arg(MovementId)) == QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("A bizonylat már sztornózva lett!"), this);
        return;
    }
    if (!RunShown(QStringLiteral("CALL sp_mozgsormasol(%1);").arg(MovementId), this))
        return;
    RefreshAfterSql(tOrders);
    ShowInfoBox(QStringLiteral("Bizonylat sztornózás kész."), this);
}

void Tfrm_Main::CancelQuoteOrOrder()
{
    const int key = SelectedDocument();
    if (key == 0)
        return;
    if (OnTab(tQuotes)) {
        ToggleQuoteStorno(key);
    } else {
        // Every tab other than quotes takes this path, so the order question comes before any
        // change.
        if (!AskYesNo(MessageList.value(54), QStringLiteral("Megerősítés"), this))
            return;
        StornoOrder(key);
        // Runs even if StornoOrder refused or failed, since that method reports no result.
        RecountOrderedFlags();
    }
    RefreshPreviewPane();
}

void Tfrm_Main::ToggleProforma()
{
    // Off the quotes tab the key becomes 0, so no other kind of document can get the mark.
    const int key = OnTab(tQuotes) ? SelectedDocument() : 0;
    if (key == 0)
        return;
    const bool proforma = TblMozgas->FieldByName("ezproforma")->AsString() == QLatin1String("I");
    ExecSql(QStringLiteral("UPDATE mozgas SET ezproforma = %1 WHERE mozgas = %2;")
                .arg(VarToSqlStr(proforma ? "N" : "I"))
                .arg(key));
    RefreshAfterSql(tQuotes);
}

void Tfrm_Main::TakeAdvance()
{
    const int key = SelectedDocument();
    if (key == 0 || !CheckIssueRight(u'S'))
        return;
    TCikk article;
    const QString code = Beall.ProgramSettings.elolegcikk.trimmed();
    // The article is loaded before the amount is asked because the dialog needs its afakulcs as
    // the rate between net and gross.
    if (code.isEmpty() || !LoadArticleByCodeOrBarcode(code, article)) {
        ShowErrorBox(QStringLiteral("Nincs beállítva \"Előleg\" cikk."), this);
        return;
    }
    double net = 0;
    if (!InputAdvance(article.afakulcs, net))
        return;
    // The amount is written with a dot whatever the locale: 1500.5 with a comma would reach the
    // call as two arguments. The last two values are filled in together, so a percent sign and
    // digit in the user name are not taken for a placeholder.
    const int made = SelectShown(
        QStringLiteral("CALL sp_eloleg (%1,%2,%3);").arg(key).arg(FloatToStrSep(u'.', net), currentUser()), this);
    if (made == 0)
        return;
    // The tab has to change first, because the list is searched for the new document only after it
    // shows movements.
    JumpToTab(tMovements);
    if (TblMozgas->Active())
        TblMozgas->Locate("mozgas", made);
    EditMovement(QStringLiteral("S"), made, -1, 0, QString());
}

void Tfrm_Main::OrderBelowMinimumStock()
{
    if (!CheckIssueRight(u'R'))
        return;
    QString name;
    const int supplier = PickCustomer(-1, false, name);
    // A negative key means no supplier was picked; 0 is accepted.
    if (supplier < 0)
        return;
    const int made = SelectShown(QStringLiteral("CALL sp_rendgen(%1)").arg(supplier), this);
    if (made == 0)
        return;
    // On the orders tab the list is already in place and needs only a refresh to contain the new
    // order; from elsewhere the jump brings it up.
    if (OnTab(tOrders))
        TblMozgas->Refresh();
    else
        JumpToTab(tOrders);
    if (TblMozgas->Active())
        TblMozgas->Locate("mozgas", made);
    EditMovement(QStringLiteral("R"), made, -1, 0, QString());
    // Comes after EditMovement has returned, so changes saved in it by then are counted too.
    RecountOrderedFlags();
}
