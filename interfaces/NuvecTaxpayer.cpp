#include "interfaces/Nuvec.h"

#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "stockdocs/Kozos.h"

#include <QHash>

namespace {
// Company-form words of the registered name, shortened the way invoices print them.
const char *const LegalFormsFrom = "Zártkörűen Működő Részvénytársaság;Korlátolt Felelősségű Társaság;"
                                   "Betéti Társaság;Korlátolt Felelösségü Társaság;Szolgáltató És Kereskedelmi;"
                                   "Kereskedelmi És Szolgáltató;Ipari Szolgáltató";
const char *const LegalFormsTo = "Zrt;Kft;Bt;Kft;;;";

QString Tag(const char *name, const QString &answer)
{
    return XmlTagTextNoNs(QString::fromLatin1(name), answer);
}

// The answer's texts may be longer than the columns they go into on the customer and on the
// invoice: each is cut to the shortest of those columns, so no write of them fails.
void FitColumns(TAdoszam &d)
{
    QHash<QString, int> width;
    QStringList rows;
    FillStringList(rows, "SELECT CONCAT(COLUMN_NAME, '=', MIN(CHARACTER_MAXIMUM_LENGTH)) FROM information_schema.COLUMNS "
                         "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME IN ('ugyfel', 'szla') "
                         "AND CHARACTER_MAXIMUM_LENGTH > 0 GROUP BY COLUMN_NAME;");
    for (const QString &r : rows)
        width.insert(r.section('=', 0, 0), r.section('=', 1).toInt());
    auto cut = [&](QString &value, std::initializer_list<const char *> columns) {
        int w = 0;
        for (const char *c : columns) {
            const int cw = width.value(QString::fromLatin1(c));
            if (cw > 0 && (w == 0 || cw < w))
                w = cw;
        }
        if (w > 0 && value.size() > w)
            value.truncate(w);
    };
    cut(d.nev, {"ugyfel_nev"});
    cut(d.orszag, {"orszag"});
    const std::pair<QString *, const char *> address[] = {
        {&d.irsz, "irsz"},       {&d.varos, "varos"},         {&d.cim, "cim"},   {&d.kozterulet, "kozterulet"},
        {&d.hazszam, "hazszam"}, {&d.epulet, "epulet"},       {&d.lepcsohaz, "lepcsohaz"},
        {&d.szint, "szint"},     {&d.ajto, "ajto"}};
    for (const auto &[value, name] : address) {
        const QByteArray billing = QByteArray("szla_") + name, postal = QByteArray("cim_") + name;
        cut(*value, {billing.constData(), postal.constData()});
    }
}
} // namespace

bool NavQueryTaxpayerOnline(const QString &taxNumber, TAdoszam &data, QString &message)
{
    message.clear();
    const QString digits = DigitsOnly(taxNumber);
    if (digits.size() != 11) {
        ShowErrorBox(QStringLiteral("Hibás adószám formátum."));
        return false;
    }
    // The authority asks for the first eight digits; the first eight characters as typed may hold
    // a blank and be refused.
    const TNavRequestNames names = NavRequestNames(0);
    NavSaveRequest(names.requestFile, NavFillTemplate(NavLoadTemplate(QStringLiteral("TaxPayer.xml")), 0,
                                                      NavSignerNow(), {{"QRYTAXNUMBER", digits.left(8)}}));
    QString answer;
    if (!NavRunRequest(0, -1, names.requestFile, message, QStringLiteral("queryTaxpayer"), names.answerFile, &answer))
        return false;
    message.clear();
    if (Tag("taxpayerValidity", answer) != QLatin1String("true"))
        return false;
    TAdoszam d;
    d.nev = XmlUnescape(CapitalizeWords(
        ReplacePairs(Tag("taxpayerName", answer), QString::fromUtf8(LegalFormsFrom), QString::fromUtf8(LegalFormsTo))));
    // The rest is element text too: entities are read back as the characters they stand for.
    // The address of the first item only: an element missing there is never taken from another site.
    const QString first = Tag("taxpayerAddressItem", answer);
    d.orszag = XmlUnescape(Tag("countryCode", first));
    d.irsz = XmlUnescape(Tag("postalCode", first));
    d.varos = XmlUnescape(CapitalizeWords(Tag("city", first)));
    d.cim = XmlUnescape(CapitalizeWords(Tag("streetName", first)));
    d.kozterulet = XmlUnescape(Tag("publicPlaceCategory", first).toLower());
    d.hazszam = XmlUnescape(Tag("number", first));
    d.epulet = XmlUnescape(Tag("building", first).toLower());
    d.lepcsohaz = XmlUnescape(CapitalizeWords(Tag("staircase", first)));
    d.szint = XmlUnescape(CapitalizeWords(Tag("floor", first)));
    d.ajto = XmlUnescape(Tag("door", first));
    FitColumns(d);
    data = d;
    return true;
}

void InstallNavTaxpayerQuery() { NavQueryTaxpayerHook = NavQueryTaxpayerOnline; }
