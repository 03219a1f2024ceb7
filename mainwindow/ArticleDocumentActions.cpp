// Documents from the selected article ("Ebből veszek", "Ebből eladok" ...) and supplier orders from
// quotations. The rights come from the catalogue; the routines do the rest.
#include "common/KozosDB.h"
#include <QPointer>
#include <QTabBar>
#include "mainwindow/Main.h"
#include "platform/dataset/Query.h"
#include "stockdocs/ArticleDocuments.h"
#include "stockdocs/Kozos.h"

void Tfrm_Main::buildArticleDocumentActions()
{
    const QPointer<Tfrm_Main> self(this);
    MainDocHooks.TblCikkszam = [self]() -> TDataSet * { return self ? self->TblCikkszam : nullptr; };
    MainDocHooks.CurrentTab = [self]() { return self ? self->TabControl1->currentIndex() : -1; };
    MainDocHooks.BookCurrentMovement = [self] {
        if (self)
            self->BookCurrentMovement();
    };
    MainDocHooks.LocateDocument = [self](int key) {
        if (!self)
            return;
        // A read of the list begun before the document was written would bring it without it.
        self->WaitForLists();
        if (!self->TblMozgas->Active())
            return;
        self->TblMozgas->Refresh();
        if (key > 0)
            self->TblMozgas->Locate("mozgas", key);
    };
    handle("aVeszek", [] { BuyFromArticle(); });
    handle("aEladok", [] { SellFromArticle(false); });
    handle("aEbbolEladokGyors", [] { SellFromArticle(true); });
    handle("aRendelek", [this] {
        OrderFromArticle();
        RecountOrderedFlags();
    });
    handle("aKiajanl", [] { QuoteFromArticle(); });
    handle("aArajanlMegr1", [this] {
        if (!OnTab(tQuotes) || !TblMozgas->Active() || TblMozgas->IsEmpty())
            return;
        GenerateOrdersFromQuote(TblMozgas->FieldByName("mozgas")->AsInteger());
        RecountOrderedFlags();
    });
    handle("aArajanlMegr2", [this] {
        GenerateOrdersFromQuote(-1);
        RecountOrderedFlags();
    });
}
