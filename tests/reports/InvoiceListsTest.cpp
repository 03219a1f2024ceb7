/*
 * Runs the invoice list reports on a database and checks both sides of each one: the rows of its
 * query and the texts of its laid-out document. The suite setup inserts the shared VAT invoices
 * and a few stock movements once. A test then builds a report with its filters, usually passes it
 * through prepared(), and reads result columns with column(). The expected keys and amounts follow
 * from the inserted rows, so a change to that data changes the expectations here.
 */
#include "SuiteDatabase.h"
#include "ReportText.h"
#include "VatTestData.h"
#include "platform/dataset/Query.h"
#include "reports/rptSzlaListak.h"

// Googletest finds this overload by argument-dependent lookup, which searches the namespace of
// QString. That is why it stands in the global namespace and not in the unnamed one below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class InvoiceLists : public WithWriterSuite<InvoiceLists> {
protected:
    // This static function hides the base one, so it calls it by name, before the first use of db.
    static void SetUpTestSuite()
    {
        WithWriterSuite<InvoiceLists>::SetUpTestSuite();
        db->exec(VatTestInvoices());
        // Order 19201 is due on 1 March and 19202 on 1 April, on either side of the 15 March limit
        // used below. The apostrophe in the article code tests quoting.
        db->exec(QStringLiteral(R"(
INSERT INTO cikkszam (cikkszam, cikkszam_nev, afakulcs) VALUES ('O''K-1', 'Idézőjeles cikk', 27);
INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, szallhat, konyvelve, storno, teljesult) VALUES
  (19101, 'F', 19101, 4, '2019-03-01', NULL, 'I', 'N', 'N'),
  (19201, 'R', 19201, 1, '2019-02-20', '2019-03-01', 'N', 'N', 'N'),
  (19202, 'R', 19202, 4, '2019-02-25', '2019-04-01', 'N', 'N', 'N');
INSERT INTO mozgas_sorok (mozgas, sor, cikkszam, cikkszam_nev, db, ar) VALUES
  (19101, 1, 'O''K-1', 'Idézőjeles cikk', 2, 150), (19101, 2, 'A001', 'Egy', 1, 10);
INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar) VALUES
  (19201, 1, 'A001', 'Egy', 3, 100), (19202, 1, 'A001', 'Egy', 2, 100);
)"));
    }
    // Values come back in the order of the query, so comparing the lists also checks the sorting
    // of the report.
    static QStringList column(TQuery &q, const char *field)
    {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next())
            v << q.FieldByName(field)->AsString();
        // Leaves the cursor on the first row instead of past the end for whoever reads the query
        // next.
        q.First();
        return v;
    }
    // The data must be open before Prepare() lays out the pages. The document is returned by
    // value, but the caller keeps the report alive to read its Qry.
    static TReportDocument prepared(TListReport &r)
    {
        r.OpenData();
        r.Prepare();
        return r.Document();
    }
};
} // namespace

TEST_F(InvoiceLists, TheFulfilmentBasisSelectsAndShowsTheFulfilmentDate)
{
    // The second argument false chooses the fulfilment date. 19002 was issued on 10 March and
    // fulfilled on 2 April; none of the test invoices was issued in April, so using the wrong date
    // would lose it.
    TqrSzlaLista r(false, false, "S", QDate(2019, 4, 1), QDate(2019, 4, 30));
    const TReportDocument d = prepared(r);
    EXPECT_EQ(column(*r.Qry, "szla"), QStringList{"19002"});
    EXPECT_TRUE(d.Contains("Teljesítés dátuma: 2019.04.01 - 2019.04.30"));
    EXPECT_TRUE(d.Contains("Kiadott számlák"));
    ASSERT_NE(d.Find("qrDatum"), nullptr);
    EXPECT_EQ(d.Find("qrDatum")->Text, "2019.04.02");
    EXPECT_TRUE(d.Contains("Devizanem összesen"));
    EXPECT_TRUE(d.Contains("Összesen"));

    // 19004 also falls in March but is unfinished (kesz 'N'), and 19005 is incoming; neither may
    // appear.
    TqrSzlaLista byIssue(false, true, "S", QDate(2019, 3, 1), QDate(2019, 3, 31));
    const TReportDocument i = prepared(byIssue);
    EXPECT_EQ(column(*byIssue.Qry, "szla"), (QStringList{"19002", "19001", "19003"})); // by currency, then key
    EXPECT_TRUE(i.Contains("Kiadás dátuma: 2019.03.01 - 2019.03.31"));
}

TEST_F(InvoiceLists, IncomingInvoicesAndAnEmptyPeriod)
{
    TqrSzlaLista in(false, true, "B", QDate(2019, 3, 1), QDate(2019, 3, 31));
    const TReportDocument d = prepared(in);
    EXPECT_EQ(column(*in.Qry, "szla"), QStringList{"19005"});
    EXPECT_TRUE(d.Contains("Bejövő számlák"));

    // A period without invoices still gives one page with title, column heads and total, but no
    // invoice line.
    TqrSzlaLista empty(false, true, "S", QDate(2018, 1, 1), QDate(2018, 1, 31));
    const TReportDocument e = prepared(empty);
    EXPECT_EQ(e.PageCount(), 1);
    EXPECT_TRUE(e.Contains("Kiadott számlák"));
    EXPECT_TRUE(e.Contains("Bizszám"));
    EXPECT_TRUE(e.Contains("Összesen"));
    EXPECT_TRUE(e.TextItems("qrSzlastr").isEmpty());
}

TEST_F(InvoiceLists, PerPaymentTypeInsideEachCurrencyWithTheMargin)
{
    // Payment type -1 means no restriction, while 1 below leaves just the cash invoice 19001.
    TqrSzlaListaFiz r(-1, true, "S", QDate(2019, 3, 1), QDate(2019, 3, 31));
    const TReportDocument d = prepared(r);
    EXPECT_TRUE(d.Landscape);
    EXPECT_EQ(column(*r.Qry, "szla"), (QStringList{"19002", "19003", "19001"})); // EUR, then HUF Átutalás, Készpénz
    // The margin is net less registry price: 100 - 80, 2300 - 1500 and 1500 - 1000.
    EXPECT_EQ(column(*r.Qry, "haszon"), (QStringList{"20", "800", "500"}));
    EXPECT_EQ(d.TextItems("lblCsoportOssz1").size(), 2); // Devizanem összesen
    // Payment groups are nested in the currency, so Átutalás is totalled twice, once under EUR and
    // once under HUF.
    EXPECT_EQ(d.TextItems("lblCsoportOssz2").size(), 3); // Fizetési mód összesen
    EXPECT_TRUE(d.Contains("összesen"));

    TqrSzlaListaFiz one(1, true, "S", QDate(2019, 3, 1), QDate(2019, 3, 31));
    prepared(one);
    EXPECT_EQ(column(*one.Qry, "szla"), QStringList{"19001"});
    TqrSzlaListaFiz in(-1, true, "B", QDate(2019, 3, 1), QDate(2019, 3, 31));
    EXPECT_TRUE(prepared(in).Contains("Bejövő számlák"));
    EXPECT_EQ(column(*in.Qry, "szla"), QStringList{"19005"});
}

TEST_F(InvoiceLists, PerCustomerRegistryPriceAndVatCode)
{
    TqrSzlaVevoVesz c(1, true, QDate(2019, 3, 1), QDate(2019, 3, 31));
    const TReportDocument d = prepared(c);
    EXPECT_EQ(column(*c.Qry, "szla"), (QStringList{"19001", "19003"}));
    // VAT is gross less net: 1770 - 1500 and 2840 - 2300.
    EXPECT_EQ(column(*c.Qry, "afa"), (QStringList{"270", "540"}));
    EXPECT_TRUE(d.Contains("ügyfél összesen"));
    EXPECT_TRUE(d.Contains("Alfa Bt."));

    TqrSzlaNyilvAr n(false, QDate(2019, 3, 1), QDate(2019, 3, 31));
    prepared(n);
    EXPECT_EQ(column(*n.Qry, "szla"), (QStringList{"19001", "19003"}));
    EXPECT_EQ(column(*n.Qry, "haszon"), (QStringList{"500", "800"}));

    // The last day belongs to the period: 19002 was issued on 10 March and is still listed, while
    // 19003 of 20 March is not.
    TqrSzlaAfakod a(true, QDate(2019, 3, 1), QDate(2019, 3, 10));
    const TReportDocument v = prepared(a);
    // 19001 and 19002 by issue date: EUR 18 %, then HUF 27 % and 0 %
    EXPECT_EQ(column(*a.Qry, "afakod"), (QStringList{"2", "1", "7"}));
    EXPECT_EQ(column(*a.Qry, "afa"), (QStringList{"18", "270", "0"}));
    EXPECT_EQ(v.TextItems("lblCsoportOssz1").size(), 2);
    EXPECT_TRUE(v.Contains("Áfa kódonkénti összesítés"));
}

TEST_F(InvoiceLists, OrdersReservationsAndConsignment)
{
    TqrRendelLejart late(QDate(2019, 3, 15));
    prepared(late);
    EXPECT_EQ(column(*late.Qry, "mozgaz"), QStringList{"19201"});

    // Without escaping, the apostrophe would end the SQL literal. The same movement also has a
    // line for A001, which the article filter must drop; the remaining line is worth 2 * 150 =
    // 300.
    TqrFoglaltTetel quoted("O'K-1");
    const TReportDocument f = prepared(quoted);
    EXPECT_EQ(column(*quoted.Qry, "cikkszam"), QStringList{"O'K-1"});
    EXPECT_EQ(column(*quoted.Qry, "netto"), QStringList{"300"});
    EXPECT_TRUE(f.Contains("Foglalt tételek"));
    EXPECT_TRUE(f.Contains("Mindösszesen"));

    TqrBizoban one(5);
    prepared(one);
    // The loop below would pass on an empty result without checking anything, so rows are required
    // first.
    ASSERT_FALSE(one.Qry->IsEmpty());
    for (one.Qry->First(); !one.Qry->Eof(); one.Qry->Next()) {
        EXPECT_EQ(one.Qry->FieldByName("ugyfel")->AsInteger(), 5);
        EXPECT_NE(one.Qry->FieldByName("db")->AsFloat(), 0);
    }
}
