#include "Dialogs.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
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
    m.AddField("cikkszam", TFieldType::String, 30);
    m.AddField("cikkszam_nev", TFieldType::String, 150);
    m.AddField("db", TFieldType::Float);
    m.AddField("datum", TFieldType::Date);
    m.AddField("ar", TFieldType::Float);
    m.AddField("afakod", TFieldType::Integer);
    m.CreateTable();
    m.AppendRecord({"A001", "Csavarhúzó készlet", 12.5, QDate(2024, 3, 5), 1690.0, 1});
    m.AppendRecord({"A002", "Fúró \"750 W\"; <új>", QVariant(), QVariant(), -1e15, -3});
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeJpeg(const QString &path, int w, int h)
{
    QImage img(w, h, QImage::Format_RGB888);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(path, "JPG"));
}

QSize imageSize(const QString &path) { return QImageReader(path).size(); }
} // namespace

TEST(ExportDataSet, WritesSemicolonTextWithAHeaderWhereTheSaveDialogPoints)
{
    TMemTable m;
    fill(m);
    m.SetRecNo(2);
    QTemporaryDir dir;
    const QString target = dir.filePath("cikkek.csv");
    QString proposed;
    OnModal([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->windowTitle(), "Határolt szöveg export");
        proposed = fd->selectedFiles().value(0);
        // Typed into the dialog's file name field, as the user would.
        auto *name = fd->findChild<QLineEdit *>("fileNameEdit");
        ASSERT_TRUE(name);
        name->setText(target);
        static_cast<QDialog *>(fd)->accept(); // the dialog's own accept takes the file
    });
    MessageBoxScript boxes;
    ExportDataSet(m, QString(), false);
    EXPECT_EQ(boxes.texts(), QStringList{target + " file kész."});
    EXPECT_EQ(QFileInfo(proposed).fileName(), "File001.csv");
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QFileInfo(GetMyDocumentsFolder() + "/x").absolutePath());
    const QString text = QString::fromUtf8(readAll(target)).remove(QChar(0xFEFF));
    EXPECT_EQ(text, "cikkszam;cikkszam_nev;db;datum;ar;afakod\r\n"
                    "A001;Csavarhúzó készlet;12,5;2024.03.05;1690;1\r\n"
                    "A002;\"Fúró \"\"750 W\"\"; <új>\";;;-1E+15;-3\r\n");
    EXPECT_EQ(m.RecNo(), 2) << "the current row stays";
}

TEST(ExportDataSet, ClipboardTakesTheRowsAsTabSeparatedLinesWithoutAWindow)
{
    TMemTable m;
    fill(m);
    bool dialog = false;
    OnModal([&](QDialog *d) {
        dialog = true;
        d->reject();
    }, 200);
    ExportDataSet(m, QString(), true);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(QApplication::clipboard()->text(),
              "A001\tCsavarhúzó készlet\t12,5\t2024.03.05\t1690\t1\nA002\tFúró \"750 W\"; <új>\t\t\t-1E+15\t-3\n");
}

TEST(ExportDataSet, CancelledDialogWritesNothing)
{
    TMemTable m;
    fill(m);
    QTemporaryDir dir;
    OnModal([](QDialog *d) { d->reject(); });
    ExportDataSet(m, dir.filePath("x.csv"), false);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(ExportGridToHtml, ATableOfTheVisibleColumnsUnderTheTitleEveryValueEscaped)
{
    QStandardItemModel model(2, 3);
    model.setHorizontalHeaderLabels({"Cikkszám", "Rejtett", "Megnevezés <b>"});
    const char *cells[2][3] = {{"A001", "titok", "Csavar & anya"}, {"A002", "titok", "<script>alert(1)</script>"}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QString::fromUtf8(cells[r][c])));
    QTableView grid;
    grid.setModel(&model);
    grid.setColumnHidden(1, true);
    QTemporaryDir dir;
    Beall.WorkstationSettings.HtmlPath = dir.filePath("Html");
    QString proposed;
    OnModal([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_TRUE(fd);
        EXPECT_EQ(fd->windowTitle(), "HTML export");
        proposed = fd->selectedFiles().value(0);
        static_cast<QDialog *>(fd)->accept(); // the dialog's own accept takes the file
    });
    ExportGridToHtml(&grid, "Cikk/törzs: <lista>");
    EXPECT_EQ(QFileInfo(proposed).absoluteFilePath(), QDir(dir.filePath("Html")).absoluteFilePath("Cikk-törzs- -lista-.htm"));
    const QString html = QString::fromUtf8(readAll(proposed));
    EXPECT_TRUE(html.contains("<h1>Cikk/törzs: &lt;lista&gt;</h1>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<tr><th>Cikkszám</th><th>Megnevezés &lt;b&gt;</th></tr>")) << html.toStdString();
    EXPECT_TRUE(html.contains("<td>A001</td><td>Csavar &amp; anya</td>"));
    EXPECT_TRUE(html.contains("&lt;script&gt;alert(1)&lt;/script&gt;"));
    EXPECT_FALSE(html.contains("<script>"));
    EXPECT_FALSE(html.contains("titok")) << "hidden columns stay out";
}

TEST(StoreWebPicture, ScalesCopiesAndMakesTheThumbnailAsTheSettingsSay)
{
    QTemporaryDir dir;
    const QString source = dir.filePath("forras.jpeg");
    writeJpeg(source, 400, 200);
    struct Case {
        bool scale, thumbnail;
        QSize stored, thumb;
    };
    const Case cases[] = {
        {false, false, {400, 200}, {}},
        {true, false, {160, 80}, {}},
        {true, true, {160, 80}, {40, 20}},
        {false, true, {400, 200}, {40, 20}},
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(n);
        TProgramSettings &s = Beall.ProgramSettings;
        s.kepkonv = c.scale, s.kepkonvszeles = 160, s.kepkonvmagas = 160;
        s.kepkonv2 = c.thumbnail, s.kepkonvszeles2 = 40, s.kepkonvmagas2 = 40;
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
    const QString source = dir.filePath("level.jpg");
    QFile f(source);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nem kép");
    f.close();
    for (bool scale : {false, true}) {
        Beall.ProgramSettings.kepkonv = scale;
        Beall.ProgramSettings.kepkonv2 = true;
        MessageBoxScript boxes;
        const QString target = dir.filePath("kepek/A001.jpg");
        EXPECT_FALSE(StoreWebPicture(source, target, nullptr));
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_TRUE(boxes.shown[0].text.startsWith("A kiválasztott állomány nem olvasható JPEG kép"));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(WebPictureThumbnail(target)));
    }
}
