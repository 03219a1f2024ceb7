/*
 * Prints the price worksheet as a report grouped by category, with up to five value columns taken
 * from the grid on screen. PrintPriceWorksheet reads the field names and captions from the grid's
 * model, builds the report from them, opens the data and hands it to the output. The constructor
 * only sets the SQL and lays out the bands, so the query has to be opened before output. A handler
 * run before each detail line decides whether that line gets the warning sign.
 */
#include "masterdata/rptArBeallit.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "interfaces/ExportDataSet.h"
#include "masterdata/ArBeallit.h"
#include "masterdata/FieldGridModel.h"
#include "platform/dataset/Query.h"
#include <QImage>
#include <QPainter>
#include <QTableView>

TqrArBeallit::TqrArBeallit(const QString &category, const QStringList &fields, const QStringList &titles)
    : TReportFrame(QStringLiteral("QrArBeallit"), QStringLiteral("Árak beállítása")), Qry(new TQuery())
{
    Qry->setObjectName("Qry");
    // kategoria must lead the sort: the group breaks when its value changes, so unsorted rows
    // would repeat a category's header.
    Qry->SQL = QStringList{"SELECT * FROM arbeallit", "WHERE cikkszam<>''", "ORDER BY kategoria,cikkszam;"};
    if (!category.isEmpty())
        Qry->SetSql(SetWhere(Qry->SQL, "kategoria=" + VarToSqlStr(category)));
    SetMaster(Qry);
    FontSize = 8;
    const double w = UsableWidth();
    const double codeWidth = 70, nameWidth = 170, first = codeWidth + nameWidth + 4;
    // The space right of the name is split by five even if fewer fields come. The fixed part is 70
    // + 170 + 4 = 244, so a usable width of 744 gives columns of 100, the third starting at 444.
    const double width = (w - first) / 5;
    TReportBand *head = PageHeader();
    const double top = HeaderTop;
    head->Height = top + 18;
    auto heading = [head, top](const QString &name, const QString &caption, double left, double width, bool right) {
        TReportElement *l = head->AddLabel(name, caption, left, top, width);
        l->SetFont(7, true);
        if (right)
            l->Alignment = Qt::AlignRight;
    };
    heading("lblCikkszam", "Cikkszám", 0, codeWidth, false);
    heading("lblMegnevezes", "Megnevezés", codeWidth + 2, nameWidth, false);
    head->AddLine("qrFejVonal", 0, top + 14, w);

    TReportGroup *group = AddGroup(QStringLiteral("qrKategoria"), QStringLiteral("Qry.kategoria"));
    group->Header->Height = 16;
    group->Header->AddField("qrKategoriaNev", QStringLiteral("Qry.kategoria"), 0, 2, 300)->Bold = true;

    TReportBand *detail = Detail();
    detail->Height = 13;
    detail->AddField("qrCikkszam", "cikkszam", 0, 0, codeWidth);
    detail->AddField("qrMegnevezes", "cikkszam_nev", codeWidth + 2, 0, nameWidth);
    for (int i = 0; i < 5 && i < fields.size(); ++i) {
        const QString n = QString::number(i + 1);
        const double left = first + i * width;
        // value() gives an empty caption when there are fewer titles than fields, where an index
        // would be out of range.
        heading("lblOszlop" + n, titles.value(i), left, width - 2, true);
        TReportElement *v = detail->AddField("qrOszlop" + n, fields[i], left, 0, width - 2);
        // Fields starting with haszonszaz or ending in szorzo have two fixed decimals; the others
        // follow the format in the program settings.
        const bool percent = fields[i].startsWith("haszonszaz") || fields[i].endsWith("szorzo");
        v->DisplayFormat = percent ? QStringLiteral("### ### ##0.00") : Beall.ProgramSettings.formatft;
        v->Alignment = Qt::AlignRight;
    }
    // A warning sign on a line that sells below its purchase price.
    QImage warning(16, 16, QImage::Format_ARGB32);
    warning.fill(Qt::transparent);
    {
        QPainter p(&warning);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(255, 200, 0));
        p.setPen(Qt::black);
        p.drawPolygon(QPolygonF({QPointF(8, 1), QPointF(15, 15), QPointF(1, 15)}));
        p.drawText(QRectF(0, 4, 16, 12), Qt::AlignCenter, QStringLiteral("!"));
    }
    TReportElement *pic = detail->AddPicture("qrFigyelmeztet", QString(), first - 14, 0, 11, 11);
    pic->Picture = warning;
    pic->Enabled = false;
    // With fewer than four fields there is nothing to compare and the sign stays off. Otherwise
    // the third printed field is held against the fourth: 120 against 100 shows the sign, equal
    // values do not. The order of the grid's columns therefore matters.
    if (fields.size() >= 4) {
        const QString purchase = fields[2], level = fields[3];
        detail->BeforePrint = [this, pic, purchase, level](TReportBand &, bool &) {
            pic->Enabled = Qry->FieldByName(purchase)->AsFloat() > Qry->FieldByName(level)->AsFloat();
        };
    }
    TranslateReport(*this);
}

// The report owns its query, which is gone before the base class destructor runs.
TqrArBeallit::~TqrArBeallit() { delete Qry; }

void PrintPriceWorksheet(const QString &category, QTableView *grid)
{
    QStringList fields, titles;
    // Without a grid, or with another kind of model, nothing is printed.
    auto *model = grid ? qobject_cast<TFieldGridModel *>(grid->model()) : nullptr;
    if (!model)
        return;
    // Indexes count from 0. A model with six columns yields 3, 4 and 5, so three fields and no
    // warning sign.
    for (int c = 3; c < 8 && c < model->columnCount(); ++c) {
        fields << model->Columns().at(c);
        titles << model->headerData(c, Qt::Horizontal).toString();
    }
    TqrArBeallit report(category, fields, titles);
    report.Qry->Open();
    report.OpenOwner();
    OutputListReport(report, *report.Qry);
}
