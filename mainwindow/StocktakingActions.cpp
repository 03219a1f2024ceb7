// "Leltár - készletek módosítása".
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include "stockdocs/KeszletModosit.h"

void Tfrm_Main::buildStocktakingActions()
{
    handle("aKeszletModosit", [this] {
        ShowStocktaking();
        // the stocks changed by the corrections show in the article list at once
        if (TblCikkszam->Active())
            TblCikkszam->Refresh();
    });
}
