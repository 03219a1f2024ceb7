/*
 * Runs the row actions of the main window against a demo database: deleting, editing production
 * lines, jumping between related records, storing pictures, saving stock. A test shows a tab,
 * locates a row, sets the rights with writer(), prepares answers for boxes and dialogs, then
 * triggers the action. It then compares the recorded messages with what the database, the lists or
 * the disk hold. Several tests walk a table of cases whose order matters, because a case builds on
 * the state the one before it left.
 */
#include "MainWindowSuite.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "mainwindow/Main.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsUgyfel.h"
#include "platform/AppError.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

// Must stay in the global namespace, where QString lives, because GoogleTest finds PrintTo by
// argument-dependent lookup. Being inline allows the same definition in other test sources.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const QString Refused = "Nincs jogosultság a művelethez.";

// The demo database with articles of small remnants, partners to delete, a return, an old delivery
// note invoiced on invoice 2, and production orders of the tests' own.
class RowActions : public WithMainWindow<RowActions> {
protected:
    // Hides the base class function of the same name, so the base must be called explicitly, and
    // first, since db is used below. GoogleTest runs it once for the suite, not before each test.
    static void SetUpTestSuite()
    {
        WithMainWindow::SetUpTestSuite();
        FillMessageList();
        // Document 30 points to 3 as its original. Document 31 is dated 30 days back and linked
        // with invoice 2 in both directions, by mozgas.szamla and szla.mozgas. The updates come
        // last because they need row 31.
        db->exec("INSERT INTO cikkszam (cikkszam, cikkszam_nev, db, foglalva, bizomanyban) VALUES "
                 "('T00', 'Nulla', 0, 0, 0), ('T04', 'Négy tized', 0.4, 0, 0), ('T03', 'Mínusz', -0.3, 0, 0),"
                 "('T06', 'Hat tized', 0.6, 0, 0), ('T07', 'Foglalt maradék', 0.2, 0.3, 0.1),"
                 "('T08', 'Jogosultság', 0, 0, 0);"
                 "INSERT INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szallito) VALUES "
                 "(20, 20, 'Törlendő Vevő', 'I', 'N'), (21, 21, 'Törlendő Szállító', 'N', 'I');"
                 "INSERT INTO mozgas (mozgas, prntip, mozgaz, ugyfel, datum, szamlazva, eredeti) VALUES "
                 "(30, 'V', 1, 4, CURDATE(), 'N', 3), (31, 'S', 9, 2, CURDATE() - INTERVAL 30 DAY, 'I', NULL);"
                 "UPDATE mozgas SET szamla = 2 WHERE mozgas = 31; UPDATE szla SET mozgas = 31 WHERE szla = 2;");
    }
    // A user who may write but is no administrator.
    static void writer(const QString &issue = "ABEFJLRSVXYZ")
    {
        // Starts from default rights so that nothing set by an earlier case survives. For the same
        // reason a test must set its special rights after calling writer(), or they are lost.
        Beall.UserRights = TUserRights();
        Beall.UserRights.ReadOnly = false;
        Beall.UserRights.CanWrite = true;
        Beall.UserRights.CanIssue = issue;
    }
    // A production order of the test's own with lines of the given numbers.
    static int newOrder(bool booked, const QList<int> &lines)
    {
        ExecSql(QString("INSERT INTO gyartas (datum, cikkszam, db, konyvelve) VALUES (CURDATE(), 'A001', 1, '%1');")
                    .arg(booked ? "I" : "N"));
        // LAST_INSERT_ID() belongs to the connection's latest insert, so it has to be read before
        // the lines are inserted.
        const int order = SelectInt("SELECT LAST_INSERT_ID();");
        for (int sor : lines)
            newLine(order, sor);
        return order;
    }
    static void newLine(int order, int sor)
    {
        ExecSql(QString("INSERT INTO gyartas_sorok (gyartas, sor, cikkszam, cikkszam_nev, db) "
                        "VALUES (%1, %2, 'A00%2', 'sor %2', %2);")
                    .arg(order)
                    .arg(sor));
    }
    static QString lines(int order)
    {
        // Gives text such as "1:A001:1 2:A002:2". Adding 0e0 turns the decimal into a
        // floating-point number, which drops trailing zeros, so 2.5 does not depend on the
        // column's scale. The key as second sort field would fix the order of equal line numbers.
        return SelectJoined("SELECT CONCAT(sor, ':', cikkszam, ':', db + 0e0) FROM gyartas_sorok WHERE gyartas = " +
                                QString::number(order) + " ORDER BY sor, gyartas_sorok;",
                            " ");
    }
    void selectOrder(int order)
    {
        show(Tfrm_Main::tProduction);
        // A failed ASSERT leaves only this helper; the calling test goes on. The line list is
        // loaded after the row is located, since it belongs to the selected order.
        ASSERT_TRUE(w->TblGyartas->Locate("gyartas", order));
        w->ShowProductionLines();
    }
};

// Takes every local file the program opens as a document.
class DocumentCatcher : public QObject {
    Q_OBJECT
public:
    // Sends file links to the slot below instead of a desktop program. The slot is looked up by
    // name at run time, so the class needs Q_OBJECT and the .moc include at the end of the source.
    DocumentCatcher() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // The handler is set for the whole application, so it is taken back when the catcher goes out
    // of scope.
    ~DocumentCatcher() override { QDesktopServices::unsetUrlHandler("file"); }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }
};

void writeJpeg(const QString &path)
{
    // The size is deliberate: the picture test reads 320 x 160 back from the stored copy.
    QImage img(320, 160, QImage::Format_RGB888);
    img.fill(Qt::blue);
    // The format is named explicitly, so the file is a JPEG whatever suffix the path has. ASSERT
    // needs a function returning void.
    ASSERT_TRUE(img.save(path, "JPG"));
}
} // namespace

TEST_F(RowActions, DeletingAnArticleNeedsItsWholeStockToBeZeroAndTheRight)
{
    show(Tfrm_Main::tArticles);
    struct Case {
        const char *code;
        bool readOnly, canWrite;
        QStringList messages;
        const char *torolve;
    };
    // Totals of 0.4 and -0.3 still count as zero, while 0.6 does not. T08 has no stock at all, so
    // its refusals can come only from the rights: being read-only is enough, and so is lacking
    // CanWrite.
    const Case cases[] = {
        {"T00", false, true, {"Valóban töröljem a sort?"}, "I"},
        {"T04", false, true, {"Valóban töröljem a sort?"}, "I"},
        {"T03", false, true, {"Valóban töröljem a sort?"}, "I"},
        {"T06", false, true, {"Ezen a cikkszámon még van készlet."}, "N"},
        // Reserved and consignment stock count too: 0.2 + 0.3 + 0.1.
        {"T07", false, true, {"Ezen a cikkszámon még van készlet."}, "N"},
        {"T08", true, true, {Refused}, "N"},
        {"T08", false, false, {Refused}, "N"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        writer();
        Beall.UserRights.ReadOnly = c.readOnly;
        Beall.UserRights.CanWrite = c.canWrite;
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", c.code));
        MessageBoxScript boxes;
        // Yes is ready even where a refusal is expected. If the action asked after all, the
        // deletion would go through and both the message list and torolve would show it.
        boxes.answer(QMessageBox::Yes);
        action("aTorol")->trigger();
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(SelectStr("SELECT torolve FROM cikkszam WHERE cikkszam = '" + QString(c.code) + "';"), c.torolve);
    }
    // A deleted article leaves the list, as it opens and under every filter; the others stay.
    const struct {
        const char *filter; // empty: the list as it opens
        const char *stays;
    } lists[] = {{"", "A001"}, {"aCikkszur2", "T06"}, {"aCikkszur0", "T06"}, {"aCikkszur1", "A001"}};
    // T06 holds 0.6, so a minimum of 1 puts it below its minimum stock while the filters are
    // tried. The value is set back after the loop.
    ExecSql("UPDATE cikkszam SET minkeszlet = 1 WHERE cikkszam = 'T06';");
    for (const auto &l : lists) {
        SCOPED_TRACE(l.filter);
        if (*l.filter)
            action(l.filter)->trigger();
        else
            w->RefreshCurrentTab();
        // The lists must have finished loading before Locate, or a missing row could simply be one
        // that has not arrived yet.
        w->WaitForLists();
        for (const char *deleted : {"T00", "T04", "T03"})
            EXPECT_FALSE(w->TblCikkszam->Locate("cikkszam", deleted)) << deleted;
        EXPECT_TRUE(w->TblCikkszam->Locate("cikkszam", l.stays));
    }
    ExecSql("UPDATE cikkszam SET minkeszlet = 0 WHERE cikkszam = 'T06';");
    // Answered no, the article stays.
    ExecSql("UPDATE cikkszam SET torolve = 'N' WHERE cikkszam = 'T00';");
    // The row was restored by SQL behind the window's back, so the list has to be read again
    // before T00 can be found.
    w->RefreshCurrentTab();
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "T00"));
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::No);
    action("aTorol")->trigger();
    EXPECT_EQ(SelectStr("SELECT torolve FROM cikkszam WHERE cikkszam = 'T00';"), "N");
}

TEST_F(RowActions, DeletingACustomerOrSupplierAsksAndMarksItDeleted)
{
    struct Case {
        Tfrm_Main::TTab tab;
        int key;
        QMessageBox::StandardButton answer;
        const char *torolve;
    };
    // Partner 20 is first answered with No, which must leave it in place for the second case to
    // delete.
    const Case cases[] = {{Tfrm_Main::tCustomers, 20, QMessageBox::No, "N"},
                          {Tfrm_Main::tCustomers, 20, QMessageBox::Yes, "I"},
                          {Tfrm_Main::tSuppliers, 21, QMessageBox::Yes, "I"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        show(c.tab);
        TQuery *ds = w->DataSetOf(c.tab);
        ASSERT_TRUE(ds->Locate("ugyfel", c.key));
        MessageBoxScript boxes;
        boxes.answer(c.answer);
        action("aTorol")->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{"Valóban töröljem a sort?"});
        EXPECT_EQ(boxes.shown.first().caption, "Megerősítés");
        EXPECT_EQ(SelectStr("SELECT torolve FROM ugyfel WHERE ugyfel = " + QString::number(c.key) + ";"), c.torolve);
        // The test does not refresh the list itself, so a deleted partner must already be gone
        // from it when the action returns.
        EXPECT_EQ(ds->Locate("ugyfel", c.key), QString(c.torolve) == "N");
    }
}

TEST_F(RowActions, BookedProductionOrdersAndReadOnlyUsersChangeNoLine)
{
    // Both orders start with the same two lines; they differ in konyvelve, which isolates the
    // booked state from the right.
    const int booked = newOrder(true, {1, 2});
    const int open = newOrder(false, {1, 2});
    struct Case {
        int order;
        bool readOnly;
        const char *action;
        QString message;
    };
    const Case cases[] = {
        {booked, false, "aUj", "Már legyártott csomag, nem módosítható"},
        {booked, false, "aSzerkeszt", "Már legyártott csomag, nem módosítható"},
        {booked, false, "aTorol", "A gyártás már könyvelve lett."},
        {open, true, "aUj", Refused},
        {open, true, "aSzerkeszt", Refused},
        {open, true, "aTorol", Refused},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.action);
        selectOrder(c.order);
        // Rights are set after the order is selected, so they affect the triggered action and not
        // the selection.
        writer();
        Beall.UserRights.ReadOnly = c.readOnly;
        const QString before = lines(c.order);
        MessageBoxScript boxes;
        // With Yes prepared, a deletion that wrongly got as far as asking would really change the
        // lines and fail the comparison below.
        boxes.answer(QMessageBox::Yes);
        action(c.action)->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        EXPECT_EQ(lines(c.order), before);
    }
    // The server keeps booked orders as they are, whoever calls.
    for (const QString &call : {QString("CALL sp_gyartsoradd(%1, 'A003', 1);"), QString("CALL sp_gyartsortorol(%1, 0);"),
                                QString("CALL sp_gyartsormodosit(%1, 0, 'A003', 1);")})
        EXPECT_ANY_THROW(ExecSql(call.arg(booked)));
    // Still exactly what newOrder wrote, after the refused actions and the three refused procedure
    // calls.
    EXPECT_EQ(lines(booked), "1:A001:1 2:A002:2");
}

TEST_F(RowActions, ProductionLinesAreAddedEditedAndDeletedWithoutGaps)
{
    const int order = newOrder(false, {1, 2, 3});
    selectOrder(order);
    writer();
    // New line: the article picked, the quantity asked, numbered after the last.
    QString caption, prompt;
    // The handlers are registered in the order the dialogs appear: first the article, then the
    // quantity. Both must be in place before the trigger, which does not return until the dialogs
    // are closed.
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
        ASSERT_TRUE(f);
        ASSERT_TRUE(f->Tbl->Locate("cikkszam", "A005"));
        f->aElfogad->trigger();
    });
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_TRUE(f);
        caption = f->windowTitle();
        prompt = f->lPrompt->text();
        // Typed with a decimal comma; the stored value is compared as 2.5 below.
        f->eErtek->setText("2,5");
        f->Elfogad();
    });
    action("aUj")->trigger();
    EXPECT_EQ(caption, "Kábel 3x1,5 mm2");
    EXPECT_EQ(prompt, "Add meg a mennyiséget");
    EXPECT_EQ(lines(order), "1:A001:1 2:A002:2 3:A003:3 4:A005:2.5");
    EXPECT_EQ(w->TblGyartas_Sorok->FieldByName("sor")->AsInteger(), 4) << "the new line is selected";
    EXPECT_EQ(w->TblGyartas_Sorok->FieldByName("cikkszam_nev")->AsString(), "Kábel 3x1,5 mm2");

    // Editing changes that one line only.
    ASSERT_TRUE(w->TblGyartas_Sorok->Locate("sor", 2));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_CikkValaszt *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->Tbl->FieldByName("cikkszam")->AsString(), "A002") << "positioned on the line's article";
        ASSERT_TRUE(f->Tbl->Locate("cikkszam", "A004"));
        f->aElfogad->trigger();
    });
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Inp *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->eErtek->text(), "2") << "the line's quantity is offered";
        f->eErtek->setText("7");
        f->Elfogad();
    });
    action("aSzerkeszt")->trigger();
    EXPECT_EQ(lines(order), "1:A001:1 2:A004:7 3:A003:3 4:A005:2.5");
    EXPECT_EQ(SelectStr("SELECT cikkszam_nev FROM gyartas_sorok WHERE gyartas = " + QString::number(order) +
                        " AND sor = 2;"),
              "Őrölt kávé 250 g");

    // Deleting renumbers the rest in their order.
    ASSERT_TRUE(w->TblGyartas_Sorok->Locate("sor", 2));
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Valóban töröljem a sort?"});
    EXPECT_EQ(lines(order), "1:A001:1 2:A003:3 3:A005:2.5");
    // Deletes the first line this time, so that all remaining lines have to move up.
    ASSERT_TRUE(w->TblGyartas_Sorok->Locate("sor", 1));
    boxes.answer(QMessageBox::Yes);
    action("aTorol")->trigger();
    EXPECT_EQ(lines(order), "1:A003:3 2:A005:2.5");
}

TEST_F(RowActions, TheServerRenumbersLinesThatAlreadyHadGapsAndTheKeyRefusesDoubles)
{
    // Numbers 1, 3, 5 and 7 are written by direct SQL, which bypasses the procedures that would
    // number them without gaps.
    const int order = newOrder(false, {1, 3, 5, 7});
    // A second line 3 of the order can no longer be stored.
    EXPECT_THROW(newLine(order, 3), EDatabaseError);
    // The procedure wants the line's own key, not its number within the order.
    const int line3 = SelectInt("SELECT gyartas_sorok FROM gyartas_sorok WHERE gyartas = " + QString::number(order) +
                                " AND sor = 3;");
    ExecSql(QString("CALL sp_gyartsortorol(%1, %2);").arg(order).arg(line3));
    EXPECT_EQ(lines(order), "1:A001:1 2:A005:5 3:A007:7");
    ExecSql(QString("CALL sp_gyartsoradd(%1, 'A002', 4);").arg(order));
    // The added line takes the number after the last, 3 + 1 = 4.
    EXPECT_EQ(lines(order), "1:A001:1 2:A005:5 3:A007:7 4:A002:4");
}

TEST_F(RowActions, NewRowOnDocumentTabsTestsOnlyTheIssueRight)
{
    struct Case {
        Tfrm_Main::TTab tab;
        QString rights;
        QStringList messages;
    };
    // "F" alone is enough on both the movements and the invoices tab, while other letters without
    // it are refused. writer() grants writing in every case, so the letters make the difference.
    const Case cases[] = {{Tfrm_Main::tMovements, "F", {}},
                          {Tfrm_Main::tMovements, "SB", {Refused}},
                          {Tfrm_Main::tInvoices, "F", {}},
                          {Tfrm_Main::tInvoices, "S", {Refused}},
                          {Tfrm_Main::tIncoming, "", {Refused}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.rights.toStdString());
        show(c.tab);
        writer(c.rights);
        // Set after writer(), which resets it. With this right given, the refusal on the incoming
        // tab comes from the empty issue right.
        Beall.UserRights.CanSeeIncomingInvoices = true;
        MessageBoxScript boxes;
        bool dialog = false;
        // Notes and closes any dialog. Even the permitted cases expect none, so an empty message
        // list alone would not be enough.
        OnModal([&](QDialog *d) {
            dialog = true;
            d->reject();
        }, 200);
        action("aUj")->trigger();
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_FALSE(dialog);
    }
}

TEST_F(RowActions, JumpsFindTheRelatedRecordOrSayWhyNot)
{
    struct Case {
        Tfrm_Main::TTab from;
        int key; // mozgas or szla of the selected row
        const char *action;
        QStringList messages;
        Tfrm_Main::TTab to;
        const char *field; // of the row the target list stands on
        int found;
    };
    using T = Tfrm_Main;
    // Where a message is expected, the target is the starting tab and row: a refused jump must
    // move nothing. Where none is expected, the row found is reached through the link between the
    // records, except in the last case.
    const Case cases[] = {
        // Invoiced delivery note 1: its invoice, whatever the invoices tab remembered.
        {T::tMovements, 1, "aUgrikSzamla", {}, T::tInvoices, "szla", 1},
        {T::tMovements, 3, "aUgrikSzamla", {"Bizonylat még nem lett számlázva."}, T::tMovements, "mozgas", 3},
        {T::tMovements, 5, "aUgrikSzamla", {"Számla keresés csak szállítólevélnél, vagy visszavétnél használható."},
         T::tMovements, "mozgas", 5},
        {T::tMovements, 30, "aUgrikEredeti", {}, T::tMovements, "mozgas", 3},
        {T::tMovements, 1, "aUgrikEredeti", {"Eredeti szállítólevél keresés csak visszavétnél használható."},
         T::tMovements, "mozgas", 1},
        // Goods receipt 5 of supplier 3; invoice 3 of customer 4.
        {T::tMovements, 5, "aUgrikUgyfel", {}, T::tSuppliers, "ugyfel", 3},
        {T::tInvoices, 3, "aUgrikUgyfel", {}, T::tCustomers, "ugyfel", 4},
        {T::tInvoices, 1, "aUgrikMozgas", {}, T::tMovements, "mozgas", 1},
        // Delivery note 31 is older than the movements list's seven days: the remembered row stays.
        {T::tInvoices, 2, "aUgrikMozgas", {}, T::tMovements, "mozgas", 6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.action) + " " + std::to_string(c.key));
        // The invoices tab remembers invoice 3, the movements tab document 6.
        show(T::tInvoices);
        // Remembered rows 3 and 6 show whether a jump really located its target. Merely switching
        // to the invoices tab would leave invoice 3 selected, not the expected 1.
        ASSERT_TRUE(w->TblSzla->Locate("szla", 3));
        show(T::tMovements);
        ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 6));
        show(c.from);
        // The key field depends on the tab: szla for invoices, mozgas for movements. This moves
        // the starting list off its remembered row.
        ASSERT_TRUE(w->DataSetOf(c.from)->Locate(c.from == T::tInvoices ? "szla" : "mozgas", c.key));
        MessageBoxScript boxes;
        action(c.action)->trigger();
        EXPECT_EQ(boxes.texts(), c.messages);
        EXPECT_EQ(currentTab(), c.to);
        EXPECT_EQ(w->DataSetOf(c.to)->FieldByName(c.field)->AsInteger(), c.found);
    }
}

TEST_F(RowActions, PartnerCardOpensOnTheSelectedDocumentsPartner)
{
    using T = Tfrm_Main;
    struct Case {
        T::TTab tab;
        const char *keyField;
        int key;
        int partner;
    };
    // Invoice 3 belongs to customer 4, goods receipt 5 to supplier 3 (the card opens as a buyer's).
    for (const Case &c : {Case{T::tInvoices, "szla", 3, 4}, Case{T::tMovements, "mozgas", 5, 3}}) {
        SCOPED_TRACE(c.key);
        show(c.tab);
        ASSERT_TRUE(w->DataSetOf(c.tab)->Locate(c.keyField, c.key));
        // Stays 0 if no card opens, so the comparison after the trigger also proves that the
        // dialog appeared.
        int opened = 0;
        OnModal([&](QDialog *d) {
            auto *card = qobject_cast<Tfrm_TorzsUgyfel *>(d);
            ASSERT_NE(card, nullptr);
            EXPECT_TRUE(card->Vevo);
            opened = card->Tbl->FieldByName("ugyfel")->AsInteger();
            // Closes the card without accepting it, which lets the trigger return.
            d->reject();
        });
        action("aUgyfelAdatlap")->trigger();
        EXPECT_EQ(opened, c.partner);
    }
    // On a tab without documents nothing opens.
    show(T::tArticles);
    MessageBoxScript boxes;
    action("aUgyfelAdatlap")->trigger();
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(RowActions, FontSizeStaysBetweenEightAndTen)
{
    // Starting in the middle, the steps run 9, 10, 10, 9, 8, 8, 9, so each limit is hit once and
    // left again. The setting and the window's font are both checked because they have to change
    // together.
    Beall.WorkstationSettings.FormFontSize = 9;
    const std::pair<const char *, int> steps[] = {{"aBetuNovel", 10}, {"aBetuNovel", 10}, {"aBetuCsokkent", 9},
                                                  {"aBetuCsokkent", 8}, {"aBetuCsokkent", 8}, {"aBetuNovel", 9}};
    for (const auto &[name, size] : steps) {
        action(name)->trigger();
        EXPECT_EQ(Beall.WorkstationSettings.FormFontSize, size) << name;
        EXPECT_EQ(w->font().pointSize(), size) << name;
    }
}

TEST_F(RowActions, NextTabFollowsTheStripAndWrapsAround)
{
    show(Tfrm_Main::tArticles);
    action("aKovetkezo")->trigger();
    EXPECT_EQ(currentTab(), Tfrm_Main::tCustomers);
    // Selects the last position by count, so the wrap-around is tested whatever tab stands there.
    w->TabControl1->setCurrentIndex(w->TabControl1->count() - 1);
    action("aKovetkezo")->trigger();
    EXPECT_EQ(w->TabControl1->currentIndex(), 0);
    // Reaching the first tab through the action must also open its list, not just move the strip.
    EXPECT_TRUE(w->TblCikkszam->Active());
}

TEST_F(RowActions, CopyOfThePreviewPaneGivesFieldNamesAndSemicolonLines)
{
    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 3));
    action("aBetekinto")->trigger();
    // Emptied first so that earlier clipboard text cannot satisfy the checks.
    QApplication::clipboard()->clear();
    action("aCopyB")->trigger();
    // Empty parts are skipped, so a line break at the end does not count as a third line.
    // Semicolons follow the last field as well.
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "sor;cikkszam;cikkszam_nev;db;mert;ar;netto;brutto;");
    // The amounts belong together: 2 pieces at 2500 make 5000 net, and the gross is 6350.
    EXPECT_EQ(lines[1], "1;A001;Csavarhúzó készlet;2;DB;2500;5000;6350;");
    // With the pane hidden nothing is copied.
    action("aBetekinto")->trigger();
    QApplication::clipboard()->setText("előtte");
    action("aCopyB")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), "előtte");
}

TEST_F(RowActions, PicturesAreStoredOnlyFromReadablePicturesInsideThePictureFolder)
{
    writer();
    show(Tfrm_Main::tArticles);
    const QString folder = Beall.WorkstationSettings.PictureFolder;
    QTemporaryDir src;
    writeJpeg(src.filePath("proba.jpeg"));
    writeJpeg(src.filePath("PROBA.JPG"));
    // Plain text under a picture's suffix: the name passes, so only reading the content can reveal
    // it.
    QFile text(src.filePath("level.jpg"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("ez nem kép");
    // Closing writes out the buffered text; the copy on the next line would otherwise miss it.
    text.close();
    QFile::copy(src.filePath("level.jpg"), src.filePath("leiras.pdf"));
    struct Case {
        const char *code, *file;
        bool stored;
        const char *message; // the start of the one box shown, or none
        const char *result;   // the file in the picture folder
    };
    // The three A004 cases depend on their order. The PDF is stored first, the JPEG then goes
    // beside it under its own suffix, and the second PDF is turned down without a box because
    // A004.pdf already exists.
    const Case cases[] = {
        {"A001", "proba.jpeg", true, nullptr, "A001.jpg"},
        {"A002", "PROBA.JPG", false, "Képnek csak", "A002.jpg"},
        {"A003", "level.jpg", false, "A kiválasztott állomány nem olvasható JPEG kép", "A003.jpg"},
        {"A004", "leiras.pdf", true, nullptr, "A004.pdf"},
        // A PDF already there is kept.
        {"A004", "proba.jpeg", true, nullptr, "A004.jpg"},
        {"A004", "leiras.pdf", false, nullptr, "A004.pdf"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.code) + " " + c.file);
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", c.code));
        MessageBoxScript boxes;
        EXPECT_EQ(w->StoreRecordPicture(src.filePath(c.file)), c.stored);
        // The ASSERT protects shown[0] below, and on failure it prints the texts that did appear.
        ASSERT_EQ(boxes.shown.size(), c.message ? 1 : 0) << boxes.texts().join("|").toStdString();
        if (c.message) {
            EXPECT_TRUE(boxes.shown[0].text.startsWith(QString::fromUtf8(c.message)));
        }
        // A004.pdf is the exception to "not stored means no file": in the last case it remains
        // from the earlier successful one.
        EXPECT_EQ(QFileInfo::exists(folder + "/" + c.result), c.stored || QString(c.result) == "A004.pdf");
    }
    // The stored copy keeps the dimensions given by writeJpeg, so the picture was not scaled.
    EXPECT_EQ(QImageReader(folder + "/A001.jpg").size(), QSize(320, 160));

    // A code that would lead out of the folder stores nothing.
    ExecSql("INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES ('../ki', 'Kilépő');");
    w->RefreshCurrentTab();
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "../ki"));
    {
        MessageBoxScript boxes;
        EXPECT_FALSE(w->StoreRecordPicture(src.filePath("proba.jpeg")));
        EXPECT_EQ(boxes.texts(), QStringList{"Ebből a cikkszámból nem képezhető képfájl név."});
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(folder).absolutePath() + "/ki.jpg"));
    }

    // Customers: "vevo" and the key in seven digits.
    show(Tfrm_Main::tCustomers);
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 4));
    // The upper-case suffix refused on the articles tab is accepted here, and the stored file gets
    // the lower-case .jpg.
    EXPECT_TRUE(w->StoreRecordPicture(src.filePath("PROBA.JPG")));
    EXPECT_TRUE(QFileInfo::exists(folder + "/vevo0000004.jpg"));
    MessageBoxScript boxes;
    // The refused file must leave the picture stored just before untouched; the steps below open
    // and delete it.
    EXPECT_FALSE(w->StoreRecordPicture(src.filePath("level.jpg")));
    EXPECT_EQ(boxes.shown.size(), 1);

    // "Megnéz" opens the picture as a document; "Kép törlése" asks, then deletes it.
    DocumentCatcher catcher;
    action("aMegnezKep")->trigger();
    ASSERT_EQ(catcher.urls.size(), 1);
    // Both sides are made absolute, so the comparison also holds when the configured folder is a
    // relative path.
    EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(QFileInfo(folder + "/vevo0000004.jpg").absoluteFilePath()));
    boxes.answer(QMessageBox::Yes);
    action("aTorolKep")->trigger();
    // Looks at the last box because the recorder still holds the one from the refused picture.
    EXPECT_EQ(boxes.shown.last().text, "Valóban töröljem a képet?");
    EXPECT_FALSE(QFileInfo::exists(folder + "/vevo0000004.jpg"));
}

TEST_F(RowActions, NewPictureWithoutASelectedRecordSaysSo)
{
    writer();
    struct Case {
        Tfrm_Main::TTab tab;
        QLineEdit *search;
        const char *message;
    };
    // Each tab has its own search field, whose text empties that tab's list. With no row left
    // there is no record to attach a picture to.
    const Case cases[] = {{Tfrm_Main::tArticles, w->Edit1, "Cikkszám megadása nélkül nem lehet képet megadni."},
                          {Tfrm_Main::tCustomers, w->Edit2, "Nincs vevő kiválasztva."}};
    for (const Case &c : cases) {
        show(c.tab);
        c.search->setText("nincs ilyen sor sehol");
        // Applies the typed text at once instead of waiting for the quick search to start by
        // itself.
        w->FlushQuickSearch();
        ASSERT_TRUE(w->DataSetOf(c.tab)->IsEmpty());
        MessageBoxScript boxes;
        action("aUjKep")->trigger();
        EXPECT_EQ(boxes.texts(), QStringList{c.message});
        // Clearing and flushing again brings the full list back, so the filter does not outlive
        // the case.
        c.search->clear();
        w->FlushQuickSearch();
    }
}

TEST_F(RowActions, StockSnapshotSaysWhenTodaysAlreadyExistedAndWhatItAdded)
{
    writer();
    // The server's date is used because the snapshot rows are counted by CURDATE(); the local
    // clock could be on another day.
    const QString today = ServerDate().date().toString("yyyy.MM.dd");
    // Counted at run time because tests of this suite insert articles of their own. Articles
    // marked as deleted are included, so the snapshot is expected to hold them too.
    const int articles = SelectInt("SELECT COUNT(*) FROM cikkszam;");
    struct Case {
        const char *before; // SQL run first
        QString message;
        int rows;
    };
    // The cases build on each other: the first creates today's snapshot, the second finds it
    // complete and adds 0 rows, the third adds just the new T99. The total therefore goes from
    // articles to articles + 1.
    const Case cases[] = {
        {"", today + " mentése kész.", articles},
        {"", today + " mentése már létezett, most 0 sor került hozzá.", articles},
        {"INSERT INTO cikkszam (cikkszam, cikkszam_nev, db) VALUES ('T99', 'Új a mentés után', 3);",
         today + " mentése már létezett, most 1 sor került hozzá.", articles + 1},
    };
    for (const Case &c : cases) {
        ExecSql(c.before);
        MessageBoxScript boxes;
        boxes.answer(QMessageBox::Yes);
        action("aKeszletMent")->trigger();
        EXPECT_EQ(boxes.texts(), (QStringList{"Valóban mentsem a jelenlegi készleteket?", c.message}));
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkment WHERE datum = CURDATE();"), c.rows);
    }
    // The snapshot keeps the name and the quantity, not just the article code.
    EXPECT_EQ(SelectStr("SELECT CONCAT(cikkszam_nev, '|', db + 0e0) FROM cikkment WHERE cikkszam = 'A005';"),
              "Kábel 3x1,5 mm2|250.5");
    Beall.UserRights.ReadOnly = true;
    MessageBoxScript boxes;
    action("aKeszletMent")->trigger();
    // The refusal is the only box, so the right is tested before the question is asked.
    EXPECT_EQ(boxes.texts(), QStringList{Refused});
}

#include "RowActionsTest.moc"
