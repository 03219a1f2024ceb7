// Invoicing every open delivery note of a period, payments over several invoices, the paid mark of
// a stock document, the reversal of an invoice and the sales agents.
#include "common/Idoszak.h"
#include "common/Inp.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "interfaces/Nuvec.h"
#include "mainwindow/Main.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QSqlRecord>
#include <QStatusBar>
#include <QTabBar>

namespace {
// The key of the dataset's current row, 0 when it has none.
int currentKey(TDataSet *ds, const char *key)
{
    if (!ds || !ds->Active() || ds->IsEmpty() || ds->RecNo() <= 0)
        return 0;
    return ds->FieldByName(QString::fromLatin1(key))->AsInteger();
}
} // namespace

void Tfrm_Main::buildInvoicingActions()
{
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setFixedWidth(150);
    ProgressBar1->setMaximumHeight(16);
    ProgressBar1->hide();
    Label4 = new QLabel(this);
    Label4->setObjectName("Label4");
    Label4->setFixedWidth(220);
    Label4->hide();
    MarkRuntimeText(Label4); // customer names
    statusBar()->addPermanentWidget(Label4);
    statusBar()->addPermanentWidget(ProgressBar1);

    handle("aSzlaOsszes", [this] { InvoiceAllDeliveryNotes(); });
    handle("aKifizet2", [this] { PayPartnerInvoices(); });
    handle("aUzletkoto", [] { PickSalesAgentId(-1, false); });
}

void Tfrm_Main::InvoiceAllDeliveryNotes()
{
    QDate from = QDate::currentDate(), to = from;
    if (!InputPeriod(from, to))
        return;
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    Label4->clear();
    Label4->show();
    TQuery QryDirect;
    QryDirect.setObjectName("QryDirect");
    QryDirect.SetSql("SELECT mozgas,ugyfel_nev FROM vw_mozgas WHERE (prntip='S') AND (storno='N') AND (konyvelve='I') "
                     "AND (szamlazva='N') AND (datum BETWEEN " +
                     DateToSql(from) + " AND " + DateToSql(to) + ");");
    // The bar and the label go whether the run ends or a note stops it.
    auto finish = [&] {
        QryDirect.Close();
        ProgressBar1->hide();
        Label4->hide();
        RefreshAfterSql(tMovements);
        RefreshAfterSql(tInvoices);
    };
    try {
        QryDirect.Open();
        ProgressBar1->setMaximum(QryDirect.RecordCount());
        int row = 0;
        for (QryDirect.First(); !QryDirect.Eof(); QryDirect.Next()) {
            ProgressBar1->setValue(++row);
            Label4->setText(QryDirect.FieldByName("ugyfel_nev")->AsString());
            // The window repaints, but takes no clicks or keys until the run ends.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            SelectInt("CALL sp_szlakeszit(" + QString::number(QryDirect.FieldByName("mozgas")->AsInteger()) + ",'N');");
        }
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void Tfrm_Main::ToggleMovementPaid()
{
    const int id = currentKey(TblMozgas, "mozgas");
    if (!id)
        return;
    // the stored mark, not the list's copy, which may be older
    const bool paid = SelectStr("SELECT fizetve FROM mozgas WHERE mozgas=" + QString::number(id) + ";") ==
                      QLatin1String("I");
    ExecSql(QStringLiteral("UPDATE mozgas SET fizetve='%1',dat_fizetve=%2 WHERE mozgas=%3;")
                .arg(paid ? "N" : "I", paid ? "NULL" : "CURDATE()")
                .arg(id));
    RefreshAfterSql(tMovements);
}

void Tfrm_Main::PayPartnerInvoices()
{
    // An incoming invoice is paid to its supplier: the suppliers and what is owed to them.
    const bool incoming = OnTab(tIncoming);
    if (!incoming && !OnTab(tInvoices))
        return;
    TDataSet *ds = incoming ? TblSzlaB : TblSzla;
    const int current = currentKey(ds, "szla") ? ds->FieldByName("ugyfel")->AsInteger() : -1;
    QString name;
    const int partner = PickCustomer(current, !incoming, name);
    if (partner == -1)
        return;
    const double debt =
        SelectFloat("SELECT tartozas FROM vw_ossztartozas WHERE ugyfel=" + QString::number(partner) + ";", 0);
    double amount = debt;
    if (!InputAmount("Kifizetés", "Add meg az összeget", amount, debt))
        return;
    QString number;
    if (!InputString("Bizonylatszám", "Add meg a bizonylatszámot!", number, 0, 25, true))
        return;
    ExecSql("CALL sp_reszkifizet(" + QString::number(partner) + "," + FloatToStrSep(u'.', amount) + "," +
            VarToSqlStr(number) + ");");
    RefreshAfterSql(incoming ? tIncoming : tInvoices);
    ShowInfoBox("Kifizetés kész.", this);
}

void Tfrm_Main::StornoSelectedInvoice(int invoice)
{
    QAction *a = CatalogueAction("aTorol");
    a->setEnabled(false);
    struct TEnableAgain {
        QAction *a;
        ~TEnableAgain() { a->setEnabled(true); }
    } again{a};
    // the stored state, not the list's copy, which may be older
    const QSqlRecord r = SelectRecord(
        "SELECT storno, szlatip, kesz, nav1, nav2, trid FROM szla WHERE szla=" + QString::number(invoice) + ";");
    if (r.isEmpty())
        return;
    QString refusal;
    if (r.value("storno").toString() == QLatin1String("I"))
        refusal = "A számla már törlésre került.";
    else if (r.value("szlatip").toString() != QLatin1String("S"))
        refusal = "Érvénytelenítő, vagy módosító számla törlése nem lehetséges.";
    else if (r.value("kesz").toString() == QLatin1String("N"))
        refusal = "Lezáratlan számla sztornó nem lehetséges.";
    else if (SelectInt("SELECT COUNT(*) FROM szla WHERE eredeti=" + QString::number(invoice) + ";") > 0)
        refusal = "Ebből a számlából már módosítás készült, nem sztornózható.";
    if (!refusal.isEmpty()) {
        ShowErrorBox(refusal, this);
        return;
    }
    // A report accepted but not yet confirmed: its status first, so the reversal follows a known state.
    if (r.value("nav1").toString() == QLatin1String("OK") && r.value("nav2").toString().isEmpty()) {
        QString answer;
        NavQueryTransactionStatus(invoice, r.value("trid").toString(), answer, false);
    }
    StornoInvoice(invoice, this);
}
