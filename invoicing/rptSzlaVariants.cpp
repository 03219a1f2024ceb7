// The A4 variants of the invoice: second design, shipping address, GLN, cheque form, incoming
// invoice; each is the base design with its own differences.
#include "invoicing/rptSzlaVariants.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "platform/report/ReportDataSet.h"
#include <QFileInfo>
#include <QRandomGenerator>

namespace {
constexpr double W = 538;

// A missing column counts as empty text, so the variants can test fields without first checking
// that the query returns them.
QString str(TDataSet &ds, const char *field)
{
    TField *f = ds.FindField(QString::fromLatin1(field));
    return f ? f->AsString() : QString();
}

// Replaces the stamp that the base layout took from the settings with ph.bmp from the program
// folder. If that file is missing or unreadable the picture is switched off, even when the base
// had loaded one.
void loadStamp(TReport &r)
{
    TReportElement *ph = r.FindElement("QRImagePh");
    const QString file = ProgramDir + QStringLiteral("/ph.bmp");
    ph->Enabled = QFileInfo::exists(file) && ph->Picture.load(file);
}

// "#" with the line number before the name column, which narrows by the room it takes.
void addLineNumber(TReport &r, double nameLeft)
{
    TReportElement *title = r.FindElement("QRLabel8");
    TReportElement *name = r.Detail()->Element("cikkszam_nev");
    // The right edge has to be worked out before Left changes, since the new width is measured
    // from it. The base name column spans 0 to 168, so a nameLeft of 70 gives a width of 98 and
    // one of 16 gives 152; the columns to the right stay put.
    const double right = title->Left + title->Width;
    // Takes the current Top of the name title, so the sign lines up with the other titles even
    // after the header has been shifted.
    r.PageHeader()->AddLabel("QRLabelSor", "#", 0, title->Top, 14)->Bold = true;
    TReportElement *sor = r.Detail()->AddField("sor", "sor", 0, 1, 12);
    sor->Alignment = Qt::AlignRight;
    title->Left = name->Left = nameLeft;
    title->Width = name->Width = right - nameLeft;
}

// Replaces the date and time of the base footer with the date alone.
void dateOnlyFooter(TReport &r)
{
    if (TReportElement *e = r.FindElement("qrDatumIdo"))
        e->SysData = TSysDataKind::Date;
}

// The clerk takes the contact's place after "Ü.i".
void clerkAfterUi(TReport &r)
{
    r.FindElement("QRLabel19")->Caption = QStringLiteral("Ü.i");
    TReportElement *e = r.FindElement("kapcsstr");
    // After this the element answers to the new name only. That is why the code that moves the
    // contact row looks for both names and skips the one it does not find.
    e->Name = QStringLiteral("alkalmazott_nev");
    e->DataField = QStringLiteral("alkalmazott_nev");
}

// Binds the reference at the top of the header to eredetistr. The element is renamed as well, so
// the old name is gone and a second call on the same report would find nothing.
void originalReference(TReport &r)
{
    TReportElement *e = r.FindElement("eredetistr2");
    e->Name = QStringLiteral("eredetistr");
    e->DataField = QStringLiteral("eredetistr");
}

// The status caption tells a reversal only (no unfinished status).
void reversalStatusOnly(TReport &r, TDataSet &q)
{
    // Has to run after the base rules, which may have put the unfinished status here: the caption
    // is written back and Enabled depends on storno alone. An invoice with kesz "N" and no
    // reversal therefore shows no status.
    TReportElement *status = r.FindElement("Storno");
    status->Caption = QStringLiteral("Sztornó bizonylat");
    status->Enabled = str(q, "storno") == QLatin1String("I");
}

// Both licence numbers print and the contact row keeps its place.
void bothLicences(TReport &r, double uiTop)
{
    // Undoes two results of the base rules: the hiding of empty licence numbers and the move of
    // the contact row into the freed place. uiTop therefore has to be read before the base rules
    // run, as the callers do.
    for (const char *n : {"QRLabel29", "eng_szam", "QRLabel40", "teng_szam"})
        r.FindElement(n)->Enabled = true;
    for (const char *n : {"QRLabel19", "kapcsstr", "alkalmazott_nev"})
        if (TReportElement *e = r.FindElement(n))
            e->Top = uiTop;
}

// A note of exactly 100 characters keeps size 8; from 101 on it prints at 6, so that more of it
// fits the same box.
void notesSwitchAt100(TReport &r, TDataSet &q)
{
    r.FindElement("megjegyzes")->FontSize = str(q, "megjegyzes").size() > 100 ? 6 : 8;
}

// The name becomes the prefix used in data fields, as in QryCim.nev. The report gets a plain
// pointer to the source, so src has to be a member that lives as long as the report. The query is
// not opened here; the rules step of each variant does that.
void addSource(TReport &r, const char *name, TQuery *q, std::unique_ptr<TDataSetSource> &src)
{
    q->setObjectName(QString::fromLatin1(name));
    src = std::make_unique<TDataSetSource>(q);
    r.AddDataSource(QString::fromLatin1(name), src.get());
}
} // namespace

// ---- second A4 design ----

TqrSzla3::TqrSzla3(int invoice) : TqrSzla3(QStringLiteral("qrSzla3"), invoice) { TranslateReport(*this); }

// Leaves translation to the public constructor, which calls TranslateReport once the captions
// below are in place.
TqrSzla3::TqrSzla3(const QString &name, int invoice) : TqrSzla(name, invoice, false)
{
    TReportBand *h = PageHeader();
    TReportBand *d = Detail();
    TReportElement *title = FindElement("QRLabel8");
    // Starts 2 above the titles, so they move down together with the line below them, and the
    // header grows by 10. The loop that follows takes the titles back to 190, which leaves the
    // gained room below them for a second line of text.
    shiftDown(*h, title->Top - 2, 10);
    for (const char *t : {"QRLabel8", "QRLabel7", "QRLabel9", "QRLabel10", "QRLabel11", "QRLabel12", "QRLabel13",
                          "QRLabel14"}) {
        TReportElement *e = FindElement(t);
        e->Top -= 10;
        e->Height = 22;
        e->WordWrap = true;
        e->FontSize = 7;
    }
    setCaptions({{"QRLabel8", "Cikkszám / megnevezés"},
                 {"QRLabel10", "Egységár (ÁFA nélkül)"},
                 {"QRLabel11", "érték (ÁFA nélkül)"},
                 {"QRLabel12", "áfa %"},
                 {"QRLabel13", "áthárított ÁFA"},
                 {"QRLabel14", "érték (ÁFÁ-val)"},
                 {"QRLabel25", "Adószám, Köz.adószám"},
                 {"QRLabel19", "ü.i."},
                 {"QRLabel32", "átvétel igazolás"},
                 {"QRLabel37", "Mozgás"}});
    // the article code leads the name
    TReportElement *nameField = d->Element("cikkszam_nev");
    d->AddField("cikkszam", "cikkszam", 0, 1, 54);
    // The name gives up 56 on its left and keeps its right edge: it now spans 56 to 168, and the
    // code before it ends at 54.
    nameField->Left = 56;
    nameField->Width -= 56;
    // The element keeps its name while its data change, so the base line hook can still find it
    // and switch it.
    d->Element("smozgazstr")->DataField = QStringLiteral("smozgaz");
    dateOnlyFooter(*this);
    loadStamp(*this);
}

// The base hides an empty tvallig; here the label and its field print for tegyeni "I" even without
// a value.
void TqrSzla3::applyInvoiceRules()
{
    TqrSzla::applyInvoiceRules();
    setShown({"QRLabel33", "tvallig"}, str(*Qry, "tegyeni") == QLatin1String("I"));
}

// ---- shipping address ----

TqrSzla2::TqrSzla2(int invoice, int shippingAddress) : TqrSzla(QStringLiteral("qrSzla2"), invoice, false), QryCim(new TQuery())
{
    const TProgramSettings &s = Beall.ProgramSettings;
    TReportBand *h = PageHeader();
    TReportBand *d = Detail();
    // The name moves to 70 to make room for the line number, which ends at 14, and the article
    // code, from 16 to 68.
    addLineNumber(*this, 70);
    h->AddLabel("QRLabelCikkszam", "Cikkszám", 16, FindElement("QRLabel8")->Top, 52)->Bold = true;
    d->AddField("cikkszam", "cikkszam", 16, 1, 52);
    setCaptions({{"QRLabel10", "Egységár (ÁFA nélkül)"},
                 {"QRLabel11", "Érték (ÁFA nélkül)"},
                 {"QRLabel13", "Áthárított ÁFA"},
                 {"QRLabel14", "Érték (ÁFÁ-val)"},
                 {"QRLabel25", "Adószám, Köz.adószám"},
                 {"QRLabel39", "Swift/Iban"}});
    for (const char *t : {"QRLabel10", "QRLabel11", "QRLabel13", "QRLabel14"}) {
        TReportElement *e = FindElement(t);
        e->FontSize = 6;
        e->WordWrap = true;
    }
    clerkAfterUi(*this);

    // Opens 26 units above the first line, which goes from 146 to 172. The address block then
    // starts at 172 - 24 = 148, with its second row at 159, and the rest of the header moves down
    // intact.
    shiftDown(*h, FindElement("qrVonal1")->Top, 26);
    const double y = FindElement("qrVonal1")->Top - 24;
    h->AddLabel("QRLabelSzallitas", "Szállítás", 0, y, 60)->Bold = true;
    h->AddField("szallnev", "QryCim.nev", 62, y, W - 62);
    h->AddField("szallcim", "QryCim.cim", 62, y + 11, W - 62);
    // COALESCE turns a null part into empty text, so an address without, say, a house number still
    // prints its other parts.
    QryCim->SQL = QStringList{"SELECT nev,CONCAT(COALESCE(irsz,''),' ',COALESCE(varos,''),', ',COALESCE(cim,''), ' ', "
                              "COALESCE(hazszam, ''), ' ', COALESCE(hrsz, '')) AS cim",
                              "FROM ugyfel_cim", "WHERE ugyfel_cim=:pugyfel_cim;"};
    // The address is fixed for the life of the report, so it is bound once; applyInvoiceRules
    // opens the query.
    QryCim->ParamByName("pugyfel_cim").SetValue(shippingAddress);
    addSource(*this, "QryCim", QryCim, m_cimSource);

    // Without formatszla the masks from the settings are dropped. For a foreign currency OpenData
    // later puts a two decimal mask on the four money fields, so there the clearing lasts for the
    // quantity alone.
    if (!s.formatszla) {
        d->Element("db")->DisplayFormat.clear();
        for (const char *f : {"egysar", "sornetto", "sorafa", "sorbrutto"})
            d->Element(f)->DisplayFormat.clear();
    }
    // a remark alone decides whether the line takes a second row
    auto baseLine = d->BeforePrint;
    // The base hook runs first for the fonts, the VAT cell and the empty invoice, then its choice
    // of rows is overridden. A line with a customs code but no remark is 23 high in the base and
    // 12 here, with the code hidden.
    d->BeforePrint = [this, baseLine](TReportBand &band, bool &print) {
        baseLine(band, print);
        const bool remark = !str(*Qry, "sormegj").isEmpty();
        for (const char *f : {"kodtipus", "vtsz", "sormegj"})
            band.Element(f)->Enabled = remark;
        // Just switches off: when there is a remark, the base decision about the delivery note
        // stands.
        if (!remark)
            band.Element("QRLabel37")->Enabled = band.Element("smozgazstr")->Enabled = false;
        band.Height = remark ? 23 : 12;
    };
    dateOnlyFooter(*this);
    loadStamp(*this);
    TranslateReport(*this);
}

// The query is owned through a plain pointer, so it is released here.
TqrSzla2::~TqrSzla2() { delete QryCim; }

void TqrSzla2::applyInvoiceRules()
{
    // Read before the base rules, which may move this row up; bothLicences needs the original
    // place to put it back.
    const double uiTop = FindElement("QRLabel19")->Top;
    TqrSzla::applyInvoiceRules();
    bothLicences(*this, uiTop);
    setShown({"QRLabel33", "tvallig"}, str(*Qry, "tegyeni") == QLatin1String("I"));
    // an address row that has gone leaves the block empty
    QryCim->Close();
    QryCim->Open();
}

// ---- GLN numbers ----

TqrSzlaGLN::TqrSzlaGLN(int invoice)
    : TqrSzla(QStringLiteral("qrSzlaGLN"), invoice, false), QryVevo(new TQuery()), Tulajdonos(new TQuery())
{
    TReportBand *h = PageHeader();
    TReportBand *d = Detail();
    // The stamp is not part of this form: besides hiding the element, the picture that the base
    // loaded is dropped.
    FindElement("QRImagePh")->Enabled = false;
    FindElement("QRImagePh")->Picture = QImage();
    // The issuer's name comes from the owner table instead of the invoice's own data; the element
    // keeps its name.
    FindElement("ttulajdonos")->DataField = QStringLiteral("Tulajdonos.tulajdonos");
    setCaptions({{"QRLabel24", "Számlaszám"}, {"QRLabel25", "Adószám"}});
    TReportElement *adoszam = FindElement("adoszam");
    // The base's joint caption for two tax numbers is split. Its label now ends at 330, the first
    // number spans 332 to 404, and the new label fills 406 to 454, just before the second number
    // at 456.
    FindElement("QRLabel25")->Width = 50;
    adoszam->Left = 332;
    h->AddLabel("QRLabel42", "Köz.adósz.", 406, adoszam->Top, 48);
    clerkAfterUi(*this);
    originalReference(*this);

    // Makes room for three rows: the first line goes from 146 to 182, y becomes 148, and the rows
    // stand at 146, 157 and 168, below the last issuer and buyer row at 132.
    shiftDown(*h, FindElement("qrVonal1")->Top, 36);
    const double y = FindElement("qrVonal1")->Top - 34;
    h->AddLabel("QRLabelGln", "GLN", 0, y - 2, 60);
    h->AddField("tgln", "Tulajdonos.gln", 62, y - 2, 190);
    h->AddLabel("QRLabelVevoGln", "GLN", 280, y - 2, 100);
    h->AddField("gln", "QryVevo.gln", 382, y - 2, W - 382);
    h->AddLabel("QRLabelSzallitas", "Szállítás", 0, y + 9, 60)->Bold = true;
    h->AddField("vevonev", "QryVevo.nev", 62, y + 9, 210);
    h->AddLabel("QRLabelCim", "Cím", 0, y + 20, 60);
    h->AddField("vevocim", "QryVevo.cim", 62, y + 20, 210);

    addLineNumber(*this, 76);
    // Read after the shift, so the added title stands at 226, level with the others.
    const double titleTop = FindElement("QRLabel8")->Top;
    h->AddLabel("QRLabelEAN", "EAN", 16, titleTop, 58)->Bold = true;
    d->AddField("cikkszam", "cikkszam", 16, 1, 58);
    d->Element("kodtipus")->Enabled = false;
    d->AddField("termekszam", "termekszam", 16, 11, 58)->FontSize = 7;
    d->AddLabel("QRLabelKN", "KN", 76, 11, 16)->FontSize = 7;
    // The second row is divided anew: the product number ends at 74, the KN label at 92, the code
    // at 154 and the remark at 376, short of the delivery note label at 380.
    d->Element("vtsz")->Left = 94;
    d->Element("vtsz")->Width = 60;
    d->Element("sormegj")->Left = 156;
    d->Element("sormegj")->Width = 220;
    auto baseLine = d->BeforePrint;
    // The base hook enables kodtipus on two-row lines, so it has to be switched off again for each
    // line here. A line with just a product number is 23 high and shows no KN label; a line with
    // none of the three texts is 12 high and drops its delivery note too, even on a combined
    // invoice.
    d->BeforePrint = [this, baseLine](TReportBand &band, bool &print) {
        baseLine(band, print);
        const bool kn = !str(*Qry, "vtsz").isEmpty();
        // the second row carries the product number, the customs code and the remark
        const bool second = kn || !str(*Qry, "sormegj").isEmpty() || !str(*Qry, "termekszam").isEmpty();
        band.Element("kodtipus")->Enabled = false;
        band.Element("QRLabelKN")->Enabled = band.Element("vtsz")->Enabled = kn;
        band.Element("termekszam")->Enabled = band.Element("sormegj")->Enabled = second;
        if (!second)
            band.Element("QRLabel37")->Enabled = band.Element("smozgazstr")->Enabled = false;
        band.Height = second ? 23 : 12;
    };
    QryVevo->SQL = QStringList{"SELECT",
                               " ugyfel.ugyfel_nev nev,",
                               " CONCAT(COALESCE(cim_irsz,''),' ',COALESCE(cim_varos,''),', ',COALESCE(cim_cim,'')) AS cim,",
                               " gln",
                               "FROM ugyfel",
                               "WHERE ugyfel=:pugyfel;"};
    // The buyer is looked up once, while the report is built; applyInvoiceRules opens both queries
    // with these settings.
    QryVevo->ParamByName("pugyfel").SetValue(SelectInt(QStringLiteral("SELECT ugyfel FROM szla WHERE szla=%1;").arg(invoice)));
    // Takes the first owner in key order, whichever invoice is printed.
    Tulajdonos->SQL = QStringList{"SELECT * FROM tulajdonos ORDER BY tulajdonos LIMIT 1;"};
    addSource(*this, "QryVevo", QryVevo, m_vevoSource);
    addSource(*this, "Tulajdonos", Tulajdonos, m_tulSource);
    TranslateReport(*this);
}

TqrSzlaGLN::~TqrSzlaGLN()
{
    delete QryVevo;
    delete Tulajdonos;
}

// The base rules have to come first, since the calls after them override their results: the
// contact's place, the status text and the packaging fees, which this form leaves out even when
// termdijas is "I". Both extra queries are reopened at the end, so their data are as fresh as the
// invoice's.
void TqrSzlaGLN::applyInvoiceRules()
{
    const double uiTop = FindElement("QRLabel19")->Top;
    TqrSzla::applyInvoiceRules();
    bothLicences(*this, uiTop);
    reversalStatusOnly(*this, *Qry);
    FindBand("QRChildCsom")->Enabled = false;
    notesSwitchAt100(*this, *Qry);
    QryVevo->Close();
    QryVevo->Open();
    Tulajdonos->Close();
    Tulajdonos->Open();
}

// ---- cheque form ----

TqrSzlaCsekk::TqrSzlaCsekk(int invoice) : TqrSzla(QStringLiteral("qrSzlaCsekk"), invoice, false), QryFizeto(new TQuery())
{
    TReportBand *d = Detail();
    // The article code gets no column of its own here, so the name starts right after the line
    // number and spans 16 to 168.
    addLineNumber(*this, 16);
    originalReference(*this);
    setCaptions({{"QRLabel10", "Egységár (ÁFA nélkül)"},
                 {"QRLabel11", "érték (ÁFA nélkül)"},
                 {"QRLabel12", "áfa %"},
                 {"QRLabel13", "áthárított ÁFA"},
                 {"QRLabel14", "érték (ÁFÁ-val)"},
                 {"QRLabel25", "Adószám, Köz.adószám"},
                 {"QRLabel19", "ü.i."}});
    for (const char *t : {"QRLabel10", "QRLabel11", "QRLabel13", "QRLabel14"}) {
        TReportElement *e = FindElement(t);
        e->FontSize = 6;
        e->WordWrap = true;
    }
    // Takes the place of kodtipus at the left of the second row, which is why the hook below keeps
    // that field off.
    d->AddLabel("QRLabelVtsz", "Vtsz/szj", 0, 11, 40)->FontSize = 7;
    auto baseLine = d->BeforePrint;
    d->BeforePrint = [this, baseLine](TReportBand &band, bool &print) {
        baseLine(band, print);
        const bool vtsz = !str(*Qry, "vtsz").isEmpty();
        const bool second = vtsz || !str(*Qry, "sormegj").isEmpty();
        band.Element("kodtipus")->Enabled = false;
        band.Element("QRLabelVtsz")->Enabled = band.Element("vtsz")->Enabled = vtsz;
        band.Element("sormegj")->Enabled = second;
        band.Element("QRLabel37")->Enabled = band.Element("smozgazstr")->Enabled = false;
        band.Height = second ? 23 : 12;
    };
    FindElement("QRImagePh")->Enabled = false;
    FindElement("QRImagePh")->Picture = QImage();
    TReportBand *b = Summary();
    // Both texts get their real position in layoutSummaryTail, when the height of the summary is
    // known.
    b->AddLabel("lblLablecOssz", "", 0, 0, W)->FontSize = 6;
    b->AddLabel("lblNgmOssz", "Megfelel a 23/2014. (VI. 30.) NGM rendeletben előírtaknak", 0, 0, W)->FontSize = 6;

    // the postal cheque fills the page footer: a half for the bank, a half for the payer
    TReportBand *f = PageFooter();
    // The base elements are hidden instead of removed, because the base footer hook still writes
    // its page total into one of them. The loop has to run before the cheque's own fields are
    // added, or it would hide those as well.
    for (const auto &e : f->Elements())
        e->Enabled = false;
    f->Height = 200;
    for (int half = 0; half < 2; ++half) {
        // The first half starts at 0 and the second at 538 / 2 + 4 = 273. The number added to the
        // element names keeps the two sets apart.
        const double x = half * (W / 2 + 4);
        const QString n = QString::number(half + 1);
        f->AddField("csNev" + n, "QryFizeto.ugyfel_nev", x, 100, 200)->SetFont(9, true);
        f->AddField("csIrsz" + n, "QryFizeto.cim_irsz", x, 114, 40);
        f->AddField("csVaros" + n, "QryFizeto.cim_varos", x + 42, 114, 158);
        f->AddField("csCim" + n, "QryFizeto.cim_cim", x, 126, 200);
        f->AddField("csSzlastr" + n, "szlastr", x, 150, 200)->Bold = true;
    }
    f->AddLabel("csFizhatLbl", "Fiz.hat:", 0, 170, 40);
    f->AddField("csFizhat", "dat_fizhat", 42, 170, 100)->DisplayFormat = QStringLiteral("yyyy.mm.dd");
    for (const auto &e : f->Elements())
        e->Tag = 999;
    QryFizeto->SQL = QStringList{"SELECT ugyfel,ugyfel_nev,cim_irsz,cim_varos,cim_cim",
                                 "FROM ugyfel WHERE ugyfel=:pugyfel;"};
    // The payer is the customer on the invoice, looked up once while the report is built.
    QryFizeto->ParamByName("pugyfel").SetValue(SelectInt(QStringLiteral("SELECT ugyfel FROM szla WHERE szla=%1;").arg(invoice)));
    addSource(*this, "QryFizeto", QryFizeto, m_fizetoSource);
    TranslateReport(*this);
}

TqrSzlaCsekk::~TqrSzlaCsekk() { delete QryFizeto; }

// Runs the base rules and then takes back what this form does differently. The delivery note is
// hidden here and again in the line hook, because the base hook switches it on for each line.
void TqrSzlaCsekk::applyInvoiceRules()
{
    TqrSzla::applyInvoiceRules();
    setShown({"QRLabel37", "smozgazstr"}, false);
    reversalStatusOnly(*this, *Qry);
    notesSwitchAt100(*this, *Qry);
    QryFizeto->Close();
    QryFizeto->Open();
}

// The y it receives already includes 24 units before the signatures and 16 for them. Taking off 40
// goes back to the end of the summary texts: a value of 160 puts the two lines at 120 and 129 and
// makes the band 140 high.
double TqrSzlaCsekk::layoutSummaryTail(TReportBand &b, double y)
{
    // no signatures on the cheque form: the footer texts take their place
    for (const char *e : {"qrVonalKib", "qrVonalAtv", "QRLabel31", "QRLabel32"})
        b.Element(e)->Enabled = false;
    y -= 40;
    b.Element("lblLablecOssz")->Top = y;
    b.Element("lblNgmOssz")->Top = y + 9;
    return y + 20;
}

// ---- incoming invoice ----

TqrSzlaB::TqrSzlaB(int invoice) : TqrSzla(QStringLiteral("qrSzlaB"), invoice, false)
{
    // An incoming invoice is another firm's document, so our logo and stamp are hidden and their
    // pictures dropped.
    for (const char *p : {"QRImage1", "QRImagePh"}) {
        FindElement(p)->Enabled = false;
        FindElement(p)->Picture = QImage();
    }
    setCaptions({{"QRLabel10", "Egységár (ÁFA nélkül)"},
                 {"QRLabel11", "Érték (ÁFA nélkül)"},
                 {"QRLabel13", "Áthárított ÁFA"},
                 {"QRLabel14", "Érték (ÁFÁ-val)"}});
    for (const char *t : {"QRLabel10", "QRLabel11", "QRLabel13", "QRLabel14"}) {
        TReportElement *e = FindElement(t);
        e->FontSize = 6;
        e->WordWrap = true;
    }
    originalReference(*this);
    auto baseLine = Detail()->BeforePrint;
    // The base hook decides about the delivery note for each line, so it has to be switched off
    // after that hook has run.
    Detail()->BeforePrint = [baseLine](TReportBand &band, bool &print) {
        baseLine(band, print);
        band.Element("QRLabel37")->Enabled = band.Element("smozgazstr")->Enabled = false;
    };
    auto baseSummary = Summary()->BeforePrint;
    // The base layout sets Enabled of the two texts itself at print time, so hiding them earlier
    // would have no effect on a filled text. The room they took stays in the height of the band,
    // since that has been worked out by then.
    Summary()->BeforePrint = [baseSummary](TReportBand &band, bool &print) {
        baseSummary(band, print);
        for (const char *e : {"termdijszoveg", "eprszoveg", "qrVonalKib", "qrVonalAtv", "QRLabel31", "QRLabel32"})
            band.Element(e)->Enabled = false;
    };
    dateOnlyFooter(*this);
    TranslateReport(*this);
}

// Replaces just the rules step: the base OpenData still opens the lines, fills the summary, sets
// the masks for a foreign currency and takes the title. The elements not named here keep the state
// they got when the report was built.
void TqrSzlaB::applyInvoiceRules()
{
    // none of the base layout's rules: only what an incoming invoice never shows is hidden
    setShown({"QRLabel30", "tbank", "QRLabel34", "tkozadoszam", "QRLabel33", "tvallig", "QRLabel40", "teng_szam",
              "QRLabel5", "mozgaz", "qr25", "kedvezmeny", "QRLabel19", "kapcsstr", "QRLabel38", "ugyfelkod",
              "QRLabel39", "swiftiban", "QRLabel29", "eng_szam", "QRLabel37", "smozgazstr", "Storno", "lblLablec",
              "lblNgm"},
             false);
    FindBand("QRChildCsom")->Enabled = false;
}

// ---- print entries ----

namespace {
// An invoice may gather several delivery notes with different addresses; MIN picks one of them,
// the lowest key. PrintInvoiceSecondA4 treats 0 as no address.
int shippingAddressOf(int invoice)
{
    return SelectInt(QStringLiteral("SELECT MIN(mozgas.ugyfel_cim) FROM mozgas WHERE szamla=%1;").arg(invoice));
}

bool printedBefore(int invoice)
{
    return SelectInt(QStringLiteral("SELECT nyomtatva FROM szla WHERE szla = %1;").arg(invoice)) > 0;
}

// True means that the caller has to stop: a PDF was asked for without a configured printer, and
// the user has already been told. Paper and preview pass without a message.
bool refuseWithoutPdfPrinter(bool toPdf)
{
    if (!toPdf || !Beall.WorkstationSettings.PdfPrinterName.trimmed().isEmpty())
        return false;
    ShowErrorBox(QStringLiteral("Nincs megadva PDF nyomtató"));
    return true;
}

// Each copy on paper is a report and a job of its own, counted before its data are opened; a
// preview or a PDF is one copy. Fewer than one copy still prints one.
template <class Make>
void printCopyByCopy(int invoice, bool print, bool toPdf, int copies, Make make, const std::function<QString()> &printer)
{
    // The folder is asked for once, before the loop and just for a PDF. An empty answer ends the
    // call before a report is made or a print counted.
    QString pdfFolder;
    if (print && toPdf && (pdfFolder = InvoicePdfFolder()).isEmpty())
        return;
    const bool paper = print && !toPdf;
    // Paper with 3 gives three runs and with 0 one; a preview or a PDF with 3 gives one.
    const int n = paper ? std::max(1, copies) : 1;
    for (int i = 0; i < n; ++i) {
        auto report = make();
        // The random suffix keeps the names of the copies apart. The footer shows the plain name,
        // because its label was filled while the report was built.
        report->Name += QString::number(QRandomGenerator::global()->bounded(2147483647));
        if (paper)
            CountInvoicePrint(invoice, 1);
        report->OpenData();
        // The printer is asked for again at each paper copy and not at all for a preview or a PDF.
        DeliverInvoice(*report, invoice, print, toPdf, pdfFolder, paper ? printer() : QString(), 1, paper ? 1 : 0);
    }
}

// A reprint gives one copy, a first print the number from the settings. The callers work this out
// before the loop starts, so the counting of the first copy does not cut the rest short.
int firstPrintCopies(int invoice)
{
    return printedBefore(invoice) ? 1 : Beall.ProgramSettings.szlapld;
}
} // namespace

// Invoices with a shipping address go to the layout that prints it, but just when the setting
// vansokcim allows it. With the setting off or an address of 0 the second design is used.
void PrintInvoiceSecondA4(int invoice, bool print, bool toPdf)
{
    if (Beall.ProgramSettings.vansokcim && shippingAddressOf(invoice) != 0) {
        PrintInvoiceShipTo(invoice, print, toPdf);
        return;
    }
    printCopyByCopy(invoice, print, toPdf, firstPrintCopies(invoice),
                    [invoice] { return std::make_unique<TqrSzla3>(invoice); }, InvoicePaperPrinter);
}

// The address is looked up once, so the copies of one run show the same one even if the delivery
// notes change meanwhile. It may be 0 when this is called directly.
void PrintInvoiceShipTo(int invoice, bool print, bool toPdf)
{
    const int address = shippingAddressOf(invoice);
    printCopyByCopy(invoice, print, toPdf, firstPrintCopies(invoice),
                    [invoice, address] { return std::make_unique<TqrSzla2>(invoice, address); }, InvoicePaperPrinter);
}

// Unlike the A4 forms above, this takes the number of copies straight from the settings, so a
// reprint gives as many as the first print.
void PrintInvoice80(int invoice, bool print, bool toPdf)
{
    if (refuseWithoutPdfPrinter(toPdf))
        return;
    // the till's roll: always the default printer
    printCopyByCopy(invoice, print, toPdf, Beall.ProgramSettings.szlapld,
                    [invoice] { return std::make_unique<TqrSzla80>(invoice); }, [] { return QString(); });
}

// Uses the workstation's invoice printer directly instead of asking InvoicePaperPrinter, and the
// full number of copies on a reprint too.
void PrintInvoiceGln(int invoice, bool print, bool toPdf)
{
    printCopyByCopy(invoice, print, toPdf, Beall.ProgramSettings.szlapld,
                    [invoice] { return std::make_unique<TqrSzlaGLN>(invoice); },
                    [] { return Beall.WorkstationSettings.InvoicePrinter; });
}

// Checks for a PDF printer before anything is built, then prints the full number of copies whether
// or not the document was printed before.
void PrintModifyingDocument(int invoice, bool print, bool toPdf)
{
    if (refuseWithoutPdfPrinter(toPdf))
        return;
    printCopyByCopy(invoice, print, toPdf, Beall.ProgramSettings.szlapld,
                    [invoice] { return std::make_unique<TqrSzlaModosit>(invoice); }, InvoicePaperPrinter);
}

// One report, sent to paper on the slip printer, with no preview and no PDF.
void PrintInvoiceCheque(int invoice)
{
    TqrSzlaCsekk report(invoice);
    report.Name += QString::number(QRandomGenerator::global()->bounded(2147483647));
    report.OpenData();
    // Has to follow OpenData, which sets the title from the invoice; added earlier, the suffix
    // would be lost.
    report.ReportTitle += QStringLiteral("_csekk");
    DeliverInvoice(report, invoice, true, false, QString(), Beall.WorkstationSettings.InvoiceSlipPrinter, 1, 0);
}

// One copy, without the loop of the other entries. A preview passes an empty printer name, so
// InvoicePaperPrinter is called just when the invoice goes to paper.
void PrintIncomingInvoice(int invoice, bool print)
{
    TqrSzlaB report(invoice);
    report.Name += QString::number(QRandomGenerator::global()->bounded(2147483647));
    report.OpenData();
    DeliverInvoice(report, invoice, print, false, QString(), print ? InvoicePaperPrinter() : QString(), 1, 0);
}
