/*
 * Triggers the stock document actions of the main window and checks which editor they would open,
 * which messages they show and what they leave in the database. EditMovementHook receives the
 * editor's arguments and the fixture turns them into one line of text in opened. Dialogs are
 * answered by handlers that must be registered before the action is triggered, in the order the
 * dialogs appear; message boxes are recorded and answered by MessageBoxScript. Tests that need a
 * document of their own make it with document() and select it with onDocument().
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/Inp.h"
#include "common/InpStr.h"
#include "common/StrLista.h"
#include "common/uEditEx.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/Application.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include "stockdocs/Kozos.h"
#include <QLineEdit>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The helpers that register a dialog handler are static and copy their arguments, because the
// handler runs only later, when the triggered action opens its dialog.
class StockDocumentActions : public WithMainWindow<StockDocumentActions> {
protected:
    static void SetUpTestSuite()
    {
        WithMainWindow<StockDocumentActions>::SetUpTestSuite();
        FillMessageList();
    }
    void SetUp() override
    {
        WithMainWindow<StockDocumentActions>::SetUp();
        // Beall is global and several tests narrow these rights or switch invoicing off, so each
        // test starts again from full rights. CanIssue holds one letter for each document kind the
        // user may issue.
        Beall.UserRights.ReadOnly = false;
        Beall.UserRights.CanIssue = "ABEFJLOSTVXYZ";
        Beall.Modules.Invoicing = true;
        // A line reads kind, document, partner, quantity, article: "S -1 4 0" is a new S document
        // for partner 4. Here -1 stands for no document yet or no partner, and trimmed() drops the
        // blank left by an empty article.
        EditMovementHook = [this](const QString &kind, int doc, int partner, double q, const QString &product) {
            opened << QString("%1 %2 %3 %4 %5").arg(kind).arg(doc).arg(partner).arg(q).arg(product).trimmed();
        };
    }
    void TearDown() override
    {
        // The lambda holds this fixture's pointer, and the fixture is destroyed after each test,
        // so the hook must not outlive it.
        EditMovementHook = nullptr;
        WithMainWindow<StockDocumentActions>::TearDown();
    }
    // The next customer picker: which partners it offers, then the partner chosen (-1: cancelled).
    static void pickPartner(int key, bool buyers, bool consignees = false)
    {
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->Vevo, buyers);
            EXPECT_EQ(f->ConsigneesOnly, consignees);
            // A negative key plays the user who cancels; the expectations on the offered partners
            // above are checked in that case too.
            if (key < 0) {
                d->reject();
                return;
            }
            ASSERT_TRUE(f->Qry->Locate("ugyfel", key));
            f->aElfogad->trigger();
        });
    }
    // Chooses an article in the next article picker, after checking that the action asked for the
    // right selection: products only or all articles, and no fictitious ones in either case.
    static void pickArticle(const QString &code, bool products)
    {
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->ProductsOnly, products);
            EXPECT_FALSE(f->AllowFictitious);
            ASSERT_TRUE(f->Tbl->Locate("cikkszam", code));
            f->aElfogad->trigger();
        });
    }
    static void typeText(const QString &caption, const QString &preset, const QString &text)
    {
        OnModal([=](QDialog *d) {
            auto *f = qobject_cast<Tfrm_InpStr *>(d);
            ASSERT_NE(f, nullptr);
            EXPECT_EQ(f->windowTitle(), caption);
            EXPECT_EQ(f->eSzoveg->text(), preset);
            // A null QString cancels the dialog, while an empty but non-null one is typed in and
            // accepted.
            if (text.isNull()) {
                d->reject();
                return;
            }
            f->eSzoveg->setText(text);
            f->Elfogad();
        });
    }
    // A document of the test's own, booked or not.
    static int document(const QString &kind, int customer, bool booked, const QString &code = "A010", double q = 1)
    {
        int number = 0;
        const int id = CreateMovementHead(kind, customer, QString(), 0, number);
        AddMovementLineWithRemark(id, code, QString(), QString(), q, 10);
        if (booked)
            ExecSql(QStringLiteral("CALL sp_konyveles(%1, 'N');").arg(id));
        return id;
    }
    void onDocument(Tfrm_Main::TTab tab, int id)
    {
        show(tab);
        // The tab's lists must have finished loading before Locate() can find the row.
        w->WaitForLists();
        ASSERT_TRUE(w->TblMozgas->Locate("mozgas", id)) << id;
    }
    QStringList opened;
};

// Reads a numeric column of an article straight from the database, so the result does not depend
// on how fresh the window's lists are. The code is turned into an SQL literal, which an article
// such as AT'Q needs; the column name is inserted as it stands and must be a plain column.
double stock(const QString &code, const char *column = "db")
{
    return SelectStr(QStringLiteral("SELECT %1 FROM cikkszam WHERE cikkszam=%2;").arg(column, VarToSqlStr(code))).toDouble();
}
} // namespace

TEST_F(StockDocumentActions, EachNewDocumentJumpsToTheMovementsAndAsksThePartnerItsKindNeeds)
{
    MessageBoxScript boxes;
    enum Ask { none, buyer, supplier, consignee };
    struct Case {
        const char *action, *kind;
        Ask ask;
        int partner;
    } const cases[] = {
        {"aBevet", "B", supplier, 3},   {"aSzallito", "S", buyer, 4},        {"aSelejt", "E", none, -1},
        {"aMozgSajatFelh", "J", none, -1}, {"aUjMozgBeton", "T", buyer, 4},  {"aMozgKiadBizo", "X", consignee, 5},
        {"aMozgVisszaBizo", "Y", consignee, 5}, {"aMozgSzallBizo", "Z", consignee, 5},
    };
    // shown only where concrete is sold
    action("aUjMozgBeton")->setEnabled(true);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        show(Tfrm_Main::tArticles);
        opened.clear();
        // A supplier picker is expected with buyers false, a buyer picker with buyers true, and a
        // consignee picker with both flags true. Kinds marked none register no handler, since no
        // dialog should appear.
        if (c.ask != none)
            pickPartner(c.partner, c.ask != supplier, c.ask == consignee);
        action(c.action)->trigger();
        EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
        // For aBevet this is "B -1 3 0": a new receipt from partner 3 with no quantity given.
        // Comparing the whole list also shows that the editor was asked for exactly once.
        EXPECT_EQ(opened, QStringList{QString("%1 -1 %2 0").arg(c.kind).arg(c.partner)});
    }
    // own use names a customer when the settings say so; a cancelled picker opens nothing
    Beall.ProgramSettings.vansfugyfel = true;
    opened.clear();
    // The same action that asked nothing in the table above now has to open the buyer picker.
    pickPartner(-1, true);
    action("aMozgSajatFelh")->trigger();
    EXPECT_TRUE(opened.isEmpty());
    // the concrete sale needs the right of its own kind
    Beall.UserRights.CanIssue = "S";
    action("aUjMozgBeton")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
    EXPECT_TRUE(opened.isEmpty());
}

TEST_F(StockDocumentActions, ANewDocumentForThePartnerSelectedInAPartnerList)
{
    show(Tfrm_Main::tCustomers);
    w->WaitForLists();
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 4));
    action("aUjBizonylat")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
    show(Tfrm_Main::tSuppliers);
    w->WaitForLists();
    ASSERT_TRUE(w->TblSzallito->Locate("ugyfel", 3));
    action("aUjBizonylat")->trigger();
    // The article list has no partner to take, so this third trigger must add nothing: the list
    // below still holds just the lines from the customer and the supplier tab.
    show(Tfrm_Main::tArticles);
    action("aUjBizonylat")->trigger();
    EXPECT_EQ(opened, QStringList({"S -1 4 0", "B -1 3 0"}));
}

TEST_F(StockDocumentActions, AReturnIsMadeFromTheDeliveryNoteOrForAPartner)
{
    MessageBoxScript boxes;
    // The note has to be booked and is made first, so that its key is at hand for the last part of
    // the test.
    const int note = document("S", 4, true);
    // from another tab: the movements tab and the supplier list
    show(Tfrm_Main::tCustomers);
    pickPartner(3, false);
    action("aVisszavet")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
    EXPECT_EQ(opened, QStringList{"V -1 3 0"});

    // not a delivery note: refused with invoicing, a customer asked without it
    opened.clear();
    // Movement 5 comes with the test data and is not a delivery note. Invoicing is still on from
    // SetUp, hence the refusal; once it is off the same row leads to the customer picker.
    onDocument(Tfrm_Main::tMovements, 5);
    action("aVisszavet")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Csak áru kiadásból lehet visszárut készíteni."});
    Beall.Modules.Invoicing = false;
    pickPartner(4, true);
    action("aVisszavet")->trigger();
    EXPECT_EQ(opened, QStringList{"V -1 4 0"});

    // from the note: Yes copies it into a return
    opened.clear();
    onDocument(Tfrm_Main::tMovements, note);
    boxes.answer(QMessageBox::Yes);
    action("aVisszavet")->trigger();
    // The return is the newest V document, so the highest key finds it.
    const int made = SelectInt("SELECT MAX(mozgas) FROM mozgas WHERE prntip='V';");
    EXPECT_EQ(boxes.shown.last().text, "Az aktuális szállítólevélből kéri a visszavétet?");
    // The copy already exists when the editor opens, so its own key is passed and the partner
    // stays -1.
    EXPECT_EQ(opened, QStringList{QString("V %1 -1 0").arg(made)});
    // The cast drops the trailing zeros of a decimal column, so the copied quantity compares as
    // plain "1".
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CAST(db AS DOUBLE) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(made)), "1");
    // No: with invoicing the note to modify must be named
    Beall.Modules.Invoicing = true;
    boxes.answer(QMessageBox::No);
    action("aVisszavet")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Számlázásnál kötelező megadni a módosítandó bizonylatot.");
    // Still the one line from the Yes branch: answering No opened no editor.
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(StockDocumentActions, AReceiptIsPassedOnAsADeliveryNoteBookedByCopyOrUnbookedOnTheServer)
{
    MessageBoxScript boxes;
    const int unbooked = document("B", 3, false);
    const int booked = document("B", 3, true);
    // Made last on purpose: its key is the highest among the S documents, so a larger one further
    // down can only belong to a newly made note.
    const int note = document("S", 4, true);
    struct Refusal {
        const char *action;
        int doc;
        const char *text;
    } const refusals[] = {
        {"aMozgMasol", unbooked, "A bizonylat még nem lett könyvelve"},
        {"aMozgMasol", note, "Csak bevétjegy mozgatható tovább!"},
        {"aSzallitora", note, "Csak bevétjegy másolható szállítólevélbe."},
    };
    for (const Refusal &r : refusals) {
        onDocument(Tfrm_Main::tMovements, r.doc);
        action(r.action)->trigger();
        EXPECT_EQ(boxes.shown.last().text, r.text) << r.action;
    }
    EXPECT_TRUE(opened.isEmpty());
    // The two actions take opposite sources: aMozgMasol the booked receipt, aSzallitora the
    // unbooked one. What they leave behind is checked in the same way.
    for (const auto &[name, source] : {std::pair{"aMozgMasol", booked}, {"aSzallitora", unbooked}}) {
        SCOPED_TRACE(name);
        opened.clear();
        onDocument(Tfrm_Main::tMovements, source);
        pickPartner(4, true);
        action(name)->trigger();
        const int made = SelectInt("SELECT MAX(mozgas) FROM mozgas WHERE prntip='S';");
        EXPECT_GT(made, note);
        // The list has to stand on the new note, not on the receipt it was made from.
        EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), made);
        EXPECT_EQ(opened, QStringList{QString("S %1 4 0").arg(made)});
        EXPECT_EQ(SelectInt(QStringLiteral("SELECT COUNT(*) FROM mozgas_sorok1 WHERE mozgas=%1;").arg(made)), 1);
    }
    // These are the three refusals; neither successful run may show a message.
    EXPECT_EQ(boxes.shown.size(), 3);
}

TEST_F(StockDocumentActions, AnAssemblyQuantityStaysInTheDialogUntilItIsANumberAboveNothing)
{
    MessageBoxScript boxes;
    // The picker is opened for products only, so A001 must be marked as one before it can be
    // located there.
    ExecSql("UPDATE cikkszam SET termek='I' WHERE cikkszam='A001';");
    show(Tfrm_Main::tArticles);
    pickArticle("A001", true);
    QStringList stayed;
    // Registered after the article handler because the quantity is asked second. Capturing by
    // reference is fine here: the handler runs inside the trigger() below, while stayed still
    // exists.
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Összeállított mennyiség");
        for (const char *typed : {"0", "abc", "-2"}) {
            f->eErtek->setText(QString::fromUtf8(typed));
            f->aElfogad->trigger();
            // A refused entry leaves the dialog open for another try, so visibility after
            // accepting tells refusal from success.
            if (f->isVisible())
                stayed << QString::fromUtf8(typed);
        }
        // The decimal comma must be understood: this reaches the editor as 2.5.
        f->eErtek->setText("2,5");
        f->aElfogad->trigger();
        EXPECT_FALSE(f->isVisible());
    });
    action("aUjOssze")->trigger();
    EXPECT_EQ(stayed, QStringList({"0", "abc", "-2"}));
    EXPECT_EQ(boxes.texts(), QStringList({"A mennyiség 0-nál nagyobb szám legyen.", "A mennyiség nem szám: \"abc\"",
                                          "A mennyiség 0-nál nagyobb szám legyen."}));
    EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
    // An assembly has neither a document nor a partner yet, hence -1 twice, but it carries the
    // quantity and the chosen article.
    EXPECT_EQ(opened, QStringList{"O -1 -1 2.5 A001"});
    // a cancelled quantity opens nothing
    pickArticle("A001", true);
    OnModal([](QDialog *d) { d->reject(); });
    action("aUjOssze")->trigger();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(StockDocumentActions, ThePartnersNumberIsCorrectedAndFoundAsTypedQuotesIncluded)
{
    MessageBoxScript boxes;
    const int id = document("B", 3, false);
    // Both kinds of quotes and a semicolon, so that a statement built without proper quoting would
    // fail or store something else.
    const QString number = "O'Neil \"7\"; DROP";
    onDocument(Tfrm_Main::tMovements, id);
    typeText("Bizonylatszám", "", number);
    action("aMozgEredeti")->trigger();
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT bizonylat FROM mozgas WHERE mozgas=%1;").arg(id)), number);

    // found from another tab; a number nobody carries leaves the list where it was
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 5));
    show(Tfrm_Main::tArticles);
    typeText("Keresés", "", number);
    action("aBevKeres")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), id);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 5));
    // This is only the beginning of the stored number, so finding nothing shows that the whole
    // number is compared, not a part of it.
    typeText("Keresés", "", "O'Neil");
    action("aBevKeres")->trigger();
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), 5);
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs bizonylat ezzel a bizonylatszámmal: O'Neil"});

    show(Tfrm_Main::tArticles);
    action("aMozgEredeti")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Nincs kiválasztva bizonylat");
}

TEST_F(StockDocumentActions, TheFilterFlipsWithoutBecomingTheTabsCondition)
{
    show(Tfrm_Main::tMovements);
    // The filter must work on the query alone. If it were written into the tab's own condition, it
    // would stay there after being switched off.
    const QString own = w->TabCondition[Tfrm_Main::tMovements];
    QAction *a = action("aMozgSzur");
    const bool was = a->isChecked();
    // Two triggers visit both states and end in the one found at the start: the first gives !was,
    // the second was again.
    for (int i = 0; i < 2; ++i) {
        a->trigger();
        EXPECT_EQ(a->isChecked(), i == 0 ? !was : was);
        // Switched on, the text carries the limit of seven days back. Switched off, the line break
        // right after the closing bracket proves that no further condition follows on that line.
        EXPECT_TRUE(w->TblMozgas->SqlText().contains(
            a->isChecked() ? "(prntip NOT IN ('A','R','F')) AND (datum >= ADDDATE(CURDATE(), -7))"
                           : "WHERE (prntip NOT IN ('A','R','F'))\r\n"))
            << w->TblMozgas->SqlText().toStdString();
    }
    EXPECT_EQ(w->TabCondition[Tfrm_Main::tMovements], own);
    // elsewhere nothing happens
    show(Tfrm_Main::tArticles);
    const bool ticked = a->isChecked();
    a->trigger();
    EXPECT_EQ(a->isChecked(), ticked);
}

TEST_F(StockDocumentActions, BookingGivesTheActionBackAfterARefusalOrAnErrorAndBooksProductions)
{
    MessageBoxScript boxes;
    QAction *a = action("aMozgKonyvel");
    // whether the action could be pressed again while each box showed
    QList<bool> enabledAtBox;
    // Takes the place of the script's own handler so that the state of the action can be noted
    // while the box is up. The boxes are still appended to the script, which keeps texts() usable
    // below.
    SetMessageBoxHandler([&](const TMsgRequest &r) {
        boxes.shown.append(r);
        enabledAtBox << a->isEnabled();
        return QMessageBox::Ok;
    });
    // The settings live twice, in the beallit row that the server reads and in Beall that the
    // program reads, so both are set to forbid negative stock.
    ExecSql("UPDATE beallit SET lehetnegativ='N', vankltellenor='I';");
    Beall.ProgramSettings.lehetnegativ = false;
    Beall.ProgramSettings.vankltellenor = true;
    const int note = document("S", 4, false, "A006", 50);
    onDocument(Tfrm_Main::tMovements, note);
    a->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs elegendő készlet:'A006'"});
    // The action is disabled while the booking runs, so a second press during the message cannot
    // book again; it has to be enabled once trigger() returns.
    EXPECT_EQ(enabledAtBox, QList<bool>{false});
    EXPECT_TRUE(a->isEnabled());
    // an error of the server gives it back too
    Beall.ProgramSettings.vankltellenor = false;
    GuardedCall([&] { a->trigger(); });
    EXPECT_TRUE(boxes.shown.last().text.startsWith("Nincs elegendő készlet")) << boxes.shown.last().text.toStdString();
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(note)), "N");

    // the production tab books the selected production once
    ExecSql("UPDATE beallit SET lehetnegativ='I', vankltellenor='N';");
    Beall.ProgramSettings.lehetnegativ = true;
    ExecSql("INSERT INTO gyartas (gyartas, datum, konyvelve) VALUES (955, CURDATE(), 'N');");
    ExecSql("INSERT INTO gyartas_sorok (gyartas, sor, cikkszam, db) VALUES (955, 1, 'A009', 2);");
    // Taken before booking: the production of 2 must raise the stock by exactly that, and the
    // second attempt must leave it there.
    const double before = stock("A009");
    show(Tfrm_Main::tProduction);
    w->WaitForLists();
    ASSERT_TRUE(w->TblGyartas->Locate("gyartas", 955));
    a->trigger();
    EXPECT_EQ(stock("A009"), before + 2);
    a->trigger();
    EXPECT_EQ(boxes.shown.last().text, "A bizonylat már könyvelve lett.");
    EXPECT_EQ(stock("A009"), before + 2);
    EXPECT_TRUE(a->isEnabled());
    ExecSql("UPDATE beallit SET lehetnegativ='I', vankltellenor='N';");
}

TEST_F(StockDocumentActions, DeletingOnTheMovementsTabRefusesAnInvoicedNoteAndAsksBeforeTheReversal)
{
    MessageBoxScript boxes;
    const int note = document("S", 4, true, "A010", 3);
    // Read after the note was booked, so the 3 pieces are already gone and a successful reversal
    // must give before + 3.
    const double before = stock("A010");
    // Movement 1 of the test data is a delivery note that has been invoiced; it is refused without
    // asking anything.
    onDocument(Tfrm_Main::tMovements, 1);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Számlázott szállítólevél csak számlával együtt sztornózható."});
    EXPECT_EQ(SelectStr("SELECT storno FROM mozgas WHERE mozgas=1;"), "N");

    onDocument(Tfrm_Main::tMovements, note);
    boxes.answer(QMessageBox::No);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Valóban sztornózzam a bizonylatot?");
    EXPECT_EQ(boxes.shown.size(), 2);
    // an error of the reversal comes with message 27 and changes nothing
    ExecSql("CREATE TRIGGER tr_teszt_sztorno BEFORE UPDATE ON mozgas FOR EACH ROW "
            "IF NEW.storno = 'I' AND OLD.storno = 'N' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt hiba'; END IF;");
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    ExecSql("DROP TRIGGER tr_teszt_sztorno;");
    EXPECT_TRUE(boxes.shown.last().text.startsWith("Hiba a művelet közben:\n")) << boxes.shown.last().text.toStdString();
    EXPECT_TRUE(boxes.shown.last().text.contains("teszt hiba"));
    // Goods put back before the failing update must be taken out again with it, otherwise the
    // stock would be 3 too high.
    EXPECT_EQ(stock("A010"), before);
    boxes.answer(QMessageBox::Yes);
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(stock("A010"), before + 3);
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT storno FROM mozgas WHERE mozgas=%1;").arg(note)), "I");
}

TEST_F(StockDocumentActions, DeletingAReservationTakesItsBookingBackAndCancelsItInOneStep)
{
    MessageBoxScript boxes;
    const int id = document("F", 4, true, "A010", 4);
    // Booking the reservation has already moved 4 pieces from db to foglalva; cancelling must move
    // the same 4 back.
    const double free = stock("A010"), reserved = stock("A010", "foglalva");
    onDocument(Tfrm_Main::tReservations, id);
    boxes.answer(QMessageBox::No);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Valóban töröljem a foglalást?"});
    // a failure while marking it leaves it booked, not half cancelled
    ExecSql("CREATE TRIGGER tr_teszt_foglalas BEFORE UPDATE ON mozgas FOR EACH ROW "
            "IF NEW.storno = 'I' AND OLD.storno = 'N' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'teszt'; END IF;");
    boxes.answer(QMessageBox::Yes);
    GuardedCall([&] { action("aTorol")->trigger(); });
    ExecSql("DROP TRIGGER tr_teszt_foglalas;");
    // The two flags are read together: "IN" is booked and not cancelled, "NI" further down is the
    // reverse. "NN" here would mean that the booking was taken back although the cancelling
    // failed.
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(konyvelve, storno) FROM mozgas WHERE mozgas=%1;").arg(id)), "IN");
    EXPECT_EQ(stock("A010"), free);

    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(SelectStr(QStringLiteral("SELECT CONCAT(konyvelve, storno) FROM mozgas WHERE mozgas=%1;").arg(id)), "NI");
    EXPECT_EQ(stock("A010"), free + 4);
    EXPECT_EQ(stock("A010", "foglalva"), reserved - 4);
    // one that another workstation cancelled meanwhile
    const int other = document("F", 4, true, "A010", 1);
    onDocument(Tfrm_Main::tReservations, other);
    // Cancelled directly on the server, so the row in the window's list is out of date and the
    // action has to notice it by itself.
    ExecSql(QStringLiteral("CALL sp_foglalastorol(%1);").arg(other));
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Ez a foglalás már törölve lett.");
    // The other reservation took 1 piece and its cancelling gave it back. A second release would
    // show as free + 5.
    EXPECT_EQ(stock("A010"), free + 4);
}

TEST_F(StockDocumentActions, StockIsMovedToAnotherArticleByThoseWhoMayCorrectInventory)
{
    MessageBoxScript boxes;
    // The doubled quote in SQL stands for one, so the article code is AT'Q.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, afakulcs) VALUES ('AT''Q', 'Idézőjeles', 0, 27);");
    const double before = stock("A010");
    show(Tfrm_Main::tArticles);
    w->WaitForLists();
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A010"));
    struct Right {
        bool readOnly;
        const char *kinds;
    } const refused[] = {{true, "L"}, {false, "S"}};
    for (const Right &r : refused) {
        Beall.UserRights.ReadOnly = r.readOnly;
        Beall.UserRights.CanIssue = r.kinds;
        action("aAtsorol")->trigger();
        EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    }
    EXPECT_EQ(boxes.shown.size(), 2);
    Beall.UserRights.ReadOnly = false;
    Beall.UserRights.CanIssue = "L";
    // The user's name is written into the movement as well, so a quote in it must come through
    // unharmed.
    Beall.CurrentUser = "ko'vacs";
    // The quantity is asked before the target article, so this handler has to be registered ahead
    // of the picker's.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(f->windowTitle(), "Átsorolás");
        f->eErtek->setText("7");
        f->Elfogad();
    });
    pickArticle("AT'Q", false);
    action("aAtsorol")->trigger();
    EXPECT_EQ(stock("A010"), before - 7);
    EXPECT_EQ(stock("AT'Q"), 7);
    // Goes from the card entry of the target article to its movement, which shows that the
    // transfer left a history line and who made it.
    EXPECT_EQ(SelectStr("SELECT m.felhasznalo FROM cikkkarton k JOIN mozgas m ON m.mozgas=k.mozgas "
                        "WHERE k.cikkszam='AT''Q';"),
              "ko'vacs");
    EXPECT_EQ(boxes.shown.size(), 2);
}

TEST_F(StockDocumentActions, SlipOnEveryDocumentTabAcknowledgementOnlyForHandedOverGoods)
{
    MessageBoxScript boxes;
    const int quote = SelectInt("SELECT MIN(mozgas) FROM mozgas WHERE prntip='A';");
    onDocument(Tfrm_Main::tQuotes, quote);
    OnModal([](QDialog *d) { d->reject(); });
    action("aCetli")->trigger();
    // the serial-number search starts from the movements tab
    show(Tfrm_Main::tArticles);
    OnModal([&](QDialog *d) {
        // Checked inside the dialog, because the tab has to change before the search opens, not
        // after it.
        EXPECT_EQ(currentTab(), Tfrm_Main::tMovements);
        d->reject();
    });
    action("aMozgGariazon")->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    // a goods receipt has no acknowledgement of receipt
    onDocument(Tfrm_Main::tMovements, 5);
    // This handler is expected not to run. Should a dialog open after all, it reports the failure
    // and closes it, so the test does not hang.
    OnModal(
        [](QDialog *d) {
            ADD_FAILURE() << "no printout expected";
            d->reject();
        },
        300);
    action("aAtvet")->trigger();
}
