/*
 * Tests the workshop's mechanics and work sheets through their real dialogs, then checks the
 * stored rows, the messages shown and the printed sheet. A modal dialog blocks the call that opens
 * it, so each test registers a handler with OnModal first and opens the dialog afterwards; the
 * handler fills in the fields and has to close the dialog for the call to return. The fixture puts
 * mechanics and sheets back to a known state before each of its tests, because the tests change
 * them. User rights are switched within a test to see the same action refused.
 */
#include "Dialogs.h"
#include "ReportText.h"
#include "SuiteDatabase.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Munkalap.h"
#include "stockdocs/Munkalap_Szerkeszt.h"
#include "stockdocs/TorzsSzerelo.h"
#include "stockdocs/TorzsSzerelo_Szerkeszt.h"
#include "stockdocs/rptMunkalap.h"
#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const QString Refused = "Nincs jogosultság a művelethez.";
// The demo's initial password as stored.
const QString InitialDigest = "0e478884215d28e9e70bc904dc194728";

class WorkSheets : public WithWriterSuite<WorkSheets> {
protected:
    // Leaves at most mechanics 1 and 2 and sheets 1 and 2: sheet 2 is open, and sheet 1 has a
    // fixed completion date that a later change can be told from. ProgramDir points to the test's
    // own directory, so the remark file is looked for there.
    void SetUp() override
    {
        WithWriterSuite<WorkSheets>::SetUp();
        ExecSql("DELETE FROM szerelo WHERE szerelo > 2;");
        ExecSql("DELETE FROM munkalap WHERE munkalap > 2;");
        ExecSql("UPDATE munkalap SET kesz = 'N', dat_kesz = NULL WHERE munkalap = 2;");
        ExecSql("UPDATE munkalap SET dat_kesz = '2026-11-21' WHERE munkalap = 1;");
        ProgramDir = dir.path();
    }
    // Walks the whole dataset and leaves it at the end, so a caller that needs a certain record
    // has to locate it again afterwards.
    static QStringList column(TDataSet *ds, const char *field)
    {
        QStringList out;
        for (ds->First(); !ds->Eof(); ds->Next())
            out << ds->FieldByName(field)->AsString();
        return out;
    }
    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
};

// Picks the row with the given key in a selection dialog of type T and accepts it. It returns void
// because ASSERT_TRUE leaves the function with a bare return.
template <class T> void choose(QDialog *d, const char *key, int value)
{
    auto *f = qobject_cast<T *>(d);
    ASSERT_TRUE(f) << d->objectName().toStdString();
    ASSERT_TRUE(f->Qry->Locate(key, value));
    f->aElfogad->trigger();
}
} // namespace

TEST(WorkSheetRules, DoneSheetsAreLightBlueAndTheirSelectionYellow)
{
    struct Case {
        bool done, selected, highlighted;
        bool paint;
        QColor back, text;
    };
    // Own colours apply only to a done sheet that the grid does not highlight already. Selected as
    // well, it gets yellow text and an invalid QColor as background, meaning that no background is
    // given.
    const Case cases[] = {{false, false, false, false, {}, {}},
                          {false, true, false, false, {}, {}},
                          {true, false, true, false, {}, {}},
                          {true, true, true, false, {}, {}},
                          {true, false, false, true, QColor(196, 224, 255), QColor(0, 0, 0)},
                          {true, true, false, true, QColor(), QColor(255, 255, 0)}};
    for (const Case &c : cases) {
        const TWorkSheetCell look = WorkSheetCellLook(c.done, c.selected, c.highlighted);
        EXPECT_EQ(look.Paint, c.paint);
        // Without Paint the two colours carry no meaning, so they are not compared.
        if (c.paint) {
            EXPECT_EQ(look.Back, c.back);
            EXPECT_EQ(look.Text, c.text);
        }
    }
    // The key is padded to five digits but not cut: 1 becomes ML00001, while 123456 keeps all six
    // digits.
    const std::pair<int, const char *> numbers[] = {{1, "ML00001"}, {4711, "ML04711"}, {123456, "ML123456"}};
    for (const auto &[key, text] : numbers)
        EXPECT_EQ(WorkSheetNumber(key), text);
}

TEST_F(WorkSheets, NewMechanicHasNoPasswordAndADuplicateCodeKeepsTheDialogOpen)
{
    Tfrm_TorzsSzerelo f(false);
    f.OpenList(QVariant());
    EXPECT_EQ(column(f.Qry, "szerelo_kod"), (QStringList{"KOVACSG", "SZABOP"}));
    // Registered before UjClick, which does not return until the dialog is closed.
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsSzerelo_Szerkeszt *>(d);
        ASSERT_TRUE(e);
        // Typed key by key in lower case, because the field is expected to turn the input into
        // capitals: toth is stored as TOTH.
        QTest::keyClicks(e->eKod, "toth");
        e->eNev->setText("Tóth Ádám");
        e->bOK->click();
    });
    f.UjClick();
    // COALESCE makes the missing password visible; a bare NULL would turn the whole CONCAT into
    // NULL.
    EXPECT_EQ(SelectStr("SELECT CONCAT(szerelo_nev, '|', COALESCE(jelszomd5, 'NULL')) FROM szerelo "
                        "WHERE szerelo_kod = 'TOTH';"),
              "Tóth Ádám|NULL");
    // After the save the list has to stand on the new mechanic.
    EXPECT_EQ(f.CurrentValue("szerelo_kod").toString(), "TOTH");

    // the database refuses a code in use: the message shows in the open dialog, the typing stays
    OnModal([this](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsSzerelo_Szerkeszt *>(d);
        e->eKod->setText("KOVACSG");
        e->eNev->setText("Másik Kovács");
        e->bOK->click();
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->eNev->text(), "Másik Kovács");
        // Exactly one message: the refusal is neither swallowed nor shown twice.
        EXPECT_EQ(boxes.shown.size(), 1);
        // The refused OK left the dialog open, so the handler has to cancel it or UjClick would
        // not return.
        e->bMegsem->click();
    });
    f.UjClick();
    // The two mechanics kept by SetUp plus TOTH; the refused one left no row.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szerelo;"), 3);
}

TEST_F(WorkSheets, PasswordTravelsOnlyAsItsDigest)
{
    const QString password = "Titkos-Jelszó1";
    // logs every statement the server receives while the password is set
    ExecSql("SET GLOBAL log_output = 'TABLE';");
    // Empties the log, so the text searched later holds only statements from this test.
    ExecSql("TRUNCATE mysql.general_log;");
    ExecSql("SET GLOBAL general_log = 'ON';");
    Tfrm_TorzsSzerelo f(false);
    f.OpenList(1);
    OnModal([&](QDialog *d) {
        auto *p = qobject_cast<Tfrm_InpStr *>(d);
        ASSERT_TRUE(p);
        EXPECT_EQ(p->windowTitle(), "Jelszó");
        EXPECT_EQ(p->eSzoveg->echoMode(), QLineEdit::Password);
        p->eSzoveg->setText(password);
        p->bOK->click();
    });
    f.aJelszo->trigger();
    // Taken before the next statement can replace it.
    const QString seen = LastSql;
    // Switched off before the log is read, so the reading query is not in it. The setting is
    // global to the server and would otherwise carry on into later tests.
    ExecSql("SET GLOBAL general_log = 'OFF';");
    const QString logged =
        SelectStr("SELECT GROUP_CONCAT(CONVERT(argument USING utf8mb4) SEPARATOR '\\n') FROM mysql.general_log;");
    EXPECT_EQ(boxes.texts(), QStringList{"Jelszó beállítás kész."});
    // the digest of the password computed apart from the program
    EXPECT_EQ(SelectStr("SELECT jelszomd5 FROM szerelo WHERE szerelo = 1;"), "b5dc6058cd569a6446d133b1713fd537");
    // Finding the digest proves that the log caught the save; without that, the missing password
    // would prove nothing.
    EXPECT_TRUE(logged.contains("b5dc6058cd569a6446d133b1713fd537"));
    // Searches for the plain ASCII start of the password, so the result does not depend on how its
    // accented letter was encoded in the log.
    EXPECT_FALSE(logged.contains("Titkos")) << logged.toStdString();
    EXPECT_FALSE(seen.contains("Titkos")) << seen.toStdString();

    // a read-only user sets no password
    Beall.UserRights.ReadOnly = true;
    // Drops the earlier success message, so that the list holds nothing but the refusal.
    boxes.shown.clear();
    f.aJelszo->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{Refused});
}

TEST_F(WorkSheets, PasswordResetStoresTheInitialDigestOrSaysThereIsNone)
{
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsSzerelo_Szerkeszt *>(d);
        ASSERT_TRUE(e);
        // Confirms that the dialog was opened for the mechanic whose key was passed in.
        EXPECT_EQ(e->lKulcs->text(), "1");
        e->bJelszoAlap->click();
        e->bOK->click();
    });
    // A dialog closed with OK returns the key of the edited row.
    EXPECT_EQ(EditMechanic(1), 1);
    EXPECT_EQ(SelectStr("SELECT jelszomd5 FROM szerelo WHERE szerelo = 1;"), InitialDigest);

    // without an initial password the reset changes nothing
    ExecSql("UPDATE szerelo SET jelszomd5 = NULL WHERE szerelo = 1;");
    // The password was set to NULL just before, so a reset that stored the earlier digest again
    // could not pass for one that changed nothing.
    ExecSql("DELETE FROM indulojelszo;");
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsSzerelo_Szerkeszt *>(d);
        e->bJelszoAlap->click();
        e->bOK->click();
    });
    EXPECT_EQ(EditMechanic(1), 1);
    // Put back before the checks, because other tests of the suite use the same table.
    ExecSql(QString("INSERT INTO indulojelszo (indulojelszo, jelszomd5) VALUES (1, '%1');").arg(InitialDigest));
    EXPECT_EQ(boxes.texts(), QStringList{NoInitialPasswordText});
    EXPECT_EQ(SelectStr("SELECT COALESCE(jelszomd5, 'NULL') FROM szerelo WHERE szerelo = 1;"), "NULL");
}

TEST_F(WorkSheets, FilterShowsOpenOrAllSheetsAndDoneMovesToToday)
{
    Beall.WorkstationSettings.Label1 = "Hajó";
    Beall.WorkstationSettings.Label2 = "Lajstromszám";
    // The two labels are set before the window is created, since the column headings are expected
    // to come from them.
    Tfrm_Munkalap f;
    f.OpenList(QVariant());
    EXPECT_TRUE(f.aSzur->isChecked());
    // The filter starts switched on, so sheet 1, which is done, is missing until the action is
    // triggered.
    EXPECT_EQ(column(f.Qry, "munkalap"), QStringList{"2"});
    EXPECT_EQ(f.Qry->FieldByName("gktipus_nev")->DisplayLabel, "Hajó");
    EXPECT_EQ(f.Qry->FieldByName("rendszam")->DisplayLabel, "Lajstromszám");
    // In the list the key is padded to five digits but has no ML prefix, unlike the printed
    // number.
    EXPECT_EQ(f.Qry->FieldByName("munkalap")->DisplayText(), "00002");
    f.aSzur->trigger();
    EXPECT_EQ(column(f.Qry, "munkalap"), (QStringList{"1", "2"}));

    // a done sheet is marked again with today's date
    ASSERT_TRUE(f.Qry->Locate("munkalap", 1));
    // The sheet was located again just before because reading the column had moved the dataset to
    // its end.
    boxes.answer(QMessageBox::Yes);
    f.aElkeszult->trigger();
    EXPECT_EQ(boxes.shown.last().text, "Valóban elkészült a munkalap?");
    EXPECT_EQ(boxes.shown.last().caption, "Megerősítés");
    // SetUp gave this sheet the date 2026-11-21, so today's date shows that the row was really
    // written again.
    EXPECT_EQ(SelectStr("SELECT CONCAT(kesz, dat_kesz) FROM munkalap WHERE munkalap = 1;"), "I" + today());

    // an open sheet leaves the list of open sheets once done; No changes nothing
    f.aSzur->trigger();
    // Answering No has to leave sheet 2 in the list; only the Yes that follows takes it out and
    // empties the list.
    boxes.answer(QMessageBox::No);
    f.aElkeszult->trigger();
    EXPECT_EQ(column(f.Qry, "munkalap"), QStringList{"2"});
    boxes.answer(QMessageBox::Yes);
    f.aElkeszult->trigger();
    EXPECT_TRUE(f.Qry->IsEmpty());
    EXPECT_EQ(SelectStr("SELECT CONCAT(kesz, dat_kesz) FROM munkalap WHERE munkalap = 2;"), "I" + today());

    // rights: a read-only user marks nothing done and makes no sheet
    f.aSzur->trigger();
    Beall.UserRights.ReadOnly = true;
    boxes.shown.clear();
    f.aElkeszult->trigger();
    f.aUj->trigger();
    // Two refusals, one for marking done and one for the new sheet; neither action may get as far
    // as its own question or dialog.
    EXPECT_EQ(boxes.texts(), QStringList(2, Refused));
}

TEST_F(WorkSheets, NewSheetStartsTodayOpenWithTheRemarkFileAndStoresThePicks)
{
    // The remark of a new sheet is filled from this file in ProgramDir, so it has to exist before
    // the dialog opens.
    QFile remark(QDir(ProgramDir).filePath("MLapMegj.txt"));
    ASSERT_TRUE(remark.open(QIODevice::WriteOnly));
    remark.write("Garancia 6 hónap.\nKöszönjük!\n");
    remark.close();
    Beall.UserRights.ReadOnly = false;
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_Munkalap_Szerkeszt *>(d);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->PageControl1->count(), 3);
        EXPECT_TRUE(e->bUgyfel->hasFocus());
        EXPECT_EQ(e->lDatum->text(), QDate::currentDate().toString("yyyy.MM.dd"));
        EXPECT_FALSE(e->cKesz->isChecked());
        EXPECT_EQ(e->mMegjegyzes->toPlainText(), "Garancia 6 hónap.\nKöszönjük!\n");
        // Handlers nest here: each picker is opened by a click inside the outer handler, so its
        // own handler is registered immediately before that click.
        OnModal([](QDialog *p) { choose<Tfrm_UgyfelValaszt>(p, "ugyfel", 4); });
        e->bUgyfel->click();
        OnModal([](QDialog *p) { choose<Tfrm_TorzsSzerelo>(p, "szerelo", 2); });
        e->bSzerelo->click();
        OnModal([](QDialog *p) { choose<Tfrm_Torzsadat>(p, "gktipus", 2); });
        e->bGktipus->click();
        EXPECT_EQ(e->eUgyfel->text(), "Kis Kft.");
        EXPECT_EQ(e->eSzerelo->text(), "Szabó Péter");
        EXPECT_EQ(e->eGktipus->text(), "Tehergépkocsi");
        // After the picks the focus has to be in the registration field, where the user types
        // next.
        EXPECT_EQ(e->focusWidget(), e->eRendszam);
        QTest::keyClicks(e->eRendszam, "abc-123");
        // The blank between the thousands is dropped on saving, so 12 500 is stored as 12500.
        e->eKmora->setText("12 500");
        // too long a work text is refused on its page, and what was typed stays
        e->mHibaleir->setPlainText("Kopog a futómű.");
        // One character more than the limit of 512, the smallest text that must be refused.
        e->mElvmunka->setPlainText(QString(513, u'x'));
        e->bOK->click();
        EXPECT_TRUE(e->isVisible());
        // The refusal has to bring the page with the offending field to the front, here the second
        // one, index 1.
        EXPECT_EQ(e->PageControl1->currentIndex(), 1);
        // Cleared so that the next OK passes the length check and gets as far as the database.
        e->mElvmunka->clear();
        // a row the database refuses leaves the dialog open with its data
        ExecSql("CREATE TRIGGER munkalap_teszt BEFORE INSERT ON munkalap FOR EACH ROW "
                "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'Tárolás elutasítva.';");
        // The temporary trigger makes the insert fail with an ordinary database error, although
        // the data is valid.
        e->bOK->click();
        // Dropped before the last OK, which has to succeed with the data still in the fields.
        ExecSql("DROP TRIGGER munkalap_teszt;");
        EXPECT_TRUE(e->isVisible());
        EXPECT_EQ(e->eRendszam->text(), "ABC-123");
        e->bOK->click();
    });
    // -1 asks for a new sheet. The call returns the key of the stored row, which is above 2
    // because SetUp removed the higher ones.
    const int key = EditWorkSheet(-1);
    EXPECT_GT(key, 2);
    // One message for the long text and one for the database, in that order; the third OK shows
    // none. ASSERT is needed because the next lines index into the list.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, "Elvégzett munka: legfeljebb 512 karakter lehet.");
    EXPECT_TRUE(boxes.shown[1].text.contains("Tárolás elutasítva.")) << boxes.shown[1].text.toStdString();
    // CONCAT_WS skips NULL values, so a field that was not stored would shorten the text and fail
    // the comparison.
    EXPECT_EQ(SelectStr(QString("SELECT CONCAT_WS('|', datum, kesz, ugyfel, szerelo, gktipus, rendszam, kmora, hibaleir, "
                                "megjegyzes) FROM munkalap WHERE munkalap = %1;")
                            .arg(key)),
              today() + "|N|4|2|2|ABC-123|12500|Kopog a futómű.|Garancia 6 hónap.\nKöszönjük!\n");

    // a later change of the file is for later sheets only
    ASSERT_TRUE(remark.open(QIODevice::WriteOnly));
    remark.write("Más szöveg");
    remark.close();
    // Reopening must show the remark stored with the sheet, although the file now holds a
    // different text.
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_Munkalap_Szerkeszt *>(d);
        EXPECT_EQ(e->eUgyfel->text(), "Kis Kft.");
        EXPECT_EQ(e->mMegjegyzes->toPlainText(), "Garancia 6 hónap.\nKöszönjük!\n");
        e->bMegsem->click();
    });
    // Cancelling returns -1 even for an existing sheet, so a caller can tell it from a save.
    EXPECT_EQ(EditWorkSheet(key), -1);
}

TEST_F(WorkSheets, PrintedSheetCarriesNumberPartiesAndTheBlankForm)
{
    Beall.WorkstationSettings.Label2 = "Lajstromszám";
    TqrMunkalap r(1);
    r.OpenData();
    r.Prepare();
    const TReportDocument &doc = r.Document();
    EXPECT_EQ(doc.PageCount(), 1);
    // An element that was not printed gives a null string, so a missing one fails its comparison
    // instead of crashing the test.
    auto text = [&doc](const char *name) {
        const TRenderItem *it = doc.Find(name);
        return it ? it->Text : QString();
    };
    EXPECT_EQ(text("lblCim"), "Munkalap");
    EXPECT_EQ(text("qrSzam"), "ML00001");
    EXPECT_EQ(text("qrUgyfelNev"), "Nagy Éva");
    EXPECT_EQ(text("qrCimstr"), "6720 Szeged, Kárász utca");
    EXPECT_EQ(text("qrGktipus"), "Személygépkocsi");
    EXPECT_EQ(text("lblRendszam"), "Lajstromszám");
    EXPECT_EQ(text("qrRendszam"), "ABC-123");
    EXPECT_EQ(text("qrMunkalapDatum"), "2026.11.20");
    EXPECT_EQ(text("qrElvmunka"), "Első fékbetétek és féktárcsák cseréje.");
    EXPECT_EQ(text("qrSzereloNev"), "Kovács Gábor");
    // These texts belong to the form and not to the data, so they have to be there whatever the
    // sheet contains.
    for (const char *t : {"Megrendelő", "Kapcsolattartó", "Szerviz", "Felhasznált anyagok, munkadíjak", "megnevezés",
                          "egységár", "5.", "Anyag összesen", "Kiszállás", "ÁFA", "Fizetendő", "dátum:"})
        EXPECT_TRUE(doc.Contains(t)) << t;

    // a sheet without customer, mechanic or vehicle type prints those places empty
    ExecSql("INSERT INTO munkalap (munkalap, datum, hibaleir) VALUES (3, '2026-12-01', 'Nem indul.');");
    // Sheet 3 refers to no customer, mechanic or vehicle type. A query that needed those rows to
    // exist would return nothing for it.
    TqrMunkalap bare(3);
    bare.OpenData();
    bare.Prepare();
    // This loop would also pass if the elements were not printed at all, so the two checks after
    // it confirm that the sheet's own data did print.
    for (const char *name : {"qrUgyfelNev", "qrCimstr", "qrGktipus", "qrSzereloNev"})
        for (const TRenderItem *it : bare.Document().TextItems(name))
            EXPECT_TRUE(it->Text.isEmpty()) << name;
    EXPECT_TRUE(bare.Document().Contains("ML00003"));
    EXPECT_TRUE(bare.Document().Contains("Nem indul."));
}

TEST_F(WorkSheets, PrintFromTheListPreviewsTheCurrentSheet)
{
    Tfrm_Munkalap f;
    // Opens the list standing on sheet 2, the one the print action has to pick up.
    f.OpenList(2);
    OnModal([](QDialog *d) {
        auto *m = qobject_cast<Tfrm_NyomValaszt *>(d);
        ASSERT_TRUE(m);
        m->ModeButton(pmPreview)->click();
        m->findChild<QPushButton *>("btnOK")->click();
    });
    // The action is triggered inside the callback, so the preview it opens can be caught and its
    // document searched.
    const TReportDocument doc = PreviewedDocument([&] { f.aNyomtat->trigger(); });
    EXPECT_TRUE(doc.Contains("ML00002"));
    EXPECT_TRUE(doc.Contains("Kis Kft."));
    EXPECT_TRUE(boxes.shown.isEmpty());
}
