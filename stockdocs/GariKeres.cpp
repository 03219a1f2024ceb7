// Search of the documents by serial number.
#include "stockdocs/GariKeres.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QToolBar>

Tfrm_GariKeres::Tfrm_GariKeres(QWidget *parent) : TTorzsLista("frm_GariKeres", "Gyártási szám keresés", parent)
{
    // The key identifies the document, not the row: a document with several serial numbers can
    // appear once per number, and the key of any of those rows leads to it.
    KeyField = "mozgas";
    HasNew = HasEdit = HasDelete = false;
    PickMode = true;
    SortColumn = "gyszam";
    // The numbers that end the six entries add up to 100.
    Columns = {{"gyszam", "Gyártási szám", 15},   {"datum", "Dátum", 15},
               {"mozgazstr", "Bizonylat", 10},    {"ugyfel_nev", "ügyfél", 22},
               {"cikkszam_nev", "Tétel megnevezés", 23}, {"gariido", "Garancia idő", 15}};
    ColumnMargin = 44;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM vw_garikeres", "WHERE (1 = 1)", "ORDER BY gyszam;"};
    BindDataSet(q);
    aElfogad->setText("Ugrás");
    aExcelbe = AddFormAction(this, "aExcelbe", "Excelbe...", QKeySequence(Qt::CTRL | Qt::Key_W),
                             [this] { ExportDataSet(*Qry, "Gyártási számok.csv", false); });
    aHtml = AddFormAction(this, "aHtml", "HTML export", QKeySequence(Qt::CTRL | Qt::Key_H),
                          [this] { ExportGridToHtml(DBGrid1, windowTitle()); });
    ToolBar1->insertAction(SepElfogad, aExcelbe);
    ToolBar1->insertAction(SepElfogad, aHtml);
    // Comes last, when the button text and both export actions are already set.
    TranslateForm(this);
}

// Gives the mozgas key of the chosen row, or 0 if the list was left without a choice or has no
// current row; callers must test for 0 before they open a document.
int SearchSerialNumber()
{
    Tfrm_GariKeres f;
    if (!f.Run(QVariant()) || !f.HasRow())
        return 0;
    return f.CurrentKey().toInt();
}
