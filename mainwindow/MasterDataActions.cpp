// The master-data lists of the main window and the commands that change one field of the selected row.
#include "common/Datumbe.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "mainwindow/Main.h"
#include "masterdata/Meret.h"
#include "masterdata/TorzsCsomTipus.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsMe.h"
#include "masterdata/TorzsKategoria.h"
#include "masterdata/TorzsMunkaszam.h"
#include "masterdata/TorzsVat.h"
#include "masterdata/TorzsVtsz.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/TorzsadatStr.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QDate>
#include <QLineEdit>
#include <QTabBar>

namespace {
// Opens the master-data pickers and changes single records of customers, suppliers, articles and
// documents by SQL. buildMasterDataActions ties command names to their code. The commands that
// write first settle which record is meant, ask for a value where one is needed, run the statement
// and then reload the list so that it shows the change. hasSelection guards them: it tests the
// pointer and Active before it looks at the rows, so a null or closed data set simply counts as no
// selection.
bool hasSelection(TQuery *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() > 0; }
} // namespace

void Tfrm_Main::buildMasterDataActions()
{
    handle("aMe", [] { PickUnit(QString(), false); });
    handle("aSzarmazas", [] {
        // The picker needs a variable for its result, but the list is opened here for upkeep, so
        // the choice is dropped.
        QString chosen;
        PickStrCode(QString(), false, "szarmazas", "Származás kódok", false, chosen);
    });
    handle("aKategoria", [] { PickCategory(QString(), false); });
    handle("aMarka", [] {
        QString chosen;
        PickStrCode(QString(), false, "marka", "Márka", false, chosen);
    });
    handle("aMunkaszam", [] { PickJobNumber(QString(), false, -1); });
    handle("aAlkalmazott", [] {
        QString chosen;
        PickStrCode(QString(), false, "alkalmazott", "Alkalmazottak", false, chosen);
    });
    handle("aFiztip", [] { PickPaymentTypeId(-1, false); });
    handle("aValuta", [] {
        QString chosen;
        PickCurrency(QString(), false, false, chosen);
    });
    handle("aTorzsVtsz", [] {
        QString chosen;
        PickTariffCode(QString(), false, chosen);
    });
    handle("aCsomTipus", [] { PickPackageType(-1, false); });
    handle("aUgyfKat1", [] { PickIntCode(-1, false, "ugyfkateg1", "Ügyfél kategória 1.", false); });
    handle("aUgyfKat2", [] { PickIntCode(-1, false, "ugyfkateg2", "Ügyfél kategória 2.", false); });
    // Opened for picking, though the choice is not used.
    handle("aTorzsGkTipus", [] { PickIntCode(-1, true, "gktipus", "Gépjármű típusok", false); });
    handle("aMeret", [this] {
        // Sizes belong to an article, so without a selected row the command does nothing.
        if (hasSelection(TblCikkszam))
            PickArticleSizeText(TblCikkszam->FieldByName("cikkszam")->AsString(), false);
    });
    handle("aFigyelmeztet", [this] { ToggleWarning(); });
    handle("aMaganszemely", [this] {
        if (!hasSelection(TblVevo))
            return;
        // Only "I" counts as on. An empty or null field is therefore switched to "I" first, and to
        // "N" the next time.
        const bool on = TblVevo->FieldByName("maganszemely")->AsString() == QLatin1String("I");
        ExecSql(QStringLiteral("UPDATE ugyfel SET maganszemely = '%1' WHERE ugyfel = %2;")
                    .arg(on ? QStringLiteral("N") : QStringLiteral("I"))
                    .arg(TblVevo->FieldByName("ugyfel")->AsInteger()));
        RefreshAfterSql(tCustomers);
    });
    handle("aUtKapcsolat", [this] { SetLastContact(); });
    handle("aUjMasol", [this] { CopyArticle(); });
}

void Tfrm_Main::ToggleWarning()
{
    // The open tab decides which table is written. Several tabs show rows of one table: movements,
    // quotes, orders and reservations all lead to mozgas, for example.
    const TTab t = TabKind(TabControl1->currentIndex());
    QString table, key;
    switch (t) {
    case tArticles: table = "cikkszam"; key = "cikkszam"; break;
    case tMovements: case tQuotes: case tOrders: case tReservations: table = "mozgas"; key = "mozgas"; break;
    case tCustomers: case tSuppliers: table = "ugyfel"; key = "ugyfel"; break;
    case tInvoices: case tIncoming: table = "szla"; key = "szla"; break;
    default: return;
    }
    TQuery *ds = DataSetOf(t);
    if (!hasSelection(ds) || !ds->FindField(key))
        return;
    // Articles have a text key, which must be quoted and escaped; the other tables have a number,
    // as in " WHERE szla=15;".
    const QString where = " WHERE " + key + "=" +
        (t == tArticles ? VarToSqlStr(ds->FieldByName(key)->AsString())
                        : QString::number(ds->FieldByName(key)->AsInteger())) + ";";
    const TField *mark = ds->FindField("figyelmeztet");
    // A list without the figyelmeztet column counts as not marked, so the command then asks for a
    // text and sets the warning.
    if (mark && mark->AsString() == QLatin1String("I")) {
        // Date and text are cleared along with the mark, so no old warning text stays behind on
        // the record.
        ExecSql("UPDATE " + table + " SET figyelmeztet='N',figydat=NULL,figyszoveg=''" + where);
    } else {
        QString text;
        if (!InputQueryMask("Figyelmeztetés", "Figyelmeztetés", QString(), text))
            return;
        ExecSql("UPDATE " + table + " SET figyelmeztet='I',figydat=" +
                VarToSqlStr(QDate::currentDate().toString("yyyy-MM-dd")) + ",figyszoveg=" + VarToSqlStr(text) + where);
    }
    RefreshAfterSql(t);
}

void Tfrm_Main::SetLastContact()
{
    // Read once, before the date dialog, so that the record written and the list refreshed at the
    // end belong together.
    const bool customers = OnTab(tCustomers);
    int partner = 0;
    if (customers) {
        if (!hasSelection(TblVevo))
            return;
        partner = TblVevo->FieldByName("ugyfel")->AsInteger();
    } else if (OnTab(tSuppliers) && hasSelection(TblSzallito)) {
        partner = TblSzallito->FieldByName("ugyfel")->AsInteger();
    } else {
        // The suppliers list is closed while another tab shows: its remembered row stands for it.
        const QVariant k = RememberedKeys.value(TabIndexOf(tSuppliers));
        // A tab without a remembered row gives an invalid value, and zero or less is no partner
        // key; in both cases nothing is asked or written.
        if (!k.isValid() || k.isNull() || k.toInt() <= 0)
            return;
        partner = k.toInt();
    }
    QDate date = QDate::currentDate();
    if (!InputDate(date))
        return;
    ExecSql(QStringLiteral("UPDATE ugyfel SET dat_karb=%1 WHERE ugyfel=%2;")
                .arg(VarToSqlStr(date.toString("yyyy-MM-dd")))
                .arg(partner));
    RefreshAfterSql(customers ? tCustomers : tSuppliers);
}

void Tfrm_Main::CopyArticle()
{
    if (!OnTab(tArticles) || !hasSelection(TblCikkszam))
        return;
    const QString old = TblCikkszam->FieldByName("cikkszam")->AsString();
    QString code = old;
    const TProgramSettings &s = Beall.ProgramSettings;
    // Zero means that no automatic number was drawn; the update after the copy depends on this.
    qint64 automatic = 0;
    if (s.vanautocikkszam) {
        // The next automatic number (the articles' autocikkszam), not the largest code that happens
        // to be as long as the mask. From the server's counter: two workstations never get the same
        // proposal.
        const QString mask = s.autocikkszammaszk.isEmpty() ? QStringLiteral("0") : s.autocikkszammaszk;
        automatic = NextServerCode(QStringLiteral("autocikkszam"));
        code = FormatFloat(mask, double(automatic));
    }
    // Kept so that the code the user confirms can be compared with the one offered. If the user
    // types another code, the drawn number is not stored with it.
    const QString proposal = code;
    if (!InputString("Új cikkszám", "Add meg az új cikkszámot", code, 1, 30, false))
        return;
    code = code.trimmed();
    // An input of blanks alone can have the required length of 1 and still be empty after
    // trimming.
    if (code.isEmpty())
        return;
    const QString name = GetArticleName(code);
    if (!name.isEmpty()) {
        ShowErrorBox("Ez a cikkszám már használatban van: " + name, this);
        return;
    }
    // The article is copied by a stored procedure on the server, so the new row isn't in the
    // loaded list yet.
    ExecSql("CALL sp_cikkszammasol(" + VarToSqlStr(old) + "," + VarToSqlStr(code) + ");");
    // A copy under the proposed code keeps the number it was proposed with, so the next proposal
    // follows it without a gap.
    if (automatic > 0 && code == proposal)
        ExecSql("UPDATE cikkszam SET autocikkszam = " + QString::number(automatic) +
                " WHERE cikkszam = " + VarToSqlStr(code) + ";");
    // The order matters: the refresh brings in the new row, Locate makes it the current one, and
    // EditRecord then opens the copy instead of the article it was made from.
    TblCikkszam->Refresh();
    TblCikkszam->Locate("cikkszam", code);
    EditRecord();
    if (Edit1->isEnabled() && Edit1->isVisible())
        Edit1->setFocus();
}
