/*
 * Shows the work sheets in a list and lets the user filter, edit, print, export and close them.
 * The constructor sets up the inherited list, its actions, the joined query and a drawing hook
 * that colours done sheets. BaseCondition holds the current filter: SzurClick changes it and
 * ReadAgain writes it into the query and runs it again. ElkeszultClick updates the database
 * directly and then goes through the same ReadAgain, while editing is handed to EditWorkSheet.
 */
#include "stockdocs/Munkalap.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedSys.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Munkalap_Szerkeszt.h"
#include "stockdocs/rptMunkalap.h"
#include <QAction>
#include <QDate>
#include <QPainter>
#include <QToolBar>

namespace {
const QString OpenSheets = QStringLiteral("(munkalap.kesz='N')");
// Stays a real condition, so that ReadAgain can put either filter into the WHERE clause in the
// same way.
const QString AllSheets = QStringLiteral("(munkalap.munkalap>0)");
} // namespace

TWorkSheetCell WorkSheetCellLook(bool done, bool selected, bool highlightedColumn)
{
    // The highlighted column is tested before the selection, so a selected cell in that column
    // also keeps the grid's own drawing.
    if (!done || highlightedColumn)
        return {};
    if (selected)
        return {true, QColor(), QColor(Qt::yellow)};
    return {true, QColor(196, 224, 255), QColor(Qt::black)};
}

// Key 42 gives ML00042; a longer key such as 123456 is not cut and gives ML123456.
QString WorkSheetNumber(int key) { return QStringLiteral("ML%1").arg(key, 5, 10, QLatin1Char('0')); }

QString NewWorkSheetRemark() { return LoadTextFile(ProgramDir + QStringLiteral("/MLapMegj.txt")); }

Tfrm_Munkalap::Tfrm_Munkalap(QWidget *parent) : TTorzsLista("frm_Munkalap", "Munkalapok", parent)
{
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    TableName = "munkalap";
    KeyField = "munkalap";
    // The starting filter, the ticked aSzur and the WHERE of the query below must agree, or the
    // list would open with a tick that does not match its rows.
    BaseCondition = OpenSheets;
    // The search field only moves to the row of the last clicked column.
    SearchColumns.clear();
    SortColumn.clear();
    TranslatedMessages = true;
    RightsNew = RightsEdit = RightsDelete = rnBoth;
    Columns = {{"munkalap", "Munkalap", 10, 0, TSwitchDraw::Letter, "00000"},
               {"datum", "Dátum", 11},
               {"szerelo_nev", "Szerelő", 17},
               {"ugyfel_nev", "Ügyfél", 22},
               {"gktipus_nev", w.Label1, 15},
               {"rendszam", w.Label2, 12},
               {"dat_kesz", "Elkészült", 13},
               {"kesz", "Kész?", 0, 32, TSwitchDraw::TickCrossMiddle}};
    ColumnMargin = 44 + 32;
    aTorol->setText("Sor törlése");
    aMasol->setVisible(true);
    aMasol->setEnabled(true);

    aSzur = AddFormAction(this, "aSzur", "Szűrés", QKeySequence(Qt::Key_F3), [this] { SzurClick(); });
    aSzur->setCheckable(true);
    aSzur->setChecked(true);
    aNyomtat = AddFormAction(this, "aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { NyomtatClick(); });
    aExcelbe = AddFormAction(this, "aExcelbe", "Excelbe...", QKeySequence(Qt::CTRL | Qt::Key_W),
                             [this] { ExportDataSet(*Qry, QString(), false); });
    aHTML = AddFormAction(this, "aHTML", "HTML export", QKeySequence(Qt::CTRL | Qt::Key_H),
                          [this] { ExportGridToHtml(DBGrid1, windowTitle()); });
    aElkeszult = AddFormAction(this, "aElkeszult", "Elkészült", QKeySequence(Qt::Key_F6), [this] { ElkeszultClick(); });
    // insertAction puts an action in front of the given one: the filter lands before aUj, the
    // others before SepElfogad in the order listed.
    ToolBar1->insertAction(aUj, aSzur);
    for (QAction *a : {aElkeszult, aNyomtat, aExcelbe, aHTML})
        ToolBar1->insertAction(SepElfogad, a);
    for (QAction *a : {aSzur, aElkeszult, aNyomtat, aExcelbe, aHTML})
        DBGrid1->addAction(a);

    // The LEFT JOINs keep a sheet in the list when its mechanic, customer or vehicle type is not
    // filled in; an inner join would hide it.
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT",
                         " munkalap.*,",
                         " szerelo.szerelo_kod,",
                         " szerelo.szerelo_nev,",
                         " ugyfel.ugyfel_nev,",
                         " cikkszam.cikkszam_nev,",
                         " gktipus.gktipus_nev",
                         "FROM munkalap",
                         " LEFT JOIN szerelo ON (munkalap.szerelo=szerelo.szerelo)",
                         " LEFT JOIN ugyfel ON (munkalap.ugyfel=ugyfel.ugyfel)",
                         " LEFT JOIN cikkszam ON (munkalap.cikkszam=cikkszam.cikkszam)",
                         " LEFT JOIN gktipus ON (munkalap.gktipus = gktipus.gktipus)",
                         "WHERE munkalap.kesz='N'",
                         "ORDER BY 1;"};
    BindDataSet(q);

    // Done sheets stand out; the switch picture is drawn by the list's own hook afterwards.
    auto base = DBGrid1->OnDrawColumnCell;
    // The earlier hook is captured by value because the assignment replaces it; it is called at
    // the end for open and done rows alike.
    DBGrid1->OnDrawColumnCell = [this, base](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) {
        const int kesz = Model->ColumnOf("kesz");
        // If the kesz column is not found, rows count as open and keep the normal drawing.
        const bool done = kesz >= 0 && Model->index(index.row(), kesz).data().toString() == QLatin1String("I");
        const bool selected = opt.state & QStyle::State_Selected;
        const TWorkSheetCell look =
            WorkSheetCellLook(done, selected, DBGrid1->ColumnColor(index.column()) == HighlightColor);
        QStyleOptionViewItem o = opt;
        if (look.Paint) {
            // An invalid Back marks a selected cell, which takes the highlight colour of the
            // palette.
            const QBrush back = look.Back.isValid() ? QBrush(look.Back) : opt.palette.brush(QPalette::Highlight);
            p->fillRect(opt.rect, back);
            p->setPen(look.Text);
            const QVariant align = index.data(Qt::TextAlignmentRole);
            p->drawText(opt.rect.adjusted(2, 0, -2, 0), align.isValid() ? align.toInt() : int(Qt::AlignVCenter),
                        index.data().toString());
            // The blue is handed on in the style option too, so the earlier hook gets the same
            // background as was filled here.
            if (look.Back.isValid())
                o.backgroundBrush = look.Back;
        }
        if (base)
            base(p, o, index);
    };
    TranslateForm(this);
}

QVariant Tfrm_Munkalap::EditRecord(const QVariant &key)
{
    // A null key asks for a new sheet, passed on as -1; a returned -1 means cancel and becomes a
    // null value again.
    const int saved = EditWorkSheet(key.isNull() ? -1 : key.toInt());
    return saved == -1 ? QVariant() : QVariant(saved);
}

void Tfrm_Munkalap::ReadAgain(const QVariant &key)
{
    // The row number is taken before Close, while the query still stands on the row.
    const int rec = Qry->RecNo();
    Qry->Close();
    Qry->SetSql(SetWhere(Qry->SQL, BaseCondition, true));
    Qry->Open();
    // Locate moves to the key if it is still listed. Otherwise the old row number is used, kept
    // within the list: after the last of 8 rows drops out, row 8 becomes row 7. An empty list is
    // left alone.
    if (!(key.isValid() && !key.isNull() && Qry->Locate(KeyField, key)) && Qry->RecordCount() > 0)
        Qry->SetRecNo(qBound(1, rec, Qry->RecordCount()));
}

void Tfrm_Munkalap::SzurClick()
{
    // The checkable action has flipped its tick already.
    BaseCondition = aSzur->isChecked() ? OpenSheets : AllSheets;
    // Ticking the filter can drop the current sheet if it is done; ReadAgain then falls back on
    // the row number.
    ReadAgain(CurrentKey());
}

void Tfrm_Munkalap::NyomtatClick()
{
    if (!HasRow()) {
        ShowError(NoChooseRowText);
        return;
    }
    PrintRepairSheet(CurrentKey().toInt());
}

void Tfrm_Munkalap::ElkeszultClick()
{
    if (!HasRow()) {
        ShowError(NoChooseRowText);
        return;
    }
    if (!CheckNeed(rnNotReadOnly))
        return;
    // The key is fixed before the question, so the update hits the sheet that was current when the
    // action started.
    const int key = CurrentKey().toInt();
    if (!AskYesNoTr("Valóban elkészült a munkalap?", "Megerősítés", this))
        return;
    ExecSql(QStringLiteral("UPDATE munkalap SET kesz='I',dat_kesz=%1 WHERE munkalap=%2;")
                .arg(VarToSqlStr(QDate::currentDate().toString("yyyy-MM-dd")))
                .arg(key));
    // With the open filter on, the sheet just closed no longer matches, so the cursor stays at the
    // same row number.
    ReadAgain(key);
}

void ShowWorkSheets()
{
    Tfrm_Munkalap f;
    f.Run(QVariant());
}
