/*
 * Exercises downloading, JPEG resizing, bitmap resampling, text loading, raw printing and report
 * formatting with real files in temporary directories and a local HTTP server. The server lives in
 * the test's own thread, so it can answer only while the download function under test lets Qt
 * events run. Failure cases check side effects as well as the result: a failed download leaves no
 * file, and a failed resize leaves the target's bytes alone. Message boxes are recorded by a
 * script object and compared after the calls.
 */
#include "Dialogs.h"
#include "common/Seged.h"
#include "platform/AppError.h"
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A small HTTP server on 127.0.0.1: /ok answers a text, /missing 404, /slow never answers.
class FakeHttp {
public:
    FakeHttp()
    {
        // Port 0 lets the system pick a free port, which url() then reads back from the server.
        server.listen(QHostAddress::LocalHost, 0);
        QObject::connect(&server, &QTcpServer::newConnection, [this] {
            while (QTcpSocket *s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // A request may arrive in pieces, so bytes are gathered per socket and nothing
                    // is answered before the blank line that ends the headers.
                    buffer[s] += s->readAll();
                    if (!buffer[s].contains("\r\n\r\n"))
                        return;
                    // "GET /ok HTTP/1.1" split at blanks gives "/ok"; value() yields an empty
                    // path, and so a 404, when there is no second part.
                    const QByteArray path = buffer[s].split(' ').value(1);
                    ++requests;
                    // The connection stays open without an answer, so the client has to give up by
                    // its own time limit.
                    if (path == "/slow")
                        return;
                    // Content-Length counts UTF-8 bytes: the text has 11 characters, but á takes
                    // two bytes, which makes 12.
                    if (path == "/ok")
                        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 12\r\n"
                                 "Connection: close\r\n\r\nhello világ");
                    else
                        s->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                    // Qt closes the socket only after the pending bytes are written, so the answer
                    // is not cut short.
                    s->disconnectFromHost();
                });
            }
        });
    }
    QString url(const QString &path) const { return QString("http://127.0.0.1:%1%2").arg(server.serverPort()).arg(path); }
    QTcpServer server;
    QMap<QTcpSocket *, QByteArray> buffer;
    int requests = 0;
};

QByteArray readAll(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

} // namespace

TEST(SegedSys, DownloadUrlToFileSucceedsFailsAndTimesOut)
{
    FakeHttp http;
    QTemporaryDir dir;
    const QString file = dir.filePath("valasz.txt");
    ASSERT_TRUE(DownloadUrlToFile(http.url("/ok"), file));
    EXPECT_EQ(QString::fromUtf8(readAll(file)), "hello világ");

    const QString missing = dir.filePath("nincs.txt");
    EXPECT_FALSE(DownloadUrlToFile(http.url("/missing"), missing));
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(DownloadUrlToFile(http.url("/slow"), missing, 300));
    EXPECT_FALSE(QFile::exists(missing));
    // only web addresses are fetched
    EXPECT_FALSE(DownloadUrlToFile("file:///etc/hostname", missing));
    EXPECT_FALSE(DownloadUrlToFile("nem cím", missing));
    EXPECT_FALSE(QFile::exists(missing));
}

TEST(SegedSys, DownloadUrlWaitReportsErrorsAndDeletesOnRequest)
{
    FakeHttp http;
    QTemporaryDir dir;
    // Starts with an old text to prove that a successful call clears it.
    QString error = "régi";
    const QString file = dir.filePath("hir.txt");
    EXPECT_TRUE(DownloadUrlWait(http.url("/ok"), file, false, error));
    EXPECT_TRUE(error.isEmpty());
    EXPECT_EQ(QString::fromUtf8(readAll(file)), "hello világ");

    const QString ping = dir.filePath("ping.txt");
    // With true the download still has to succeed, but its file is gone afterwards.
    EXPECT_TRUE(DownloadUrlWait(http.url("/ok"), ping, true, error));
    EXPECT_FALSE(QFile::exists(ping));

    EXPECT_FALSE(DownloadUrlWait(http.url("/missing"), ping, false, error));
    EXPECT_FALSE(error.isEmpty());
    // The 404 text is still in the variable here, so finding the timeout wording shows that it was
    // replaced.
    EXPECT_FALSE(DownloadUrlWait(http.url("/slow"), ping, false, error, 300));
    EXPECT_TRUE(error.contains("várakozási")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(ping));
}

TEST(SegedSys, ResizeJpegFitsTheBoxKeepingAspect)
{
    QTemporaryDir dir;
    struct Case {
        QSize source;
        QSize box;
        QSize expected;
    };
    // The smaller of the two ratios decides, and small pictures grow too: 300x600 in 200x200 has
    // ratios 2/3 and 1/3, giving 100x200.
    const QList<Case> cases = {
        {{4000, 3000}, {800, 800}, {800, 600}},
        {{400, 300}, {800, 800}, {800, 600}},
        {{300, 600}, {200, 200}, {100, 200}},
    };
    for (const Case &c : cases) {
        QImage img(c.source, QImage::Format_RGB32);
        img.fill(QColor(10, 120, 200));
        const QString src = dir.filePath("kep.jpg");
        ASSERT_TRUE(img.save(src, "JPG"));
        // target may be the source itself
        ResizeJpegFile(src, src, c.box.width(), c.box.height());
        QImageReader r(src);
        EXPECT_EQ(r.format(), "jpeg");
        EXPECT_EQ(r.size(), c.expected);
        const QImage out = r.read();
        const QColor mid = out.pixelColor(out.width() / 2, out.height() / 2);
        // JPEG is lossy, hence the tolerance. Red is 10 and blue 200, so swapped channels would
        // fail here.
        EXPECT_NEAR(mid.blue(), 200, 6);
    }
    // not a JPEG: an error, the target untouched
    const QString bad = dir.filePath("rossz.jpg");
    QFile f(bad);
    f.open(QIODevice::WriteOnly);
    f.write("nem kép");
    f.close();
    const QString target = dir.filePath("cel.jpg");
    QFile t(target);
    t.open(QIODevice::WriteOnly);
    t.write("eredeti");
    t.close();
    EXPECT_THROW(ResizeJpegFile(bad, target, 100, 100), EAppError);
    EXPECT_EQ(readAll(target), "eredeti");
}

TEST(SegedSys, ResampleBitmapInterpolates)
{
    QImage src(2, 1, QImage::Format_RGB888);
    src.setPixelColor(0, 0, QColor(0, 0, 0));
    src.setPixelColor(1, 0, QColor(200, 200, 200));
    // Equal sizes must give an exact copy; stepping as in the wider case would put pixel 1
    // halfway, at 100 instead of 200.
    QImage same(2, 1, QImage::Format_RGB888);
    ResampleBitmap(src, same);
    EXPECT_EQ(same.pixelColor(1, 0), QColor(200, 200, 200));
    QImage wide(4, 1, QImage::Format_RGB888);
    ResampleBitmap(src, wide);
    // step (2-1)*65536/4: positions 0, 1/4, 1/2, 3/4 of the way
    EXPECT_EQ(wide.pixelColor(0, 0).red(), 0);
    EXPECT_EQ(wide.pixelColor(1, 0).red(), 50);
    EXPECT_EQ(wide.pixelColor(2, 0).red(), 100);
    EXPECT_EQ(wide.pixelColor(3, 0).red(), 150);
}

TEST(SegedSys, FileHelpers)
{
    QTemporaryDir dir;
    EXPECT_EQ(FileSizeOf(dir.filePath("nincs.txt")), 0);
    EXPECT_EQ(FileSizeOf(dir.path()), 0);
    EXPECT_EQ(LoadTextFile(dir.filePath("nincs.txt")), QString());
    const QString utf = dir.filePath("utf.txt");
    QFile f(utf);
    f.open(QIODevice::WriteOnly);
    f.write("árvíztűrő\r\nsor");
    f.close();
    // The four accented letters take two bytes each in UTF-8: 13 for the word, 2 for the line end,
    // 3 for "sor".
    EXPECT_EQ(FileSizeOf(utf), 18);
    EXPECT_EQ(LoadTextFile(utf), "árvíztűrő\r\nsor");
    const QString ansi = dir.filePath("ansi.txt");
    QFile g(ansi);
    g.open(QIODevice::WriteOnly);
    // These bytes are not valid UTF-8, so the loader has to fall back to the ANSI code page.
    g.write("\xe1rv\xedzt\xfbr\xf5"); // windows-1250
    g.close();
    EXPECT_EQ(LoadTextFile(ansi), "árvíztűrő");
}

TEST(SegedSys, PrintRawToMissingPrinterTellsTheUser)
{
    MessageBoxScript boxes;
    EXPECT_FALSE(PrintRaw("Nincs ilyen nyomtató", QByteArray("\x1b@teszt\r\n")));
    EXPECT_FALSE(PrintRaw(QString(), QByteArray("x")));
    ASSERT_EQ(boxes.shown.size(), 2);
    for (const TMsgRequest &box : boxes.shown) {
        EXPECT_EQ(box.caption, "Hiba");
        // The wording depends on the machine running the test, so both outcomes are accepted: no
        // printer at all, or printers without this name.
        if (InstalledPrinterNames().isEmpty())
            EXPECT_EQ(box.text, "Nincs elérhető nyomtató.");
        else
            EXPECT_TRUE(box.text.startsWith("A nyomtatás nem sikerült: ")) << box.text.toStdString();
    }
}

TEST(SegedSys, ReportFormattersUseTheProgramFormats)
{
    const TReportFormatters f = ProgramReportFormatters();
    EXPECT_EQ(f.FormatFloat("### ### ##0.00", 1234567.5), "1 234 567,50");
    EXPECT_EQ(f.FormatDateTime("yyyy.mm.dd", QDateTime(QDate(2024, 3, 5), QTime(10, 0))), "2024.03.05");
    struct Case {
        QString mask, value, expected;
    };
    // The middle field tells whether the value already holds the literals: with 0 the hyphens are
    // inserted, with 1 they are matched. Unfilled positions come out as blanks, and > turns
    // letters to upper case.
    const QList<Case> cases = {
        {"99999999-9-99;0;_", "12345678213", "12345678-2-13"},
        {"99999999-9-99;1;_", "12345678-2-13", "12345678-2-13"},
        {"00000000-00000000-00000000;0;_", "1177300912345678", "11773009-12345678-        "},
        {">LL-000;0;_", "ab123", "AB-123"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f.FormatMask(c.mask, c.value), c.expected) << c.mask.toStdString();
}
