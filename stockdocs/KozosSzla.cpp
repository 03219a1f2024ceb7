// The invoice of one delivery note. The server makes it under the document's lock and refuses a
// second invoice; the checks here only spare the user a question that leads nowhere.
#include "stockdocs/Kozos.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "invoicing/Afa.h"
#include "invoicing/Szla.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include <QApplication>

namespace {
// Refreshes a main list and moves to the given row. A missing, closed or non-query list is left
// alone, since the change itself is already made on the server.
void refreshOn(const std::function<TDataSet *()> &hook, const char *key, int id)
{
    TDataSet *ds = hook ? hook() : nullptr;
    auto *q = qobject_cast<TQuery *>(ds);
    if (!q || !q->Active())
        return;
    q->Refresh();
    q->Locate(QString::fromLatin1(key), id);
}
} // namespace

// Checks the note, settles the customer and the VAT content, has the server make the invoice and
// opens it. Each refusal or cancelled question returns before sp_szlakeszit runs.
void InvoiceFromDeliveryNote(int MovementId)
{
    QWidget *owner = QApplication::activeWindow();
    TQuery QryTmp;
    QryTmp.setObjectName("QryTmp");
    QryTmp.SetSql(QStringLiteral("SELECT mozgas, prntip, vat, konyvelve, storno, brutto, ugyfel, mozgas, szamlazva "
                                 "FROM mozgas WHERE mozgas = %1;")
                      .arg(MovementId));
    QryTmp.Open();
    if (QryTmp.IsEmpty())
        return;
    // The fields are pointers into QryTmp, so they are used only while it is open; the customer
    // key is copied out before Close().
    auto field = [&](const char *name) { return QryTmp.FieldByName(QString::fromLatin1(name)); };
    // Anything but N stops here, an empty value too.
    if (field("szamlazva")->AsString() != QLatin1String("N")) {
        ShowErrorBox(QStringLiteral("Szállítólevél már számlázva lett."), owner);
        return;
    }
    const QString kind = field("prntip")->AsString();
    if (kind != QLatin1String("S") && kind != QLatin1String("V") && kind != QLatin1String("Z")) {
        ShowErrorBox(QStringLiteral("Csak szállítólevél számlázható."), owner);
        return;
    }
    // An empty currency counts as HUF. A rate of 0 ends the work with no message from here.
    const QString currency = field("vat")->AsString().isEmpty() ? QStringLiteral("HUF") : field("vat")->AsString();
    if (GetExchangeRate(currency, QDate::currentDate()) == 0)
        return;
    // another workstation may have invoiced it while the rate was asked
    if (SelectStr(QStringLiteral("SELECT szamlazva FROM mozgas WHERE mozgas = %1;").arg(MovementId)) ==
        QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("A szállítólevél már számlázva lett."), owner);
        return;
    }
    if (field("konyvelve")->AsString() == QLatin1String("N")) {
        ShowErrorBox(QStringLiteral("A szállítólevél még nincs könyvelve"), owner);
        return;
    }
    if (field("storno")->AsString() == QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("Sztornó szállítólevél nem számlázható"), owner);
        return;
    }
    // Only kind S is refused for a negative gross; V and Z pass with one.
    if (kind == QLatin1String("S") && field("brutto")->AsFloat() < 0) {
        ShowErrorBox(QStringLiteral("Eredeti számla nettó összege nem lehet negatív."), owner);
        return;
    }
    int customer = field("ugyfel")->AsInteger();
    // A document on the gyorsugyfel customer has the user pick a customer first. The choice is
    // written to the document, because sp_szlakeszit gets only the document key and the VAT flag.
    if (customer == Beall.ProgramSettings.gyorsugyfel) {
        QString name;
        customer = PickCustomer(-1, true, name);
        if (customer == -1)
            return;
        ExecSql(QStringLiteral("CALL sp_setugyfel(%1,%2);").arg(MovementId).arg(customer));
        refreshOn(MainDocHooks.TblMozgas, "mozgas", MovementId);
    }
    QryTmp.Close();
    bool reverse = false;
    if (!AskVatContent(reverse, customer))
        return;
    // Comes before the invoice call, which takes no user name as an argument, unlike
    // sp_szlasztorno.
    SetServerUser();
    const int invoice = SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,%2);")
                                      .arg(MovementId)
                                      .arg(VarToSqlStr(reverse ? QStringLiteral("I") : QStringLiteral("N"))));
    if (MainDocHooks.ShowTab)
        MainDocHooks.ShowTab(Beall.Modules.InvoiceTabIndex);
    refreshOn(MainDocHooks.TblSzla, "szla", invoice);
    EditInvoice(invoice);
}
