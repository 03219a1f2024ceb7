/*
 * Pins down how one article row becomes label output: the words of the printing command, ticket
 * lines, CSV text and raw printer jobs, and how the label file's extension chooses among outputs.
 * The row from article() carries its label count in vkod, and the switches decide which fields are
 * passed on. One test runs the quoted command line through a real shell to see what the tool
 * receives. The last covers the sheet's measurements, the limits for dragged elements and the
 * barcode choices.
 */
#include "reports/DymoRules.h"
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// googletest finds this overload by argument lookup and prints a QString as readable text in
// failure messages. It has to stay in QString's own, global namespace to be found.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// The count goes into vkod, from which the copies, tickets and jobs are taken. mert2 is NULL on
// purpose, so the row also has a field without a value.
TLabelRow article(int count)
{
    return TLabelRow{{"cikkszam", "A001"},   {"cikkszam_nev", "Csavarhúzó készlet"}, {"kategoria", "SZERSZ"},
                     {"szarmazas", "HU"},    {"mert", "DB"},        {"kisker_ar", 2748.03}, {"brutto", 3490.0},
                     {"mert2", QVariant()},  {"mert2ar", 3490.0},   {"termekszam", "T-1"},  {"szin", "Kék"},
                     {"szinkod", "K1"},      {"marka", "BOSCH"},    {"db", 12.5},           {"osztaly", "B"},
                     {"sormegj", "Akció"},   {"vkod", count}};
}
// Groups the digits by blanks and shows no decimals: 3490.0 becomes "3 490".
const QString fmt = "### ### ##0";
} // namespace

TEST(DymoRules, CountThreeGivesOneLineThreeTicketsThreeCsvLinesAndTheRawJobs)
{
    const TLabelSwitches sw = DefaultLabelSwitches();
    const QStringList words = DymoCommandWords("printlabel", "Dymo 450", "/d/cimke.lwl", article(3), sw, "Kft", fmt);
    // Only the switched-on fields appear, so kategoria and szin are absent. The price follows the
    // format, while 12.5 is written with a decimal comma. The label file comes last.
    EXPECT_EQ(words, (QStringList{"printlabel", "/printer", "Dymo 450", "/tray", "0", "/copies", "3",
                                  "/objdata", "cikkszam=A001", "/objdata", "cikkszam_nev=Csavarhúzó készlet",
                                  "/objdata", "szarmazas=HU", "/objdata", "brutto=3 490", "/objdata",
                                  "tulajdonos=Kft", "/objdata", "db=12,5", "/objdata", "osztaly=B", "/objdata",
                                  "sormegj=Akció", "/d/cimke.lwl"}));
    const QStringList ticket = TicketLines(article(3), "Kft");
    // Three tickets of eight lines each. The price stands ungrouped here, as "3490", unlike in the
    // command words.
    ASSERT_EQ(ticket.size(), 24);
    EXPECT_EQ(ticket.mid(0, 8), (QStringList{"A001", "SZERSZ", "Csavarhúzó készlet", "Kék", "3490", "Akció", "Kft",
                                             "*** TIKETT VEGE ***"}));
    EXPECT_EQ(ticket.mid(16, 8), ticket.mid(0, 8));
    EXPECT_EQ(LabelCsvHeader(sw), "cikkszam;cikkszam_nev;szarmazas;tulajdonos;");
    EXPECT_EQ(LabelCsvLine(article(3), sw, "Kft", fmt), "A001;Csavarhúzó készlet;HU;Kft;");

    // Field names in brackets are found whatever their case, so [BRUTTO] gives brutto, and [pld]
    // gives the label count.
    const QStringList tmpl{"N", "A1,\"[cikkszam_nev]\" [BRUTTO] [db]", "[pld]x[tulajdonos]"};
    const QList<QByteArray> gpl = RawLabelJobs(TLabelOutput::RawGpl, tmpl, article(3), "Kft");
    ASSERT_EQ(gpl.size(), 3);
    // Raw jobs drop the accents and end each line with CR LF. This output repeats the job for each
    // label, while the next one sends a single job that closes with the count, P3.
    EXPECT_EQ(gpl[0], QByteArray("N\r\nA1,\"Csavarhuzo keszlet\" 3490 12,5\r\n3xKft\r\n"));
    const QList<QByteArray> epl = RawLabelJobs(TLabelOutput::RawEpl, tmpl, article(3), "Kft");
    ASSERT_EQ(epl.size(), 1);
    EXPECT_TRUE(epl[0].endsWith("\r\nP3\r\n"));
    EXPECT_EQ(RawLabelJobs(TLabelOutput::RawXpml, tmpl, article(3), "Kft").size(), 1);
}

TEST(DymoRules, EverySwitchOffStillGivesPrinterCopiesRemarkAndFile)
{
    TLabelRow r = article(0);
    // A NULL count is read as 0: the command asks for 0 copies and no ticket is made. With an
    // empty switch map a missing switch means off, yet sormegj is still passed.
    r["vkod"] = QVariant(); // NULL count
    EXPECT_EQ(DymoCommandWords("printlabel", "P", "f.label", r, TLabelSwitches(), "", fmt),
              (QStringList{"printlabel", "/printer", "P", "/tray", "0", "/copies", "0", "/objdata", "sormegj=Akció",
                           "f.label"}));
    EXPECT_EQ(TicketLines(r, "").size(), 0);
    r["vkod"] = 1;
    r["cikkszam_nev"] = "Ütvefúró 1200 W koffe ban"; // 25 characters: the ticket keeps 20
    EXPECT_EQ(TicketLines(r, "")[2], "Ütvefúró 1200 W koff");
}

TEST(DymoRules, TheToolGetsEachValueAsOneArgumentAndRunsNothing)
{
    QTemporaryDir dir;
    const QString out = dir.filePath("args"), tool = dir.filePath("tool.sh"), mark = dir.filePath("ran");
    QFile t(tool);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    // Stands in for the printing tool and writes each argument it receives on a line of its own,
    // so the test can count and compare them.
    t.write("for a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + out.toUtf8() + "\"\n");
    t.close();
    t.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TLabelRow r = article(1);
    // Holds the characters a shell would act on: both quotes, two forms of command substitution, a
    // semicolon and a line break. If the shell ran one of the touch commands, the mark file would
    // exist.
    r["cikkszam_nev"] = "O'Hara \"x\" $(touch " + mark + ") `touch " + mark + "`; touch " + mark + " 50% \nB";
    const TLabelSwitches sw{{"cikkszam_nev", true}};
    // Built with another program name just to check that a line break in a value does not split
    // the line; the script below uses the second word list.
    const QByteArray line = DymoScriptLine(DymoCommandWords("/bin/sh", "Print'er", "c.lwl", r, sw, "", fmt));
    QStringList words = DymoCommandWords(tool, "Print'er", "c.lwl", r, sw, "", fmt);
    QFile s(dir.filePath("dymo.cmd"));
    ASSERT_TRUE(s.open(QIODevice::WriteOnly));
    s.write(DymoScriptLine(words) + '\n');
    s.close();
    EXPECT_FALSE(line.contains('\n'));
    EXPECT_EQ(QProcess::execute("/bin/sh", {s.fileName()}), 0);
    QFile o(out);
    ASSERT_TRUE(o.open(QIODevice::ReadOnly));
    const QStringList got = QString::fromLatin1(o.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_FALSE(QFile::exists(mark));
    // Printer, tray and copies with their values make six, the name and the remark with their
    // /objdata four, and the label file is the eleventh.
    ASSERT_EQ(got.size(), 11); // the tool itself is no argument
    EXPECT_EQ(got[1], "Print'er");
    // Double quotes are dropped and the line break becomes a blank, hence the two blanks before B;
    // the rest arrives unchanged.
    EXPECT_EQ(got[7], "cikkszam_nev=O'Hara x $(touch " + mark + ") `touch " + mark + "`; touch " + mark + " 50%  B");
}

TEST(DymoRules, OutputByExtensionCaseIncluded)
{
    // The extension is matched with case and needs its dot: "CIMKE.LWL" and a bare "lwl" both give
    // None.
    const QList<QPair<QString, TLabelOutput>> cases{{"/a/cimke.lwl", TLabelOutput::CommandFile},
                                                   {"x.label", TLabelOutput::CommandFile},
                                                   {"x.gpl", TLabelOutput::RawGpl},
                                                   {"x.epl", TLabelOutput::RawEpl},
                                                   {"x.xpml", TLabelOutput::RawXpml},
                                                   {"CIMKE.LWL", TLabelOutput::None},
                                                   {"x.zpl", TLabelOutput::None},
                                                   {"lwl", TLabelOutput::None}};
    for (const auto &c : cases)
        EXPECT_EQ(LabelOutputOf(c.first), c.second) << c.first.toStdString();
}

TEST(DymoRules, SheetGeometryAndPlaces)
{
    // The 52 pieces are 4 columns of 13 rows. The preview is the label size times 3.78164,
    // rounded: 47.5 gives 179.6, so 180, and 22 gives 83.2, so 83.
    const TSheetGeometry d = SheetGeometry(10, 10, 4, 22, "22");
    EXPECT_EQ(d.Summary, "47,50 x 22: 52 pcs");
    EXPECT_EQ(d.Preview, QSize(180, 83));
    // No columns and no height must give zeros, not a division by zero.
    const TSheetGeometry zero = SheetGeometry(0, 0, 0, 0, "");
    EXPECT_EQ(zero.Summary, "0,00 x : 0 pcs");
    EXPECT_EQ(zero.Preview, QSize(0, 0));
    // An element is kept at least 15 inside the right and bottom edges, 180 - 15 = 165 and 83 - 15
    // = 68, and never left of or above 0. A position within the limits stays as it is.
    EXPECT_EQ(HoldInPreview(QPoint(400, 125), QSize(180, 83)), QPoint(165, 68));
    EXPECT_EQ(HoldInPreview(QPoint(-3, 17), QSize(180, 83)), QPoint(0, 17));
    // Choices 3 and 4 are both printed as 5, while 14 stays itself.
    EXPECT_EQ(PrintedBarcodeChoice(3), 5);
    EXPECT_EQ(PrintedBarcodeChoice(4), 5);
    EXPECT_EQ(PrintedBarcodeChoice(14), 14);
    EXPECT_EQ(BarcodeChoiceCaptions().size(), 18);
}
