/*
 * Turns a label row, given as a hash of column values, into the text or bytes of the label
 * outputs, and works out the A4 sheet's measures and barcode types. The functions keep no changing
 * state, so the same input gives the same result. LabelOutputOf picks the output from the file
 * extension; command files then go through DymoCommandWords and DymoScriptLine, raw templates
 * through FillLabelTemplate inside RawLabelJobs. LabelCount decides the number of copies for all
 * of them, and the switches decide which fields the command line and the CSV carry.
 */
#include "reports/DymoRules.h"
#include "common/SegedText.h"
#include "platform/ScriptRun.h"
#include "platform/dataset/DisplayFormat.h"
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>
#include <zint.h>

// The keys are looked up with their exact case by the functions below, so "Keszlet" and "Osztaly"
// keep their capitals although the row's columns are lower case. The table is built at the first
// call and lives on, which makes the returned reference lasting.
const std::vector<TLabelSwitch> &LabelSwitches()
{
    static const std::vector<TLabelSwitch> s{
        {"cikkszam", "Cikkszám (vonalkód)", true}, {"cikkszam_nev", "Megnevezés", true},
        {"kategoria", "Kategória", false},         {"kisker_ar", "Nettó ker.ár", false},
        {"mert", "Mértékegység", false},           {"szarmazas", "Származás", true},
        {"mert2ar", "Ár a számított m.egységen", false}, {"mert2", "Számított mért.egység", false},
        {"brutto", "Bruttó ker.ár", true},         {"termekszam", "Termékszám", false},
        {"szin", "Szín", false},                   {"tulajdonos", "Cég neve", true},
        {"Keszlet", "Készlet", true},              {"Osztaly", "Osztály", true}};
    return s;
}

TLabelSwitches DefaultLabelSwitches()
{
    TLabelSwitches sw;
    for (const TLabelSwitch &s : LabelSwitches())
        sw.insert(QString::fromUtf8(s.Key), s.Default);
    return sw;
}

// A missing column, a text that is no number and a negative count also give 0, so the loops and
// copy numbers built on this never see less than 0.
int LabelCount(const TLabelRow &row)
{
    const QVariant v = row.value(QStringLiteral("vkod"));
    return v.isNull() ? 0 : std::max(0, v.toInt());
}

// Fifteen significant digits without trailing zeros: 12.50 gives "12,5" and 12.0 gives "12". NULL
// gives an empty text and a value that is no number comes back unchanged. From 1e15 on, the
// exponent form appears.
QString GeneralNumberText(const QVariant &v)
{
    if (v.isNull() || !v.isValid())
        return QString();
    bool ok = false;
    const double d = v.toDouble(&ok);
    if (!ok)
        return v.toString();
    return QString::number(d, 'g', 15).replace(u'.', u',');
}

namespace {
QString text(const TLabelRow &row, const char *name) { return row.value(QString::fromUtf8(name)).toString(); }

// NULL stays empty instead of being formatted as a zero price.
QString amount(const TLabelRow &row, const char *name, const QString &format)
{
    const QVariant v = row.value(QString::fromUtf8(name));
    if (v.isNull() || !v.isValid())
        return QString();
    return FormatFloat(format, v.toDouble());
}

// A value of the command line: one line, no double quote.
QString clean(QString v)
{
    v.remove(u'"');
    return v;
}

bool on(const TLabelSwitches &sw, const char *key) { return sw.value(QString::fromUtf8(key), false); }
} // namespace

// Fixed words come first, then a pair for each field, then the label file. A switched-on field
// with no value is still passed, as "szin=", whereas the line remark is left out when empty.
QStringList DymoCommandWords(const QString &tool, const QString &printer, const QString &labelFile,
                             const TLabelRow &row, const TLabelSwitches &sw, const QString &owner,
                             const QString &amountFormat)
{
    QStringList w{tool, QStringLiteral("/printer"), clean(printer), QStringLiteral("/tray"), QStringLiteral("0"),
                  QStringLiteral("/copies"), QString::number(LabelCount(row))};
    // Adds two words, for example "/objdata" and "cikkszam=A12". The quote is removed from the
    // value, so 19" becomes 19.
    const auto item = [&](const QString &name, const QString &value) {
        w << QStringLiteral("/objdata") << clean(name + u'=' + value);
    };
    for (const char *f : {"cikkszam", "cikkszam_nev", "kategoria", "szarmazas", "mert"})
        if (on(sw, f))
            item(QString::fromUtf8(f), text(row, f));
    for (const char *f : {"kisker_ar", "brutto"})
        if (on(sw, f))
            item(QString::fromUtf8(f), amount(row, f, amountFormat));
    if (on(sw, "mert2"))
        item(QStringLiteral("mert2"), text(row, "mert2"));
    if (on(sw, "mert2ar"))
        item(QStringLiteral("mert2ar"), amount(row, "mert2ar", amountFormat));
    for (const char *f : {"termekszam", "szin"})
        if (on(sw, f))
            item(QString::fromUtf8(f), text(row, f));
    if (on(sw, "tulajdonos"))
        item(QStringLiteral("tulajdonos"), owner);
    // The switch key and the object name differ here: "Keszlet" turns on the object "db", written
    // in general number form rather than as an amount.
    if (on(sw, "Keszlet"))
        item(QStringLiteral("db"), GeneralNumberText(row.value(QStringLiteral("db"))));
    if (on(sw, "Osztaly"))
        item(QStringLiteral("osztaly"), text(row, "osztaly"));
    // The remark has no switch of its own; having a text is what turns it on.
    if (!text(row, "sormegj").isEmpty())
        item(QStringLiteral("sormegj"), text(row, "sormegj"));
    w << clean(labelFile);
    return w;
}

// For example, é is byte 0x82 in CP852, passes the quoting as character U+0082 and leaves toLatin1
// as 0x82 again. Converting the quoted line straight to Latin-1 would lose letters such as ő,
// which that set lacks.
QByteArray DymoScriptLine(const QStringList &words)
{
    // The code-page bytes ride through the quoting as Latin-1 characters, one a byte.
    QStringList bytes;
    for (const QString &word : words)
        bytes << QString::fromLatin1(ConvertToCp852(word));
    return PlatformScriptLine(bytes).toLatin1();
}

QStringList TicketLines(const TLabelRow &row, const QString &owner)
{
    const QVariant b = row.value(QStringLiteral("brutto"));
    // Empty values keep their line, so each label has the same eight lines in the same places. The
    // name is cut to 20 characters before trimming, and the price is shown without decimals. A
    // count of 2 gives 16 lines.
    const QStringList one{text(row, "cikkszam"),
                          text(row, "kategoria"),
                          text(row, "cikkszam_nev").left(20).trimmed(),
                          text(row, "szin"),
                          b.isNull() ? QString() : FormatFloat(QStringLiteral("##########0"), b.toDouble()),
                          text(row, "sormegj"),
                          owner,
                          QStringLiteral("*** TIKETT VEGE ***")};
    QStringList out;
    for (int i = 0; i < LabelCount(row); ++i)
        out += one;
    return out;
}

namespace {
// The header and the row line both walk this list in this order, which keeps the captions above
// their values.
const char *const csvFields[] = {"cikkszam", "cikkszam_nev", "kategoria", "szarmazas", "mert", "kisker_ar",
                                 "tulajdonos"};
}

QString LabelCsvHeader(const TLabelSwitches &sw)
{
    QString h;
    for (const char *f : csvFields)
        if (on(sw, f))
            h += QString::fromUtf8(f) + u';';
    return h;
}

// Every field, the last one too, ends with a semicolon, as in the header: with cikkszam and mert
// switched on, "cikkszam;mert;" stands above "A12;db;". An empty value keeps its semicolon so that
// later columns do not shift. The owner is no column of the row and comes from the parameter.
QString LabelCsvLine(const TLabelRow &row, const TLabelSwitches &sw, const QString &owner,
                     const QString &amountFormat)
{
    QString line;
    for (const char *f : csvFields) {
        if (!on(sw, f))
            continue;
        const QString name = QString::fromUtf8(f);
        if (name == u"tulajdonos")
            line += owner;
        else if (name == u"kisker_ar")
            line += amount(row, f, amountFormat);
        else
            line += text(row, f);
        line += u';';
    }
    return line;
}

// Only the part from the last dot of the file name counts: "box.v2.gpl" gives RawGpl, "BOX.GPL"
// gives None, and a dot in a folder name has no effect.
TLabelOutput LabelOutputOf(const QString &labelFile)
{
    const QString name = QFileInfo(labelFile).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString ext = dot < 0 ? QString() : name.mid(dot);
    if (ext == u".lwl" || ext == u".label")
        return TLabelOutput::CommandFile;
    if (ext == u".gpl")
        return TLabelOutput::RawGpl;
    if (ext == u".epl")
        return TLabelOutput::RawEpl;
    if (ext == u".xpml")
        return TLabelOutput::RawXpml;
    return TLabelOutput::None;
}

// All lines are filled as one text and split again at the zero character. Because put takes that
// character out of the values, the result has as many lines as the template. The replacements run
// one after another over the whole text, so a value put in early is searched for later
// placeholders too, and changing the order can change the label.
QStringList FillLabelTemplate(const QStringList &lines, const TLabelRow &row, const QString &owner)
{
    QString t = lines.join(QChar(0)); // a separator no value can hold
    const auto put = [&t](const char *placeholder, const QString &value) {
        QString v = value;
        v.replace(QChar(0), u' ');
        t.replace(QString::fromUtf8(placeholder), v, Qt::CaseInsensitive);
    };
    put("[tulajdonos]", owner);
    for (const char *f : {"cikkszam", "cikkszam_nev", "db", "kategoria", "marka", "szarmazas", "mert", "mert2",
                          "termekszam"}) {
        const QString name = QString::fromUtf8(f);
        const QVariant v = row.value(name);
        // The closing bracket is part of the search text, so "[cikkszam]" does not match inside
        // "[cikkszam_nev]", nor "[mert]" inside "[mert2]".
        put(QString(u'[' + name + u']').toUtf8().constData(),
            name == u"db" ? GeneralNumberText(v) : (v.isNull() ? QString() : v.toString()));
    }
    for (const char *f : {"kisker_ar", "brutto", "szin", "szinkod"}) {
        const QString name = QString::fromUtf8(f);
        const QVariant v = row.value(name);
        // The type decides, not the content: a colour code stored as the text "007" stays "007",
        // while general number form would make it "7".
        const bool number = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Int ||
                            v.typeId() == QMetaType::LongLong;
        put(QString(u'[' + name + u']').toUtf8().constData(),
            number ? GeneralNumberText(v) : (v.isNull() ? QString() : v.toString()));
    }
    put("[pld]", QString::number(LabelCount(row)));
    return t.split(QChar(0));
}

// The kinds differ in how the count reaches the printer. With 3 labels, RawGpl repeats the same
// job three times, RawEpl sends one job with a last line "P3", and RawXpml sends one job that
// knows the count only where the template holds "[pld]". Accents are stripped after filling, so
// the values lose theirs too.
QList<QByteArray> RawLabelJobs(TLabelOutput kind, const QStringList &templateLines, const TLabelRow &row,
                               const QString &owner)
{
    QStringList lines = FillLabelTemplate(templateLines, row, owner);
    const int count = LabelCount(row);
    QList<QByteArray> jobs;
    switch (kind) {
    case TLabelOutput::RawGpl: {
        const QByteArray job = TextToCodePage(StripAccents(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                                              "windows-1250");
        for (int i = 0; i < count; ++i)
            jobs << job;
        break;
    }
    case TLabelOutput::RawEpl:
        lines << QStringLiteral("P") + QString::number(count);
        jobs << TextToCodePage(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), "windows-1250");
        break;
    case TLabelOutput::RawXpml:
        jobs << TextToCodePage(StripAccents(lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")),
                               "windows-1250");
        break;
    default:
        break;
    }
    return jobs;
}

// With margins of 10 and 5 mm, 4 columns and a height of 22, the width is 190 / 4 = 47.5 mm and
// the rows are 287 / 22 = 13.05, rounded to 13, giving 52 labels and a preview of 180 by 83
// pixels. Zero columns or zero height give 0 labels instead of a division by zero.
TSheetGeometry SheetGeometry(double sideMargin, double topMargin, int columns, double height,
                             const QString &heightText)
{
    TSheetGeometry g;
    g.LabelWidth = columns == 0 ? 0 : (210 - 2 * sideMargin) / columns;
    const double rows = height == 0 ? 0 : (297 - 2 * topMargin) / height;
    g.Labels = int(std::lround(rows)) * columns;
    g.Summary = FormatFloat(QStringLiteral("####0.00"), g.LabelWidth) + QStringLiteral(" x ") + heightText +
                QStringLiteral(": ") + QString::number(g.Labels) + QStringLiteral(" pcs");
    g.Preview = QSize(int(std::lround(g.LabelWidth * LabelPixelsPerMm)), int(std::lround(height * LabelPixelsPerMm)));
    return g;
}

// In a preview of 180 by 83 the largest position is 165, 68. The inner max keeps the upper bound
// at 0 for a preview under 15 pixels, since clamp needs its upper bound not below the lower one.
QPoint HoldInPreview(QPoint pos, QSize preview)
{
    return QPoint(std::clamp(pos.x(), 0, std::max(0, preview.width() - 15)),
                  std::clamp(pos.y(), 0, std::max(0, preview.height() - 15)));
}

int PrintedBarcodeChoice(int choice) { return choice == 3 || choice == 4 ? 5 : choice; }

const QStringList &BarcodeChoiceCaptions()
{
    static const QStringList c{"Code 2 5 interleaved", "Code 2 5 industrial", "Code 2 5 matrix", "Code39",
                               "Code39 Extended", "Code128A", "Code128B", "Code128C", "Code93",
                               "Code93 Extended", "MSI", "PostNet", "Codabar", "EAN8 (csak szám)",
                               "EAN13 (csak szám)", "UPC A", "UPC E0", "UPC E1"};
    return c;
}

// The map is indexed like BarcodeChoiceCaptions, so the two lists must keep the same order and
// length. An index outside it falls back to Code 128. Both EAN choices share one zint symbology,
// which tells EAN-8 from EAN-13 by the length of the data.
void ZintSymbologyOf(int choice, bool checkDigit, int &symbology, int &option2)
{
    static const int map[] = {BARCODE_C25INTER, BARCODE_C25IND, BARCODE_C25STANDARD, BARCODE_CODE39,
                              BARCODE_EXCODE39, BARCODE_CODE128, BARCODE_CODE128B, BARCODE_CODE128,
                              BARCODE_CODE93,   BARCODE_CODE93,  BARCODE_MSI_PLESSEY, BARCODE_POSTNET,
                              BARCODE_CODABAR,  BARCODE_EANX,    BARCODE_EANX,     BARCODE_UPCA,
                              BARCODE_UPCE,     BARCODE_UPCE};
    symbology = choice >= 0 && choice < int(std::size(map)) ? map[choice] : BARCODE_CODE128;
    option2 = 0;
    // Codes whose check digit is optional take it through option 2.
    if (checkDigit && (choice <= 4 || choice == 10))
        option2 = 1;
}
