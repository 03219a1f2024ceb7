/*
 * Checks the server-side code counters, the defaults put into new customer and article records,
 * and the name lookups. The counter tests take codes through sp_ujkod or NextServerCode, some of
 * them from several threads that each open their own connection, and compare them with the codes
 * stored in the tables. The default tests copy a table's structure into a TMemTable, append a
 * record and let the functions under test fill it. Program settings and the taxpayer query hook
 * are global, so the fixture resets them around each test.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <gtest/gtest.h>
#include <algorithm>
#include <thread>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class Kozos : public WithSuiteDatabase<Kozos> {
protected:
    void SetUp() override
    {
        // The reset has to come before LoadSettings, otherwise it would wipe what was just loaded.
        // It also removes the settings changed by an earlier test.
        Beall = TBeall();
        LoadSettings();
        NavQueryTaxpayerHook = nullptr;
    }
    // The hook is global and outlives the test that set it, so it is cleared here as well.
    void TearDown() override { NavQueryTaxpayerHook = nullptr; }

    // A new customer record shaped like the customer card's.
    static void customerTable(TMemTable &t)
    {
        TQuery q;
        // The condition is there to match no customer, since only the column structure is needed.
        q.SetSql("SELECT * FROM ugyfel WHERE ugyfel = -1");
        q.Open();
        t.CopyStructure(q);
        t.CreateTable();
        // The appended record is left open, so the init functions can write into its fields
        // straight away.
        t.Append();
    }
};
} // namespace

TEST_F(Kozos, CodesFromTwoConnectionsAtOnceNeverCollide)
{
    const int before = SelectInt("SELECT MAX(ugyfelkod) FROM ugyfel;");
    QList<qint64> got[2];
    // Qt allows a database connection only in the thread that created it, so each worker opens and
    // closes its own with the suite's parameters.
    auto worker = [this](QList<qint64> *out) {
        TMySQLDatabase conn;
        conn.SetParams(db->params());
        conn.Open();
        QSqlQuery q(conn.Db());
        for (int i = 0; i < 40; ++i) {
            // @k belongs to the session, so the two workers cannot overwrite each other's code
            // between the CALL and the SELECT. An ASSERT here only leaves the worker; the missing
            // codes then fail the count of 80 below.
            ASSERT_TRUE(q.exec("CALL sp_ujkod('ugyfelkod', @k)"));
            // Releases the finished statement before the next one runs on the same connection.
            q.finish();
            ASSERT_TRUE(q.exec("SELECT @k"));
            ASSERT_TRUE(q.next());
            out->append(q.value(0).toLongLong());
            q.finish();
        }
        conn.Close();
    };
    std::thread a(worker, &got[0]), b(worker, &got[1]);
    a.join();
    b.join();
    // A set drops duplicates, so 2 workers with 40 codes each reach 80 only if all the codes
    // differ.
    QSet<qint64> all;
    for (const auto &l : got)
        for (qint64 v : l) {
            EXPECT_GT(v, before) << "above every stored code";
            all.insert(v);
        }
    EXPECT_EQ(all.size(), 80) << "no code handed out twice";
    // A code taken afterwards on the suite's own connection must be above both workers' codes,
    // which shows that the counter is shared by the connections.
    EXPECT_GT(NextServerCode("ugyfelkod"), *std::max_element(all.begin(), all.end()));
}

TEST_F(Kozos, CounterNeverFallsBelowStoredCodes)
{
    // The row is inserted without asking the counter, as a data load would do. The next code must
    // still be one above it.
    ExecSql("INSERT INTO ugyfel (ugyfelkod, ugyfel_nev) VALUES (5000, 'Betöltött ügyfél');");
    EXPECT_EQ(NextServerCode("ugyfelkod"), 5001);
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES ('000120', 'Automatikus');");
    EXPECT_EQ(NextServerCode("cikkszam6"), 121);
    // Nothing was stored with 121, yet it is not given again: a code counts as used once it is
    // handed out.
    EXPECT_EQ(NextServerCode("cikkszam6"), 122);
    // Letters in a code do not count, codes of another length do not either.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES ('A00500', 'Betűs'), ('0009000', 'Hosszabb');");
    // 'A00500' has six characters and its digits read as 500, so the next code is 501. '0009000'
    // has seven characters and does not move the six-character counter.
    EXPECT_EQ(NextServerCode("cikkszam6"), 501);
    // A code changed by hand moves the floor too.
    ExecSql("UPDATE cikkszam SET cikkszam = '000700' WHERE cikkszam = '000120';");
    EXPECT_EQ(NextServerCode("cikkszam6"), 701);
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, autocikkszam) VALUES ('AUTO-1', 'Sorszámos', 77);");
    EXPECT_EQ(NextServerCode("autocikkszam"), 78);
    // A counter the loader does not know starts on its own.
    EXPECT_EQ(NextServerCode("cikkszam29"), 1);
    // The function keeps the digits and drops everything else, so 'A1b2-c3' becomes 123.
    EXPECT_EQ(SelectInt("SELECT fn_csakszam('A1b2-c3');"), 123);
}

// Each caller takes its code inside its own transaction that also inserts the row the code numbers,
// the way the cards save: the counter row must queue them, never deadlock them.
TEST_F(Kozos, CodesInsideTransactionsFromManyConnections)
{
    // For each counter, the insert uses the code just taken, and the last query reads the codes
    // back as numbers. For cikkszam7 the code is padded to seven digits when stored, and the CAST
    // removes the zeros again.
    struct Case {
        const char *counter;
        const char *insert; // @k is the code
        const char *codes;  // the codes of the inserted rows
    } cases[] = {
        {"cikkszam7", "INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES (LPAD(@k, 7, '0'), 'Párhuzamos')",
         "SELECT CAST(cikkszam AS UNSIGNED) FROM cikkszam WHERE cikkszam_nev = 'Párhuzamos'"},
        {"ugyfelkod", "INSERT INTO ugyfel (ugyfelkod, ugyfel_nev) VALUES (@k, 'Párhuzamos')",
         "SELECT ugyfelkod FROM ugyfel WHERE ugyfel_nev = 'Párhuzamos'"},
    };
    constexpr int connections = 16, calls = 50;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.counter);
        // Every thread writes only to its own list, so the results need no lock. They are read
        // after the joins.
        QList<qint64> got[connections];
        QStringList errors[connections];
        auto worker = [&c](QList<qint64> *out, QStringList *err) {
            TMySQLDatabase conn;
            conn.SetParams(db->params());
            conn.Open();
            QSqlQuery q(conn.Db());
            // Errors are collected instead of asserted, so the main thread can report the server's
            // own message, for example a deadlock.
            auto run = [&](const QString &sql) {
                const bool ok = q.exec(sql);
                if (!ok)
                    err->append(sql + ": " + q.lastError().text());
                return ok;
            };
            for (int i = 0; i < calls; ++i) {
                // A failed step ends this worker's loop with the transaction uncommitted, and
                // closing the connection then discards its work.
                if (!run("START TRANSACTION") || !run(QString("CALL sp_ujkod('%1', @k)").arg(c.counter)))
                    break;
                q.finish();
                if (!run("SELECT @k") || !q.next())
                    break;
                const qint64 code = q.value(0).toLongLong();
                q.finish();
                if (!run(c.insert) || !run("COMMIT"))
                    break;
                // The code is recorded only after COMMIT, so the list holds exactly the codes
                // whose rows were stored.
                out->append(code);
            }
            conn.Close();
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < connections; ++t)
            threads.emplace_back(worker, &got[t], &errors[t]);
        // All threads must be joined before their lists are read, and also before the vector goes
        // away, because destroying a running std::thread ends the program.
        for (std::thread &t : threads)
            t.join();
        QStringList allErrors;
        QList<qint64> codes;
        for (int t = 0; t < connections; ++t) {
            allErrors += errors[t];
            codes += got[t];
        }
        EXPECT_TRUE(allErrors.isEmpty()) << allErrors.size() << " failed, first: " << allErrors.value(0).toStdString();
        // This has to be an ASSERT, because first() and last() below need a list that is not
        // empty.
        ASSERT_EQ(codes.size(), connections * calls);
        // adjacent_find sees only neighbours that are equal, so duplicates are found only after
        // sorting.
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(std::adjacent_find(codes.begin(), codes.end()), codes.end()) << "a code handed out twice";
        // 16 connections with 50 calls make 800 codes. If the first is 1, the last must be 800,
        // since 800 - 1 + 1 = 800.
        EXPECT_EQ(codes.last() - codes.first() + 1, connections * calls) << "a gap between the codes";
        QList<qint64> stored;
        TQuery rows;
        rows.SetSql(c.codes);
        rows.Open();
        for (; !rows.Eof(); rows.Next())
            stored.append(rows.Fields(0)->Value().toLongLong());
        // The rows arrive in no fixed order, so they are sorted like the codes before the two
        // lists are compared.
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(stored, codes) << "every row carries the code it was given";
    }
}

TEST_F(Kozos, NewCustomerDefaultsByKind)
{
    Beall.ProgramSettings.def_maganszemely = "I";
    Beall.ProgramSettings.alaporszag = "HU";
    // An explicit country wins, and an empty one falls back to alaporszag. Kind 1 is marked "N"
    // even though the default mark is "I", while kinds -1 and 2 end with "I".
    struct Case {
        int kind;
        QString country;
        QString privateMark;
        QString expectedCountry;
    } cases[] = {{-1, "", "I", "HU"}, {1, "AT", "N", "AT"}, {2, "DE", "I", "DE"}, {2, "", "I", "HU"}};
    for (const Case &c : cases) {
        TMemTable t;
        customerTable(t);
        ASSERT_TRUE(InitNewCustomer(t, c.kind, QString(), c.country));
        EXPECT_EQ(t.FieldByName("maganszemely")->AsString(), c.privateMark) << c.kind;
        EXPECT_EQ(t.FieldByName("orszag")->AsString(), c.expectedCountry) << c.kind;
        EXPECT_EQ(t.FieldByName("vevo")->AsString(), "I");
        EXPECT_EQ(t.FieldByName("fiztip")->AsInteger(), 1);
        EXPECT_EQ(t.FieldByName("vat")->AsString(), "HUF");
        EXPECT_EQ(t.FieldByName("arkat")->AsInteger(), 1);
        EXPECT_EQ(t.FieldByName("cim_varos")->AsString(), "Budapest");
        EXPECT_EQ(t.FieldByName("webpwd")->AsString(), "0e478884215d28e9e70bc904dc194728");
        EXPECT_TRUE(t.FieldByName("adoszamellenorizve")->IsNull()) << "no taxpayer query asked";
        EXPECT_GT(t.FieldByName("ugyfelkod")->AsInteger(), 7);
    }
    TMemTable s;
    customerTable(s);
    // A supplier starts from the same empty record but gets "N" in vevo, where the customers above
    // get "I".
    InitNewSupplier(s);
    EXPECT_EQ(s.FieldByName("vevo")->AsString(), "N");
}

TEST_F(Kozos, DomesticTaxpayerTakesTheTaxAuthoritysAnswer)
{
    // The calls below show messages, so the script has to be in place first to take them and keep
    // their texts.
    MessageBoxScript boxes;
    // No query installed: counts as an unanswered server, the card opens with the number only.
    TMemTable t;
    customerTable(t);
    ASSERT_TRUE(InitNewCustomer(t, 0, "12345678-2-41", "HU"));
    EXPECT_TRUE(boxes.anyContains("NAV Online szerver nem válaszol, adatlekérés sikertelen."));
    EXPECT_EQ(t.FieldByName("adoszam")->AsString(), "12345678-2-41") << "mask keeps the dashes";
    EXPECT_EQ(t.FieldByName("maganszemely")->AsString(), "N");
    EXPECT_TRUE(t.FieldByName("adoszamellenorizve")->IsNull()) << "unanswered query";

    // A query that answers with a refusal differs from an unanswered one: InitNewCustomer returns
    // false, and the hook's message is shown on the second line of the box.
    NavQueryTaxpayerHook = [](const QString &, TAdoszam &, QString &msg) {
        msg = "Érvénytelen adószám";
        return false;
    };
    TMemTable r;
    customerTable(r);
    EXPECT_FALSE(InitNewCustomer(r, 0, "12345678-2-41", "HU"));
    EXPECT_EQ(boxes.texts().last(), "Hibás adószám, vagy hiba a lekérdezés közben.\r\nÉrvénytelen adószám");

    NavQueryTaxpayerHook = [](const QString &, TAdoszam &d, QString &) {
        d.nev = "Adó Kft.";
        d.orszag = "HU";
        d.irsz = "1051";
        d.varos = "Budapest";
        d.cim = "Nádor";
        d.kozterulet = "utca";
        d.hazszam = "7";
        return true;
    };
    // In an edit mask the 0 after the first semicolon means that the literal characters are not
    // stored. So "12345678-2-41" is kept as "12345678241".
    Beall.ProgramSettings.adoszammaszk = "00000000-0-00;0;_";
    TMemTable ok;
    customerTable(ok);
    // The country is empty this time, and the filled check date below shows that the query still
    // ran.
    ASSERT_TRUE(InitNewCustomer(ok, 0, "12345678-2-41", ""));
    EXPECT_EQ(ok.FieldByName("adoszam")->AsString(), "12345678241") << "digits only by the mask";
    EXPECT_EQ(ok.FieldByName("ugyfel_nev")->AsString(), "Adó Kft.");
    EXPECT_EQ(ok.FieldByName("adoszamellenorizve")->AsDate(), ServerDate().date()) << "answered query";
    // One answer fills both address groups, so the same values are expected under both prefixes.
    for (const char *p : {"szla_", "cim_"}) {
        EXPECT_EQ(ok.FieldByName(QString(p) + "irsz")->AsString(), "1051");
        EXPECT_EQ(ok.FieldByName(QString(p) + "hazszam")->AsString(), "7");
    }
}

TEST_F(Kozos, NewArticleDefaultsAndAutomaticCodes)
{
    auto article = [](TMemTable &t) {
        TQuery q;
        // The two empty columns are added to the structure because the defaults also write VAT
        // names, and the table itself is not relied on for them.
        q.SetSql("SELECT cikkszam.*, '' afakod_nev, '' afakod2_nev FROM cikkszam WHERE cikkszam = ''");
        q.Open();
        t.CopyStructure(q);
        t.CreateTable();
        t.Append();
    };
    TMemTable a;
    article(a);
    SetNewArticleDefaults(a);
    EXPECT_TRUE(a.FieldByName("cikkszam")->IsNull()) << "no automatic codes";
    EXPECT_EQ(a.FieldByName("mert")->AsString(), "DB");
    EXPECT_EQ(a.FieldByName("afakod")->AsInteger(), 1);
    EXPECT_EQ(a.FieldByName("afakulcs2")->AsFloat(), 27.0);
    EXPECT_EQ(a.FieldByName("afakod2_nev")->AsString(), "27%");
    EXPECT_EQ(a.FieldByName("arlistaba")->AsString(), "I");
    EXPECT_EQ(a.FieldByName("vanmeret")->AsString(), "N");
    EXPECT_EQ(a.FieldByName("mertvalt")->AsFloat(), 1.0);
    EXPECT_TRUE(a.FieldByName("eprdijas")->IsNull());

    // Both settings are needed here: the switch turns automatic codes on, and the mask of six
    // zeros sets the width.
    Beall.ProgramSettings.vanautocikkszam = true;
    Beall.ProgramSettings.autocikkszammaszk = "000000";
    TMemTable b, c;
    article(b);
    article(c);
    // Neither record is saved between the two calls, so the codes can differ only if each is taken
    // when the defaults are set.
    SetNewArticleDefaults(b);
    SetNewArticleDefaults(c);
    const QString first = b.FieldByName("cikkszam")->AsString();
    EXPECT_EQ(first.size(), 6);
    // Small codes are padded with zeros to the mask's width; 702, for example, would become
    // "000702".
    EXPECT_TRUE(first.startsWith("000"));
    EXPECT_NE(first, c.FieldByName("cikkszam")->AsString()) << "two open cards get two codes";
}

TEST_F(Kozos, NameLookups)
{
    EXPECT_EQ(GetCustomerName(1), "Kovács és Társa Bt.");
    // An unknown key gives an empty name and no error, so callers can show the result directly.
    EXPECT_EQ(GetCustomerName(-1), "");
    EXPECT_EQ(GetPaymentTypeName(2), "Átutalás");
    EXPECT_EQ(GetArticleName("A002"), "Fúrógép 750 W");
    EXPECT_EQ(GetPackageTypeName(-5), "");
}
