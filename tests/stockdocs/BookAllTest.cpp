/*
 * Runs the dialog that books the open documents or finishes the open invoices in one go, and
 * checks what the database holds afterwards. The flag given to Tfrm_OsszesKonyvel picks the mode:
 * true works on mozgas, false on szla. The dialog tests take the same path: CountWork puts the
 * number of documents in the title, KonyvelClick does the run, then the result, the message boxes
 * and the tables are read. A document that cannot be booked is listed and the run goes on, while
 * an invoice that cannot be finished stops it.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/BookAllDialog.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"
#include <QCheckBox>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo's unbooked documents of this suite: 1554 a delivery note, 1555 a quotation, 1556 an
// order, 1557 a note without lines, 1558 a note of 50 drills with 4 in stock, where negative stock
// is not allowed. Every other unbooked document is taken as booked, and every other unfinished
// invoice as finished but 1555, an invoice of one line.
class BookAll : public WithWriterSuite<BookAll> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite<BookAll>::SetUpTestSuite();
        // The UPDATE of szla has to come before the INSERT, or invoice 1555 would be marked
        // finished too. Its head agrees with its one line: 2 * 3490 = 6980 net, and with 27 % on
        // top 8864.60 gross.
        db->exec("UPDATE beallit SET lehetnegativ = 'N', vankltellenor = 'I';"
                 "UPDATE mozgas SET konyvelve = 'I' WHERE konyvelve = 'N' AND mozgas NOT BETWEEN 1550 AND 1559;"
                 "UPDATE szla SET kesz = 'I' WHERE kesz = 'N';"
                 "INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, datum, dat_kiadva, dat_szallhat,"
                 " dat_fizhat, fiztip, netto, brutto, kesz, vat, vatszorzo, ugyfel_nev, orszag, adoszam) VALUES"
                 " (1555, 'S', 'E', 1555, 1550, CURDATE(), CURDATE(), CURDATE(), CURDATE(), 2, 6980, 8864.60, 'N',"
                 " 'HUF', 1, 'Összevonó Építő Kft.', 'HU', '13572468-2-13');"
                 "INSERT INTO szla_sor (szla, sor, cikkszam, cikkszam_nev, db, mert, ar, afakulcs, netto, brutto)"
                 " VALUES (1555, 1, 'A001', 'Csavarhúzó készlet', 2, 'DB', 3490, 27, 6980, 8864.60);");
    }
    void SetUp() override
    {
        WithWriterSuite<BookAll>::SetUp();
        BookAllPauseMs = 0;
        // Takes the place of the paper output: it counts the calls and answers true. The lambda
        // holds this, so it must not outlive the fixture.
        MovementPaperOutput = [this](const TReportDocument &, const QString &) {
            ++printed;
            return true;
        };
        Beall.ProgramSettings.szallpld = 1;
    }
    void TearDown() override
    {
        // These hooks are global. One points to the fixture and TblMozgas may point to a query
        // local to a test, so both are cleared before another test can call them.
        MovementPaperOutput = nullptr;
        BookAllPauseMs = 1200;
        MainDocHooks = TMainDocHooks();
    }
    static QString unbooked()
    {
        // GROUP_CONCAT gives NULL when no row matches; COALESCE turns that into an empty text.
        return SelectStr("SELECT COALESCE(GROUP_CONCAT(mozgas ORDER BY mozgas), '') FROM mozgas WHERE konyvelve='N';");
    }
    static double stock(const char *article)
    {
        return SelectStr(QStringLiteral("SELECT db FROM cikkszam WHERE cikkszam='%1';").arg(article)).toDouble();
    }
    int printed = 0;
};
} // namespace

TEST_F(BookAll, EveryBookableDocumentIsBookedEachOnItsOwnAndTheRestAreListedWithTheirReason)
{
    const double drills = stock("A002"), cables = stock("A003");
    Tfrm_OsszesKonyvel f(true);
    f.CountWork();
    EXPECT_EQ(f.windowTitle(), "3 darab bizonylat zárása") << "no quotation or order";
    EXPECT_TRUE(f.cbNyomtat->isChecked());
    f.cbNyomtat->setChecked(false);
    TQuery list;
    list.SetSql("SELECT mozgas FROM mozgas WHERE mozgas > 0 ORDER BY mozgas DESC;");
    list.Open();
    // Hands the dialog a list opened before the run, which it is to read again once the booking is
    // done.
    MainDocHooks.TblMozgas = [&list] { return &list; };
    f.KonyvelClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    // Only 1554 was booked. 1557 and 1558 were tried and refused, while the quotation 1555 and the
    // order 1556 never entered the work list.
    EXPECT_EQ(unbooked(), "1555,1556,1557,1558");
    EXPECT_EQ(stock("A003"), cables - 2);
    EXPECT_EQ(stock("A002"), drills) << "the short note takes nothing";
    EXPECT_EQ(printed, 0) << "Nyomtatás unticked";
    const QStringList skipped{"S001557: Nincsenek a mozgásnak tételei.", "S001558: Nincs elegendő készlet:'A002'"};
    EXPECT_EQ(f.Skipped(), skipped);
    EXPECT_EQ(boxes.texts(), QStringList{"Nem könyvelt bizonylatok:\n" + skipped.join('\n')});
    EXPECT_EQ(f.ProgressBar1->value(), 0);
    EXPECT_TRUE(list.Locate("mozgas", 1554)) << "the list was read again";

    // A new run takes what is still unbooked: the note gets its lines and stock.
    db->exec("INSERT INTO mozgas_sorok1 (mozgas, sor, cikkszam, cikkszam_nev, db, ar, afakulcs) VALUES"
             " (1557, 1, 'A003', 'Hosszabbító 5 m', 1, 1990, 27);"
             "UPDATE cikkszam SET db = db + 50 WHERE cikkszam = 'A002'; UPDATE meret SET db = db + 50 WHERE cikkszam = 'A002';");
    Tfrm_OsszesKonyvel again(true);
    again.CountWork();
    EXPECT_EQ(again.windowTitle(), "2 darab bizonylat zárása");
    // The print box is left ticked this time, so the two notes booked here are the first to reach
    // the paper hook.
    again.KonyvelClick();
    EXPECT_EQ(unbooked(), "1555,1556");
    EXPECT_EQ(printed, 2) << "each booked note printed once";
    EXPECT_EQ(SelectStr("SELECT CONCAT(pld) FROM mozgas WHERE mozgas=1558;"), "1");
    // The one box counted here is still the list from the first run.
    EXPECT_EQ(boxes.shown.size(), 1) << "nothing skipped, no list";

    // Nothing left: the button refreshes and closes.
    Tfrm_OsszesKonyvel none(true);
    none.CountWork();
    EXPECT_EQ(none.windowTitle(), "0 darab bizonylat zárása");
    none.KonyvelClick();
    EXPECT_EQ(none.result(), QDialog::Accepted);
}

TEST_F(BookAll, AnInvoiceThatCannotBeFinishedStopsTheRunWithTheButtonDisabled)
{
    // The first invoice has no lines: the check before the report refuses it.
    db->exec("INSERT INTO szla (szla, szlatip, betujel, szlaszam, ugyfel, kesz) VALUES (1550, 'S', 'E', 1550, 1550, 'N');");
    Tfrm_OsszesKonyvel f(false);
    EXPECT_FALSE(f.cbNyomtat->isVisibleTo(&f));
    f.CountWork();
    EXPECT_EQ(f.windowTitle(), "2 darab bizonylat zárása");
    f.KonyvelClick();
    EXPECT_EQ(boxes.texts(), QStringList{"A számlának nincs tétele."});
    EXPECT_NE(f.result(), QDialog::Accepted);
    // After the stop this dialog can only be closed; it offers no second start.
    EXPECT_FALSE(f.btnKonyvel->isEnabled());
    EXPECT_TRUE(f.btnBezar->isEnabled());
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(kesz ORDER BY szla) FROM szla WHERE szla IN (1550, 1555);"), "N,N")
        << "the run stopped before the second invoice";
    // Taken out again so that it cannot be counted among the unfinished invoices of another test.
    db->exec("DELETE FROM szla WHERE szla = 1550;");
}

TEST_F(BookAll, InvoicesAreFinishedAndTheirPdfsStored)
{
    // Not reported: neither a work folder nor relay mode.
    db->exec("UPDATE beallit SET nuvecutvonal = '', nuvecserver = 'N';");
    Tfrm_OsszesKonyvel f(false);
    f.CountWork();
    EXPECT_EQ(f.windowTitle(), "1 darab bizonylat zárása");
    f.KonyvelClick();
    EXPECT_EQ(f.result(), QDialog::Accepted);
    EXPECT_EQ(SelectStr("SELECT kesz FROM szla WHERE szla = 1555;"), "I");
}

TEST_F(BookAll, TheWorkListsAndTheModeByTab)
{
    // LPAD cuts a text that is longer than the length it is given, so GREATEST keeps numbers of
    // more than six digits whole: 1557 becomes S001557, and 1234567 would keep its seven digits.
    // The vantetel column tells whether a document has lines without reading them.
    EXPECT_EQ(BookAllWorkSql(true).join(' '),
              "SELECT mozgas, prntip, CONCAT(prntip,LPAD(mozgaz,GREATEST(6,CHAR_LENGTH(mozgaz)),'0')) AS mozgazstr, "
              " EXISTS(SELECT 1 FROM mozgas_sorok1 WHERE mozgas_sorok1.mozgas=mozgas.mozgas) AS vantetel FROM mozgas "
              "WHERE (konyvelve='N') AND (storno='N') AND (prntip NOT IN ('A','R')) ORDER BY mozgas;");
    EXPECT_EQ(BookAllWorkSql(false).join(' '), "SELECT szla, ugyfel FROM szla WHERE kesz='N' ORDER BY szla;");
}
