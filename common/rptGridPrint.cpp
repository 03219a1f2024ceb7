/*
 * Turns the visible columns of a grid into a printed list. PrintGrid builds the report, whose
 * constructor lays out the page header, detail, optional group and total, and footer, and then
 * prints or previews it. Captions, widths and alignments are fixed at construction, while cell
 * texts are read from the model row by row as the detail band is printed. The grid's model must
 * therefore stay alive and unchanged in its columns until the report is done.
 */
#include "common/rptGridPrint.h"
#include "common/Seged.h"
#include "platform/Application.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSetModel.h"
#include <QHeaderView>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>

namespace {

// Unlike TThemeDBGrid::ColumnFieldName, this tries the SQL field name before the Qt::UserRole
// title, goes on when a dataset column has no field, and falls back to the visible title.
QString columnField(const QAbstractItemModel *model, int col)
{
    if (auto *dsm = qobject_cast<const TDataSetModel *>(model))
        if (const TField *f = dsm->FieldAt(col))
            return f->FieldName;
    if (auto *sql = qobject_cast<const QSqlQueryModel *>(model)) {
        const QString name = sql->record().fieldName(col);
        if (!name.isEmpty())
            return name;
    }
    const QVariant user = model->headerData(col, Qt::Horizontal, Qt::UserRole);
    if (user.isValid() && !user.toString().isEmpty())
        return user.toString();
    return model->headerData(col, Qt::Horizontal, Qt::DisplayRole).toString();
}

// The first row stands for the whole column. An alignment from the model wins; otherwise numbers
// go right and everything else, including numbers held as text, goes left. An empty model gives
// left.
Qt::Alignment columnAlignment(const QAbstractItemModel *model, int col)
{
    const QVariant a = model->rowCount() > 0 ? model->data(model->index(0, col), Qt::TextAlignmentRole) : QVariant();
    // The mask drops the vertical part: AlignRight with AlignVCenter becomes AlignRight.
    if (a.isValid())
        return Qt::Alignment(a.toInt()) & Qt::AlignHorizontal_Mask;
    const QVariant v = model->rowCount() > 0 ? model->data(model->index(0, col), Qt::EditRole) : QVariant();
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}

} // namespace

TqrGridPrint::TqrGridPrint(QTableView *grid, bool portrait, const QString &groupField,
                           const QString &groupExpression, const QString &subtitle, const QString &totalField,
                           int fontSize, const QString &title)
    : TReport(QStringLiteral("qrGridPrint"))
{
    QAbstractItemModel *model = grid->model();
    m_source = std::make_unique<TModelDataSource>(model);
    QStringList fields;
    // Hidden columns are listed too, so a position in this list equals the model's column number,
    // which fields.value(c) below relies on.
    for (int c = 0; model && c < model->columnCount(); ++c)
        fields.append(columnField(model, c));
    m_source->SetFieldNames(fields);
    // The report gets a bare pointer; m_source keeps the ownership.
    SetDataSource(QStringLiteral("Qry"), m_source.get());
    Formatters = ProgramReportFormatters();

    ReportTitle = title;
    PreviewZoom = 0.8;
    FontSize = fontSize > 0 ? fontSize : 10;
    Page.Paper = TPaperKind::A4;
    Page.Landscape = !portrait;
    const double usable = portrait ? PortraitWidth : LandscapeWidth;
    // Centres the usable width on A4: portrait leaves (595.28 - 575) / 2 = 10.14 units on each
    // side, landscape (841.89 - 838) / 2 = 1.945, then converted to millimetres.
    Page.LeftMargin = Page.RightMargin = (portrait ? 595.28 - usable : 841.89 - usable) / 2 / ReportUnitsPerMm;
    Page.TopMargin = Page.BottomMargin = 10;

    TReportBand *head = PageHeader();
    head->Height = 65;
    TReportElement *t = head->AddLabel("lblCim", title, 0, 0);
    t->SetFont(16, true);
    t->Height = 22;
    head->AddLabel("lblAlcim", subtitle, 0, 24)->SetFont(9, true);

    TReportBand *detail = Detail();
    detail->Height = 15;
    // At least 1, because the column widths are divided by it.
    const double gridWidth = std::max(1, grid->width());
    double x = 0;
    struct TCol {
        int logical;
        TReportElement *field;
    };
    QList<TCol> cols;
    QHeaderView *hh = grid->horizontalHeader();
    // Place and width of the total when its column is not among the printed ones.
    double totalLeft = 0, totalWidth = 65;
    bool totalFound = false;
    // Walks the columns in the order seen on screen, so columns the user has moved print where
    // they are shown.
    for (int v = 0; model && v < hh->count(); ++v) {
        const int c = hh->logicalIndex(v);
        if (c < 0 || grid->isColumnHidden(c))
            continue;
        // A column 100 wide in a grid 800 wide gets 575 * 100 / 800 = 71.875, rounded to 72, in
        // portrait; with the gap of 4 the next column starts 76 further right.
        const double w = std::round(usable * grid->columnWidth(c) / gridWidth);
        const Qt::Alignment align = columnAlignment(model, c);
        TReportElement *cap = head->AddLabel(QStringLiteral("qrCim%1").arg(c),
                                             model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(), x,
                                             48, w, 13);
        cap->Italic = true;
        cap->Alignment = align;
        TReportElement *f = detail->AddLabel(QStringLiteral("qrMezo%1").arg(c), QString(), x, 0, w, 13);
        f->AutoSize = false;
        f->Alignment = align;
        f->Tag = 999; // data, never translated
        cols.append({c, f});
        if (!totalFound && !totalField.isEmpty() && fields.value(c).compare(totalField, Qt::CaseInsensitive) == 0) {
            totalFound = true;
            totalLeft = x;
            totalWidth = w;
        }
        x += w + 4;
    }
    // the grid shows the model's display text; numbers and dates without one take the program's formats
    detail->BeforePrint = [this, model, cols](TReportBand &, bool &) {
        // The record number serves directly as the model row. The lambda holds its own copy of
        // cols, since the constructor's list is gone by the time rows are printed.
        const int row = m_source->RecNo();
        for (const TCol &col : cols) {
            const QModelIndex idx = model->index(row, col.logical);
            const QVariant disp = model->data(idx, Qt::DisplayRole);
            col.field->Caption = disp.typeId() == QMetaType::QString ? disp.toString() : FormatValue(*col.field, disp);
        }
    };

    // With an empty expression there is no group band and groupField is not used.
    if (!groupExpression.isEmpty()) {
        TReportGroup *g = AddGroup(QStringLiteral("qrGroup"), groupExpression);
        g->Header->Height = 16;
        g->Header->AddField(QStringLiteral("qrCsoport"), groupField, 0, 0, usable)->Bold = true;
    }

    if (!totalField.isEmpty()) {
        TReportBand *sum = Summary();
        sum->Height = 32;
        sum->AddLabel("lblOsszesen", QStringLiteral("Összesen"), 0, 0)->Bold = true;
        // If the total's column is printed, the sum stands under it beside the label and the row
        // count follows at 15. Otherwise the sum moves to the left edge at 15, the count to 30,
        // and the band grows from 32 to 47 to hold the third line.
        TReportElement *tot = sum->AddExpr("qrOsszeg", QStringLiteral("SUM(%1)").arg(totalField), totalLeft,
                                           totalFound ? 0 : 15, totalWidth, 13);
        tot->Bold = true;
        tot->Alignment = Qt::AlignRight;
        sum->AddSysData("qrSorok", TSysDataKind::DetailCount, QStringLiteral("sorok száma: "), 0, totalFound ? 15 : 30);
        if (!totalFound)
            sum->Height = 47;
    }

    TReportBand *foot = PageFooter();
    foot->Height = 12;
    // Gives a footer element the small font and the same tag as the untranslated data fields.
    auto small = [](TReportElement *e) {
        e->FontSize = 6;
        e->Tag = 999;
        return e;
    };
    small(foot->AddLabel("lblProgram", ApplicationTitle(), 0, 0));
    small(foot->AddSysData("qrOldal", TSysDataKind::PageNumber, QStringLiteral("oldal: "), 150, 0));
    small(foot->AddSysData("qrDatum", TSysDataKind::DateTime, QString(), 220, 0));
    small(foot->AddSysData("qrCimLab", TSysDataKind::ReportTitle, QString(), 320, 0));
    // Starts 40 units before the right edge: at 535 in portrait and 798 in landscape.
    small(foot->AddLabel("lblRiport", QStringLiteral("qrGridPrint"), usable - 40, 0));
}

void PrintGrid(QTableView *grid, bool print, bool portrait, const QString &groupField, const QString &groupExpression,
               const QString &subtitle, const QString &totalField, int fontSize, const QString &title)
{
    // The report's constructor uses grid without a test of its own, so null has to stop here.
    if (!grid || !grid->model())
        return;
    TqrGridPrint report(grid, portrait, groupField, groupExpression, subtitle, totalField, fontSize, title);
    if (print)
        report.Print();
    else
        report.Preview();
}
