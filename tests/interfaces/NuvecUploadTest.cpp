/*
 * Drives the NAV invoice reporting code end to end against a local fake of the authority, a fake
 * relay and a test database. A typical test copies a demo invoice under a key of its own, bends it
 * with SQL, calls the build, upload or status function, and then reads the result back from the
 * invoice row, the log table, the work folder, the fakes' counters and the message boxes. The
 * fakes live for the whole suite and keep whatever mode was last set, so each test starts from the
 * defaults restored in SetUp. Settings exist both in the beallit table and in the global Beall,
 * and the tests change the one, the other or both, depending on the path under test.
 */
#include "NavFolders.h"
#include "interfaces/DocumentServices.h"
#include "interfaces/ElolegKeres.h"
#include "interfaces/MakeXml.h"
#include "interfaces/Nuvec.h"

#include "FakeNav.h"
#include "FakeRelay.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "platform/dataset/Query.h"

#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace {
// The fake authority is created with this account, and the hand-made upload further down decrypts
// its exchange token with exchangeKey from it, so both ends must use the same object.
const TFakeNavAccount Demo{"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA", "1234MINTAKULCS99",
                           "12345678"};
} // namespace

// Fixture holding the shared fakes and the helpers that create and build invoices. Copies are told
// apart by key alone, so a new test should take a key range not used elsewhere here.
class NuvecUpload : public WithWriterSuite<NuvecUpload> {
protected:
    // The order matters: the base class must have opened db before the UPDATE, certs must exist
    // before the fake gets a path inside it, and both fakes must exist before their curl command
    // and base address are written into the settings row.
    static void SetUpTestSuite()
    {
        WithWriterSuite<NuvecUpload>::SetUpTestSuite();
        certs = new QTemporaryDir;
        fake = new TFakeNav(certs->filePath("cert"), Demo);
        relay = new TFakeRelay;
        // The relay id holds accented letters, a space and an ampersand on purpose: RelayMode
        // checks that they reach the relay percent-encoded.
        db->exec("UPDATE beallit SET curlindit = '" + fake->curlCommand() + "', nuvecserver = 'N', nuvecserver_lnk = '" +
                 relay->base() + "', nuvecserver_id = 'ügyfél 7&x';");
    }
    // Reverse order of creation: the fakes go before the directory that holds the certificate
    // path, and the base class is torn down last.
    static void TearDownTestSuite()
    {
        delete relay;
        delete fake;
        delete certs;
        WithWriterSuite<NuvecUpload>::TearDownTestSuite();
    }
    // Restores what an earlier test may have left behind, in the settings table, in memory and in
    // the fakes. A test that changes some other setting has to put it back itself.
    void SetUp() override
    {
        WithWriterSuite<NuvecUpload>::SetUp();
        work = UseTempNavFolders(dir, "nav");
        // The folder and the relay switch are written to the table here, while the next line sets
        // the in-memory switch, so both views agree that invoices go straight to the authority.
        db->exec("UPDATE beallit SET nuvecutvonal = " + VarToSqlStr(work) + ", nuvecserver = 'N';");
        Beall.ProgramSettings.nuvecserver = false;
        Beall.ConnectionNo = 1;
        // A fresh host object also drops the refreshTimer pointer, which StatusAnswersAreFinal
        // sets to a timer on its own stack; that timer is gone once the test returns.
        NavHost = TNavHost();
        NavQueryTransactionStatusHook = nullptr;
        fake->setMode(TFakeNav::Answer);
        fake->setStatus("DONE");
        // With one poll the first status query already gets the final answer; tests that want to
        // see PROCESSING raise this number.
        fake->setPollsUntilDone(1);
        fake->setRefuseUploads(false);
        relay->setMode(TFakeRelay::Answer);
    }
    // The fake collects what it found wrong with the requests it received, so a test fails here
    // even if its own checks passed.
    void TearDown() override { EXPECT_EQ(fake->problems(), QStringList()); }

    // A copy of demo invoice 720 (open, domestic business buyer) with its lines, changed by sql
    // (":k" stands for the new key).
    int Copy(int key, const QString &sql = QString(), int from = 720)
    {
        // Going through temporary tables copies all columns without naming them and lets the key
        // be changed before the row goes back, where the old key would collide. arg(key) fills
        // each %1 and arg(from) each %2: Copy(7300) reads rows with szla = 720 and inserts them
        // with 7300, which also becomes szlaszam.
        db->exec(QString("DROP TEMPORARY TABLE IF EXISTS t1, t2;"
                         "CREATE TEMPORARY TABLE t1 SELECT * FROM szla WHERE szla = %2;"
                         "UPDATE t1 SET szla = %1, szlaszam = %1;"
                         "INSERT INTO szla SELECT * FROM t1;"
                         "CREATE TEMPORARY TABLE t2 SELECT * FROM szla_sor WHERE szla = %2;"
                         "UPDATE t2 SET szla = %1;"
                         "INSERT INTO szla_sor SELECT * FROM t2;")
                     .arg(key)
                     .arg(from));
        // Runs after both inserts, so the caller's SQL can change the header as well as the lines.
        // The key is put in by plain text replacement, in all places where :k occurs, so one
        // string may hold several statements.
        if (!sql.isEmpty())
            db->exec(QString(sql).replace(":k", QString::number(key)));
        return key;
    }
    // The built document of an invoice, and whether the build passed its checks.
    QByteArray Build(int invoice, bool &ok)
    {
        // Calls the builder directly, without the upload path, so the fake authority is not
        // involved and the invoice need not be closed.
        Tfrm_Nuvec form;
        TXml x;
        // The writer has to be attached before the build, because the finished text is read from x
        // and not from the form.
        form.writer = &x;
        form.Open(invoice);
        // A failed build still returns whatever was written so far; callers have to look at ok
        // before they trust the document.
        ok = NavBuildInvoiceData(form);
        form.Close();
        return x.GetXml(false).toUtf8();
    }
    QString Str(const QString &sql) { return SelectStr(sql); }

    // Static because creating the fakes once per suite is enough; their state therefore carries
    // over between tests until SetUp resets it.
    static inline QTemporaryDir *certs = nullptr;
    static inline TFakeNav *fake = nullptr;
    static inline TFakeRelay *relay = nullptr;
    // Work folder of the current test, set anew in SetUp; request and answer files are expected in
    // its Tmp subfolder.
    QString work;
};

// Builds one invoice per row and checks it against the schema, then looks for the fragments that
// make that kind of document what it is. The rows depend on their order, because the modifications
// of 722 count the earlier ones in the chain.
TEST_F(NuvecUpload, EveryKindOfDocumentValidates)
{
    const struct {
        const char *what;
        int key;
        // Rows that set netto and brutto to 0 make the builder work the amounts out from price and
        // quantity. In the cash row 5 pieces at 1003 with 27 % VAT give 5015 * 1.27 = 6369.05,
        // which must not be rounded to 6370. In the EUR row a net of 20000 at a rate of 400 gives
        // 8000000.00 HUF.
        QString sql;
        // Fragments that must and must not occur. The absent ones matter where a valid document
        // could still say too much, such as the name and address of a private person.
        QStringList contains, absent;
    } cases[] = {
        {"normal", 7100, "", {"<customerVatStatus>DOMESTIC</customerVatStatus>", "<base:taxpayerId>24681357</base:taxpayerId>",
                              "<lineExpressionIndicator>true</lineExpressionIndicator>", "<productCodeCategory>VTSZ</productCodeCategory>",
                              "<supplierBankAccountNumber>11111111-22222222-33333333</supplierBankAccountNumber>"},
         {"invoiceReference"}},
        {"27, 18, 5 and 0 % exempt", 7101,
         "INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, afakod) VALUES"
         " (:k, 3, 'A1', 'Tej', 1, 'L', 100, 18, 2), (:k, 4, 'A2', 'Kenyér', 1, 'DB', 100, 5, 3),"
         " (:k, 5, 'A3', 'Oktatás', 1, 'DB', 100, 0, 6);",
         {"<vatPercentage>0.18</vatPercentage>", "<vatPercentage>0.05</vatPercentage>", "<case>TAM</case>"}, {}},
        {"EUR", 7102, "UPDATE szla SET vat = 'EUR', vatszorzo = 400 WHERE szla = :k;",
         {"<currencyCode>EUR</currencyCode>", "<exchangeRate>400.000</exchangeRate>", "<lineNetAmountHUF>8000000.00</lineNetAmountHUF>"}, {}},
        {"domestic reverse charge", 7103, "UPDATE szla_sor SET afakulcs = 0, afakod = 21, netto = 0, brutto = 0 WHERE szla = :k;",
         {"<vatDomesticReverseCharge>true</vatDomesticReverseCharge>"}, {}},
        {"AAM and out of scope", 7104, "UPDATE szla_sor SET afakulcs = 0, afakod = IF(sor = 1, 7, 17), netto = 0, brutto = 0 WHERE szla = :k;",
         {"<vatExemption>", "<case>AAM</case>", "<vatOutOfScope>", "<case>ATK</case>"}, {}},
        {"margin scheme", 7105, "UPDATE szla_sor SET afakulcs = 0, afakod = 18, netto = 0, brutto = 0 WHERE szla = :k;",
         {"<marginSchemeIndicator>SECOND_HAND</marginSchemeIndicator>"}, {}},
        {"reversal W", 7106, "UPDATE szla SET szlatip = 'W', eredeti = 722 WHERE szla = :k; UPDATE szla_sor SET db = -db, netto = -netto, brutto = -brutto WHERE szla = :k;",
         {"<originalInvoiceNumber>SN000722</originalInvoiceNumber>", "<modificationIndex>1</modificationIndex>",
          "<lineOperation>CREATE</lineOperation>", "<lineNumberReference>2</lineNumberReference>", "<lineNumberReference>3</lineNumberReference>"}, {}},
        {"modification with lines, second in the chain", 7107,
         "UPDATE szla SET nav1 = 'OK', trid = 'TR7106', nav2 = 'DONE' WHERE szla = 7106; UPDATE szla SET szlatip = 'J', eredeti = 722 WHERE szla = :k;",
         {"<modificationIndex>2</modificationIndex>", "<lineNumberReference>4</lineNumberReference>",
          "<modifyWithoutMaster>false</modifyWithoutMaster>"}, {}},
        {"modifying document X", 7108, "UPDATE szla SET szlatip = 'X', eredeti = 722 WHERE szla = :k;",
         {"<vatPercentage>0.00</vatPercentage>", "<invoiceReference>"}, {"<invoiceLines>"}},
        {"advance settlement", 7109, "UPDATE szla_sor SET eloleg = 'I', elolegszla = 722, db = -1 WHERE szla = :k AND sor = 2;",
         {"<advanceOriginalInvoice>SN000722</advanceOriginalInvoice>", "<advanceIndicator>true</advanceIndicator>"}, {}},
        {"advance invoice", 7110, "UPDATE szla_sor SET eloleg = 'I' WHERE szla = :k;", {"<advanceIndicator>true</advanceIndicator>"},
         {"advancePaymentData"}},
        {"cash invoice, amounts unrounded", 7111, "UPDATE szla SET fiztip = 1 WHERE szla = :k; UPDATE szla_sor SET ar = 1003, netto = 0, brutto = 0 WHERE szla = :k AND sor = 2;",
         {"<paymentMethod>CASH</paymentMethod>", "<lineGrossAmountNormal>6369.05</lineGrossAmountNormal>"}, {}},
        {"EU buyer", 7112, "UPDATE szla SET orszag = 'DE', adoszam = '', kozadoszam = 'DE123456789', szla_varos = 'Berlin' WHERE szla = :k;",
         {"<customerVatStatus>OTHER</customerVatStatus>", "<communityVatNumber>DE123456789</communityVatNumber>"}, {}},
        {"private person", 7113, "UPDATE szla SET maganszemely = 'I', adoszam = '' WHERE szla = :k;",
         {"<customerVatStatus>PRIVATE_PERSON</customerVatStatus>"}, {"<customerName>", "<customerAddress>"}},
        {"VAT-group member", 7114, "UPDATE szla SET adoszam = '24681357-4-13', adoszam2 = '17777777-5-44' WHERE szla = :k;",
         {"<groupMemberTaxNumber>", "<base:taxpayerId>17777777</base:taxpayerId>"}, {}},
        // 722 (1 line) and the reported 7106 (2 lines) stand at the authority; 7107 and 7108 were never sent.
        {"modification after ones never sent", 7115,
         "UPDATE szla SET nav1 = 'OK', trid = 'TR7107', nav2 = 'ABORTED' WHERE szla = 7107; UPDATE szla SET szlatip = 'J', eredeti = 722 WHERE szla = :k;",
         {"<modificationIndex>2</modificationIndex>", "<lineNumberReference>4</lineNumberReference>",
          "<lineNumberReference>5</lineNumberReference>"},
         {"<lineNumberReference>6</lineNumberReference>"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        bool ok = false;
        const QByteArray xml = Build(Copy(c.key, c.sql), ok);
        // EXPECT and not ASSERT, so one bad row does not hide the rest, and the later rows of the
        // chain still get their predecessors.
        EXPECT_TRUE(ok);
        // An empty string means the validator found no errors; on failure the whole document is
        // printed.
        EXPECT_EQ(TFakeNav::ValidateInvoiceData(xml), "") << xml.toStdString();
        for (const QString &s : c.contains)
            EXPECT_TRUE(xml.contains(s.toUtf8())) << s.toStdString();
        for (const QString &s : c.absent)
            EXPECT_FALSE(xml.contains(s.toUtf8())) << s.toStdString();
    }
    // None of the builds may have opened a message box, since these documents are all acceptable.
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// The counterpart of the test above: the builder itself must reject data that would give an
// invalid document, and tell the user why in exactly one message.
TEST_F(NuvecUpload, DocumentsTheSchemaRefusesAreNotBuilt)
{
    const struct {
        const char *what;
        QString sql, message;
    } cases[] = {
        {"group member without group number", "UPDATE szla SET adoszam = '24681357-4-13', adoszam2 = '' WHERE szla = :k;",
         "Áfacsoport tag vevőnél hiányzik a csoport azonosító adószáma."},
        {"0 % code outside the table", "UPDATE szla_sor SET afakulcs = 0, afakod = 1, netto = 0, brutto = 0 WHERE szla = :k AND sor = 1;",
         "A(z) 1. ÁFA kód 0 %-os kulcsa nem jelenthető a NAV online számlában (1. tétel)."},
        {"bank account of 20 digits", "UPDATE szla SET tbank = '1111111122222222333' WHERE szla = :k;",
         "Nem megfelelő bankszámlaszám: 11111111-22222222-333"},
        {"supplier without street", "UPDATE tulajdonos SET cim = '', kozterulet = '', hazszam = '';", "Nem megfelelő vevő cím"},
    };
    int key = 7200;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // A script of its own for each row, so that texts() holds the messages of this build
        // alone.
        MessageBoxScript shown;
        const QString owner = "SELECT cim, kozterulet, hazszam FROM tulajdonos";
        // Read before Copy runs, because the last row's SQL empties the supplier's address in
        // tulajdonos, a table shared by all invoices and not part of the copy.
        const QSqlRecord saved = SelectRecord(owner);
        // Starts as true, so the false expected below has to come from the build.
        bool ok = true;
        Build(Copy(++key, c.sql), ok);
        EXPECT_FALSE(ok);
        EXPECT_EQ(shown.texts(), QStringList{c.message});
        // Put back after each row, whether or not it touched the supplier; otherwise later builds
        // would fail on the missing address. The values are taken by position, in the column order
        // of the SELECT.
        db->exec("UPDATE tulajdonos SET cim = " + VarToSqlStr(saved.value(0).toString()) + ", kozterulet = " +
                 VarToSqlStr(saved.value(1).toString()) + ", hazszam = " + VarToSqlStr(saved.value(2).toString()) + ";");
    }
}

TEST_F(NuvecUpload, BankAccountAndProductCode)
{
    // Digits are regrouped by eights after spaces are dropped, so 16 digits give two groups and 24
    // give three. A value with letters in it comes back untouched, spaces included, and a too
    // short number keeps both separators with nothing between them.
    const QList<QPair<QString, QString>> banks = {{"", ""},
                                                  {"1111 1111 2222 2222", "11111111-22222222"},
                                                  {"111111112222222233333333", "11111111-22222222-33333333"},
                                                  {"hu42 1177 3016", "hu42 1177 3016"},
                                                  {"12345", "12345--"}};
    for (const auto &[in, out] : banks)
        EXPECT_EQ(FormatBankAccount(in), out) << in.toStdString();
    // The category is trimmed and upper-cased, and the value loses its spaces and hyphens: "8467
    // 21-10" becomes "84672110". If the category is unknown or either part is empty, both come
    // back empty, so half a code is not reported.
    const struct {
        QString category, value, category2, value2;
    } codes[] = {{"vtsz", "8467 21-10", "VTSZ", "84672110"}, {"szj ", "1234", "SZJ", "1234"},
                 {"ÁRU", "1", "", ""},                     {"", "1", "", ""},
                 {"VTSZ", "", "", ""},                     {"TESZ", "12", "TESZ", "12"}};
    // Taken by value because the function rewrites both arguments in place and the table is const.
    for (auto c : codes) {
        NormalizeProductCode(c.category, c.value);
        EXPECT_EQ(c.category, c.category2);
        EXPECT_EQ(c.value, c.value2);
    }
}

// Follows one invoice through its normal life: closing uploads it, two status queries bring it to
// its final state, and closing it again does nothing.
TEST_F(NuvecUpload, ClosingReportsAndTheStatusFollows)
{
    const int key = Copy(7300, "UPDATE szla SET szlatip = 'S', betujel = 'N/1' WHERE szla = :k;");
    // Two polls make the intermediate state visible: the first query stores PROCESSING, the second
    // DONE.
    fake->setPollsUntilDone(2);
    EXPECT_TRUE(NavUploadIfNeeded(key));
    EXPECT_EQ(fake->lastInvoiceDataErrors(), "");
    // Read once after the upload; the transaction id in this record is what the status queries
    // below are called with.
    const QSqlRecord r = SelectRecord("SELECT kesz, nav1, trid, nav2, kellnuvec FROM szla WHERE szla = 7300");
    EXPECT_EQ(r.value("kesz").toString(), "I");
    EXPECT_EQ(r.value("nav1").toString(), "OK");
    EXPECT_EQ(r.value("kellnuvec").toString(), "I");
    EXPECT_FALSE(r.value("trid").toString().isEmpty());
    // The file name is made of the type S, the prefix and the number padded to six digits. The
    // slash of N/1 turns into a hyphen, as it would otherwise act as a folder separator in the
    // path.
    EXPECT_TRUE(QFile::exists(work + "/Tmp/SN-1007300.xml")) << QDir(work + "/Tmp").entryList().join(',').toStdString();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla_nuvec WHERE szla = 7300 AND tipus = -1"), 1);
    QString message;
    EXPECT_TRUE(NavQueryTransactionStatus(key, r.value("trid").toString(), message, false));
    EXPECT_EQ(Str("SELECT nav2 FROM szla WHERE szla = 7300"), "PROCESSING");
    // The view lists invoices whose processing is still open, so this one is in it while
    // PROCESSING and drops out once DONE is stored.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz WHERE szla = 7300"), 1);
    EXPECT_TRUE(NavQueryTransactionStatus(key, r.value("trid").toString(), message, false));
    EXPECT_EQ(Str("SELECT nav2 FROM szla WHERE szla = 7300"), "DONE");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz WHERE szla = 7300"), 0);
    // Closing again sends nothing.
    const int uploads = fake->uploads();
    EXPECT_TRUE(NavUploadIfNeeded(key));
    EXPECT_EQ(fake->uploads(), uploads);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// Goes through the ways an upload can fail and checks what is left in the invoice row each time,
// since that decides whether closing can be tried again.
TEST_F(NuvecUpload, FailuresLeaveTheInvoiceOpen)
{
    // The common heading of the failure message. Where the test expects it alone, the detail was
    // either shown in an earlier box or there is none.
    const QString failed = QString::fromUtf8("Hiba a feltöltés közben, a számla nincs feltöltve:") + '\n';
    {
        SCOPED_TRACE("no answer");
        fake->setMode(TFakeNav::NoAnswer);
        const int key = Copy(7400);
        EXPECT_FALSE(NavUploadIfNeeded(key));
        EXPECT_EQ(Str("SELECT kesz FROM szla WHERE szla = 7400"), "N");
        // the server that is down is named as such, not only the invoice's key
        EXPECT_EQ(boxes.texts().value(0), failed + QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (7400)"));
        // The same invoice is used again, without touching its row, to show that the failed
        // attempt left it fit for another.
        fake->setMode(TFakeNav::Answer);
        EXPECT_TRUE(NavUploadIfNeeded(key)) << "closing again retries";
        EXPECT_EQ(Str("SELECT nav1 FROM szla WHERE szla = 7400"), "OK");
    }
    {
        SCOPED_TRACE("the service refuses the upload");
        MessageBoxScript shown;
        fake->setRefuseUploads(true);
        const int key = Copy(7404);
        EXPECT_FALSE(NavUploadIfNeeded(key));
        // Unlike the missing answer, a refusal is an answer, so it is recorded as ERROR in nav1
        // while the invoice stays open.
        EXPECT_EQ(Str("SELECT CONCAT(kesz, '|', nav1) FROM szla WHERE szla = 7404"), "N|ERROR");
        EXPECT_EQ(shown.texts().last(), failed);
        // Undone at once, because the blocks below share the fake.
        fake->setRefuseUploads(false);
    }
    {
        SCOPED_TRACE("failed build: nothing logged, no file");
        MessageBoxScript shown;
        // The bank account is too short for the builder, so the failure comes before anything is
        // sent; the log table, the work folder and the upload counter must all show no trace.
        const int key = Copy(7401, "UPDATE szla SET tbank = '123' WHERE szla = :k;");
        const int before = fake->uploads();
        EXPECT_FALSE(NavUploadIfNeeded(key));
        EXPECT_EQ(Str("SELECT kesz FROM szla WHERE szla = 7401"), "N");
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla_nuvec WHERE szla = 7401"), 0);
        EXPECT_FALSE(QFile::exists(work + "/Tmp/SN007401.xml"));
        EXPECT_EQ(fake->uploads(), before);
        EXPECT_EQ(shown.texts().last(), failed);
    }
    {
        SCOPED_TRACE("unreported original goes first and is reopened on failure");
        MessageBoxScript shown;
        // Closed but not yet reported, and the invoice below modifies it. The authority has to
        // know the original first, so the upload starts with 7402, and when that gets no answer
        // 7402 is opened again and marked to be reported, while nav1 of 7403 stays empty.
        Copy(7402, "UPDATE szla SET kesz = 'I' WHERE szla = :k;");
        const int key = Copy(7403, "UPDATE szla SET szlatip = 'J', eredeti = 7402 WHERE szla = :k;");
        fake->setMode(TFakeNav::NoAnswer);
        EXPECT_FALSE(NavUploadIfNeeded(key));
        EXPECT_EQ(Str("SELECT CONCAT(kesz, kellnuvec) FROM szla WHERE szla = 7402"), "NI");
        EXPECT_EQ(Str("SELECT kesz FROM szla WHERE szla = 7403"), "I");
        EXPECT_EQ(Str("SELECT nav1 FROM szla WHERE szla = 7403"), "");
    }
    {
        SCOPED_TRACE("types never sent");
        const int before = fake->requests();
        // The letter's character code is added to the base to get distinct keys: 'A' is 65, which
        // gives 7475, 'B' 7476 and 'P' 7490. Sending such a type counts as success, though no
        // request goes out.
        for (const char *t : {"A", "B", "P"}) {
            QString message;
            Copy(7410 + t[0], QString("UPDATE szla SET szlatip = '%1' WHERE szla = :k;").arg(t));
            EXPECT_TRUE(NavSendInvoice(7410 + t[0], message));
        }
        EXPECT_EQ(fake->requests(), before);
        // Takes in all keys above 7410, not just the three made here.
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla_nuvec WHERE szla > 7410"), 0);
    }
}

// With the relay switched on, sending an invoice is a download from the relay's address and not an
// upload to the authority. Both download roads, the built-in one and the curl program, are put
// through the same answers.
TEST_F(NuvecUpload, RelayMode)
{
    // The switch is set in memory and in the table, as SetUp does for the opposite value.
    Beall.ProgramSettings.nuvecserver = true;
    db->exec("UPDATE beallit SET nuvecserver = 'I';");
    QString message;
    const int w = Copy(7500, "UPDATE szla SET szlatip = 'W', eredeti = 722 WHERE szla = :k;");
    for (const bool curl : {false, true}) {
        SCOPED_TRACE(curl ? "curl" : "in-program");
        Beall.WorkstationSettings.CurlDownload = curl;
        // Needed on the second turn, because the first one ends with the relay silent.
        relay->setMode(TFakeRelay::Answer);
        EXPECT_TRUE(NavSendInvoice(w, message));
        const QString last = relay->requests().last();
        // The time stamp differs on each call, so the address is checked from both ends around it.
        // The ampersand must arrive as %26; sent plainly it would end the id at "7" and start a
        // new parameter named x.
        EXPECT_TRUE(last.startsWith("/manageinvoice.php?szla=7500&id=%C3%BCgyf%C3%A9l%207%26x&timestamp=")) << last.toStdString();
        EXPECT_TRUE(last.endsWith("&sleep=99")) << last.toStdString();
        relay->setMode(TFakeRelay::HttpError);
        EXPECT_FALSE(NavSendInvoice(w, message)) << "an HTTP error is no answer";
        // an error page without a reason is told in Hungarian (the curl road says nothing)
        EXPECT_EQ(message, curl ? QString()
                                : QString::fromUtf8("A szerver hibával válaszolt (127.0.0.1:%1): HTTP 500.")
                                      .arg(QUrl(relay->base()).port()));
        relay->setMode(TFakeRelay::Silent);
        EXPECT_FALSE(NavSendInvoice(w, message));
    }
    // Without a work folder the answer goes to the data folder, on both download roads.
    relay->setMode(TFakeRelay::Answer);
    Beall.ProgramSettings.nuvecutvonal.clear();
    for (const bool curl : {false, true}) {
        Beall.WorkstationSettings.CurlDownload = curl;
        // Removed before each turn, otherwise the file from the first road would satisfy the check
        // for the second.
        QFile::remove(DataDir + "/Nuvec/Tmp/WN007500.xml");
        EXPECT_TRUE(NavSendInvoice(w, message));
        EXPECT_TRUE(QFile::exists(DataDir + "/Nuvec/Tmp/WN007500.xml"));
    }
    Beall.ProgramSettings.nuvecutvonal = work;
    // A relay that is not running: the toolkit's "Connection refused" in Hungarian.
    {
        // The built-in road is chosen because it is the one that reports a reason; over curl the
        // message would stay empty.
        Beall.WorkstationSettings.CurlDownload = false;
        db->exec("UPDATE beallit SET nuvecserver_lnk = 'http://127.0.0.1:1';");
        EXPECT_FALSE(NavSendInvoice(w, message));
        EXPECT_EQ(message, QString::fromUtf8("A szerver elutasította a kapcsolatot (127.0.0.1:1)."));
        // The relay address is not among the things SetUp restores, so it has to be put back here.
        db->exec("UPDATE beallit SET nuvecserver_lnk = '" + relay->base() + "';");
    }
    // The counter-sale program downloads the relay's answer itself whatever the workstation says.
    {
        // Pointing nuvecexe at a program that does not exist tells the two roads apart: the first
        // call fails because it needs curl, and the second succeeds with counterSale as the single
        // difference.
        const QString exe = Beall.ProgramSettings.nuvecexe;
        Beall.ProgramSettings.nuvecexe = "/nonexistent/curl";
        Beall.WorkstationSettings.CurlDownload = true;
        EXPECT_FALSE(NavSendInvoice(w, message)) << "curl road without curl";
        NavHost.counterSale = true;
        EXPECT_TRUE(NavSendInvoice(w, message)) << message.toStdString();
        NavHost.counterSale = false;
        Beall.ProgramSettings.nuvecexe = exe;
    }
    const int before = relay->requests().size();
    const int navBefore = fake->requests();
    EXPECT_TRUE(NavQueryTransactionStatus(w, "X", message, false));
    EXPECT_EQ(fake->requests(), navBefore) << "relay status asks nothing unless forced";
    EXPECT_EQ(relay->requests().size(), before);
}

// Covers choosing the original advance invoice for lines that settle an advance: no such line, one
// choice followed by a cancel, and a customer with nothing to choose from.
TEST_F(NuvecUpload, AdvancePicker)
{
    EXPECT_TRUE(PickAdvanceInvoices(720)) << "no settling line, no dialog";
    const int key = Copy(7600, "", 724);
    // The handlers are queued before the call, because the dialogs are modal and the call does not
    // return until they are closed. They are used up in order, one for each dialog.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_ElolegKeres *>(d);
        EXPECT_EQ(f->windowTitle(), QString::fromUtf8("Eredeti előlegszámla kiválasztás"));
        EXPECT_EQ(f->Qry->RecordCount(), 2);
        f->Qry->Locate("szla", 723);
        f->ElfogadClick();
    });
    OnModal([](QDialog *d) { qobject_cast<Tfrm_ElolegKeres *>(d)->reject(); });
    EXPECT_FALSE(PickAdvanceInvoices(key));
    EXPECT_EQ(SelectInt("SELECT elolegszla FROM szla_sor WHERE szla = 7600 AND sor = 2"), 723);
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_ElolegKeres *>(d);
        EXPECT_EQ(f->Qry->RecordCount(), 0);
        f->ElfogadClick();
        // Accepting leaves the dialog open when no row is available, so the handler has to reject
        // it afterwards or the test would hang in the modal loop.
        EXPECT_EQ(f->result(), 0) << "an empty list chooses nothing";
        f->reject();
    });
    QString message;
    // Changing the customer empties the list, since the advances of 724 belong to another one. The
    // check opens the picker itself, and when that is cancelled it reports code 26 and the message
    // below.
    EXPECT_EQ(NavPreValidate(Copy(7601, "UPDATE szla SET ugyfel = 1 WHERE szla = :k;", 724), message), 26);
    EXPECT_EQ(message, QString::fromUtf8("Az előleg elszámoló tételhez nincs kiválasztva az eredeti előlegszámla."));
}

// Maps the authority's processing status and validation result to the single value kept in nav2,
// and checks that each of these outcomes ends the waiting.
TEST_F(NuvecUpload, StatusAnswersAreFinal)
{
    const int key = Copy(7700);
    // ASSERT because everything below needs the transaction id this upload stores.
    ASSERT_TRUE(NavUploadIfNeeded(key));
    const QString trid = Str("SELECT trid FROM szla WHERE szla = 7700");
    // A warning turns DONE into WARN, and an error turns ABORTED into ERROR. DONE with
    // INVOICE_NUMBER_NOT_UNIQUE stays DONE, while ABORTED without a result is stored as it is. The
    // rows share one invoice, so each query also overwrites the final state left by the one
    // before.
    const struct {
        QString status, result, error, nav2;
    } cases[] = {{"DONE", "WARN", "", "WARN"},
                 {"DONE", "ERROR", "INVOICE_NUMBER_NOT_UNIQUE", "DONE"},
                 {"ABORTED", "ERROR", "SCHEMA_VIOLATION", "ERROR"},
                 {"ABORTED", "", "", "ABORTED"},
                 {"DONE", "", "", "DONE"}};
    QTimer refresh;
    NavHost.refreshTimer = &refresh;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.nav2.toStdString());
        fake->setStatus(c.status, c.result, c.error);
        QString message;
        // Stopped before each query, so an active timer afterwards proves that this very call
        // started it.
        refresh.stop();
        EXPECT_TRUE(NavQueryTransactionStatus(key, trid, message, false));
        EXPECT_EQ(Str("SELECT nav2 FROM szla WHERE szla = 7700"), c.nav2);
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz WHERE szla = 7700"), 0) << "final";
        EXPECT_TRUE(refresh.isActive());
        EXPECT_EQ(refresh.interval(), 3000);
    }
    // Relay mode asks nothing unless forced, and still arms the refresh.
    Beall.ProgramSettings.nuvecserver = true;
    refresh.stop();
    const int before = fake->requests();
    QString message;
    EXPECT_TRUE(NavQueryTransactionStatus(key, trid, message, false));
    EXPECT_EQ(fake->requests(), before);
    EXPECT_TRUE(refresh.isActive());
    // The last argument forces the question even in relay mode, which costs exactly one request to
    // the authority.
    EXPECT_TRUE(NavQueryTransactionStatus(key, trid, message, true));
    EXPECT_EQ(fake->requests(), before + 1);
}

// Checks the counter of unreported invoices, the search for an original by its number, and the
// decision whether an invoice has to be reported at all.
TEST_F(NuvecUpload, UnsentCountAndOriginalInvoice)
{
    // To be reported and not standing at the authority: never accepted, accepted without a transaction
    // id, or refused in processing. One uploaded and still in processing is sent.
    const struct {
        int key;
        const char *set;
        // Whether adding this row should raise the counter. Type P is not counted even when marked
        // to be reported.
        bool counted;
    } rows[] = {
        {7800, "kesz = 'I', kellnuvec = 'I', nav1 = 'ERROR'", true},
        {7801, "kesz = 'I', kellnuvec = 'I', nav1 = 'OK', trid = 'TR7801', nav2 = 'DONE'", false},
        {7802, "szlatip = 'P', kellnuvec = 'I'", false},
        {7804, "kesz = 'I', kellnuvec = 'I', nav1 = 'OK', trid = ''", true},
        {7805, "kesz = 'I', kellnuvec = 'I', nav1 = 'OK', trid = 'TR7805', nav2 = 'ABORTED'", true},
        {7806, "kesz = 'N', kellnuvec = 'I', nav1 = ''", true},
        {7807, "kesz = 'I', kellnuvec = 'N'", false},
        {7808, "kesz = 'I', kellnuvec = 'I', nav1 = 'OK', trid = 'TR7808', nav2 = 'PROCESSING'", false},
    };
    for (const auto &r : rows) {
        SCOPED_TRACE(r.set);
        // The counter covers the whole table, which may hold copies from other tests and earlier
        // rows, so the change is compared and not the total.
        const int before = NavCountUnsent();
        Copy(r.key, QString("UPDATE szla SET %1 WHERE szla = :k;").arg(r.set));
        EXPECT_EQ(NavCountUnsent(), before + (r.counted ? 1 : 0));
    }
    EXPECT_EQ(FindOriginalInvoice("SN000722"), 722);
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Quotes inside the number are taken as part of the text; it matches no invoice, and the
    // function returns 0 and shows one message.
    EXPECT_EQ(FindOriginalInvoice("SN' OR '1'='1"), 0);
    EXPECT_EQ(boxes.texts(), QStringList{QString::fromUtf8("Eredeti - hivatkozott - számla száma hiányzik.")});
    EXPECT_FALSE(NavInvoiceNeedsUpload(7801)) << "accepted already";
    EXPECT_TRUE(NavInvoiceNeedsUpload(7800));
    // Written to the table alone and effective at once, so the decision reads this limit from the
    // database. The mark in kellnuvec outweighs it for 7800, while the unmarked 7803 below falls
    // under it.
    db->exec("UPDATE beallit SET nuvecminafa = 100000;");
    EXPECT_TRUE(NavInvoiceNeedsUpload(7800)) << "marked to be reported";
    Copy(7803, "UPDATE szla SET kesz = 'I' WHERE szla = :k;");
    EXPECT_FALSE(NavInvoiceNeedsUpload(7803)) << "VAT under the minimum";
    // The limit is set back to 0 because SetUp does not touch it; the folder is written again
    // before the next test.
    db->exec("UPDATE beallit SET nuvecminafa = 0, nuvecutvonal = '';");
    EXPECT_FALSE(NavInvoiceNeedsUpload(7800)) << "the installation does not report";
}

// Shows that schema errors surface in the status query and not in the upload: the request is
// accepted, and the refusal arrives later as ABORTED, even though the fake is set to answer DONE.
TEST_F(NuvecUpload, DataTheSchemaRefusesEndsAborted)
{
    // An upload whose data the schema refuses, sent past the builder.
    const int key = Copy(7900);
    QString token;
    ASSERT_TRUE(NavTokenExchange(key, token));
    const QString data = QByteArray("<?xml version=\"1.0\"?><InvoiceData/>").toBase64();
    // The 2 stands for the same kind of request here, in the template and in the run below, so the
    // three have to agree.
    const TNavRequestNames names = NavRequestNames(2);
    // The token arrives encrypted with the account's exchange key and must go back decrypted; the
    // invoice data travels as base64 inside the request.
    NavSaveRequest(names.requestFile,
                   NavFillTemplate(NavLoadTemplate("ManageInvoice.xml"), 2, NavSignerNow(),
                                   {{"EXCHANGETOKEN", AesDecryptBase64(token, Demo.exchangeKey)},
                                    {"INVOICE", data},
                                    {"OPERATION", "CREATE"}}));
    QString message;
    ASSERT_TRUE(NavRunRequest(2, key, names.requestFile, message, "manageInvoice", names.answerFile));
    EXPECT_NE(fake->lastInvoiceDataErrors(), "");
    EXPECT_TRUE(NavQueryTransactionStatus(key, Str("SELECT trid FROM szla WHERE szla = 7900"), message, false));
    EXPECT_EQ(Str("SELECT nav2 FROM szla WHERE szla = 7900"), "ABORTED");
}

// Runs the stored procedures from delivery note to invoice, then reports the result, to check that
// the VAT code they assign reaches the XML as reverse charge.
TEST_F(NuvecUpload, ReverseChargeInvoiceOfADeliveryNoteIsReportedAsSuch)
{
    // A booked delivery note of a domestic business buyer, invoiced with reverse charge.
    const int note = SelectInt("CALL sp_mozgasfejkeszit('S', 720, 0, '');");
    ASSERT_GT(note, 0);
    // The lines carry ordinary rates of 27 and 5 %, so the code 21 found on both invoice lines
    // below must come from the invoicing step.
    db->exec(QString("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) VALUES "
                     "(%1, 1, 'A002', 'Fúrógép 750 W', 2, 20000, 27), (%1, 2, 'A004', 'Őrölt kávé 250 g', 4, 1000, 5);")
                 .arg(note));
    // The note has to be booked before the next procedure makes an invoice of it.
    ExecSql(QString("CALL sp_konyveles(%1,'N');").arg(note));
    const int invoice = SelectInt(QString("CALL sp_szlakeszit(%1,'I');").arg(note));
    ASSERT_GT(invoice, 0);
    // GROUP_CONCAT skips NULL values, so without COALESCE a line lacking a code would vanish from
    // the list and not show up as a difference.
    EXPECT_EQ(Str(QString("SELECT GROUP_CONCAT(COALESCE(afakod, 'NULL') ORDER BY sor) FROM szla_sor WHERE szla = %1")
                      .arg(invoice)),
              "21,21");
    ASSERT_TRUE(NavUploadIfNeeded(invoice));
    const QByteArray data = fake->lastInvoiceData();
    EXPECT_EQ(fake->lastInvoiceDataErrors(), "");
    EXPECT_EQ(data.count("<vatDomesticReverseCharge>true</vatDomesticReverseCharge>"), 3) << "two lines, one summary";
    EXPECT_FALSE(data.contains("vatExemption")) << data.toStdString();
    EXPECT_EQ(Str(QString("SELECT nav1 FROM szla WHERE szla = %1").arg(invoice)), "OK");
    // A 0 % line that nothing gave a code is refused before the report, never reported as exempt.
    const int key = Copy(7960, "UPDATE szla_sor SET afakulcs = 0, afakod = NULL, netto = 0, brutto = 0 WHERE szla = :k AND sor = 1;");
    QString message;
    // The check returns the number of the rule that failed and hands the text back in message,
    // without opening a box itself.
    EXPECT_EQ(NavPreValidate(key, message), 8);
    EXPECT_EQ(message, QString::fromUtf8("Nulla százalékos tételnél a NAV online számlához nem megfelelő ÁFA kód."));
    EXPECT_TRUE(boxes.shown.isEmpty());
}

// A request file that cannot be written must end like a server that does not answer: the invoice
// is open, marked to be reported and can be sent later.
TEST_F(NuvecUpload, AWorkFolderThatCannotBeWrittenIsNoAnswer)
{
    const QString failed = QString::fromUtf8("Hiba a feltöltés közben, a számla nincs feltöltve:") + '\n';
    // Nobody can create a folder under /proc, not even root, whereas plain permission bits would
    // not stop a test that runs as root.
    const struct {
        const char *what;
        QString folder;
    } cases[] = {{"missing", dir.filePath("nincs")}, {"not writable", "/proc/nav"}};
    int key = 7970;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        MessageBoxScript shown;
        Copy(++key);
        const int uploads = fake->uploads();
        // Taken after the copy was made, so the rise by one below comes from the failed upload
        // marking the invoice.
        const int unsent = NavCountUnsent();
        // Changed in memory alone; the table still names the good folder, so the invoice is still
        // considered due for reporting.
        Beall.ProgramSettings.nuvecutvonal = c.folder;
        EXPECT_FALSE(NavUploadIfNeeded(key));
        EXPECT_EQ(shown.texts(), QStringList{failed + QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (%1)").arg(key)});
        EXPECT_EQ(Str(QString("SELECT CONCAT(kesz, kellnuvec, nav1) FROM szla WHERE szla = %1").arg(key)), "NI");
        EXPECT_EQ(NavCountUnsent(), unsent + 1) << "listed as unsent";
        EXPECT_EQ(fake->uploads(), uploads);
        // the folder back in place: closing again sends it
        Beall.ProgramSettings.nuvecutvonal = work;
        EXPECT_TRUE(NavUploadIfNeeded(key));
        EXPECT_EQ(Str(QString("SELECT CONCAT(kesz, nav1) FROM szla WHERE szla = %1").arg(key)), "IOK");
        EXPECT_EQ(fake->uploads(), uploads + 1);
    }
}

// The answer breaks off after reporting success but before it is complete. Taking the function
// code alone as proof would close an invoice that has no transaction id, so nav1 and trid must
// both stay empty.
TEST_F(NuvecUpload, AnUploadAnswerCutAfterItsFunctionCodeIsAFailure)
{
    const int key = Copy(7980);
    fake->setMode(TFakeNav::CutUpload);
    EXPECT_FALSE(NavUploadIfNeeded(key));
    EXPECT_EQ(Str("SELECT CONCAT(kesz, '|', nav1, '|', trid) FROM szla WHERE szla = 7980"), "N||");
    // value(0) gives an empty string if no box was shown, so the comparison fails cleanly where
    // indexing an empty list would crash.
    EXPECT_EQ(boxes.texts().value(0),
              QString::fromUtf8("Hiba a feltöltés közben, a számla nincs feltöltve:\nHiba: NAV Online szerver nem teljes "
                                "választ adott (7980)"));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szla_nuvec WHERE szla = 7980 AND tipus = 2"), 1) << "the answer is logged";
    fake->setMode(TFakeNav::Answer);
    EXPECT_TRUE(NavUploadIfNeeded(key)) << "closing again sends it";
    EXPECT_EQ(Str("SELECT nav1 FROM szla WHERE szla = 7980"), "OK");
    // The retry stored a transaction id, and the invoice now waits in the view for its first
    // status query.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz WHERE szla = 7980"), 1);
}
