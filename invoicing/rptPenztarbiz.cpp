/*
 * Makes the cash receipt voucher of one invoice, two copies on an A4 page with a line between
 * them. PrintCashVoucher first has the database give the voucher number, then builds the report
 * and loads it. The constructor lays out both halves with empty value labels whose names end in
 * the copy number. OpenData reads the invoice's row into members, derives figures and words from
 * the same rounded amount, and puts them into the labels by name.
 */
#include "invoicing/rptPenztarbiz.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <cmath>

// Rounds to a whole number first and takes the cash rounding from that: 1002.5 becomes 1002, and a
// delta of -2 then makes it 1000. An infinite or NaN gross gives 0.
double CashVoucherAmount(double gross)
{
    if (!std::isfinite(gross))
        return 0;
    const double whole = std::nearbyint(gross); // the default rounding mode sends a half to the even
    return whole + CashRoundingDelta(whole);
}

namespace {
// A missing currency counts as forint; case and outer spaces do not matter, so " huf " is forint
// too.
bool IsForint(const QString &currency)
{
    const QString c = currency.trimmed().toUpper();
    return c.isEmpty() || c == QLatin1String("HUF");
}
} // namespace

QString CashVoucherWords(double amount, const QString &currency)
{
    if (IsForint(currency))
        return AmountToWords(amount);
    // Counting in whole hundredths keeps the two parts in step: 12.34 gives 1234, so 12 and 34,
    // while 1.999 gives 200, so 2 and no cents. fabs takes the sign off and it comes back as a
    // word, except where the amount rounds to zero, as -0.001 does.
    const qint64 hundredths = qint64(std::llround(std::fabs(amount) * 100));
    const qint64 whole = hundredths / 100, cents = hundredths % 100;
    QString words = (amount < 0 && hundredths > 0 ? QStringLiteral("mínusz ") : QString()) +
                    AmountToWords(double(whole));
    if (cents > 0)
        words += QStringLiteral(" egész ") + AmountToWords(double(cents)) + QStringLiteral(" század");
    return words;
}

int GiveCashVoucherNumber(int invoice)
{
    // The procedure leaves the number in a session variable that the next statement reads, so both
    // must run on the same connection.
    ExecSql(QStringLiteral("CALL sp_penztarbiz(%1, @tarnix_penztarbiz);").arg(invoice));
    return SelectInt(QStringLiteral("SELECT @tarnix_penztarbiz;"));
}

namespace {
// Height of one half in report units: two fit between the margins of an A4 page.
constexpr double HalfHeight = 380;
// An A4 page is 210 mm wide; less the 10 mm margins on the left and right, 190 mm remain.
constexpr double Width = 190 * ReportUnitsPerMm;
} // namespace

TqrPenztarbiz::TqrPenztarbiz(int invoice) : TReport(QStringLiteral("QrPenztarbiz")), m_invoice(invoice)
{
    ReportTitle = QStringLiteral("Bevételi pénztárbizonylat");
    Formatters = ProgramReportFormatters();
    FontFamily = QStringLiteral("Arial");
    FontSize = 9;
    Page.Paper = TPaperKind::A4;
    Page.LeftMargin = Page.RightMargin = Page.TopMargin = Page.BottomMargin = 10;
    TReportBand *band = Title();
    // The title band holds both copies: 2 * 380 + 10 = 770 units. The first takes 0 to 380, the
    // second starts at 390, and the line at 384 lies in the gap.
    band->Height = 2 * HalfHeight + 10;
    buildHalf(1, 0);
    band->AddLine("qrVagas", 0, HalfHeight + 4, Width);
    buildHalf(2, HalfHeight + 10);
    // Runs while the value labels are still empty, so the invoice's data, filled in later, does
    // not pass through the translation here.
    TranslateReport(*this);
}

void TqrPenztarbiz::buildHalf(int copy, double top)
{
    TReportBand *b = Title();
    const QString n = QString::number(copy);
    // y counts from the top of the half, and top is added here. Frames and lines go to the band
    // directly, so their calls must add top themselves.
    auto label = [&](const char *name, const QString &caption, double left, double y, double width = 0,
                     double height = 13) {
        return b->AddLabel(QString::fromLatin1(name) + n, caption, left, top + y, width, height);
    };
    // values are filled by OpenData; they are data, never translated
    auto value = [&](const char *name, double left, double y, double width, double height = 13) {
        TReportElement *e = b->AddLabel(QString::fromLatin1(name) + n, QString(), left, top + y, width, height);
        e->Tag = 999;
        return e;
    };
    label("lblCim", QStringLiteral("Bevételi pénztárbizonylat"), 0, 0, 300, 20)->SetFont(14, true);
    label("lblPeldany", QStringLiteral("%1. példány").arg(copy), Width - 100, 0, 100)->Alignment = Qt::AlignRight;
    value("qrPenztarbiz", 320, 0, 120, 20)->SetFont(14, true);
    value("qrTulajdonos", 0, 26, 300)->Bold = true;
    label("lblKiallitoPh", QStringLiteral("Kiállító (ph)"), 0, 40, 120)->FontSize = 7;
    label("lblKelt", QStringLiteral("Kelt:"), 250, 26, 30);
    value("qrKelt", 282, 26, 100);
    b->AddFrame(QStringLiteral("qrOsszegKeret") + n, Width - 130, top + 22, 130, 22);
    value("qrOsszegFej", Width - 126, 26, 122)->Alignment = Qt::AlignRight;

    label("lblBefizetes", QStringLiteral("A pénztárba befizetés az alábbiak szerint:"), 0, 64, 400);
    struct TCol {
        const char *name, *caption;
        double left, width;
    };
    // Captions are set in by 2 units on each side, and the last column takes the rest of the
    // width. No value is placed under the first two columns.
    const TCol cols[] = {{"lblJogcim", "Készpénzforgalmi jogcím", 0, 112},
                         {"lblSzamlaszam", "Könyvelési számlaszám", 112, 112},
                         {"lblSzoveg", "Szöveg", 224, 200},
                         {"lblOsszeg", "Összeg", 426, Width - 426}};
    // The table runs from 80 to 152 within the half: captions above the rule at 100, one entry
    // down to the rule at 134, the total below it.
    b->AddFrame(QStringLiteral("qrTablaKeret") + n, 0, top + 80, Width, 72);
    for (const TCol &c : cols) {
        TReportElement *e = label(c.name, QString::fromUtf8(c.caption), c.left + 2, 84, c.width - 4);
        e->SetFont(7.5, true);
        // Only the amount column starts past 400, so it alone is aligned right, like its values.
        if (c.left > 400)
            e->Alignment = Qt::AlignRight;
    }
    b->AddLine(QStringLiteral("qrTablaVonal") + n, 0, top + 100, Width);
    TReportElement *text = value("qrSzoveg", 226, 104, 196, 26);
    // The height of 26 is twice the usual 13, which leaves room for a second line when a long text
    // wraps.
    text->WordWrap = true;
    value("qrOsszeg", 428, 104, Width - 432)->Alignment = Qt::AlignRight;
    b->AddLine(QStringLiteral("qrOsszesenVonal") + n, 0, top + 134, Width);
    label("lblOsszesen", QStringLiteral("Összesen:"), 226, 137, 100)->Bold = true;
    TReportElement *sum = value("qrOsszesen", 428, 137, Width - 432);
    sum->Alignment = Qt::AlignRight;
    sum->Bold = true;

    label("lblAzaz", QStringLiteral("Azaz"), 0, 162, 30);
    TReportElement *words = value("qrBetuvel", 32, 162, 420, 26);
    words->WordWrap = true;
    label("lblForintot", QStringLiteral("Forintot"), 456, 162, 60);

    const struct {
        const char *name, *caption;
        double left, y;
    } signs[] = {{"lblKiallito", "Kiállító:", 0, 210},     {"lblEllenor", "Ellenőr:", 135, 210},
                 {"lblUtalvanyozo", "Utalványozó", 270, 210}, {"lblKonyvelo", "Könyvelő", 405, 210},
                 {"lblPenztaros", "Pénztáros:", 0, 250},  {"lblMelleklet", "Melléklet:", 270, 250}};
    for (const auto &s : signs)
        label(s.name, QString::fromUtf8(s.caption), s.left, s.y, 130);
    b->AddLine(QStringLiteral("qrAlairasVonal") + n, 0, top + 300, 300);
    label("lblBefizeto", QStringLiteral("Az összeg befizetőjének aláírása, személyi igazolvány száma"), 0, 303, 320)
        ->FontSize = 7;

    auto small = [](TReportElement *e) {
        e->FontSize = 7;
        e->Tag = 999;
        return e;
    };
    small(b->AddSysData(QStringLiteral("qrDatumIdo") + n, TSysDataKind::DateTime, QString(), 0, top + 340, 100));
    small(label("lblProgram", QStringLiteral("Tarnix"), 105, 340, 40));
    small(label("lblWeb", QString(), 150, 340, 200));
}

void TqrPenztarbiz::OpenData()
{
    TQuery q;
    q.SQL = QStringList{"SELECT * FROM vw_penztarbiz", "WHERE szla=:pszla;"};
    q.ParamByName("pszla").SetValue(m_invoice);
    q.Open();
    // With no row the members get number 0, HUF, amount 0, an empty text and an invalid date; the
    // labels are still filled, with number and date blank.
    const bool found = !q.IsEmpty();
    VoucherNumber = found ? q.FieldByName("penztarbiz")->AsInteger() : 0;
    Currency = found && !IsForint(q.FieldByName("vat")->AsString()) ? q.FieldByName("vat")->AsString().trimmed()
                                                                     : QStringLiteral("HUF");
    const bool forint = IsForint(Currency);
    // Cash in forints is paid to the 5; another currency to its cent.
    const double gross = found ? q.FieldByName("brutto")->AsFloat() : 0;
    // In another currency a gross of 12.346 becomes 12.35: times 100 it is 1234.6, rounded 1235,
    // divided back.
    Amount = !found ? 0 : forint ? CashVoucherAmount(gross) : std::round(gross * 100) / 100;
    Text = found ? q.FieldByName("szlastr")->AsString() + QStringLiteral(", ") + q.FieldByName("ugyfel_nev")->AsString()
                 : QString();
    PaidOn = found ? q.FieldByName("dat_fizetve")->AsDate() : QDate();
    q.Close();
    const QString issuer = SelectStr(QStringLiteral("SELECT tulajdonos FROM tulajdonos LIMIT 1;"));

    // The program's own format serves forints, and a blank one falls back to whole numbers.
    // Another currency replaces it with two decimals, as its amount keeps the cents.
    QString format = Beall.ProgramSettings.formatft;
    if (format.trimmed().isEmpty())
        format = QStringLiteral("### ### ##0");
    if (!forint)
        format = QStringLiteral("### ### ##0.00");
    const QString figures = FormatFloat(format, Amount) + (forint ? QString() : QLatin1Char(' ') + Currency);
    const QString words = CashVoucherWords(Amount, Currency);
    auto set = [this](const char *name, int copy, const QString &caption) {
        // A name that is not found is passed over without a message, so a label renamed in
        // buildHalf must be renamed here too.
        if (TReportElement *e = FindElement(QString::fromLatin1(name) + QString::number(copy)))
            e->Caption = caption;
    };
    for (int copy = 1; copy <= 2; ++copy) {
        set("qrPenztarbiz", copy, VoucherNumber > 0 ? QString::number(VoucherNumber) : QString());
        set("qrTulajdonos", copy, issuer);
        set("qrKelt", copy, PaidOn.isValid() ? PaidOn.toString(QStringLiteral("yyyy.MM.dd")) : QString());
        set("qrSzoveg", copy, Text);
        // The voucher has a single entry, so the box at the top, the row and the total show the
        // same figures.
        for (const char *name : {"qrOsszegFej", "qrOsszeg", "qrOsszesen"})
            set(name, copy, figures);
        set("qrBetuvel", copy, words);
        // the words name another currency after them in place of "Forintot"
        if (!forint)
            if (TReportElement *e = FindElement(QStringLiteral("lblForintot") + QString::number(copy))) {
                e->Caption = Currency;
                e->Tag = 999;
            }
    }
}

void PrintCashVoucher(int invoice, bool print)
{
    // Comes before OpenData, so that the row read there can already carry the number.
    GiveCashVoucherNumber(invoice);
    TqrPenztarbiz report(invoice);
    report.OpenData();
    if (print)
        report.Print();
    else
        report.PreviewModeless(QApplication::activeWindow());
}
