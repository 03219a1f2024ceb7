/*
 * Checks how delivery notes become invoices, by two routes: the stored procedures called directly,
 * and InvoiceFromDeliveryNote, which adds the client's own checks, dialogs and message boxes. Most
 * tests build a booked note with note(), invoice it, and then compare the szla and szla_sor rows
 * with what the note held. The link back is kept on the note: szamlazva becomes 'I' and szamla
 * holds the invoice key, which is also how the tests find an invoice made by the client route.
 * Handlers for modal dialogs are registered before the call that opens them, in the order the
 * dialogs appear.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "invoicing/Afa.h"
#include "invoicing/Szla.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <QRegularExpression>
#include <atomic>
#include <mutex>
#include <thread>

// Stands outside the unnamed namespace because googletest finds it by argument-dependent lookup,
// which searches the namespace of QString, the global one.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
struct Line {
    const char *code;
    // Quantity, net unit price and VAT percentage. A negative price is how the tests get a note
    // with a negative total.
    double db, ar, rate;
};

class DeliveryInvoice : public WithSuiteDatabase<DeliveryInvoice> {
protected:
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<DeliveryInvoice>::SetUpTestSuite();
        FillMessageList();
    }
    // Gives each test the same settings. The table is reset before LoadSettings reads it, and
    // Beall is built anew first so that a user name or a switch set by an earlier test does not
    // stay. ReadOnly is cleared last, after the loading.
    void SetUp() override
    {
        ExecSql("UPDATE beallit SET vanfa='N', nuvecutvonal='', nuvecserver='N';");
        Beall = TBeall();
        LoadSettings();
        Beall.UserRights.ReadOnly = false;
        // Keeps the settings file in a directory that is deleted together with the fixture.
        IniPath = dir.filePath("Tarnix.ini");
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;

    // A booked document of the kind with the lines; currency and VAT switch set before booking.
    static int note(const QString &kind, const QList<Line> &lines, int customer = 600, const QString &vat = "HUF",
                    const QString &afas = "I")
    {
        int number = 0;
        const int id = CreateMovementHead(kind, customer, QString(), 0, number);
        // Written while the document is still unbooked; the currency and the VAT switch decide
        // later how the invoice is rounded and taxed.
        ExecSql(QStringLiteral("UPDATE mozgas SET vat='%1', afas='%2' WHERE mozgas=%3;").arg(vat, afas).arg(id));
        int sor = 0;
        // Lines are numbered from 1 in list order, and the tests rely on that order when they
        // compare invoice lines by sor.
        for (const Line &l : lines)
            ExecSql(QStringLiteral("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) "
                                   "VALUES (%1, %2, '%3', 'Próba', %4, %5, %6);")
                        .arg(id)
                        .arg(++sor)
                        .arg(QString::fromLatin1(l.code))
                        .arg(l.db)
                        .arg(l.ar)
                        .arg(l.rate));
        // Booking comes after the lines are in; an unbooked note would be refused by the
        // invoicing.
        ExecSql(QStringLiteral("CALL sp_konyveles(%1,'N');").arg(id));
        return id;
    }
    // The expression goes into the SELECT as it is, so it may be a column or a whole CONCAT_WS. It
    // must not contain a place marker such as %1, because the second arg() would fill that one
    // too.
    static QString col(int invoice, const QString &expr)
    {
        return SelectStr(QStringLiteral("SELECT %1 FROM szla WHERE szla=%2;").arg(expr).arg(invoice));
    }
    static int invoices() { return SelectInt("SELECT COUNT(*) FROM szla;"); }
    // Gives the text of the server's error, or an empty string when the statement succeeds, so an
    // unexpected success fails the comparison with the expected message.
    static QString serverRefusal(const QString &sql)
    {
        try {
            ExecSql(sql);
        } catch (const EAppError &e) {
            return e.message();
        }
        return QString();
    }
};
} // namespace

TEST_F(DeliveryInvoice, LineAmountsRoundToTheCurrencyAndAddUpToTheTotals)
{
    // Sets today's rate to 400 whether or not the row exists already; the EUR case below depends
    // on it.
    ExecSql("INSERT IGNORE INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 400) "
            "ON DUPLICATE KEY UPDATE szorzo = 400;");
    const struct {
        const char *what;
        QList<Line> lines;
        const char *vat, *afas, *fa;
        // Rows of sp_szlaossz, one for each VAT rate on the invoice: three for 5, 18 and 0 %.
        int rows;
        const char *totals; // net / VAT / gross of sp_szlaossz, and the head's net / gross
        // The VAT in forints. For EUR, 2 × 12.345 = 24.69 net, 27 % of it is 6.6663, rounded to
        // 6.67, and 6.67 × 400 = 2668. In HUF it equals the VAT itself: 3 × 333.33 = 999.99
        // becomes 1000, with 270 VAT.
        int afaft;
    } cases[] = {
        {"HUF 27%", {{"A001", 3, 333.33, 27}}, "HUF", "I", "N", 1, "1000/270/1270 1000/1270", 270},
        {"three rates",
         {{"A004", 1, 100, 5}, {"A001", 2, 50, 18}, {"A003", 1, 10, 0}},
         "HUF", "I", "N", 3, "210/23/233 210/233", 23},
        {"EUR", {{"A001", 2, 12.345, 27}}, "EUR", "I", "N", 1, "24.69/6.67/31.36 24.69/31.36", 2668},
        {"reverse charge", {{"A001", 1, 1000, 27}}, "HUF", "I", "I", 1, "1000/0/1000 1000/1000", 0},
        {"without VAT", {{"A001", 1, 1000, 27}}, "HUF", "N", "N", 1, "1000/0/1000 1000/1000", 0},
    };
    for (const auto &c : cases) {
        const int doc = note("S", c.lines, 600, c.vat, c.afas);
        // The procedure returns the key of the new invoice as a one-value result.
        const int inv = SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'%2');").arg(doc).arg(c.fa));
        ASSERT_GT(inv, 0) << c.what;
        TStoredProc sp;
        sp.StoredProcName = "sp_szlaossz";
        sp.AddParam("pszla", TParamDirection::In, inv);
        sp.Open();
        EXPECT_EQ(sp.RecordCount(), c.rows) << c.what;
        // Two decimals are printed first, so there is a point before the zeros that are cut:
        // 1000.00 becomes 1000 and not 1, while 24.69 stays whole.
        auto num = [](double v) { return QString::number(v, 'f', 2).remove(QRegularExpression("\\.?0+$")); };
        // Read from the first row without stepping on. The invoice totals stand there even when
        // there are several rates: 210/23/233 in the three-rate case.
        const QString got = num(sp.FieldByName("szlanetto")->AsFloat()) + "/" + num(sp.FieldByName("szlaafa")->AsFloat()) +
                            "/" + num(sp.FieldByName("szlabrutto")->AsFloat()) + " " + num(col(inv, "netto").toDouble()) +
                            "/" + num(col(inv, "brutto").toDouble());
        EXPECT_EQ(got, c.totals) << c.what;
        EXPECT_EQ(sp.FieldByName("afaft")->AsInteger(), c.afaft) << c.what;
        EXPECT_EQ(col(inv, "fa"), c.fa) << c.what;
        // the stored lines are what the printout shows
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT SUM(brutto) = %1 AND SUM(netto) = %2 FROM szla_sor WHERE szla=%3;")
                                .arg(col(inv, "brutto"), col(inv, "netto"))
                                .arg(inv)),
                  "1")
            << c.what;
        // The note must be flagged as invoiced and point to this very invoice.
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(szamlazva, szamla) FROM mozgas WHERE mozgas=%1;").arg(doc)),
                  "I" + QString::number(inv));
    }
}

TEST_F(DeliveryInvoice, TheInvoiceTakesTheNoteTheCustomerAndTheSeries)
{
    const int doc = note("S", {{"A001", 2, 1000, 27}, {"A004", 4, 500, 5}}, 600);
    // The number expected next in the S/A series; it has to be read before the invoice is made, as
    // afterwards it would be one too high.
    const int next = SelectInt("SELECT COALESCE(MAX(szlaszam), 0) + 1 FROM szla WHERE szlatip='S' AND betujel='A';");
    const int inv = SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(doc));
    // One comparison for the whole head. CONCAT_WS leaves out NULLs, so a column that was not
    // filled shortens the text and fails the test. The 8 is the number of days from issue to the
    // due date.
    EXPECT_EQ(col(inv, "CONCAT_WS('|', szlatip, betujel, szlaszam, gyujtoszla, kesz, ugyfel_nev, szla_varos, adoszam, "
                       "fiztip_nev, fizetve, DATEDIFF(dat_fizhat, dat_kiadva), vat, afas, fa, mozgas)"),
              QStringLiteral("S|A|%1|N|N|Számlázó Vevő Kft.|Érd|24681357-2-13|Átutalás|N|8|HUF|I|N|%2").arg(next).arg(doc));
    EXPECT_FALSE(col(inv, "ttulajdonos").isEmpty());
    // Every invoice line keeps the key and the mozgaz of the note it came from. The cast to DOUBLE
    // drops trailing decimals, so the price reads 1000.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sor, ':', mozgas, ':', mozgaz, ':', CAST(ar AS DOUBLE)) ORDER BY sor) "
                                       "FROM szla_sor WHERE szla=%1;")
                            .arg(inv)),
              QStringLiteral("1:%1:%2:1000,2:%1:%2:500")
                  .arg(doc)
                  .arg(SelectInt(QStringLiteral("SELECT mozgaz FROM mozgas WHERE mozgas=%1;").arg(doc))));
    // an advance-payment article gives an advance line
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, afakulcs, fiktiv, eloleg) VALUES ('DIELO', 'Előleg', 27, 'I', 'I');");
    const int adv = SelectInt(
        QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(note("S", {{"A001", 1, 100, 27}, {"DIELO", 1, 5000, 27}}, 600)));
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(eloleg ORDER BY sor SEPARATOR '') FROM szla_sor WHERE szla=%1;")
                            .arg(adv)),
              "NI");
    // paid at issue with a cash-like payment type; a return is a V invoice
    ExecSql("UPDATE ugyfel SET fiztip = 1 WHERE ugyfel = 41;");
    // One piece at -1000 with 27 % gives -1270 gross, and the whole of it counts as paid on the
    // day of issue.
    const int ret = note("V", {{"A001", 1, -1000, 27}}, 41);
    const int rinv = SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(ret));
    EXPECT_EQ(col(rinv, "CONCAT_WS('|', szlatip, fizetve, dat_fizetve = CURDATE(), CAST(netto AS DOUBLE), CAST(penzfizetve AS DOUBLE))"),
              "V|I|1|-1000|-1270");
}

TEST_F(DeliveryInvoice, TheServerRefusesWhatMayNotBeInvoicedAndChangesNothing)
{
    const int invoiced = note("S", {{"A001", 1, 10, 27}});
    SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(invoiced));
    int n = 0;
    // Only the head is created, with neither lines nor booking.
    const int unbooked = CreateMovementHead("S", 600, QString(), 0, n);
    const int reversed = note("S", {{"A001", 1, 10, 27}});
    ExecSql(QStringLiteral("CALL sp_mozgasstorno(%1);").arg(reversed));
    // The notes in the table are created while the array is filled, before the first count is
    // taken, so the loop sees only the effect of the refused calls.
    const struct {
        int doc;
        const char *fa, *message;
    } cases[] = {{invoiced, "N", "A szállítólevél már számlázva lett."},
                 {note("T", {{"A001", 1, 10, 27}}), "N", "Csak szállítólevél számlázható."},
                 {note("B", {{"A001", 1, 10, 27}}), "N", "Csak szállítólevél számlázható."},
                 {unbooked, "N", "A szállítólevél még nincs könyvelve"},
                 {reversed, "N", "Sztornó szállítólevél nem számlázható"},
                 {note("S", {{"A001", 1, -10, 27}}), "N", "Eredeti számla nettó összege nem lehet negatív."},
                 {note("S", {{"A001", 1, 10, 27}}), "X", "Érvénytelen fordított adózás kapcsoló."}};
    for (const auto &c : cases) {
        const int before = invoices();
        // szamla is NULL on a note without an invoice, and CONCAT with a NULL would be NULL; the
        // dash keeps the flag visible.
        const QString state = SelectStr(QStringLiteral("SELECT CONCAT(szamlazva, COALESCE(szamla, '-')) FROM mozgas "
                                                       "WHERE mozgas=%1;")
                                            .arg(c.doc));
        EXPECT_EQ(serverRefusal(QStringLiteral("CALL sp_szlakeszit(%1,'%2');").arg(c.doc).arg(c.fa)),
                  QString::fromUtf8(c.message));
        EXPECT_EQ(invoices(), before) << c.message;
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(szamlazva, COALESCE(szamla, '-')) FROM mozgas WHERE mozgas=%1;")
                                .arg(c.doc)),
                  state);
    }
    // a return may be negative
    EXPECT_GT(SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(note("V", {{"A001", 1, -10, 27}}))), 0);
}

// Eighteen threads run at once: sixteen with a note of their own and two competing for the same
// one. Seventeen invoices and one refusal must come out, with no number used twice or skipped.
TEST_F(DeliveryInvoice, ConnectionsInvoicingAtOnceGetOneInvoiceEachAndConsecutiveNumbers)
{
    QList<int> docs;
    for (int i = 0; i < 16; ++i)
        docs << note("S", {{"A001", 1, 100.0 + i, 27}});
    const int shared = note("S", {{"A001", 1, 10, 27}});
    // The threads only add to this counter and to the list of keys; the counter is atomic and the
    // list is guarded by the mutex.
    std::atomic<int> refused = 0;
    QList<int> made;
    std::mutex lock;
    auto invoice = [&](int id) {
        // Each thread opens its own connection, because a Qt database connection may be used only
        // in the thread that created it. The query is declared after it and so is destroyed before
        // it.
        TMySQLDatabase conn;
        conn.SetParams(db->params());
        conn.Open();
        QSqlQuery q(conn.Db());
        if (q.exec(QStringLiteral("CALL sp_szlakeszit(%1,'N')").arg(id)) && q.next()) {
            const std::lock_guard<std::mutex> g(lock);
            // The first column of the result is the key of the new invoice. The error text below
            // is searched and not compared whole, as the driver may put its own words around the
            // server's message.
            made << q.value(0).toInt();
        } else if (q.lastError().text().contains(QStringLiteral("A szállítólevél már számlázva lett.")))
            ++refused;
        else
            ADD_FAILURE() << q.lastError().text().toStdString();
    };
    std::vector<std::thread> threads;
    for (int id : docs)
        threads.emplace_back(invoice, id);
    threads.emplace_back(invoice, shared);
    threads.emplace_back(invoice, shared);
    // All threads must have ended before the list is read without the lock.
    for (auto &t : threads)
        t.join();
    ASSERT_EQ(made.size(), 17);
    EXPECT_EQ(refused, 1);
    // The losing call must not leave a second invoice for the shared note.
    EXPECT_EQ(SelectInt(QStringLiteral("SELECT COUNT(*) FROM szla WHERE mozgas=%1;").arg(shared)), 1);
    QStringList keys;
    for (int k : made)
        keys << QString::number(k);
    const QString in = keys.join(',');
    // Seventeen different numbers, and below a span from lowest to highest of exactly seventeen:
    // together they prove that the series has no gap.
    EXPECT_EQ(SelectInt("SELECT COUNT(DISTINCT szlaszam) FROM szla WHERE szla IN (" + in + ");"), 17);
    EXPECT_EQ(SelectInt("SELECT MAX(szlaszam) - MIN(szlaszam) + 1 FROM szla WHERE szla IN (" + in + ");"), 17);
}

TEST_F(DeliveryInvoice, ACombinedInvoiceTakesTheMarkedNotesOnly)
{
    ExecSql("INSERT INTO ugyfel (ugyfel, ugyfel_nev, vevo, orszag, fiztip) VALUES (610, 'Gyűjtő Kft.', 'I', 'HU', 2);");
    // Net amounts 2000, 333, -500 and 1. The last note is never marked and has to stay untouched.
    const int a = note("S", {{"A001", 2, 1000, 27}}, 610), b = note("S", {{"A004", 1, 333, 5}}, 610),
              c = note("V", {{"A001", 1, -500, 27}}, 610), other = note("S", {{"A001", 1, 1, 27}}, 610);
    // The same call is used throughout, at first for the refusals and in the end for the success.
    const QString refusal = QStringLiteral("CALL sp_szlakeszit2(610,'N');");
    EXPECT_EQ(serverRefusal(refusal), "Nincs tétel jelölve.");
    // With only the return marked, the sum is -500.
    ExecSql(QStringLiteral("UPDATE mozgas SET szamlazni='I' WHERE mozgas=%1;").arg(c));
    EXPECT_EQ(serverRefusal(refusal), "Negatív összegű számla nem generálható.");
    ExecSql(QStringLiteral("UPDATE mozgas SET szamlazni='I' WHERE mozgas IN (%1,%2);").arg(a).arg(b));
    // invoiced one by one meanwhile: the whole combination is refused
    SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(b));
    EXPECT_EQ(serverRefusal(refusal), "A szállítólevél már számlázva lett.");
    // the list drops the stale mark
    TStoredProc list;
    // Opening the list has an effect as well: it takes the mark off the note invoiced meanwhile.
    // Without this step the next call would be refused again.
    list.StoredProcName = "sp_osszevontszla";
    list.AddParam("pugyfel", TParamDirection::In, 610);
    list.Open();
    // The two marked notes and the unmarked one; the invoiced one is no longer listed.
    EXPECT_EQ(list.RecordCount(), 3);
    // 2000 - 500 = 1500 net, and with 27 % VAT 1905 gross.
    const int inv = SelectInt(refusal);
    EXPECT_EQ(col(inv, "CONCAT_WS('|', gyujtoszla, CAST(netto AS DOUBLE), CAST(brutto AS DOUBLE))"), "I|1500|1905");
    // For each note its key, the invoiced flag, the mark, and 1 if it points to this invoice. IN1
    // means invoiced, mark removed and linked; NN0 is the note left out.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(mozgas, szamlazva, szamlazni, COALESCE(szamla, 0) = %1) "
                                       "ORDER BY mozgas) FROM mozgas WHERE mozgas IN (%2,%3,%4);")
                            .arg(inv)
                            .arg(a)
                            .arg(c)
                            .arg(other)),
              QStringLiteral("%1IN1,%2IN1,%3NN0").arg(a).arg(c).arg(other));
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(DISTINCT mozgas ORDER BY mozgas) FROM szla_sor WHERE szla=%1;")
                            .arg(inv)),
              QStringLiteral("%1,%2").arg(a).arg(c));
}

TEST_F(DeliveryInvoice, TheClientRefusesInOrderWithOneMessageEach)
{
    const int invoiced = note("S", {{"A001", 1, 10, 27}});
    SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(invoiced));
    int n = 0;
    const int unbooked = CreateMovementHead("S", 600, QString(), 0, n);
    const int reversed = note("S", {{"A001", 1, 10, 27}});
    ExecSql(QStringLiteral("CALL sp_mozgasstorno(%1);").arg(reversed));
    // An empty flag counts as already invoiced, just as 'I' does.
    const int blank = note("S", {{"A001", 1, 10, 27}});
    ExecSql(QStringLiteral("UPDATE mozgas SET szamlazva='' WHERE mozgas=%1;").arg(blank));
    const struct {
        int doc;
        const char *message;
    } cases[] = {{invoiced, "Szállítólevél már számlázva lett."},
                 {blank, "Szállítólevél már számlázva lett."},
                 {note("T", {{"A001", 1, 10, 27}}), "Csak szállítólevél számlázható."},
                 {unbooked, "A szállítólevél még nincs könyvelve"},
                 {reversed, "Sztornó szállítólevél nem számlázható"},
                 {note("S", {{"A001", 1, -10, 27}}), "Eredeti számla nettó összege nem lehet negatív."}};
    for (const auto &c : cases) {
        const int before = invoices();
        // A new script for each case, so the single message belongs to this call alone.
        MessageBoxScript script;
        InvoiceFromDeliveryNote(c.doc);
        // An ASSERT, because first() must not be called on an empty list.
        ASSERT_EQ(script.shown.size(), 1) << c.message;
        EXPECT_EQ(script.shown.first().text, QString::fromUtf8(c.message));
        EXPECT_EQ(invoices(), before);
    }
}

TEST_F(DeliveryInvoice, ARateAskedFirstThenTheNoteIsCheckedAgain)
{
    // Without a stored rate for the currency, the client has to ask for one.
    ExecSql("DELETE FROM vat_napi WHERE vat='CHF';");
    const int doc = note("S", {{"A001", 1, 10, 27}}, 600, "CHF");
    // cancelled: silently nothing
    OnModal([](QDialog *d) { d->reject(); });
    InvoiceFromDeliveryNote(doc);
    EXPECT_TRUE(boxes.shown.isEmpty());
    // invoiced by another workstation while the rate was typed
    OnModal([doc](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        // Runs while the dialog is open, that is, after the client has looked at the note for the
        // first time. Only a later check can notice the change.
        ExecSql(QStringLiteral("UPDATE mozgas SET szamlazva='I' WHERE mozgas=%1;").arg(doc));
        f->eErtek->setText("380");
        f->bOK->click();
    });
    const int before = invoices();
    InvoiceFromDeliveryNote(doc);
    // The list covers the whole test, so this also confirms that the cancelled attempt showed
    // nothing.
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.first().text, "A szállítólevél már számlázva lett.");
    EXPECT_EQ(invoices(), before);
}

TEST_F(DeliveryInvoice, AQuickSaleNoteGetsItsCustomerFirstAndKeepsIt)
{
    // SetUp switches this off; it is turned on and loaded again so that the VAT question appears.
    ExecSql("UPDATE beallit SET vanfa='I';");
    LoadSettings();
    const int doc = note("S", {{"A001", 1, 100, 27}}, Beall.ProgramSettings.gyorsugyfel);
    // the picker, then the VAT question for the Hungarian business customer, cancelled
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
        ASSERT_NE(f, nullptr);
        // A failed ASSERT leaves only this handler, with the dialog still open.
        ASSERT_TRUE(f->Qry->Locate("ugyfel", 600));
        f->aElfogad->trigger();
    });
    OnModal([](QDialog *d) {
        ASSERT_NE(qobject_cast<Tfrm_Afa *>(d), nullptr);
        d->reject();
    });
    const int before = invoices();
    InvoiceFromDeliveryNote(doc);
    EXPECT_EQ(invoices(), before);
    // The chosen customer is on the note although the invoice was cancelled, so the next attempt
    // opens no picker and needs handlers only for the VAT question and the editor.
    EXPECT_EQ(SelectInt(QStringLiteral("SELECT ugyfel FROM mozgas WHERE mozgas=%1;").arg(doc)), 600);
    // now a reverse-charge invoice, opened in the editor on its number
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Afa *>(d);
        ASSERT_NE(f, nullptr);
        f->rbForditott->setChecked(true);
        f->bOK->click();
    });
    QString shownNumber;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Szla *>(d);
        ASSERT_NE(f, nullptr);
        // Read while the editor is open. Rejecting the editor does not remove the invoice, whose
        // key is then taken from the note.
        shownNumber = f->lblSzlastr->text();
        f->reject();
    });
    InvoiceFromDeliveryNote(doc);
    const int inv = SelectInt(QStringLiteral("SELECT szamla FROM mozgas WHERE mozgas=%1;").arg(doc));
    ASSERT_GT(inv, 0);
    EXPECT_EQ(col(inv, "fa"), "I");
    EXPECT_EQ(shownNumber, GetInvoiceNumberText(inv));
}

TEST_F(DeliveryInvoice, LinesTakeTheVatCodeTheInvoiceImplies)
{
    // A003 is sold exempt as well: its second code is TAM (6) at 0 %.
    ExecSql("UPDATE cikkszam SET afakod2 = 6 WHERE cikkszam = 'A003';");
    // codes follow the invoice lines, captions follow the rows of sp_szlaossz. In the ordinary
    // case the lines give 3,2,6 while the rows read 18%,5%,TAM; under reverse charge two lines
    // with code 21 share one row.
    const struct {
        const char *what;
        QList<Line> lines;
        const char *afas, *fa, *am;
        const char *codes, *captions;
    } cases[] = {
        {"reverse charge", {{"A001", 1, 1000, 27}, {"A004", 2, 100, 5}}, "I", "I", "N", "21,21", "Fordított adózás"},
        {"ordinary: the article's code, else the rate's", {{"A004", 1, 100, 5}, {"A001", 2, 50, 18}, {"A003", 1, 10, 0}},
         "I", "N", "N", "3,2,6", "18%,5%,TAM"},
        {"without VAT: no 0 % code is guessed", {{"A001", 1, 1000, 27}}, "N", "N", "N", "NULL", "0%"},
        {"without VAT, subject-exempt seller", {{"A001", 1, 1000, 27}}, "N", "N", "I", "7", "AAM"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ExecSql(QStringLiteral("UPDATE beallit SET am = '%1';").arg(c.am));
        const int inv = SelectInt(
            QStringLiteral("CALL sp_szlakeszit(%1,'%2');").arg(note("S", c.lines, 600, "HUF", c.afas)).arg(c.fa));
        ASSERT_GT(inv, 0);
        // GROUP_CONCAT skips NULLs, so a line without a code is written out as the word NULL to
        // keep it in the list.
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(afakod, 'NULL') ORDER BY sor) FROM szla_sor "
                                           "WHERE szla = %1;")
                                .arg(inv)),
                  c.codes);
        // the printout's VAT rows are captioned by those codes
        TStoredProc sp;
        sp.StoredProcName = "sp_szlaossz";
        sp.AddParam("pszla", TParamDirection::In, inv);
        sp.Open();
        QStringList captions;
        for (sp.First(); !sp.Eof(); sp.Next())
            captions << sp.FieldByName("afakod_nev")->AsString();
        EXPECT_EQ(captions.join(','), QString::fromUtf8(c.captions));
        // a reversal keeps them
        const int storno = SelectInt(QStringLiteral("CALL sp_szlasztorno(%1, '', 'teszt');").arg(inv));
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(COALESCE(afakod, 'NULL') ORDER BY sor) FROM szla_sor "
                                           "WHERE szla = %1;")
                                .arg(storno)),
                  c.codes);
    }
    // SetUp does not reset this column, so the test puts it back for those that follow.
    ExecSql("UPDATE beallit SET am = 'N';");
}

TEST_F(DeliveryInvoice, InvoicesMadeOnTheServerRecordTheProgramUser)
{
    // Set before the call, because the name has to reach the row that the stored procedure writes
    // on the server.
    Beall.CurrentUser = QString::fromUtf8("kovács");
    const int doc = note("S", {{"A001", 1, 100, 27}});
    OnModal([](QDialog *d) {
        ASSERT_NE(qobject_cast<Tfrm_Szla *>(d), nullptr);
        d->reject();
    });
    InvoiceFromDeliveryNote(doc);
    const int inv = SelectInt(QStringLiteral("SELECT szamla FROM mozgas WHERE mozgas=%1;").arg(doc));
    ASSERT_GT(inv, 0);
    EXPECT_EQ(col(inv, "felhasznalo"), QString::fromUtf8("kovács"));
    // the next user of the same connection is named anew
    Beall.CurrentUser = "nagy";
    // The connection stays open between the two users, so a name handed over only once would still
    // be the first one here.
    const int doc2 = note("S", {{"A001", 1, 100, 27}});
    OnModal([](QDialog *d) { d->reject(); });
    InvoiceFromDeliveryNote(doc2);
    EXPECT_EQ(col(SelectInt(QStringLiteral("SELECT szamla FROM mozgas WHERE mozgas=%1;").arg(doc2)), "felhasznalo"),
              "nagy");
}
