// The label windows of the main window: the barcode labels of the selected article or document and
// the list of A4 label sheet layouts.
#include "mainwindow/Main.h"
#include "masterdata/TorzsCimke.h"
#include "platform/dataset/Query.h"
#include "reports/Dymo.h"

void Tfrm_Main::buildLabelActions()
{
    handle("aDymo", [this] {
        QString article;
        if (OnTab(tArticles) && TblCikkszam && TblCikkszam->Active() && !TblCikkszam->IsEmpty())
            article = TblCikkszam->FieldByName("cikkszam")->AsString();
        ShowBarcodeLabels(article);
    });
    handle("aVKodNyom", [this] {
        if (!OnTab(tMovements) || !TblMozgas || !TblMozgas->Active() || TblMozgas->IsEmpty())
            return;
        ShowBarcodeLabels(QString(), MovementLabelArticles(TblMozgas->FieldByName("mozgas")->AsInteger()));
    });
    handle("aCimke", [] { PickLabelSheet(QString(), false); });
}
