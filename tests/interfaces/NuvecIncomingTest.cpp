/*
 * Imports suppliers' invoices from the tax authority's XML and checks what lands in the database.
 * Sample documents from disk go through SzlaGenFromXML, and the tests read back the szla head, the
 * szla_sor lines, the ugyfel partner and the szla_nuvec log with SQL. Later tests drive the import
 * from the network side: NavQueryInvoiceDigest asks a fake server for a period page by page, and
 * the documents it lists are fetched and stored. The fixture points the program at temporary
 * folders and sets the fake to answer. Imports leave rows behind, so within a test the order of
 * steps and the choice of invoice numbers matter.
 */
#include "interfaces/Nuvec.h"
#include "interfaces/NuvecIncoming.h"
#include "interfaces/SzlaGenFromXML.h"

#include "Dialogs.h"
#include "FakeNavSuite.h"
#include "NavFolders.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"

#include <QDialog>
#include <QFile>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <atomic>
#include <thread>

// Lets googletest show a QString as readable text in failure messages. It has to stand in the
// global namespace, where QString itself lives, because googletest finds it by argument-dependent
// lookup.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const TFakeNavAccount &Demo = FakeNavDemoAccount;

// Loads a sample document as UTF-8 text, found relative to the fake's schema folder. Tests get a
// fresh copy at each call and may edit it with replace() before importing.
QString Doc(const char *name)
{
    QFile f(TFakeNav::SchemaDir() + "/../../interfaces/navdocs/" + name + ".xml");
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Gives back one text value, so a query that checks several columns joins them into one string
// first and a single expectation compares them together.
QString Row(const QString &sql) { return SelectStr(sql); }
} // namespace

// Fixture for the import tests. Its static helpers turn stored rows into short texts, so an
// expected invoice can be written as one literal and compared at once.
class NuvecIncoming : public WithFakeNavSuite<NuvecIncoming> {
protected:
    void SetUp() override
    {
        // The base set-up runs first because the lines below already use the temporary folder and
        // the fake server.
        WithFakeNavSuite<NuvecIncoming>::SetUp();
        UseTempNavFolders(dir, "nav work");
        fake->setMode(TFakeNav::Answer);
        // The list of failed imports is shared by the whole process. LoadsPagesOfAPeriod compares
        // it with an exact list, so entries of earlier tests have to go.
        NavImportFailures().clear();
    }
    // Adds a check to each test of this fixture: the fake server must have collected no problem
    // while the test talked to it.
    void TearDown() override { EXPECT_EQ(fake->problems(), QStringList()); }

    // The head of the incoming invoice with that number, as "column=value" texts.
    static QString Head(const QString &number)
    {
        // CONCAT_WS leaves out NULL arguments together with their separator, which would shift the
        // columns behind them. The payment deadline may be NULL, so it is turned into '-' to hold
        // its place. The LEFT JOIN keeps the head visible even if its payment type has no row in
        // fiztip.
        return Row("SELECT CONCAT_WS('|', s.szlatip, s.bejovo, u.ugyfel_nev, u.adoszam, s.netto, s.brutto, s.vat, "
                   "s.vatszorzo, f.nuvec, s.fa, s.dat_kiadva, s.dat_szallhat, COALESCE(s.dat_fizhat, '-'), "
                   "s.szla_irsz, s.szla_varos, s.szla_cim, s.szla_kozterulet, s.szla_hazszam, s.szla_hrsz) "
                   "FROM szla s JOIN ugyfel u ON u.ugyfel = s.ugyfel LEFT JOIN fiztip f ON f.fiztip = s.fiztip "
                   "WHERE s.kulso_szlaszam = " + VarToSqlStr(number) + ";");
    }
    static QString Lines(int key)
    {
        // Adding 0e0 makes a decimal column a floating-point number, which drops trailing zeros: a
        // price stored as 250.00 reads 250. The net and gross amounts stay decimals and keep
        // theirs, as in "-500.00 -590.00". With no lines GROUP_CONCAT gives NULL, which the test
        // without lines compares with an empty string.
        return Row("SELECT GROUP_CONCAT(CONCAT_WS(' ', sor, cikkszam_nev, db + 0e0, ar + 0e0, afakulcs + 0e0, netto, brutto) "
                   "ORDER BY sor SEPARATOR '; ') FROM szla_sor WHERE szla = " + QString::number(key) + ";");
    }
    static int Count(const QString &table) { return SelectInt("SELECT COUNT(*) FROM " + table + ";"); }

};

TEST_F(NuvecIncoming, DocumentsAreValidInvoiceData)
{
    // ValidateInvoiceData answers with an empty text when it finds nothing wrong, otherwise with
    // the reason. Checking the samples first keeps a broken sample from looking like an import
    // error.
    for (const char *name : {"normal", "simplified", "modification", "storno", "eur", "reverse"})
        EXPECT_EQ(TFakeNav::ValidateInvoiceData(Doc(name).toUtf8()), QString()) << name;
    for (const TFakeInvoice &i : TFakeNav::DemoInvoices())
        EXPECT_EQ(TFakeNav::ValidateInvoiceData(i.document), QString()) << i.number.toStdString();
}

TEST_F(NuvecIncoming, EachDocumentImportsWhole)
{
    // Each case names a sample, its invoice number, and the texts Head and Lines must give. In
    // "normal" the first two lines are both 101 net at 27 percent, which makes 128.27, yet their
    // gross amounts are 129 and 128, so rounding each line by itself would not give them. The
    // lines add up to the head: 101 + 101 + 3000 + 1000 + 500 = 4702 net, and 129 + 128 + 3150 +
    // 1180 + 500 = 5087 gross.
    const struct {
        const char *doc, *number, *head, *lines;
    } cases[] = {
        {"normal", "ERD-2026/000123",
         "B|I|Erdős & Fiai Kereskedelmi Kft.|13579246213|4702.00|5087.00|HUF|1|TRANSFER|N|2026-12-01|2026-11-30|"
         "2026-12-09|1117|Budapest|Hunyadi János|Út|12|1234/5",
         "1 Csavar M8 & Anya Horganyzott, 100 Darabos Kis 1 101 27 101.00 129.00; 2 Alátét M8 1 101 27 101.00 128.00; "
         "3 Szakkönyv 2 1500 5 3000.00 3150.00; 4 Péksütemény 4 250 18 1000.00 1180.00; 5 Postai Bélyeg 1 500 0 500.00 500.00"},
        {"simplified", "NY-2026-77",
         "B|I|Kisbolt Őrség|24682468102|100.00|127.00|HUF|1|CASH|N|2026-12-02|2026-12-02|2026-12-02|9941|"
         "Őriszentpéter|Fő Utca 1.|||",
         "1 Ásványvíz 1 99.9998 27 100.00 127.00"},
        {"modification", "ERD-2026/000124",
         "B|I|Erdős & Fiai Kereskedelmi Kft.|13579246213|-500.00|-590.00|HUF|1|TRANSFER|N|2026-12-03|2026-11-30|"
         "2026-12-09|1117|Budapest|Hunyadi János Út 12.|||",
         "1 Péksütemény Visszáru -2 250 18 -500.00 -590.00"},
        {"storno", "ERD-2026/000125",
         "B|I|Erdős & Fiai Kereskedelmi Kft.|13579246213|-3000.00|-3150.00|HUF|1|TRANSFER|N|2026-12-03|2026-11-30|"
         "2026-12-09|1117|Budapest|Hunyadi János Út 12.|||",
         "1 Szakkönyv Sztornó -2 1500 5 -3000.00 -3150.00"},
        {"eur", "INV/2026/EU/0042",
         "B|I|Softhouse Hungary Zrt.|11335577242|110.00|139.70|EUR|395.5|CARD|N|2026-12-04|2026-12-04|2026-12-04|"
         "1138|Budapest|Váci Út 99.|||",
         "1 Szoftverlicenc 3 33.33 27 99.99 126.99; 2 Támogatás 1 10.01 27 10.01 12.71"},
        {"reverse", "FA-2026-0815",
         "B|I|Beton & Vas Építőipari Kft.|22446688207|620150.00|620150.00|HUF|1|CASH|I|2026-12-05|2026-12-05|"
         "2026-12-20|8000|Székesfehérvár|Palotai|Út|88|",
         "1 Zsaluzás Átalánydíj 1 150 0 150.00 150.00; 2 Betonacél 2 310000 0 620000.00 620000.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.doc);
        const QString text = Doc(c.doc);
        // Counted afresh for each document, because the import before may have added a partner.
        const int partners = Count("ugyfel");
        const int key = SzlaGenFromXML(text, true, false);
        // Stops the test here on failure, since the checks below look rows up by this key.
        ASSERT_GT(key, 0);
        EXPECT_EQ(Head(c.number), QString::fromUtf8(c.head));
        EXPECT_EQ(Lines(key), QString::fromUtf8(c.lines));
        // The log must hold the document exactly as it was passed in, not a rebuilt or trimmed
        // form.
        EXPECT_EQ(Row("SELECT xmltext FROM szla_nuvec WHERE tipus = 4 AND szla = " + QString::number(key) + ";"), text);
        // The same supplier twice is one partner.
        const bool known = QByteArray(c.doc) == "modification" || QByteArray(c.doc) == "storno";
        // This relies on the order of the cases: "modification" and "storno" carry the supplier of
        // "normal", so "normal" has to be imported before them. The other samples bring a supplier
        // of their own and raise the count by one.
        EXPECT_EQ(Count("ugyfel"), partners + (known ? 0 : 1));
        // Imported once: the same document again makes nothing.
        EXPECT_EQ(SzlaGenFromXML(text, true, false), 0);
        // A return value of 0 alone would not show that no second head was written, so the rows
        // are counted too.
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla WHERE kulso_szlaszam = " + VarToSqlStr(c.number) + ";"), 1);
    }
}

TEST_F(NuvecIncoming, EdgeCases)
{
    // Kept unchanged as the base for the variations below. Each takes a copy and gives it its own
    // invoice number, since a number already imported from the same supplier would return 0.
    const QString normal = Doc("normal");
    // A stored tax number with hyphens is found by its first eight digits.
    ExecSql("INSERT INTO ugyfel (ugyfel_nev, adoszam) VALUES ('Régi Szállító', '55667788-2-13');");
    const int old = SelectInt("SELECT LAST_INSERT_ID();");
    int partners = Count("ugyfel");
    QString t = normal;
    // The document now carries the eight digits 55667788, while the stored partner has
    // 55667788-2-13. A plain comparison of the two texts would miss the partner and add a second
    // one.
    t.replace("13579246", "55667788").replace("ERD-2026/000123", "KOTOJEL-1");
    int key = SzlaGenFromXML(t, true, false);
    EXPECT_EQ(Count("ugyfel"), partners);
    EXPECT_EQ(SelectInt("SELECT ugyfel FROM szla WHERE szla = " + QString::number(key) + ";"), old);

    // No tax number: a new partner at every import.
    partners = Count("ugyfel");
    for (const char *number : {"ADONELKUL-1", "ADONELKUL-2"}) {
        t = normal;
        // The three parts of the supplier's tax number are all removed. With nothing to match on,
        // two imports from the same supplier name give two partners, as the counts below expect.
        t.replace("<base:taxpayerId>13579246</base:taxpayerId>", "")
            .replace("<base:vatCode>2</base:vatCode>", "")
            .replace("<base:countyCode>13</base:countyCode>", "")
            .replace("ERD-2026/000123", number);
        EXPECT_GT(SzlaGenFromXML(t, true, false), 0);
    }
    EXPECT_EQ(Count("ugyfel"), partners + 2);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE adoszam = '' AND ugyfel_nev = 'Erdős & Fiai Kereskedelmi Kft.';"), 2);

    // No lines: head, log and the document's totals.
    t = normal;
    // The dot must match line breaks here, because the invoiceLines element spans many lines of
    // the document.
    t.replace(QRegularExpression("<invoiceLines>.*</invoiceLines>", QRegularExpression::DotMatchesEverythingOption), "")
        .replace("ERD-2026/000123", "SORNELKUL-1");
    key = SzlaGenFromXML(t, true, false);
    // Without lines there is nothing to add up, so 4702.00 and 5087.00 can only come from the
    // totals the document itself states.
    EXPECT_EQ(Row("SELECT CONCAT(netto, '/', brutto) FROM szla WHERE szla = " + QString::number(key) + ";"), "4702.00/5087.00");
    EXPECT_EQ(Lines(key), QString());
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla_nuvec WHERE tipus = 4 AND szla = " + QString::number(key) + ";"), 1);

    // Unreadable dates: the zero date; a payment deadline before 1900 is none.
    t = normal;
    t.replace("<invoiceIssueDate>2026-12-01</invoiceIssueDate>", "<invoiceIssueDate>jövő hét</invoiceIssueDate>")
        .replace(QRegularExpression("<paymentDate>[^<]*</paymentDate>"), "")
        .replace("ERD-2026/000123", "DATUM-1");
    key = SzlaGenFromXML(t, true, false);
    // COALESCE is needed because CONCAT gives NULL as soon as one argument is NULL, which would
    // hide the issue date as well.
    EXPECT_EQ(Row("SELECT CONCAT(dat_kiadva, '/', COALESCE(dat_fizhat, '-')) FROM szla WHERE szla = " + QString::number(key) + ";"),
              "1899-12-30/-");

    // The authority's numbers take 50 characters: stored whole and found again.
    const QString longNumber = "HOSSZU/" + QString(43, 'X');
    t = normal;
    t.replace("ERD-2026/000123", longNumber);
    EXPECT_GT(SzlaGenFromXML(t, true, false), 0);
    // The lookup gets the tax number with hyphens while the document holds its parts in separate
    // elements. A number cut short on storing would not be found here, and the second import below
    // would then create a duplicate.
    EXPECT_GT(FindImportedInvoice(longNumber, "13579246-2-13", true), 0);
    EXPECT_EQ(SzlaGenFromXML(t, true, false), 0);
}

TEST_F(NuvecIncoming, FailureLeavesNothing)
{
    QString t = Doc("normal");
    // The quantity belongs to the fourth line of the sample and is too large to be stored. The
    // supplier's number is changed to a new one on purpose: a partner left behind by the failed
    // import would then show up in the count.
    t.replace("ERD-2026/000123", "HIBAS-1").replace("13579246", "99887766").replace("<quantity>4</quantity>", "<quantity>99999999999999</quantity>");
    const int heads = Count("szla"), partners = Count("ugyfel"), logs = Count("szla_nuvec");
    EXPECT_ANY_THROW(SzlaGenFromXML(t, true, false));
    EXPECT_EQ(Count("szla"), heads);
    EXPECT_EQ(Count("ugyfel"), partners);
    EXPECT_EQ(Count("szla_nuvec"), logs);
}

// Two connections race for the same invoice. The guard is a row lock on szlabetoltes_zar: the
// import has to wait until the other transaction commits and only then look for the number,
// otherwise both would write the invoice.
TEST_F(NuvecIncoming, AnotherWorkstationsImportIsWaitedForAndSeen)
{
    ExecSql("INSERT INTO ugyfel (ugyfel_nev, adoszam) VALUES ('Két Gép Kft.', '97531864-2-13');");
    QString t = Doc("normal");
    t.replace("ERD-2026/000123", "KET-GEP-1").replace("13579246", "97531864");
    std::atomic<bool> locked = false;
    // The other workstation holds the guard while it writes the same invoice.
    std::thread other([&] {
        // Qt allows a database connection to be used only in the thread that created it, so the
        // other workstation opens its own with the same parameters.
        TMySQLDatabase conn;
        conn.SetParams(db->params());
        conn.Open();
        QSqlQuery q(conn.Db());
        q.exec("START TRANSACTION");
        q.exec("SELECT szlabetoltes_zar FROM szlabetoltes_zar WHERE szlabetoltes_zar = 1 FOR UPDATE");
        locked = true;
        // The invoice is inserted only after this pause. An import that did not wait for the lock
        // would find no such number during the pause and create a head of its own.
        QThread::msleep(700);
        q.exec("INSERT INTO szla (szlatip, bejovo, ugyfel, kulso_szlaszam) SELECT 'B', 'I', ugyfel, 'KET-GEP-1' "
               "FROM ugyfel WHERE adoszam = '97531864-2-13'");
        q.exec("COMMIT");
    });
    // The import may start only once the lock is held. Starting earlier, it could take the guard
    // first, import the invoice and return its key instead of 0.
    while (!locked)
        QThread::msleep(10);
    EXPECT_EQ(SzlaGenFromXML(t, true, false), 0);
    other.join();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla WHERE kulso_szlaszam = 'KET-GEP-1';"), 1);
}

TEST_F(NuvecIncoming, OnePaymentTypeIsTakenWithoutAsking)
{
    // Keeps a copy of the payment types, since the next statement leaves only type 2 in the table.
    ExecSql("CREATE TABLE fiztip_mentes AS SELECT * FROM fiztip;");
    ExecSql("DELETE FROM fiztip WHERE fiztip <> 2;");
    QString t = Doc("simplified");
    t.replace("NY-2026-77", "EGYFIZ-1").replace("<exchangeRate>1</exchangeRate>",
                                               "<exchangeRate>1</exchangeRate><paymentDate>2026-12-10</paymentDate>");
    bool asked = false;
    // If a dialog does open, it is noted and rejected, so the test goes on and reports a failure
    // instead of hanging on a question.
    OnModal([&](QDialog *d) { asked = true; d->reject(); }, 1500);
    const int key = SzlaGenFromXML(t, true, true);
    // The payment types go back before the second import below, which expects type 1 again.
    ExecSql("DELETE FROM fiztip;");
    ExecSql("INSERT INTO fiztip SELECT * FROM fiztip_mentes;");
    ExecSql("DROP TABLE fiztip_mentes;");
    EXPECT_FALSE(asked);
    EXPECT_EQ(SelectInt("SELECT fiztip FROM szla WHERE szla = " + QString::number(key) + ";"), 2);
    // Not interactive, no method: the default type's code.
    t.replace("EGYFIZ-1", "EGYFIZ-2");
    // The new number is needed because EGYFIZ-1 is already stored and importing it again would
    // return 0.
    EXPECT_EQ(SelectInt("SELECT fiztip FROM szla WHERE szla = " + QString::number(SzlaGenFromXML(t, true, false)) + ";"), 1);
}

// Checks the parsed values in memory, before any database column rounds them. The rate is a
// fraction here, 0.27, while the stored line reads 27. Dividing 127 by 1.27 would give a unit
// price of exactly 100, so the expected 99.9998 shows that the price is not found that way.
TEST_F(NuvecIncoming, SimplifiedVatContent)
{
    TSzla h;
    QVector<TSzlaSor> lines;
    ReadInvoiceData(Doc("simplified"), true, h, lines);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_DOUBLE_EQ(lines[0].afakulcs, 0.27);
    EXPECT_NEAR(lines[0].ar, 99.9998, 1e-9);
    // The same head and line list are used again on purpose. Two lines are expected, so reading
    // has to empty the list first; appending would give three.
    ReadInvoiceData(Doc("reverse"), true, h, lines);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0].db, 1);
    EXPECT_EQ(lines[0].ar, 150);
    EXPECT_TRUE(h.forditott);
}

// Loads a period of six invoices, five good and one damaged, in pages of two. It checks that the
// pages are asked for in turn, that one bad document does not stop the others, and that a repeated
// load fetches only what is still missing.
TEST_F(NuvecIncoming, LoadsPagesOfAPeriod)
{
    const QDate day(2026, 11, 10);
    const QList<TFakeNav::TLine> line{{"Csavar", 10, 12.5, 27}};
    QStringList numbers;
    for (int n = 1; n <= 5; ++n) {
        TFakeInvoice i;
        // The ampersand has to survive escaping in the digest, in the request for the document and
        // in the document itself, or the invoice is not found again.
        i.number = QString("LAP-%1 & co").arg(n);
        i.supplierTaxNumber = QString("7000000%1").arg(n);
        i.supplierName = QString::fromUtf8("Lapozó Szállító %1 Kft.").arg(n);
        i.issueDate = day.addDays(n).toString("yyyy-MM-dd");
        i.document = TFakeNav::InvoiceDocument(i.number, i.supplierTaxNumber, i.supplierName, i.issueDate, line);
        // Even numbers are sent compressed and odd ones plain, so a single load covers both forms.
        i.compressed = n % 2 == 0;
        fake->addInvoice(i);
        numbers << i.number;
    }
    TFakeInvoice broken;
    broken.number = "LAP-ROSSZ";
    broken.supplierTaxNumber = "70000009";
    broken.supplierName = "Rossz";
    broken.issueDate = day.addDays(2).toString("yyyy-MM-dd");
    broken.compressed = true;
    // Marked as compressed, but its content is plain text that cannot be unpacked. The digest
    // lists it like any other invoice; only fetching its data fails.
    broken.content = QByteArray("nem tomoritett").toBase64();
    fake->addInvoice(broken);
    fake->setDigestPageSize(2);

    // The page argument works both ways: it goes in as the page wanted and comes back as the
    // number of pages. That is why the count is saved after the first call and page is set again
    // before each further one.
    auto load = [&] {
        int page = 1;
        QString message;
        NavQueryInvoiceDigest(false, page, nullptr, day, day.addDays(30), message, nullptr);
        const int pages = page;
        for (int p = 2; p <= pages; ++p) {
            page = p;
            NavQueryInvoiceDigest(false, page, nullptr, day, day.addDays(30), message, nullptr);
        }
        return pages;
    };
    const int digests = fake->requestsOf("queryInvoiceDigest");
    // Six invoices at two to a page make three pages, and three digest requests.
    EXPECT_EQ(load(), 3);
    EXPECT_EQ(fake->requestsOf("queryInvoiceDigest"), digests + 3);
    const QString last = QString::fromUtf8(fake->lastRequest("queryInvoiceDigest"));
    EXPECT_TRUE(last.contains("<page>3</page>"));
    // Thirty days after 10 November is 10 December; both ends of the period go into the request.
    EXPECT_TRUE(last.contains("<dateFrom>2026-11-10</dateFrom>") && last.contains("<dateTo>2026-12-10</dateTo>"));
    EXPECT_EQ(TFakeNav::Validate(fake->lastAnswer("queryInvoiceDigest")), QString());
    EXPECT_EQ(TFakeNav::Validate(fake->lastAnswer("queryInvoiceData")), QString());
    // Each line is 10 pieces at 12.5, so 125 net. With 27 percent VAT that is 158.75, which
    // arrives as a whole 159 gross.
    for (int n = 1; n <= 5; ++n)
        EXPECT_EQ(Row("SELECT CONCAT(u.ugyfel_nev, '/', s.netto, '/', s.brutto) FROM szla s JOIN ugyfel u "
                      "ON u.ugyfel = s.ugyfel WHERE s.kulso_szlaszam = " + VarToSqlStr(numbers[n - 1]) + ";"),
                  QString::fromUtf8("Lapozó Szállító %1 Kft./125.00/159.00").arg(n));
    EXPECT_EQ(NavImportFailures(), QStringList{"LAP-ROSSZ"});

    // A second load fetches none of the imported ones again.
    const int fetched = fake->requestsOf("queryInvoiceData"), heads = Count("szla");
    NavImportFailures().clear();
    load();
    // The one extra request is for LAP-ROSSZ. It was never stored, so a later load tries it again.
    EXPECT_EQ(fake->requestsOf("queryInvoiceData"), fetched + 1);
    EXPECT_EQ(Count("szla"), heads);
}

// The supplier's tax number belongs only in a request for an incoming invoice, and there as its
// first eight digits. For an outgoing one the whole element has to be missing.
TEST_F(NuvecIncoming, OutboundAsksWithoutSupplier)
{
    QString message;
    NavQueryInvoiceData("SAJAT-1", "12345678-2-41", false, false, message, nullptr);
    const QString asked = QString::fromUtf8(fake->lastRequest("queryInvoiceData"));
    EXPECT_TRUE(asked.contains("<invoiceDirection>OUTBOUND</invoiceDirection>"));
    EXPECT_FALSE(asked.contains("supplierTaxNumber"));
    NavQueryInvoiceData("SAJAT-1", "24681357-2-41", true, false, message, nullptr);
    EXPECT_TRUE(QString::fromUtf8(fake->lastRequest("queryInvoiceData")).contains("<supplierTaxNumber>24681357</supplierTaxNumber>"));
}

TEST_F(NuvecIncoming, NoAnswerEndsTheLoad)
{
    fake->setMode(TFakeNav::NoAnswer);
    // Shortens the wait for an answer, so the silent server costs the test about three seconds.
    NavAnswerWaitMs = 3000;
    const int heads = Count("szla");
    int page = 1;
    QString message;
    try {
        NavQueryInvoiceDigest(false, page, nullptr, QDate(2026, 11, 1), QDate(2026, 11, 30), message, nullptr);
        // Reached only if the call returns normally; a silent server has to raise an error, not
        // look like an empty period.
        ADD_FAILURE() << "no error";
    } catch (const EAppError &e) {
        EXPECT_EQ(e.message(), NavNoAnswerMessage(-1));
    }
    EXPECT_EQ(Count("szla"), heads);
}

TEST_F(NuvecIncoming, GunzipIsCapped)
{
    // A megabyte of one letter packs to a few kilobytes; unpacked beyond the cap it is refused.
    const QByteArray big(1 << 20, 'a');
    const QByteArray packed = TFakeNav::Gzip(big);
    EXPECT_LT(packed.size(), 10000);
    // The unpacked size is 2^20 bytes. A cap of 2^21 lets it through whole, while 2^19 is half of
    // it and gives an empty result rather than the first half. Input that is not gzip gives the
    // same empty result, so a caller cannot tell the two cases apart.
    EXPECT_EQ(GunzipLimited(packed, 1 << 21), big);
    EXPECT_EQ(GunzipLimited(packed, 1 << 19), QByteArray());
    EXPECT_EQ(GunzipLimited(QByteArray("nem gzip"), 1 << 22), QByteArray());
}
