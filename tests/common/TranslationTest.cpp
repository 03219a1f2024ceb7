/*
 * Tests the translation of forms, reports, single texts and message boxes through the table nyelv,
 * and of the numbered message list through a language file. For the table, the language settings
 * are made first, then LoadTranslationTable fills TblNyelv, and the translating calls look their
 * texts up there. A text that is not found is shown unchanged and inserted into nyelv for a later
 * translation. The database is shared by the fixture's tests, so texts collected by one are still
 * there for the next; row counts are therefore compared before and after, not with fixed numbers.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/report/Report.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
class Translation : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        db = new TestDatabase(false);
        // The rows cover the different cases: "Lap" becomes "Page", which is itself a key, so
        // translating twice would give "Oldal"; "Üres" is known but has an empty translation;
        // "Mentés" has one only in the first language.
        db->exec("INSERT INTO nyelv (nyelv, nyelv1, nyelv2, nyelv3) VALUES "
                 "('Cikkek','Articles','Artikel','Cikkek3'), ('Mentés','Save',NULL,NULL), "
                 "('Bezár','Close',NULL,NULL), ('Vevő adatai','Customer data',NULL,NULL), "
                 "('Lap','Page',NULL,NULL), ('Page','Oldal',NULL,NULL), ('Üres','',NULL,NULL), "
                 "('Rendszer','System',NULL,NULL), ('Fájl','File',NULL,NULL), ('Kérdés','Question',NULL,NULL), "
                 "('Törli?','Delete?',NULL,NULL), ('Összesen','Total',NULL,'Summe'), "
                 "('cikkszam','Code',NULL,NULL), ('Magán','Private',NULL,NULL);");
        db->openMain();
    }
    static void TearDownTestSuite()
    {
        // The loaded texts are global and would outlive the database they came from.
        TblNyelv.Clear();
        delete db;
        db = nullptr;
    }
    void SetUp() override { Beall = TBeall(); }
    // The settings must be made before the load, because they decide which language columns are
    // read. Language 0 is Hungarian, the language of the keys.
    static void useLanguage(int program, int print = 0)
    {
        Beall.WorkstationSettings.ProgramLanguage = program;
        Beall.WorkstationSettings.PrintLanguage = print;
        LoadTranslationTable();
    }
    // Asks the table itself and not the loaded texts, so a test sees what was really inserted. The
    // condition goes into the statement unchanged and must already be valid SQL.
    static QStringList keys(const QString &where)
    {
        QSqlQuery q(MainConnection()->Db());
        EXPECT_TRUE(q.exec("SELECT nyelv FROM nyelv WHERE " + where + " ORDER BY nyelv"));
        QStringList out;
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
    static int rows() { return SelectInt("SELECT COUNT(*) FROM nyelv;"); }
    static TestDatabase *db;
};
TestDatabase *Translation::db = nullptr;

// A form with one widget of every kind the translation walks.
struct TForm : QWidget {
    // Needs an open main connection, since two queries run here. The widgets have the form as
    // parent or ancestor, so they are deleted with it.
    TForm()
    {
        setObjectName("frm_Teszt");
        setWindowTitle("Vevő adatai");
        auto *lay = new QVBoxLayout(this);
        // The blanks around the text check that the lookup trims it: "  Cikkek " must be found as
        // "Cikkek".
        lay->addWidget(label = new QLabel("  Cikkek ", this));
        lay->addWidget(button = new QPushButton("Mentés", this));
        lay->addWidget(check = new QCheckBox("Magán", this));
        lay->addWidget(group = new QGroupBox("Rendszer", this));
        auto *gl = new QVBoxLayout(group);
        gl->addWidget(radio = new QRadioButton("Bezár", group));
        lay->addWidget(tabs = new QTabWidget(this));
        // The first page catches a double translation: if the tabs were walked twice, "Lap" would
        // end as "Oldal" by way of "Page".
        tabs->addTab(new QWidget, "Lap");
        tabs->addTab(new QWidget, "Cikkek");
        lay->addWidget(bar = new QTabBar(this));
        bar->addTab("Mentés");
        aMent = new QAction("Mentés", this);
        aMent->setObjectName("aMent");
        lay->addWidget(tool = new QToolButton(this));
        // This button takes its text from the action, while the next one has a text of its own;
        // both ways are to be covered.
        tool->setDefaultAction(aMent);
        lay->addWidget(plainTool = new QToolButton(this));
        plainTool->setText("Bezár");
        menuTagged = new QMenu("Fájl", this);
        // The tag decides for menus: this title is translated, the next menu has no tag and keeps
        // its Hungarian title.
        menuTagged->setProperty("Tag", 1);
        menuPlain = new QMenu("Rendszer", this);
        model = new QSqlQueryModel(this);
        // The column has no title, so the field name "cikkszam" serves as the text to look up.
        model->setQuery("SELECT 'A001' AS cikkszam", MainConnection()->Db());
        query = new TQuery(this);
        query->SetSql("SELECT 'A001' AS cikkszam, 'x' AS megjegyzes;");
        query->Open();
        // One field gets a label that differs from its name; the other keeps none and is looked up
        // by name.
        query->FieldByName("megjegyzes")->DisplayLabel = "Mentés";
        // It is a child of the form but a window of its own, so the walk over the form must leave
        // it and its label alone.
        other = new QWidget(this, Qt::Window);
        other->setWindowTitle("Mentés");
        otherLabel = new QLabel("Mentés", other);
    }
    QLabel *label, *otherLabel;
    QPushButton *button;
    QCheckBox *check;
    QGroupBox *group;
    QRadioButton *radio;
    QTabWidget *tabs;
    QTabBar *bar;
    QAction *aMent;
    QToolButton *tool, *plainTool;
    QMenu *menuTagged, *menuPlain;
    QSqlQueryModel *model;
    TQuery *query;
    QWidget *other;
};

// A report with a title, two translatable labels, a Tag 999 label and a data field.
struct TTestReport : TReport {
    TTestReport() : TReport("qrTeszt")
    {
        ReportTitle = "Összesen";
        lSave = Title()->AddLabel("lSave", "Mentés", 0, 0);
        lKeep = Title()->AddLabel("lKeep", "Cikkek", 0, 20);
        lKeep->Tag = 999;
        lClose = Summary()->AddLabel("lClose", "Bezár", 0, 0);
        // A tag other than 999 must not keep a label from being translated.
        lClose->Tag = 5;
        fField = Detail()->AddField("fField", "Qry.nyelv", 0, 0, 50);
        // The caption has a known translation, so it would visibly change if fields bound to data
        // were not skipped.
        fField->Caption = "Mentés";
    }
    TReportElement *lSave, *lKeep, *lClose, *fField;
};
} // namespace

TEST(MessageList, HoldsEveryNumberedText)
{
    FillMessageList();
    // Numbers 0 to 152; fatal because the checks below read up to the last of them.
    ASSERT_EQ(MessageList.size(), 153);
    // Unused numbers hold an empty text so that the later ones keep their position.
    for (int n : {0, 18, 95, 96})
        EXPECT_TRUE(MessageList[n].isEmpty()) << n;
    EXPECT_EQ(MessageList[32], MessageList[74]);
    EXPECT_EQ(MessageList[1], "Bizonylat sztornózás kész.");
    // The leading blank is part of the text.
    EXPECT_EQ(MessageList[12], " file export kész.");
    EXPECT_EQ(MessageList[21], "Nincs jogosultság a művelethez.");
    EXPECT_EQ(MessageList[49], "Állítsa be az alapértelmezett fizetési módot!");
    EXPECT_EQ(MessageList[131], "Értesítés proforma kibocsátásról (biz.szám: P");
    EXPECT_EQ(MessageList[143], "sor |cikk megnevezés                       |mert.   | menny.|    nettó|   bruttó|");
    EXPECT_EQ(MessageList[152], "Bezár");
}

TEST(MessageList, LanguageFileReplacesEntriesOnlyWhenSwitchedOn)
{
    QTemporaryDir dir;
    // The directory is global, so it is put back at the end together with the Hungarian list.
    const QString oldDataDir = DataDir;
    DataDir = dir.path();
    Beall = TBeall();
    FillMessageList();
    Beall.ProgramSettings.vanformini = true;
    TranslateMessageList(); // no language file
    EXPECT_EQ(MessageList[6], "Indítsa újra a programot a módosítások érvénybe léptetéséhez!");

    QDir().mkpath(dir.filePath("Lang"));
    QFile f(dir.filePath("Lang/lang.ini"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // A key is "Str", the number and "a". "Str6a" replaces entry 6, whereas "Str7" lacks the final
    // letter and leaves entry 7 as it was.
    f.write("[StrList]\r\nStr6a=Restart the program!\r\nStr152a=Close\r\nStr7=not this key\r\n");
    f.close();
    // The file exists now but the switch is off, so nothing may change; the replacement needs
    // both.
    Beall.ProgramSettings.vanformini = false;
    TranslateMessageList();
    EXPECT_EQ(MessageList[6], "Indítsa újra a programot a módosítások érvénybe léptetéséhez!");
    Beall.ProgramSettings.vanformini = true;
    TranslateMessageList();
    EXPECT_EQ(MessageList[6], "Restart the program!");
    EXPECT_EQ(MessageList[152], "Close");
    EXPECT_EQ(MessageList[7], "Archív állomány kész.");
    EXPECT_EQ(MessageList.size(), 153);
    DataDir = oldDataDir;
    FillMessageList();
}

TEST_F(Translation, HungarianTranslatesNothingAndSendsNothing)
{
    useLanguage(0);
    // Built before the connection is taken away, as the constructor runs queries.
    TForm form;
    TMySQLDatabase *main = MainConnection();
    SetMainConnection(nullptr); // any statement would now fail
    // A marker no statement would leave behind: if it is still there at the end, nothing was sent.
    LastSql = "-";
    EXPECT_NO_THROW(TranslateForm(&form));
    EXPECT_EQ(TranslateText("Ismeretlen"), "Ismeretlen");
    TTestReport report;
    TranslateReport(report);
    // Must come before the checks, because keys() reads through the main connection.
    SetMainConnection(main);
    EXPECT_EQ(LastSql, "-");
    EXPECT_EQ(form.windowTitle(), "Vevő adatai");
    EXPECT_EQ(form.button->text(), "Mentés");
    EXPECT_EQ(form.tabs->tabText(0), "Lap");
    EXPECT_EQ(report.ReportTitle, "Összesen");
    EXPECT_EQ(report.lSave->Caption, "Mentés");
    EXPECT_EQ(keys("nyelv='Ismeretlen'"), QStringList());
}

TEST_F(Translation, FormCaptionsChangeByKind)
{
    useLanguage(1, 2);
    // Only the key and the columns of the two chosen languages are loaded; nyelv3 is left out.
    ASSERT_EQ(TblNyelv.Fields(), (QStringList{"nyelv", "nyelv1", "nyelv2"}));
    // The search ignores case: "CIKKEK" finds the row "Cikkek".
    EXPECT_EQ(TblNyelv.Value(TblNyelv.Locate("CIKKEK"), "nyelv2"), "Artikel");
    EXPECT_EQ(SelectInt("SELECT 7;"), 7) << "the procedure's results are drained";
    const int before = rows();

    TForm form;
    TranslateForm(&form);
    EXPECT_EQ(form.windowTitle(), "Customer data");
    EXPECT_EQ(form.label->text(), "Articles") << "looked up trimmed";
    EXPECT_EQ(form.button->text(), "Save");
    EXPECT_EQ(form.check->text(), "Private");
    EXPECT_EQ(form.group->title(), "System");
    EXPECT_EQ(form.radio->text(), "Close");
    EXPECT_EQ(form.tabs->tabText(0), "Page") << "a page is translated once, not again as 'Page'";
    EXPECT_EQ(form.tabs->tabText(1), "Articles");
    EXPECT_EQ(form.bar->tabText(0), "Save");
    EXPECT_EQ(form.aMent->text(), "Save");
    EXPECT_EQ(form.tool->text(), "Save");
    EXPECT_EQ(form.plainTool->text(), "Close");
    EXPECT_EQ(form.menuTagged->title(), "File");
    EXPECT_EQ(form.menuPlain->title(), "Rendszer") << "menu items with Tag 0 keep their text";
    EXPECT_EQ(form.model->headerData(0, Qt::Horizontal).toString(), "Code");
    EXPECT_EQ(form.query->FieldByName("cikkszam")->DisplayLabel, "Code") << "field name as the label";
    EXPECT_EQ(form.query->FieldByName("megjegyzes")->DisplayLabel, "Save");
    EXPECT_EQ(form.other->windowTitle(), "Mentés") << "another window translates itself";
    EXPECT_EQ(form.otherLabel->text(), "Mentés");
    EXPECT_EQ(rows(), before) << "every text was known";
}

TEST_F(Translation, UnknownTextsAreInsertedOnceAsTyped)
{
    useLanguage(1);
    EXPECT_EQ(TranslateText("  Új szöveg  "), "  Új szöveg  ");
    // A quote, a backslash and a line break must come through the insert unchanged; the read below
    // compares them character by character.
    EXPECT_EQ(TranslateText("O'Brien \\ út\r\nmásik"), "O'Brien \\ út\r\nmásik");
    EXPECT_EQ(keys("nyelv LIKE '%Új szöveg%'"), QStringList{"  Új szöveg  "}) << "inserted untrimmed";
    EXPECT_EQ(keys("nyelv LIKE 'O%Brien%'"), QStringList{"O'Brien \\ út\r\nmásik"});

    LastSql = "-";
    EXPECT_EQ(TranslateText("Üres"), "Üres") << "known without translation: shown in Hungarian";
    EXPECT_EQ(LastSql, "-") << "and not inserted again";
    EXPECT_EQ(TranslateText("   "), "   ");
    EXPECT_EQ(LastSql, "-") << "blank captions are not collected";

    TForm form;
    // The same collecting, now by way of a form: the label keeps its text and the text appears in
    // the table.
    form.label->setText("Ismeretlen címke");
    TranslateForm(&form);
    EXPECT_EQ(keys("nyelv='Ismeretlen címke'"), QStringList{"Ismeretlen címke"});
    EXPECT_EQ(form.label->text(), "Ismeretlen címke");
}

TEST_F(Translation, ReportsKeepTag999AndChosenLanguageTables)
{
    useLanguage(1);
    TTestReport report;
    TranslateReport(report);
    EXPECT_EQ(report.ReportTitle, "Total");
    EXPECT_EQ(report.lSave->Caption, "Save");
    EXPECT_EQ(report.lKeep->Caption, "Cikkek") << "Tag 999 is never translated";
    EXPECT_EQ(report.lClose->Caption, "Close");
    EXPECT_EQ(report.fField->Caption, "Mentés") << "data-bound texts are not touched";

    TQuery table;
    table.SetSql("SELECT * FROM nyelv;");
    table.Open();
    // The number picks the language column, here nyelv3. The text is looked up without its outer
    // blanks and regardless of case, so " összesen " finds "Összesen".
    EXPECT_EQ(TranslateFromTable(table, " összesen ", 3), "Summe");
    EXPECT_EQ(TranslateFromTable(table, "Összesen", 0), "Összesen");
    EXPECT_EQ(TranslateFromTable(table, "Mentés", 3), "Mentés") << "no translation in that language";
    // An unknown text is returned as it is and inserted, as with TranslateText.
    EXPECT_EQ(TranslateFromTable(table, "Nyomtatási szöveg", 2), "Nyomtatási szöveg");
    EXPECT_EQ(keys("nyelv='Nyomtatási szöveg'"), QStringList{"Nyomtatási szöveg"});
}

TEST_F(Translation, BoxesShowTranslatedTexts)
{
    useLanguage(1);
    MessageBoxScript boxes;
    // The answer must be queued before the question is asked; Yes makes the call return true.
    boxes.answer(QMessageBox::Yes);
    EXPECT_TRUE(AskYesNoTr("Törli?", "Kérdés"));
    ShowErrorBoxTr("Mentés");
    ShowInfoBoxTr("Bezár");
    ASSERT_EQ(boxes.shown.size(), 3);
    EXPECT_EQ(boxes.shown[0].text, "Delete?");
    EXPECT_EQ(boxes.shown[0].caption, "Question");
    EXPECT_EQ(boxes.shown[0].icon, TMsgIcon::Question);
    EXPECT_EQ(boxes.shown[1].text, "Save");
    EXPECT_EQ(boxes.shown[1].icon, TMsgIcon::Error);
    EXPECT_EQ(boxes.shown[2].text, "Close");
}

TEST_F(Translation, FailingInsertReachesTheCaller)
{
    useLanguage(1);
    // Makes each insert into nyelv fail on the server, which stands for a user who may not write
    // there.
    db->exec("CREATE OR REPLACE TRIGGER nyelv_tiltas BEFORE INSERT ON nyelv FOR EACH ROW "
             "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'nincs jog';");
    TForm form;
    // The text has to be unknown, otherwise no insert would be tried and nothing thrown.
    form.label->setText("Még nem ismert");
    EXPECT_THROW(TranslateForm(&form), EDatabaseError);
    // The database is shared, so the trigger must go before the next test; the check above is not
    // fatal, so this line is reached even if it fails.
    db->exec("DROP TRIGGER nyelv_tiltas;");
}

TEST_F(Translation, RuntimeTextsAreNeitherTranslatedNorCollected)
{
    useLanguage(1);
    TForm form;
    form.label->setText("12: 3");
    // A mark covers the object's own texts only: the form's title stays, but its button is still
    // translated. On the tab bar it covers the tabs.
    for (QObject *o : std::initializer_list<QObject *>{form.label, form.bar, &form})
        MarkRuntimeText(o);
    // "12: 3" is not in the table, so without its mark the label would add a row.
    const int before = rows();
    TranslateForm(&form);
    EXPECT_EQ(form.label->text(), "12: 3");
    EXPECT_EQ(form.bar->tabText(0), "Mentés");
    EXPECT_EQ(form.windowTitle(), "Vevő adatai");
    EXPECT_EQ(form.button->text(), "Save") << "the rest of the form is translated";
    EXPECT_EQ(rows(), before);
}
