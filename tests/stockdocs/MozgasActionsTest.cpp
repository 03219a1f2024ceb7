/*
 * Checks the actions of the document editor, mainly by what they leave in the database. A test
 * usually creates a document through the stored procedures, opens it in a real form without a
 * modal loop, triggers actions and compares header, lines and message boxes with what it expects.
 * Invoicing, serial numbers and printing are reached through global hooks, which tests replace
 * with recorders. Answers to prompts have to be queued before the action that asks for them.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Inp.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "common/NumberEdit.h"
#include "common/uEditEx.h"
#include "masterdata/TorzsVat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Mozgas.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

// The printing test defines the same function. Being inline, it may appear in several source files
// of one program, provided the definitions stay identical.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Keeps copies of the three global hooks and puts them back after each test. Many replacements
// refer to local variables of a test body, which are gone by the time TearDown runs, so none may
// stay installed.
class MozgasActions : public WithWriterSuite<MozgasActions> {
protected:
    void SetUp() override
    {
        WithWriterSuite<MozgasActions>::SetUp();
        Beall.CurrentUser = "teszt";
        saved = MozgasRoutines;
        savedInvoice = MozgasInvoiceHook;
        savedSerials = MozgasSerialNumbersHook;
    }
    void TearDown() override
    {
        MozgasRoutines = saved;
        MozgasInvoiceHook = savedInvoice;
        MozgasSerialNumbersHook = savedSerials;
    }
    static std::unique_ptr<Tfrm_Mozgas> open(const QString &kind, int id)
    {
        // PrepareShow does the work of showing the form without running it modally, so control
        // comes back at once and the test can trigger actions itself.
        auto f = std::make_unique<Tfrm_Mozgas>();
        f->OpenDocument(kind, id, -1, 0, QString());
        f->PrepareShow();
        return f;
    }
    // A numbered unbooked document of customer 41 with the lines (article, quantity, net price).
    static int document(const QString &kind, const QList<std::tuple<QString, double, double>> &lines, int customer = 41)
    {
        // The procedure returns the key of the new row. The document number is then derived from
        // that key, so documents made by one test do not share a number.
        const int id = SelectInt(QString("CALL sp_ujmozgas('%1',%2);").arg(kind).arg(customer));
        ExecSql(QString("UPDATE mozgas SET mozgaz = 8500 + mozgas WHERE mozgas=%1").arg(id));
        for (const auto &[a, q, p] : lines)
            ExecSql(QString("CALL sp_sorhozzamegj(%1,'%2',%3,%4,'','');").arg(id).arg(a).arg(q).arg(p));
        return id;
    }
    // Joins the columns with "|" for one compact comparison. CONCAT_WS leaves out NULL values
    // together with their separator, so a NULL column shortens the result instead of leaving an
    // empty place.
    static QString head(int id, const QString &columns)
    {
        return SelectStr(QString("SELECT CONCAT_WS('|', %1) FROM mozgas WHERE mozgas=%2").arg(columns).arg(id));
    }
    // Unbooked lines are in mozgas_sorok1 and booked ones in mozgas_sorok, so the lines of a
    // booked document need the third argument.
    static QString lines(int id, const QString &columns, const QString &table = "mozgas_sorok1")
    {
        return SelectJoined(
            QString("SELECT CONCAT_WS(':', %1) FROM %2 WHERE mozgas=%3 ORDER BY sor").arg(columns, table).arg(id),
            " ");
    }
    // Answers the next text prompt with the text.
    static void typeText(const QString &text)
    {
        // The text is captured by value because the handler runs only when the prompt opens, after
        // this helper has returned.
        OnModal([text](QDialog *d) {
            auto *f = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_TRUE(f);
            f->eSzoveg->setText(text);
            f->Elfogad();
        });
    }
    static void typeNumber(const QString &text)
    {
        OnModal([text](QDialog *d) {
            auto *f = qobject_cast<Tfrm_Inp *>(d);
            ASSERT_TRUE(f);
            f->eErtek->setText(text);
            f->Elfogad();
        });
    }
    static void pickCurrency(const QString &code)
    {
        OnModal([code](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsVat *>(d);
            ASSERT_TRUE(f);
            ASSERT_TRUE(f->Qry->Locate("vat", code));
            f->ElfogadClick();
        });
    }
    TMozgasRoutines saved;
    std::function<void(int)> savedInvoice, savedSerials;
};
} // namespace

TEST_F(MozgasActions, ServerSwitchesRatesCurrencyAndCopiesLines)
{
    const int id = document("S", {{"A004", 2, 1000}, {"A001", 1, 500}});
    // A004 goes from 5 to 27 percent, so the net 2 x 1000 + 500 = 2500 gives 3175 gross. Switching
    // back restores 5 percent for A004, while A001 stays at 27 both times.
    ExecSql(QString("CALL sp_masikafa(%1,2)").arg(id));
    EXPECT_EQ(lines(id, "cikkszam, afakulcs"), "A004:27.00 A001:27.00") << "A001 has no second rate of its own";
    EXPECT_EQ(head(id, "ar, brutto"), "2500.00|3175.00");
    ExecSql(QString("CALL sp_masikafa(%1,1)").arg(id));
    EXPECT_EQ(lines(id, "cikkszam, afakulcs"), "A004:5.00 A001:27.00");

    // Prices are divided by the rate: 1000 / 400 = 2.5 and 500 / 400 = 1.25. The header net
    // follows from the lines, 2 x 2.5 + 1.25 = 6.25.
    ExecSql(QString("CALL sp_setmozgvat(%1,'EUR',400)").arg(id));
    EXPECT_EQ(lines(id, "ar"), "2.5000 1.2500");
    EXPECT_EQ(head(id, "vat, vatszorzo, ar"), "EUR|400|6.25");

    // Lines of a booked HUF source follow after the last line, in EUR.
    const int source = 2;
    const QString copied = lines(source, "cikkszam, db", "mozgas_sorok");
    ASSERT_FALSE(copied.isEmpty());
    ExecSql(QString("CALL sp_mozgmasikbol(%1,%2)").arg(source).arg(id));
    EXPECT_EQ(lines(id, "cikkszam, db"), "A004:2.0000 A001:1.0000 " + copied);
    // The copied lines are those after the first two. Their euro total times 400 must give the
    // forint total of the source, which shows that the copy converts prices and does not take the
    // numbers over.
    EXPECT_EQ(SelectFloat(QString("SELECT SUM(ar*db) FROM mozgas_sorok1 WHERE mozgas=%1 AND sor>2").arg(id)) * 400,
              SelectFloat(QString("SELECT SUM(ar*db) FROM mozgas_sorok WHERE mozgas=%1").arg(source)));

    // A booked target is refused by each, and so are a rate of 0 and an unknown source.
    const QStringList refused = {QString("CALL sp_masikafa(%1,2)").arg(source),
                                 QString("CALL sp_setmozgvat(%1,'EUR',300)").arg(source),
                                 QString("CALL sp_mozgmasikbol(%1,%2)").arg(id).arg(source),
                                 QString("CALL sp_setmozgvat(%1,'EUR',0)").arg(id),
                                 QString("CALL sp_mozgmasikbol(999999,%1)").arg(id)};
    // The state of both documents is taken before the refused calls and compared after them, so a
    // call that throws after writing part of its work would be noticed.
    const QString before = lines(source, "cikkszam, ar, afakulcs", "mozgas_sorok") + head(source, "vat, vatszorzo") +
                           lines(id, "cikkszam, ar");
    for (const QString &sql : refused)
        EXPECT_ANY_THROW(ExecSql(sql)) << sql.toStdString();
    EXPECT_EQ(lines(source, "cikkszam, ar, afakulcs", "mozgas_sorok") + head(source, "vat, vatszorzo") +
                  lines(id, "cikkszam, ar"),
              before);
}

TEST_F(MozgasActions, BookingRunsTheStockCheckAndBookAndCloseBooksLater)
{
    // Both switches are needed for the check: negative stock is forbidden and stock is verified on
    // booking. The quantity is then one more than the stock on hand, whatever the demo data holds.
    Beall.ProgramSettings.lehetnegativ = false;
    Beall.ProgramSettings.vankltellenor = true;
    const double stock = SelectFloat("SELECT db FROM cikkszam WHERE cikkszam='A002'");
    const int id = document("S", {{"A002", stock + 1, 100}});
    auto f = open("S", id);
    f->aKonyvel->trigger();
    EXPECT_TRUE(boxes.anyContains("'A002'"));
    EXPECT_EQ(head(id, "konyvelve"), "N");
    EXPECT_FALSE(f->aKonyvel->isEnabled()) << "stays off after a refusal";
    EXPECT_TRUE(f->aKonyvelBezar->isEnabled());

    // The quantity is corrected directly in the table, past the open form. The second booking
    // succeeds and takes exactly one piece off the stock, so the refused attempt before it took
    // nothing.
    ExecSql(QString("UPDATE mozgas_sorok1 SET db=1 WHERE mozgas=%1").arg(id));
    f->aKonyvelBezar->trigger();
    EXPECT_EQ(f->result(), QDialog::Accepted);
    EXPECT_EQ(head(id, "konyvelve"), "I");
    EXPECT_DOUBLE_EQ(SelectFloat("SELECT db FROM cikkszam WHERE cikkszam='A002'"), stock - 1);
    EXPECT_TRUE(f->IsBooked);
    EXPECT_TRUE(f->aSzamla->isVisible());
    EXPECT_FALSE(f->aKonyvel->isVisible());
}

TEST_F(MozgasActions, BookingFromTheEditorAndClosingKeepsTheServersHead)
{
    const int id = document("S", {{"A001", 1, 100}});
    ExecSql(QString("UPDATE mozgas SET vat='EUR', vatszorzo=350 WHERE mozgas=%1").arg(id));
    // INSERT IGNORE keeps a rate already stored for today, so the 400 may not be the one in force.
    // The next line reads back the actual rate and the test compares with that.
    ExecSql("INSERT IGNORE INTO vat_napi (vat, datum, szorzo) VALUES ('EUR', CURDATE(), 400);");
    const QString today = SelectStr("SELECT szorzo FROM vat_napi WHERE vat='EUR' AND datum=CURDATE()");
    auto f = open("S", id);
    // Typed but not saved when booking starts. Booking replaces the rate of 350 with today's, so
    // the save on closing has to keep this text and yet not write the old rate back over the new
    // one.
    f->findChild<QLineEdit *>("bizonylat")->setText("KÉZI-1");
    f->aKonyvel->trigger();
    EXPECT_EQ(head(id, "konyvelve"), "I");
    EXPECT_FALSE(f->aKonyvel->isEnabled());
    EXPECT_EQ(f->lKonyvelve->text(), "Könyvelve");
    EXPECT_EQ(f->Qry->RecordCount(), 1) << "the booked lines show";
    f->CloseDocument();
    EXPECT_EQ(head(id, "konyvelve, bizonylat, vatszorzo"), "I|KÉZI-1|" + today);

    // A concrete delivery note asks whether to set the leaving and usable times.
    const int concrete = document("S", {{"A001", 1, 100}});
    ExecSql(QString("UPDATE mozgas SET ezbeton='I' WHERE mozgas=%1").arg(concrete));
    auto c = open("S", concrete);
    boxes.shown.clear();
    // The answer is queued before the action that asks. Yes fills in both times, with the usable
    // time 7200 seconds, that is two hours, after leaving the plant.
    boxes.answer(QMessageBox::Yes);
    c->aKonyvel->trigger();
    EXPECT_EQ(boxes.texts().value(0), "Beállítsam az \"Üzemből elment\" és \"Felhasználható\" mezőket?");
    EXPECT_EQ(SelectInt(QString("SELECT TIME_TO_SEC(TIMEDIFF(betbedolgozhato, betelment)) FROM mozgas WHERE "
                                "mozgas=%1").arg(concrete)) % 86400,
              7200);
    EXPECT_EQ(head(concrete, "konyvelve"), "I");

    // Quotations and orders close without booking.
    for (const QString kind : {"A", "R"}) {
        // For these kinds the same action only closes: the dialog is accepted, but konyvelve stays
        // N.
        const int other = document(kind, {{"A001", 1, 100}});
        auto g = open(kind, other);
        g->aKonyvelBezar->trigger();
        EXPECT_EQ(g->result(), QDialog::Accepted) << kind.toStdString();
        EXPECT_EQ(head(other, "konyvelve"), "N");
    }
}

TEST_F(MozgasActions, InvoiceClosesTheEditorThenMakesTheInvoice)
{
    QList<int> invoiced;
    MozgasInvoiceHook = [&invoiced](int id) { invoiced << id; };
    // S 1 is invoiced already: refused, the window stays.
    auto f = open("S", 1);
    f->aSzamla->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"A szállítólevél már számlázva lett."});
    EXPECT_FALSE(f->InvoiceOnClose);
    EXPECT_EQ(f->result(), 0);
    auto b = open("B", document("B", {}));
    b->aSzamla->trigger();
    // The box list still contains the refusal of the first document, so only the last entry
    // belongs to this one.
    EXPECT_EQ(boxes.texts().last(), "Ez a bizonylattípus nem számlázható.");
    EXPECT_TRUE(invoiced.isEmpty());

    // S 2, booked and not invoiced: the editor closes, then the invoice follows.
    bool closedFirst = false;
    // At the moment of the call no modal window may be active. This is the proof that the editor
    // is gone before the invoice starts and does not lie underneath it.
    MozgasInvoiceHook = [&](int id) {
        invoiced << id;
        closedFirst = QApplication::activeModalWidget() == nullptr;
    };
    // ShowMovementEditor returns only once the editor closes, so the action has to be triggered
    // from a handler queued beforehand.
    OnModal([](QDialog *d) { static_cast<Tfrm_Mozgas *>(d)->aSzamla->trigger(); });
    ShowMovementEditor("S", 2, -1, 0, QString());
    EXPECT_EQ(invoiced, QList<int>{2});
    EXPECT_TRUE(closedFirst);
}

TEST_F(MozgasActions, WarrantyCardNeedsABookedDocumentAndACustomer)
{
    QList<int> opened;
    MozgasSerialNumbersHook = [&opened](int id) { opened << id; };
    const int unbooked = document("S", {{"A001", 1, 100}});
    const int scrap = document("E", {{"A001", 1, 100}}, -1);
    const int noCustomer = document("S", {{"A001", 1, 100}}, -1);
    // Marks both documents as booked by hand and takes their number away. The scrap document can
    // then show that the warranty action assigns a number by itself.
    ExecSql(QString("UPDATE mozgas SET konyvelve='I', mozgaz=0 WHERE mozgas IN (%1,%2)").arg(scrap).arg(noCustomer));
    struct Case {
        QString kind;
        int id;
        QString box;
    } const cases[] = {{"S", unbooked, "Garanciajegy csak könyvelt bizonylathoz készíthető."},
                       {"S", noCustomer, "Ügyfél megadása kötelező"},
                       {"E", scrap, ""}};
    // A missing customer stops kind S but not kind E, which opens the serial numbers without a
    // message. A refusal must leave the hook uncalled.
    for (const Case &c : cases) {
        boxes.shown.clear();
        opened.clear();
        auto f = open(c.kind, c.id);
        f->aGarancia->trigger();
        EXPECT_EQ(boxes.texts().join(""), c.box);
        EXPECT_EQ(opened.size(), c.box.isEmpty() ? 1 : 0) << c.id;
    }
    EXPECT_GT(SelectInt(QString("SELECT mozgaz FROM mozgas WHERE mozgas=%1").arg(scrap)), 0) << "numbered first";
}

TEST_F(MozgasActions, LinesFromAnotherDocumentByItsNumber)
{
    const int id = document("S", {{"A001", 1, 100}});
    const QString s3 = lines(3, "cikkszam");
    ASSERT_FALSE(s3.isEmpty());
    auto f = open("S", id);
    // A lower-case kind letter is accepted, so "s3" finds the delivery note S3.
    typeText("s3");
    f->aMasikbol->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(lines(id, "cikkszam"), "A001 " + s3);
    EXPECT_EQ(f->Qry->RecordCount(), 1 + s3.split(' ').size());
    // The header net has to equal the sum of the line values, each rounded to two decimals before
    // adding. Adding first and rounding once could differ by a cent.
    EXPECT_DOUBLE_EQ(SelectFloat(QString("SELECT ar FROM mozgas WHERE mozgas=%1").arg(id)),
                     SelectFloat(QString("SELECT SUM(ROUND(db*ar,2)) FROM mozgas_sorok1 WHERE mozgas=%1").arg(id)));
    // Nothing but a kind letter and a whole number reaches the query.
    for (const QString text : {"X", "Q3", "'3", "S3' OR '1'='1", "S99999"}) {
        boxes.shown.clear();
        typeText(text);
        f->aMasikbol->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{"Nem létező bizonylat"}) << text.toStdString();
    }
    EXPECT_EQ(lines(id, "cikkszam"), "A001 " + s3);
}

TEST_F(MozgasActions, CurrencyChangeConvertsLinesAndPricesNewLinesInIt)
{
    const int id = document("S", {{"A001", 1, 4000}});
    auto f = open("S", id);
    // The currency list opens first and the rate prompt second, so the handlers are queued in that
    // order. Zero, negative and non-numeric rates are all refused, and the document stays in HUF.
    for (const QString rate : {"0", "-5", "abc"}) {
        boxes.shown.clear();
        pickCurrency("EUR");
        typeNumber(rate);
        f->aDevizanem->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{"Érvénytelen árfolyam"}) << rate.toStdString();
    }
    EXPECT_EQ(head(id, "vat"), "HUF");
    pickCurrency("EUR");
    typeNumber("400");
    f->aDevizanem->trigger();
    EXPECT_EQ(head(id, "vat, vatszorzo"), "EUR|400");
    // 4000 forint at a rate of 400 make 10 euro.
    EXPECT_EQ(lines(id, "ar"), "10.0000");
    EXPECT_EQ(f->DocCurrency, "EUR");
    EXPECT_DOUBLE_EQ(f->DocRate, 400);
    // A new line from the entry panel is priced in euro, not in forint.
    f->eKereso->setText("A001");
    f->SearchTyped();
    const double listHuf = SelectFloat("SELECT kisker_ar FROM cikkszam WHERE cikkszam='A001'");
    double price = 0;
    ASSERT_TRUE(f->eUjAr->ReadValue(price));
    EXPECT_GT(price, 0);
    // At 400 forint to the euro the price should be about 1/400 of the list price. The limit of
    // 1/100 leaves room for price rules and still catches a price left in forint.
    EXPECT_LT(price, listHuf / 100);
    f->CloseDocument();
    EXPECT_EQ(head(id, "vat, vatszorzo"), "EUR|400") << "the closing save writes back nothing stale";
}

TEST_F(MozgasActions, VatSwitchAndTomorrowAndReadOnly)
{
    Beall.ProgramSettings.lehetholnapi = true;
    const int id = document("S", {{"A004", 1, 1000}});
    auto f = open("S", id);
    EXPECT_TRUE(f->aAfa2->isVisible()) << "the demo has the second rate on";
    const QString gross = f->lBrutto->text();
    // Typed before the VAT switch, which reads the document again from the server. The text must
    // survive that and reach the table when the document closes.
    f->findChild<QLineEdit *>("bizonylat")->setText("KÉZI-2");
    f->aAfa2->trigger();
    EXPECT_EQ(lines(id, "afakulcs"), "27.00");
    EXPECT_NE(f->lBrutto->text(), gross);
    EXPECT_EQ(f->findChild<QLineEdit *>("bizonylat")->text(), "KÉZI-2") << "typed text survives the re-read";
    f->aEzHolnapi->trigger();
    f->CloseDocument();
    EXPECT_EQ(head(id, "brutto, bizonylat, datum"),
              "1270.00|KÉZI-2|" + QDate::currentDate().addDays(1).toString("yyyy-MM-dd"));

    // On a booked document the same action must leave the date alone, also after the save on
    // closing.
    auto booked = open("S", 2);
    const QString date = head(2, "datum");
    booked->aEzHolnapi->trigger();
    booked->CloseDocument();
    EXPECT_EQ(head(2, "datum"), date);

    // The road-transport report is not built: it says so and writes nothing.
    auto e = open("S", document("S", {{"A001", 1, 100}}));
    boxes.shown.clear();
    e->findChild<QToolButton *>("bEkaer")->click();
    EXPECT_EQ(boxes.shown.size(), 1);
    e->CloseDocument();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM mozgas WHERE COALESCE(ekaer, '') <> ''"), 0);

    Beall.UserRights.ReadOnly = true;
    boxes.shown.clear();
    const int other = document("S", {{"A004", 1, 1000}});
    auto r = open("S", other);
    const QString before = head(other, "konyvelve, datum, vat, ar, brutto");
    // A disabled action ignores trigger, so nine messages for nine actions prove that each one
    // stays enabled and checks the right itself when used.
    for (QAction *a : {r->aKonyvel, r->aKonyvelBezar, r->aSzamla, r->aGarancia, r->aEzHolnapi, r->aAfa1, r->aAfa2,
                       r->aDevizanem, r->aMasikbol})
        a->trigger();
    EXPECT_EQ(boxes.texts(), QStringList(9, "Nincs jogosultság a művelethez."));
    EXPECT_EQ(head(other, "konyvelve, datum, vat, ar, brutto"), before);
}

TEST_F(MozgasActions, PrintMenuReachesEachLayout)
{
    QStringList calls;
    auto note = [&calls](const QString &what) { calls << what; };
    // The printing routines are replaced by recorders that note a short name and the flags, with
    // true written as 1 and false as 0. Which layout a menu entry reaches, and whether it prints
    // or previews, can then be read from one string.
    MozgasRoutines.PrintMovementDocument = [&](int, bool print, bool pdf) {
        note(QString("bevszall %1 %2").arg(print).arg(pdf));
    };
    MozgasRoutines.PrintAssemblyDocument = [&](int, bool print) { note(QString("termbiz %1").arg(print)); };
    MozgasRoutines.PrintWorkSheet = [&](int, bool print, bool rev, bool booked) {
        note(QString("mlap %1 %2 %3").arg(print).arg(rev).arg(booked));
    };
    MozgasRoutines.PrintDocumentSlip2 = [&](int, bool print) { note(QString("cetli2 %1").arg(print)); };
    MozgasRoutines.PrintDocumentSlip = [&](int, bool print) { note(QString("cetli %1").arg(print)); };
    MozgasRoutines.PrintReceiptAcknowledgement = [&](int, const QString &prefix, bool print, bool rev) {
        note(QString("atvet %1 %2 %3").arg(prefix).arg(print).arg(rev));
    };
    MozgasRoutines.PrintProforma = [&](int, bool print, bool pdf) { note(QString("proforma %1 %2").arg(print).arg(pdf)); };
    MozgasRoutines.EmailMovement = [&](TDataSet *h, int, bool proforma) {
        note(QString("mail %1 %2").arg(proforma).arg(h->FieldByName("kapcsolat")->AsString()));
    };
    MozgasRoutines.ShowBarcodeLabelsForMovement = [&](int id) { note(QString("vonalkod %1").arg(id)); };

    auto f = open("S", 2);
    QStringList menu;
    for (QAction *a : f->NyomtatMenu->actions())
        menu << (a->isSeparator() ? "-" : a->text());
    EXPECT_EQ(menu.join("|"), "Nyomtat|Munkalap nyomtatás|Előnyomott szállítólevél (cetli 2.)|Cetli nyomtatás|"
                              "Átvételi elismervény|-|Proforma|Proforma levél (pdf)|Árajánlat levél (pdf)|-|"
                              "Nyomtatási kép|-|Garanciajegy|Vonalkód|-|Új sor|Szerkeszt|Töröl|Sorok import|Másikból");
    QStringList bar;
    for (QAction *a : f->findChild<QToolBar *>("tbBizonylat")->actions())
        bar << a->text();
    EXPECT_EQ(bar.join("|"), "Könyvel|Ez holnapi|Áfa 1.|Áfa 2.|Devizanem|Nyomtat|Számla|Könyvel,bezár|Bezár");
    QStringList side;
    for (QAction *a : f->findChild<QToolBar *>("tbJobb")->actions())
        side << a->text();
    EXPECT_EQ(side.join("|"), "Könyvel|Nyomtat|Számla|Könyvel,bezár|Bezár");

    // Runs the printing, mailing and label entries in menu order, so the expected calls appear in
    // the order of the menu. The warranty card and the entries that change lines are left out, as
    // they lead to other windows.
    for (QAction *a : f->NyomtatMenu->actions())
        if (!a->isSeparator() && a->text() != "Garanciajegy" &&
            QStringList{"Új sor", "Szerkeszt", "Töröl", "Sorok import", "Másikból"}.indexOf(a->text()) < 0)
            a->trigger();
    EXPECT_EQ(calls.join("|"), "bevszall 1 0|mlap 1 0 1|cetli2 1|cetli 1|atvet S 1 0|proforma 1 0|mail 1 |"
                               "mail 0 |bevszall 0 0|vonalkod 2");

    calls.clear();
    // For kind O printing and preview go to the assembly layout instead of the delivery note. The
    // receipt slip triggered on the order below adds no call, so the list ends with the two
    // assembly entries.
    const int assembly = document("O", {{"A001", 1, 100}}, -1);
    ExecSql(QString("UPDATE mozgas SET termek='A002' WHERE mozgas=%1").arg(assembly));
    auto o = open("O", assembly);
    o->aNyomtat->trigger();
    o->aNyomtatKep->trigger();
    const int order = document("R", {});
    auto r = open("R", order);
    r->aAtvetel->trigger();
    EXPECT_EQ(calls.join("|"), "termbiz 1|termbiz 0");

    // The real delivery-note layout on paper; a read-only user prints what is stored and saves nothing.
    MozgasRoutines = saved;
    // The real routines are back at this point, so this part runs the actual layout and only the
    // final paper output is replaced.
    Beall.ProgramSettings.nyomtatokerdezszall = false;
    Beall.ProgramSettings.vansokcim = false;
    int printed = 0;
    const TMovementPaperOutput paper = MovementPaperOutput;
    // Counts the page set and reports success, since the value after the increment is above 0.
    MovementPaperOutput = [&printed](const TReportDocument &, const QString &) { return ++printed > 0; };
    const int foreign = document("S", {{"A001", 1, 10}});
    ExecSql(QString("UPDATE mozgas SET vat='EUR', vatszorzo=350 WHERE mozgas=%1").arg(foreign));
    Beall.UserRights.ReadOnly = true;
    auto p = open("S", foreign);
    p->aNyomtat->trigger();
    // Restored before the checks because the lambda refers to the local counter. The rate of 350
    // must still be stored afterwards, as a read-only user's print may not refresh it.
    MovementPaperOutput = paper;
    Beall.UserRights.ReadOnly = false;
    EXPECT_GE(printed, 1) << boxes.texts().join("|").toStdString();
    EXPECT_EQ(head(foreign, "vatszorzo"), "350");

    // Without a layout the user is told, nothing else happens.
    MozgasRoutines.PrintDocumentSlip = nullptr;
    boxes.shown.clear();
    // The form was opened long before the routine was removed, so the action looks the routine up
    // when it is used and not when the form is built.
    f->aCetli->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Ez a funkció ebben a változatban még nem érhető el."});
}
