// The invoice data document of an outgoing invoice, its upload (direct or through the relay), the
// check before it and the processing-status request.
#include "interfaces/DocumentServices.h"
#include "interfaces/MakeXml.h"
#include "interfaces/Nuvec.h"

#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTime>
#include <QUrl>

namespace {
// Used twice in the root element, as the default namespace and inside xsi:schemaLocation, so the
// two texts cannot differ.
const QString DataNs = QStringLiteral("http://schemas.nav.gov.hu/OSA/3.0/data");

QString Text(TQuery *q, const QString &name) { return q->FieldByName(name)->AsString(); }
double Num(TQuery *q, const QString &name) { return q->FieldByName(name)->AsFloat(); }
// Only "I", in either case and with blanks around it, counts as yes; an empty text or any other
// letter is no.
bool Yes(TQuery *q, const QString &name) { return Text(q, name).trimmed().compare("I", Qt::CaseInsensitive) == 0; }
QDate Day(TQuery *q, const QString &name) { return q->FieldByName(name)->AsDate(); }

// Two decimals, for the money amounts and for the VAT rate alike. Quantities (4), unit prices (7)
// and the exchange rate of the head (3) bring their own masks with more decimals.
const QString Amount = QStringLiteral("##########0.00");

// The text's lines joined by single blanks.
QString OneLine(const QString &text)
{
    QString t = text;
    // The pair goes first, so that "a\r\nb" becomes "a b". With the single '\r' replaced first the
    // pair would turn into two line ends and leave two blanks.
    t.replace("\r\n", "\n").replace('\r', '\n');
    return t.split('\n').join(' ');
}

// Separators do not count: "11111111-22222222" gives 16.
int DigitCount(const QString &text) { return DigitsOnly(text.trimmed()).size(); }

// Writes the body of the invoice document from the form's four open queries into the writer.
// AddNode opens an element and FinishNode closes the innermost open one, so each method has to
// keep its calls paired; Head is the exception, as it leaves two elements open for Lines and
// Summary.
struct TBuild {
    Tfrm_Nuvec &f;
    TXml &x;
    // Starts true and is only ever cleared, by Fail; NavBuildInvoiceData returns it as the result
    // of the whole build.
    bool ok = true;

    // Tells the error at once but does not stop the build: the callers go on writing, so the nodes
    // stay paired and one run can report several missing data. The document must not be sent once
    // ok is false.
    void Fail(const QString &message)
    {
        ShowErrorBox(message);
        ok = false;
    }

    // The three parts are the same for the supplier, the customer and the group member; only the
    // enclosing element differs. They are written in the order in which the schema lists them.
    void TaxNumber(const QString &node, const QString &id, const QString &vat, const QString &county)
    {
        x.AddNode(node);
        x.AddStr("base:taxpayerId", id);
        x.AddStr("base:vatCode", vat);
        x.AddStr("base:countyCode", county);
        x.FinishNode();
    }

    // The whole street text goes into one element, additionalAddressDetail, so it needs no
    // splitting into street name, kind and house number. Two elements are opened here, hence the
    // two closings at the end.
    void Address(const QString &node, const QString &country, const QString &postal, const QString &city,
                 const QString &street)
    {
        x.AddNode(node);
        x.AddNode("base:simpleAddress");
        x.AddStr("base:countryCode", country);
        x.AddStr("base:postalCode", postal);
        x.AddStr("base:city", city);
        x.AddStr("base:additionalAddressDetail", street);
        x.FinishNode();
        x.FinishNode();
    }

    // The VAT rate of a line or a summary row; what (line text) names a line in the message.
    void VatRate(TQuery *q, bool summary, const QString &what)
    {
        const double pct = Num(q, "vatPercentage");
        // A positive rate is written as a number and ends the matter. A summary row of a type X
        // invoice does the same with a rate of 0: such an invoice has no lines, so it never gets
        // to the choice by VAT code below.
        if (pct > 0 || (summary && Text(q, "szlatip") == "X")) {
            x.AddFloat("vatPercentage", Amount, pct);
            return;
        }
        const int code = q->FieldByName("afakod")->AsInteger();
        const QString exCase = Text(q, "vatExemption"), reason = Text(q, "vatExemption_reason");
        // Writes the case and its reason under the element chosen by the VAT code. A gap is an
        // error only on a line: the summary row of the same code would repeat the message the user
        // has already seen.
        auto caseAndReason = [&](const QString &node) {
            x.AddNode(node);
            x.AddStr("case", exCase);
            x.AddStr("reason", reason);
            x.FinishNode();
            // Both are required by the schema.
            if (!summary && (exCase.trimmed().isEmpty() || reason.trimmed().isEmpty()))
                Fail(QString::fromUtf8("Hiányzik a(z) %1. ÁFA kód mentességi esete vagy oka (%2).").arg(code).arg(what));
        };
        // From here the rate is not positive, and the VAT code decides which element stands in the
        // place of the percentage. A new code with a 0 rate must be added here, or each line that
        // uses it stops the upload through the default branch.
        switch (code) {
        case 6: case 13: case 19: caseAndReason("vatExemption"); break;
        // These codes serve two elements, told apart by the exemption case: "AAM" gives
        // vatExemption, any other text vatOutOfScope.
        case 7: case 17: case 20: caseAndReason(exCase == "AAM" ? "vatExemption" : "vatOutOfScope"); break;
        case 18: x.AddStr("marginSchemeIndicator", Text(q, "marginSchemeIndicator")); break;
        case 21: x.AddStr("vatDomesticReverseCharge", "true"); break;
        default:
            // An empty rate element is refused by the schema; the line has told it already.
            if (!summary)
                Fail(QString::fromUtf8("A(z) %1. ÁFA kód 0 %-os kulcsa nem jelenthető a NAV online számlában (%2).")
                     .arg(code)
                     .arg(what));
        }
    }

    // Writes the number, the dates, the parties and the details. The elements invoiceMain and
    // invoice are still open on return, because the lines and the summary belong inside them;
    // NavBuildInvoiceData closes them at the end.
    void Head(bool modification)
    {
        TQuery *h = f.QryHead;
        x.AddStr("invoiceNumber", Text(h, "invoiceNumber"));
        x.AddDate("invoiceIssueDate", Day(h, "invoiceIssueDate"));
        x.AddStr("completenessIndicator", "false");
        x.AddNode("invoiceMain");
        x.AddNode("invoice");
        if (modification) {
            x.AddNode("invoiceReference");
            const QString original = Text(h, "originalInvoiceNumber");
            x.AddStr("originalInvoiceNumber", original);
            // Without the number of the original there is nothing to refer to, so an empty number
            // gives "true" whatever the view's own flag says.
            x.AddStr("modifyWithoutMaster", original.isEmpty() || Yes(h, "modifyWithoutMaster") ? "true" : "false");
            x.AddInt("modificationIndex", h->FieldByName("modificationIndex")->AsInteger());
            x.FinishNode();
        }
        x.AddNode("invoiceHead");
        // Supplier.
        x.AddNode("supplierInfo");
        TaxNumber("supplierTaxNumber", Text(h, "taxpayerId"), Text(h, "vatCode"), Text(h, "countyCode"));
        x.AddStr("supplierName", Text(h, "supplierName"));
        Address("supplierAddress", Text(h, "countryCode"), Text(h, "postalCode"), Text(h, "city"), Text(h, "tstreetName"));
        // Formatted once, and the check further down works on this same text, so what is checked
        // is what was written.
        const QString bank = FormatBankAccount(Text(h, "supplierBankAccountNumber"));
        x.AddStr("supplierBankAccountNumber", bank);
        x.FinishNode();
        // The checks of the supplier come after its element is closed; an error found here does
        // not disturb the structure of the document.
        if (DigitCount(Text(h, "taxpayerId")) != 8)
            Fail(QString::fromUtf8("Nem megfelelő adószám"));
        if (Text(h, "countryCode").trimmed().isEmpty())
            Fail(QString::fromUtf8("Nem megfelelő országkód a címben"));
        if (Text(h, "city").trimmed().isEmpty())
            Fail(QString::fromUtf8("Nem megfelelő település a címben"));
        if (Text(h, "tstreetName").trimmed().isEmpty())
            Fail(QString::fromUtf8("Nem megfelelő vevő cím"));
        // An account that begins with a letter is left out of the count, since FormatBankAccount
        // passes it on as typed. Any other must have 16 or 24 digits: "12345678-90-" has 10 and is
        // refused. An empty account is accepted.
        if (!bank.isEmpty() && !bank.at(0).isLetter()) {
            const int n = DigitCount(bank);
            if (n != 16 && n != 24)
                Fail(QString::fromUtf8("Nem megfelelő bankszámlaszám: %1").arg(bank));
        }
        // Customer.
        x.AddNode("customerInfo");
        const QString status = Text(h, "customerVatStatus");
        x.AddStr("customerVatStatus", status);
        // A customer of status OTHER gets customerVatData only with an EU number to put in it;
        // without one the element is left out entirely, as it may not be empty.
        if (status == "OTHER" && Yes(h, "unios") && !Text(h, "communityVatNumber").isEmpty()) {
            x.AddNode("customerVatData");
            x.AddStr("communityVatNumber", Text(h, "communityVatNumber"));
            x.FinishNode();
        } else if (status == "DOMESTIC") {
            // VAT code 4 marks a member of a VAT group. The group's own number then goes into
            // customerTaxNumber, and the member's number is nested in it as groupMemberTaxNumber.
            const bool group = StrToIntLoose(Text(h, "vvatCode"), 0) == 4;
            x.AddNode("customerVatData");
            if (group && !Text(h, "vtaxpayerId2").isEmpty()) {
                x.AddNode("customerTaxNumber");
                x.AddStr("base:taxpayerId", Text(h, "vtaxpayerId2"));
                x.AddStr("base:vatCode", Text(h, "vvatCode2"));
                x.AddStr("base:countyCode", Text(h, "vcountyCode2"));
                TaxNumber("groupMemberTaxNumber", Text(h, "vtaxpayerId"), Text(h, "vvatCode"), Text(h, "vcountyCode"));
                x.FinishNode();
            } else if (group) {
                // The schema refuses an empty customerVatData.
                Fail(QString::fromUtf8("Áfacsoport tag vevőnél hiányzik a csoport azonosító adószáma."));
            } else {
                TaxNumber("customerTaxNumber", Text(h, "vtaxpayerId"), Text(h, "vvatCode"), Text(h, "vcountyCode"));
                if (DigitCount(Text(h, "vtaxpayerId")) != 8)
                    Fail(QString::fromUtf8("Nem megfelelő adószám"));
            }
            x.FinishNode();
        }
        // For a private person neither the name nor the address goes into the document, so the
        // address checks are skipped along with them.
        if (status != "PRIVATE_PERSON") {
            x.AddStr("customerName", Text(h, "customerName"));
            Address("customerAddress", Text(h, "vcountryCode"), Text(h, "vpostalCode"), Text(h, "vcity"),
                    Text(h, "vstreetName"));
            if (Text(h, "vcountryCode").trimmed().isEmpty())
                Fail(QString::fromUtf8("Nem megfelelő országkód a címben"));
            if (Text(h, "vcity").trimmed().isEmpty())
                Fail(QString::fromUtf8("Nem megfelelő település a címben"));
            if (Text(h, "vstreetName").trimmed().isEmpty())
                Fail(QString::fromUtf8("Nem megfelelő vevő cím"));
        }
        x.FinishNode();
        // Details.
        x.AddNode("invoiceDetail");
        x.AddStr("invoiceCategory", Text(h, "invoiceCategory"));
        x.AddDate("invoiceDeliveryDate", Day(h, "invoiceDeliveryDate"));
        x.AddStr("invoiceDeliveryPeriodStart", Text(h, "invoiceDeliveryPeriodStart"));
        x.AddStr("invoiceDeliveryPeriodEnd", Text(h, "invoiceDeliveryPeriodEnd"));
        x.AddDate("invoiceAccountingDeliveryDate", Day(h, "invoiceAccountingDeliveryDate"));
        x.AddBool("periodicalSettlement", Yes(h, "periodicalSettlement"));
        x.AddBool("smallBusinessIndicator", Yes(h, "smallBusinessIndicator"));
        x.AddStr("currencyCode", Text(h, "currencyCode"));
        x.AddFloat("exchangeRate", "#########0.000", Num(h, "exchangeRate"));
        x.AddStr("paymentMethod", Text(h, "paymentMethod"));
        x.AddDate("paymentDate", Day(h, "paymentDate"));
        x.AddBool("cashAccountingIndicator", Yes(h, "cashAccountingIndicator"));
        x.AddStr("invoiceAppearance", Text(h, "invoiceAppearance"));
        // The view tells by the value 1 that there are order, contract or EKAER numbers to report.
        // Each list is written only when its field holds something, and then with a single
        // element.
        if (h->FieldByName("vankiegadat")->AsInteger() == 1) {
            x.AddNode("conventionalInvoiceInfo");
            // The second name of each pair is both the element written and the column of the view
            // it is read from, so neither can be renamed alone.
            for (const auto &[list, one] : {std::pair{"orderNumbers", "orderNumber"},
                                            std::pair{"contractNumbers", "contractNumber"},
                                            std::pair{"ekaerIds", "ekaerId"}}) {
                const QString v = Text(h, one);
                if (v.isEmpty())
                    continue;
                x.AddNode(list);
                x.AddStr(one, v);
                x.FinishNode();
            }
            x.FinishNode();
        }
        const QString data = Text(h, "dataValue");
        if (!data.trimmed().isEmpty()) {
            x.AddNode("additionalInvoiceData");
            x.AddStr("dataName", Text(h, "dataName"));
            x.AddStr("dataDescription", Text(h, "dataDescription"));
            // The lines are joined before the cut, so a CRLF counts as one character. A text of
            // 400 characters, a CRLF and 60 more is 461 long when joined and loses its last 11.
            x.AddStr("dataValue", OneLine(data).left(450));
            x.FinishNode();
        }
        x.FinishNode(); // invoiceDetail
        x.FinishNode(); // invoiceHead
    }

    // Writes one line element for each row of the line query, in the order of the view. A missing
    // exemption or an unreportable rate is found here by VatRate, with the number of the line in
    // the message.
    void Lines(bool modification)
    {
        TQuery *l = f.QryLines;
        // Tells only whether the view has the column at all. It is asked once before the loop, and
        // the field is read further down only when it exists.
        const bool deletion = l->FindField("adattorlokod") != nullptr;
        x.AddNode("invoiceLines");
        x.AddStr("mergedItemIndicator", "false");
        int n = 0;
        for (l->First(); !l->Eof(); l->Next()) {
            x.AddNode("line");
            // Numbered here from 1 without gaps, whatever number the view gives the row.
            x.AddInt("lineNumber", ++n);
            const QString description = OneLine(Text(l, "lineDescription")).trimmed();
            if (modification) {
                x.AddNode("lineModificationReference");
                x.AddInt("lineNumberReference", l->FieldByName("lineNumber")->AsInteger());
                x.AddStr("lineOperation", "CREATE");
                x.FinishNode();
            }
            // The whole element is left out for an ordinary line. The payment data inside it needs
            // the number of the advance invoice; without that number only the indicator is
            // written.
            if (Yes(l, "advanceIndicator")) {
                x.AddNode("advanceData");
                x.AddBool("advanceIndicator", true);
                if (!Text(l, "advanceOriginalInvoice").isEmpty()) {
                    x.AddNode("advancePaymentData");
                    x.AddStr("advanceOriginalInvoice", Text(l, "advanceOriginalInvoice"));
                    x.AddDate("advancePaymentDate", Day(l, "advancePaymentDate"));
                    // Up to 15 significant digits and no trailing zeros: 390.5 is written as
                    // 390.5, not padded to a fixed number of decimals.
                    x.AddStr("advanceExchangeRate", QString::number(Num(l, "advanceExchangeRate"), 'g', 15));
                    x.FinishNode();
                }
                x.FinishNode();
            }
            // NormalizeProductCode changes both texts in place and leaves them either both filled
            // or both empty, so testing the category is enough.
            QString category = Text(l, "productCodeCategory"), value = Text(l, "productCodeValue");
            NormalizeProductCode(category, value);
            if (!category.isEmpty()) {
                x.AddNode("productCodes");
                x.AddNode("productCode");
                x.AddStr("productCodeCategory", category);
                x.AddStr("productCodeValue", value);
                x.FinishNode();
                x.FinishNode();
            }
            // Required by the schema: "false" when the view gives nothing.
            x.AddStr("lineExpressionIndicator", Text(l, "lineExpressionIndicator").trimmed().isEmpty() ? "false" : "true");
            x.AddStr("lineDescription", description);
            x.AddFloat("quantity", "#########0.0000", Num(l, "quantity"));
            // A NULL unit is reported as OWN. Whether OWN comes from here or from the view, the
            // unit's free name has to follow it in unitOfMeasureOwn.
            const QString unit = l->FieldByName("unitOfMeasure")->IsNull() ? QStringLiteral("OWN") : Text(l, "unitOfMeasure");
            x.AddStr("unitOfMeasure", unit);
            if (unit == "OWN")
                x.AddStr("unitOfMeasureOwn", Text(l, "unitOfMeasureOwn"));
            x.AddFloat("unitPrice", "#########0.0000000", Num(l, "unitPrice"));
            x.AddFloat("unitPriceHUF", "#########0.0000000", Num(l, "unitPriceHUF"));
            x.AddNode("lineAmountsNormal");
            x.AddNode("lineNetAmountData");
            x.AddFloat("lineNetAmount", Amount, Num(l, "lineNetAmount"));
            x.AddFloat("lineNetAmountHUF", Amount, Num(l, "lineNetAmountHUF"));
            x.FinishNode();
            x.AddNode("lineVatRate");
            // The text names the line in an error message: for the third row it is "3. tétel".
            VatRate(l, false, QString::number(n) + QString::fromUtf8(". tétel"));
            x.FinishNode();
            x.AddNode("lineVatData");
            x.AddFloat("lineVatAmount", Amount, Num(l, "lineVatAmount"));
            x.AddFloat("lineVatAmountHUF", Amount, Num(l, "lineVatAmountHUF"));
            x.FinishNode();
            x.AddNode("lineGrossAmountData");
            x.AddFloat("lineGrossAmountNormal", Amount, Num(l, "lineGrossAmountNormal"));
            x.AddFloat("lineGrossAmountNormalHUF", Amount, Num(l, "lineGrossAmountNormalHUF"));
            x.FinishNode();
            x.FinishNode(); // lineAmountsNormal
            x.AddBool("intermediatedService", Yes(l, "intermediatedService"));
            x.AddBool("depositIndicator", Yes(l, "depositIndicator"));
            x.AddBool("netaDeclaration", Yes(l, "netaDeclaration"));
            // The test of the column comes first, since the field may not be read where the view
            // lacks it. A code of five characters or fewer is not reported.
            if (deletion && Text(l, "adattorlokod").size() > 5) {
                x.AddNode("additionalLineData");
                x.AddStr("dataName", "A10000_VEGLEGES_ADATTORLO_KOD");
                x.AddStr("dataDescription", "Adattorlo kod");
                x.AddStr("dataValue", Text(l, "adattorlokod"));
                x.FinishNode();
            }
            x.FinishNode(); // line
        }
        x.FinishNode();
    }

    // Writes one block for each VAT rate from one query and the totals of the invoice from
    // another. The figures come ready from the views and are not added up from the lines here, so
    // any difference between them is to be sought in the database.
    void Summary()
    {
        TQuery *o = f.QryOssz, *m = f.QryMindOssz;
        x.AddNode("invoiceSummary");
        x.AddNode("summaryNormal");
        for (o->First(); !o->Eof(); o->Next()) {
            x.AddNode("summaryByVatRate");
            x.AddNode("vatRate");
            VatRate(o, true, QString::fromUtf8("összesítő"));
            x.FinishNode();
            // Net, VAT and gross have the same shape. The amount names are element and column at
            // once, while the first name of each group is only the enclosing element.
            for (const auto &[node, amount, huf] :
                 {std::tuple{"vatRateNetData", "vatRateNetAmount", "vatRateNetAmountHUF"},
                  std::tuple{"vatRateVatData", "vatRateVatAmount", "vatRateVatAmountHUF"},
                  std::tuple{"vatRateGrossData", "vatRateGrossAmount", "vatRateGrossAmountHUF"}}) {
                x.AddNode(node);
                x.AddFloat(amount, Amount, Num(o, amount));
                x.AddFloat(huf, Amount, Num(o, huf));
                x.FinishNode();
            }
            x.FinishNode();
        }
        for (const char *n : {"invoiceNetAmount", "invoiceNetAmountHUF", "invoiceVatAmount", "invoiceVatAmountHUF"})
            x.AddFloat(n, Amount, Num(m, n));
        x.FinishNode();
        x.AddNode("summaryGrossData");
        x.AddFloat("invoiceGrossAmount", Amount, Num(m, "invoiceGrossAmount"));
        x.AddFloat("invoiceGrossAmountHUF", Amount, Num(m, "invoiceGrossAmountHUF"));
        x.FinishNode();
        x.FinishNode();
    }
};

// Trimmed, so that a setting of blanks alone counts as no work folder.
QString WorkFolder() { return Beall.ProgramSettings.nuvecutvonal.trimmed(); }

// "<work folder>/Tmp"; a relay-only installation may have no work folder: then the data folder's.
QString TmpFolder()
{
    const QString work = WorkFolder();
    return (work.isEmpty() ? DataDir + "/Nuvec" : work) + "/Tmp";
}

// The file is named after the printed invoice number. RelaySend puts the relay's answer under the
// same name that NavSendInvoice gives to the document it builds.
QString InvoiceFile(int invoice)
{
    const QString number = SelectStr("SELECT szlastr FROM szla WHERE szla = " + QString::number(invoice) + ";");
    // The number never leaves Tmp: every separator and dot-only name is neutralised.
    QString safe = MakeFileNameSafe(number);
    // A missing number, or one that would name a folder, is replaced by the invoice's key, so
    // there is always a usable file name.
    if (safe.isEmpty() || safe == "." || safe == "..")
        safe = QString::number(invoice);
    return TmpFolder() + '/' + safe + ".xml";
}

// Asks the relay to report the invoice, naming it only by its key; no document is built here. The
// result tells whether the download of the answer went through, and the answer itself stays in the
// invoice's file.
bool RelaySend(int invoice, const QString &type, QString &message)
{
    QDir().mkpath(TmpFolder());
    const QString file = InvoiceFile(invoice);
    const QSqlRecord r = SelectRecord("SELECT nuvecserver_lnk, nuvecserver_id FROM beallit LIMIT 1;");
    // The identifier is percent-encoded because a character such as "&" in it would end the
    // parameter early. The time makes the addresses of two requests differ when they are sent in
    // different seconds.
    QString url = r.value("nuvecserver_lnk").toString().trimmed() + "/manageinvoice.php?szla=" + QString::number(invoice) +
                  "&id=" + QString::fromLatin1(QUrl::toPercentEncoding(r.value("nuvecserver_id").toString())) +
                  "&timestamp=" + QTime::currentTime().toString("HHmmss");
    if (type == "W")
        url += "&sleep=99";
    // An answer left from an earlier attempt would look like the answer to this one if the
    // download failed.
    QFile::remove(file);
    // the counter-sale program always downloads the relay's answer itself
    if (Beall.WorkstationSettings.CurlDownload && !NavHost.counterSale) {
        // This way of downloading hands back no text, so an earlier message must not remain.
        message.clear();
        return RunCurlGet(int(QRandomGenerator::global()->bounded(1000000)), url, file);
    }
    return DownloadUrlWait(url, file, false, message);
}
} // namespace

// The four queries belong to the form and take the same parameter, the key of the invoice. They
// stay closed until Open supplies it.
Tfrm_Nuvec::Tfrm_Nuvec()
    : QryHead(new TQuery), QryLines(new TQuery), QryOssz(new TQuery), QryMindOssz(new TQuery)
{
    QryHead->SetSql("SELECT * FROM vw_nuvec1 WHERE szla = :pszla;");
    QryLines->SetSql("SELECT * FROM vw_nuvec2 WHERE szla = :pszla;");
    QryOssz->SetSql("SELECT * FROM vw_nuvec3 WHERE szla = :pszla;");
    QryMindOssz->SetSql("SELECT * FROM vw_nuvec4 WHERE szla = :pszla;");
}

// Frees the queries but not the writer: that one is lent by the caller, in NavSendInvoice as a
// local variable.
Tfrm_Nuvec::~Tfrm_Nuvec()
{
    delete QryHead;
    delete QryLines;
    delete QryOssz;
    delete QryMindOssz;
}

// Each query is closed before it gets the new key, so one form can serve several invoices one
// after the other.
void Tfrm_Nuvec::Open(int key)
{
    invoice = key;
    for (TQuery *q : {QryHead, QryLines, QryOssz, QryMindOssz}) {
        q->Close();
        q->ParamByName("pszla").SetValue(key);
        q->Open();
    }
}

void Tfrm_Nuvec::Close()
{
    for (TQuery *q : {QryHead, QryLines, QryOssz, QryMindOssz})
        q->Close();
}

// 16 digits become 8-8 and 24 digits 8-8-8, whatever separators were typed. An empty text, or one
// that begins with a plain Latin letter such as an IBAN, is returned unchanged.
QString FormatBankAccount(const QString &text)
{
    if (text.isEmpty())
        return text;
    const QChar c = text.at(0);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return text;
    const QString d = DigitsOnly(text);
    if (d.size() == 16)
        return d.left(8) + '-' + d.mid(8, 8);
    // A shorter number is cut up the same way and keeps its hyphens: 1234567890 becomes
    // "12345678-90-". It is not refused here; the digit count in Head does that.
    return d.mid(0, 8) + '-' + d.mid(8, 8) + '-' + d.mid(16, 8);
}

// On return the category and the value are either both filled or both empty, which lets the caller
// decide by one of them.
void NormalizeProductCode(QString &category, QString &value)
{
    category = ToAsciiAlnum(category).toUpper().trimmed();
    // Capitals are made before the filter, which would otherwise drop small letters from the code.
    value = DigitsAndCapitalsOnly(value.toUpper()).trimmed();
    if (category.isEmpty() || !QStringLiteral(";VTSZ;SZJ;KN;AHK;CSK;KT;EJ;TESZOR;OWN;OTHER;").contains(category)) {
        category.clear();
        value.clear();
    }
    if (category.isEmpty())
        value.clear();
    if (value.isEmpty())
        category.clear();
}

// The form must be open on an existing invoice and its writer set, as neither is checked here. On
// false the user has already been told why, and the writer still holds a complete document that
// must not be sent.
bool NavBuildInvoiceData(Tfrm_Nuvec &form)
{
    TXml &x = *form.writer;
    TBuild b{form, x};
    const QString type = Text(form.QryHead, "szlatip");
    // Every type except S and E is written as a modification, with a reference to its original.
    // Type X is among these: it gets the reference but no lines, only a summary.
    const bool modification = type != "S" && type != "E";
    x.AddHeader("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
    x.AddNode("InvoiceData", "xmlns=\"" + DataNs + "\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                             "xsi:schemaLocation=\"" + DataNs + " invoiceData.xsd\" "
                             "xmlns:common=\"http://schemas.nav.gov.hu/NTCA/1.0/common\" "
                             "xmlns:base=\"http://schemas.nav.gov.hu/OSA/3.0/base\"");
    b.Head(modification);
    if (type != "X")
        b.Lines(modification);
    b.Summary();
    x.FinishNode(); // invoice
    x.FinishNode(); // invoiceMain
    x.FinishNode(); // InvoiceData
    return b.ok;
}

// Only -1 means that the invoice may go; NavUploadIfNeeded takes any other number as a refusal and
// shows the message. A NULL from the procedure becomes 0 and so refuses as well.
int NavPreValidate(int invoice, QString &message)
{
    message.clear();
    // Without the choice of advance invoices the procedure is not called at all. Code 26 and its
    // text stand in for its answer.
    if (!PickAdvanceInvoices(invoice)) {
        message = SelectStr("SELECT nuvechiba_nev FROM nuvechiba WHERE nuvechiba = 26;");
        return 26;
    }
    TStoredProc sp;
    sp.StoredProcName = "sp_nuvecell";
    sp.AddParam("pszla", TParamDirection::In, invoice);
    sp.Open();
    const QVariant v = sp.FieldByName("nuvechiba")->Value();
    const int result = v.isNull() ? 0 : v.toInt();
    message = sp.FieldByName("nuvechiba_nev")->AsString();
    sp.Close();
    return result;
}

bool NavInvoiceNeedsUpload(int invoice)
{
    return SelectStr("SELECT fn_kellnuvec(" + QString::number(invoice) + ");") == "I";
}

// Builds the document, stores and saves it, gets a token and sends it with that token, in this
// order; a failure at one step ends the send. On false the message may be empty: errors in the
// invoice data were then already shown while building.
bool NavSendInvoice(int invoice, QString &message)
{
    message.clear();
    const QString key = QString::number(invoice);
    const QString type = SelectStr("SELECT szlatip FROM szla WHERE szla = " + key + ";");
    // Never reported: taken as done, so that closing goes on.
    if (type == "A" || type == "B" || type == "P")
        return true;
    if (Beall.ProgramSettings.nuvecserver)
        return RelaySend(invoice, type, message);

    Tfrm_Nuvec form;
    TXml writer;
    // Must be set before NavBuildInvoiceData, which uses the pointer without a check.
    form.writer = &writer;
    const QString file = InvoiceFile(invoice);
    form.Open(invoice);
    // Read now because the queries are closed before the request is put together.
    const QString operation = Text(form.QryHead, "operation");
    // An invoice the view does not return is not built; the send then ends without a message.
    const bool built = !form.QryHead->IsEmpty() && NavBuildInvoiceData(form);
    form.Close();
    if (!built)
        return false;
    // IGNORE lets a row that would break a unique key pass without an error, so sending the same
    // invoice again is not stopped at this point.
    ExecSql("INSERT IGNORE INTO szla_nuvec (szla, tipus, xmltext) VALUES (" + key + ",-1," +
            VarToSqlStr(writer.GetXml(false)) + ");");
    QDir().mkpath(TmpFolder());
    try {
        writer.Save(file);
    } catch (const EAppError &) {
        // Work folder missing or read-only: nothing can reach the service from here.
        message = NavNoAnswerMessage(invoice);
        return false;
    }
    QString encodedToken;
    if (!NavTokenExchange(invoice, encodedToken)) {
        // The engine's own text when the service did not answer; its refusal is the token's failure.
        message = encodedToken.isEmpty() ? QString::fromUtf8("Hiba a token lekérés közben. (") + key + ')'
                                         : encodedToken;
        return false;
    }
    const QString invoiceBase64 = ToBase64Sql(writer.GetXml(true), true);
    // The 2 must be the same here, in NavFillTemplate and in NavRunRequest, as it ties the files,
    // the template and the request together. The status request uses 3 in the same way.
    const TNavRequestNames names = NavRequestNames(2);
    const QString exchangeKey = SelectStr("SELECT nuvec_exchange FROM tulajdonos ORDER BY tulajdonos LIMIT 1;");
    NavSaveRequest(names.requestFile,
                   NavFillTemplate(NavLoadTemplate("ManageInvoice.xml"), 2, NavSignerNow(),
                                   {{"EXCHANGETOKEN", AesDecryptBase64(encodedToken, exchangeKey)},
                                    {"INVOICE", invoiceBase64},
                                    {"OPERATION", operation}}));
    const bool ok = NavRunRequest(2, invoice, names.requestFile, message, "manageInvoice", names.answerFile);
    // The answer carries no exchange token: the message is only the error of a missing answer.
    if (ok)
        message.clear();
    // Stamped after a failed request too. A send that ended earlier, at building, saving or the
    // token, leaves the time as it was.
    ExecSql("UPDATE szla SET nuvecido = NOW() WHERE szla = " + key + ";");
    return ok;
}

// Closes the invoice and reports it when it has to be reported. True means there is nothing left
// to do: it was closed before, needs no upload, or was sent. On false the error has been shown,
// and closing can be tried again.
bool NavUploadIfNeeded(int invoice, QWidget *owner)
{
    const QString key = QString::number(invoice);
    if (SelectStr("SELECT kesz FROM vw_nuvecell WHERE szla = " + key + ";") == "I")
        return true;
    QString message;
    if (NavPreValidate(invoice, message) != -1) {
        ShowErrorBox(message, owner);
        return false;
    }
    // The invoice is closed before it is sent, which is why a failed send further down has to set
    // kesz back to 'N'.
    ExecSql("CALL sp_szlakesz(" + key + ");");
    if (!NavInvoiceNeedsUpload(invoice))
        return true;
    // Marked until accepted: a failed upload stays counted among the unsent.
    ExecSql("UPDATE szla SET kellnuvec = 'I' WHERE szla = " + key + ";");
    const QString failed = QString::fromUtf8("Hiba a feltöltés közben, a számla nincs feltöltve:") + '\n';
    // A send that ends in an error leaves its invoice open, so that closing it again sends it.
    auto send = [&message](int which) {
        try {
            return NavSendInvoice(which, message);
        } catch (...) {
            ExecSql("UPDATE szla SET kesz = 'N' WHERE szla = " + QString::number(which) + ";");
            throw;
        }
    };
    // A modification refers to its original, so an original not yet accepted is sent first. If
    // that fails, the modification is not sent. A key of 0 means there is no original.
    const int original = SelectInt("SELECT eredeti FROM szla WHERE szla = " + key + ";");
    if (original > 0 &&
        SelectStr("SELECT nav1 FROM szla WHERE szla = " + QString::number(original) + ";") != "OK") {
        ExecSql("UPDATE szla SET kellnuvec = 'I' WHERE szla = " + QString::number(original) + ";");
        if (!send(original)) {
            ExecSql("UPDATE szla SET kesz = 'N' WHERE szla = " + QString::number(original) + ";");
            ShowErrorBox(failed + message, owner);
            return false;
        }
    }
    if (!send(invoice)) {
        ExecSql("UPDATE szla SET kesz = 'N' WHERE szla = " + key + ";");
        ShowErrorBox(failed + message, owner);
        ArmOneShotTimer(5);
        return false;
    }
    ArmOneShotTimer(5);
    return true;
}

// Asks how the service got on with an uploaded invoice, by its transaction identifier. Where a
// relay is in use no request goes out unless force is set; the call then only arms the timer and
// returns true.
bool NavQueryTransactionStatus(int invoice, const QString &trid, QString &message, bool force)
{
    message.clear();
    // An installed hook takes over completely: nothing below runs, and the result is true whatever
    // the hook puts into the message.
    if (NavQueryTransactionStatusHook) {
        NavQueryTransactionStatusHook(invoice, trid, message, force);
        return true;
    }
    bool ok = true;
    if (!Beall.ProgramSettings.nuvecserver || force) {
        // Stamped before the request, so the time moves on even when no answer comes.
        ExecSql("UPDATE szla SET nuvecido = NOW() WHERE szla = " + QString::number(invoice) + ";");
        const TNavRequestNames names = NavRequestNames(3);
        NavSaveRequest(names.requestFile, NavFillTemplate(NavLoadTemplate("queryTransactionStatus.xml"), 3,
                                                          NavSignerNow(), {{"TRANSACTIONID", trid}}));
        ok = NavRunRequest(3, invoice, names.requestFile, message, "queryTransactionStatus", names.answerFile);
    }
    ArmOneShotTimer(3);
    return ok;
}
