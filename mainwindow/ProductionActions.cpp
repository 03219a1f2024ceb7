// Production: bills of materials, production headers and their printouts.
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "mainwindow/Main.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Gyartas.h"
#include "stockdocs/Konlap.h"
#include "stockdocs/rptTermek.h"

namespace {
// True only with a current row: besides an open, filled list it wants a record number above 0. A
// null list is accepted and gives false.
bool hasRow(const TQuery *ds) { return ds && ds->Active() && !ds->IsEmpty() && ds->RecNo() > 0; }

void printComposition()
{
    TCikk rec;
    // An empty code means no article was chosen, and nothing is printed.
    const QString code = PickArticle(QString(), rec, false, true);
    if (!code.isEmpty())
        PrintProductComposition(code);
}
}

void Tfrm_Main::buildProductionActions()
{
    // Reloads the article list when the hook is called, but leaves a list that is missing or not
    // open alone.
    ArticleListChanged = [this] {
        if (TblCikkszam && TblCikkszam->Active())
            RefreshAfterSql(tArticles);
    };
    // -1 stands for no production selected, the same value showHeader ignores. Both lambdas are
    // captured by copy in the handlers below, because these locals are gone once this method
    // returns.
    auto currentProduction = [this] { return hasRow(TblGyartas) ? TblGyartas->FieldByName("gyartas")->AsInteger() : -1; };
    auto showHeader = [this](int key) {
        if (key == -1)
            return;
        // Closing and opening runs the query again, so a header just added can be found. If the
        // key is not in the list, the first row is taken, and the lines are then loaded for
        // whichever row is current.
        TblGyartas->Close();
        TblGyartas->Open();
        if (!TblGyartas->Locate("gyartas", key))
            TblGyartas->First();
        ShowProductionLines();
    };
    handle("aGyartEloir", [this] {
        QString code;
        // The article comes from the tab in front: the selected article, or the selected line of a
        // production. On other tabs the command does nothing.
        if (OnTab(tArticles)) {
            if (!hasRow(TblCikkszam))
                return;
            code = TblCikkszam->FieldByName("cikkszam")->AsString();
            const QString flags = SelectStr("SELECT CONCAT(COALESCE(termek, 'N'), COALESCE(direktfogyas, 'N')) "
                                            "FROM cikkszam WHERE cikkszam = " + VarToSqlStr(code) + ";");
            if (!flags.contains(u'I')) {
                ShowErrorBox(MessageList.value(41), this);
                return;
            }
        } else if (OnTab(tProduction)) {
            if (!hasRow(TblGyartas_Sorok))
                return;
            // A production line is taken as it is, without the check of the two flags made for the
            // article list.
            code = TblGyartas_Sorok->FieldByName("cikkszam")->AsString();
        } else {
            return;
        }
        EditProductionSpec(code);
    });
    // The returned key goes straight to showHeader, so a result of -1 leaves the lists as they
    // are.
    handle("aUjGyartas", [showHeader] { showHeader(EditProductionHeader(true, -1)); });
    handle("aGyartSzerkeszt", [showHeader, currentProduction] {
        if (currentProduction() != -1)
            showHeader(EditProductionHeader(false, currentProduction()));
    });
    handle("aTermAnyagigeny", [currentProduction] {
        if (currentProduction() != -1)
            PrintMaterialRequirement(currentProduction());
    });
    handle("aGyartAnyagOssze", [currentProduction] {
        if (currentProduction() != -1)
            PrintPlannedRequirement(currentProduction());
    });
    handle("aGyartasAlkalmazott", [] { ShowProductionPrintChoice(); });
    handle("aTermekleiras", [] { printComposition(); });
    handle("aTermLeirCikkszam", [] { printComposition(); });
    handle("aTermKalkAr", [] { PrintProductCost(QString()); });
}
