/*
 * Tests the stock routines stored in the database by calling them directly in SQL, with no form in
 * between. Each test makes its own articles, builds documents through the program's head and line
 * functions, books them where needed and compares whole result sets as text. The order of booking
 * matters, since it sets the opening and closing stock on the card and which receipt the remaining
 * pieces belong to. Refused calls are followed by a check that stock, cards or document counts did
 * not move.
 */
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class StockDocRoutines : public WithWriterSuite<StockDocRoutines> {
protected:
    // The purchase price is 50 and the VAT 27 % for every article, so a result at list price
    // cannot be mistaken for one at purchase price. Both %1 marks are filled by the first arg().
    static void article(const QString &code, double stock, double list = 0)
    {
        ExecSql(QStringLiteral("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs, kisker_ar, nyilv_ar) "
                               "VALUES ('%1', 'Próba %1', %2, 27, %3, 50);")
                    .arg(code)
                    .arg(stock)
                    .arg(list));
    }
    // Adds the lines in the order given, all at the same price, and returns the key of the head.
    // The document is left unbooked; the tests call book() when stock should move.
    static int document(const QString &kind, int customer, std::initializer_list<std::pair<const char *, double>> lines,
                        double price = 100)
    {
        int number = 0;
        const int id = CreateMovementHead(kind, customer, QString(), 0, number);
        for (const auto &[code, q] : lines)
            AddMovementLineWithRemark(id, QString::fromLatin1(code), QString(), QString(), q, price);
        return id;
    }
    static void book(int id) { ExecSql(QStringLiteral("CALL sp_konyveles(%1, 'N');").arg(id)); }
    // Joins cells with ';' and rows with '|', so one comparison covers values, order and row
    // count; no rows give an empty string. Fractions come through the field's text with a decimal
    // comma, as in "-12,5", while text put together by the server has a point, as in "27.5".
    static QString rows(const QString &sql)
    {
        TQuery q;
        q.SetSql(sql);
        q.Open();
        QStringList out;
        for (q.First(); !q.Eof(); q.Next()) {
            QStringList cells;
            for (int i = 0; i < q.FieldCount(); ++i)
                cells << q.Fields(i)->AsString();
            out << cells.join(u';');
        }
        return out.join(u'|');
    }
    static int count(const QString &sql) { return SelectInt(sql); }
};
} // namespace

TEST_F(StockDocRoutines, AReceiptBecomesADeliveryNoteForTheCustomerAtListPrices)
{
    article("RB1", 0, 990);
    article("RB2", 0, 15);
    const int receipt = document("B", 3, {{"RB1", 5}, {"RB2", 10}});
    const QString number = SelectStr(QStringLiteral("SELECT fn_szamszoveg('B', mozgaz) FROM mozgas WHERE mozgas=%1;").arg(receipt));
    // The same receipt is turned into a note twice, first unbooked and then booked, and the result
    // has to be the same.
    for (bool booked : {false, true}) {
        SCOPED_TRACE(booked);
        if (booked)
            book(receipt);
        const int note = SelectInt(QStringLiteral("SELECT fn_b2s(%1, 4);").arg(receipt));
        ASSERT_GT(note, receipt);
        // The total is 5 * 990 + 10 * 15 = 5100 from the list prices; the receipt's own price of
        // 100 would give 1500. The note is unbooked and carries the receipt's number as its
        // reference.
        EXPECT_EQ(rows(QStringLiteral("SELECT prntip, ugyfel, konyvelve, storno, bizonylat, mozgaz > 0, CAST(ar AS DOUBLE) "
                                      "FROM mozgas WHERE mozgas=%1;")
                           .arg(note)),
                  "S;4;N;N;" + number + ";1;5100");
        EXPECT_EQ(rows(QStringLiteral("SELECT sor, cikkszam, CAST(db AS DOUBLE), CAST(ar AS DOUBLE) FROM mozgas_sorok1 "
                                      "WHERE mozgas=%1 ORDER BY sor;")
                           .arg(note)),
                  "1;RB1;5;990|2;RB2;10;15");
    }
    // the receipt keeps its lines, and the stock moved only by its own booking
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok WHERE mozgas=%1;").arg(receipt)), 2);
    // Five pieces, from booking the receipt once. The two notes were never booked, so they took
    // nothing.
    EXPECT_EQ(SelectStr("SELECT CAST(db AS DOUBLE) FROM cikkszam WHERE cikkszam='RB1';"), "5");

    // refused whole: no head, no number, no line left behind
    const int before = count("SELECT COUNT(*) FROM mozgas;");
    // This delivery note is the one head that the count below allows for. It is the wrong kind of
    // source, and 999999 is the customer that does not exist.
    const int issue = document("S", 4, {{"RB1", 1}});
    for (const QString &call : {QStringLiteral("SELECT fn_b2s(%1, 4);").arg(issue),
                                QStringLiteral("SELECT fn_b2s(%1, 999999);").arg(receipt)})
        EXPECT_ANY_THROW(SelectInt(call)) << call.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM mozgas;"), before + 1);
}

TEST_F(StockDocRoutines, StockMovedBetweenArticlesIsOneBookedCorrectionOnBothCards)
{
    article("AT1", 40);
    article("AT2", 2);
    // Needed for the last refusal below, which asks for 28 pieces when 27.5 are left. The setting
    // is put back at the end.
    ExecSql("UPDATE beallit SET lehetnegativ='N';");
    ExecSql("CALL sp_atsorol('AT1', 'AT2', 12.5, 'kovacs');");
    // 40 - 12.5 = 27.5 and 2 + 12.5 = 14.5.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CAST(db AS DOUBLE) ORDER BY cikkszam) FROM cikkszam WHERE cikkszam IN ('AT1','AT2');"),
              "27.5,14.5");
    // AT2 is new, so its highest document on the card is the correction just made. Finding both
    // articles under this key shows that one document covers the two sides.
    const int doc = SelectInt("SELECT MAX(mozgas) FROM cikkkarton WHERE cikkszam='AT2';");
    EXPECT_EQ(rows(QStringLiteral("SELECT prntip, konyvelve, storno, felhasznalo FROM mozgas WHERE mozgas=%1;").arg(doc)),
              "L;I;N;kovacs");
    EXPECT_EQ(rows(QStringLiteral("SELECT cikkszam, prntip, CAST(nyito AS DOUBLE), CAST(db AS DOUBLE), CAST(zaro AS DOUBLE) "
                                  "FROM cikkkarton WHERE mozgas=%1 ORDER BY cikkszam;")
                       .arg(doc)),
              "AT1;L;40;-12,5;27,5|AT2;L;2;12,5;14,5");
    // refusals change nothing
    for (const char *call : {"CALL sp_atsorol('AT1', 'AT2', 0, 'kovacs');", "CALL sp_atsorol('AT1', 'AT1', 1, 'kovacs');",
                             "CALL sp_atsorol('AT1', 'NINCS', 1, 'kovacs');", "CALL sp_atsorol('AT1', 'AT2', 28, 'kovacs');"})
        EXPECT_ANY_THROW(ExecSql(QString::fromLatin1(call))) << call;
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(CAST(db AS DOUBLE) ORDER BY cikkszam) FROM cikkszam WHERE cikkszam IN ('AT1','AT2');"),
              "27.5,14.5");
    // One card row for each article from the move that succeeded; a refusal that had written half
    // of its work would show here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM cikkkarton WHERE cikkszam IN ('AT1','AT2');"), 2);
    ExecSql("UPDATE beallit SET lehetnegativ='I';");
}

TEST_F(StockDocRoutines, TheStockCardAndThePurchaseLinesStillInStock)
{
    article("KF1", 0);
    const int first = document("B", 3, {{"KF1", 10}}, 100);
    // Each document is booked before the next is made, so the card runs 0 to 10, 10 to 15 and 15
    // to 3.
    book(first);
    const int second = document("B", 3, {{"KF1", 5}}, 120);
    book(second);
    const int sale = document("S", 4, {{"KF1", 12}}, 300);
    book(sale);
    auto text = [](int id) {
        return SelectStr(QStringLiteral("SELECT fn_szamszoveg(prntip, mozgaz) FROM mozgas WHERE mozgas=%1;").arg(id));
    };
    // Names are read from the table, so the test does not depend on how the two partners are
    // called.
    const QString supplier = SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=3;");
    const QString customer = SelectStr("SELECT ugyfel_nev FROM ugyfel WHERE ugyfel=4;");
    // newest first; gross at 27 %
    EXPECT_EQ(rows("SELECT mozgazstr, ugyfel_nev, CAST(ar AS DOUBLE), CAST(brutto AS DOUBLE), CAST(nyito AS DOUBLE), "
                   "CAST(db AS DOUBLE), CAST(zaro AS DOUBLE), prntip, torol FROM vw_cikkkarton WHERE cikkszam='KF1' "
                   "ORDER BY cikkkarton DESC;"),
              text(sale) + ";" + customer + ";300;381;15;-12;3;S;N|" + text(second) + ";" + supplier +
                  ";120;152,4;10;5;15;B;N|" + text(first) + ";" + supplier + ";100;127;0;10;10;B;N");
    // the 3 left are the newest receipt's
    TStoredProc sp;
    // Of the 15 bought, 12 were sold. The oldest go first, so the first receipt has 0 of its 10
    // left and the second 3 of its 5, and both rows show the article's full stock of 3.
    sp.StoredProcName = "sp_kisfifo";
    sp.AddParam("pcikkszam", TParamDirection::In, "KF1");
    sp.Open();
    QStringList got;
    // The keys differ from run to run, so the last cell only says whether both are above zero.
    // QString::number writes a decimal point, hence 152.4 here and 152,4 above.
    for (sp.First(); !sp.Eof(); sp.Next())
        got << QStringList{sp.FieldByName("mozgazstr")->AsString(), sp.FieldByName("ugyfel_nev")->AsString(),
                           QString::number(sp.FieldByName("db")->AsFloat()), QString::number(sp.FieldByName("fifodb")->AsFloat()),
                           QString::number(sp.FieldByName("keszlet")->AsFloat()), QString::number(sp.FieldByName("netto")->AsFloat()),
                           QString::number(sp.FieldByName("brutto")->AsFloat()),
                           QString::number(sp.FieldByName("mozgas")->AsInteger() > 0 && sp.FieldByName("cikkkarton")->AsInteger() > 0)}
                   .join(u',');
    EXPECT_EQ(got, QStringList({text(second) + "," + supplier + ",5,3,3,120,152.4,1",
                                text(first) + "," + supplier + ",10,0,3,100,127,1"}));
}

TEST_F(StockDocRoutines, CancellingABookedReservationGivesItsStockBackInOneStep)
{
    article("FG1", 10);
    const int booked = document("F", 4, {{"FG1", 4}});
    book(booked);
    // Free stock and reserved stock in one text. Booking the reservation moves 4 pieces from the
    // first to the second, 10/0 to 6/4.
    const QString figures = "SELECT CONCAT(CAST(db AS DOUBLE), '/', CAST(foglalva AS DOUBLE)) FROM cikkszam WHERE cikkszam='FG1';";
    EXPECT_EQ(SelectStr(figures), "6/4");
    // a failure while marking it cancelled takes the whole step back
    ExecSql("CREATE TRIGGER tr_teszt_storno BEFORE UPDATE ON mozgas FOR EACH ROW "
            "IF NEW.storno = 'I' AND OLD.storno = 'N' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt'; END IF;");
    EXPECT_ANY_THROW(ExecSql(QStringLiteral("CALL sp_foglalastorol(%1);").arg(booked)));
    // Has to go before the real cancellation below, which makes the same change of mark.
    ExecSql("DROP TRIGGER tr_teszt_storno;");
    EXPECT_EQ(SelectStr(figures), "6/4");
    // The booked mark comes first and the cancelled mark second: "IN" is booked and not cancelled,
    // "NI" the reverse.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(konyvelve, storno) FROM mozgas WHERE mozgas=%1;").arg(booked)), "IN");

    ExecSql(QStringLiteral("CALL sp_foglalastorol(%1);").arg(booked));
    EXPECT_EQ(SelectStr(figures), "10/0");
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(konyvelve, storno) FROM mozgas WHERE mozgas=%1;").arg(booked)), "NI");
    // Cancelling keeps the document and its line; only the marks and the stock change.
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(booked)), 1);
    // A second cancellation must be refused, or the 4 pieces would be given back twice.
    EXPECT_ANY_THROW(ExecSql(QStringLiteral("CALL sp_foglalastorol(%1);").arg(booked)));

    // An unbooked reservation never took stock, so cancelling it sets the mark and leaves 10/0
    // alone.
    const int unbooked = document("F", 4, {{"FG1", 1}});
    ExecSql(QStringLiteral("CALL sp_foglalastorol(%1);").arg(unbooked));
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(konyvelve, storno) FROM mozgas WHERE mozgas=%1;").arg(unbooked)), "NI");
    EXPECT_EQ(SelectStr(figures), "10/0");
}
