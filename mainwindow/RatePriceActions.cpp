// The daily exchange rates, the price worksheet and the article price grid opened from the main
// window; the article list follows the prices changed there.
#include "mainwindow/Main.h"
#include "masterdata/ArBeallit.h"
#include "masterdata/CikkAr.h"
#include "masterdata/DailyRates.h"
#include "platform/dataset/Query.h"

void Tfrm_Main::buildRatePriceActions()
{
    handle("aNapiValuta", [] { ShowDailyRates(); });
    handle("aArbeallit", [this] {
        const QString code = TblCikkszam->Active() && !TblCikkszam->IsEmpty()
                                 ? TblCikkszam->FieldByName("cikkszam")->AsString()
                                 : QString();
        ShowPriceWorksheet();
        RefreshAfterSql(tArticles);
        if (!code.isEmpty() && TblCikkszam->Active())
            TblCikkszam->Locate("cikkszam", code);
    });
    handle("aArbeallit2", [this] {
        ShowArticlePrices();
        RefreshAfterSql(tArticles);
    });
}
