/*
 * Checks the window in which one period's delivery notes are marked, and the printed lists made
 * from the marked notes. A mark is jelolve='I' in the mozgas table, so the window and the reports
 * share it through the database and not through objects. Opening the window clears the marks, so a
 * test that needs marks sets them after OpenList. A report built directly goes through OpenData,
 * Prepare and Document in that order, and its texts are then read by element name.
 */
#include "Dialogs.h"
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/NyomValaszt.h"
#include "common/TBeall.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "common/ThemeDBGrid.h"
#include "stockdocs/CombinedDeliveryNotes.h"
#include "stockdocs/rptBevszall.h"
#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

// Makes googletest print a failing QString as readable text and not as a container of characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The demo's notes moved into a month of their own: 1550 and 1551 of one customer, 1552 of another,
// 1553 reversed, 1554 unbooked; receipt 5 booked in the month too; note 602 of the next month.
const QDate First(2001, 3, 1), Last(2001, 3, 31);

class CombinedNotes : public WithWriterSuite<CombinedNotes> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite<CombinedNotes>::SetUpTestSuite();
        // The base set-up has to come first, because these updates already go through db.
        db->exec("UPDATE mozgas SET datum = '2001-03-05' WHERE mozgas IN (1550, 1551, 1552, 1553, 1554, 5);"
                 "UPDATE mozgas SET datum = '2001-04-01' WHERE mozgas = 602;");
    }
    // Reads one field from every row in the dataset's own order, so the result also checks the
    // sorting. The dataset is left at its end; a test that needs a current row has to select it
    // afterwards.
    static QStringList column(TQuery &q, const char *field)
    {
        QStringList out;
        for (q.First(); !q.Eof(); q.Next())
            out << q.FieldByName(field)->AsString();
        return out;
    }
    // GROUP_CONCAT gives NULL when no row matches, which COALESCE turns into an empty text. There
    // is no period filter, so marks on documents outside the window's list show up too.
    static QString marks()
    {
        return SelectStr("SELECT COALESCE(GROUP_CONCAT(mozgas ORDER BY mozgas), '') FROM mozgas WHERE jelolve='I';");
    }
    // Moves both the dataset and the grid to the note. RecNo counts from 1 and model rows from 0,
    // so 1551, the second of three notes, is RecNo 2 and row 1. A failed ASSERT leaves only this
    // helper, not the calling test.
    static void select(Tfrm_OsszevontSzallito &f, int id)
    {
        ASSERT_TRUE(f.Qry->Locate("mozgas", id));
        f.DBGrid1->setCurrentIndex(f.Model->index(f.Qry->RecNo() - 1, 0));
    }
    // Walks the visual positions and maps each to its model column, so the titles come in the
    // order the user sees them, without the hidden columns.
    static QStringList shownTitles(Tfrm_OsszevontSzallito &f)
    {
        QStringList out;
        QHeaderView *h = f.DBGrid1->horizontalHeader();
        for (int v = 0; v < f.Model->columnCount(); ++v)
            if (!f.DBGrid1->isColumnHidden(h->logicalIndex(v)))
                out << f.Model->headerData(h->logicalIndex(v), Qt::Horizontal).toString();
        return out;
    }
    static QStringList texts(const TReportDocument &doc, const QString &element)
    {
        QStringList out;
        for (const TRenderItem *it : doc.TextItems(element))
            out << it->Text;
        return out;
    }
};
} // namespace

TEST_F(CombinedNotes, TheWindowListsBookedNotReversedDeliveryNotesOfThePeriodAndClearsEveryMark)
{
    // Note 602 lies in April, outside the window's period, so its mark vanishes only if the
    // clearing ignores the period.
    db->exec("UPDATE mozgas SET jelolve = 'I' WHERE mozgas IN (602, 70);");
    Tfrm_OsszevontSzallito f(First, Last);
    f.OpenList();
    EXPECT_EQ(column(*f.Qry, "mozgazstr"), (QStringList{"S01550", "S01551", "S01552"}));
    EXPECT_EQ(marks(), "") << "opening clears the marks of every document";
    EXPECT_EQ(f.MarkedPanel(), "Jelölve: 0");
    EXPECT_EQ(f.lblIdoszak->text(), "2001.03.01 - 2001.03.31");
    EXPECT_EQ(f.windowTitle(), "Szállítólevelek összevonása");

    Tfrm_OsszevontSzallito empty(QDate(2001, 2, 1), QDate(2001, 2, 28));
    empty.OpenList();
    EXPECT_EQ(empty.Qry->RecordCount(), 0);
    // The panel shows the row count and then the current position, both 0 for an empty list.
    EXPECT_EQ(empty.RecordCountPanel(), "0: 0");
}

TEST_F(CombinedNotes, MarkingFlipsTheSelectedNoteAndTheCountFollows)
{
    Tfrm_OsszevontSzallito f(First, Last);
    f.OpenList();
    select(f, 1551);
    // Marks and panel text after each of three triggers. The odd number leaves 1551 marked, which
    // the last count of this test relies on.
    const QStringList expected[] = {{"1551", "Jelölve: 1"}, {"", "Jelölve: 0"}, {"1551", "Jelölve: 1"}};
    for (const QStringList &e : expected) {
        f.aJeloles->trigger();
        EXPECT_EQ(marks(), e[0]);
        EXPECT_EQ(f.MarkedPanel(), e[1]);
        EXPECT_EQ(f.Qry->FieldByName("mozgas")->AsInteger(), 1551) << "the selection stays on the note";
    }
    // Three rows, and 1551 is the second of them.
    EXPECT_EQ(f.RecordCountPanel(), "3: 2");
    EXPECT_EQ(shownTitles(f), (QStringList{"Bizonylatszám", "Dátum", "ügyfél", "Bruttó", "Jelöl"}))
        << "the list read again keeps its columns";
    // The count is of every marked document, also of another period.
    db->exec("UPDATE mozgas SET jelolve = 'I' WHERE mozgas = 602;");
    // 1551 is still marked from the loop and 602 was marked by SQL, so marking 1550 brings the
    // count to 3.
    select(f, 1550);
    f.aJeloles->trigger();
    EXPECT_EQ(f.MarkedPanel(), "Jelölve: 3");
}

TEST_F(CombinedNotes, AReadOnlyUserCannotMark)
{
    Tfrm_OsszevontSzallito f(First, Last);
    f.OpenList();
    select(f, 1550);
    // Withdrawn after the window has opened, so the refusal has to come from a check made at the
    // moment of marking.
    Beall.UserRights.ReadOnly = true;
    f.aJeloles->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{"Nincs jogosultság a művelethez."});
    EXPECT_EQ(marks(), "");
}

TEST_F(CombinedNotes, TheListsTakeTheMarkedNotesOfThePeriodOnly)
{
    {
        // Opened only to clear the marks left in the table; the marks under test must be set after
        // this.
        Tfrm_OsszevontSzallito f(First, Last);
        f.OpenList();
    }
    // 1553 is reversed, 1554 unbooked and 602 of another month: marked, yet none of them may reach
    // the lists.
    db->exec("UPDATE mozgas SET jelolve = 'I' WHERE mozgas IN (1550, 1552, 1553, 1554, 602);");
    {
        TqrOsszevontSzall r(clNotes, First, Last);
        r.OpenData();
        EXPECT_EQ(column(*r.Qry, "mozgazstr"), (QStringList{"S01550", "S01552"}));
        r.Prepare();
        const TReportDocument &doc = r.Document();
        EXPECT_EQ(doc.Title, "Ügyfél folyószámla");
        EXPECT_EQ(texts(doc, "lblCim"), QStringList{"Kiszállítás"});
        EXPECT_EQ(texts(doc, "lblIdoszak"), QStringList{"2001.03.01 - 2001.03.31"});
        EXPECT_EQ(texts(doc, "qrUgyfel"), (QStringList{"Összevonó Építő Kft.", "Hajnal Kereskedés Bt."}));
        // 2 × 3490 + 1990 = 8970 net, at 27 %
        EXPECT_EQ(texts(doc, "qrBrutto").value(0), "11 392");
        EXPECT_EQ(texts(doc, "lblRiportNev"), QStringList{"QrOsszevontSzall1"});
        for (const char *caption : {"Bizonylat", "Dátum", "ügyfél", "Bruttó"})
            EXPECT_TRUE(doc.Contains(caption)) << caption;
    }
    {
        TqrOsszevontSzall r(clPerCustomer, First, Last);
        r.OpenData();
        // per customer, the articles of its first note first
        EXPECT_EQ(column(*r.Qry, "ugyfel_nev"), (QStringList{"Hajnal Kereskedés Bt.", "Hajnal Kereskedés Bt.",
                                                              "Összevonó Építő Kft.", "Összevonó Építő Kft."}));
        EXPECT_EQ(column(*r.Qry, "cikkszam"), (QStringList{"A001", "A003", "A001", "A003"}));
        r.Prepare();
        EXPECT_EQ(texts(r.Document(), "lblCim"), QStringList{"Kiszállítás ügyfelenként"});
        // Each customer has two rows but only one group heading.
        EXPECT_EQ(texts(r.Document(), "qrCsoportUgyfel"), (QStringList{"Hajnal Kereskedés Bt.", "Összevonó Építő Kft."}));
        // The first two quantities belong to note 1552, the last two to 1550.
        EXPECT_EQ(texts(r.Document(), "qrMennyiseg"), (QStringList{"5,00", "4,00", "2,00", "1,00"}));
    }
    // Adds a third note, so that A001 is summed over three notes and A004 appears for the first
    // time.
    db->exec("UPDATE mozgas SET jelolve = 'I' WHERE mozgas = 1551;");
    {
        TqrOsszevontSzall r(clPerArticle, First, Last);
        r.OpenData();
        r.Prepare();
        EXPECT_EQ(texts(r.Document(), "lblCim"), QStringList{"Kiszállítás cikkekre összegzés"});
        EXPECT_EQ(texts(r.Document(), "qrCikkszam"), (QStringList{"A001", "A003", "A004"}));
        // A001: 2 + 1 + 5, A003: 1 + 4, A004: 3
        EXPECT_EQ(texts(r.Document(), "qrMennyiseg"), (QStringList{"8,00", "5,00", "3,00"}));
        for (const char *caption : {"Cikkszám", "Megnevezés", "Mennyiség"})
            EXPECT_TRUE(r.Document().Contains(caption)) << caption;
    }
}

TEST_F(CombinedNotes, AnEmptyPeriodPrintsTheHeadingsOnlyThroughThePrintModeDialog)
{
    Beall.WorkstationSettings.OtherPrinter = "Egyeb";
    QString preset;
    // Has to be registered before printing starts, since the dialog is modal and the print call
    // does not return until it closes. The printer name is read before OK closes the dialog.
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_NyomValaszt *>(d);
        ASSERT_NE(f, nullptr);
        preset = f->PrinterName();
        f->ModeButton(pmPreview)->click();
        f->findChild<QPushButton *>("btnOK")->click();
    });
    const TReportDocument doc =
        PreviewedDocument([] { PrintCombinedNotesList(clPerCustomer, QDate(2001, 2, 1), QDate(2001, 2, 28)); });
    EXPECT_EQ(preset.compare("Egyeb", Qt::CaseInsensitive), 0) << preset.toStdString();
    // Without rows there is still one page, with the title and column headings but no detail or
    // group items.
    EXPECT_EQ(doc.PageCount(), 1);
    EXPECT_TRUE(doc.Contains("Kiszállítás ügyfelenként"));
    EXPECT_TRUE(doc.Contains("Mennyiség"));
    EXPECT_TRUE(doc.TextItems("qrCikkszam").isEmpty());
    EXPECT_TRUE(doc.TextItems("qrCsoportUgyfel").isEmpty());
}

TEST_F(CombinedNotes, TheSelectedNotePrintsOnPaper)
{
    Tfrm_OsszevontSzallito f(First, Last);
    f.OpenList();
    select(f, 1552);
    QList<int> pages;
    // Takes the place of the paper output and records the page count of each document sent to it,
    // so the size of the list is the number of print calls.
    MovementPaperOutput = [&](const TReportDocument &doc, const QString &) {
        pages << doc.PageCount();
        return true;
    };
    Beall.ProgramSettings.szallpld = 1;
    f.aSzallitoNyomtat->trigger();
    // The hook holds a reference to the local list, so it must not outlive this test.
    MovementPaperOutput = nullptr;
    EXPECT_EQ(pages.size(), 1);
    EXPECT_EQ(SelectInt("SELECT pld FROM mozgas WHERE mozgas=1552;"), 1);
}
