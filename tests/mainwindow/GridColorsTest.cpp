/*
 * Checks three functions the lists rely on, creating neither a window nor a database: cell colours
 * and icons, the quick search's SQL condition, and picture placement. The colour test is a table:
 * each case gives field values, a cell state and the expected result, and one loop hands the
 * values to ListCellStyle through a lookup, then passes the style on to EffectiveBackground. The
 * date is a constant put into the context, so the overdue rules give the same answer whenever the
 * tests run. The other two tests compare exact text and rectangles.
 */
#include "mainwindow/GridColors.h"
#include "mainwindow/MainLists.h"
#include <QVariantMap>
#include <gtest/gtest.h>

// The printers stand outside the unnamed namespace because googletest finds PrintTo by the
// argument's own namespace, which for QString and QColor is the global one.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
// An invalid colour prints as "default", the meaning it has in the case table; its red, green and
// blue would read as a plain black.
inline void PrintTo(const QColor &c, std::ostream *os)
{
    *os << (c.isValid() ? QString("rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue()).toStdString() : "default");
}

namespace {
using namespace ListColor;
const QDate today(2026, 12, 17);

// The cases fill this aggregate by position, so the order of the members is part of the table: a
// new member belongs at the end, with a default, or every row has to change.
struct Case {
    const char *what;
    TListGrid grid;
    QVariantMap row;
    const char *field;
    bool selected;
    bool inSort;
    QColor text;
    QColor background; // after the sort-column rule; invalid = default
    // With -1 the icon is not compared at all, so such a case does not prove that the cell has no
    // icon.
    int icon = -1;
    // Comes after icon, so a row that turns colouring on has to write the -1 for the icon as well.
    bool colouring = false;
};

// A default-constructed QColor is invalid, and two such colours compare equal, so Def can be
// expected like any other colour.
QColor Def; // the default colour

TEST(GridColors, RulesOfEveryListGrid)
{
    const QVariantMap art{{"cikkszam", "A1"}, {"fiktiv", "N"}};
    // The map is taken by value, so the shared base rows stay as they are. insert replaces the
    // value of an existing key: with(booked, {{"storno", "I"}}) is the booked note with only
    // storno changed.
    auto with = [](QVariantMap m, std::initializer_list<std::pair<const char *, QVariant>> more) {
        for (const auto &[k, v] : more)
            m.insert(k, v);
        return m;
    };
    // The base rows hold the ordinary state, so each case shows just the field that triggers its
    // rule. booked by itself already gives blue on light blue; inv with only kuldve added gives
    // default colours.
    const QVariantMap booked{{"prntip", "S"}, {"konyvelve", "I"}, {"storno", "N"}, {"szamlazva", "N"}};
    const QVariantMap inv{{"storno", "N"}, {"fizetve", "I"}, {"kesz", "I"}, {"szlatip", "S"}, {"kellnuvec", "N"}};
    // Several cases pin down which rule wins when two apply. Stock -0.3 with minimum 5 is negative
    // and also below the minimum, and red is expected; stock 2 with minimum 5 is only below it,
    // hence green. For -0.004 the minimum is -1, so that once the stock counts as 0 neither rule
    // applies and the defaults remain.
    const Case cases[] = {
        {"negative stock wins over the minimum", TListGrid::Articles, with(art, {{"db", -0.3}, {"minkeszlet", 5}}), "cikkszam_nev", false, false, Red, LightRed},
        {"below the minimum", TListGrid::Articles, with(art, {{"db", 2}, {"minkeszlet", 5}}), "cikkszam_nev", false, false, Green, LightGreen},
        {"fictitious below the minimum", TListGrid::Articles, with(art, {{"db", 2}, {"minkeszlet", 5}, {"fiktiv", "I"}}), "db", false, false, Green, LightGreen},
        {"fictitious article", TListGrid::Articles, with(art, {{"db", 9}, {"minkeszlet", 5}, {"fiktiv", "I"}}), "db", false, false, Def, LightBlue},
        {"-0.004 rounds to zero", TListGrid::Articles, with(art, {{"db", -0.004}, {"minkeszlet", -1}}), "db", false, false, Def, Def},
        {"sort column keeps its colour, text follows", TListGrid::Articles, with(art, {{"db", -1}}), "cikkszam", false, true, Red, Highlight},
        {"selected row keeps the selection background", TListGrid::Articles, with(art, {{"db", -1}}), "cikkszam", true, false, Red, Def},
        {"article warning icon", TListGrid::Articles, with(art, {{"figyelmeztet", "I"}}), "figyelmeztet", false, false, Def, Def, 88},
        {"no article code: defaults", TListGrid::Articles, QVariantMap{{"db", -5}}, "db", false, false, Def, Def},
        {"cancelled note even selected", TListGrid::Movements, with(booked, {{"storno", "I"}}), "datum", true, false, Red, LightRed},
        {"unbooked note", TListGrid::Movements, with(booked, {{"konyvelve", "N"}}), "datum", false, false, Gray, LightGrey},
        {"unbooked note selected", TListGrid::Movements, with(booked, {{"konyvelve", "N"}}), "datum", true, false, Silver, Def},
        {"booked invoiced delivery note", TListGrid::Movements, with(booked, {{"szamlazva", "I"}}), "datum", false, false, Navy, LightBlue},
        {"booked delivery note", TListGrid::Movements, booked, "datum", false, false, Blue, LightBlue},
        {"sale", TListGrid::Movements, with(booked, {{"prntip", "E"}}), "datum", true, false, Yellow, Def},
        {"consignment", TListGrid::Movements, with(booked, {{"prntip", "X"}}), "datum", false, false, Purple, LightViolet},
        {"paid icon", TListGrid::Movements, with(booked, {{"fizetve", "I"}}), "fizetve", false, false, Def, Def, 1},
        {"fulfilled quote", TListGrid::Quotes, QVariantMap{{"teljesult", "I"}, {"storno", "N"}}, "datum", false, false, Blue, LightBlue},
        {"cancelled quote", TListGrid::Quotes, QVariantMap{{"teljesult", "N"}, {"storno", "I"}}, "datum", false, false, Red, LightRed},
        {"proforma icon", TListGrid::Quotes, QVariantMap{{"ezproforma", "I"}}, "ezproforma", false, false, Def, Def, 4},
        {"orders without colouring", TListGrid::Orders, QVariantMap{{"prntip", "R"}, {"storno", "I"}}, "datum", false, false, Def, Def},
        {"order with warning", TListGrid::Orders, QVariantMap{{"prntip", "R"}, {"figyelmeztet", "I"}}, "datum", false, false, Maroon, Highlight, -1, true},
        {"unpaid overdue invoice", TListGrid::Invoices, with(inv, {{"fizetve", "N"}, {"dat_fizhat", today.addDays(-1)}}), "brutto", false, false, Red, LightRed},
        {"unpaid invoice due today", TListGrid::Invoices, with(inv, {{"fizetve", "N"}, {"dat_fizhat", today}}), "brutto", false, false, Red, LightGreen},
        {"cancelled invoice", TListGrid::Invoices, with(inv, {{"storno", "I"}, {"fizetve", "N"}}), "brutto", false, false, Red, LightOrange},
        {"report pending: white on red, even in the sort column", TListGrid::Invoices, with(inv, {{"kellnuvec", "I"}, {"nav1", "OK"}, {"nav2", ""}}), "szla", false, true, White, Red},
        {"report done", TListGrid::Invoices, with(inv, {{"kellnuvec", "I"}, {"nav1", "OK"}, {"nav2", "DONE"}}), "szla", false, false, Def, Def},
        {"unfinished invoice", TListGrid::Invoices, with(inv, {{"kesz", "N"}}), "szla", false, false, Gray, LightGrey},
        {"credit note", TListGrid::Invoices, with(inv, {{"szlatip", "J"}}), "szla", false, false, Blue, LightGreen},
        {"sent icon", TListGrid::Invoices, with(inv, {{"kuldve", "I"}}), "kuldve", false, false, Def, Def, 130},
        {"incoming unpaid overdue", TListGrid::IncomingInvoices, with(inv, {{"fizetve", "N"}, {"dat_fizhat", today.addDays(-3)}}), "brutto", false, false, Red, LightRed},
        {"solvency 3", TListGrid::Customers, QVariantMap{{"vevo", "I"}, {"fizetokepes", 3}}, "ugyfel_nev", false, false, Purple, Def},
        {"solvency 4 selected", TListGrid::Customers, QVariantMap{{"vevo", "I"}, {"fizetokepes", 4}}, "ugyfel_nev", true, false, Yellow, Def},
        {"private person icon", TListGrid::Customers, QVariantMap{{"maganszemely", "I"}}, "maganszemely", false, false, Def, Def, 5},
        {"overdue reservation", TListGrid::Reservations, QVariantMap{{"dat_elszamol", today.addDays(-1)}}, "datum", false, false, Red, Def},
        {"reservation without a date", TListGrid::Reservations, QVariantMap{}, "datum", true, false, Yellow, Def},
        {"reservation in time", TListGrid::Reservations, QVariantMap{{"dat_elszamol", today}}, "datum", false, false, Def, Def},
        {"unbooked production order", TListGrid::ProductionOrders, QVariantMap{{"gyartas", 1}, {"konyvelve", "N"}}, "datum", false, false, Gray, Def, -1, true},
        {"production order without colouring", TListGrid::ProductionOrders, QVariantMap{{"gyartas", 1}, {"konyvelve", "N"}}, "datum", false, false, Def, Def},
        {"cancelled history line", TListGrid::StockHistory, QVariantMap{{"prntip", "S"}, {"torol", "I"}}, "datum", false, false, Red, LightRed},
        {"purchase price used up", TListGrid::PurchasePrices, QVariantMap{{"cikkszam", "A1"}, {"keszlet", 2}, {"fifodb", 2}}, "ar", false, false, Maroon, LightRed},
    };
    // The checks are EXPECTs, so a failing case does not stop the ones after it.
    for (const Case &c : cases) {
        TCellContext ctx;
        ctx.Selected = c.selected;
        ctx.Colouring = c.colouring;
        ctx.Today = today;
        // QVariantMap::value returns an invalid QVariant for a key that is not in the row. That is
        // how a case leaves a field out, as the reservation without a date does with its empty
        // map.
        const TCellStyle s = ListCellStyle(c.grid, [&](const QString &f) { return c.row.value(f); }, c.field, ctx);
        // Adds the case's description to the failure messages of the checks below, which would
        // otherwise all point at the same lines.
        SCOPED_TRACE(c.what);
        EXPECT_EQ(s.Text, c.text);
        // The sort column offers Highlight as its background and other columns offer the default.
        // A row's own colour may still win there: the pending report stays red in the sort column.
        // A sort-column case that names no background is expected to come out as Highlight.
        EXPECT_EQ(EffectiveBackground(s, c.inSort, c.inSort ? Highlight : Def), c.inSort && !c.background.isValid() ? Highlight : c.background);
        if (c.icon >= 0) {
            EXPECT_EQ(s.Icon, c.icon);
        }
    }
}

// The result is a condition to append to an existing WHERE, hence the leading AND, or an empty
// string when there is nothing to search for. Each word must be found in at least one of the
// fields separated by semicolons.
TEST(QuickSearchFilter, WordsQuotesAndWildcardsStayLiteral)
{
    EXPECT_EQ(SearchWordFilter("a;b", ""), "");
    // Spaces, commas and semicolons all separate words, so a text made of nothing else holds no
    // word and adds no condition.
    EXPECT_EQ(SearchWordFilter("a;b", " ,; "), "");
    EXPECT_EQ(SearchWordFilter("a;b", "kis kft"),
              " AND (((a LIKE '%kis%') OR (b LIKE '%kis%')) AND ((a LIKE '%kft%') OR (b LIKE '%kft%')))");
    // The apostrophe is doubled, so it stays inside the SQL string instead of ending it.
    EXPECT_EQ(SearchWordFilter("a", "O'Brien"), " AND (((a LIKE '%O''Brien%')))");
    // The four backslashes in the source are two in the SQL. MySQL reads those two as one when it
    // parses the string, and LIKE then takes that one as the escape that makes the typed % an
    // ordinary character.
    EXPECT_EQ(SearchWordFilter("a", "50%"), " AND (((a LIKE '%50\\\\%%')))");
    EXPECT_EQ(SearchWordFilter("a", "_"), " AND (((a LIKE '%\\\\_%')))");
    // Seven words are typed and there is one field, so each word used gives one LIKE; the seventh
    // is dropped.
    EXPECT_EQ(SearchWordFilter("a", "1,2;3 4 5 6 7").count("LIKE"), 6) << "at most six words";
}

TEST(PictureFit, SmallPicturesStayNaturalLargeOnesScaleDown)
{
    // The picture is smaller than the box both ways, so it gets the whole box and is not
    // stretched.
    TPicturePlace p = FitPicture({100, 80}, {300, 200});
    EXPECT_EQ(p.Rect, QRect(0, 0, 300, 200));
    EXPECT_FALSE(p.Stretch);
    // The width needs a factor of 300/600 = 0.5 and the height 200/300 = 0.67. The smaller one is
    // used, giving 300 x 150, and the 50 pixels left over are split evenly, so the top is at 25.
    p = FitPicture({600, 300}, {300, 200});
    EXPECT_EQ(p.Rect, QRect(0, 25, 300, 150));
    EXPECT_TRUE(p.Stretch);
}
} // namespace
