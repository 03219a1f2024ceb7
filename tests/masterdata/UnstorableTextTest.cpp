/*
 * Types texts with characters outside latin2 into the customer card, two code table dialogs and
 * several search windows, then checks the database and the message boxes. Saving has to be refused
 * with one message that names the field by its caption, while searching has to come back empty
 * without a message. The suite shares one database between its tests, so a test that saves over an
 * existing row puts the old value back. Modal dialogs are driven by a handler given to OnModal
 * before the call that opens them, and the messages are read from boxes.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsOrszag.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/TorzsVat_Szerkeszt.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/TorzsadatStr_Szerkeszt.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// GoogleTest finds this overload through the namespace of its argument, so it has to stay in the
// global namespace beside QString. With it a failed comparison prints readable text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Texts typed into a card or code table, and the character the latin2 columns cannot hold.
struct TTextCase {
    // What is typed, stored unchanged when it is accepted.
    QString text;
    QString refused; // empty: saved as typed
};
const TTextCase textCases[] = {
    {"ő ű Ő Ű á é", ""},
    {"Árvíztűrő tükörfúrógép", ""},
    {"5 €", "€"},
    {"„Idézet”", "„"},
    {"Mosoly 😀", "😀"},
};

// Builds the expected message. ch must not be empty and may be a surrogate pair: toUcs4 joins the
// pair into one code point, so the smiley is reported as U+1F600 and not as its first half, and
// the euro sign as U+20AC.
QString refusal(const QString &field, const QString &ch)
{
    return QString("A(z) \"%1\" mező olyan karaktert tartalmaz, amelyet az adatbázis nem tud tárolni: \"%2\" (U+%3).")
        .arg(field, ch, QString::number(ch.toUcs4()[0], 16).toUpper());
}

class UnstorableText : public WithWriterSuite<UnstorableText> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite::SetUpTestSuite();
        // The existing customer for the change half of the card test. 'Alap' is the contact text
        // it starts from and is set back to after each case.
        ExecSql("INSERT INTO ugyfel (ugyfelkod, ugyfel_nev, vevo, fiztip, bizomanyos, kapcsolat) VALUES "
                "(301, 'Jelteszt Kft.', 'N', 1, 'N', 'Alap');");
    }
};
} // namespace

TEST_F(UnstorableText, CustomerCardRefusesWhatTheColumnCannotHold)
{
    const int key = SelectInt("SELECT ugyfel FROM ugyfel WHERE ugyfelkod = 301;");
    // Counts the opened cards, so that each new customer gets a name of its own: the inserts use
    // Jelteszt1, Jelteszt3, Jelteszt5 and so on, the changes take the even numbers without using
    // them.
    int n = 0;
    for (const TTextCase &c : textCases) {
        SCOPED_TRACE(c.text.toStdString());
        // A new supplier and a change of an existing one.
        for (const bool insert : {true, false}) {
            Tfrm_TorzsUgyfel card;
            ASSERT_TRUE(card.OpenCustomer(insert ? -1 : key, insert, false, -1, "", "HU"));
            TMemTable &t = *card.Tbl;
            const QString name = QString("Jelteszt%1").arg(++n);
            if (insert)
                t.FieldByName("ugyfel_nev")->SetValue(name);
            t.FieldByName("kapcsolat")->SetValue(c.text);
            card.LoadControls();
            // Taken before Confirm, so that a refused insert can be shown to have added no row.
            const int customers = SelectInt("SELECT COUNT(*) FROM ugyfel;");
            // The boxes are not cleared in this test, so a new message is recognised by the growth
            // of the list.
            const int shown = boxes.shown.size();
            const bool saved = card.Confirm();
            // The key of a new row is not known here, so it is looked up by its unique name; the
            // changed row is found by its key.
            const QString where = insert ? "ugyfel_nev = " + VarToSqlStr(name) : QString("ugyfel = %1").arg(key);
            if (c.refused.isEmpty()) {
                EXPECT_TRUE(saved);
                EXPECT_EQ(SelectStr("SELECT kapcsolat FROM ugyfel WHERE " + where + ";"), c.text);
            } else {
                EXPECT_FALSE(saved);
                // Stops the test here when no message came, because last() on an empty list is not
                // allowed.
                ASSERT_EQ(boxes.shown.size(), shown + 1);
                EXPECT_EQ(boxes.texts().last(), refusal("Kapcsolattartó", c.refused)) << "the caption, not the column";
                EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel;"), customers);
                EXPECT_EQ(t.FieldByName("kapcsolat")->AsString(), c.text) << "what was typed stays on the card";
            }
        }
        // An accepted text really changes the existing row. Setting it back lets the next case
        // start from the same value.
        ExecSql(QString("UPDATE ugyfel SET kapcsolat = 'Alap' WHERE ugyfel = %1;").arg(key));
    }
    // Refused changes never reached the row.
    EXPECT_EQ(SelectStr(QString("SELECT kapcsolat FROM ugyfel WHERE ugyfel = %1;").arg(key)), "Alap");
}

TEST_F(UnstorableText, CodeTableRefusesWhatTheColumnCannotHold)
{
    // Needed twice: to restore the brand after an accepted text and to prove that a refused one
    // changed nothing.
    const QString before = SelectStr("SELECT marka_nev FROM marka WHERE marka = 'BOSCH';");
    for (const TTextCase &c : textCases) {
        SCOPED_TRACE(c.text.toStdString());
        boxes.shown.clear();
        bool stayedOpen = false;
        // Registered before EditStrCodeRow, which does not return until its dialog is closed. The
        // handler presses OK from inside and notes whether the dialog survived it.
        OnModal([&](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsadatStr_Szerkeszt *>(d);
            f->eNev->setText(c.text);
            f->OkClick();
            stayedOpen = d->isVisible();
            // A refused save leaves the dialog open, and without the reject EditStrCodeRow would
            // wait for ever.
            if (stayedOpen)
                d->reject();
        });
        // Starts with a value that neither outcome gives, which proves that the call writes it:
        // the code after a save, empty text after a cancel.
        QString saved = "x";
        EditStrCodeRow("BOSCH", "marka", saved, "Márka");
        if (c.refused.isEmpty()) {
            EXPECT_FALSE(stayedOpen);
            EXPECT_EQ(saved, "BOSCH");
            EXPECT_EQ(SelectStr("SELECT marka_nev FROM marka WHERE marka = 'BOSCH';"), c.text);
            ExecSql("UPDATE marka SET marka_nev = " + VarToSqlStr(before) + " WHERE marka = 'BOSCH';");
        } else {
            EXPECT_TRUE(stayedOpen);
            EXPECT_EQ(saved, "");
            EXPECT_EQ(boxes.texts(), QStringList{"Hibás adat megadás: " + refusal("Márka", c.refused)});
            EXPECT_EQ(SelectStr("SELECT marka_nev FROM marka WHERE marka = 'BOSCH';"), before);
        }
    }
}

TEST_F(UnstorableText, DemoDataHoldsNoLostCharacters)
{
    // The loader's INSERT IGNORE would store "?" for a character that a column cannot hold.
    QStringList lost;
    TQuery cols;
    // Views are left out because they only repeat the columns of base tables. Columns without a
    // character set, such as numbers and dates, cannot hold a lost character.
    cols.SetSql("SELECT c.TABLE_NAME, c.COLUMN_NAME FROM information_schema.COLUMNS c "
                "JOIN information_schema.TABLES t ON t.TABLE_SCHEMA = c.TABLE_SCHEMA AND t.TABLE_NAME = c.TABLE_NAME "
                "WHERE c.TABLE_SCHEMA = DATABASE() AND t.TABLE_TYPE = 'BASE TABLE' AND c.CHARACTER_SET_NAME IS NOT NULL");
    cols.Open();
    // Without a single column to look at, the loop below would pass without checking anything.
    ASSERT_GT(cols.RecordCount(), 0);
    for (cols.First(); !cols.Eof(); cols.Next()) {
        const QString table = cols.Fields(0)->AsString(), column = cols.Fields(1)->AsString();
        // In LIKE the question mark is an ordinary character, and QString::arg leaves "%?" alone
        // because no digit follows the percent sign. A genuine question mark counts as well, so
        // the demo data has to do without them.
        if (SelectInt(QString("SELECT COUNT(*) FROM `%1` WHERE `%2` LIKE '%?%';").arg(table, column)) > 0)
            lost << table + "." + column;
    }
    EXPECT_EQ(lost, QStringList());
}

TEST_F(UnstorableText, NewCustomerNameIsRefusedBeforeAnySimilarNameIsLookedFor)
{
    // The first word is looked for among the names: a character the column cannot hold is refused first.
    for (const QString &name : {QString("„Béta” Kft."), QString("€uro Bt.")}) {
        SCOPED_TRACE(name.toStdString());
        Tfrm_TorzsUgyfel card;
        ASSERT_TRUE(card.OpenCustomer(-1, true, false, -1, "", "HU"));
        card.Tbl->FieldByName("ugyfel_nev")->SetValue(name);
        card.LoadControls();
        const int customers = SelectInt("SELECT COUNT(*) FROM ugyfel;");
        boxes.shown.clear();
        // Starts as true, so the check below passes only when Confirm itself returned false and
        // not when it threw.
        bool saved = true;
        EXPECT_NO_THROW(saved = card.Confirm());
        EXPECT_FALSE(saved);
        // Comparing the whole list also shows that no question about similar names came up.
        // left(1) is enough because both leading characters are single UTF-16 units.
        EXPECT_EQ(boxes.texts(), QStringList{refusal("Ügyfél", name.left(1))});
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM ugyfel;"), customers);
    }
}

TEST_F(UnstorableText, CodeDialogNamesTheFieldByItsCaption)
{
    boxes.shown.clear();
    bool stayedOpen = false;
    OnModal([&stayedOpen](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsVat_Szerkeszt *>(d);
        f->eJel->setText("€");
        f->OkClick();
        stayedOpen = d->isVisible();
        if (stayedOpen)
            d->reject();
    });
    // COALESCE turns a NULL symbol into empty text, so both readings compare equal whichever of
    // the two the row holds.
    const QString before = SelectStr("SELECT COALESCE(jel, '') FROM vat WHERE vat = 'EUR';");
    QString saved = "x";
    EditCurrency("EUR", saved);
    EXPECT_TRUE(stayedOpen);
    // This dialog puts a different text in front of the refusal than the brand dialog does; the
    // part after it is the same.
    EXPECT_EQ(boxes.texts(), QStringList{"Hiba a mentés közben: " + refusal("Jel", "€")});
    EXPECT_EQ(SelectStr("SELECT COALESCE(jel, '') FROM vat WHERE vat = 'EUR';"), before);
}

TEST_F(UnstorableText, SearchForUnstorableCharactersFindsNothingQuietly)
{
    // The last text mixes a word that can be stored with a character that cannot: the good word
    // alone must not bring up matches.
    for (const QString &text : {QString("„"), QString("€"), QString("kft €")}) {
        SCOPED_TRACE(text.toStdString());
        boxes.shown.clear();
        // A code table's word filter.
        Tfrm_TorzsOrszag countries(true);
        countries.OpenList(QVariant());
        // The list has rows before the search, so the zero afterwards is the work of the filter.
        ASSERT_GT(countries.Qry->RecordCount(), 0);
        EXPECT_NO_THROW(countries.Search(text));
        EXPECT_EQ(countries.Qry->RecordCount(), 0);
        // The customer picker filtering by the search text.
        Tfrm_UgyfelValaszt customers;
        customers.OpenList(-1);
        customers.aK2->setChecked(true);
        EXPECT_NO_THROW(customers.SearchChanged(text));
        EXPECT_EQ(customers.Qry->RecordCount(), 0);
        // The article picker's word search and the code or barcode look-up.
        Tfrm_CikkValaszt articles;
        articles.SearchMode = 2;
        articles.OpenList();
        EXPECT_NO_THROW(articles.SearchChanged(text));
        EXPECT_EQ(articles.Tbl->RecordCount(), 0);
        TCikk article;
        EXPECT_FALSE(LoadArticleByCodeOrBarcode(text, article));
        // The third argument comes back when the code is not found.
        EXPECT_EQ(SelectNameByCode(text, "orszag", "nincs"), "nincs");
        EXPECT_EQ(boxes.texts(), QStringList());
    }
    // Storable texts still find.
    Tfrm_TorzsOrszag countries(true);
    countries.OpenList(QVariant());
    // The counter-check: a search that always came back empty would pass the loop above.
    countries.Search("magyar");
    EXPECT_EQ(countries.Qry->RecordCount(), 1);
}
