/*
 * Decides what a payment type, a tax number or a currency means for an invoice, and builds two
 * derived strings, without touching the screen or the database. The functions share no state and
 * take what they need as arguments, the current date included. The refusal functions answer with
 * the message to show, and an empty text means go ahead.
 */
#include "invoicing/SzlaRules.h"
#include "masterdata/UjUgyfel.h"

// When paid at issue, dueDays is ignored. Otherwise, with 8 days and today 1 March, dat_fizhat is
// 9 March, dat_fizetve stays null and penzfizetve stays 0.
TPaymentChange PaymentTypeChange(bool paidAtIssue, int dueDays, const QDate &today, double gross)
{
    TPaymentChange c;
    c.dat_szallhat = today;
    if (paidAtIssue) {
        c.fizetve = QStringLiteral("I");
        c.dat_fizetve = today;
        c.dat_fizhat = today;
        c.penzfizetve = gross;
    } else {
        c.fizetve = QStringLiteral("N");
        c.dat_fizhat = today.addDays(dueDays);
    }
    return c;
}

QString InvoiceCloseRefusal(const QString &maganszemely, const QString &adoszam, const QString &vat, double vatszorzo)
{
    // This check comes first, so an invoice with both problems reports only the tax number.
    if (maganszemely == QLatin1String("I") && !adoszam.trimmed().isEmpty())
        return PrivateWithTaxNumberText;
    // a cancelled rate prompt leaves 0, which would report and print the invoice at no value
    if (!vat.isEmpty() && vat != QLatin1String("HUF") && vatszorzo <= 0)
        return MissingRateText;
    return QString();
}

QString InvoiceTaxNumberRefusal(const QString &adoszam, const QString &orszag)
{
    // A foreign buyer's number is its own country's; a Hungarian one is kept whole or not at all.
    const QString land = orszag.trimmed().toUpper();
    // A blank country counts as Hungarian, so its number is checked too.
    if (!land.isEmpty() && land != QLatin1String("HU"))
        return QString();
    const QString number = adoszam.trimmed();
    return number.isEmpty() || IsValidTaxNumber(number) ? QString() : QStringLiteral("Érvénytelen adószám.");
}

bool IsVatGroupTaxNumber(const QString &taxNumber)
{
    QString digits;
    for (QChar c : taxNumber)
        if (c.isDigit())
            digits += c;
    // Separators and letters are skipped before counting: "12345678-5-42" becomes 12345678542,
    // whose index 8 is 5. Fewer than nine digits is never a group.
    return digits.size() >= 9 && digits[8] == u'5';
}

QString ClauseNameOfField(const QString &field)
{
    return field.endsWith(QLatin1String("in")) ? field.left(field.size() - 2) : field;
}

QString DocStoreMailUrl(const QString &betoltphp, qint64 documentKey, quint32 random)
{
    QString url = betoltphp;
    url.replace(QStringLiteral("betoltes"), QStringLiteral("csakemil"), Qt::CaseInsensitive);
    const int q = url.indexOf(u'?');
    // The old query is cut off so that the address has just one "?": "betoltes.php?a=1" with key 7
    // and random 9 becomes "csakemil.php?dokumentum=7&ids=9".
    if (q >= 0)
        url.truncate(q);
    return url + QStringLiteral("?dokumentum=") + QString::number(documentKey) + QStringLiteral("&ids=") +
           QString::number(random);
}
