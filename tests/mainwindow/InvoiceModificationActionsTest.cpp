/*
 * Covers the document that modifies an invoice: creating it after a question, opening it again,
 * the refusals, and the fields of the dialog itself. The first two tests trigger actions on the
 * row located in the invoices list, with expectDialog set up beforehand to note which document
 * opened and close it. The last one builds the dialog directly and never shows it.
 */
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "invoicing/InvoiceModification.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class InvoiceModificationActions : public WithMainWindow<InvoiceModificationActions> {
protected:
    void SetUp() override
    {
        WithMainWindow<InvoiceModificationActions>::SetUp();
        // Beall outlives a single test and one of the tests turns ReadOnly on, so it is reset here
        // for the next.
        Beall.UserRights.ReadOnly = false;
        show(Tfrm_Main::tInvoices);
    }
    // The modification dialog expected next: its document, closed with "Bezár".
    static void expectDialog(int &document)
    {
        // The reference is written when the dialog appears, so the caller's variable must still
        // exist then. If no dialog comes, or one of another kind, the variable keeps its 0 and the
        // caller's check fails.
        OnModal([&document](QDialog *d) {
            auto *f = qobject_cast<Tfrm_SzlaModosit *>(d);
            ASSERT_NE(f, nullptr);
            document = f->DocumentId();
            f->bBezar->click();
        });
    }
    static int documents() { return SelectInt("SELECT COUNT(*) FROM szla WHERE szlatip = 'X';"); }
};
} // namespace

TEST_F(InvoiceModificationActions, AnInvoiceGetsItsDocumentAfterTheQuestion)
{
    QAction *a = action("aSzlaModosit");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_EQ(a->text(), "Számlával egy tekintet alá eső okirat");
    ASSERT_TRUE(w->TblSzla->Locate("szla", 20));
    const int before = documents();
    {
        // The script with No lives in its own block, so the Yes below belongs to a new script with
        // its own list of shown boxes.
        MessageBoxScript boxes;
        boxes.answer(QMessageBox::No);
        a->trigger();
        ASSERT_EQ(boxes.shown.size(), 1);
        EXPECT_EQ(boxes.shown.first().text,
                  "A jelenlegi számlából kívánsz előállítani \"Számlával egy tekintet alá eső okirat\"-ot?");
        EXPECT_EQ(boxes.shown.first().caption, "Megerősítés");
        // Refusing the question must leave no document behind.
        EXPECT_EQ(documents(), before);
    }
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::Yes);
    int document = 0;
    expectDialog(document);
    a->trigger();
    ASSERT_GT(document, 0);
    // closed without finishing, the document stays and the list stands on it
    EXPECT_EQ(documents(), before + 1);
    // The new document points back to the invoice it was made from through eredeti.
    EXPECT_EQ(SelectInt(QString("SELECT eredeti FROM szla WHERE szla = %1;").arg(document)), 20);
    EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), document);
    EXPECT_EQ(boxes.shown.size(), 1);
}

TEST_F(InvoiceModificationActions, ADocumentOpensAgainAndOtherKindsAreRefused)
{
    MessageBoxScript boxes;
    // the demo's modifying document, by the action and by "Szerkeszt"
    for (const char *name : {"aSzlaModosit", "aSzerkeszt"}) {
        ASSERT_TRUE(w->TblSzla->Locate("szla", 26));
        // Starts from 0 in each round, so the second action cannot pass on the number left by the
        // first.
        int document = 0;
        expectDialog(document);
        action(name)->trigger();
        EXPECT_EQ(document, 26) << name;
        EXPECT_EQ(w->TblSzla->FieldByName("szla")->AsInteger(), 26);
    }
    EXPECT_TRUE(boxes.shown.isEmpty()) << boxes.texts().join(" | ").toStdString();
    // a correcting invoice is not modified
    ASSERT_TRUE(w->TblSzla->Locate("szla", 4));
    const int before = documents();
    action("aSzlaModosit")->trigger();
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_EQ(boxes.shown.last().text, "Módosítani csak az eredeti számlát lehet.");
    // a read-only user is refused before anything is asked
    Beall.UserRights.ReadOnly = true;
    // Invoice 20 is an original that may be modified, so the refusal can come only from the
    // missing right and not from the kind of invoice.
    ASSERT_TRUE(w->TblSzla->Locate("szla", 20));
    action("aSzlaModosit")->trigger();
    // Just one box was added to the earlier refusal, so the confirming question did not appear.
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown.last().text, "Nincs jogosultság a művelethez.");
    EXPECT_EQ(documents(), before);
}

TEST_F(InvoiceModificationActions, TheDemoDocumentCorrectsTheAddress)
{
    Tfrm_SzlaModosit f(26);
    ASSERT_TRUE(f.OpenDocument());
    EXPECT_EQ(f.eSzlamodadatNev->text(), "Vevő címe");
    EXPECT_EQ(f.eHelyesertek->text(), "1138 Budapest, Váci út 12.");
    EXPECT_EQ(f.eCimstr->text(), "1138 Budapest, Váci út 12.");
    EXPECT_EQ(f.eUgyfelNev->text(), "Kis Kft.");
    // isHidden tells whether the button itself was hidden. isVisible would be false for every
    // widget here, because the dialog is not shown.
    EXPECT_TRUE(f.bAdat->isHidden());
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(szlamodadat_nev ORDER BY szlamodadat SEPARATOR '|') FROM szlamodadat;"),
              "Vevő neve|Vevő adószáma|Vevő közösségi adószáma|Vevő címe|Teljesítés dátuma|"
              "Fizetési mód és fizetési határidő|Fizetési határidő|Megjegyzés");
}
