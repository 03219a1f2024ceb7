// The delivery-note layout and what the A4 stock-document layouts share.
#include "stockdocs/rptBevszall.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include "stockdocs/Kozos.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include <QFileInfo>
#include <QRandomGenerator>

// The base gets an empty title because the number text is set in the body. Qry is declared before
// the two sources in the class, so the sources that point to it are destroyed first.
TMovementReport::TMovementReport(const QString &name, int movementId)
    : TReportFrame(name, QString()), MovementId(movementId), Qry(std::make_unique<TStoredProc>())
{
    // several printouts of one layout may be open at once
    Name = name + QString::number(QRandomGenerator::global()->bounded(2147483647));
    ReportTitle = GetMovementNumberText(movementId);
    Qry->setObjectName("Qry");
    Qry->StoredProcName = QStringLiteral("sp_rpt_bevszall");
    Qry->AddParam("pmozgas", TParamDirection::In, movementId);
    m_qrySource = std::make_unique<TDataSetSource>(Qry.get());
    SetDataSource(QStringLiteral("Qry"), m_qrySource.get());
    m_tblSource = std::make_unique<TDataSetSource>(Tulaj());
    AddDataSource(QStringLiteral("Tbl"), m_tblSource.get());
}

// Defined here because the header only forward-declares TStoredProc, and the unique_ptr needs the
// complete type to delete it.
TMovementReport::~TMovementReport() = default;

// Must run before OpenRun: the run rules use Kind and Language, and they build on captions that
// are already translated. Language 0 leaves the captions as the layout wrote them.
void TMovementReport::PrepareDocument()
{
    Kind = SelectStr(QStringLiteral("SELECT prntip FROM mozgas WHERE mozgas=%1;").arg(MovementId));
    Language = SelectInt(QStringLiteral("SELECT ugyfel.nyelv FROM mozgas INNER JOIN ugyfel ON "
                                        "(mozgas.ugyfel=ugyfel.ugyfel) WHERE mozgas.mozgas=%1;")
                             .arg(MovementId));
    if (Language != 0)
        ApplyDocumentLanguage(Language);
    OpenOwner();
}

// Language 1 reads lngs01.ini and language 12 reads lngs012.ini. A missing file changes nothing,
// and a missing key keeps the present caption because that is passed as the default. Elements with
// Tag 999 are left out, as their text is data or is set by the run rules. The element names are
// the keys, so renaming an element also loses its translation.
void TMovementReport::ApplyDocumentLanguage(int n)
{
    // only the number reaches the file name
    const QString path = DataDir + QStringLiteral("/lngs0") + QString::number(n) + QStringLiteral(".ini");
    if (!QFileInfo::exists(path))
        return;
    const TIniFile ini(path);
    for (TReportBand *b : Bands())
        for (const auto &e : b->Elements())
            if ((e->Kind == TElementKind::Label || e->Kind == TElementKind::SysData) && e->Tag != 999)
                e->Caption = ini.ReadString(QStringLiteral("lang"), e->Name, e->Caption);
}

// Closing first makes each run fetch the rows again, so a copy counter raised between two copies
// reaches the page. The rules come last because they read fields of the first row.
void TMovementReport::OpenRun()
{
    Qry->Close();
    Qry->Open();
    Qry->First();
    ApplyRunRules();
}

void TMovementReport::CloseRun()
{
    Qry->Close();
}

// ---- the delivery note ----

namespace {
constexpr double W = 538; // between the margins, report units

TReportElement *right(TReportElement *e)
{
    e->Alignment = Qt::AlignRight;
    return e;
}
} // namespace

// Returns the header band so that the layout can go on adding its own elements. height has to
// cover everything added later.
TReportBand *TMovementReport::StartOwnHeader(double height, const QString &title, double ruleTop)
{
    TReportBand *h = PageHeader();
    h->Height = height;
    // the layout's own issuer block takes the place of the frame's owner lines
    for (const char *n : {"qrTulajdonos", "qrIrszvaroscim", "qrTelefon"})
        h->Element(QString::fromLatin1(n))->Enabled = false;
    // The title moves to the top edge, since the owner lines that the frame prints are switched
    // off.
    TitleLabel()->Top = 0;
    TitleLabel()->Caption = title;
    h->AddLine("qrFelsoVonal", 0, ruleTop, W)->Enabled = !Beall.ProgramSettings.cegespapir;
    return h;
}

// Lines stand 12 units apart from 36 to 98, labels at 0 and values at 62. The phone is the last
// line, so leaving it out opens no gap. A layout that shares the header must keep its own elements
// clear of this block, the logo included, which ends at 270.
void TMovementReport::AddIssuerBlock(TReportBand *h, bool withPhone)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    h->AddLabel("lblKiallito", "Kiállító adatai", 0, 24, 180)->SetFont(8, false, true);
    h->AddField("qrTulajNev", "Tbl.tulajdonos", 0, 36, 260)->SetFont(10, true);
    h->AddLabel("lblAdoszam", "Adószám", 0, 50, 60);
    h->AddField("qrAdoszam", "Tbl.adoszam", 62, 50, 190)->EditMask = s.adoszammaszk;
    h->AddLabel("lblBankszla", "Bankszla.", 0, 62, 60);
    h->AddField("qrBankszla", "Tbl.bankszamlaszam", 62, 62, 190)->EditMask = s.bankmaszk;
    h->AddLabel("lblTelephely", "Telephely", 0, 74, 60);
    h->AddField("qrTelephely", "Tbl.telephely", 62, 74, 200);
    h->AddLabel("lblKozpont", "Központ", 0, 86, 60);
    h->AddField("qrKozpont", "Tbl.irszvaroscim", 62, 86, 200);
    if (withPhone) {
        h->AddLabel("lblTelefon", "Telefon", 0, 98, 60);
        h->AddField("qrTulajTelefon", "Tbl.telefon", 62, 98, 200);
    }
    h->AddPicture("qrLogo", s.kep1, 200, 24, 70, 50);
}

// All bands are built here, before any data are open, because ApplyRunRules later looks the
// elements up by name across all of them.
TqrBevSzall::TqrBevSzall(int movementId) : TMovementReport(QStringLiteral("QrBevSzall"), movementId)
{
    buildHeader();
    buildLines();
    buildSummary();
    buildFooter();
}

// The issuer fills the left side and the customer starts at 280. Right-hand fields end at 538, the
// value of W, for example 352 + 186 or 400 + 138, so they line up with the rules.
void TqrBevSzall::buildHeader()
{
    TReportBand *h = StartOwnHeader(186, QString(), 20);
    TitleLabel()->Tag = 999; // the kind name comes from the data
    TReportElement *number = right(h->AddField("qrMozgazstr", "Qry.mozgazstr", 400, 2, 138, 16));
    number->SetFont(12, true);

    AddIssuerBlock(h, true);

    h->AddLabel("lblUgyfel", "Ügyfél adatai", 280, 24, 180)->SetFont(8, false, true);
    h->AddField("qrUgyfelNev", "Qry.ugyfel_nev", 280, 36, 258)->SetFont(10, true);
    h->AddLabel("lblSzallcim", "Szállítási cím", 280, 50, 70);
    h->AddField("qrSzallcim", "Qry.telephely", 352, 50, 186);
    h->AddLabel("lblUgyfKozpont", "Központ", 280, 62, 70);
    h->AddField("qrUgyfKozpont", "Qry.kozpont", 352, 62, 186);
    h->AddField("qrKapcs", "Qry.kapcs", 280, 74, 258);
    h->AddLabel("lblEngszam", "Eng.szám", 280, 86, 70);
    h->AddField("qrEngszam", "Qry.eng_szam", 352, 86, 186);
    h->AddLabel("lblUgyfkod", "Ügyf.kód", 280, 98, 70);
    h->AddField("qrUgyfkod", "Qry.ugyfelkod", 352, 98, 186);

    h->AddLine("qrKozepVonal", 0, 114, W);
    h->AddLabel("lblMunkaszam", "Munkaszám", 0, 118, 60);
    h->AddField("qrMunkaszam", "Qry.munkaszam", 62, 118, 80);
    h->AddLabel("lblEredeti", "Eredeti biz.", 146, 118, 60);
    h->AddField("qrBizonylat", "Qry.bizonylat", 206, 118, 70);
    h->AddLabel("lblDatum", "Dátum", 280, 118, 34);
    h->AddField("qrDatum", "Qry.datum", 316, 118, 64)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    h->AddLabel("lblDevizanem", "Devizanem", 384, 118, 56);
    h->AddField("qrVat", "Qry.vat", 440, 118, 30);
    h->AddLabel("lblKedv", "Kedv.%", 472, 118, 36);
    right(h->AddField("qrKedvezmeny", "Qry.kedvezmeny", 508, 118, 30));
    TReportElement *copy = right(h->AddLabel("qrPeldany", QString(), 400, 132, 138));
    copy->Tag = 999; // the count with the translated caption after it
    // Never printed: it only holds the word that goes after the copy number, so that the language
    // file can translate it. ApplyRunRules joins the two into qrPeldany.
    h->AddLabel("lblPeldany", ". példány", 400, 132, 60)->Enabled = false;

    h->AddLine("qrFejVonal", 0, 150, W);
    h->AddLabel("lblMegnevezes", "Megnevezés", 0, 154, 200);
    h->AddLabel("lblMe", "M.e.", 205, 154, 30);
    right(h->AddLabel("lblMenny", "Menny.", 240, 154, 50));
    right(h->AddLabel("lblEgysegar", "Egységár", 295, 154, 55));
    right(h->AddLabel("lblNetto", "Nettó", 355, 154, 60));
    right(h->AddLabel("lblAfa", "Áfa%", 420, 154, 30));
    right(h->AddLabel("lblBrutto", "Bruttó", 455, 154, 83));
    // Stands on a second heading row because its value, qrBear, is on the second row of each line,
    // under the net amount.
    right(h->AddLabel("lblBrutEar", "Brut.eár", 355, 168, 60));
    h->AddLine("qrAlsoVonal", 0, 183, W);
}

// Each line has two rows, at 2 and 16, and an optional remark at 32. The x positions and widths
// repeat those of the headings in buildHeader, so a column has to be moved in both places.
void TqrBevSzall::buildLines()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *d = Detail();
    d->Height = 32;
    d->AddField("qrCikkszamNev", "Qry.cikkszam_nev", 0, 2, 200);
    d->AddField("qrMert", "Qry.mert", 205, 2, 30);
    right(d->AddField("qrDb", "Qry.db", 240, 2, 50))->DisplayFormat = s.formatdb;
    right(d->AddField("qrSorar", "Qry.sorar", 295, 2, 55))->DisplayFormat = s.formatft;
    right(d->AddField("qrNettoSor", "Qry.netto", 355, 2, 60))->DisplayFormat = s.formatft;
    right(d->AddField("qrAfakulcs", "Qry.afakulcs", 420, 2, 30));
    right(d->AddField("qrSorbrutto", "Qry.sorbrutto", 455, 2, 83))->DisplayFormat = s.formatft;
    d->AddField("qrCikkszam", "Qry.cikkszam", 0, 16, 80)->EditMask = s.cikkszammaszk;
    d->AddLabel("lblVtsz", "KN kód", 84, 16, 34);
    d->AddField("qrVtsz", "Qry.vtsz", 118, 16, 50);
    d->AddField("qrKategoria", "Qry.kategoria_nev", 170, 16, 70);
    d->AddField("qrSzarmazas", "Qry.szarmazas_nev", 242, 16, 50);
    d->AddField("qrTermekszam", "Qry.termekszam", 294, 16, 60);
    right(d->AddField("qrBear", "Qry.bear", 355, 16, 60))->DisplayFormat = s.formatft;
    d->AddLabel("lblSuly", "Súly", 420, 16, 30);
    right(d->AddField("qrSuly", "Qry.suly", 455, 16, 83))->DisplayFormat = s.formatdb;
    TReportElement *remark = d->AddField("qrSormegj", "Qry.sormegj", 10, 32, 528, 16);
    remark->SetFont(8, false, true);
    // Runs before each printed line and reads the current row of Qry. The same elements serve
    // every line, so both outcomes are set each time; otherwise one line's height or font would
    // carry over to the next.
    d->BeforePrint = [this](TReportBand &band, bool &) {
        const bool hasRemark = !Qry->FieldByName("sormegj")->AsString().trimmed().isEmpty();
        // The remark starts at 32 and is 16 high, so it ends at 48 and fits in 52. A remark of
        // blanks only counts as none.
        band.Height = hasRemark ? 52 : 32;
        band.Element("qrSormegj")->Enabled = hasRemark;
        TReportElement *name = band.Element("qrCikkszamNev");
        // A name of 41 characters or more gets size 7 to fit its 200 units; 40 characters still
        // keep the normal setting.
        name->FontSize = Qry->FieldByName("cikkszam_nev")->AsString().size() > 40 ? 7 : 0;
    };
}

void TqrBevSzall::buildSummary()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *m = Summary();
    m->Height = 130;
    m->AddLine("qrOsszVonal", 0, 1, W);
    m->AddLabel("lblOsszesen", "Összesen", 240, 4, 100)->Bold = true;
    // The sums are wider than their columns but share the right edge: 335 + 80 and 355 + 60 both
    // give 415, and 430 + 108 and 455 + 83 both give 538.
    right(m->AddExpr("qrNettoOssz", "FORMATNUMERIC('" + s.formatft + "', SUM(Qry.netto))", 335, 4, 80))->Bold = true;
    right(m->AddExpr("qrBruttoOssz", "FORMATNUMERIC('" + s.formatft + "', SUM(Qry.sorbrutto))", 430, 4, 108))->Bold =
        true;
    m->AddLabel("lblOsszsuly", "Összsúly", 0, 22, 50);
    m->AddExpr("qrOsszsuly", "FORMATNUMERIC('" + s.formatdb + "', SUM(Qry.suly))", 52, 22, 80);
    m->AddLabel("lblSzallmod", "Száll.mód", 150, 22, 50);
    m->AddField("qrSzallmod", "Qry.szallmod", 202, 22, 120);
    m->AddLabel("lblRendszam", "Rendszám", 330, 22, 50);
    m->AddField("qrRendszam", "Qry.rendszam", 382, 22, 80);
    m->AddPicture("qrPecset", s.ph, 210, 36, 110, 50);
    m->AddLine("qrAtadoVonal", 40, 84, 140);
    m->AddLine("qrAtvevoVonal", 358, 84, 140);
    m->AddLabel("lblAtado", "Átadó", 40, 86, 140)->Alignment = Qt::AlignHCenter;
    m->AddLabel("lblAtvevo", "Átvevő", 358, 86, 140)->Alignment = Qt::AlignHCenter;
    m->AddLabel("lblMegjegyzes", "Megjegyzés", 0, 104, 60);
    // The memo can grow with its text, so it is placed below everything else in the band. Its text
    // comes from the data field set next, hence the empty caption.
    TReportElement *memo = m->AddMemo("qrMegjegyzes", QString(), 62, 104, 476, 13);
    memo->DataField = QStringLiteral("Qry.megjegyzes");
    memo->WordWrap = memo->Stretch = true;
    // the stamp stays out when its file is missing
    if (s.ph.isEmpty() || !QFileInfo::exists(s.ph))
        m->Element("qrPecset")->Enabled = false;
}

void TqrBevSzall::buildFooter()
{
    TReportBand *f = PageFooter();
    f->Height = 26;
    // the stock-document layouts translate their footer too
    for (const auto &e : f->Elements())
        e->Tag = 0;
    // These two get the mark back after the loop cleared it, so the language file does not replace
    // their text.
    f->Element("lblRiportNev")->Tag = 999;
    f->Element("lblProgram")->Tag = 999;
    f->AddLabel("lblKeszitette", "Készítette:", 0, 14, 55)->FontSize = 7;
    f->AddField("qrFelhasznalo", "Qry.felhasznalo", 57, 14, 150)->FontSize = 7;
}

// A name that is not in the layout is ignored here. The direct FindElement calls in ApplyRunRules
// have no such check, so those elements must exist.
void TqrBevSzall::show(const char *name, bool on)
{
    if (TReportElement *e = FindElement(QString::fromLatin1(name)))
        e->Enabled = on;
}

// Look is worked out first and everything below only carries it out. Visibility is set both ways
// on each run, so a repeated run gives the same page.
void TqrBevSzall::ApplyRunRules()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    auto text = [this](const char *f) { return Qry->FieldByName(QString::fromLatin1(f))->AsString(); };
    Look = BevSzallLook(s, Kind, Qry->FieldByName("kedvezmeny")->AsFloat(), Language, text("afas"));

    // The last flag is true only when the setting is on, the kind is "B" and the customer is
    // marked "I" as a private person; all three are needed.
    TitleLabel()->Caption = MovementTitle({Kind, text("konyvelve"), Language, text("prntip_nev"), text("prntip_nev1"),
                                           text("prntip_nev2"), s.vanvetelijegy && Kind == QLatin1String("B") && text("maganszemely") == QLatin1String("I")});
    // With pld 2 and the untranslated caption this gives "2. példány". It is built from the hidden
    // label each time, so repeated runs do not append to an earlier result.
    FindElement("qrPeldany")->Caption = text("pld") + FindElement("lblPeldany")->Caption;

    show("lblVtsz", Look.Customs);
    show("qrVtsz", Look.Customs);
    show("lblSzallmod", Look.Shipping);
    show("qrSzallmod", Look.Shipping);
    show("lblRendszam", Look.Shipping);
    show("qrRendszam", Look.Shipping);
    for (const char *n : {"lblSuly", "qrSuly", "lblOsszsuly", "qrOsszsuly"})
        show(n, Look.Weight);
    show("qrKategoria", Look.Category);
    show("qrSzarmazas", Look.Origin);
    show("qrTermekszam", Look.ProductNo);
    show("lblBrutEar", Look.GrossUnitPrice);
    show("qrBear", Look.GrossUnitPrice);
    show("lblEgysegar", Look.NetGroup);
    show("qrSorar", Look.NetGroup);
    // The heading stays the same whichever field supplies the unit price.
    FindElement("qrSorar")->DataField = QStringLiteral("Qry.") + Look.UnitPriceField;
    // The net amount needs both flags, the VAT rate needs the gross group and the net columns, and
    // the gross amount needs only its group. With NetGroup off and the other two on, the unit
    // price and net disappear while VAT and gross stay.
    for (const char *n : {"lblNetto", "qrNettoSor", "qrNettoOssz"})
        show(n, Look.NetGroup && Look.NetColumns);
    for (const char *n : {"lblAfa", "qrAfakulcs"})
        show(n, Look.GrossGroup && Look.NetColumns);
    for (const char *n : {"lblBrutto", "qrSorbrutto", "qrBruttoOssz"})
        show(n, Look.GrossGroup);
    show("lblKedv", Look.Discount);
    show("qrKedvezmeny", Look.Discount);
    show("lblAtado", Look.Signatures);
    show("lblAtvevo", Look.Signatures);
    show("qrAtadoVonal", Look.Signatures);
    show("qrAtvevoVonal", Look.Signatures);
    FindElement("qrCikkszam")->DataField = QStringLiteral("Qry.") + Look.CodeField;
    // The caption is replaced only when another field takes this place, so the translated
    // "Munkaszám" survives in the usual case. Any other field is formatted as a date.
    if (Look.JobField != QLatin1String("munkaszam"))
        FindElement("lblMunkaszam")->Caption = Look.JobCaption;
    FindElement("qrMunkaszam")->DataField = QStringLiteral("Qry.") + Look.JobField;
    FindElement("qrMunkaszam")->DisplayFormat =
        Look.JobField == QLatin1String("munkaszam") ? QString() : QStringLiteral("yyyy.mm.dd");
    // The site line now carries the address, so the separate line for it is hidden and the phone
    // moves up from 98 to 86. Taking the position from lblKozpont, which itself stays put, means a
    // second run does not shift the phone again.
    if (Look.SiteAsAddress) {
        FindElement("lblTelephely")->Caption = QStringLiteral("Cím");
        FindElement("qrTelephely")->DataField = QStringLiteral("Tbl.irszvaroscim");
        show("lblKozpont", false);
        show("qrKozpont", false);
        FindElement("lblTelefon")->Top = FindElement("qrTulajTelefon")->Top = FindElement("lblKozpont")->Top;
    }
    // without a document language the receiver's name stands under the signature line
    if (Language == 0)
        FindElement("lblAtvevo")->Caption = QStringLiteral("átvevő ") + text("atvevo");
    // Checked on every run, while the stamp's file is looked up just once, when the summary is
    // built.
    show("qrLogo", !s.kep1.isEmpty() && QFileInfo::exists(s.kep1));
}
