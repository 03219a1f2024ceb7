// "Ügyfél adatok betöltése" and "Cikktörzs frissítés": the customer and article imports.
#include "mainwindow/Main.h"
#include "masterdata/TorzsImport.h"

void Tfrm_Main::buildDefaultsImportActions()
{
    handle("aUgyfelBetolt", [this] {
        ShowCustomerImport();
        // The new customers are seen at once on their tab.
        if (JumpToTab(tCustomers))
            RefreshAfterSql(tCustomers);
    });
    handle("aCikktorzsFrissit", [this] {
        JumpToTab(tArticles);
        ShowArticleImport();
        RefreshAfterSql(tArticles);
    });
}
