/*
 * Checks what the edit and new actions hand to the document editor, without opening one. The
 * fixture's EditMovementHook records kind, document and partner as one string such as "A 60 -1",
 * and each case clears that list before its action and then compares the whole of it, so a second
 * opening would fail too. A -1 stands for the half that is not given: the partner on edit, the
 * document on new.
 */
#include "MainWindowSuite.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/dataset/Query.h"
#include "stockdocs/EditMovement.h"
#include <QDialog>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class DocumentEditorActions : public WithMainWindow<DocumentEditorActions> {
protected:
    void SetUp() override
    {
        WithMainWindow<DocumentEditorActions>::SetUp();
        EditMovementHook = [this](const QString &kind, int doc, int partner, double, const QString &) {
            opened << QString("%1 %2 %3").arg(kind).arg(doc).arg(partner);
        };
    }
    void TearDown() override
    {
        // The hook captures this fixture, so it must be gone before the fixture is destroyed.
        EditMovementHook = nullptr;
        WithMainWindow<DocumentEditorActions>::TearDown();
    }
    QStringList opened;
};
} // namespace

TEST_F(DocumentEditorActions, EditOpensTheSelectedDocumentWithItsKind)
{
    struct Case {
        Tfrm_Main::TTab tab;
        const char *kind; // empty: the row's own kind
    } const cases[] = {{Tfrm_Main::tMovements, ""}, {Tfrm_Main::tQuotes, "A"}, {Tfrm_Main::tOrders, "R"},
                       {Tfrm_Main::tReservations, ""}};
    for (const Case &c : cases) {
        show(c.tab);
        w->WaitForLists();
        opened.clear();
        if (w->TblMozgas->IsEmpty()) {
            // Fails the test but goes on with the remaining tabs, which an ASSERT would skip.
            ADD_FAILURE() << "no demo row on tab " << int(c.tab);
            continue;
        }
        // Kind and key are read before the action runs. An empty kind takes the row's own prntip,
        // while a row on the quotes tab has to open as "A" whatever its prntip says.
        const QString kind = *c.kind ? QString(c.kind) : w->TblMozgas->FieldByName("prntip")->AsString();
        const int key = w->TblMozgas->FieldByName("mozgas")->AsInteger();
        action("aSzerkeszt")->trigger();
        EXPECT_EQ(opened, QStringList{QString("%1 %2 -1").arg(kind).arg(key)}) << int(c.tab);
    }
}

TEST_F(DocumentEditorActions, NewOnQuotesOrdersAndReservationsPicksAPartnerFirst)
{
    struct Case {
        Tfrm_Main::TTab tab;
        const char *kind;
        bool pick;
    } const cases[] = {{Tfrm_Main::tQuotes, "A", true}, {Tfrm_Main::tOrders, "R", true},
                       {Tfrm_Main::tReservations, "F", true}, {Tfrm_Main::tQuotes, "A", false}};
    for (const Case &c : cases) {
        show(c.tab);
        opened.clear();
        int chosen = -1;
        // Runs inside trigger(), so chosen is set by the time the action returns. An empty picker
        // is rejected as well: chosen then stays -1 and the comparison fails instead of the test
        // hanging.
        OnModal([&](QDialog *d) {
            auto *p = qobject_cast<Tfrm_UgyfelValaszt *>(d);
            ASSERT_TRUE(p);
            if (!c.pick || p->Qry->IsEmpty()) {
                p->reject();
                return;
            }
            chosen = p->Qry->FieldByName("ugyfel")->AsInteger();
            p->ElfogadClick();
        });
        action("aUj")->trigger();
        if (c.pick)
            EXPECT_EQ(opened, QStringList{QString("%1 -1 %2").arg(c.kind).arg(chosen)}) << c.kind;
        else
            EXPECT_TRUE(opened.isEmpty()) << "a cancelled picker opens nothing";
    }
}
