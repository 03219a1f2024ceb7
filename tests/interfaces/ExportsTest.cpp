/*
 * Runs the dataset export, the HTML export of a grid and the storing of web pictures end to end,
 * and checks the files, clipboard, messages and settings they leave. Dialogs are driven by OnModal
 * handlers registered before the blocking call, which read the proposed file name, replace it and
 * press the buttons. The HTML and picture tests share the global Beall settings, so each sets the
 * values it relies on before it calls the code. Files go to a temporary folder that disappears
 * with the test.
 */
#include "Dialogs.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "interfaces/Grid2Html.h"
#include "interfaces/Hatarolt.h"
#include "common/OutsideProgram.h"
#include "common/SegedText.h"
#include "TestFolders.h"
#include <QCheckBox>
#include <QPushButton>
#include "interfaces/WebPicture.h"
#include "platform/dataset/MemTable.h"
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QImageReader>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Two articles, one with every character an export must keep apart.
void fill(TMemTable &m)
{
    // No labels are set in this table, so the headers expected below are the plain field names.
    m.AddField("cikkszam", TFieldType::String, 30);
    m.AddField("cikkszam_nev", TFieldType::String, 150);
    m.AddField("db", TFieldType::Float);
    m.AddField("datum", TFieldType::Date);
    m.AddField("ar", TFieldType::Float);
    m.AddField("afakod", TFieldType::Integer);
    m.CreateTable();
    m.AppendRecord({"A001", "Csavarhúzó készlet", 12.5, QDate(2024, 3, 5), 1690.0, 1});
    // One value holds quotation marks, a ";" and angle brackets; two fields are null; and -1e15 is
    // large enough to be written with an exponent, as -1E+15.
    m.AppendRecord({"A002", "Fúró \"750 W\"; <új>", QVariant(), QVariant(), -1e15, -3});
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // A file that can't be opened gives the same empty array as an empty file, so a missing export
    // shows up as a failed comparison.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeJpeg(const QString &path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::red);
    // ASSERT_TRUE returns from this helper only. The failure is recorded, but the calling test
    // goes on.
    ASSERT_TRUE(img.save(path, "JPG"));
}

// Asks for the size without loading the whole picture. A missing or unreadable file gives an
// invalid QSize, which equals none of the expected sizes.
QSize imageSize(const QString &path) { return QImageReader(path).size(); }
} // namespace

TEST(ExportDataSet, TheDialogWritesSemicolonTextUnderAHeaderOfTheLabels)
{
    TMemTable m;
    fill(m);
    // The last row is current when the export starts, so A001 is in the file only if the export
    // goes back to the first row itself.
    m.SetRecNo(2);
    QTemporaryDir dir;
    const QString target = dir.filePath("cikkek.csv");
    QString proposed;
    MessageBoxScript boxes;
    OnModal([&](QDialog *d) {
        auto *dlg = qobject_cast<Tfrm_Hatarolt *>(d);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), "Határolt szöveg export");
        // Read before the next line overwrites the proposal.
        proposed = dlg->eFile->text();
        dlg->eFile->setText(target);
        dlg->bExport->click();
        // Exporting leaves the dialog open, so this click is what lets ExportDataSet return.
        dlg->bClose->click();
    });
    ExportDataSet(m, QString(), false);
    EXPECT_EQ(boxes.texts(), QStringList{target + " file kész."});
    EXPECT_EQ(proposed, GetMyDocumentsFolder() + "/File001.csv");
    // In the second row the ";" makes the value quoted and its own quotation marks are doubled.
    // The two nulls then leave nothing between their separators, hence ";;;" before -1E+15.
    EXPECT_EQ(TextFromCodePage(readAll(target), "windows-1250"),
              "cikkszam;cikkszam_nev;db;datum;ar;afakod;\r\n"
              "A001;Csavarhúzó készlet;12,5;2024.03.05;1690;1\r\n"
              "A002;\"Fúró \"\"750 W\"\"; <új>\";;;-1E+15;-3\r\n");
}

TEST(ExportDataSet, ClipboardTakesTheRowsAsTabSeparatedLinesWithoutAWindow)
{
    TMemTable m;
    fill(m);
    bool dialog = false;
    // No dialog should appear. If one did, this handler would set the flag and reject it, so the
    // test would fail instead of hanging.
    OnModal([&](QDialog *d) {
        dialog = true;
        d->reject();
    }, 200);
    MessageBoxScript boxes;
    ExportDataSet(m, QString(), true);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(boxes.texts(), QStringList{"Adatok vágólapra másolása kész."});
    // The value that needed quotes between semicolons goes out unquoted here, because it holds no
    // tab.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "cikkszam\tcikkszam_nev\tdb\tdatum\tar\tafakod\t\r\n"
              "A001\tCsavarhúzó készlet\t12,5\t2024.03.05\t1690\t1\r\n"
              "A002\tFúró \"750 W\"; <új>\t\t\t-1E+15\t-3\r\n");
}

TEST(ExportDataSet, ClosedWithoutExportWritesNothing)
{
    TMemTable m;
    fill(m);
    QTemporaryDir dir;
    OnModal([](QDialog *d) { d->reject(); });
    ExportDataSet(m, dir.filePath("x.csv"), false);
    // The whole folder is checked, not just x.csv, so a leftover under another name would fail as
    // well.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(ExportGridToHtml, TheDialogWritesThePageUnderTheSlugOfTheTitleAndRemembersTheFolder)
{
    QTemporaryDir dir;
    // Called before DataDir is used on the next line, and before the dialog stores its folder in
    // the ini file that the last check reads.
    UseTempDataFolder(dir);
    QDir().mkpath(DataDir);
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Cikkszám", "Rejtett", "Megnevezés <b>"});
    // The middle column holds one telltale word, to be searched for once the column is hidden. The
    // last column holds markup that has to arrive on the page as text.
    const char *cells[2][3] = {{"A001", "titok", "Csavar & anya"}, {"A002", "titok", "<script>alert(1)</script>"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(cells[r][c])));
    // Declared after the model and so destroyed before it; setModel does not take ownership of the
    // model.
    QTableView grid;
    grid.setModel(&model);
    grid.setColumnHidden(1, true);
    Beall.WorkstationSettings.HtmlPath = dir.filePath("Html");
    QString proposed;
    QStringList opened;
    // The hook replaces the launch of an outside program. It holds a reference to the local list,
    // so it has to be cleared before the test ends.
    OutsideProgramHook = [&](const QString &cmd, const QStringList &args) { opened << cmd << args; };
    OnModal([&](QDialog *d) {
        auto *dlg = qobject_cast<Tfrm_Grid2Html *>(d);
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->windowTitle(), "HTML export");
        EXPECT_TRUE(dlg->cbOpen->isChecked());
        proposed = dlg->eFile->text();
        // The folder does not exist yet and has a space in its name, so this covers both the
        // creation of the folder and the passing of such a path.
        dlg->eFile->setText(dir.filePath("mas hely/lap.htm"));
        dlg->bOK->click();
    });
    ExportGridToHtml(&grid, "Cikk/törzs: <lista>");
    OutsideProgramHook = nullptr;
    // Traced through the title: letters become lower case, "/", ":" and the space each become "-",
    // and "ö" becomes "_". The angle brackets stay, so "Cikk/törzs: <lista>" gives
    // "cikk-t_rzs--<lista>".
    EXPECT_EQ(proposed, dir.filePath("Html/cikk-t_rzs--<lista>.htm"));
    const QString page = TextFromCodePage(readAll(dir.filePath("mas hely/lap.htm")), "windows-1250");
    EXPECT_TRUE(page.contains("<h1>Cikk/törzs: &lt;lista&gt;</h1>")) << page.toStdString();
    EXPECT_TRUE(page.contains("<td width=\"")) << page.toStdString();
    EXPECT_TRUE(page.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_FALSE(page.contains("titok")) << "columns kept off the screen stay off the page";
    // The hook puts the command and its arguments into one list, so a single entry means that the
    // path arrived whole, with nothing split off at the space.
    EXPECT_EQ(opened, QStringList{dir.filePath("mas hely/lap.htm")}) << "the path as one argument";
    // The folder actually used replaces the one set above, with a closing slash, both in memory
    // and in the ini file.
    EXPECT_EQ(Beall.WorkstationSettings.HtmlPath, dir.filePath("mas hely") + "/");
    EXPECT_EQ(TIniFile(IniPath).ReadString("Defaults", "HtmlPath", ""), dir.filePath("mas hely") + "/");
}

TEST(StoreWebPicture, ScalesCopiesAndMakesTheThumbnailAsTheSettingsSay)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("forras.jpeg");
    // Twice as wide as high, so a lost aspect ratio would show: fitting 400x200 into 160x160 gives
    // 160x80, and into 40x40 gives 40x20.
    writeJpeg(source, 400, 200);
    struct Case {
        bool scale, thumbnail;
        QSize stored, thumb;
    };
    // An empty thumb is a default QSize, which is invalid. The loop reads that as "no thumbnail
    // expected".
    const Case cases[] = {
        {false, false, {400, 200}, {}},
        {true, false, {160, 80}, {}},
        {true, true, {160, 80}, {40, 20}},
        {false, true, {400, 200}, {40, 20}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        // These are the global settings. Each case writes all six fields, so nothing is carried
        // over from the case before.
        TProgramSettings &s = Beall.ProgramSettings;
        s.kepkonv = c.scale, s.kepkonvszeles = 160, s.kepkonvmagas = 160;
        s.kepkonv2 = c.thumbnail, s.kepkonvszeles2 = 40, s.kepkonvmagas2 = 40;
        // A new folder for each case, kepek0 to kepek3, so a thumbnail made by an earlier case
        // can't be taken for this one's. The folder is not made beforehand; storing has to create
        // it.
        const QString target = dir.filePath(QString("kepek%1/A001.jpg").arg(n++));
        MessageBoxScript boxes;
        EXPECT_TRUE(StoreWebPicture(source, target, nullptr));
        EXPECT_TRUE(boxes.shown.isEmpty());
        EXPECT_EQ(imageSize(target), c.stored);
        EXPECT_EQ(QFileInfo::exists(WebPictureThumbnail(target)), c.thumb.isValid());
        if (c.thumb.isValid()) {
            EXPECT_EQ(imageSize(WebPictureThumbnail(target)), c.thumb);
        }
    }
    EXPECT_EQ(WebPictureThumbnail("/k/A001.jpg"), "/k/A001-k.jpg");
}

TEST(StoreWebPicture, AFileThatIsNoPictureIsToldAndNothingIsStored)
{
    QTemporaryDir dir;
    // The name ends in .jpg but the content is plain text, so only a look at the content can
    // refuse it.
    const QString source = dir.filePath("level.jpg");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nem kép");
    f.close();
    // Both ways are tried because a plain copy needs no decoding and would succeed with any bytes
    // unless the picture is checked first.
    for (bool scale : {false, true}) {
        Beall.ProgramSettings.kepkonv = scale;
        Beall.ProgramSettings.kepkonv2 = true;
        MessageBoxScript boxes;
        const QString target = dir.filePath("kepek/A001.jpg");
        EXPECT_FALSE(StoreWebPicture(source, target, nullptr));
        // An assertion rather than an expectation, because the next line indexes the first box.
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("A kiválasztott állomány nem olvasható JPEG kép"));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(WebPictureThumbnail(target)));
    }
}
