// The VAT summary and balance, the invoice, order and reservation lists, and the VAT-rate window
// opened from the main window: each action asks its arguments and calls the entry.
#include "common/Idoszak.h"
#include "common/LangLoadMy.h"
#include "common/Radio.h"
#include "common/TBeall.h"
#include "invoicing/Afakulcs.h"
#include "mainwindow/Main.h"
#include "mainwindow/SystemTools.h"
#include "common/OutsideProgram.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "reports/IdoszakTelj.h"
#include "reports/SzlaAfaOssz.h"
#include "reports/rptSzlaAfaOssz.h"
#include "reports/rptSzlaListak.h"
#include <QPointer>
#include <QTabBar>

namespace {
// The period with its basis, preset a month back; false on cancel.
struct TBasisPeriod {
    QDate From, To;
    // The basis the prompt opens with; the answer overwrites it.
    bool ByIssueDate = true;
};
bool askBasisPeriod(TBasisPeriod &p)
{
    // The dates start out null, so they are filled before the prompt shows them.
    MonthBackPeriod(p.From, p.To);
    return AskPeriodWithBasis(p.From, p.To, p.ByIssueDate);
}

// Outgoing ("S") or incoming ("B"); only a user who may see incoming invoices is asked.
bool askDirection(QString &kind)
{
    // Set before the right is tested, so a user who is not asked still gets a usable "S" and a
    // true result.
    kind = QStringLiteral("S");
    if (!Beall.UserRights.CanSeeIncomingInvoices)
        return true;
    const int i = ChooseOption(0, QStringLiteral("Kimenő számlák;Bejövő számlák"), QStringLiteral("Számlák iránya"), 1);
    if (i < 0)
        return false;
    if (i == 1)
        kind = QStringLiteral("B");
    return true;
}
} // namespace

// Ties each action name to a handler that runs later, when the action is triggered. A handler
// collects its arguments first and calls the report last, so a cancel at a prompt prints nothing.
// The ones that capture the window use its current selection as a preset.
void Tfrm_Main::buildVatReportActions()
{
    handle("aSzlaUgyfel", [] {
        const int choice = ChooseOption(0, QStringLiteral("Egy ügyfél;Összes"), QStringLiteral("Szűrés"), 1);
        if (choice < 0)
            return;
        // -1 tells the report that no single customer was chosen. It stays so only for "Összes": a
        // negative answer from the picker returns below, so a cancelled pick is never printed as
        // the report of all customers.
        int customer = -1;
        if (choice == 0) {
            QString name;
            customer = PickCustomer(-1, true, name);
            if (customer < 0)
                return;
        }
        TBasisPeriod p;
        if (askBasisPeriod(p))
            PrintCustomerInvoices(customer, p.ByIssueDate, p.From, p.To);
    });
    handle("aSzlaNyilvAr", [] {
        TBasisPeriod p;
        if (askBasisPeriod(p))
            PrintInvoiceProfit(p.ByIssueDate, p.From, p.To);
    });
    handle("aSzlaAfa", [] {
        // This summary takes a plain period, with no choice of basis.
        QDate from, to;
        MonthBackPeriod(from, to);
        if (InputPeriod(from, to))
            ShowInvoiceVatSummary(from, to);
    });
    handle("aSzlaAfakod", [] {
        TBasisPeriod p;
        if (askBasisPeriod(p))
            PrintInvoicesByVatCode(p.ByIssueDate, p.From, p.To);
    });
    handle("aSzlaKiadLista", [] {
        QString kind;
        TBasisPeriod p;
        // The direction is asked first, and a cancel there skips the period prompt.
        if (askDirection(kind) && askBasisPeriod(p))
            PrintInvoiceList(false, p.ByIssueDate, kind, p.From, p.To);
    });
    handle("aSzlaKiadLista2", [] {
        QString kind;
        if (!askDirection(kind))
            return;
        const int choice =
            ChooseOption(0, TranslateText(QStringLiteral("Egy fizetési mód;Összes")), TranslateText(QStringLiteral("Szűrés")), 1);
        if (choice < 0)
            return;
        // The same rule as for the customer: -1 reaches the report only through "Összes", never
        // through a cancelled picker.
        int paymentType = -1;
        if (choice == 0) {
            paymentType = PickPaymentTypeId(-1);
            if (paymentType < 0)
                return;
        }
        TBasisPeriod p;
        if (askBasisPeriod(p))
            PrintInvoiceListWithPayments(paymentType, p.ByIssueDate, kind, p.From, p.To);
    });
    handle("aSzlaAfaegyenleg", [] {
        // Presets the whole current year, 1 January to 31 December, where the other periods start
        // a month back.
        const int year = QDate::currentDate().year();
        QDate from(year, 1, 1), to(year, 12, 31);
        if (InputPeriod(from, to, QStringLiteral("Időszak (hónap) megadása")))
            PrintVatBalance(from, to);
    });
    handle("aNemTeljRend", [] { PrintPendingOrders(); });
    handle("aNemTeljOssz", [] { PrintOrderTotals(); });
    handle("aSzallTul", [] { PrintExpiredOrders(); });
    handle("aFoglaltTetel", [] { PrintReservedItems(); });
    handle("aFoglaltTetel1cikk", [this] {
        TCikk rec;
        // The article selected in the list is the picker's preset; the code is empty when the
        // article tab is not in front.
        const QString code = PickArticle(SelectedArticleCode(), rec, false, false);
        if (!code.isEmpty())
            PrintReservedItemsOfArticle(code);
    });
    handle("aFoglaltTetel1ugyfel", [this] {
        QString name;
        const int customer = PickCustomer(SelectedPartner(true), true, name);
        // 0 counts as a valid customer here; only a negative result ends without printing.
        if (customer >= 0)
            PrintReservedItemsOfCustomer(customer);
    });
    handle("aNyomBizo1", [] {
        QString name;
        const int consignee = PickConsignee(-1, name);
        if (consignee >= 0)
            PrintConsignmentStock(consignee);
    });
    // No consignee is asked for; -1 goes in place of the id.
    handle("aNyomBizo2", [] { PrintConsignmentStock(-1); });

    // The callback below can be kept longer than the window lives. A QPointer turns null when the
    // window is destroyed, so a late call does nothing, where a captured this would dangle.
    const QPointer<Tfrm_Main> self(this);
    VatRatesArticlesChanged = [self] {
        if (self)
            self->RefreshAfterSql(tArticles);
    };
    // MakerLink gives only an https address for this key, or an empty string, and then the help
    // request is dropped. The slash is added only if missing, so the page name joins cleanly
    // either way.
    VatRatesHelp = [](const QString &page) {
        QString site = MakerLink(QStringLiteral("HomePage"));
        if (site.isEmpty())
            return;
        if (!site.endsWith(u'/'))
            site += u'/';
        RunOutsideProgram(site + page, true, QString());
    };
    handle("aAfakulcs", [] { ShowVatRates(); });
}

// Gives an empty code unless the article tab is in front and its list is open with rows, so a
// selection left on a hidden tab is not used as a preset.
QString Tfrm_Main::SelectedArticleCode() const
{
    if (!OnTab(tArticles) || !TblCikkszam->Active() || TblCikkszam->IsEmpty())
        return QString();
    return TblCikkszam->FieldByName("cikkszam")->AsString();
}

void Tfrm_Main::ReservedStockClick()
{
    // Unlike SelectedArticleCode this does not test the tab, but it does require a current row,
    // with RecNo above 0.
    if (TblCikkszam->Active() && !TblCikkszam->IsEmpty() && TblCikkszam->RecNo() > 0)
        PrintReservedItemsOfArticle(TblCikkszam->FieldByName("cikkszam")->AsString());
}
