/*
 * Keeps the workstation's receipt printer list in a CSV file, lays a receipt out as text lines and
 * prints it through one of three outputs. PrintReceipt takes the finished lines, loads the
 * printer's row and, unless printing is direct, lets the cashier choose in the preview. The row's
 * nyomtipus then picks the way out: report pages, a raw print job, or bytes written to a port. The
 * outputs add the feed lines themselves, so callers pass lines without them.
 */
#include "countersale/Nyomtato.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "countersale/CashRound.h"
#include "countersale/NyomtatKep.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/Application.h"
#include "platform/IniFile.h"
#include "platform/RawPrinter.h"
#include "platform/dataset/MemTable.h"
#include "platform/report/Report.h"
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>

namespace Sorbel {

// The position in each of these three lists is the code stored in a printer's row, so reordering
// or inserting entries changes the meaning of saved lists. New entries belong at the end.
const QStringList PrintTypeNames = {QStringLiteral("Windows nyomtatás (grafikus)"),
                                    QStringLiteral("Windows nyomtatás (szöveges)"),
                                    QStringLiteral("Direkt nyomtatás (Port)")};
const QStringList CodePageNames = {"Windows1250", "PC850", "PC852", "PC437"};
const QStringList MakeNames = {"Star", "Samsung", "Elzab", QStringLiteral("Egyéb nyomtató")};

int ReceiptPortTimeoutMs = 10000;

namespace {
const char *const ErrorText = "Hiba nyomtatás közben:\r\n";

void showPrintError(const QString &reason) { ShowErrorBox(QString::fromUtf8(ErrorText) + reason); }

QString nameOf(const QStringList &names, int code) { return code >= 0 && code < names.size() ? names[code] : QString(); }

} // namespace

// Copies the rows out, sorts the copies and refills the table. Column 0 has to stay the number,
// which DefineReceiptPrinterFields adds first. The sort is stable: numbers 2, 1, 2 become 1, 2, 2
// with both rows numbered 2 in their old order.
void SortReceiptPrinterList(TMemTable &t)
{
    QList<QVariantList> rows;
    for (t.First(); !t.Eof(); t.Next()) {
        QVariantList r;
        for (int i = 0; i < t.FieldCount(); ++i)
            r << t.Fields(i)->Value();
        rows << r;
    }
    std::stable_sort(rows.begin(), rows.end(),
                     [](const QVariantList &a, const QVariantList &b) { return a[0].toInt() < b[0].toInt(); });
    t.EmptyTable();
    for (const QVariantList &r : rows)
        t.AppendRecord(r);
    t.First();
}

QString ReceiptPrinterFile() { return DataDir + QStringLiteral("/Nyomtato.csv"); }

void DefineReceiptPrinterFields(TMemTable &t)
{
    t.Close();
    t.DeleteFields();
    t.AddField("nyomtato", TFieldType::Integer);
    t.AddField("nyomtato_nev", TFieldType::String, 50);
    t.AddField("nyomtipus", TFieldType::Integer);
    t.AddField("kodlapkonv", TFieldType::Integer);
    t.AddField("betutipus", TFieldType::String, 20);
    t.AddField("betumeret", TFieldType::Integer);
    t.AddField("szeles", TFieldType::Integer);
    t.AddField("extrasor", TFieldType::Integer);
    t.AddField("marka", TFieldType::Integer);
    t.AddField("cutter", TFieldType::Boolean);
    t.AddField("nyomtipus_nev", TFieldType::String, 50);
    t.AddField("kodlapkonv_nev", TFieldType::String, 50);
    t.AddField("marka_nev", TFieldType::String, 50);
    t.CreateTable();
}

namespace {
// Why the list's text cannot be a printer list; empty when it can be read.
QString csvProblem(const QString &text)
{
    // openedAt keeps the line of the last opening quote: an unclosed one swallows the rest of the
    // text, and its start is the useful place to report.
    int line = 1, openedAt = 0;
    bool inQuotes = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\n')
            ++line;
        if (c != u'"')
            continue;
        // Inside quotes a doubled quote is one literal character and does not close the value: in
        // "a""b" the middle pair is skipped and the last quote closes.
        if (inQuotes && i + 1 < text.size() && text[i + 1] == u'"') {
            ++i;
            continue;
        }
        inQuotes = !inQuotes;
        if (inQuotes)
            openedAt = line;
    }
    if (inQuotes)
        return QStringLiteral("a(z) %1. sorban egy idézőjel (\") nincs lezárva").arg(openedAt);
    const QString head = text.section(u'\n', 0, 0).trimmed();
    if (!head.split(u',').contains(QStringLiteral("\"nyomtato\"")) && !head.split(u',').contains(QStringLiteral("nyomtato")))
        return QStringLiteral("az első sora nem a lista oszlopainak neve (hiányzik a \"nyomtato\" oszlop)");
    return QString();
}
} // namespace

// A missing or blank file is a valid empty list and returns true. The failures found here meet at
// the shared tail, which empties the table and words the message, so a new check only has to set
// reason.
bool LoadReceiptPrinterList(TMemTable &t, QString *error)
{
    DefineReceiptPrinterFields(t);
    QFile f(ReceiptPrinterFile());
    if (!f.exists())
        return true;
    const QFileInfo info(f);
    QString reason;
    if (info.isDir())
        reason = QStringLiteral("ezen a néven egy mappa áll, nem fájl");
    else if (!f.open(QIODevice::ReadOnly))
        reason = info.isReadable() ? f.errorString() : QStringLiteral("nincs olvasási jog a fájlhoz");
    else {
        const QByteArray data = f.readAll();
        if (data.trimmed().isEmpty())
            return true;
        reason = csvProblem(QString::fromUtf8(data));
        if (reason.isEmpty()) {
            try {
                t.LoadFromCsv(data);
                SortReceiptPrinterList(t);
                return true;
            } catch (const std::exception &e) {
                reason = QStringLiteral("hibás érték: ") + QString::fromUtf8(e.what());
            }
        }
    }
    // LoadFromCsv may have added rows before it threw; defining the fields again leaves an empty
    // table.
    DefineReceiptPrinterFields(t);
    // The sentence below adds its own full stop, so those ending a system message are cut.
    while (reason.endsWith(u'.'))
        reason.chop(1);
    if (error)
        *error = QStringLiteral("A nyomtatók listája nem olvasható (%1): %2.")
                     .arg(QDir::toNativeSeparators(f.fileName()), reason);
    return false;
}

bool SaveReceiptPrinterList(const TMemTable &t, QString *error)
{
    QFile f(ReceiptPrinterFile());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    t.SaveToCsv(f);
    return f.error() == QFileDevice::NoError;
}

void FillReceiptPrinterNames(TMemTable &t)
{
    t.FieldByName("nyomtipus_nev")->SetValue(nameOf(PrintTypeNames, t.FieldByName("nyomtipus")->AsInteger()));
    t.FieldByName("kodlapkonv_nev")->SetValue(nameOf(CodePageNames, t.FieldByName("kodlapkonv")->AsInteger()));
    t.FieldByName("marka_nev")->SetValue(nameOf(MakeNames, t.FieldByName("marka")->AsInteger()));
}

// Searches a freshly loaded list by number. p is filled only after Locate has put the table on the
// row, which the lambdas below then read.
bool LoadReceiptPrinter(int n, TNyomtato &p)
{
    if (!QFile::exists(ReceiptPrinterFile()))
        return false;
    TMemTable t;
    if (!LoadReceiptPrinterList(t, nullptr) || !t.Locate("nyomtato", n))
        return false;
    const auto s = [&](const char *f) { return t.FieldByName(f)->AsString(); };
    const auto i = [&](const char *f) { return t.FieldByName(f)->AsInteger(); };
    p.nyomtato = i("nyomtato");
    p.nyomtato_nev = s("nyomtato_nev");
    p.nyomtipus = i("nyomtipus");
    p.kodlapkonv = i("kodlapkonv");
    p.betutipus = s("betutipus");
    p.betumeret = i("betumeret");
    p.szeles = i("szeles");
    p.extrasor = i("extrasor");
    p.marka = i("marka");
    p.cutter = t.FieldByName("cutter")->AsBoolean();
    p.nyomtipus_nev = s("nyomtipus_nev");
    p.kodlapkonv_nev = s("kodlapkonv_nev");
    p.marka_nev = s("marka_nev");
    return true;
}

// ---------------------------------------------------------------------------------------------

QString BlankControls(const QString &text)
{
    QString s = text;
    // The two separators are not in the control category, so they are named apart. Characters are
    // replaced one for one, which keeps the text's length.
    for (QChar &c : s)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return s;
}

// Pads on the left only. Both halves are integer divisions: 7 characters in a width of 40 get 20 -
// 3 = 17 blanks. Text longer than the width is cut.
QString CenterText(const QString &text, int width)
{
    if (text.size() > width)
        return text.left(width);
    return QString(qMax(0, width / 2 - int(text.size()) / 2), u' ') + text;
}

QStringList BuildReceiptLines(const TReceiptData &d)
{
    const auto whole = [](double v) { return QString::number(qRound64(v)); };
    const auto money = [&](double v) { return whole(v) + QStringLiteral(".-"); };
    QStringList l;
    l << QString();
    l << CenterText(BlankControls(d.owner), 40) << CenterText(BlankControls(d.ownerTown), 40)
      << CenterText(BlankControls(d.ownerAddress), 40);
    l << QString();
    l << QStringLiteral("No   : ") + BlankControls(d.number);
    l << QStringLiteral("Dátum: ") + d.datum.toString("yyyy.MM.dd");
    l << QString();
    for (const TReceiptRow &r : d.rows) {
        // Row number 2, blank 1, name 27 and amount 10 fill 40 characters; row 3 starts with 03.
        // Quantity and unit price go on a second line, right-aligned to column 33.
        l << QStringLiteral("%1").arg(r.sor, 2, 10, QChar(u'0')) + u' ' +
                 VarToFixedWidth(BlankControls(r.cikkszam_nev), 27) + VarPadLeft(whole(r.brutto), 10);
        l << VarPadLeft(FormatFloat(QStringLiteral("#######0.00"), r.db) + QStringLiteral(" x ") + whole(r.brutear), 33);
    }
    l << QString();
    // The whole forints that the rounding lines below start from, so the three lines add up.
    l << QStringLiteral("Összesen: ") + VarPadLeft(money(std::nearbyint(d.total)), 28);
    if (d.cashRounding) {
        // Signed amounts: a return pays back the rounded sum, and the cashier sees which way. The
        // change dialog pays the same amount: both round through CashPayable.
        const double m = std::nearbyint(d.total);
        // With a total of 1003 and a CashPayable result of 1005, diff is 2 and the two lines show
        // 2.- and 1005.-. Without a difference neither is printed.
        const int pay = CashPayable(d.total);
        const int diff = pay - int(m);
        if (diff != 0) {
            // These labels are 10 characters long, like that of the total above, so the amounts
            // end in the same column, 38.
            l << QStringLiteral("Kerekítés:") + VarPadLeft(QString::number(diff) + QStringLiteral(".-"), 28);
            l << QStringLiteral("Fizetendő:") + VarPadLeft(money(pay), 28);
        }
    }
    l << QString() << QString();
    l << QStringLiteral("Sorbel V24.0.0.999");
    l << BlankControls(d.makerAddress);
    return l;
}

QByteArray ConvertToCp850(const QString &text)
{
    // The tables run in parallel: the character at position i of from becomes byte i of to, so Á
    // at 0 gives 0xB5. Both hold 18 entries and have to be changed together.
    static const QString from = QStringLiteral("ÁÉÍÓŐÖÚŰÜáéíóőöúűü");
    static const unsigned char to[] = {0xB5, 0x90, 0xD6, 0xE0, 0x99, 0x99, 0xE9, 0x9A, 0x9A,
                                       0xA0, 0x82, 0xA1, 0xA2, 0x94, 0x94, 0xA3, 0x81, 0x81};
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const qsizetype i = from.indexOf(c);
        if (i >= 0)
            out.append(char(to[i]));
        else
            out.append(TextToCodePage(QString(c), "windows-1250"));
    }
    return out;
}

QString GetDefaultPrinterName()
{
    try {
        return QPrinterInfo::defaultPrinterName();
    } catch (...) {
        return QString();
    }
}

// The closing dot is added even when extrasor is 0, so the result is never empty and the graphic
// document has at least one page.
QStringList WithFeedLines(const TNyomtato &p, const QStringList &lines)
{
    QStringList l = lines;
    for (int i = 0; i < p.extrasor; ++i)
        l << QStringLiteral(" ");
    l << QStringLiteral(".");
    return l;
}

// The bytes sent before the text, chosen by make; makes other than 0 and 1 get none. For make 0
// the middle byte follows kodlapkonv: 0 gives 0x21, 3 gives 0x01, the rest 0x05. The number after
// each literal is its byte count and must follow any change to it.
QByteArray ReceiptStartString(const TNyomtato &p)
{
    if (p.marka == 0) {
        const char page = p.kodlapkonv == 0 ? 0x21 : p.kodlapkonv == 3 ? 0x01 : 0x05;
        return QByteArray("\x1B\x1D\x74", 3) + page + QByteArray("\x1B\x4D\x0D\x0A", 4);
    }
    if (p.marka == 1)
        return QByteArray("\x1B\x40\x1B\x20\x01\x1B\x21\x01\x0D\x0A", 10);
    return QByteArray();
}

QByteArray ReceiptCutString(const TNyomtato &p)
{
    if (!p.cutter)
        return QByteArray();
    if (p.marka == 0)
        return QByteArray("\x1B\x64\x30", 3);
    if (p.marka == 1)
        return QByteArray("\x1D\x56\x01", 3);
    return QByteArray();
}

// Controls are blanked before the conversion, which leaves the CR LF added below as the only line
// breaks. An unknown kodlapkonv is sent as Windows-1250, like 0.
QByteArray ReceiptTextBytes(const TNyomtato &p, const QStringList &lines)
{
    QByteArray out;
    for (const QString &raw : WithFeedLines(p, lines)) {
        const QString line = BlankControls(raw);
        switch (p.kodlapkonv) {
        case 1: out += ConvertToCp850(line); break;
        case 2: out += ConvertToCp852(line); break;
        case 3: out += TextToCodePage(StripAccents(line), "windows-1250"); break;
        default: out += TextToCodePage(line, "windows-1250"); break;
        }
        out += "\r\n";
    }
    return out;
}

QByteArray ReceiptRawBytes(const TNyomtato &p, const QStringList &lines)
{
    return ReceiptStartString(p) + ReceiptTextBytes(p, lines) + ReceiptCutString(p);
}

QByteArray ReceiptPortBytes(const TNyomtato &p, const QStringList &lines)
{
    // The port output ends the start and the cut string with a line break as well.
    return ReceiptStartString(p) + "\r\n" + ReceiptTextBytes(p, lines) + ReceiptCutString(p) + "\r\n";
}

// Measures one line height with the printer's font, then fills pages in steps of 75 lines: 80
// lines, feed lines included, make pages of 75 and 5.
TReportDocument ReceiptGraphicDocument(const TNyomtato &p, const QStringList &lines)
{
    QFont font(p.betutipus.isEmpty() ? QStringLiteral("Courier New") : p.betutipus);
    font.setPointSizeF(p.betumeret > 0 ? p.betumeret : 10);
    QImage unitDevice(1, 1, QImage::Format_RGB32); // one pixel a report unit (1/72 inch)
    unitDevice.setDotsPerMeterX(qRound(72 / 0.0254));
    unitDevice.setDotsPerMeterY(qRound(72 / 0.0254));
    const QFontMetricsF fm(font, &unitDevice);
    const double h = fm.height();
    const QStringList all = WithFeedLines(p, lines);
    TReportDocument doc;
    doc.Title = ApplicationTitle();
    doc.Paper = TPaperKind::PrinterPaper;
    // Room for the top offset of 30, 75 lines and a spare one. With h = 12 that is 30 + 912 = 942
    // units, about 332.3 mm, rounded up to 333.
    doc.PaperMm = QSizeF(80, std::ceil((30 + 76 * h) / ReportUnitsPerMm));
    for (int start = 0; start < all.size(); start += 75) {
        TReportPage page;
        for (int i = 0; i < 75 && start + i < all.size(); ++i) {
            TRenderItem it;
            it.Text = BlankControls(all[start + i]);
            it.Name = QStringLiteral("line");
            it.FontFamily = font.family();
            it.FontSize = font.pointSizeF();
            it.Rect = QRectF(2, 30 + i * h, 80 * ReportUnitsPerMm - 4, h);
            it.Flags = Qt::AlignLeft | Qt::AlignTop;
            page.Items << it;
        }
        doc.Pages << page;
    }
    return doc;
}

// The trimmed, upper-case name is also the key read from the settings. Port names count from 1 and
// devices from 0, so lpt2 defaults to /dev/lp1. LPT4 matches neither pattern and gives the empty
// result.
QString ReceiptPortDevice(const QString &port)
{
    const QString name = port.trimmed().toUpper();
    if (name == QLatin1String("FILE"))
        return DataDir + QStringLiteral("/FILE");
    static const QRegularExpression lpt(QStringLiteral("^LPT([1-3])$")), com(QStringLiteral("^COM([1-6])$"));
    const TIniFile ini(IniPath);
    if (const auto m = lpt.match(name); m.hasMatch())
        return ini.ReadString("Portok", name, QStringLiteral("/dev/lp%1").arg(m.captured(1).toInt() - 1));
    if (const auto m = com.match(name); m.hasMatch())
        return ini.ReadString("Portok", name, QStringLiteral("/dev/ttyS%1").arg(m.captured(1).toInt() - 1));
    return QString();
}

bool PrintReceiptGraphic(const TNyomtato &p, const QStringList &lines)
{
    QString error;
    const QString name = ResolvePrinterName(p.nyomtato_nev, InstalledPrinterNames(), DefaultPrinterName());
    if (!PrintReportDocument(ReceiptGraphicDocument(p, lines), name, 1, &error)) {
        showPrintError(error);
        return false;
    }
    return true;
}

bool PrintReceiptRaw(const TNyomtato &p, const QStringList &lines)
{
    QString error;
    if (!SendRawPrintJob(p.nyomtato_nev, ApplicationTitle(), ReceiptRawBytes(p, lines), &error)) {
        showPrintError(error);
        return false;
    }
    return true;
}

bool PrintReceiptToPort(const TNyomtato &p, const QStringList &lines)
{
    // Only the ports of the list and the FILE of the data folder: a name never opens another path.
    const QString device = ReceiptPortDevice(p.nyomtato_nev);
    if (device.isEmpty()) {
        showPrintError(QStringLiteral("Ismeretlen port: %1").arg(BlankControls(p.nyomtato_nev)));
        return false;
    }
    const bool isFile = p.nyomtato_nev.trimmed().toUpper() == QLatin1String("FILE");
    QString error;
    if (!WriteToPrinterPort(device, ReceiptPortBytes(p, lines), isFile, ReceiptPortTimeoutMs, &error)) {
        showPrintError(error);
        return false;
    }
    return true;
}

static bool printBy(const TNyomtato &p, const QStringList &lines)
{
    switch (p.nyomtipus) {
    case 0: return PrintReceiptGraphic(p, lines);
    case 1: return PrintReceiptRaw(p, lines);
    case 2: return PrintReceiptToPort(p, lines);
    default: return false;
    }
}

// Direct printing skips the dialog and returns false in any case, so true means that the preview
// was accepted. When row n is missing, Setup gets null.
bool PrintReceipt(int n, const QStringList &lines, bool direct, QWidget *owner)
{
    TNyomtato p;
    const bool found = LoadReceiptPrinter(n, p);
    if (direct) {
        printBy(p, lines);
        return false;
    }
    Tfrm_NyomtatKep w(owner);
    w.Setup(n, found ? &p : nullptr, lines);
    if (w.exec() != QDialog::Accepted)
        return false;
    // The cashier may have picked another printer, so p is read again for the dialog's selection;
    // without this the receipt would go out on printer n.
    LoadReceiptPrinter(w.SelectedPrinter(), p);
    printBy(p, lines);
    return true;
}

} // namespace Sorbel
