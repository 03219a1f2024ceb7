/*
 * Tests the booking of stock documents, invoices and productions against the real database, where
 * stored procedures such as sp_konyveles move the figures. A test makes an article of its own with
 * article(), puts it on a document, books it and compares the stock before and after. Unbooked
 * lines live in mozgas_sorok1 and move to mozgas_sorok on booking, and taking a booking back moves
 * them the other way, so the table to read depends on the state of the document. Refusals arrive
 * as EAppError or as message boxes, which the boxes script answers and records.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <atomic>
#include <thread>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Every figure one line can move.
struct Figures {
    double db, foglalva, bizomanyban, keszlet, meret;
    // Compares the doubles exactly. That works here because the quantities are whole numbers,
    // which a double holds without rounding.
    bool operator==(const Figures &) const = default;
};
void PrintTo(const Figures &f, std::ostream *os)
{
    *os << "db " << f.db << " fogl " << f.foglalva << " biz " << f.bizomanyban << " keszlet " << f.keszlet
        << " meret " << f.meret;
}

class Booking : public WithSuiteDatabase<Booking> {
protected:
    static void SetUpTestSuite()
    {
        WithSuiteDatabase<Booking>::SetUpTestSuite();
        FillMessageList();
    }
    void SetUp() override
    {
        // Beall is global and the tests write to it, so it is reset before the settings are
        // loaded; otherwise the user or StockMode of one test would reach the next. The ini path
        // points into a temporary folder that goes away with the fixture.
        Beall = TBeall();
        LoadSettings();
        IniPath = dir.filePath("Tarnix.ini");
    }
    QTemporaryDir dir;
    MessageBoxScript boxes;

    // Writes the stock twice, to the article and to its size M, because a booking moves both and
    // figures() reads both. Each test needs a code of its own, so that its figures are not mixed
    // with those of another.
    static QString article(const QString &code, double stock)
    {
        ExecSql(QStringLiteral("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('%1', 'Próba %1', %2, 27);")
                    .arg(code)
                    .arg(stock));
        ExecSql(QStringLiteral("INSERT INTO meret (cikkszam, meret, db) VALUES ('%1', 'M', %2);").arg(code).arg(stock));
        return code;
    }
    static Figures figures(const QString &code, int customer = 41)
    {
        const QString c = "'" + code + "'";
        // An article that was never consigned has no keszlet row for the customer; its figure then
        // reads as 0.
        auto num = [](const QString &sql) { return SelectStr(sql, "0").toDouble(); };
        return {num("SELECT db FROM cikkszam WHERE cikkszam=" + c), num("SELECT foglalva FROM cikkszam WHERE cikkszam=" + c),
                num("SELECT bizomanyban FROM cikkszam WHERE cikkszam=" + c),
                num(QStringLiteral("SELECT db FROM keszlet WHERE ugyfel=%1 AND cikkszam=").arg(customer) + c),
                num("SELECT db FROM meret WHERE meret='M' AND cikkszam=" + c)};
    }
    // Makes an unbooked document with one line of size M at a price of 100 and returns its mozgas
    // key. The number given out by CreateMovementHead is not needed and is dropped.
    static int document(const QString &kind, const QString &code, double q, int customer = 41)
    {
        int number = 0;
        const int id = CreateMovementHead(kind, customer, QString(), 0, number);
        AddMovementLineWithRemark(id, code, QString(), "M", q, 100);
        return id;
    }
    static int count(const QString &sql) { return SelectInt(sql); }
};
} // namespace

TEST_F(Booking, EveryKindMovesItsFiguresAndTakingBackRestoresThem)
{
    struct Case {
        const char *kind;
        double q;
        Figures delta; // db, foglalva, bizomanyban, consignee keszlet, size
        double card;
    };
    // The signs show where the goods go. F shifts 5 pieces from db to foglalva, X shifts them from
    // db to bizomanyban and the customer's keszlet, and Y brings them back. L takes the sign of
    // its own quantity, so -3 lowers the stock by 3. Z leaves db and the size alone, yet its card
    // line still carries -5, which is why the card has a column of its own.
    const Case cases[] = {
        {"B", 5, {5, 0, 0, 0, 5}, 5},     {"V", 5, {5, 0, 0, 0, 5}, 5},      {"S", 5, {-5, 0, 0, 0, -5}, -5},
        {"T", 5, {-5, 0, 0, 0, -5}, -5},  {"E", 5, {-5, 0, 0, 0, -5}, -5},   {"J", 5, {-5, 0, 0, 0, -5}, -5},
        {"L", -3, {-3, 0, 0, 0, -3}, -3}, {"O", 5, {-5, 0, 0, 0, -5}, -5},   {"F", 5, {-5, 5, 0, 0, -5}, -5},
        {"X", 5, {-5, 0, 5, 5, -5}, -5},  {"Y", 5, {5, 0, -5, -5, 5}, 5},    {"Z", 5, {0, 0, -5, -5, 0}, -5},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        const QString code = article(QStringLiteral("BK%1").arg(++n), 100);
        const QString product = article(QStringLiteral("BKP%1").arg(n), 10);
        const int id = document(c.kind, code, c.q);
        // Kind O also makes something: the head names the product and how many. It must be set
        // before the booking, which then raises the product from 10 to 12 while the component
        // falls by 5.
        if (QLatin1String(c.kind) == QLatin1String("O"))
            ExecSql(QStringLiteral("UPDATE mozgas SET termek='%1', db=2 WHERE mozgas=%2;").arg(product).arg(id));
        const Figures before = figures(code);
        BookMovement(c.kind, id, false);
        const Figures after = figures(code);
        EXPECT_EQ(after, (Figures{before.db + c.delta.db, before.foglalva + c.delta.foglalva,
                                  before.bizomanyban + c.delta.bizomanyban, before.keszlet + c.delta.keszlet,
                                  before.meret + c.delta.meret}));
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(id)), "I");
        // The line has changed tables: it is found in mozgas_sorok and no longer in mozgas_sorok1.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok WHERE mozgas=%1;").arg(id)), 1);
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(id)), 0);
        // The card line holds the stock before, the quantity, the stock after, the kind, the price
        // and the torol mark. For B this reads 100|5|105|B|100|N. The casts to DOUBLE drop
        // trailing decimal zeros, so the texts can be compared. Z gives 100|-5|100, as its closing
        // stock is the unchanged db.
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(CAST(nyito AS DOUBLE),'|',CAST(db AS DOUBLE),'|',CAST(zaro AS DOUBLE),'|',prntip,'|',CAST(ar AS DOUBLE),'|',torol) "
                                           "FROM cikkkarton WHERE mozgas=%1 AND sor=1;")
                                .arg(id)),
                  QStringLiteral("%1|%2|%3|%4|100|N").arg(before.db).arg(c.card).arg(after.db).arg(c.kind));
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT CAST(ar AS DOUBLE) FROM mozgas WHERE mozgas=%1;").arg(id)),
                  QString::number(c.q * 100));
        if (QLatin1String(c.kind) == QLatin1String("O")) {
            EXPECT_EQ(figures(product).db, 12);
        }

        // The reversal has to undo each figure, the product of kind O included, and leave the
        // document as if it had never been booked, with its line back in mozgas_sorok1.
        BookMovement(c.kind, id, true);
        EXPECT_EQ(figures(code), before);
        EXPECT_EQ(figures(product).db, 10);
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(id)), "N");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(id)), 1);
        // Counts only card lines with torol 'N'; lines kept under another mark would not fail the
        // test.
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cikkkarton WHERE mozgas=%1 AND torol='N';").arg(id)), 0);
    }
}

TEST_F(Booking, TheServerRefusesWhatCannotBeBookedAndChangesNothing)
{
    const QString code = article("BKR", 50);
    struct Case {
        QString kind;
        bool lines;
        bool reverse;
        QString message;
    };
    // Quotations and orders are refused even with lines, a delivery note without lines is refused,
    // and so is taking back a booking that was never made.
    const Case cases[] = {
        {"A", true, false, "Árajánlat és rendelés nem könyvelhető."},
        {"R", true, false, "Árajánlat és rendelés nem könyvelhető."},
        {"S", false, false, "Nincsenek a mozgásnak tételei."},
        {"S", true, true, "A bizonylat nincs könyvelve, a könyvelés nem vonható vissza."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        int number = 0;
        const int id = CreateMovementHead(c.kind, 41, QString(), 0, number);
        if (c.lines)
            AddMovementLineWithRemark(id, code, QString(), "M", 1, 1);
        else
            EXPECT_TRUE(MovementHasNoLines(id));
        try {
            BookMovement(c.kind, id, c.reverse);
            ADD_FAILURE() << "booked";
        } catch (const EAppError &e) {
            // The text is searched, not compared whole, since the error may carry more than the
            // server's own message.
            EXPECT_TRUE(e.message().contains(c.message)) << e.message().toStdString();
        }
        // A refusal must leave no trace: the stock of 50 and the unbooked mark are as before.
        EXPECT_EQ(figures(code), (Figures{50, 0, 0, 0, 50}));
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(id)), "N");
    }
}

TEST_F(Booking, ManyConnectionsBookingAtOnceMoveTheStockExactlyOnce)
{
    const QString code = article("BKC", 1000);
    QList<int> docs;
    double sum = 0;
    for (int i = 0; i < 16; ++i) {
        // The quantities run from 1 to 16 and add up to 136. As they differ, a lost or doubled
        // booking shows in the final stock, which must be 1000 - 136 - 7 = 857.
        docs << document("S", code, i + 1);
        sum += i + 1;
    }
    const int shared = document("S", code, 7);
    std::atomic<int> failures = 0, refused = 0, booked = 0;
    auto book = [&](int id) {
        // Each thread opens its own connection, because a Qt SQL connection may only be used in
        // the thread that created it. The procedure is called directly, so it is the server alone
        // that has to keep the bookings apart.
        TMySQLDatabase conn;
        conn.SetParams(db->params());
        conn.Open();
        QSqlQuery q(conn.Db());
        if (q.exec(QStringLiteral("CALL sp_konyveles(%1,'N')").arg(id)))
            ++booked;
        else if (q.lastError().text().contains(QStringLiteral("A bizonylat már könyvelve lett.")))
            ++refused;
        else {
            ++failures;
            ADD_FAILURE() << q.lastError().text().toStdString();
        }
    };
    std::vector<std::thread> threads;
    for (int id : docs)
        threads.emplace_back(book, id);
    // Two threads book the same document. Whichever comes second must be told that it is already
    // booked, so 18 threads give 17 bookings and one refusal.
    threads.emplace_back(book, shared);
    threads.emplace_back(book, shared);
    // The threads hold references to locals of this test, and a std::thread destroyed before its
    // join ends the program. The counters are final only after the last join.
    for (auto &t : threads)
        t.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(booked, 17);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(figures(code).db, 1000 - sum - 7);
    // One card line for each booked document; the refused call wrote none.
    EXPECT_EQ(count("SELECT COUNT(*) FROM cikkkarton WHERE cikkszam='BKC';"), 17);
}

TEST_F(Booking, WithoutNegativeStockOnlyOneOfTwoWorkstationsBooksTheLastPieces)
{
    const QString code = article("BKN", 2), other = article("BKO", 5);
    std::atomic<int> booked = 0, refused = 0;
    auto book = [&](int id) {
        TMySQLDatabase conn;
        conn.SetParams(db->params());
        conn.Open();
        QSqlQuery q(conn.Db());
        if (q.exec(QStringLiteral("CALL sp_konyveles(%1,'N')").arg(id)))
            ++booked;
        else if (q.lastError().databaseText() == QStringLiteral("Nincs elegendő készlet: \"BKN\""))
            ++refused;
        else
            ADD_FAILURE() << q.lastError().text().toStdString();
    };
    auto race = [&](int a, int b) {
        // The counters are shared by both races and must start from zero each time.
        booked = refused = 0;
        std::thread one(book, a), two(book, b);
        one.join();
        two.join();
    };
    // Written to the table, not to Beall, because the race calls the procedure directly and the
    // settings must be there for the server to see.
    ExecSql("UPDATE beallit SET lehetnegativ='N', vankltellenor='I';");
    // Each note asks for the whole stock of 2, so either one can be booked, but not both. Which
    // one wins is left open, and the checks count only the outcomes.
    const int a = document("S", code, 2), b = document("S", code, 2);
    race(a, b);
    EXPECT_EQ(booked, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(figures(code).db, 0);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas WHERE konyvelve='N' AND mozgas IN (%1,%2);").arg(a).arg(b)), 1);
    // one short article refuses the whole document; the others keep their stock
    const int both = document("S", other, 1);
    // The document now holds BKO, which has 5 in stock, and BKN, which has none left. BKO could be
    // booked by itself, but a document is booked whole or not at all.
    AddMovementLineWithRemark(both, code, QString(), "M", 1, 100);
    EXPECT_THROW(BookMovement("S", both, false), EAppError);
    EXPECT_EQ(figures(other).db, 5);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(both)), 2);
    // a goods receipt is never checked
    const int receipt = document("B", code, -1);
    EXPECT_NO_THROW(BookMovement("B", receipt, false));
    // with negative stock allowed both go through
    ExecSql("UPDATE beallit SET lehetnegativ='I';");
    race(document("S", code, 2), document("S", code, 2));
    EXPECT_EQ(booked, 2);
    // From 0 the receipt took 1 and the two notes 2 each: 0 - 1 - 2 - 2 = -5.
    EXPECT_EQ(figures(code).db, -5);
    ExecSql("UPDATE beallit SET vankltellenor='N';");
}

TEST_F(Booking, HeadTotalsAreTheSumsOfTheRoundedLineAmountsAsOnTheInvoice)
{
    const QString code = article("BKT", 100);
    int number = 0;
    const int id = CreateMovementHead("S", 41, QString(), 0, number);
    // 100,40 a piece at 27 %: each line is 100 net and 27 VAT in whole forints
    for (int i = 0; i < 3; ++i)
        AddMovementLineWithRemark(id, code, QString(), QString(), 1, 100.4);
    auto head = [id] {
        return SelectStr(QStringLiteral("SELECT CONCAT(CAST(ar AS DOUBLE), '/', CAST(brutto AS DOUBLE)) FROM mozgas "
                                        "WHERE mozgas=%1;")
                             .arg(id));
    };
    EXPECT_EQ(head(), "300/381");
    // the editor's totals: the net and a hundred times the VAT
    TQuery totals;
    totals.SetSql(QStringLiteral("CALL sp_mozgosszar(%1);").arg(id));
    totals.Open();
    EXPECT_EQ(totals.FieldByName("osszar")->AsFloat(), 300);
    // Three lines of 27 VAT make 81, which the procedure returns as 8100.
    EXPECT_EQ(totals.FieldByName("afa")->AsFloat(), 8100);
    totals.Close();
    // Repricing, booking and invoicing each have to keep the same totals. The last step reads them
    // from the szla row whose key sp_szlakeszit returns.
    RepriceMovement(id);
    EXPECT_EQ(head(), "300/381");
    BookMovement("S", id, false);
    EXPECT_EQ(head(), "300/381");
    const int invoice = SelectInt(QStringLiteral("CALL sp_szlakeszit(%1,'N');").arg(id));
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(CAST(netto AS DOUBLE), '/', CAST(brutto AS DOUBLE)) FROM szla "
                                       "WHERE szla=%1;")
                            .arg(invoice)),
              "300/381");
}

TEST_F(Booking, ReversingADocumentIsOneStepAndNeverTwice)
{
    const QString code = article("BKS", 40);
    const int open = document("S", code, 4);
    const int booked = document("S", code, 6);
    BookMovement("S", booked, false);
    ASSERT_EQ(figures(code).db, 34);
    // Both states of a document are reversed: one still open and one booked. Both end with storno
    // and konyvelve at 'I' and their line in mozgas_sorok, so from the head alone they look the
    // same.
    for (int id : {open, booked}) {
        // StornoMovement asks first, so the answer must be queued before the call.
        boxes.answer(QMessageBox::Yes);
        StornoMovement(id);
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(storno,konyvelve) FROM mozgas WHERE mozgas=%1;").arg(id)), "II");
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok WHERE mozgas=%1;").arg(id)), 1);
    }
    // The unbooked one was only marked: its quantity never left the stock.
    EXPECT_EQ(figures(code).db, 40);
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM cikkkarton WHERE mozgas=%1;").arg(open)), 0);
    try {
        ExecSql(QStringLiteral("CALL sp_mozgasstorno(%1);").arg(booked));
        ADD_FAILURE() << "reversed twice";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.message().contains("A bizonylat már sztornózva lett"));
    }
    // The other way round is closed as well: the booking of a reversed document cannot be taken
    // back, which would add its 6 pieces to the stock a second time.
    EXPECT_THROW(BookMovement("S", booked, true), EAppError);
    EXPECT_EQ(figures(code).db, 40);
}

TEST_F(Booking, AGoodsReceiptIsRepricedBeforeItsBookingIsTakenBack)
{
    const QString code = article("BKU", 0);
    const int id = document("B", code, 3);
    ExecSql(QStringLiteral("UPDATE mozgas SET vat='EUR', vatszorzo=400 WHERE mozgas=%1;").arg(id));
    BookMovement("B", id, false);
    // The first booking leaves the purchase price at 0. StockMode is switched on only afterwards,
    // so a price that appears later can only come from the reversal.
    EXPECT_EQ(SelectStr("SELECT ubeszar FROM cikkszam WHERE cikkszam='BKU';"), "0");
    Beall.Modules.StockMode = 1;
    // The document is booked, so the price is changed in mozgas_sorok. At 2 EUR and a rate of 400
    // the reversal must write 2 * 400 = 800, and the 3 pieces received leave the stock again.
    ExecSql(QStringLiteral("UPDATE mozgas_sorok SET ar=2 WHERE mozgas=%1;").arg(id));
    boxes.answer(QMessageBox::Yes);
    StornoMovement(id);
    EXPECT_EQ(SelectStr("SELECT ubeszar FROM cikkszam WHERE cikkszam='BKU';"), "800");
    EXPECT_EQ(figures(code).db, 0);
}

TEST_F(Booking, AnInvoiceIsReversedLineByLineWithItsDeliveryNotes)
{
    const QString code = article("BKI", 100);
    QList<int> notes;
    for (int i = 0; i < 3; ++i) {
        notes << document("S", code, 1);
        BookMovement("S", notes.last(), false);
    }
    ExecSql("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat, netto, brutto,"
            " kesz, vat, vatszorzo) VALUES (700, 'S', 'E', 2, 42, CURDATE(), CURDATE(), '2026-11-30', 110.5, 131.23,"
            " 'I', 'EUR', 392.4);");
    ExecSql(QStringLiteral("INSERT INTO szla_sor (szla, sor, cikkszam, db, ar, afakulcs, netto, brutto, mozgas) VALUES "
                           "(700, 1, 'BKI', 2, 50.25, 27, 100.5, 127.64, %1), (700, 2, 'BKI', 1, 10, 5, 10, 10.5, %2),"
                           " (700, 3, 'BKI', 1, 0, 5, 0, 0, %3), (700, 4, 'A008', 1, 0, 0, 0, 0, NULL);")
                .arg(notes[0])
                .arg(notes[1])
                .arg(notes[2]));
    // The name has an apostrophe, which must not break the SQL, and is longer than the 15
    // characters that are stored.
    Beall.CurrentUser = "o'hara-tizenöt-karakternél-hosszabb";
    // Invoice, delivery notes too, then Yes, No, Yes for the three notes.
    for (auto b : {QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes, QMessageBox::No, QMessageBox::Yes})
        boxes.answer(b);
    const int w = StornoInvoice(700);
    ASSERT_GT(w, 700);
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(szlatip,betujel,'|',eredeti,'|',eredetistr,'|',netto,'|',brutto,'|',"
                                       "kesz,'|',dat_szallhat,'|',felhasznalo) FROM szla WHERE szla=%1;")
                            .arg(w)),
              "WE|700|SE000002|-110.50|-131.23|N|2026-11-30|o'hara-tizenöt-");
    EXPECT_EQ(SelectStr("SELECT storno FROM szla WHERE szla=700;"), "I");
    // The lines are paired by number. Quantity, net and gross change sign, while price and VAT
    // rate stay. All four must match, the zero lines too.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM szla_sor o JOIN szla_sor w ON w.sor=o.sor AND w.szla=%1 "
                                   "WHERE o.szla=700 AND w.db=-o.db AND w.ar=o.ar AND w.afakulcs=o.afakulcs "
                                   "AND w.netto=-o.netto AND w.brutto=-o.brutto;")
                         .arg(w)),
              4);
    // The amounts by VAT rate must mirror the original: 27 % of 100.50 is 27.135, rounded to 27.14
    // and then negated.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(CAST(afakulcs AS DOUBLE),':',netto,':',afa,':',brutto) ORDER BY afakulcs)"
                                       " FROM (SELECT afakulcs, SUM(sornetto) netto, SUM(sorafa) afa, SUM(sorbrutto) brutto"
                                       " FROM vw_szla_sor_ertek WHERE szla=%1 GROUP BY afakulcs) t;")
                            .arg(w)),
              "0:0.00:0.00:0.00,5:-10.00:-0.50:-10.50,27:-100.50:-27.14:-127.64");
    // The online report of the W invoice speaks up between the notes and the end.
    EXPECT_EQ(boxes.shown.size(), 7) << boxes.texts().join(" / ").toStdString();
    EXPECT_EQ(boxes.shown.last().text, "Sztornózás kész.");
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(storno ORDER BY mozgas SEPARATOR '') FROM mozgas WHERE mozgas IN (%1,%2,%3);")
                            .arg(notes[0])
                            .arg(notes[1])
                            .arg(notes[2])),
              "INI");
    // The three notes left 97 of the 100 pieces. The first and third were reversed and the second
    // was kept, so 97 + 2 = 99.
    EXPECT_EQ(figures(code).db, 99);
    try {
        // Calls the procedure without the dialog questions, so the refusal comes from the server.
        ExecSql("CALL sp_szlasztorno(700,'','x');");
        ADD_FAILURE() << "reversed twice";
    } catch (const EAppError &e) {
        EXPECT_TRUE(e.message().contains("A számla már sztornózva lett."));
    }
}

TEST_F(Booking, AProductionIsCheckedBookedAndNeverBookedTwice)
{
    Beall.ProgramSettings.lehetnegativ = false;
    article("BKG", 0);
    article("BKK", 5);
    // One BKG takes 2 BKK, so a production of 3 needs 6, one more than the 5 in stock. The first
    // attempt therefore ends with a message, and nothing is booked.
    ExecSql("INSERT INTO termek (cikkszam, sor, cikk, db) VALUES ('BKG', 1, 'BKK', 2);");
    ExecSql("INSERT INTO gyartas (gyartas, datum, konyvelve) VALUES (700, CURDATE(), 'N');");
    ExecSql("INSERT INTO gyartas_sorok (gyartas, sor, cikkszam, db) VALUES (700, 1, 'BKG', 3);");
    BookProduction(700);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.last().text, "Nincs elegendő készlet:\nBKK: Próba BKK");
    ExecSql("UPDATE cikkszam SET db=6 WHERE cikkszam='BKK';");
    BookProduction(700);
    EXPECT_EQ(boxes.shown.last().text, "Gyártás könyvelés kész.");
    EXPECT_EQ(figures("BKG").db, 3);
    EXPECT_EQ(figures("BKK").db, 0);
    // One card line for the product made and one for the component used.
    EXPECT_EQ(count("SELECT COUNT(*) FROM cikkkarton WHERE gyartas=700;"), 2);
    // Booked: refused before any stock check, even with the stock gone.
    ExecSql("UPDATE cikkszam SET db=0 WHERE cikkszam='BKK';");
    BookProduction(700);
    // The third box is the refusal. Had the stock been checked first, the missing BKK would have
    // been named instead.
    EXPECT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown.last().text, "A bizonylat már könyvelve lett.");
    EXPECT_EQ(figures("BKG").db, 3);
}

TEST_F(Booking, CopiesMakeNewNumberedDocumentsOfTheKind)
{
    const QString code = article("BKM", 10);
    int number = 0;
    const int quote = CreateMovementHead("A", 41, QString(), 0, number);
    AddMovementLineWithRemark(quote, code, QString(), "", 4, 10);
    AddMovementLineWithRemark(quote, "A011", QString(), "", 2, 5);
    // teljdb is 0 on the first line and 1 on the second, so the partial copy takes one piece of
    // A011 and nothing of the other article.
    ExecSql(QStringLiteral("UPDATE mozgas_sorok1 SET teljdb=IF(sor=1,0,1) WHERE mozgas=%1;").arg(quote));
    Beall.CurrentUser = "kovacs";
    // The order of the copies matters: the partial copy lowers the quotation, and the whole copy
    // after it takes only what is left.
    const int partial = CopyQuote(quote, "S", "I");
    const int whole = CopyMovement(quote, "S");
    const int fromOrder = CopyOrder(quote, "N");
    // Each copy is a new, unbooked document for customer 41 with the current user and a number of
    // its own. CopyOrder makes a receipt of kind B, the other two make delivery notes.
    for (int id : {partial, whole, fromOrder})
        EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(prntip,konyvelve,ugyfel,felhasznalo,mozgaz>0) FROM mozgas "
                                           "WHERE mozgas=%1;")
                                .arg(id)),
                  QString(id == fromOrder ? "B" : "S") + "N41kovacs1");
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(sor,cikkszam,'x',CAST(db AS DOUBLE))) FROM mozgas_sorok1 WHERE mozgas=%1;")
                            .arg(partial)),
              "1A011x1");
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(whole)), 2);
    // the partial copy left 1 of A011 on the quotation
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CAST(ar AS DOUBLE) FROM mozgas WHERE mozgas=%1;").arg(whole)), "45");
}

TEST_F(Booking, TheStockCheckNamesEachArticleThatLacksStock)
{
    // two articles short, one with enough
    const QString code = article("BKV", 2);
    article("BKW", 0);
    article("BKX", 9);
    int number = 0;
    const int id = CreateMovementHead("S", 41, QString(), 0, number);
    AddMovementLineWithRemark(id, code, QString(), "M", 3, 100);
    AddMovementLineWithRemark(id, "BKW", QString(), "M", 1, 100);
    AddMovementLineWithRemark(id, "BKX", QString(), "M", 4, 100);
    // BKV lacks one piece (3 wanted, 2 there) and BKW has none at all. BKX has 9 for 4 and must
    // not be named.
    const QStringList shortOnes{"Nincs elegendő készlet:'BKV'", "Nincs elegendő készlet:'BKW'"};
    struct Case {
        QString kind;
        bool negative, check;
        int mode;
        bool ok;
    } const cases[] = {
        {"S", false, true, 0, false}, {"E", false, true, 0, false}, {"J", false, true, 0, false},
        {"T", false, true, 0, false}, {"X", false, true, 0, false}, {"S", true, true, 1, false},
        {"S", true, true, 0, true},   {"S", false, false, 0, true},
        {"A", false, true, 0, true},  {"B", false, true, 0, true},  {"F", false, true, 0, true},
        {"G", false, true, 0, true},  {"L", false, true, 0, true},  {"M", false, true, 0, true},
        {"O", false, true, 0, true},  {"P", false, true, 0, true},  {"R", false, true, 0, true},
        {"V", false, true, 0, true},  {"Y", false, true, 0, true},  {"Z", false, true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind.toStdString() + std::to_string(c.negative) + std::to_string(c.check) + std::to_string(c.mode));
        Beall.ProgramSettings.lehetnegativ = c.negative;
        Beall.ProgramSettings.vankltellenor = c.check;
        Beall.Modules.StockMode = c.mode;
        // The boxes pile up over the cases, so only those shown after this point are compared.
        const qsizetype shown = boxes.shown.size();
        EXPECT_EQ(CheckMovementStock(id, c.kind), c.ok);
        // one box per short article
        EXPECT_EQ(boxes.texts().mid(shown), c.ok ? QStringList() : shortOnes);
    }
    // A document that does not exist counts as one without lines.
    EXPECT_TRUE(MovementHasNoLines(999999));
}
