/*
 * Drives the label window Tfrm_Dymo and the sheet window Tfrm_CimkeNyom against a test database.
 * SetUp leaves two articles with a label count, A001 with 3 and A003 with 1, and most expected
 * numbers follow from these. Hooks take the place of the raw printer and the outside program, so
 * the tests see what would be sent and can refuse it. The tests then read the counts back from the
 * database, or the stored settings from the shared Beall object.
 */
#include "SuiteDatabase.h"
#include "ReportText.h"
#include "common/KozosDB.h"
#include "common/OutsideProgram.h"
#include "platform/RawPrinter.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "reports/CimkeNyom.h"
#include "reports/Dymo.h"
#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QApplication>
#include <QMouseEvent>
#include <zint.h>

// Being inline, this has to stay identical to the same function in other test files linked into
// one program; differing definitions would break the one-definition rule.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class Dymo : public WithWriterSuite<Dymo> {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since the lines below use its folder and database.
        WithWriterSuite<Dymo>::SetUp();
        DataDir = dir.path();
        Beall.OwnerName = "Demo Kft.";
        // Clears the counts of the suite's data first, so that just the two articles below have
        // labels, 4 in total.
        ExecSql("UPDATE cikkszam SET vkod = 0;");
        // The net price 1000 with 27 percent tax gives the "1 270" expected on the printed sheet.
        ExecSql("UPDATE cikkszam SET vkod = 3, termekszam = 'T-A001', kisker_ar = 1000, afakulcs = 27 WHERE cikkszam = 'A001';");
        ExecSql("UPDATE cikkszam SET vkod = 1 WHERE cikkszam = 'A003';");
    }
    void TearDown() override
    {
        // The hooks are globals whose lambdas hold references to a test's local variables. Left
        // set, they would point at dead variables in the next test.
        RawPrintJobHook = nullptr;
        OutsideProgramHook = nullptr;
    }
    static int count(const QString &code)
    {
        return SelectInt("SELECT vkod FROM cikkszam WHERE cikkszam = " + VarToSqlStr(code) + ";", -1);
    }
    QString file(const QString &name, const QByteArray &text = "N\r\n[cikkszam] [pld]\r\n")
    {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(text);
        // The QFile closes as it goes out of scope, so the text is on the disk before a window
        // reads the file.
        return f.fileName();
    }
    // The window as opened, with printer and label file set.
    void open(Tfrm_Dymo &w, const QString &labelFile, const std::optional<QSet<QString>> &only = std::nullopt)
    {
        // The printer and file are set after the settings are read, so the test's values stand. No
        // set at all means an unrestricted list, whereas an empty set means an empty list.
        w.ReadSettings();
        w.CountLabels();
        w.OpenList(only, "");
        w.cbNyomtato->setCurrentText("Cimkenyomtato");
        w.eFile->setText(labelFile);
    }
};
} // namespace

TEST_F(Dymo, RawPrintingClearsOnlyTheCountsPrintedAndNotOnesChangedMeanwhile)
{
    QList<QByteArray> jobs;
    RawPrintJobHook = [&](const QString &printer, const QByteArray &data, QString *) {
        EXPECT_EQ(printer, "Cimkenyomtato");
        // Changes A003 during the first job, that is, after the window has loaded its count of 1
        // and before the run resets anything.
        if (jobs.isEmpty()) // another workstation sets a count while the labels print
            ExecSql("UPDATE cikkszam SET vkod = 5 WHERE cikkszam = 'A003';");
        jobs << data;
        return true;
    };
    Tfrm_Dymo w;
    open(w, file("c.gpl"));
    w.NyomtatClick();
    // Three jobs for A001 and one for A003, the latter still printed with the count loaded
    // earlier.
    EXPECT_EQ(jobs.size(), 4);
    EXPECT_EQ(jobs.count("N\r\nA001 3\r\n"), 3);
    EXPECT_EQ(count("A001"), 0);
    // The new count survives because it differs from the one printed. The window's total then
    // follows the database: 0 + 5.
    EXPECT_EQ(count("A003"), 5);
    EXPECT_EQ(w.LabelCount, 5);
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_F(Dymo, ARefusedJobStopsTheRunAndResetsNothing)
{
    int calls = 0;
    RawPrintJobHook = [&](const QString &, const QByteArray &, QString *error) {
        // Refusing the first job must end the run: A003 is not tried, the hook's error text
        // appears in one box, and both counts stay for another attempt.
        ++calls;
        *error = "A nyomtatás nem sikerült: leállt";
        return false;
    };
    Tfrm_Dymo w;
    open(w, file("c.epl"));
    w.NyomtatClick();
    EXPECT_EQ(calls, 1);
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown[0].text, "A nyomtatás nem sikerült: leállt");
    EXPECT_EQ(count("A001"), 3);
    EXPECT_EQ(count("A003"), 1);
}

TEST_F(Dymo, BadInputMessagesAndCapitalExtensionPrintsNothing)
{
    int jobs = 0;
    RawPrintJobHook = [&](const QString &, const QByteArray &, QString *) { return ++jobs > 0; };
    Tfrm_Dymo w;
    open(w, file("CIMKE.GPL"));
    // The capital extension selects no output, so the click ends with neither a job nor a message.
    w.NyomtatClick();
    EXPECT_EQ(jobs, 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
    w.eFile->setText(dir.filePath("nincs.gpl"));
    w.NyomtatClick();
    // The label file is still missing at this point, so the message about the printer shows that
    // the printer is checked before the file.
    w.cbNyomtato->setCurrentText("");
    w.NyomtatClick();
    // The printer is still empty too, yet the message is about labels: the count is checked first
    // of the three. CountLabels makes the window take over the change in the database.
    ExecSql("UPDATE cikkszam SET vkod = 0;");
    w.CountLabels();
    w.NyomtatClick();
    w.TikettClick();
    EXPECT_EQ(boxes.texts(), (QStringList{"Válassz címke file-t!", "Válassz nyomtatót!", "Nincs nyomtatható címke",
                                          "Nincs nyomtatható címke"}));
}

TEST_F(Dymo, CommandFileOfADocumentsWindowHoldsEveryCountedArticle)
{
    QString started;
    OutsideProgramHook = [&](const QString &cmd, const QStringList &) { started = cmd; };
    Tfrm_Dymo w;
    open(w, file("cimke.lwl"), QSet<QString>{"A001"});
    // The window lists only the document's article, but the command file written below still holds
    // both counted ones.
    EXPECT_EQ(w.Qry->RecordCount(), 1);
    w.NyomtatClick();
    // The command file is written into DataDir, which SetUp points at the test's own folder.
    EXPECT_EQ(started, dir.filePath("dymo.cmd"));
    QFile s(started);
    ASSERT_TRUE(s.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = s.readAll().split('\n');
    ASSERT_EQ(lines.size(), 3); // two articles and the last line's end
    EXPECT_TRUE(lines[0].startsWith("'printlabel' '/printer' 'Cimkenyomtato' '/tray' '0' '/copies' '3' "
                                    "'/objdata' 'cikkszam=A001'"))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("'" + dir.filePath("cimke.lwl").toUtf8() + "'"));
    EXPECT_TRUE(lines[1].contains("'/copies' '1' '/objdata' 'cikkszam=A003'"));
    EXPECT_EQ(count("A001"), 3); // the command file leaves the counts
}

TEST_F(Dymo, AnEmptyDocumentOpensAnEmptyListAndTheCsvShowsEveryLiveArticleAfterwards)
{
    // No movement has this number, so the set comes back empty; it must not be taken for "no
    // restriction".
    EXPECT_TRUE(MovementLabelArticles(987654).isEmpty());
    Tfrm_Dymo w;
    open(w, "", MovementLabelArticles(987654));
    EXPECT_EQ(w.Qry->RecordCount(), 0);
    EXPECT_TRUE(boxes.shown.isEmpty());
    const QString csv = dir.filePath("l.csv");
    w.WriteCsv(csv);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The CSV repeats an article's line for each of its labels, three times for A001 and once for
    // A003.
    EXPECT_EQ(QString::fromLatin1(f.readAll()).count("\r\n"), 5); // header, 3 + 1 lines
    // Writing the CSV leaves the window listing the articles not marked as deleted, in place of
    // the empty list it opened with.
    EXPECT_EQ(w.Qry->RecordCount(), SelectInt("SELECT COUNT(*) FROM cikkszam WHERE torolve = 'N';"));
}

TEST_F(Dymo, AReadOnlyUserCannotChangeOrResetCounts)
{
    Tfrm_Dymo w;
    open(w, "");
    ASSERT_TRUE(w.Qry->Locate("cikkszam", "A003"));
    // RecNo counts from 1, while SetCount takes a row from 0.
    const int row = w.Qry->RecNo() - 1;
    EXPECT_TRUE(w.SetCount(row, "7"));
    EXPECT_EQ(count("A003"), 7);
    // A001's 3 and the new 7.
    EXPECT_EQ(w.LabelCount, 10);
    EXPECT_FALSE(w.SetCount(row, "x"));
    EXPECT_EQ(count("A003"), 7);
    // Drops earlier messages, so that the check below sees only the two refusals, one from
    // SetCount and one from the reset.
    boxes.shown.clear();
    Beall.UserRights.ReadOnly = true;
    EXPECT_FALSE(w.SetCount(row, "2"));
    w.ResetClick();
    EXPECT_EQ(boxes.texts(), (QStringList{"Nincs jogosultság a művelethez.", "Nincs jogosultság a művelethez."}));
    EXPECT_EQ(count("A003"), 7);
    EXPECT_EQ(count("A001"), 3);
    // Beall is shared between tests, so the right is given back, which also lets the last reset go
    // through.
    Beall.UserRights.ReadOnly = false;
    w.ResetClick();
    EXPECT_EQ(SelectInt("SELECT SUM(vkod) FROM cikkszam;"), 0);
}

TEST_F(Dymo, SheetDefaultsBlankPlacesAndCode39)
{
    Tfrm_CimkeNyom f("nincs ilyen nyomtató", 0, DefaultLabelSwitches());
    // The settings must be in place before LoadSettings. 400 lies outside the 180 wide preview, so
    // the element is brought in to 180 - 15 = 165, and closing stores 165 instead of 400.
    Beall.WorkstationSettings.l2Left = 400;
    Beall.WorkstationSettings.VK_BarTyp = 3;
    f.LoadSettings();
    EXPECT_EQ(f.eOsszesen->text(), "47,50 x 22: 52 pcs");
    EXPECT_EQ(f.pCimke->size(), QSize(180, 83));
    EXPECT_EQ(f.Texts[1]->pos(), QPoint(165, 45)); // held inside the preview
    // The window goes on showing choice 3. It is swapped only for the print, where the barcode
    // comes out as Code 128, and the stored setting remains 3.
    EXPECT_EQ(f.rgVonalkod->checkedId(), 3);
    // Printing starts at the fifth place, which leaves four places blank, one full row of the
    // four-column sheet.
    f.eHanyadik->setText("5");
    int symbology = 0;
    f.ReportHook = [&](TReport &r) { symbology = r.FindElement("QRDBBarcode1")->ZintSymbology; };
    const TReportDocument d = PreviewedDocument([&] { f.PrintClick(false); });
    EXPECT_EQ(symbology, BARCODE_CODE128);
    QStringList codes, prices;
    for (const TRenderItem *t : d.TextItems("QRDBText1"))
        codes << t->Text;
    for (const TRenderItem *t : d.TextItems("QRDBText4"))
        prices << t->Text;
    // One text for each label, with nothing printed in the blank places.
    EXPECT_EQ(codes, (QStringList{"A001", "A001", "A001", "A003"}));
    EXPECT_TRUE(prices.contains("1 270")) << prices.join('|').toStdString();
    // the four blank places fill the first row: the first label stands first in the second row
    const TRenderItem *first = d.Find("QRDBText1");
    ASSERT_NE(first, nullptr);
    // Millimetres are turned into points by 72 / 25.4, and the element's preview offset into
    // millimetres by 3.78164. The left edge is 10 + 7.40 mm, about 49.3 points.
    EXPECT_NEAR(first->Rect.left(), (10 + 28 / 3.78164) * 72 / 25.4, 0.5);
    // The extra 22 is the height of the row left blank: 10 + 22 + 4.50 mm, about 103.5 points.
    EXPECT_NEAR(first->Rect.top(), (10 + 22 + 17 / 3.78164) * 72 / 25.4, 0.5);
    EXPECT_TRUE(MatchesGolden("LabelSheet", PageModelText(d)));
    f.StoreAtClose();
    EXPECT_EQ(Beall.WorkstationSettings.VK_BarTyp, 3);
    EXPECT_EQ(Beall.WorkstationSettings.VK_Hanyadik, 5);
    EXPECT_EQ(Beall.WorkstationSettings.l2Left, 165);
}

TEST_F(Dymo, SheetWithoutPriceSwappedNumberAndUnreadableFields)
{
    TLabelSwitches sw = DefaultLabelSwitches();
    // With the gross price switched off the rows still have the ar field, but it is NULL.
    sw["brutto"] = false;
    Tfrm_CimkeNyom f("", 0, sw);
    f.LoadSettings();
    f.cbTermekszam->setChecked(true);
    f.StoreForPrint();
    f.BuildSheetRows();
    QStringList codes;
    for (f.Sheet->First(); !f.Sheet->Eof(); f.Sheet->Next()) {
        codes << f.Sheet->FieldByName("cikkszam")->AsString();
        EXPECT_TRUE(f.Sheet->FieldByName("ar")->IsNull());
    }
    // With the box checked, the product number takes the article number's place in the same field.
    EXPECT_EQ(codes, (QStringList{"T-A001", "T-A001", "T-A001", "T-A003"}));
    // The decimal comma is understood and stored as 12.5. A column count that is no number is read
    // as 0, which gives a width of 0,00 and no pieces.
    f.eBal->setText("12,5");
    f.eOszlop->setText("abc");
    f.Recalculate();
    EXPECT_EQ(f.eOsszesen->text(), "0,00 x 22: 0 pcs");
    f.StoreAtClose();
    EXPECT_EQ(Beall.WorkstationSettings.VK_Left, 12.5);
    EXPECT_EQ(Beall.WorkstationSettings.VK_Column, 0);
}

TEST_F(Dymo, DraggingMovesAnElementAndTheCloseKeepsItsPlace)
{
    Tfrm_CimkeNyom f("", 0, DefaultLabelSwitches());
    f.LoadSettings();
    QLabel *name = f.Texts[1];
    ASSERT_EQ(name->pos(), QPoint(28, 45));
    // The press takes hold of the label at (5, 5) and the move goes to (15, 2), both in the
    // label's own coordinates. The label shifts by the difference, +10 and -3, from (28, 45) to
    // (38, 42).
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), name->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &press);
    // In a move event no single button is the cause, so the held left button appears only in the
    // set of pressed buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(15, 2), name->mapToGlobal(QPointF(15, 2)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(name, &move);
    // The label has already moved, so the global point is worked out afresh from its new place.
    // The release must not shift it again.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(15, 2), name->mapToGlobal(QPointF(15, 2)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(name, &release);
    EXPECT_EQ(name->pos(), QPoint(38, 42));
    f.StoreAtClose();
    EXPECT_EQ(Beall.WorkstationSettings.l2Left, 38);
    EXPECT_EQ(Beall.WorkstationSettings.l2Top, 42);
}
