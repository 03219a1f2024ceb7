// The recurring items of the selected customer under the customer list, and the commands of the
// recurring items and of the sales agents' commissions.
#include "common/Idoszak.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "common/LangLoadMy.h"
#include "common/ThemeDBGrid.h"
#include "invoicing/RecurringItems.h"
#include "invoicing/SalesAgentCommissions.h"
#include "mainwindow/Main.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsUzletkoto.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QLabel>
#include <QSplitter>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// True only for a dataset that is non-null, open, not empty and placed on a record. Record numbers
// count from 1, so a RecNo of 0 means there is no current row. The order of the tests matters: a
// null pointer is never dereferenced.
bool hasRow(const TDataSet *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() > 0; }
} // namespace

void Tfrm_Main::buildRecurringActions()
{
    // Created closed. ReopenRecurringItems opens it, always for one customer, and only while the
    // panel is shown.
    QryRend = new TQuery(this);
    QryRend->setObjectName("QryRend");
    QryRend->SQL = QStringList{"SELECT rendszeres.*, cikkszam.cikkszam_nev",
                               "FROM rendszeres",
                               "INNER JOIN cikkszam ON (rendszeres.cikkszam=cikkszam.cikkszam)",
                               "WHERE rendszeres.ugyfel=:pugyfel",
                               "ORDER BY rendszeres.cikkszam;"};
    // Customer 0 stands for no customer, the same value FollowRecurringCustomer sets when the
    // customer list has no current row.
    QryRend->ParamByName("pugyfel").SetValue(0);
    auto *model = new TDataSetModel(QryRend, this);

    Panel16 = new QFrame(pVevo);
    Panel16->setObjectName("Panel16");
    auto *v = new QVBoxLayout(Panel16);
    v->setContentsMargins(2, 2, 2, 2);
    auto *head = new QToolBar(Panel16);
    head->setObjectName("Panel16_ToolBar");
    head->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *caption = new QLabel(QStringLiteral("Rendszeres tételek"), Panel16);
    caption->setObjectName("Panel16_Caption");
    QFont bold = caption->font();
    bold.setBold(true);
    caption->setFont(bold);
    head->addWidget(caption);
    head->addSeparator();
    for (const char *a : {"aUjRend", "aSzerkesztRend", "aTorolRend", "aBezarRend"})
        if (QAction *act = CatalogueAction(QString::fromLatin1(a)))
            head->addAction(act);
    v->addWidget(head);
    DBGrid12 = new TThemeDBGrid(Panel16);
    DBGrid12->setObjectName("DBGrid12");
    DBGrid12->setModel(model);
    DBGrid12->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid12->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid12->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Grid rows count from 0 and record numbers from 1, so a click on row 0 moves the dataset to
    // record 1. The edit and delete commands read the dataset's current record, not the grid's
    // selection, so without this they would act on another row.
    connect(DBGrid12, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (QryRend->Active())
            QryRend->SetRecNo(i.row() + 1);
    });
    // Places the dataset on the clicked row before triggering the edit command, because that
    // handler takes its key from the current record.
    connect(DBGrid12, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &i) {
        if (QryRend->Active())
            QryRend->SetRecNo(i.row() + 1);
        if (QAction *a = CatalogueAction("aSzerkesztRend"))
            a->trigger();
    });
    // Runs after every open, so the formats and the column layout are set again each time the
    // items are reread.
    connect(QryRend, &TDataSet::AfterOpen, this, [this, model] {
        static const QStringList fields = {"cikkszam", "cikkszam_nev", "sormegj", "db", "netto", "dat_legutobb",
                                           "kovetkezo", "intervallum"};
        static const QStringList titles = {"Cikkszám", "Megnevezés", "Sor megjegyzés", "Mennyiség", "Nettó",
                                           "Legutóbb", "Következő", "Intervallum"};
        // Gives each float field the amount format, or a plain grouped one when the setting is
        // blank. The field db is given its quantity format after the loop; set earlier, it would
        // be overwritten here if it is a float.
        for (int i = 0; i < QryRend->FieldCount(); ++i)
            if (QryRend->Fields(i)->IsFloatType())
                QryRend->Fields(i)->DisplayFormat = Beall.ProgramSettings.formatft.trimmed().isEmpty()
                                                        ? QStringLiteral("### ### ##0")
                                                        : Beall.ProgramSettings.formatft;
        QryRend->FieldByName("db")->DisplayFormat = Beall.ProgramSettings.formatdb;
        ArrangeGridColumns(DBGrid12, model, fields, titles);
        SizeGridColumns(DBGrid12, model, fields, {12, 26, 20, 8, 10, 9, 8, 7}, 44);
    });
    v->addWidget(DBGrid12, 1);
    // The hidden state doubles as the panel's on/off switch: the edit, delete and reopen code all
    // test it. isHidden reports only an explicit hide, so the panel still counts as open while
    // another tab covers it.
    Panel16->hide();

    // The customer list and the panel share a splitter at the bottom of the tab.
    QWidget *body = DBGrid2->parentWidget();
    // The index is looked up while the list's container is still in the layout; it is -1 when the
    // layout is of another kind or does not hold the container directly.
    auto *tab = qobject_cast<QVBoxLayout *>(pVevo->layout());
    const int at = tab ? tab->indexOf(body) : -1;
    Splitter1 = new QSplitter(Qt::Vertical, pVevo);
    Splitter1->setObjectName("Splitter1");
    if (at >= 0) {
        // Taking the container out and inserting the splitter at the same index keeps the order of
        // the other widgets on the tab. The order of the two addWidget calls puts the list above
        // the panel.
        tab->removeWidget(body);
        Splitter1->addWidget(body);
        Splitter1->addWidget(Panel16);
        // Spare height is shared about 3 to 1: of 400 extra pixels the list gets roughly 300 and
        // the panel 100.
        Splitter1->setStretchFactor(0, 3);
        Splitter1->setStretchFactor(1, 1);
        tab->insertWidget(at, Splitter1, 1);
    } else {
        // Without a known place for the list, the list stays where it is and the splitter holds
        // the panel alone.
        Splitter1->addWidget(Panel16);
        if (tab)
            tab->addWidget(Splitter1);
    }
    TranslateForm(Panel16);

    handle("aRendszeres", [this] {
        if (!OnTab(tCustomers)) {
            RelocateOnShow = false;
            switchToTab(tCustomers);
        }
        // The panel must be shown before the reopen, since ReopenRecurringItems returns at once
        // while it is hidden.
        Panel16->show();
        LayoutGridColumns();
        ReopenRecurringItems();
    });
    handle("aBezarRend", [this] {
        Panel16->hide();
        QryRend->Close();
    });
    handle("aUjRend", [this] {
        if (!hasRow(TblVevo))
            return;
        // The customer's key is read before the picker opens, so the new item belongs to the
        // customer that was current when the command started. An empty code from the picker ends
        // the command.
        const int customer = TblVevo->FieldByName("ugyfel")->AsInteger();
        TCikk rec;
        const QString code = PickArticle(QString(), rec, true, false);
        if (code.isEmpty())
            return;
        // A new item has no key yet, so -1 goes in its place, with the article, the customer and
        // the article's kisker_ar as the price. The edit command does the reverse: it passes the
        // key, an empty code and -1 as the customer.
        EditRecurringItem(-1, code, customer, rec.kisker_ar);
        ReopenRecurringItems();
    });
    handle("aSzerkesztRend", [this] {
        if (Panel16->isHidden() || !hasRow(QryRend))
            return;
        EditRecurringItem(QryRend->FieldByName("rendszeres")->AsInteger(), QString(), -1, 0);
        ReopenRecurringItems();
    });
    handle("aTorolRend", [this] {
        if (Panel16->isHidden() || !hasRow(QryRend))
            return;
        // at once, without a question
        ExecSql("DELETE FROM rendszeres WHERE rendszeres=" +
                QString::number(QryRend->FieldByName("rendszeres")->AsInteger()) + ";");
        // QryRend still stands on the deleted row here, so the key that the reopen notes is gone
        // from the new result and cannot be located.
        ReopenRecurringItems();
    });
    handle("aRendszeresGeneral", [this] {
        GenerateOwnRecurringItems();
        ReopenRecurringItems();
    });
    handle("aElofizet", [this] {
        // Only the setting "N" leads to ShowRecurringItems; any other value leads to
        // ShowOwnRecurringItems.
        if (SelectStr("SELECT ezj FROM beallit;") == QLatin1String("N"))
            ShowRecurringItems();
        else
            ShowOwnRecurringItems();
        ReopenRecurringItems();
    });
    handle("aUzletkotoEgyenleg", [this] {
        // A positive result is an invoice key to jump to; zero or less ends the command on the
        // present tab.
        const int invoice = ShowAgentCommissions(-1, true);
        if (invoice <= 0)
            return;
        RelocateOnShow = false;
        if (switchToTab(tInvoices) && TblSzla->Active())
            TblSzla->Locate("szla", invoice);
    });
    handle("aUzletkotoBongeszo", [] {
        const int agent = PickSalesAgentId(-1, true);
        if (agent != -1)
            ShowAgentCommissions(agent, false);
    });
    // Shared by aJut and aJut2. With oneAgent false the agent stays -1 and nobody is asked for;
    // with it true, a -1 from the picker ends the command. The handlers capture the lambda by
    // value because this local is gone when they run.
    auto balance = [](bool oneAgent) {
        int agent = -1;
        if (oneAgent && (agent = PickSalesAgentId(-1, true)) == -1)
            return;
        // Proposes the whole previous month. On 31 March 2024 addMonths gives 29 February, from
        // becomes 1 February, and adding 29 - 1 days makes to 29 February. The user can still
        // change both dates.
        const QDate first = QDate::currentDate().addMonths(-1);
        QDate from(first.year(), first.month(), 1), to = from.addDays(from.daysInMonth() - 1);
        if (!InputPeriod(from, to))
            return;
        PrintAgentBalance(agent, from, to);
    };
    handle("aJut", [balance] { balance(false); });
    handle("aJut2", [balance] { balance(true); });
    handle("aUzletkotoJutsavok", [] { PickCommissionBand(-1); });
}

// Keeps the query's customer in step with the customer list even while the panel is hidden,
// without reading any rows then. The null test allows calls before buildRecurringActions has run.
void Tfrm_Main::FollowRecurringCustomer()
{
    if (!QryRend)
        return;
    QryRend->ParamByName("pugyfel").SetValue(hasRow(TblVevo) ? TblVevo->FieldByName("ugyfel")->AsInteger() : 0);
    // read only while the panel shows
    if (!Panel16->isHidden())
        ReopenRecurringItems();
}

void Tfrm_Main::ReopenRecurringItems()
{
    if (!QryRend || Panel16->isHidden())
        return;
    if (hasRow(TblVevo))
        QryRend->ParamByName("pugyfel").SetValue(TblVevo->FieldByName("ugyfel")->AsInteger());
    // The key must be noted before Close, while the field can still be read. After the reopen it
    // leads back to the same item; 0 means there was no row to return to.
    const int key = hasRow(QryRend) ? QryRend->FieldByName("rendszeres")->AsInteger() : 0;
    QryRend->Close();
    QryRend->Open();
    if (key)
        QryRend->Locate("rendszeres", key);
}
