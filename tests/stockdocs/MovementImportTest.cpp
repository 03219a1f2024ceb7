/*
 * Makes documents, and invoices where asked, from semicolon-separated text and checks what reaches
 * the database. Text goes into Memo1 by hand or through LoadFile; Generate then turns each line of
 * kind 1 into a document head and the following lines of kind 2 into its items. The new keys are
 * read from Movements() and Invoices(), and errors from Memo2. Invoices come only after all the
 * documents are made, so an error on the way leaves finished documents but no invoice.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/ThemeDBGrid.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/MozgBetolt.h"
#include <QDir>
#include <QFileInfo>
#include <QTabWidget>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Customer 6101 and the articles A001 (12 in stock), A002 (4), A003 (30), A005 (250,5 m) of the demo.
class MovementImport : public WithWriterSuite<MovementImport> {
protected:
    static QString q(const QString &sql) { return SelectStr(sql); }
    // Builds the list for an SQL IN (...). An empty list would make the statement invalid, so the
    // tests assert the number of keys before using it.
    static QString joined(const QList<int> &keys)
    {
        QStringList l;
        for (int k : keys)
            l << QString::number(k);
        return l.join(u',');
    }
    // The argument is a raw SQL condition. The tests compare counts before and after a step, so
    // rows left by earlier tests do no harm.
    static int count(const QString &where) { return SelectInt("SELECT COUNT(*) FROM mozgas WHERE " + where + ';'); }
    // The source directory is compiled in, so the samples are found from whatever directory the
    // tests are started in.
    static QString demoFile(const char *name)
    {
        return QStringLiteral(TARNIX_SOURCE_DIR "/db/demo/") + QString::fromLatin1(name);
    }
};
} // namespace

TEST_F(MovementImport, HeadAndTwoLinesMakeOneUnbookedDeliveryNoteWithCommaAndPointQuantities)
{
    Tfrm_MozgBetolt f;
    // The two items differ on purpose: one has a decimal comma and a remark, the other a decimal
    // point, spaces around the code and no remark.
    f.Memo1->setPlainText("1;S;6101;REF;;\n2;A003;2,5;1990;vágva\n2; A005 ;1.5;349;\n");
    f.Generate();
    ASSERT_EQ(f.Movements().size(), 1);
    const int m = f.Movements().first();
    EXPECT_EQ(q(QStringLiteral("SELECT CONCAT_WS('|',prntip,ugyfel,bizonylat,konyvelve,szamlazva) FROM mozgas WHERE mozgas=%1;").arg(m)),
              "S|6101|REF|N|N");
    // Adding 0e0 turns the decimals into floating-point numbers, so 2.500 would print as 2.5.
    // CONCAT gives NULL if any part is NULL, so the second item appears only because its empty
    // remark is stored as an empty string.
    EXPECT_EQ(q(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(cikkszam,' ',db+0e0,' ',ar+0e0,' ',megjegyzes) ORDER BY sor SEPARATOR '|')"
                               " FROM mozgas_sorok1 WHERE mozgas=%1;").arg(m)),
              "A003 2.5 1990 vágva|A005 1.5 349 ");
    EXPECT_TRUE(f.Invoices().isEmpty());
    EXPECT_EQ(f.QryMozgas->RecordCount(), 1);
    EXPECT_EQ(f.QryMozgas->FieldByName("mozgas")->AsInteger(), m);
    EXPECT_EQ(f.QrySzla->RecordCount(), 0) << "no invoice, an empty invoices page";
}

TEST_F(MovementImport, InvoicedDocumentsAreBookedAndInvoicedAfterAllDocumentsInFileOrder)
{
    Tfrm_MozgBetolt f;
    f.Memo1->setPlainText("komment\n2;A001;1;1;\n1;S;6101;INV-A;;I\n2;A003;1;1990;\n"
                          "12;A001;1;1;\n1;S;6101;INV-B;;\n2;A003;1;1990;\n1;S;6101;INV-C;;I\n2;A001;1;3490;\n");
    f.Generate();
    ASSERT_EQ(f.Movements().size(), 3) << "the line before the first head and the kind 12 are skipped";
    ASSERT_EQ(f.Invoices().size(), 2);
    const QString docs = joined(f.Movements());
    // The two letters after each reference are konyvelve and szamlazva: "II" is booked and
    // invoiced, "NN" is neither.
    EXPECT_EQ(q("SELECT GROUP_CONCAT(CONCAT(bizonylat,konyvelve,szamlazva) ORDER BY mozgas) FROM mozgas WHERE mozgas IN (" +
                docs + ");"),
              "INV-AII,INV-BNN,INV-CII");
    // mozgas_sorok receives the lines of booked documents, so only the single items of INV-A and
    // INV-C are counted. INV-B is still unbooked.
    EXPECT_EQ(q("SELECT COUNT(*) FROM mozgas_sorok WHERE mozgas IN (" + docs + ");"), "2");
    // each invoice made after every document of the file existed, in file order
    EXPECT_EQ(q("SELECT GROUP_CONCAT(m.bizonylat ORDER BY s.szla) FROM szla s JOIN mozgas m ON m.szamla=s.szla WHERE s.szla IN (" +
                joined(f.Invoices()) + ");"),
              "INV-A,INV-C");
    EXPECT_LT(f.Invoices().first(), f.Invoices().last());
    EXPECT_EQ(f.QrySzla->RecordCount(), 2);
    EXPECT_EQ(f.QryMozgas->RecordCount(), 3);
}

TEST_F(MovementImport, ABadLineStopsTheRunUndoesItsDocumentWholeAndRunsNoInvoice)
{
    // With negative stock forbidden and the check on, the last case fails: it asks for 500 of
    // A002, of which there are 4. The update comes before LoadSettings in the loop, so the
    // settings read there already include it.
    db->exec("UPDATE beallit SET lehetnegativ = 'N', vankltellenor = 'I';");
    struct Case {
        const char *document, *log;
    } cases[] = {
        {"1;S;6101;BAD;;\n2;A001;1;1;\n2;NINCS61;1;1;", "Ismeretlen cikkszám a 5. sorban: NINCS61"},
        {"1;S;abc;BAD;;\n2;A001;1;1;", "Ismeretlen ügyfélkód a 3. sorban: abc"},
        {"1;S;61999;BAD;;\n2;A001;1;1;", "Ismeretlen ügyfélkód a 3. sorban: 61999"},
        {"1;Q;6101;BAD;;\n2;A001;1;1;", "Ismeretlen bizonylatfajta a 3. sorban: Q"},
        {"1;E;6101;BAD;;I\n2;A001;1;1;", "Nem számlázható bizonylatfajta a 3. sorban: E"},
        {"1;S;6101;BAD;;I\nmegjegyzés", "Tétel nélküli bizonylat nem számlázható a 3. sorban: S"},
        {"1;S;6101;BAD;;I\n2;A001;1;1;\n2;A002;500;1;", "Nincs elegendő készlet a 3. sorban: A002"},
    };
    for (const Case &c : cases) {
        Beall = TBeall();
        LoadSettings();
        Beall.UserRights.ReadOnly = false;
        Tfrm_MozgBetolt f;
        f.Memo2->setPlainText("Hibanapló");
        f.Memo1->setPlainText(QStringLiteral("1;S;6101;GOOD;;I\n2;A003;1;1990;\n") + QString::fromUtf8(c.document) +
                              QStringLiteral("\n1;S;6101;AFTER;;\n2;A003;1;1990;"));
        const int before = count("bizonylat='BAD'");
        f.Generate();
        EXPECT_EQ(f.Memo2->toPlainText(), QStringLiteral("Hibanapló\n") + QString::fromUtf8(c.log)) << c.document;
        ASSERT_EQ(f.Movements().size(), 1) << c.document;
        EXPECT_EQ(count("bizonylat='BAD'"), before) << "the bad document is undone whole: " << c.document;
        EXPECT_TRUE(f.Invoices().isEmpty()) << c.document;
        // "IN" means booked but not invoiced: the good document was finished before the error,
        // while the invoices would have come after the last document.
        EXPECT_EQ(q(QStringLiteral("SELECT CONCAT(konyvelve,szamlazva) FROM mozgas WHERE mozgas=%1;").arg(f.Movements().first())),
                  "IN")
            << "booked, but no invoice statement runs: " << c.document;
        EXPECT_EQ(f.QryMozgas->RecordCount(), 1);
    }
    // Looks for lines whose head is gone, which would remain if undoing a document removed the
    // head alone.
    EXPECT_EQ(q("SELECT COUNT(*) FROM mozgas_sorok1 l LEFT JOIN mozgas m ON m.mozgas=l.mozgas WHERE m.mozgas IS NULL;"), "0");
    // 51 characters are already refused. The log starts without a line break here because Memo2
    // was empty.
    const QString tooLong(51, u'R');
    Tfrm_MozgBetolt f;
    f.Memo1->setPlainText("1;S;6101;" + tooLong + ";;\n2;A003;1;1;");
    f.Generate();
    EXPECT_EQ(f.Memo2->toPlainText(), "Túl hosszú hivatkozás a 1. sorban: " + tooLong);
    EXPECT_TRUE(f.Movements().isEmpty());
    // Puts the stock setting back, because the other tests use the same database.
    db->exec("UPDATE beallit SET lehetnegativ = 'I';");
}

TEST_F(MovementImport, TheDocumentProceduresJoinAnOpenTransaction)
{
    const int before = count("bizonylat='JOIN61'");
    // Starting a transaction inside an open one commits the open one in MySQL and MariaDB. So the
    // procedures called below must neither start nor commit their own when one is already running.
    ExecSql("START TRANSACTION;");
    const QString m = SelectStr("CALL sp_mozgasfejkeszit('S', 6101, 0, 'JOIN61');");
    Q_UNUSED(m);
    // The key is kept in a session variable, so the following calls can use it on the same
    // connection.
    ExecSql("SET @j61 = (SELECT MAX(mozgas) FROM mozgas WHERE bizonylat='JOIN61');");
    ExecSql("CALL sp_sorhozzamegj(@j61, 'A003', 1, 1990, '', '');");
    ExecSql("CALL sp_mozgarbeallit(@j61);");
    ExecSql("CALL sp_konyveles(@j61, 'N');");
    // Checked before the rollback: 1 means that none of the four procedures ended the caller's
    // transaction.
    EXPECT_EQ(SelectInt("SELECT @@in_transaction;"), 1);
    ExecSql("ROLLBACK;");
    EXPECT_EQ(count("bizonylat='JOIN61'"), before);
}

TEST_F(MovementImport, TheCheckLogsUnknownCodesByFirstCharacterAndAppendsEachLog)
{
    Tfrm_MozgBetolt f;
    // The check judges a line by its first character. So "12;x;abc" is read as a head and its
    // customer abc is logged, although Generate skips kind 12, while "3;NINCS62" is neither a head
    // nor an item and is not logged.
    f.Memo1->setPlainText("1;S;6101;R;;\n2;A001;1;1;\n2;NINCS61;1;1;\n12;x;abc\n3;NINCS62\n1;S;abc;;;");
    f.CheckClick();
    f.Memo1->setPlainText("1;S;6101;R;;\n2;A001;1;1;");
    f.CheckClick();
    EXPECT_EQ(f.Memo2->toPlainText(), "Hibanapló\n"
                                      "Ismeretlen cikkszám a 3. sorban: NINCS61\n"
                                      "Ismeretlen ügyfélkód a 4. sorban: abc\n"
                                      "Ismeretlen ügyfélkód a 6. sorban: abc\n"
                                      "Hibanapló\n"
                                      "*** Nincs hiba.");
    const int before = count("mozgas > 0");
    // The answer must be queued before the click, because GenerateClick asks its question while it
    // runs.
    boxes.answer(QMessageBox::No);
    f.GenerateClick();
    EXPECT_EQ(count("mozgas > 0"), before) << "No makes nothing";
    ASSERT_EQ(boxes.shown.size(), 1);
}

TEST_F(MovementImport, AnUnreadableFileLeavesTheEditorAsItWas)
{
    Tfrm_MozgBetolt f;
    f.Memo1->setPlainText("1;S;6101;R;;");
    // The exception leaves LoadFile before the editor's text is replaced, so unsaved typing
    // survives a wrong path.
    EXPECT_THROW(f.LoadFile("/nincs/ilyen/file.txt"), EAppError);
    EXPECT_EQ(f.Memo1->toPlainText(), "1;S;6101;R;;");
}

TEST_F(MovementImport, BookingActionsBookTheDocumentsPageOnlyAndTheDemoSamplesLoad)
{
    Tfrm_MozgBetolt f;
    f.LoadFile(demoFile("mozgasimport.txt"));
    EXPECT_TRUE(f.Memo1->toPlainText().startsWith("Rendelések a webáruházból"));
    f.CheckClick();
    EXPECT_EQ(f.Memo2->toPlainText(), "Hibanapló\n*** Nincs hiba.");
    f.Generate();
    ASSERT_EQ(f.Movements().size(), 2);
    EXPECT_EQ(f.Invoices().size(), 1);
    // Generate has already booked one of the two documents, so their lines are split between the
    // two line tables. UNION ALL joins them again.
    EXPECT_EQ(q("SELECT GROUP_CONCAT(db+0e0 ORDER BY mozgas, sor) FROM (SELECT mozgas, sor, db, cikkszam FROM mozgas_sorok1 UNION ALL"
                " SELECT mozgas, sor, db, cikkszam FROM mozgas_sorok) l WHERE cikkszam='A005' AND mozgas IN (" +
                joined(f.Movements()) + ");"),
              "2.5,1.5");
    const QString docs = joined(f.Movements());
    // On this page both booking actions must leave the documents alone: the first stays "N", and
    // the second was already booked by Generate.
    f.PageControl1->setCurrentWidget(f.TabSheet3);
    f.BookAllClick();
    f.BookClick();
    EXPECT_EQ(q("SELECT GROUP_CONCAT(konyvelve ORDER BY mozgas) FROM mozgas WHERE mozgas IN (" + docs + ");"), "N,I");
    // The same call on the documents page books the one still open and leaves the grid on its
    // first record.
    f.PageControl1->setCurrentWidget(f.TabSheet2);
    f.BookAllClick();
    EXPECT_EQ(q("SELECT GROUP_CONCAT(konyvelve ORDER BY mozgas) FROM mozgas WHERE mozgas IN (" + docs + ");"), "I,I");
    EXPECT_EQ(f.QryMozgas->RecNo(), 1);

    Tfrm_MozgBetolt g;
    g.LoadFile(demoFile("mozgasimport_hibas.txt"));
    g.Generate();
    EXPECT_EQ(g.Memo2->toPlainText(), "Ismeretlen cikkszám a 7. sorban: X6199");
    EXPECT_EQ(g.Movements().size(), 1);
    EXPECT_TRUE(g.Invoices().isEmpty());
}

TEST_F(MovementImport, ATitleClickSortsTheGridOnItsColumnAndHighlightsIt)
{
    Tfrm_MozgBetolt f;
    // The first document has the later reference but the smaller gross, 1 piece against 2 at the
    // same price. Sorting by reference would therefore give another order than sorting by gross.
    f.Memo1->setPlainText("1;S;6101;SORT-B;;\n2;A003;1;1990;\n1;S;6101;SORT-A;;\n2;A003;2;1990;");
    f.Generate();
    ASSERT_EQ(f.QryMozgas->RecordCount(), 2);
    EXPECT_EQ(f.DBGrid1->ColumnColor(0), HighlightColor);
    // Emitting the signal stands in for a mouse click on the title of column 5.
    emit f.DBGrid1->TitleClick(5);
    EXPECT_TRUE(LastSql.contains("ORDER BY brutto")) << LastSql.toStdString();
    EXPECT_EQ(f.DBGrid1->ColumnColor(5), HighlightColor);
    EXPECT_NE(f.DBGrid1->ColumnColor(0), HighlightColor);
    EXPECT_EQ(f.QryMozgas->RecordCount(), 2);
    EXPECT_EQ(f.QryMozgas->FieldByName("mozgas")->AsInteger(), f.Movements().first()) << "the smaller gross first";
}
