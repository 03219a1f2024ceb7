// The invoice print entry, its rules and the steps every invoice layout shares.
#include "invoicing/rptSzla.h"
#include "invoicing/rptSzlaVariants.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cmath>

// Chooses the layout for an invoice and holds the rules and steps that the layouts share.
// PrintInvoice picks a printing routine by type, design and delivery addresses, and the base
// layout then runs count, load, fill and deliver in that order. FillInvoiceSummary needs Qry open
// and writes its results into named report elements, skipping names a layout lacks. DeliverInvoice
// ends the run as preview, PDF or paper job, and paper goes through this replaceable function
// object. The print counter in the szla table is raised before a paper job and lowered again if
// the job fails.
TInvoicePrintJob InvoicePrintJob = [](const TReportDocument &doc, const QString &printer, int copies) {
    return PrintReportDocumentOrTell(doc, printer, copies);
};

// ---- rules ----

namespace {
// Amounts of the summary the Hungarian way, as every number of the printout.
QString amountText(const QString &format, double value) { return FormatFloat(format, value); }
} // namespace

int InvoiceCopies(bool print, bool toPdf, bool cheque, int szlapld)
{
    // The setting counts only for plain paper output: szlapld 3 gives 3 copies there, but 1 for a
    // preview, a PDF or a cheque-paid invoice. A setting of 0 or less still gives 1.
    if (!print || toPdf || cheque)
        return 1;
    return std::max(1, szlapld);
}

TInvoicePayable InvoicePayable(double gross, const QString &currency, bool cashRounding, int language)
{
    TInvoicePayable p;
    const bool huf = currency == QLatin1String("HUF");
    const QString whole = NumberMask(0);
    // r stays 0 unless cash rounding applies, so the words below can use gross + r in each case.
    double r = 0;
    if (!huf)
        p.Payable = amountText(NumberMask(2), gross) + QStringLiteral(".- ") + currency;
    else if (!cashRounding)
        p.Payable = amountText(whole, gross) + QStringLiteral(".-");
    else {
        // The delta is taken from the absolute value and its sign turned back for a negative
        // gross, so a credit mirrors a charge. With a delta of -2 for 12347, the payable is 12345;
        // for -12347 the delta becomes 2 and the payable -12345. The added 0.001 lifts a sum that
        // floating point left just under a half, such as 102.4995, to the next whole forint.
        r = CashRoundingDelta(std::round(std::fabs(gross) + 0.001));
        if (gross < 0)
            r = -r;
        p.Rounded = true;
        p.Rounding = amountText(whole, r) + QStringLiteral(".-");
        p.Payable = amountText(whole, gross + r) + QStringLiteral(".-");
    }
    // Only a forint invoice in language 0 gets words; otherwise Words stays empty, and
    // FillInvoiceSummary hides BrutFt on that sign.
    if (language == 0 && huf)
        p.Words = QStringLiteral("azaz ") + AmountToWords(gross + r) + QStringLiteral(" Ft");
    return p;
}

QString InvoicePdfPath(const QString &folder, const QString &title)
{
    QString name = MakeFileNameSafe(title.trimmed());
    // Control characters still left in the name become hyphens, one for one, before the extension
    // is added.
    for (QChar &c : name)
        if (c.unicode() < 32)
            c = u'-';
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

// ---- shared steps ----

TInvoiceReport::TInvoiceReport(const QString &name, int invoice)
    : TReport(name), Qry(new TStoredProc()), SpOssz(new TStoredProc()), QryCsom(new TQuery()), m_invoice(invoice)
{
    // The report owns the three datasets through raw pointers and frees them in its destructor, so
    // a copy would free them twice. Nothing is opened here: Qry and SpOssz already have their
    // invoice parameter, while QryCsom still needs pszla and psor before use.
    Qry->setObjectName("Qry");
    Qry->StoredProcName = QStringLiteral("sp_rpt_szla");
    Qry->AddParam("pszla", TParamDirection::In, invoice);
    SpOssz->setObjectName("SpOssz");
    SpOssz->StoredProcName = QStringLiteral("sp_szlaossz");
    SpOssz->AddParam("pszla", TParamDirection::In, invoice);
    QryCsom->setObjectName("QryCsom");
    QryCsom->SQL = QStringList{"SELECT * FROM vw_cikkcsomszla", "WHERE (szla = :pszla) AND (sor = :psor);"};
    m_qrySource = std::make_unique<TDataSetSource>(Qry);
    m_csomSource = std::make_unique<TDataSetSource>(QryCsom);
    SetDataSource(QStringLiteral("Qry"), m_qrySource.get());
}

TInvoiceReport::~TInvoiceReport()
{
    delete Qry;
    delete SpOssz;
    delete QryCsom;
}

void CountInvoicePrint(int invoice, int n)
{
    // COALESCE matters for an invoice never printed, because NULL plus a number stays NULL. A
    // negative n takes copies back: -2 gives "COALESCE(nyomtatva,0)+-2", which undoes an earlier
    // 2.
    ExecSql(QStringLiteral("UPDATE szla SET nyomtatva=COALESCE(nyomtatva,0)+%1 WHERE szla=%2;").arg(n).arg(invoice));
}

void ApplyPrintLanguage(TReport &report, int n)
{
    // only the number reaches the file name
    report.ApplyLanguageFile(DataDir + QStringLiteral("/lng0") + QString::number(n) + QStringLiteral(".ini"),
                             QStringLiteral("lang"), false);
}

namespace {
void setCaption(TReport &r, const QString &name, const QString &text, bool shown = true)
{
    // An element missing from the layout is passed over, so one set of steps serves different
    // designs. Leaving out shown also enables the element, even if it was hidden before.
    if (TReportElement *e = r.FindElement(name)) {
        e->Caption = text;
        e->Enabled = shown;
    }
}

void setShown(TReport &r, const QString &name, bool shown)
{
    if (TReportElement *e = r.FindElement(name))
        e->Enabled = shown;
}

QString text(TDataSet &ds, const char *field)
{
    // A column missing from the result reads as empty text, so comparisons with "I" simply come
    // out false.
    TField *f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

double number(TDataSet &ds, const char *field)
{
    TField *f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsFloat() : 0;
}
} // namespace

void FillInvoiceSummary(TInvoiceReport &report, int invoice, TSzla &szla)
{
    // Everything below depends on these parameters: language, currency and the VAT flags. The
    // language captions go on next, so that the computed captions are written after them.
    LoadInvoicePrintParams(invoice, szla);
    if (szla.nyelv != 0)
        ApplyPrintLanguage(report, szla.nyelv);
    TStoredProc &q = *report.Qry;
    q.First();
    setShown(report, "Kisadozo", text(q, "tkata") == QLatin1String("I"));

    const bool huf = szla.vat == QLatin1String("HUF");
    const QString mask = NumberMask(huf ? 0 : 2);
    const QString whole = NumberMask(0);
    TStoredProc &o = *report.SpOssz;
    o.Close();
    o.Open();
    const int rows = o.RecordCount();
    // The layout must have its elements before the loop fills them by index. At least three rows
    // are asked for; five VAT codes ask for five.
    report.EnsureVatRows(std::max(3, rows));
    double h = 0;
    int i = 0;
    for (o.First(); !o.Eof(); o.Next(), ++i) {
        const QString n = QString::number(i);
        setCaption(report, "lblAfa" + n, text(o, "afakod_nev"));
        setCaption(report, "n" + n, amountText(mask, number(o, "netto")));
        setCaption(report, "a" + n, amountText(mask, number(o, "afa")));
        setCaption(report, "b" + n, amountText(mask, number(o, "brutto")));
        // The invoice's gross total is read from each row and the last one stays. With no rows h
        // remains 0, and so does the payable amount.
        h = number(o, "szlabrutto");
    }
    // Hides the unused rows up to the minimum of three: two VAT codes leave row 2 hidden, three or
    // more leave nothing to hide.
    for (int k = rows; k < std::max(3, rows); ++k)
        for (const char *p : {"lblAfa", "n", "a", "b"})
            setShown(report, QString::fromLatin1(p) + QString::number(k), false);
    o.Last();
    // The VAT in forints is printed whole even when the other sums have two decimals for a foreign
    // currency.
    setCaption(report, "Afa2", amountText(whole, number(o, "afaft")));
    setCaption(report, "no", amountText(mask, number(o, "szlanetto")));
    setCaption(report, "ao", amountText(mask, number(o, "szlaafa")));
    setCaption(report, "bo", amountText(mask, number(o, "szlabrutto")));

    const TInvoicePayable p = InvoicePayable(h, szla.vat, text(q, "kellkerek") == QLatin1String("I"), szla.nyelv);
    setCaption(report, "Kerek", p.Payable);
    setShown(report, "Kerek1", p.Rounded);
    setCaption(report, "Kerek2", p.Rounding, p.Rounded);
    setCaption(report, "BrutFt", p.Words, !p.Words.isEmpty());

    // The forint VAT and the exchange rate appear only on a foreign-currency invoice with afas
    // set; a forint invoice already shows its VAT in forints.
    const bool forintVat = !huf && szla.afas;
    setShown(report, "Afa1", forintVat);
    setShown(report, "Afa2", forintVat);
    setCaption(report, "lblArfolyam",
               QStringLiteral("(") + amountText(QStringLiteral("####0.00"), number(q, "vatszorzo")) + QStringLiteral(")"),
               forintVat);
    // Reuses Afa1 for the out-of-scope text when neither afas nor fa is set and the country is not
    // HU. It must follow the lines above, which have just hidden Afa1, so it is enabled again here
    // in a small font.
    if (!szla.afas && !szla.fa && szla.orszag != QLatin1String("HU"))
        if (TReportElement *e = report.FindElement("Afa1")) {
            e->Caption = QStringLiteral("Áfa területi hatályán kívül, outside the territorial scope of the VAT Act.");
            e->FontSize = 6;
            e->Enabled = true;
        }
    o.Close();
    setShown(report, "FALabel", szla.fa);

    if (TReportElement *e = report.FindElement("megjegyzes"))
        e->FontSize = text(q, "megjegyzes").size() > 200 ? 6 : 8;
    // Comes after the VAT loop, which would otherwise overwrite the AM caption of row 0. The flag
    // is read later, when the detail lines print.
    if (text(q, "am") == QLatin1String("I")) {
        if (TReportElement *e = report.FindElement("lblAfa0"))
            e->Caption = QStringLiteral("AM");
        report.VatColumnAm = true;
    }
    const TProgramSettings &s = Beall.ProgramSettings;
    for (const char *name : {"adoszam", "tadoszam"})
        if (TReportElement *e = report.FindElement(name))
            e->EditMask = s.adoszammaszk;
    for (const char *name : {"bankszamla", "tbank"})
        if (TReportElement *e = report.FindElement(name))
            e->EditMask = s.bankmaszk;
}

// ---- output ----


QString InvoicePdfFolder()
{
    // Both failures show a message and return an empty string, which the caller takes as a sign to
    // stop without a further message.
    const QString folder = Beall.WorkstationSettings.PdfFolder;
    if (folder.trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("Nincs megadva a PDF mappa."));
        return QString();
    }
    const QFileInfo fi(folder);
    if (!fi.isDir() || !fi.isWritable()) {
        ShowErrorBox(QStringLiteral("A PDF mappa nem létezik vagy nem írható: %1").arg(folder));
        return QString();
    }
    return folder;
}

QString InvoicePaperPrinter()
{
    return Beall.ProgramSettings.nyomtatokerdezszla ? ChoosePrinter() : Beall.WorkstationSettings.InvoicePrinter;
}

bool DeliverInvoice(TReport &report, int invoice, bool print, bool toPdf, const QString &pdfFolder,
                    const QString &printer, int copies, int counted)
{
    report.Copies = copies;
    // A preview returns false because nothing was printed, and it leaves the counter alone. It is
    // tested first, so toPdf has no effect without print.
    if (!print) {
        report.PreviewModeless(QApplication::activeWindow());
        return false;
    }
    if (toPdf) {
        // The file is named after ReportTitle, so the report's data must be loaded before this
        // call.
        const QString path = InvoicePdfPath(pdfFolder, report.ReportTitle);
        if (report.ExportToPdf(path)) {
            NoteDocumentPdfWritten(path);
            return true;
        }
        ShowErrorBox(QStringLiteral("A PDF fájl nem írható: %1").arg(path));
        return false;
    }
    report.PrinterName = printer;
    // The pages must be laid out before Document() is handed to the print job.
    report.Prepare();
    // a job that did not print takes its copies back off the counter
    if (InvoicePrintJob(report.Document(), printer, copies))
        return true;
    // counted is what the caller added earlier: after 3 counted copies a failed job adds -3. With
    // 0 there is nothing to take back.
    if (counted > 0)
        CountInvoicePrint(invoice, -counted);
    return false;
}

namespace {
void printBaseLayout(int invoice, bool print, bool toPdf, bool cheque)
{
    const int copies = InvoiceCopies(print, toPdf, cheque, Beall.ProgramSettings.szlapld);
    QString pdfFolder;
    // The folder is checked before the report is built, so an unusable one ends the run before any
    // data is read.
    if (print && toPdf && (pdfFolder = InvoicePdfFolder()).isEmpty())
        return;
    TqrSzla report(invoice);
    report.Name += QString::number(QRandomGenerator::global()->bounded(2147483647));
    const bool paper = print && !toPdf;
    // The counter is raised before OpenData, so the report's procedures run against a row that
    // already includes this print.
    if (paper)
        CountInvoicePrint(invoice, copies);
    report.OpenData();
    // The printer is asked for only on paper, so a preview or PDF never opens the printer choice.
    // The count passed last must equal the one added above, or a failed job would leave the
    // counter wrong.
    DeliverInvoice(report, invoice, print, toPdf, pdfFolder, paper ? InvoicePaperPrinter() : QString(), copies,
                   paper ? copies : 0);
}
} // namespace

void PrintInvoice(int invoice, bool print, bool toPdf)
{
    const QString kind = SelectStr(QStringLiteral("SELECT szlatip FROM szla WHERE szla = %1;").arg(invoice));
    // Types X and B have their own printing and leave before the PDF printer check and the cheque
    // step.
    if (kind == QLatin1String("X")) {
        PrintModifyingDocument(invoice, print, toPdf);
        return;
    }
    if (kind == QLatin1String("B")) {
        PrintIncomingInvoice(invoice, print);
        return;
    }
    if (toPdf && Beall.WorkstationSettings.PdfPrinterName.trimmed().isEmpty()) {
        ShowErrorBox(QStringLiteral("Nincs megadva PDF nyomtató"));
        return;
    }
    const bool cheque = SelectStr(QStringLiteral("SELECT csekkes FROM szla JOIN fiztip ON (szla.fiztip=fiztip.fiztip) "
                                                 "WHERE szla.szla=%1;")
                                      .arg(invoice)) == QLatin1String("I");
    // The cheque is printed in addition to the invoice and before it, only on paper; the flow then
    // goes on to the layout.
    if (cheque && print && !toPdf)
        PrintInvoiceCheque(invoice);
    // Designs 1 to 3 win over the ship-to layout below, which is considered only for the other
    // values.
    switch (Beall.WorkstationSettings.InvoiceDesign) {
    case 1: PrintInvoiceSecondA4(invoice, print, toPdf); return;
    case 2: PrintInvoice80(invoice, print, toPdf); return;
    case 3: PrintInvoiceGln(invoice, print, toPdf); return;
    default: break;
    }
    // MIN is non-zero only if no movement of the invoice has address 0: addresses 4 and 7 give 4
    // and the ship-to layout, 0 and 7 give 0 and the base layout.
    if (Beall.ProgramSettings.vansokcim &&
        SelectInt(QStringLiteral("SELECT MIN(mozgas.ugyfel_cim) FROM mozgas WHERE szamla=%1;").arg(invoice)) != 0) {
        PrintInvoiceShipTo(invoice, print, toPdf);
        return;
    }
    printBaseLayout(invoice, print, toPdf, cheque);
}
