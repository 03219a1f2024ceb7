/*
 * Guards the link between the master data cards and their tables. The first test takes the text
 * widths from information_schema and compares them with the length each card's binding allows; the
 * second types unusable numbers into the customer card and expects Confirm to refuse with one
 * message and leave the row alone. The cards are opened on sample rows but not shown, and their
 * bindings are read while the card is alive.
 */
#include "Dialogs.h"
#include "SuiteDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/CardBinding.h"
#include "masterdata/TorzsCikkszam.h"
#include "masterdata/TorzsUgyfel.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <map>
#include <memory>

// inline allows this same definition in several test sources linked into one program.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
class CardFields : public WithWriterSuite<CardFields> {};

// The text columns of a table with the most characters each holds.
std::map<QString, int> textColumns(const QString &table)
{
    // CHARACTER_MAXIMUM_LENGTH counts characters, not bytes, and is NULL for numbers and dates,
    // which therefore drop out. Names are stored in lower case, as the lookup below expects.
    TQuery q;
    q.SQL = QStringList{"SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS",
                        "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = " + VarToSqlStr(table) +
                            " AND CHARACTER_MAXIMUM_LENGTH IS NOT NULL"};
    q.Open();
    std::map<QString, int> out;
    for (q.First(); !q.Eof(); q.Next())
        out[q.FieldByName("COLUMN_NAME")->AsString().toLower()] = q.FieldByName("CHARACTER_MAXIMUM_LENGTH")->AsInteger();
    return out;
}
} // namespace

// Whatever a card field can hold fits its column, so a save is never refused as too long.
TEST_F(CardFields, NoFieldHoldsMoreThanItsColumn)
{
    struct Case {
        const char *name;
        QString table;
        // Makes the card on a row and gives its binding.
        std::function<std::unique_ptr<QDialog>(const TCardBinding *&)> open;
    } const cases[] = {
        {"article card", "cikkszam",
         [](const TCardBinding *&b) {
             auto f = std::make_unique<Tfrm_TorzsCikkszam>();
             f->OpenArticle("A001", QString());
             // The binding belongs to the card. Moving the unique_ptr hands over the pointer and
             // not the object, so this address stays valid.
             b = &f->Card();
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"customer card", "ugyfel",
         [](const TCardBinding *&b) {
             auto f = std::make_unique<Tfrm_TorzsUgyfel>();
             f->OpenCustomer(1, false, true, -1, QString(), QString());
             b = &f->Card();
             return std::unique_ptr<QDialog>(std::move(f));
         }},
        {"supplier card with purchase tickets", "ugyfel",
         [](const TCardBinding *&b) {
             // Set before the card is made, so that fields depending on it are there to be
             // checked.
             Beall.ProgramSettings.vanvetelijegy = true;
             auto f = std::make_unique<Tfrm_TorzsUgyfel>();
             f->OpenCustomer(3, false, false, -1, QString(), QString());
             b = &f->Card();
             return std::unique_ptr<QDialog>(std::move(f));
         }},
    };
    for (const Case &c : cases) {
        const std::map<QString, int> columns = textColumns(c.table);
        ASSERT_FALSE(columns.empty()) << c.table.toStdString();
        const TCardBinding *binding = nullptr;
        const std::unique_ptr<QDialog> card = c.open(binding);
        ASSERT_NE(binding, nullptr);
        int checked = 0;
        for (const TCardBinding::TBind &b : binding->Binds()) {
            const auto column = columns.find(b.field.toLower());
            if (column == columns.end())
                continue; // a number, or a field shown but not stored
            ++checked;
            const int max = binding->MaxLength(b);
            // Zero or less means no limit and would pass the next comparison, so it is caught
            // here.
            EXPECT_GT(max, 0) << c.name << ": " << b.field.toStdString() << " takes any length";
            EXPECT_LE(max, column->second) << c.name << ": " << b.field.toStdString();
        }
        // Makes sure that the loop really compared fields, even if names of binds and columns
        // drift apart.
        EXPECT_GT(checked, 20) << c.name;
    }
}

TEST_F(CardFields, CustomerNumbersThatAreNoNumbersAreRefused)
{
    // 12abc is no number, while 12,5 is one but not whole, so the messages differ.
    struct Case {
        const char *field;
        QString typed, message;
    } const cases[] = {
        {"kedvezmeny", "12abc", "Kedv. %: \"12abc\" nem szám."},
        {"ugyfelkod", "12,5", "Kód: csak egész szám adható."},
    };
    const QString before = SelectStr("SELECT CONCAT(ugyfelkod, '|', kedvezmeny) FROM ugyfel WHERE ugyfel = 1;");
    for (const Case &c : cases) {
        boxes.shown.clear();
        Tfrm_TorzsUgyfel card;
        card.OpenCustomer(1, false, true, -1, QString(), QString());
        auto *e = qobject_cast<QLineEdit *>(card.Control(c.field));
        ASSERT_NE(e, nullptr) << c.field;
        e->setText(c.typed);
        // The field is not left first, so Confirm has to find the bad text by itself.
        EXPECT_FALSE(card.Confirm()) << c.field;
        EXPECT_EQ(boxes.texts(), QStringList{c.message}) << c.field;
        EXPECT_EQ(SelectStr("SELECT CONCAT(ugyfelkod, '|', kedvezmeny) FROM ugyfel WHERE ugyfel = 1;"), before);
    }
}
