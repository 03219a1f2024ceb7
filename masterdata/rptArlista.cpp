/*
 * Builds and prints the price list. Free functions turn the user's choice into field names, SQL
 * lines, a grouping and the place of a picture. TPriceListReport owns the query and the parts
 * common to the lists, and TqrArlista adds the columns and a picture that is placed anew for each
 * line. The order is fixed: construct the report, call OpenData, then pass it to OutputPriceList.
 */
#include "masterdata/rptArlista.h"
#include "common/LangLoadMy.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "masterdata/TorzsCikkszam.h"
#include "platform/dataset/Query.h"
#include <QFileInfo>
#include <QImage>
#include <cmath>

QString PriceListNetField(int level)
{
    // Levels out of range are clamped. The first level has no number and the rest are one higher
    // than the index: 0 gives kisker_ar, 1 gives kisker_ar2, 9 gives kisker_ar10.
    level = qBound(0, level, 9);
    return level == 0 ? QStringLiteral("kisker_ar") : QStringLiteral("kisker_ar%1").arg(level + 1);
}

QString PriceListGrossField(int level)
{
    level = qBound(0, level, 9);
    return level == 0 ? QStringLiteral("br_kisker") : QStringLiteral("br_kisker%1").arg(level + 1);
}

TPriceListGroup PriceListGroup(int grouping)
{
    // Any other number gives two empty names, and an empty Field is what the callers take as "no
    // grouping".
    switch (grouping) {
    case 1: return {QStringLiteral("kategoria"), QStringLiteral("kategoria_nev")};
    case 2: return {QStringLiteral("marka"), QStringLiteral("marka_nev")};
    default: return {};
    }
}

QStringList PriceListSql(const TPriceListChoice &c)
{
    QStringList lines{"SELECT * FROM vw_arlista", "WHERE (cikkszam <> '')", "ORDER BY cikkszam;"};
    const TPriceListGroup g = PriceListGroup(c.Grouping);
    // The group field comes first so that the rows of a group stand together; grouping by brand
    // sorts by "marka,cikkszam_nev".
    const QString order = g.Field.isEmpty() ? QStringLiteral("cikkszam_nev") : g.Field + QStringLiteral(",cikkszam_nev");
    lines = SetOrderBy(lines, order).split(QStringLiteral("\r\n"));
    // An empty first value drops the whole range, whatever the last one holds. Otherwise both ends
    // are included. The column goes into the SQL as it is, so pass fixed names only. One arg call
    // fills all three places, so a "%1" inside a value is not replaced again.
    auto range = [&lines](const QString &column, const QString &first, const QString &last) {
        if (first.isEmpty())
            return;
        lines = AddToWhere(lines, QStringLiteral(" AND (%1 BETWEEN %2 AND %3)")
                                      .arg(column, VarToSqlStr(first), VarToSqlStr(last)))
                    .split(QStringLiteral("\r\n"));
    };
    range(QStringLiteral("kategoria"), c.FirstCategory, c.LastCategory);
    range(QStringLiteral("marka"), c.FirstBrand, c.LastBrand);
    return lines;
}

TPricePicturePlace PriceListPicturePlace(const QSize &picture)
{
    TPricePicturePlace p;
    // Empty means a width or height of zero or less; the defaults then stand: no picture and a
    // line of 18.
    if (picture.isEmpty())
        return p;
    p.Shown = true;
    // Room for the box, which starts at 4 and is 75 high.
    p.LineHeight = 80;
    const int w = picture.width(), h = picture.height();
    if (w > 131 || h > 74) {
        // The smaller ratio makes both sides fit and keeps the proportions. A 200 x 300 picture
        // has 0.66 and 0.25, so it becomes 50 x 75 with Left = 576 + 41 = 617. Scaled pictures
        // start at the top of the box.
        const double scale = std::min(132.0 / w, 75.0 / h);
        const int sw = int(std::lround(w * scale)), sh = int(std::lround(h * scale));
        p.Width = sw;
        p.Height = sh;
        p.Left = 576 + (132 - sw) / 2;
        p.Top = 4;
    } else {
        // unscaled, in the middle of the 132 x 75 box
        p.Width = w;
        p.Height = h;
        // Divided by 2.0 to keep halves: 100 x 50 lands at Left 592 and Top 16.5.
        p.Left = 576 + (132 - w) / 2.0;
        p.Top = 4 + (75 - h) / 2.0;
    }
    return p;
}

// ---- the common part ----

TPriceListReport::TPriceListReport(const QString &name, const TPriceListChoice &choice, bool landscape)
    : TReportFrame(name, QStringLiteral("Árlista nyomtatás"), landscape), Qry(new TQuery()), m_choice(choice)
{
    Qry->setObjectName("Qry");
    // The SQL is fixed here from the choice; OpenData does not build it again.
    Qry->SQL = PriceListSql(choice);
    SetMaster(Qry);
    TitleLabel()->Caption = QStringLiteral("Árlista");
}

TPriceListReport::~TPriceListReport() { delete Qry; }

void TPriceListReport::addCommonBands()
{
    TReportElement *date = PageHeader()->AddSysData("qrDatum", TSysDataKind::Date, QString(), UsableWidth() - 100, 0,
                                                   100);
    date->Alignment = Qt::AlignRight;
    const TPriceListGroup g = PriceListGroup(m_choice.Grouping);
    // Without a grouping the expression still needs a field, so it names cikkszam and the group is
    // switched off below.
    TReportGroup *group = AddGroup(QStringLiteral("qrCsoport"), QStringLiteral("Qry.") + (g.Field.isEmpty() ? "cikkszam" : g.Field));
    group->Enabled = !g.Field.isEmpty();
    group->Header->Height = 20;
    m_groupName = group->Header->AddLabel("qrCsoportNev", QString(), 0, 4, UsableWidth(), 14);
    m_groupName->SetFont(10, true);
    m_groupName->Tag = 999;
    // a group without a name in its code table shows its code
    const QString nameField = g.NameField, codeField = g.Field;
    // The field names are captured by value because the handler runs long after this method has
    // returned.
    group->Header->BeforePrint = [this, nameField, codeField](TReportBand &, bool &) {
        const QString name = Qry->FieldByName(nameField)->AsString();
        m_groupName->Caption = name.trimmed().isEmpty() ? Qry->FieldByName(codeField)->AsString() : name;
    };
}

void TPriceListReport::OpenData()
{
    // Closing first lets a second call fetch the rows afresh.
    Qry->Close();
    Qry->Open();
    const QString fmt = Beall.ProgramSettings.formatft;
    // Covers the net and gross fields of all ten levels; those the query does not have are
    // skipped. It follows Open because the formats are set on the query's fields.
    for (int level = 0; level < 10; ++level)
        for (const QString &f : {PriceListNetField(level), PriceListGrossField(level)})
            if (TField *field = Qry->FindField(f))
                field->DisplayFormat = fmt;
    OpenOwner();
}

// ---- one column ----

TqrArlista::TqrArlista(const TPriceListChoice &choice) : TPriceListReport(QStringLiteral("QrArlista"), choice, false)
{
    PreviewZoom = 1.0;
    // Positions are written in design units and multiplied by this: the picture box at 576 begins
    // at 432 engine units.
    constexpr double k = DesignUnit;
    addCommonBands();
    TReportBand *head = PageHeader();
    struct TCol {
        const char *caption, *label, *field, *name;
        double left, width;
        bool right;
    };
    // A null field marks a price column, whose field depends on the chosen level and is filled in
    // inside the loop.
    const TCol cols[] = {
        {"Cikkszám", "lblCikkszam", "cikkszam", "qrCikkszam", 0, 90, false},
        {"Megnevezés", "lblMegnevezes", "cikkszam_nev", "qrMegnevezes", 95, 300, false},
        {"M.e.", "lblMert", "mert", "qrMert", 400, 40, false},
        {"Nettó", "lblNetto", nullptr, "qrNetto", 445, 60, true},
        {"Bruttó", "lblBrutto", nullptr, "qrBrutto", 508, 64, true},
    };
    TReportBand *detail = Detail();
    detail->Height = 18 * k;
    const double top = HeaderTop + 2;
    head->Height = top + 16;
    for (const TCol &c : cols) {
        TReportElement *l = head->AddLabel(c.label, QString::fromUtf8(c.caption), c.left * k, top, c.width * k);
        l->Bold = true;
        QString field = c.field ? QString::fromLatin1(c.field) : QString();
        if (!c.field)
            field = QString::fromLatin1(c.name) == "qrNetto" ? PriceListNetField(choice.Level)
                                                              : PriceListGrossField(choice.Level);
        TReportElement *e = detail->AddField(c.name, field, c.left * k, 2, c.width * k);
        if (c.right)
            l->Alignment = e->Alignment = Qt::AlignRight;
    }
    head->AddLine("qrFejVonal", 0, top + 14, UsableWidth());
    TReportElement *pic = detail->AddPicture("qrKep", QString(), 576 * k, 4 * k, 132 * k, 75 * k);
    pic->Enabled = false;

    m_pictureFolder = Beall.WorkstationSettings.PictureFolder;
    if (m_pictureFolder.isEmpty())
        m_pictureFolder = DataDir + QStringLiteral("/Kepek");
    detail->BeforePrint = [this, pic](TReportBand &band, bool &) {
        // Stays null when pictures are off, the file is missing or it cannot be loaded; all three
        // lead to the plain line.
        QImage img;
        if (m_choice.Pictures) {
            // only a code that names a file inside the picture folder is looked up
            const QString file = ArticlePictureFile(m_pictureFolder, Qry->FieldByName("cikkszam")->AsString());
            if (!file.isEmpty() && QFileInfo::exists(file))
                img.load(file);
        }
        const TPricePicturePlace p = PriceListPicturePlace(img.isNull() ? QSize() : img.size());
        // The same band and picture element serve every row, so height and visibility are set on
        // both paths. Otherwise a plain row, 18 * 0.75 = 13.5 high, would keep the 60 of a picture
        // row before it.
        band.Height = p.LineHeight * DesignUnit;
        pic->Enabled = p.Shown;
        pic->Picture = img;
        pic->Left = p.Left * DesignUnit;
        pic->Top = p.Top * DesignUnit;
        pic->Width = p.Width * DesignUnit;
        pic->Height = p.Height * DesignUnit;
    };
    TranslateReport(*this);
}

// ---- output ----

void OutputPriceList(TPriceListReport &report)
{
    OutputListReport(report, *report.Qry);
}

void PrintPriceListSingle(const QString &firstCategory, const QString &lastCategory, const QString &firstBrand,
                          bool pictures, int level, int grouping, const QString &lastBrand)
{
    // The values follow the order of the struct's members, not of the parameters: lastBrand is the
    // last parameter but the fourth member.
    TPriceListChoice c{firstCategory, lastCategory, firstBrand, lastBrand, level, grouping, pictures};
    TqrArlista report(c);
    report.OpenData();
    OutputPriceList(report);
}
