/*
 * Turns the XML of an electronic invoice into a header and line records, then stores them as one
 * invoice in the database. ReadInvoiceData fills the two structures from the text, after
 * XmlStripAllPrefixes has reduced the tags to bare names. SzlaGenFromXML calls it first, asks the
 * user for missing payment data if allowed, and only then opens a transaction. Inside it the order
 * is lock, duplicate check through FindImportedInvoice, partner, header, stored XML, lines,
 * totals; the later steps need the key the header step returns.
 */
#include "interfaces/SzlaGenFromXML.h"
#include "interfaces/XMLFunc.h"

#include "common/Datumbe.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/SqlValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Transaction.h"

#include <QRegularExpression>
#include <cmath>

QString XmlStripAllPrefixes(const QString &text)
{
    // Matches only right after "<" or "</", so "<ns2:line>" becomes "<line>" and "</ns2:line>"
    // becomes "</line>", while prefixed attributes and colons in the text stay as they are.
    static const QRegularExpression prefix(QStringLiteral("<(/?)[A-Za-z_][A-Za-z0-9_.-]*:"));
    QString out = text;
    out.replace(prefix, QStringLiteral("<\\1"));
    return out;
}

QString XmlTextUnescape(const QString &text)
{
    if (!text.contains('&'))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype semi = text[i] == '&' ? text.indexOf(';', i) : -1;
        // An "&" with no ";" within the next ten characters is plain text. The longest numeric
        // form needed, "&#x10FFFF;", has its ";" nine characters on and still passes.
        if (semi < 0 || semi - i > 10) {
            out += text[i];
            continue;
        }
        const QString ent = text.mid(i + 1, semi - i - 1);
        QString rep;
        if (ent == "amp") rep = "&";
        else if (ent == "lt") rep = "<";
        else if (ent == "gt") rep = ">";
        else if (ent == "quot") rep = "\"";
        else if (ent == "apos") rep = "'";
        else if (ent.startsWith('#')) {
            bool ok = false;
            const uint code = ent.startsWith("#x", Qt::CaseInsensitive) ? ent.mid(2).toUInt(&ok, 16) : ent.mid(1).toUInt(&ok);
            // Zero and values above the Unicode range leave rep empty, so such a reference stays
            // in the text unchanged.
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                rep = QString::fromUcs4(&c, 1);
            }
        }
        // For an unknown entity only the "&" is copied here; the following rounds copy the rest,
        // so "&foo;" survives whole.
        if (rep.isEmpty()) {
            out += text[i];
            continue;
        }
        out += rep;
        // Continues after the ";", so decoded text is not decoded again: "&amp;lt;" gives "&lt;",
        // not "<".
        i = semi;
    }
    return out;
}

namespace {
QString Text(const char *name, const QString &section)
{
    // Entities are decoded only after the tag has been cut out; decoding the section first could
    // turn an escaped "<" into something that looks like a tag.
    return XmlTextUnescape(XmlTagText(QString::fromLatin1(name), section, QString())).trimmed();
}

double Number(const char *name, const QString &section) { return XmlTagFloat(QString::fromLatin1(name), section); }

QString SqlDate(const QDate &d)
{
    // An unreadable date is the zero date of the old program.
    return VarToSqlStr(d.isValid() ? d.toString("yyyy-MM-dd") : QStringLiteral("1899-12-30"));
}

QString Num(double v) { return FloatToStrSep('.', v); }
QString Q(const QString &s) { return VarToSqlStr(s); }
QString YesNo(bool b) { return Q(b ? QStringLiteral("I") : QStringLiteral("N")); }

// Maps a fiztip key to its nuvec code, because fizmod holds a code, as it does when read from the
// XML, and not a key.
QString PaymentCode(int fiztip)
{
    return SelectStr("SELECT nuvec FROM fiztip WHERE fiztip = " + QString::number(fiztip) + ";");
}
} // namespace

// Overwrites both outputs completely. Lookups are narrowed to the partner, summary or line
// section, since a tag such as the tax number can occur for both parties.
void ReadInvoiceData(const QString &xmlText, bool incoming, TSzla &h, QVector<TSzlaSor> &lines)
{
    const QString all = XmlStripAllPrefixes(XmlNormalize(xmlText));
    h = TSzla();
    lines.clear();
    h.forditott = XmlTagBool("vatDomesticReverseCharge", all);
    h.egyszerusitett = XmlTagText("invoiceCategory", all, QString()) == QLatin1String("SIMPLIFIED");
    h.szlaszam = Text("invoiceNumber", all);
    h.kelt = XmlTagDate("invoiceIssueDate", all);
    h.tipus = incoming ? "B" : "K";
    const QString invoice = XmlTagText("invoice", all, QString());

    // The partner is the other side of the deal: the supplier on an incoming invoice, the customer
    // on an outgoing one.
    const QString partner = XmlTagText(incoming ? "supplierInfo" : "customerInfo", invoice, QString());
    h.taxpayerId = Text("taxpayerId", partner);
    // The parts are joined without separators: "12345678", "2" and "41" give "12345678241". The
    // first eight characters are what the partner search compares later.
    h.adoszam = h.taxpayerId + Text("vatCode", partner) + Text("countyCode", partner);
    h.nev = CapitalizeWords(Text(incoming ? "supplierName" : "customerName", partner)).left(80);
    h.irsz = Text("postalCode", partner);
    h.varos = CapitalizeWords(Text("city", partner));
    if (!XmlTagText("simpleAddress", partner, QString()).trimmed().isEmpty()) {
        h.utca = CapitalizeWords(Text("additionalAddressDetail", partner));
    } else {
        h.utca = CapitalizeWords(Text("streetName", partner));
        h.kozterulet = CapitalizeWords(Text("publicPlaceCategory", partner));
        h.hazszam = CapitalizeWords(Text("number", partner));
        h.epulet = CapitalizeWords(Text("building", partner));
        h.lepcsohaz = CapitalizeWords(Text("staircase", partner));
        h.szint = Text("floor", partner);
        h.ajto = Text("door", partner);
        h.hrsz = Text("lotNumber", partner);
    }
    h.teljesites = XmlTagDate("invoiceDeliveryDate", invoice);
    h.fizmod = Text("paymentMethod", invoice);
    // Without a payment date the invoice falls due on its issue date.
    h.fizhat = Text("paymentDate", invoice).isEmpty() ? h.kelt : XmlTagDate("paymentDate", invoice);
    h.vat = Text("currencyCode", invoice);
    h.arfolyam = Number("exchangeRate", invoice);
    h.kisadozo = XmlTagBool("smallBusinessIndicator", partner);
    const QString summary = XmlTagText("invoiceSummary", invoice, QString());
    h.netto = Number("invoiceNetAmount", summary);
    h.afa = Number("invoiceVatAmount", summary);
    h.brutto = Number("invoiceGrossAmount", summary);

    QString rest = XmlTagText("invoiceLines", invoice, QString());
    while (!rest.trimmed().isEmpty()) {
        const QString line = XmlTagText("line", rest, QString());
        if (line.isEmpty())
            break;
        // Removing the line just read brings the next one to the front; the loop ends when nothing
        // is left or no line with content is found.
        XmlDeleteTag("line", rest);
        TSzlaSor s;
        s.sor = XmlTagInt("lineNumber", line);
        s.nev = CapitalizeWords(Text("lineDescription", line)).left(45);
        s.mert = Text("unitOfMeasure", line);
        s.kedvezmeny = Number("discountRate", line);
        s.db = Number("quantity", line);
        const double net = Number("lineNetAmount", line);
        // An amount without a quantity counts as one piece, so a net of 5000 becomes 1 at 5000 and
        // the division below stays possible.
        if (s.db == 0 && std::fabs(net) > 0)
            s.db = 1;
        if (h.egyszerusitett) {
            const double c = Number("vatContent", line);
            // vatContent is the share of VAT within the gross price, converted here to a rate on
            // the net: 0.2126 / 0.7874 rounds to 0.27. A share of 1 or more would divide by zero
            // or turn negative, so it gives 0.
            s.afakulcs = c < 1 ? std::nearbyint(c / (1 - c) * 100) / 100 : 0;
            s.ar = s.db == 0 ? 0 : (1 - c) * Number("lineGrossAmountSimplified", line) / s.db;
        } else {
            s.afakulcs = Number("vatPercentage", line);
            if (s.db != 0) {
                s.ar = net / s.db;
            } else {
                // Reached only when quantity and net amount are both zero, so the price has to
                // come from the unit price and its discounts.
                const double unit = Number("unitPrice", line);
                s.ar = unit - unit * s.kedvezmeny - Number("lineDiscountData", line);
            }
        }
        s.kod = Text("productCodeValue", line);
        s.kodtipus = Text("productCodeCategory", line);
        s.eloleg = XmlTagYesNo("advanceIndicator", line);
        s.kozvetitett = XmlTagYesNo("intermediatedService", line);
        s.neta = XmlTagYesNo("netaDeclaration", line);
        s.kulonbozeti = XmlTagInt("marginSchemeIndicator", line);
        lines << s;
    }
}

int FindImportedInvoice(const QString &number, const QString &taxNumber, bool incoming)
{
    // The invoice number alone may repeat between partners, so direction and the first eight
    // digits of the tax number must match too; "12345678-2-41" is compared as "12345678".
    return SelectInt("SELECT s.szla FROM szla s JOIN ugyfel u ON u.ugyfel = s.ugyfel WHERE s.bejovo = " +
                     Q(BoolToIN(incoming)) + " AND s.kulso_szlaszam = " + Q(number) +
                     " AND LEFT(u.adoszam, 8) = " + Q(DigitsOnly(taxNumber).left(8)) + " LIMIT 1;");
}

// Returns the key of the new invoice, or 0 when it was already imported. Throws when the header
// cannot be created.
int SzlaGenFromXML(const QString &xmlText, bool incoming, bool interactive)
{
    TSzla h;
    QVector<TSzlaSor> lines;
    ReadInvoiceData(xmlText, incoming, h, lines);

    // The questions come before the transaction: no row stays locked while the user thinks.
    if (h.fizmod.isEmpty()) {
        // The default from the settings is set first, so it remains in force when the user picks
        // nothing or interactive is false.
        h.fizmod = PaymentCode(SelectInt("SELECT alapfiztip FROM beallit;"));
        if (interactive) {
            const int key = PickFromSqlList({"SELECT * FROM fiztip", "WHERE (1=1)", "ORDER BY fiztip_nev;"},
                                            QString::fromUtf8("fiztip_nev,Fizetési mód,100"), "fiztip", "(1=1)",
                                            QString::fromUtf8("Fizetési mód (") + h.nev + ": " + h.szlaszam + ')',
                                            "fiztip_nev");
            if (key > 0)
                h.fizmod = PaymentCode(key);
        }
    }
    // The XML is searched again because h.fizhat already holds the issue date as a fallback and no
    // longer shows that the date was missing.
    if (interactive && XmlTagText("paymentDate", XmlStripAllPrefixes(XmlNormalize(xmlText)), QString()).trimmed().isEmpty()) {
        QDate d = ServerDate().date();
        if (InputDate(d, QString::fromUtf8("Fizetési határidő")))
            h.fizhat = d;
    }

    int key = 0;
    RunInTransaction([&] {
        // Set again inside the body so that the early return below yields 0 even if the body is
        // run more than once.
        key = 0;
        // The value is ignored; the row lock matters. It makes parallel imports wait for each
        // other until the transaction ends, so two of them cannot both pass the duplicate check.
        SelectInt("SELECT szlabetoltes_zar FROM szlabetoltes_zar WHERE szlabetoltes_zar = 1 FOR UPDATE;");
        if (!h.taxpayerId.isEmpty() && FindImportedInvoice(h.szlaszam, h.taxpayerId, incoming) > 0)
            return;
        // When several partners share the tax number, the one with the lowest key is used. Without
        // a taxpayer id the result is 0 and a new partner is inserted.
        h.ugyfel = h.taxpayerId.isEmpty()
                       ? 0
                       : SelectInt("SELECT ugyfel FROM ugyfel WHERE LEFT(adoszam, 8) = " + Q(h.taxpayerId) +
                                   " ORDER BY ugyfel LIMIT 1;");
        if (h.ugyfel == 0 || h.adoszam.isEmpty()) {
            ExecSql("INSERT INTO ugyfel (ugyfel_nev, adoszam) VALUES (" + Q(h.nev.left(80)) + ", " + Q(h.adoszam) +
                    ");");
            // Must directly follow the insert on the same connection, or it would return another
            // row's key.
            h.ugyfel = SelectInt("SELECT LAST_INSERT_ID();");
        }
        // The arguments are positional, so their order must match the parameters of sp_szlafejb.
        const QStringList args = {Q(BoolToIN(incoming)), QString::number(h.ugyfel), Q(h.szlaszam), SqlDate(h.kelt),
                                  SqlDate(h.teljesites), SqlDate(h.fizhat), Q(h.vat), Num(h.arfolyam), Num(h.netto),
                                  Num(h.afa), Num(h.brutto), Q(h.nev.left(80)), Q(h.irsz), Q(h.varos), Q(h.utca),
                                  Q(h.adoszam), Q(h.ures), Q(h.kozterulet), Q(h.hazszam), Q(h.epulet),
                                  Q(h.lepcsohaz), Q(h.szint), Q(h.ajto), Q(h.hrsz), YesNo(h.kisadozo), Q(h.fizmod),
                                  YesNo(h.forditott)};
        key = SelectInt("CALL sp_szlafejb(" + args.join(',') + ");");
        if (key <= 0)
            throw EAppError(QString::fromUtf8("A számla fejléce nem jött létre: ") + h.szlaszam);
        // Stores the XML as received, prefixes included, not the normalized text used for parsing.
        ExecSql("INSERT IGNORE INTO szla_nuvec (szla, tipus, xmltext) VALUES (" + QString::number(key) + ",4," +
                Q(xmlText) + ");");
        for (const TSzlaSor &s : lines)
            ExecSql("CALL sp_szlasorb(" +
                    QStringList{QString::number(key), QString::number(s.sor), Q(s.nev), Q(s.kod), Q(s.mert),
                                Num(s.db), Num(s.afakulcs), Num(s.ar), Q(s.eloleg), Q(s.kozvetitett),
                                QString::number(s.kulonbozeti), Q(s.neta), Q(s.kodtipus)}
                        .join(',') +
                    ");");
        // Comes after the last line because it is given only the invoice key, no amounts.
        ExecSql("CALL sp_szlaosszbeallit(" + QString::number(key) + ");");
    });
    h.szla = key;
    return key;
}
