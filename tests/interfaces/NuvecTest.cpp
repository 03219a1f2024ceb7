/*
 * Tests the request cycle shared by the invoice service calls. A request is made by filling an XML
 * template with signed values, saved to the In folder and sent by curl; the answer comes back in
 * the Out folder, is logged in szla_nuvec and changes the invoice. The fixture's Run goes through
 * these steps in that order. Other tests look at single parts: signature, command line, file names
 * and settings. The tests share one invoice row, global settings and the work folder, so the
 * set-up restores them.
 */
#include "NavFolders.h"
#include "interfaces/Nuvec.h"

#include "FakeNavSuite.h"
#include "SuiteDatabase.h"
#include "TestFolders.h"
#include "common/KozosDB.h"
#include "platform/AppError.h"

#include <QDir>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QTimer>
#include <openssl/evp.h>

namespace {
const TFakeNavAccount &Demo = FakeNavDemoAccount;
const int Invoice = 2; // a demo invoice whose buyer is customer 2

// Computes the expected hash directly with OpenSSL, so the program's own hashing is not used to
// check itself. The buffer has the largest size a digest can take, and n receives the length
// really written. The result is upper-case hex, the form the requests carry.
QString Digest(const EVP_MD *md, const QByteArray &data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int n = 0;
    EVP_Digest(data.constData(), size_t(data.size()), out, &n, md, nullptr);
    return QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(out), int(n)).toHex().toUpper());
}

// Fills a template with fixed sample values. Kind 2 is passed for the invoice upload because its
// signature also covers the operation and the invoice. The list holds the values of all the
// templates together, and a template uses only those it has placeholders for.
QString SampleFill(const QString &name)
{
    TNavSigner s{"RID20260101", QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6), Qt::UTC), "loginname01", "pw",
                 "signkey", "12345678"};
    return NavFillTemplate(NavLoadTemplate(name), name == "ManageInvoice.xml" ? 2 : 0, s,
                           {{"QRYTAXNUMBER", "22222222"}, {"EXCHANGETOKEN", "tok-1"}, {"OPERATION", "CREATE"},
                            {"INVOICE", "PD94bWw+"}, {"TRANSACTIONID", "TR1"}, {"INVOICENUMBER", "A000001"},
                            {"CLIENTTAXNUMBER", "22222222"}, {"BOUND", "OUTBOUND"}, {"TOL", "2026-01-01"},
                            {"IG", "2026-01-31"}, {"PAGE", "1"}});
}
} // namespace

// Fixture for the request tests. It offers Run to send one request as the program does, and
// Leftovers and LogRows to check what it left behind.
class Nuvec : public WithFakeNavSuite<Nuvec> {
protected:
    // AnswersUpdateTheInvoice calls this again before each of its cases, so it has to bring back
    // every value those cases depend on, not only prepare a first run.
    void SetUp() override
    {
        WithFakeNavSuite<Nuvec>::SetUp();
        work = UseTempNavFolders(dir, "nav work");
        Beall.ConnectionNo = 1;
        NavHost = TNavHost();
        NavAnswerWaitMs = 70 * 333;
        fake->setMode(TFakeNav::Answer);
        fake->setStatus("DONE");
        // Clears the upload state, processing status and transaction id of the invoice, and the
        // check date of its buyer. The tests read these columns to see what an answer changed.
        db->exec("UPDATE szla SET nav1 = '', nav2 = '', trid = '' WHERE szla = 2;"
                 "UPDATE ugyfel SET adoszamellenorizve = NULL WHERE ugyfel = 2;");
    }
    void TearDown() override { EXPECT_EQ(fake->problems(), QStringList()); }

    int LogRows() { return SelectInt("SELECT COUNT(*) FROM szla_nuvec"); }
    // Files left in the work folder, besides the three folders.
    QStringList Leftovers()
    {
        QStringList out;
        // Only plain files are listed, so the In and Out folders themselves do not count as
        // leftovers.
        for (const char *sub : {"", "/In", "/Out"})
            for (const QString &f : QDir(work + sub).entryList(QDir::Files))
                out << sub + QString('/') + f;
        return out;
    }
    // A request of a kind as the later request routines build it.
    bool Run(int kind, int invoice, QString &message, const QMap<QString, QString> &values = {})
    {
        // Both arrays are indexed by the kind, 0 to 3, so their entries must stay in the same
        // order and no other kind may be passed.
        static const char *templ[] = {"TaxPayer.xml", "TokenExchange.xml", "ManageInvoice.xml",
                                      "queryTransactionStatus.xml"};
        static const char *service[] = {"queryTaxpayer", "tokenExchange", "manageInvoice", "queryTransactionStatus"};
        // The names are made once and used for saving, sending and reading the answer. A second
        // call would give other names and the answer would be looked for in the wrong file.
        const TNavRequestNames names = NavRequestNames(kind);
        NavSaveRequest(names.requestFile, NavFillTemplate(NavLoadTemplate(templ[kind]), kind, NavSignerNow(), values));
        return NavRunRequest(kind, invoice, names.requestFile, message, service[kind], names.answerFile);
    }

    QString work;
};

TEST_F(Nuvec, RequestIsSignedByTheRules)
{
    // The login holds an ampersand and the password an accented letter, to show that values are
    // escaped for XML and that the password is hashed as UTF-8.
    const TNavSigner s{"RID1234567", QDateTime(QDate(2026, 3, 4), QTime(5, 6, 7, 89), Qt::UTC), "log&in", "jelszó",
                       "kulcs", "12345678"};
    const QString t = "<u>%LOGIN%</u><p>%PASSWORDHASH%</p><s>%requestSignature%</s><t>%TIMESTAMP%</t>";
    // The signature hashes the request id, the time as 20260304050607 and the signing key, joined
    // without separators. The milliseconds appear in the TIMESTAMP value as .089 but not in the
    // signature. The mixed-case %requestSignature% shows that the case of placeholder names does
    // not matter.
    EXPECT_EQ(NavFillTemplate(t, 1, s, {}),
              "<u>log&amp;in</u><p>" + Digest(EVP_sha512(), QString::fromUtf8("jelszó").toUtf8()) + "</p><s>" +
                  Digest(EVP_sha3_512(), "RID123456720260304050607kulcs") + "</s><t>2026-03-04T05:06:07.089Z</t>");
    // For an upload, the operation and the encoded invoice are hashed first, and that upper-case
    // hex text is added to the end of the signed string before the second hash.
    const QString op = Digest(EVP_sha3_512(), "CREATEPD94bWw+");
    EXPECT_EQ(NavFillTemplate("%REQUESTSIGNATURE%", 2, s, {{"OPERATION", "CREATE"}, {"INVOICE", "PD94bWw+"}}),
              Digest(EVP_sha3_512(), "RID123456720260304050607kulcs" + op.toLatin1()));
    const TNavSigner now = NavSignerNow();
    EXPECT_TRUE(QRegularExpression("^\\d{14,}$").match(now.requestId).hasMatch()) << now.requestId.toStdString();
    EXPECT_EQ(now.login, Demo.login);
    EXPECT_EQ(now.taxNumber, "12345678");
}

TEST_F(Nuvec, TemplatesFilledWithSampleValuesValidate)
{
    for (const char *name : {"TaxPayer.xml", "TokenExchange.xml", "ManageInvoice.xml", "queryTransactionStatus.xml",
                             "invoiceData.xml", "invoiceDigest.xml"})
        EXPECT_EQ(TFakeNav::Validate(SampleFill(name).toUtf8()), "") << name;
    // The digest query deletes this line, so it stands alone.
    EXPECT_TRUE(NavLoadTemplate("invoiceData.xml").contains("\r\n\t\t<supplierTaxNumber>%CLIENTTAXNUMBER%</supplierTaxNumber>\r\n"));
    // Removes one template to see that loading it raises an error that names the file, rather than
    // sending an empty request.
    QFile::remove(ProgramDir + "/XML/TaxPayer.xml");
    try {
        NavLoadTemplate("TaxPayer.xml");
        ADD_FAILURE() << "a missing template must raise";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.message().contains("XML/TaxPayer.xml")) << e.message().toStdString();
    }
}

// Checks how the stored command template becomes a command line. An empty setting falls back to
// the built-in default, and the test flag swaps the api host for api-test. Placeholders match in
// any letter case, backslashes in paths turn into slashes, and each word is put in single quotes.
TEST_F(Nuvec, CommandLineOfTheSettings)
{
    struct Case {
        const char *what;
        QString curlindit;
        bool test;
        QString expected;
    };
    const QString curl = Beall.ProgramSettings.nuvecexe;
    // The part shared by the two default cases. The paths are relative, so the command has to run
    // inside the work folder.
    const QString defaultTail = "'-X' 'POST' '--tlsv1.2' '-d' '@In/r.xml' '-H' 'Accept:application/xml' '-H' "
                                "'Content-Type:application/xml' '-o' 'Out/a.xml' ";
    const Case cases[] = {
        {"default, production", "", false,
         "'" + curl + "' " + defaultTail + "'https://api.onlineszamla.nav.gov.hu/invoiceService/v3/tokenExchange'"},
        {"default, test system", "", true,
         "'" + curl + "' " + defaultTail + "'https://api-test.onlineszamla.nav.gov.hu/invoiceService/v3/tokenExchange'"},
        {"own template wins, any letter case", "%curlexe% -d @In\\%InputXml% \"https://%API%.x/v2/%SERVICE%\"", true,
         "'" + curl + "' '-d' '@In/r.xml' 'https://api-test.x/v2/tokenExchange'"},
        {"shell text stays text", "%CURLEXE% $(touch x) `id` ; \"it's\" %SERVICE%", false,
         "'" + curl + "' '$(touch' 'x)' '`id`' ';' 'it'\\''s' 'tokenExchange'"},
    };
    for (const Case &c : cases) {
        // The template is written into an SQL literal, where MySQL treats the backslash as an
        // escape. Backslashes are therefore doubled first and single quotes after that.
        db->exec(c.curlindit.isEmpty() ? QString("UPDATE beallit SET curlindit = '';")
                                       : "UPDATE beallit SET curlindit = '" + QString(c.curlindit).replace("\\", "\\\\").replace("'", "''") + "';");
        Beall.ProgramSettings.nuvecteszt = c.test;
        // Compared as std::string, which googletest prints as text; there is no printer for
        // QString among these tests.
        EXPECT_EQ(NavCommandLine("r.xml", "a.xml", "tokenExchange").toStdString(), c.expected.toStdString()) << c.what;
    }
    // Puts the fake server's own curl command back into the settings in place of the last case's
    // template.
    db->exec("UPDATE beallit SET curlindit = '" + fake->curlCommand() + "';");
}

// Each case plants a command in a setting that would create a file named pwned if a shell carried
// it out. The text has to stay plain text: the request fails like one without an answer, no such
// file appears, and the request file is removed as usual.
TEST_F(Nuvec, ValuesReachingTheScriptRunNothing)
{
    struct Case {
        const char *what;
        QString exe, curlindit;
    };
    const QString curl = Beall.ProgramSettings.nuvecexe;
    const Case cases[] = {
        {"curl path", curl + "$(touch pwned)", ""},
        {"curl path with backticks", "`touch pwned`", ""},
        {"curl path with semicolon", curl + ";touch pwned", ""},
        {"template", curl, "%CURLEXE% --version ; touch pwned"},
        {"template with quotes", curl, "%CURLEXE% \"--version' ; touch 'pwned\""},
    };
    for (const Case &c : cases) {
        Beall.ProgramSettings.nuvecexe = c.exe;
        db->exec("UPDATE beallit SET curlindit = '" + QString(c.curlindit).replace("'", "''") + "';");
        QString message;
        EXPECT_FALSE(Run(1, -1, message)) << c.what;
        EXPECT_EQ(message, QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (-1)")) << c.what;
        EXPECT_FALSE(QFile::exists(work + "/pwned")) << c.what;
        EXPECT_EQ(Leftovers(), QStringList()) << c.what;
    }
    db->exec("UPDATE beallit SET curlindit = '" + fake->curlCommand() + "';");
}

TEST_F(Nuvec, TokenExchangeGivesTheEncodedToken)
{
    const int before = LogRows();
    QString token;
    // The token comes back still encrypted, as the service sent it. The caller has to decrypt it
    // with the exchange key, as the next line does to compare it.
    ASSERT_TRUE(NavTokenExchange(Invoice, token));
    EXPECT_EQ(AesDecryptBase64(token, Demo.exchangeKey), fake->lastToken());
    EXPECT_EQ(LogRows(), before + 1);
    const QString logged = SelectStr("SELECT xmltext FROM szla_nuvec WHERE szla = 2 AND tipus = 1 ORDER BY szla_nuvec DESC LIMIT 1");
    EXPECT_TRUE(logged.contains("<encodedExchangeToken>" + token + "</encodedExchangeToken>"));
    // The log stores the answer without the namespace prefixes, so a search in it can use the bare
    // element names.
    EXPECT_FALSE(logged.contains("ns2:"));
    // The request held the password digest and the signature: nothing of it stays behind.
    EXPECT_EQ(Leftovers(), QStringList());
    const QByteArray sent = fake->lastRequest("tokenExchange");
    EXPECT_TRUE(sent.contains("<common:login>mintatechuser01</common:login>"));
    // The login goes out readable, but the password may appear only as its hash.
    EXPECT_FALSE(sent.contains(Demo.password.toUtf8()));
}

TEST_F(Nuvec, RequestFilesAreUniqueAndOwnerOnly)
{
    const TNavRequestNames a = NavRequestNames(1), b = NavRequestNames(1);
    EXPECT_NE(a.requestFile, b.requestFile);
    // The 1 in the name is the connection number from the set-up, not the kind: kind 3 below has
    // the same 1. Counter sales get a 2 after the service name and carry the "-out" mark at the
    // end of the answer's name.
    EXPECT_TRUE(a.requestFile.startsWith("TokenExchange-1-"));
    EXPECT_TRUE(a.answerFile.startsWith("TokenExchange-out-1-"));
    NavHost.counterSale = true;
    const TNavRequestNames c = NavRequestNames(3);
    EXPECT_TRUE(c.requestFile.startsWith("queryTransactionStatus2-1-"));
    EXPECT_TRUE(c.answerFile.startsWith("queryTransactionStatus2-1-") && c.answerFile.endsWith("-out.xml"));
    NavHost.counterSale = false;
    NavSaveRequest(a.requestFile, "x");
    // In Qt's permission flags the low eight bits belong to the group and to others. A result of 0
    // means that neither can read, write or run the file.
    EXPECT_EQ(QFile::permissions(work + "/In/" + a.requestFile) & 0x00FF, 0);
    // Removed by hand, because this request is never sent and only running it would clear the file
    // away.
    QFile::remove(work + "/In/" + a.requestFile);
}

TEST_F(Nuvec, AnswersUpdateTheInvoice)
{
    // nav1 holds the result of the upload and nav2 that of the later status query. The last flag
    // says whether the buyer's tax number counts as checked today, which here happens only when
    // the status ends as DONE.
    struct Case {
        const char *what;
        int kind;
        TFakeNav::Mode mode;
        QString status, resultCode, errorCode;
        bool result;
        QString nav1, nav2;
        bool tridSet, logged, checkedToday;
    };
    const Case cases[] = {
        {"upload", 2, TFakeNav::Answer, "", "", "", true, "OK", "", true, true, false},
        {"upload refused", 2, TFakeNav::HttpError, "", "", "", false, "ERROR", "", false, true, false},
        {"processed", 3, TFakeNav::Answer, "DONE", "", "", true, "", "DONE", false, true, true},
        {"warning beats the status", 3, TFakeNav::Answer, "DONE", "WARN", "", true, "", "WARN", false, true, false},
        {"duplicate number counts as done", 3, TFakeNav::Answer, "ABORTED", "ERROR", "INVOICE_NUMBER_NOT_UNIQUE", true,
         "", "DONE", false, true, true},
        {"other error", 3, TFakeNav::Answer, "ABORTED", "ERROR", "INVALID_CUSTOMER", true, "", "ERROR", false, true, false},
        {"slow answer is waited for", 3, TFakeNav::Trickle, "DONE", "", "", true, "", "DONE", false, true, true},
        {"no answer", 3, TFakeNav::NoAnswer, "DONE", "", "", false, "", "", false, false, false},
        {"maintenance page", 3, TFakeNav::HtmlPage, "DONE", "", "", false, "", "", false, true, false},
        {"truncated answer", 3, TFakeNav::Truncated, "DONE", "", "", false, "", "", false, true, false},
        {"upload answer without a transaction id", 2, TFakeNav::CutUpload, "", "", "", false, "", "", false, true, false},
    };
    for (const Case &c : cases) {
        // Each case needs an untouched invoice row and a default host, so the set-up runs again
        // inside the loop.
        SetUp();
        QMap<QString, QString> values{{"TRANSACTIONID", "TR1"}, {"OPERATION", "CREATE"}, {"INVOICE", "PD94bWw+"}};
        if (c.kind == 2) {
            QString encoded;
            // An upload needs a fresh token, fetched while the fake still answers normally. The
            // mode under test is switched on only afterwards, or the exchange itself would fail.
            ASSERT_TRUE(NavTokenExchange(Invoice, encoded)) << c.what;
            values.insert("EXCHANGETOKEN", AesDecryptBase64(encoded, Demo.exchangeKey));
        }
        fake->setMode(c.mode);
        fake->setTrickleMs(1500);
        fake->setStatus(c.status, c.resultCode, c.errorCode);
        int refreshed = 0;
        NavHost.refreshInvoiceList = [&] { ++refreshed; };
        // Counted after the token exchange, which writes a log row of its own.
        const int before = LogRows();
        QString message = "old";
        EXPECT_EQ(Run(c.kind, Invoice, message, values), c.result) << c.what;
        // An answer the program cannot act on names the server, in Hungarian, as a missing one does.
        const bool cut = c.mode == TFakeNav::Truncated || c.mode == TFakeNav::CutUpload;
        const bool unusable = cut || c.mode == TFakeNav::HtmlPage;
        // The number in brackets is the invoice key. No answer, a cut answer and a foreign page
        // each have their own text, while a proper refusal by the service leaves the message
        // empty.
        const QString expected = !c.logged                        ? QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (2)")
                                 : cut                           ? QString::fromUtf8("Hiba: NAV Online szerver nem teljes választ adott (2)")
                                 : c.mode == TFakeNav::HtmlPage  ? QString::fromUtf8("Hiba: NAV Online szerver nem értelmezhető választ adott (2)")
                                                                 : QString();
        EXPECT_EQ(message, expected) << c.what;
        EXPECT_EQ(LogRows(), before + (c.logged ? 1 : 0)) << c.what;
        // A half answer or a page that is no answer changes no invoice, so the list stays as it is.
        EXPECT_EQ(refreshed, c.logged && !unusable ? 1 : 0) << c.what;
        const QSqlRecord r = SelectRecord("SELECT nav1, nav2, trid FROM szla WHERE szla = 2");
        EXPECT_EQ(r.value("nav1").toString(), c.nav1) << c.what;
        EXPECT_EQ(r.value("nav2").toString(), c.nav2) << c.what;
        EXPECT_EQ(!r.value("trid").toString().isEmpty(), c.tridSet) << c.what;
        // Customer 2 is the buyer of the test invoice, whose check date the set-up has cleared.
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE ugyfel = 2 AND adoszamellenorizve = CURDATE()"),
                  c.checkedToday ? 1 : 0)
            << c.what;
        EXPECT_EQ(Leftovers(), QStringList()) << c.what;
    }
}

TEST_F(Nuvec, StaleOrLateAnswersAreNeverTaken)
{
    // An answer of an earlier request lies where this one's answer goes; the server stays silent.
    fake->setMode(TFakeNav::NoAnswer);
    const TNavRequestNames names = NavRequestNames(3);
    NavSaveRequest(names.requestFile,
                   NavFillTemplate(NavLoadTemplate("queryTransactionStatus.xml"), 3, NavSignerNow(), {{"TRANSACTIONID", "T"}}));
    QFile stale(work + "/Out/" + names.answerFile);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // The planted answer reports success. Were it read, the request would return true and add a
    // log row, so the file has to be discarded before curl starts.
    stale.write("<result><funcCode>OK</funcCode></result><invoiceStatus>DONE</invoiceStatus>");
    stale.close();
    const int before = LogRows();
    QString message;
    EXPECT_FALSE(NavRunRequest(3, -1, names.requestFile, message, "queryTransactionStatus", names.answerFile));
    EXPECT_EQ(message, QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (-1)"));
    EXPECT_EQ(LogRows(), before);

    // An answer still arriving at the limit is no answer: curl is stopped.
    fake->setMode(TFakeNav::Trickle);
    // The answer takes three seconds to arrive but only half a second is allowed. Part of it may
    // already be on disk by then; it must neither be logged nor change the invoice.
    fake->setTrickleMs(3000);
    NavAnswerWaitMs = 500;
    EXPECT_FALSE(Run(3, Invoice, message, {{"TRANSACTIONID", "T"}}));
    EXPECT_EQ(message, QString::fromUtf8("Hiba: NAV Online szerver nem válaszol (2)"));
    EXPECT_EQ(LogRows(), before);
    EXPECT_EQ(SelectStr("SELECT nav2 FROM szla WHERE szla = 2"), "");
    EXPECT_EQ(Leftovers(), QStringList());
}

TEST_F(Nuvec, CurlSetupCheck)
{
    struct Case {
        const char *what;
        QString exe, work;
        QString message;
    };
    // The check looks at the curl program, then the work folder setting, then whether the folder
    // can be used, and each step has its own message. A setting of only spaces counts as unset. No
    // folder can be created under /proc, which makes it a reliable unusable path.
    const Case cases[] = {
        {"curl unset", "", "w", QString::fromUtf8("Érvénytelen Curl beállítás, a helyes beállításig ne használja számla kiadásra a programot!")},
        {"curl missing", "/nincs/curl", "w", QString::fromUtf8("Érvénytelen Curl beállítás, a helyes beállításig ne használja számla kiadásra a programot!")},
        {"work folder unset", Beall.ProgramSettings.nuvecexe, "  ", QString::fromUtf8("Érvénytelen Curl útvonal beállítás, a helyes beállításig ne használja számla kiadásra a programot!")},
        {"work folder not writable", Beall.ProgramSettings.nuvecexe, "/proc/nav", QString::fromUtf8("Érvénytelen Curl export beállítás, a helyes beállításig ne használja számla kiadásra a programot!")},
        {"all set", Beall.ProgramSettings.nuvecexe, "w", ""},
    };
    for (const Case &c : cases) {
        // Created anew for each case, so it holds only the boxes of that case.
        MessageBoxScript script;
        QTimer status;
        NavHost.statusTimer = &status;
        Beall.ProgramSettings.nuvecexe = c.exe;
        // "w" stands for a folder that does not exist yet, so the successful case also shows that
        // the check creates it together with In, Out and Tmp.
        Beall.ProgramSettings.nuvecutvonal = c.work == "w" ? dir.filePath(QString("new/") + c.what) : c.work;
        NavCheckCurlSetup();
        EXPECT_EQ(script.texts(), c.message.isEmpty() ? QStringList() : QStringList{c.message}) << c.what;
        // The status timer may run only with a complete setup; after a message it has to stay
        // stopped.
        EXPECT_EQ(status.isActive(), c.message.isEmpty()) << c.what;
        if (c.message.isEmpty()) {
            for (const char *sub : {"In", "Out", "Tmp"})
                EXPECT_TRUE(QFileInfo(Beall.ProgramSettings.nuvecutvonal + '/' + sub).isDir()) << sub;
        }
        // The timer is local to this round of the loop, so the global pointer to it is cleared
        // before it goes away.
        NavHost.statusTimer = nullptr;
    }
}

TEST_F(Nuvec, OneShotRefresh)
{
    QTimer t;
    t.setSingleShot(true);
    NavHost.refreshTimer = &t;
    // The argument is in seconds while a QTimer counts milliseconds, so 5 becomes 5000.
    ArmOneShotTimer(5);
    EXPECT_TRUE(t.isActive());
    EXPECT_EQ(t.interval(), 5000);
}
