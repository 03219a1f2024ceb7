/*
 * Checks that the label actions open the right window for the row selected in the main window.
 * Each dialog is described in a short text by the queued answer and rejected, and the text is
 * compared after the trigger has returned.
 */
#include "MainWindowSuite.h"
#include "mainwindow/Main.h"
#include "masterdata/TorzsAlap.h"
#include "platform/dataset/Query.h"
#include "reports/Dymo.h"
#include <QAction>
#include <QDialog>
#include <gtest/gtest.h>

// GoogleTest finds this by argument-dependent lookup, so it must stand in the global namespace and
// not in the unnamed one below.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class LabelActions : public WithMainWindowFreshDatabase<LabelActions> {};
} // namespace

TEST_F(LabelActions, TheActionsOpenTheLabelWindowsOnTheSelection)
{
    for (const char *n : {"aDymo", "aCimke", "aVKodNyom"})
        EXPECT_TRUE(action(n)->isEnabled()) << n;

    show(Tfrm_Main::tArticles);
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A004"));
    QString seen;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Dymo *>(d);
        ASSERT_NE(f, nullptr);
        // The last part is 1 if more than two articles are listed: the window opens on A004 but
        // offers others too.
        seen = f->windowTitle() + "/" + f->Qry->FieldByName("cikkszam")->AsString() + "/" +
               QString::number(f->Qry->RecordCount() > 2);
        d->reject();
    });
    action("aDymo")->trigger();
    EXPECT_EQ(seen, "Vonalkód nyomtatás/A004/1");

    show(Tfrm_Main::tMovements);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 7));
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_Dymo *>(d);
        ASSERT_NE(f, nullptr);
        QStringList codes;
        // Started from a document, the window lists only that document's articles, a single A001
        // for movement 7.
        for (f->Qry->First(); !f->Qry->Eof(); f->Qry->Next())
            codes << f->Qry->FieldByName("cikkszam")->AsString();
        seen = codes.join(",");
        d->reject();
    });
    action("aVKodNyom")->trigger();
    EXPECT_EQ(seen, "A001");

    OnModal([&](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_NE(l, nullptr);
        // The 0 means there is no accept action: the list is opened for itself, not to pick from.
        seen = l->windowTitle() + "/" + QString::number(l->aElfogad->isVisible());
        d->reject();
    });
    action("aCimke")->trigger();
    EXPECT_EQ(seen, "Címkék/0");
}
