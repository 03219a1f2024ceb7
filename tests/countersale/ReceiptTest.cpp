/*
 * Follows a receipt from the sale data to the printer. BuildReceiptLines lays out 40 columns of
 * text, ReceiptTextBytes encodes the lines for a code page, ReceiptRawBytes puts the start and cut
 * sequences around them, and ReceiptPortBytes adds line ends for a port. The first tests check
 * these steps in memory; the ReceiptOutput tests then write to a file, a pseudo-terminal and a
 * PDF, with ReceiptPortBytes as the measure for the port output.
 */
#include "Dialogs.h"
#include "TestFolders.h"
#include "common/SegedText.h"
#include "countersale/Nyomtato.h"
#include "platform/RawPrinter.h"
#include "platform/report/Report.h"
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <unistd.h>

using namespace Sorbel;

namespace {
// Makes five rows of 2 x 616 = 1232, the fifth with a name of 30 characters that is too long for
// its column. The total is set apart from the rows and need not be their sum, so a test can try
// any amount.
TReceiptData sale(double total, bool cash)
{
    TReceiptData d;
    d.owner = "Demo Kft.";
    d.ownerTown = "1111 Budapest";
    d.ownerAddress = "Fő utca 1.";
    d.number = "S0000042";
    d.datum = QDate(2026, 3, 5);
    d.total = total;
    d.cashRounding = cash;
    for (int i = 1; i <= 5; ++i)
        d.rows << TReceiptRow{i, i == 5 ? QString(30, u'Á') : QString("Cikk %1").arg(i), 2, 616, 1232};
    return d;
}

QByteArray hex(const char *h) { return QByteArray::fromHex(h); }
} // namespace

TEST(Receipt, TextLines)
{
    const QStringList l = BuildReceiptLines(sale(1232, true));
    EXPECT_EQ(l[0], "");
    EXPECT_EQ(l[1], QString(16, ' ') + "Demo Kft.") << "9 characters: 20 - 4 blanks";
    EXPECT_EQ(l[5], "No   : S0000042");
    EXPECT_EQ(l[6], "Dátum: 2026.03.05");
    const int line5 = l.indexOf(QRegularExpression("^05 .*"));
    // indexOf gives -1 when nothing matches, and that must not be used as an index below.
    ASSERT_GT(line5, 0);
    // 3 characters for the number, 27 of the 30 letters, 6 blanks and 4 digits make the full 40;
    // the name is cut, not wrapped.
    EXPECT_EQ(l[line5], "05 " + QString(27, u'Á') + QString(6, ' ') + "1232");
    EXPECT_EQ(l[line5].size(), 40);
    // The quantity line ends at column 33: 23 blanks and the 10 characters of the text.
    EXPECT_EQ(l[line5 + 1], QString(33 - 10, ' ') + "2,00 x 616");
    // In these three lines a label of 10 characters is followed by an amount set to the right in
    // 28. The rounding is payable minus total: 1230 - 1232 = -2.
    EXPECT_TRUE(l.contains("Összesen: " + QString(28 - 6, ' ') + "1232.-"));
    EXPECT_TRUE(l.contains("Kerekítés:" + QString(28 - 4, ' ') + "-2.-"));
    EXPECT_TRUE(l.contains("Fizetendő:" + QString(28 - 6, ' ') + "1230.-"));
    EXPECT_EQ(l[l.size() - 2], "Sorbel V24.0.0.999");

    // nullptr means that neither line is printed: 1235 needs no rounding, and the second sale has
    // cash rounding off. For -1232 the payable is -1230, so the rounding is plus 2.
    const struct {
        double total;
        bool cash;
        const char *rounding, *pay;
    } cases[] = {{1235, true, nullptr, nullptr}, {1232, false, nullptr, nullptr},
                 {1233, true, "2.-", "1235.-"},  {-1232, true, "2.-", "-1230.-"},
                 // a half forint goes to the even forint first, as in the change dialog: 952 pays 950
                 {952.5, true, "-2.-", "950.-"}};
    EXPECT_TRUE(BuildReceiptLines(sale(952.5, true)).contains("Összesen: " + QString(28 - 5, ' ') + "952.-"));
    for (const auto &c : cases) {
        const QString text = BuildReceiptLines(sale(c.total, c.cash)).join('\n');
        EXPECT_EQ(text.contains("Kerekítés:"), c.rounding != nullptr) << c.total;
        if (c.rounding) {
            // The dot in an amount would match any character, hence the escape. The closing line
            // break makes sure that nothing follows the amount.
            EXPECT_TRUE(text.contains(QRegularExpression("Kerekítés: +" + QRegularExpression::escape(c.rounding) + "\n")));
            EXPECT_TRUE(text.contains(QRegularExpression("Fizetendő: +" + QRegularExpression::escape(c.pay) + "\n")))
                << text.toStdString();
        }
    }
}

TEST(Receipt, CenterAndControlCharacters)
{
    // (40 - 10) / 2 = 15 blanks go in front and none behind; a text longer than the width is cut
    // to it.
    EXPECT_EQ(CenterText("0123456789", 40), QString(15, ' ') + "0123456789");
    EXPECT_EQ(CenterText(QString(45, 'x'), 40), QString(40, 'x'));
    TReceiptData d = sale(1235, true);
    // The name holds the same three bytes as the cut sequence 1b6430 in the next test, so if they
    // passed through, a product name could work the cutter.
    d.rows[0].cikkszam_nev = "Kés\x1B\x64\x30 \x07\r\nvég";
    // Joined with nothing between, because a line break would itself count as a control character.
    const QString text = BuildReceiptLines(d).join("");
    for (QChar c : text)
        EXPECT_GE(c.unicode(), 0x20) << "control character in the receipt";
}

TEST(Receipt, ControlStringsAndCodePages)
{
    // Make 0 changes its start sequence with the code page, make 1 has the same one for both pages
    // tried. Makes 2 and 3 get neither start nor cut, even with the cutter on.
    const struct {
        int make, page;
        bool cutter;
        const char *start, *cut;
    } cases[] = {
        {0, 0, true, "1b1d74211b4d0d0a", "1b6430"}, {0, 1, false, "1b1d74051b4d0d0a", ""},
        {0, 2, true, "1b1d74051b4d0d0a", "1b6430"}, {0, 3, true, "1b1d74011b4d0d0a", "1b6430"},
        {0, 3, false, "1b1d74011b4d0d0a", ""},      {1, 2, true, "1b401b20011b21010d0a", "1d5601"},
        {1, 0, false, "1b401b20011b21010d0a", ""},  {2, 2, true, "", ""},
        {3, 1, true, "", ""},
    };
    for (const auto &c : cases) {
        TNyomtato p;
        p.marka = c.make;
        p.kodlapkonv = c.page;
        p.cutter = c.cutter;
        p.extrasor = 2;
        const QByteArray raw = ReceiptRawBytes(p, {"Ár"});
        const QByteArray text = ReceiptTextBytes(p, {"Ár"});
        EXPECT_EQ(raw, hex(c.start) + text + hex(c.cut)) << c.make << c.page << c.cutter;
        // The port form adds a line end after the start and another after the cut, and both stay
        // when the sequences are empty.
        EXPECT_EQ(ReceiptPortBytes(p, {"Ár"}), hex(c.start) + "\r\n" + text + hex(c.cut) + "\r\n");
        EXPECT_TRUE(text.endsWith("\r\n \r\n \r\n.\r\n")) << "feed lines, then a dot";
    }
    const QString hu = "ÁÉÍÓŐÖÚŰÜáéíóőöúűü";
    // Code page 850 has no ő or ű, so they share the bytes of ö and ü, in capitals as well. Line
    // ends pass unchanged.
    EXPECT_EQ(ConvertToCp850(hu + "\r\nx"), hex("b590d6e09999e99a9aa082a1a29494a38181") + "\r\nx");
    TNyomtato p;
    const QStringList lines = {"Ő ár", "második", "ű"};
    p.kodlapkonv = 2;
    // The one line end beyond the list belongs to the closing dot; this printer has no feed lines
    // set.
    EXPECT_EQ(ReceiptTextBytes(p, lines).count("\r\n"), lines.size() + 1) << "one printed line per line";
    // Four characters of one byte each and the line end make 6, so left(6) is the whole first
    // line.
    EXPECT_EQ(ReceiptTextBytes(p, lines).left(6), ConvertToCp852("Ő ár") + "\r\n");
    p.kodlapkonv = 3;
    EXPECT_EQ(ReceiptTextBytes(p, lines).left(6), "O ar\r\n");
    p.kodlapkonv = 0;
    EXPECT_EQ(ReceiptTextBytes(p, lines).left(6), hex("d520e1720d0a"));
}

class ReceiptOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseTempDataFolder(dir);
        QDir().mkpath(DataDir);
    }
    QTemporaryDir dir;
    TNyomtato port(const QString &name)
    {
        TNyomtato p;
        p.nyomtipus = 2;
        p.nyomtato_nev = name;
        p.kodlapkonv = 2;
        p.marka = 0;
        p.cutter = true;
        p.extrasor = 3;
        return p;
    }
};

TEST_F(ReceiptOutput, PortIntoFileAndPty)
{
    const QStringList lines = BuildReceiptLines(sale(1232, true));
    TNyomtato p = port("FILE");
    ASSERT_TRUE(PrintReceiptToPort(p, lines));
    QFile f(DataDir + "/FILE");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), ReceiptPortBytes(p, lines));

    int master = -1, slave = -1;
    char name[256];
    ASSERT_EQ(openpty(&master, &slave, name, nullptr, nullptr), 0);
    termios t;
    tcgetattr(slave, &t);
    // Raw mode keeps the terminal from rewriting line ends on the way through, which would make
    // the bytes differ.
    cfmakeraw(&t);
    tcsetattr(slave, TCSANOW, &t);
    {
        // Portok gives the device path for a port name. It has to be in the file before
        // PrintReceiptToPort looks up COM2.
        TIniFile ini(IniPath);
        ini.WriteString("Portok", "COM2", QString::fromLocal8Bit(name));
        ini.UpdateFile();
    }
    p = port("COM2");
    ASSERT_TRUE(PrintReceiptToPort(p, lines));
    const QByteArray want = ReceiptPortBytes(p, lines);
    QByteArray got;
    // Without blocking, an empty terminal returns at once and the loop waits 10 ms, at most 100
    // times. Missing bytes then end in a failed comparison after about a second instead of a hang.
    fcntl(master, F_SETFL, O_NONBLOCK);
    for (int i = 0; i < 100 && got.size() < want.size(); ++i) {
        char buf[4096];
        const ssize_t n = read(master, buf, sizeof buf);
        if (n > 0)
            got.append(buf, n);
        else
            usleep(10000);
    }
    EXPECT_EQ(got, want);
    // Held open until the reading is done: on Linux the master side can report an error once the
    // last slave end is closed.
    close(slave);
    close(master);
}

TEST_F(ReceiptOutput, FailuresAreShownAndOtherNamesNeverOpened)
{
    MessageBoxScript boxes;
    {
        TIniFile ini(IniPath);
        // The folder nodir does not exist, so opening the device has to fail.
        ini.WriteString("Portok", "LPT1", dir.filePath("nodir/lp"));
        ini.UpdateFile();
    }
    EXPECT_FALSE(PrintReceiptToPort(port("LPT1"), {"x"}));
    // A name that is not a known port must be refused before it is used as a path; the next check
    // looks for a file it might have left.
    EXPECT_FALSE(PrintReceiptToPort(port("../../etc/x"), {"x"}));
    EXPECT_FALSE(QFile::exists(dir.filePath("etc/x")));
    EXPECT_FALSE(PrintReceiptRaw(port("Nincs_ilyen_sor"), {"x"}));
    ASSERT_EQ(boxes.shown.size(), 3);
    for (const auto &b : boxes.shown)
        EXPECT_TRUE(b.text.startsWith("Hiba nyomtatás közben:\r\n")) << b.text.toStdString();
}

TEST_F(ReceiptOutput, RawJobReachesCupsQueue)
{
    // Only where a CUPS server answers with a raw queue of the test's own.
    const QString lpstat = QStandardPaths::findExecutable("lpstat");
    if (lpstat.isEmpty() || QProcess::execute(lpstat, {"-r"}) != 0)
        GTEST_SKIP() << "no cupsd";
    GTEST_SKIP() << "cupsd found but no test queue is set up here";
}

TEST_F(ReceiptOutput, GraphicLayout)
{
    TNyomtato p;
    p.betutipus = "Courier New";
    p.betumeret = 10;
    // 100 lines, 4 feed lines and the dot make the 105 lines that are spread over the pages.
    p.extrasor = 4;
    QStringList lines;
    for (int i = 0; i < 100; ++i)
        lines << QString("Sor %1").arg(i);
    const TReportDocument doc = ReceiptGraphicDocument(p, lines);
    ASSERT_EQ(doc.PageCount(), 2) << "105 lines: a new page after 75";
    const auto &first = doc.Pages[0].Items;
    ASSERT_EQ(first.size(), 75);
    // The line height depends on the font in use, so it is measured between the first two items
    // and then expected for all the others.
    const double h = first[1].Rect.top() - first[0].Rect.top();
    EXPECT_GT(h, 5);
    for (int i = 0; i < 75; ++i) {
        EXPECT_DOUBLE_EQ(first[i].Rect.top(), 30 + i * h);
        EXPECT_EQ(first[i].Rect.left(), 2);
    }
    EXPECT_EQ(doc.Pages[1].Items[0].Text, "Sor 75");
    EXPECT_DOUBLE_EQ(doc.Pages[1].Items[0].Rect.top(), 30);
    EXPECT_EQ(doc.Pages[1].Items.size(), 105 - 75);
    EXPECT_EQ(doc.Pages[1].Items.last().Text, ".");
    const QString pdf = dir.filePath("blokk.pdf");
    ASSERT_TRUE(WriteReportPdf(doc, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("%PDF"));
}
