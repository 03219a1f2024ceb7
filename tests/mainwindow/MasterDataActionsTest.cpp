#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/StrLista.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class MasterDataActions : public WithMainWindow<MasterDataActions> {
protected:
    static void SetUpTestSuite()
    {
        WithMainWindow::SetUpTestSuite();
        FillMessageList();
        db->exec("INSERT INTO meret (cikkszam, meret, vonalkod, db) VALUES ('A001', 'S', '5990000000011', 4), "
                 "('A001', 'M', '5990000000028', 2);");
    }
    void SetUp() override
    {
        WithMainWindow::SetUp();
        Beall.UserRights = TUserRights();
        Beall.UserRights.ReadOnly = false;
        Beall.UserRights.CanWrite = true;
    }
    QAction *action(const char *name) { return w->CatalogueAction(QString::fromLatin1(name)); }
    // Types the text into the dialog's edit field and presses its OK button.
    static void typeAndOk(const QString &text)
    {
        OnModal([text](QDialog *d) {
            auto *e = d->findChild<QLineEdit *>();
            ASSERT_TRUE(e);
            e->setText(text);
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->isDefault()) {
                    b->click();
                    return;
                }
            d->accept();
        });
    }
};
} // namespace

// Set with the text as typed, cleared at once without a question.
TEST_F(MasterDataActions, WarningMarkIsSetWithItsTextAndClearedAtOnce)
{
    show(Tfrm_Main::tArticles);
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A001"));
    const QString text = "O'Brien \\ Ellenőrizni!";
    typeAndOk(text);
    action("aFigyelmeztet")->trigger();
    EXPECT_EQ(SelectStr("SELECT CONCAT(figyelmeztet, figydat = CURDATE(), figyszoveg) FROM cikkszam "
                        "WHERE cikkszam = 'A001';"),
              "I1" + text);
    EXPECT_EQ(w->TblCikkszam->FieldByName("figyelmeztet")->AsString(), "I") << "the list is read again";
    MessageBoxScript boxes;
    action("aFigyelmeztet")->trigger();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(SelectStr("SELECT CONCAT(figyelmeztet, COALESCE(figydat, '-'), figyszoveg) FROM cikkszam "
                        "WHERE cikkszam = 'A001';"),
              "N-");
}

// On other tabs the supplier remembered by the suppliers tab is written; with none, nothing.
TEST_F(MasterDataActions, LastContactOnOtherTabsGoesToTheRememberedSupplier)
{
    show(Tfrm_Main::tArticles);
    w->RememberedKeys = QVariantList(11);
    const QString before = SelectJoined("SELECT COALESCE(dat_karb, '-') FROM ugyfel ORDER BY ugyfel;", " ");
    w->SetLastContact(); // the action shows only with the last-contact setting
    EXPECT_EQ(SelectJoined("SELECT COALESCE(dat_karb, '-') FROM ugyfel ORDER BY ugyfel;", " "), before);

    const int supplier = SelectInt("SELECT MIN(ugyfel) FROM ugyfel WHERE szallito = 'I';");
    w->RememberedKeys[w->TabIndexOf(Tfrm_Main::tSuppliers)] = supplier;
    OnModal([](QDialog *d) { d->accept(); });
    w->SetLastContact(); // the action shows only with the last-contact setting
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE dat_karb = CURDATE() AND ugyfel = " +
                        QString::number(supplier) + ";"), 1);
}

// A taken code is refused; a free one copies the article and its sizes, without their barcodes,
// and the card opens on the copy.
TEST_F(MasterDataActions, NewArticleFromAnExistingOne)
{
    show(Tfrm_Main::tArticles);
    ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A001"));
    {
        MessageBoxScript boxes;
        typeAndOk("A002");
        action("aUjMasol")->trigger();
        EXPECT_EQ(boxes.texts().value(0), "Ez a cikkszám már használatban van: Fúrógép 750 W");
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE cikkszam = 'A002';"), 1);
    }
    QString cardOn;
    typeAndOk("A001B");
    OnModal([&](QDialog *d) {
        cardOn = w->TblCikkszam->FieldByName("cikkszam")->AsString();
        d->reject();
    });
    action("aUjMasol")->trigger();
    EXPECT_EQ(cardOn, "A001B");
    EXPECT_EQ(SelectStr("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam = 'A001B';"), "Csavarhúzó készlet");
    EXPECT_EQ(SelectJoined("SELECT CONCAT(meret, ':', vonalkod) FROM meret WHERE cikkszam = 'A001B' ORDER BY meret;",
                           " "),
              "M: S:");
    // The server refuses a taken code on its own too.
    EXPECT_ANY_THROW(ExecSql("CALL sp_cikkszammasol('A001', 'A001B');"));
}

// With automatic numbering the proposal is the largest automatic number plus one in the mask's
// form, whatever codes of the mask's length exist; a copy under it takes that number.
TEST_F(MasterDataActions, NewArticleFromAnExistingOneProposesTheNextAutomaticNumber)
{
    ExecSql("UPDATE cikkszam SET autocikkszam = 0; UPDATE cikkszam SET autocikkszam = 41 WHERE cikkszam = 'A003';"
            "UPDATE kodszamlalo SET ertek = 0 WHERE kodszamlalo IN ('autocikkszam', 'cikkszam5');"
            "INSERT INTO cikkszam (cikkszam, cikkszam_nev) VALUES ('00007', 'Öt jegyű kód');");
    Beall.ProgramSettings.vanautocikkszam = true;
    Beall.ProgramSettings.autocikkszammaszk = "00000";
    show(Tfrm_Main::tArticles);
    for (const char *expected : {"00042", "00043"}) {
        SCOPED_TRACE(expected);
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", "A002"));
        QString proposal;
        OnModal([&proposal](QDialog *d) {
            auto *e = d->findChild<QLineEdit *>();
            ASSERT_TRUE(e);
            proposal = e->text();
            d->accept();
        });
        OnModal([](QDialog *d) { d->reject(); }); // the article card on the copy
        action("aUjMasol")->trigger();
        EXPECT_EQ(proposal, expected);
        EXPECT_EQ(SelectInt("SELECT autocikkszam FROM cikkszam WHERE cikkszam = '" + QString(expected) + "';"),
                  QString(expected).toInt());
    }
    Beall.ProgramSettings.vanautocikkszam = false;
    Beall.ProgramSettings.autocikkszammaszk.clear();
}

TEST_F(MasterDataActions, PrivatePersonMarkToggles)
{
    show(Tfrm_Main::tCustomers);
    w->WaitForLists();
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 1));
    const QString before = SelectStr("SELECT maganszemely FROM ugyfel WHERE ugyfel = 1;");
    const QString after = before == "I" ? "N" : "I";
    action("aMaganszemely")->trigger();
    EXPECT_EQ(SelectStr("SELECT maganszemely FROM ugyfel WHERE ugyfel = 1;"), after);
    w->WaitForLists();
    ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 1));
    action("aMaganszemely")->trigger();
    EXPECT_EQ(SelectStr("SELECT maganszemely FROM ugyfel WHERE ugyfel = 1;"), before);
}

// The copy is a new article with the original's data: no stock, reservation, order, warning or
// product barcode comes with it, and its sizes start empty.
TEST_F(MasterDataActions, ArticleCopyTakesNoStockWarningOrBarcode)
{
    ExecSql("UPDATE cikkszam SET foglalva = 4, bizomanyban = 2, rendelve = 6, figyelmeztet = 'I', "
            "figyszoveg = 'Lejár', figydat = '2025-01-31', termekszam = '5990000000099' WHERE cikkszam = 'A011';");
    ExecSql("CALL sp_cikkszammasol('A011', 'A011B');");
    EXPECT_EQ(SelectStr("SELECT CONCAT_WS('|', cikkszam_nev, kisker_ar, marka, vtsz, db, foglalva, bizomanyban, rendelve, "
                        "figyelmeztet, COALESCE(figyszoveg, '-'), COALESCE(figydat, '-'), termekszam) "
                        "FROM cikkszam WHERE cikkszam = 'A011B';"),
              "Munkavédelmi kesztyű|990.0000|BOSCH|82054000|0.0000|0.0000|0.0000|0|N|-|-|");
    EXPECT_EQ(SelectJoined("SELECT CONCAT(meret, ':', db, ':', vonalkod) FROM meret WHERE cikkszam = 'A011B' "
                           "ORDER BY meret;", " "),
              "L:0: M:0: XL:0:");
    EXPECT_EQ(SelectStr("SELECT CONCAT(db) FROM cikkszam WHERE cikkszam = 'A011';"), "30.0000") << "the original keeps its own";
}
