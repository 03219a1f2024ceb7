/*
 * Tests the lists, edit dialogs and pickers for customers' delivery addresses, shipping methods
 * and vehicles, together with the user rights that govern them. List forms are built directly,
 * filled with OpenList() and driven through their actions; edit dialogs and pickers run modal, so
 * an OnModal script is set up before the call that opens them. Results are then read back from the
 * tables. Several tests remove the rows they added, because others count the demo rows or need
 * customer 90 to have no addresses.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/SokCim.h"
#include "masterdata/SokCim_Szerkeszt.h"
#include "masterdata/TorzsAuto.h"
#include "masterdata/TorzsSzallmod.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

// Makes gtest print a QString as quoted text in failure messages. It is found by
// argument-dependent lookup, so it stands in the global namespace beside QString and not in the
// anonymous one.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
const QString Refused = "Nincs jogosultság a művelethez.";
const QString NoRow = "Nincs sor kiválasztva.";

class ShippingTest : public WithWriterSuite<ShippingTest> {
protected:
    // Hides the base's static function of the same name, so it has to call that one itself, and
    // does so before its own inserts.
    static void SetUpTestSuite()
    {
        WithWriterSuite<ShippingTest>::SetUpTestSuite();
        // A customer of its own, without addresses, and one whose billing address has no category.
        ExecSql("INSERT INTO ugyfel (ugyfel, ugyfelkod, ugyfel_nev, vevo, szla_irsz, szla_varos, szla_cim, "
                "szla_kozterulet, szla_hazszam) VALUES (90, 90, 'Cím Teszt Kft.', 'I', '6720', 'Szeged', "
                "'Kárász', 'utca', '3.'), (91, 91, 'Tér Nélkül Bt.', 'I', '9021', 'Győr', 'Baross', NULL, '7.');");
    }
    // Also clears IsAdmin, so a test that wants an administrator must set that flag after this
    // call.
    static void rights(bool readOnly, bool canWrite)
    {
        Beall.UserRights.ReadOnly = readOnly;
        Beall.UserRights.CanWrite = canWrite;
        Beall.UserRights.IsAdmin = false;
    }
    // Gives one "number:street:house number" string for each address in key order, such as
    // "1:Kárász utca:3.", so a whole list is compared at once. Without a house number the string
    // ends in the colon.
    static QStringList addresses(int customer)
    {
        QStringList out;
        TQuery q;
        q.SetSql("SELECT cimkod, cim, hazszam FROM ugyfel_cim WHERE ugyfel = " + QString::number(customer) +
                 " ORDER BY ugyfel_cim;");
        q.Open();
        for (; !q.Eof(); q.Next())
            out << q.FieldByName("cimkod")->AsString() + ":" + q.FieldByName("cim")->AsString() + ":" +
                       q.FieldByName("hazszam")->AsString();
        return out;
    }
};
} // namespace

// Pins the demo rows whose counts, keys and names the other tests take for granted.
TEST_F(ShippingTest, DemoRowsAndViewText)
{
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vw_ugyfel_cim WHERE ugyfel_nev = 'Kovács és Társa Bt.';"), 2);
    EXPECT_EQ(SelectStr("SELECT cimstr FROM vw_ugyfel_cim WHERE ugyfel_cim = 1;"), "1138 Budapest Váci út 12.");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szallmod;"), 3);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM autoadat WHERE torolve = 'N';"), 2);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM autoadat WHERE ugyfel > 0;"), 1);
    // Leaves torolve out, so the N read next is the column's default. The row is deleted again to
    // keep the vehicle count at two.
    ExecSql("INSERT INTO autoadat (rendszam) VALUES ('DEF-000');");
    EXPECT_EQ(SelectStr("SELECT torolve FROM autoadat WHERE rendszam = 'DEF-000';"), "N");
    ExecSql("DELETE FROM autoadat WHERE rendszam = 'DEF-000';");
}

// The billing address is copied with consecutive numbers; a missing category leaves the street whole.
TEST_F(ShippingTest, HeadOfficeAddressCopiedTwice)
{
    // For 90, 'Kárász' and 'utca' are joined; for 91 the category is NULL and 'Baross' stands
    // alone.
    const struct {
        int customer;
        QStringList rows;
    } cases[] = {{90, {"1:Kárász utca:3.", "2:Kárász utca:3."}}, {91, {"1:Baross:7.", "2:Baross:7."}}};
    for (const auto &c : cases) {
        Tfrm_SokCim f(c.customer, false);
        f.OpenList(QVariant());
        EXPECT_EQ(f.Panel1->text().trimmed(), SelectNameById(c.customer, "ugyfel"));
        // Two triggers give two rows that differ only in their number: an equal address is no
        // obstacle.
        f.aUjHozza->trigger();
        f.aUjHozza->trigger();
        EXPECT_EQ(addresses(c.customer), c.rows) << c.customer;
        EXPECT_EQ(f.Qry->RecordCount(), 2);
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Hard delete, after the question; no document protects an address.
    Tfrm_SokCim f(91, false);
    f.OpenList(QVariant());
    // Set before the trigger, because the question comes up while trigger() is still running.
    boxes.answer(QMessageBox::Yes);
    f.aTorol->trigger();
    // Only the current row goes; the other copy stays.
    EXPECT_EQ(addresses(91).size(), 1);
    // Takes the loop's copies for 90 away too, so both customers are without addresses again.
    ExecSql("DELETE FROM ugyfel_cim WHERE ugyfel IN (90, 91);");
}

// The client's proposal is only shown: the server numbers the row even when another workstation
// took that number meanwhile.
TEST_F(ShippingTest, NewAddressDefaultsAndServerNumber)
{
    // A new address gets the MD5 digest of this password, never the text itself.
    SetInitialPassword("kezdo123");
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_SokCim_Szerkeszt *>(d);
        EXPECT_EQ(f->eNev->text(), "Cím Teszt Kft.");
        EXPECT_EQ(f->eKod->text(), "1");
        EXPECT_EQ(f->Data->FieldByName("webpwd")->AsString(), Md5Hex("kezdo123"));
        // Runs while the dialog still proposes 1. This row takes that number, so the address saved
        // afterwards must come back as 2.
        ExecSql("INSERT INTO ugyfel_cim (ugyfel, cim) VALUES (90, 'Másik gép');");
        f->eCim->setText("Új utca");
        f->OkClick();
    });
    // -1 asks for a new address; the result is the key of the stored row.
    const int key = EditShippingAddress(90, -1);
    ASSERT_GT(key, 0);
    EXPECT_EQ(addresses(90), (QStringList{"1:Másik gép:", "2:Új utca:"}));
    EXPECT_EQ(SelectStr("SELECT webpwd FROM ugyfel_cim WHERE ugyfel_cim = " + QString::number(key)),
              Md5Hex("kezdo123"));
    // The password button sets the digest again and moves on.
    ExecSql("UPDATE ugyfel_cim SET webpwd = '' WHERE ugyfel_cim = " + QString::number(key));
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_SokCim_Szerkeszt *>(d);
        // The digest was blanked in the row just before, so finding it afterwards proves that the
        // button put it back.
        f->bJelszo->click();
        f->OkClick();
    });
    EXPECT_EQ(EditShippingAddress(90, key), key);
    EXPECT_EQ(SelectStr("SELECT webpwd FROM ugyfel_cim WHERE ugyfel_cim = " + QString::number(key)),
              Md5Hex("kezdo123"));
    ExecSql("DELETE FROM ugyfel_cim WHERE ugyfel = 90;");
}

TEST_F(ShippingTest, PostcodeFillsOnlyEmptyOrDefaultCity)
{
    // A known postcode fills an empty city or replaces the default one, and an unknown postcode
    // empties the default. Pécs, typed by the user, stays although 6720 belongs to Szeged. The
    // postcode with quotes matches nothing, so it cannot widen the query.
    const struct {
        QString city, postcode, expected;
    } cases[] = {{"", "6720", "Szeged"},
                 {Beall.ProgramSettings.alapvaros, "6720", "Szeged"},
                 {Beall.ProgramSettings.alapvaros, "9999", ""},
                 {"", "6720' OR '1'='1", ""},
                 {"Pécs", "6720", "Pécs"}};
    // With an empty default, the second and third cases would only test an empty field again.
    ASSERT_FALSE(Beall.ProgramSettings.alapvaros.isEmpty());
    for (const auto &c : cases) {
        Tfrm_SokCim_Szerkeszt f(90, -1);
        f.eVaros->setText(c.city);
        f.eIrsz->setText(c.postcode);
        // setText() moves no focus, so the exit handler is called by hand.
        f.IrszExit();
        EXPECT_EQ(f.eVaros->text(), c.expected) << c.city.toStdString() << " " << c.postcode.toStdString();
        // Gives up the new record instead of saving it, so the rounds add no address to customer
        // 90.
        f.Data->Cancel();
    }
}

TEST_F(ShippingTest, ReadOnlyUserChangesNoAddress)
{
    // Comes before the forms are built, because the buttons are checked right after construction.
    rights(true, false);
    Tfrm_SokCim_Szerkeszt d(1, 1);
    EXPECT_FALSE(d.bOK->isEnabled());
    EXPECT_FALSE(d.bJelszo->isEnabled());
    d.Data->Cancel();
    Tfrm_SokCim f(1, false);
    f.OpenList(QVariant());
    f.aUjHozza->trigger();
    f.aTorol->trigger();
    // One refusal for each action and no delete question, so both addresses are still there.
    EXPECT_EQ(boxes.texts(), (QStringList{Refused, Refused}));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel_cim WHERE ugyfel = 1;"), 2);
}

TEST_F(ShippingTest, EmptyAddressListAndPicking)
{
    Tfrm_SokCim f(90, true);
    f.OpenList(QVariant());
    f.aSzerkeszt->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{NoRow});
    OnModal([](QDialog *d) { qobject_cast<TTorzsLista *>(d)->aElfogad->trigger(); });
    // Accepting an empty list gives 0, while closing the picker gives -1. A caller has to tell
    // both from a real key such as the 2 below.
    EXPECT_EQ(PickShippingAddress(90, true), 0);
    OnModal([](QDialog *d) { qobject_cast<TTorzsLista *>(d)->aBezar->trigger(); });
    EXPECT_EQ(PickShippingAddress(1, true), -1);
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        EXPECT_TRUE(l->aElfogad->isVisible());
        l->Edit1->setText("bolt");
        l->aElfogad->trigger();
    });
    EXPECT_EQ(PickShippingAddress(1, true), 2);
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        EXPECT_FALSE(l->aElfogad->isVisible());
        l->reject();
    });
    // With false the list is for viewing: the accept action is hidden and leaving it gives -1.
    EXPECT_EQ(PickShippingAddress(1, false), -1);
}

// The search text is quoted and its wildcards match themselves.
TEST_F(ShippingTest, SearchTextIsTakenLiterally)
{
    // Customer 1 has two addresses. Taken as wildcards, "%" and "_" would find both, and so would
    // the OR condition if it reached the SQL; 0 rows shows that they are plain text. "PÉCS" shows
    // that case does not matter.
    const struct {
        QString text;
        int rows;
    } cases[] = {{"", 2}, {"raktár", 1}, {"PÉCS", 1}, {"%", 0}, {"_", 0}, {"x' OR '1'='1", 0}, {"@kovacs", 1}};
    Tfrm_SokCim f(1, false);
    f.OpenList(QVariant());
    for (const auto &c : cases) {
        f.Edit1->setText(c.text);
        EXPECT_EQ(f.Qry->RecordCount(), c.rows) << c.text.toStdString();
    }
    f.Edit1->clear();
    // A text with spaces, cut off inside the last word, is enough to land on address 2.
    f.Edit1->setText("Kovács és Társa Bt. b");
    EXPECT_EQ(f.CurrentKey().toInt(), 2);
    f.DBGrid1->setFocus();
    // Names the column to copy; the value comes from the current row, address 2.
    f.CopyColumn = "nev";
    f.MasolClick();
    EXPECT_EQ(QApplication::clipboard()->text(), "Kovács és Társa Bt. bolt");
}

TEST_F(ShippingTest, ShippingMethodsAddRenameDelete)
{
    // The table now holds four rows while the list shows three. The row is deleted further down,
    // since other tests count the methods.
    ExecSql("INSERT INTO szallmod VALUES ('');");
    Tfrm_TorzsSzallmod f(false);
    f.OpenList(QVariant());
    EXPECT_EQ(f.Qry->RecordCount(), 3); // the empty name is never listed
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsSzallmod_Szerkeszt *>(d);
        e->eSzallmod->setText("Futár");
        e->OkClick();
    });
    f.aUj->trigger();
    EXPECT_EQ(f.CurrentKey().toString(), "Futár");
    // An empty name and a name taken already are refused; the dialog stays.
    bool stayed = false;
    // One dialog goes through three attempts: a blank name, a name already taken and a valid one.
    // Only the last may close it.
    OnModal([&](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsSzallmod_Szerkeszt *>(d);
        e->eSzallmod->setText("  ");
        e->OkClick();
        e->eSzallmod->setText("Posta");
        e->OkClick();
        // Read between the refusals and the valid name, when a dialog closed too early would
        // already be invisible.
        stayed = e->isVisible();
        e->eSzallmod->setText("Futárszolgálat");
        e->OkClick();
    });
    f.aSzerkeszt->trigger();
    EXPECT_TRUE(stayed);
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.texts()[0], "A szállítási mód megnevezése nem lehet üres.");
    EXPECT_TRUE(boxes.texts()[1].startsWith("Hiányos, vagy hibás adatmegadás\r\n"));
    // The name is itself the key, so after renaming the list has to find the row under the new
    // name.
    EXPECT_EQ(f.CurrentKey().toString(), "Futárszolgálat");
    // Both names begin with "Fut", so a rename that inserted a second row would give 2.
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szallmod WHERE szallmod LIKE 'Fut%';"), 1);
    boxes.answer(QMessageBox::Yes);
    f.aTorol->trigger();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szallmod WHERE szallmod LIKE 'Fut%';"), 0);
    ExecSql("DELETE FROM szallmod WHERE szallmod = '';");
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        EXPECT_EQ(l->CurrentKey().toString(), "Posta");
        l->aElfogad->trigger();
    });
    // "posta" puts the picker on "Posta" in spite of the case, and the stored spelling is
    // returned.
    EXPECT_EQ(PickShippingMethod("posta", true), "Posta");
}

TEST_F(ShippingTest, RightsOfTheListsActions)
{
    // The actions are shown to a user who may write and to an administrator. The last case is the
    // odd one: a read-only administrator sees them, yet each is refused.
    const struct {
        bool readOnly, canWrite, admin, shown;
    } cases[] = {{false, true, false, true}, {true, false, false, false}, {false, false, false, false},
                 {true, false, true, true}};
    for (const auto &c : cases) {
        rights(c.readOnly, c.canWrite);
        Beall.UserRights.IsAdmin = c.admin;
        Tfrm_TorzsSzallmod s(false);
        Tfrm_TorzsAuto a(-1, false);
        // The casts give both pointers one type, without which the braces could not form a list to
        // loop over.
        for (TTorzsLista *l : {static_cast<TTorzsLista *>(&s), static_cast<TTorzsLista *>(&a)}) {
            l->OpenList(QVariant());
            for (QAction *x : {l->aUj, l->aSzerkeszt, l->aTorol})
                EXPECT_EQ(x->isVisible(), c.shown) << l->objectName().toStdString();
            // For a user who may write, the calls below would open real dialogs and questions.
            if (!c.readOnly && c.canWrite)
                continue;
            boxes.shown.clear();
            // The handlers are called directly, to show that they refuse by themselves and do not
            // rely on the actions being hidden.
            l->UjClick();
            l->SzerkesztClick();
            l->TorolClick();
            EXPECT_EQ(boxes.texts(), (QStringList{Refused, Refused, Refused}));
        }
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szallmod;"), 3);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM autoadat WHERE torolve = 'N';"), 2);
}

TEST_F(ShippingTest, VehiclesOfOneCustomerAndPicking)
{
    Tfrm_TorzsAuto one(1, false);
    one.OpenList(QVariant());
    EXPECT_EQ(one.Qry->RecordCount(), 1);
    EXPECT_EQ(one.CurrentValue("rendszam").toString(), "KLM-456");
    EXPECT_EQ(one.CurrentValue("ugyfel_nev").toString(), "Kovács és Társa Bt.");
    OnModal([](QDialog *d) {
        auto *e = qobject_cast<Tfrm_TorzsAuto_Szerkeszt *>(d);
        // A new vehicle takes its holder from the customer the list was opened for, so the stored
        // ugyfel is 1.
        EXPECT_EQ(e->lFenntarto->text(), "Kovács és Társa Bt.");
        e->eRendszam->setText("NEW-111");
        e->eOnsuly->setText("1500");
        e->OkClick();
    });
    one.aUj->trigger();
    EXPECT_EQ(one.Qry->RecordCount(), 2);
    const int added = SelectInt("SELECT autoadat FROM autoadat WHERE rendszam = 'NEW-111';");
    EXPECT_EQ(SelectInt("SELECT ugyfel FROM autoadat WHERE autoadat = " + QString::number(added)), 1);
    boxes.answer(QMessageBox::Yes);
    one.aTorol->trigger(); // the new vehicle is the current row
    EXPECT_EQ(one.Qry->RecordCount(), 1);
    EXPECT_EQ(SelectStr("SELECT torolve FROM autoadat WHERE rendszam = 'NEW-111';"), "I");

    // Holds values no listed vehicle has, so a picker that wrote to it after being closed would be
    // noticed.
    TAuto rec{7, 8, "RÉGI", 1.5};
    OnModal([](QDialog *d) { qobject_cast<TTorzsLista *>(d)->aBezar->trigger(); });
    EXPECT_EQ(PickVehicle(2, -1, true, rec), -1);
    EXPECT_EQ(rec.autoadat, 7);
    EXPECT_EQ(rec.rendszam, "RÉGI");
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        EXPECT_EQ(l->Qry->RecordCount(), 2); // the deleted one is gone
        l->aElfogad->trigger();
    });
    // With -1 for the customer, the list covers both remaining vehicles. Key 2 is the row it
    // starts on, so accepting at once returns 2 and fills rec.
    EXPECT_EQ(PickVehicle(2, -1, true, rec), 2);
    EXPECT_EQ(rec.ugyfel, 1);
    EXPECT_EQ(rec.rendszam, "KLM-456");
    EXPECT_EQ(rec.onsuly, 3200.0);
    // No row: the delete of vehicles says nothing.
    Tfrm_TorzsAuto none(3, false);
    none.OpenList(QVariant());
    boxes.shown.clear();
    none.aTorol->trigger();
    EXPECT_TRUE(boxes.shown.isEmpty());
    // Unlike the delete, editing without a row does tell the user.
    none.aSzerkeszt->trigger();
    EXPECT_EQ(boxes.texts(), QStringList{NoRow});
}
