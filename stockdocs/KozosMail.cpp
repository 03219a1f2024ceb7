// Document PDFs in the database and the document letters.
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "invoicing/Level.h"
#include "invoicing/rptSzla.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"
#include "stockdocs/rptProforma.h"
#include <QFile>
#include <QLocale>

namespace {
// Path of the last PDF written, passed from the printing code to the code that stores or mails it.
// NoteDocumentPdfWritten() sets it; TakeWrittenDocumentPdf() hands it over once and empties it.
QString g_writtenPdf;

// The file just written, read whole; empty when nothing was written or it cannot be read.
QByteArray takeWrittenPdf()
{
    QFile f(TakeWrittenDocumentPdf());
    if (f.fileName().isEmpty() || !f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

// An incoming invoice has no PDF layout of its own: it is neither printed nor stored nor attached.
bool isIncomingInvoice(int invoice)
{
    return SelectStr(QStringLiteral("SELECT szlatip FROM szla WHERE szla = %1;").arg(invoice)) == QLatin1String("B");
}

bool pdfPrinterSet() { return !Beall.WorkstationSettings.PdfPrinterName.trimmed().isEmpty(); }

// The PDF of the document printed just now for a letter; empty when none was written.
QString movementAttachment(int movement, bool proforma)
{
    if (!pdfPrinterSet())
        return QString();
    // Throws away a path left by an earlier print. Without this, a print that writes nothing would
    // attach the previous document's PDF to this letter.
    TakeWrittenDocumentPdf();
    if (proforma)
        PrintProforma(movement, true, true);
    else
        PrintMovementDocument(movement, true, true);
    return TakeWrittenDocumentPdf();
}

// The query must yield a customer key. A key of zero or less gives an empty address, and the
// letter form then opens without an addressee.
QString customerEmail(const QString &sql)
{
    TUgyfel u;
    const int customer = SelectInt(sql);
    if (customer <= 0)
        return QString();
    LoadCustomer(customer, u);
    return u.emil.trimmed();
}

// Uses the locale's decimal sign, so 1.5 may come out as 1,5. The fields are separated by
// semicolons, so a decimal comma does not split a line.
QString number(double v) { return FloatToStrSep(QLocale().decimalPoint().at(0), v); }

// "cikkszam;db;price" a line, lines joined by line breaks.
QString csvLines(const QString &sql, const char *priceField)
{
    TQuery q;
    q.SetSql(sql);
    q.Open();
    QStringList lines;
    for (q.First(); !q.Eof(); q.Next())
        lines << q.FieldByName("cikkszam")->AsString() + QLatin1Char(';') + number(q.FieldByName("db")->AsFloat()) +
                     QLatin1Char(';') + number(q.FieldByName(QString::fromLatin1(priceField))->AsFloat());
    return lines.join(QLatin1Char('\n'));
}

// Zero stands for nothing selected: no list, a closed one or an empty one. Both CSV letters stop
// on it before they run a query.
int selectedKey(TDataSet *ds, const char *field)
{
    if (!ds || !ds->Active() || ds->IsEmpty())
        return 0;
    return ds->FieldByName(QString::fromLatin1(field))->AsInteger();
}
} // namespace

void NoteDocumentPdfWritten(const QString &path) { g_writtenPdf = path; }

QString TakeWrittenDocumentPdf() { return std::exchange(g_writtenPdf, QString()); }

// True means that a PDF of this invoice is in szla_pdf, stored now or earlier. False means that
// storing is switched off, the invoice is incoming or the print gave no readable file.
bool StoreInvoicePdf(int InvoiceId)
{
    if (!Beall.ProgramSettings.pdfszla)
        return false;
    // An invoice already stored is not printed again. INSERT IGNORE below covers a row that
    // appears between this question and the insert.
    if (SelectInt(QStringLiteral("SELECT szla FROM szla_pdf WHERE szla = %1;").arg(InvoiceId)) > 0)
        return true;
    if (isIncomingInvoice(InvoiceId))
        return false;
    TakeWrittenDocumentPdf();
    PrintInvoice(InvoiceId, true, true);
    const QByteArray pdf = takeWrittenPdf();
    if (pdf.isEmpty())
        return false;
    // never replaced: the first stored PDF is the invoice as issued
    MainConnection()->ExecBound(QStringLiteral("INSERT IGNORE INTO szla_pdf (szla, pdf) VALUES (?, ?)"),
                                {InvoiceId, pdf}).finish();
    return true;
}

// Unlike the invoice's, a movement's stored PDF is replaced at each call, so the table keeps the
// latest print. When the print gives no file, the earlier row stays untouched.
bool StoreMovementPdf(int MovementId, bool proforma, TDataSet *dataset)
{
    Q_UNUSED(dataset); // the print dispatcher reads the document itself
    if (!Beall.ProgramSettings.pdfszla)
        return false;
    TakeWrittenDocumentPdf();
    if (proforma)
        PrintProforma(MovementId, true, true);
    else
        PrintMovementDocument(MovementId, true, true);
    const QByteArray pdf = takeWrittenPdf();
    if (pdf.isEmpty())
        return false;
    MainConnection()->ExecBound(QStringLiteral("REPLACE INTO mozgas_pdf (mozgas, pdf) VALUES (?, ?)"),
                                {MovementId, pdf}).finish();
    return true;
}

// Puts the document's lines into the letter in place of its sorok mark, one per row in sorszam
// order. Booked and unbooked documents are read from different views, so konyvelve picks the
// source.
void DocumentLinesText(int MovementId, QString &text)
{
    const bool booked =
        SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(MovementId)) == QLatin1String("I");
    QStringList lines;
    FillStringList(lines, QStringLiteral("SELECT sor FROM %1 WHERE mozgas=%2 ORDER BY sorszam;")
                              .arg(booked ? QStringLiteral("vw_sorexp") : QStringLiteral("vw_sorexp1"))
                              .arg(MovementId));
    text.replace(QStringLiteral("<sorok>"), lines.join(QLatin1Char('\n')), Qt::CaseInsensitive);
}

void EmailMovement(TDataSet *dataset, int MovementId, bool proforma)
{
    const QString to = customerEmail(QStringLiteral("SELECT ugyfel FROM mozgas WHERE mozgas=%1;").arg(MovementId));
    QString name, subject, text;
    if (PickLetterTextEx(-1, true, name, subject, text) == -1)
        return;
    // Template fields are filled before the lines go in, so text inside an article line is not
    // taken for a field.
    if (dataset)
        text = FillTemplate(*dataset, text);
    if (text.contains(QStringLiteral("<sorok>")))
        DocumentLinesText(MovementId, text);
    ShowEmailFormForMovement(MovementId, to, subject, text, movementAttachment(MovementId, proforma));
}

void EmailInvoice(TDataSet *dataset, int InvoiceId)
{
    const QString to = customerEmail(QStringLiteral("SELECT ugyfel FROM szla WHERE szla=%1;").arg(InvoiceId));
    QString name, subject, text;
    if (PickLetterTextEx(-1, true, name, subject, text) == -1)
        return;
    if (dataset)
        text = FillTemplate(*dataset, text);
    QString attachment;
    // Without a PDF printer, or for an incoming invoice, the letter still opens, only with no
    // attachment.
    if (pdfPrinterSet() && !isIncomingInvoice(InvoiceId)) {
        TakeWrittenDocumentPdf();
        PrintInvoice(InvoiceId, true, true);
        attachment = TakeWrittenDocumentPdf();
    }
    ShowEmailForm(to, subject, text, attachment);
}

// Works on the row selected in the main movement list, not on the dataset passed in. The lines
// become the letter's text, and the document's PDF is attached when one was written.
void EmailMovementCsv(TDataSet *dataset)
{
    Q_UNUSED(dataset);
    const int id = selectedKey(MainDocHooks.TblMozgas ? MainDocHooks.TblMozgas() : nullptr, "mozgas");
    if (id <= 0)
        return;
    const QString to = customerEmail(QStringLiteral("SELECT ugyfel FROM mozgas WHERE mozgas=%1;").arg(id));
    // The lines of a booked document are in mozgas_sorok, those of an unbooked one in
    // mozgas_sorok1.
    const bool booked =
        SelectStr(QStringLiteral("SELECT konyvelve FROM mozgas WHERE mozgas=%1;").arg(id)) == QLatin1String("I");
    const QString body = csvLines(QStringLiteral("SELECT * FROM %1 WHERE mozgas=%2 ORDER BY sor;")
                                      .arg(booked ? QStringLiteral("mozgas_sorok") : QStringLiteral("mozgas_sorok1"))
                                      .arg(id),
                                  "ar");
    ShowEmailFormForMovement(id, to, QStringLiteral("Bizonylat (CSV)"), body, movementAttachment(id, false));
}

// The same for the selected invoice, but szla_sor is the only source of lines and no PDF is
// attached.
void EmailInvoiceCsv()
{
    const int id = selectedKey(MainDocHooks.TblSzla ? MainDocHooks.TblSzla() : nullptr, "szla");
    if (id <= 0)
        return;
    const QString to = customerEmail(QStringLiteral("SELECT ugyfel FROM szla WHERE szla=%1;").arg(id));
    const QString body =
        csvLines(QStringLiteral("SELECT * FROM szla_sor WHERE szla=%1 ORDER BY sor;").arg(id), "ar");
    ShowEmailForm(to, QStringLiteral("Bizonylat (CSV)"), body, QString());
}
