// The warranty certificate with the serial numbers of each line.
#include "stockdocs/rptGari.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/ReportFrame.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include "stockdocs/rptBevszall.h"
#include <QFileInfo>

// Builds the whole layout first, opens the data afterwards, and adjusts the header to the first
// record before anything is laid out. Exactly one of the two ids is used: InvoiceId when it is not
// -1, otherwise MovementId.
void PrintWarrantyCard(int MovementId, int InvoiceId, bool print)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportFrame r(QStringLiteral("QrGari"), QStringLiteral("Bizonylat nyomtatás"));
    TQuery qry;
    // The middle line is a placeholder that the next statement replaces by its index, so the WHERE
    // clause has to stay the second entry of the list.
    qry.SQL = QStringList{"SELECT * FROM vw_gari", "WHERE mozgas = 0", "ORDER BY mozgas,sor;"};
    qry.SQL[1] = InvoiceId == -1 ? QStringLiteral("WHERE mozgas = %1").arg(MovementId)
                                 : QStringLiteral("WHERE szamla = %1").arg(InvoiceId);
    r.SetMaster(&qry);
    // The right-hand columns take their width from this, so they end at the margin; with a usable
    // width of 538 the warranty column would get 538 - 440 = 98.
    const double w = r.UsableWidth();

    TReportBand *h = r.PageHeader();
    h->Height = 190;
    // The issuer is printed in its own block further down, so the frame's ready-made owner lines
    // are switched off to avoid showing it twice.
    for (const char *n : {"qrTulajdonos", "qrIrszvaroscim", "qrTelefon"})
        h->Element(QString::fromLatin1(n))->Enabled = false;
    r.TitleLabel()->Top = 0;
    r.TitleLabel()->Caption = QStringLiteral("Garanciajegy");
    TReportElement *logo = h->AddPicture("qrLogo", s.kep1, 0, 0, 80, 40);
    // A path to a picture that has been moved or deleted leaves the logo out and the rest of the
    // certificate unchanged.
    logo->Enabled = !s.kep1.isEmpty() && QFileInfo::exists(s.kep1);
    h->AddLabel("lblKiadas", "Kiadás dátuma", w - 160, 24, 80);
    h->AddField("qrDatum", "Qry.datum", w - 78, 24, 78)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    h->AddLabel("lblKiallito", "Kiállító adatai", 0, 44, 180)->SetFont(8, false, true);
    h->AddField("qrTulajNev", "Tulaj.tulajdonos", 0, 56, 250)->SetFont(10, true);
    h->AddLabel("lblAdoszam", "Adószám", 0, 70, 50);
    h->AddField("qrAdoszam", "Tulaj.adoszam", 52, 70, 200)->EditMask = s.adoszammaszk;
    h->AddField("qrTulajCim", "Tulaj.irszvaroscim", 0, 82, 250);
    h->AddFrame("qrUgyfelKeret", 270, 42, w - 270, 56);
    h->AddLabel("lblUgyfel", "Ügyfél adatai", 274, 44, 180)->SetFont(8, false, true);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 274, 56, w - 278)->SetFont(10, true);
    h->AddField("qrUgyfelCim", "Qry.ugyfelcim", 274, 70, w - 278);
    h->AddLabel("lblTelefon", "Telefon", 274, 82, 50);
    h->AddField("qrUgyfelTelefon", "Qry.telefon", 326, 82, w - 330);
    h->AddLabel("lblSzamla", "Számla", 0, 104, 60);
    h->AddField("qrSzlastr", "Qry.szlastr", 62, 104, 120);
    h->AddLabel("lblSzallitolevel", "Szállítólevél", 200, 104, 80);
    h->AddField("qrMozgazstr", "Qry.mozgazstr", 282, 104, 120);
    h->AddLine("qrFejVonal", 0, 150, w);
    h->AddLabel("lblCikkszam", "Cikkszám", 0, 154, 80);
    h->AddLabel("lblMegnevezes", "Megnevezés", 84, 154, 280);
    h->AddLabel("lblMenny", "Menny.", 370, 154, 60)->Alignment = Qt::AlignRight;
    h->AddLabel("lblGarancia", "Garancia", 440, 154, w - 440);
    h->AddLine("qrAlsoVonal", 0, 170, w);

    TReportBand *d = r.Detail();
    d->Height = 32;
    d->AddField("qrCikkszam", "Qry.cikkszam", 0, 2, 80)->EditMask = s.cikkszammaszk;
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 84, 2, 280);
    TReportElement *db = d->AddField("qrDb", "Qry.db", 370, 2, 60);
    db->Alignment = Qt::AlignRight;
    db->DisplayFormat = s.formatdb;
    d->AddField("qrGariido", "Qry.gariido", 440, 2, w - 440);
    d->AddLabel("lblGyszamok", "Gyártási számok", 84, 16, 80)->SetFont(8, false, true);
    // an invoice's certificate names each line's document
    TReportElement *doc = d->AddField("qrSorMozgazstr", "Qry.mozgazstr", 0, 16, 80);
    doc->SetFont(8);
    doc->Enabled = InvoiceId != -1;
    // A long list of serial numbers wraps and makes the memo grow beyond the band's two text rows
    // at 2 and 16.
    TReportElement *numbers = d->AddMemo("qrGyszamok", QString(), 166, 16, w - 166);
    numbers->WordWrap = numbers->Stretch = true;
    numbers->Tag = 999;
    // Runs before each line is printed and fetches that line's serial numbers as one text, for
    // example "A1, A2, B7". The handler holds qry by reference and the memo by pointer, so both
    // must live until Prepare or Preview has finished; as locals of this function they do.
    d->BeforePrint = [&qry, numbers](TReportBand &, bool &) {
        numbers->Caption = SelectStr(QStringLiteral("SELECT GROUP_CONCAT(gyszam ORDER BY gyszam SEPARATOR ', ') "
                                                    "FROM mozgas_sorok_gyszam WHERE mozgas = %1 AND sor = %2;")
                                         .arg(qry.FieldByName("mozgas")->AsInteger())
                                         .arg(qry.FieldByName("sor")->AsInteger()));
    };

    // An invoice can cover several documents, so a single number in the header would be
    // misleading; the detail band prints it on each line instead.
    if (InvoiceId != -1) {
        h->Element("lblSzallitolevel")->Enabled = false;
        h->Element("qrMozgazstr")->Enabled = false;
    }

    TReportBand *m = r.Summary();
    m->Height = 40;
    TReportElement *terms = m->AddMemo("qrGariMegjegyzes", s.garimegjegyzes, 0, 8, w);
    terms->WordWrap = terms->Stretch = true;
    terms->Tag = 999;

    // Called once the labels exist, so that the ones added above are there to be translated.
    TranslateReport(r);
    r.OpenOwner();
    // The query must be open before prntip can be tested, and the test must come before Prepare or
    // Preview, which use the header as it stands.
    qry.Open();
    // an assembly has no customer
    if (!qry.IsEmpty() && qry.FieldByName("prntip")->AsString() == QLatin1String("O")) {
        // The frame goes together with the texts, otherwise an empty box would remain. The first
        // record decides for the whole certificate.
        for (const char *n : {"qrUgyfelKeret", "lblUgyfel", "qrUgyfelNev", "qrUgyfelCim", "lblTelefon", "qrUgyfelTelefon"})
            h->Element(QString::fromLatin1(n))->Enabled = false;
        h->Element("lblSzallitolevel")->Caption = QStringLiteral("Összeállítás");
    }
    if (print) {
        r.Prepare();
        // The result is not needed: no copy count is kept for certificates, so there is nothing to
        // take back when printing fails.
        PrintMovementOnPaper(r.Document(), Beall.WorkstationSettings.OtherPrinter);
    } else {
        r.Preview();
    }
    qry.Close();
}
