/*
 * Decides the text colour, background and icon of list cells from the values of their row; it
 * draws nothing itself. ListCellStyle starts from an empty style and runs the rules of the given
 * grid in order, so a later rule overwrites an earlier one, and an early return keeps the rest
 * from applying. In a selected row most rules leave the background alone and change at most the
 * text colour. EffectiveBackground then settles whether the chosen background or the default one
 * is used in the sort column.
 */
#include "mainwindow/GridColors.h"
#include <cmath>

namespace {
// Only an exact "I" counts as yes; "N", an empty value and a missing one are all no.
bool yes(const QVariant &v) { return v.toString() == QLatin1String("I"); }
bool has(const QVariant &v) { return v.isValid() && !v.isNull(); }
QChar firstLetter(const QVariant &v)
{
    const QString s = v.toString();
    // An empty value gives a null character, which matches none of the kinds.
    return s.isEmpty() ? QChar() : s.at(0).toUpper();
}
// Sets both fields each time, so a later background also cancels an earlier "over the sort column"
// mark.
void bg(TCellStyle &s, const QColor &c, bool overSort = false)
{
    s.Background = c;
    s.BackgroundOverSort = overSort;
}
void icon(TCellStyle &s, TIconList list, int index, bool centred)
{
    s.IconList = list;
    s.Icon = index;
    s.IconCentred = centred;
}
// Rule 3 of the movements list and the stock-card history: colour by the kind's first letter.
bool kindColours(TCellStyle &s, QChar kind, bool selected, bool invoiced, bool historyGrid)
{
    using namespace ListColor;
    // A kind outside the three groups leaves the style untouched and gives false. historyGrid
    // matters only for the selected text of this group, and invoiced only for the unselected text
    // of the next.
    if (kind == u'E' || kind == u'J') {
        if (selected)
            s.Text = historyGrid ? White : Yellow;
        else {
            s.Text = Green;
            bg(s, LightGreen);
        }
        return true;
    }
    if (kind == u'S' || kind == u'Z') {
        if (selected)
            s.Text = White;
        else {
            s.Text = invoiced ? Navy : Blue;
            bg(s, LightBlue);
        }
        return true;
    }
    if (kind == u'X' || kind == u'Y') {
        if (selected)
            s.Text = Fuchsia;
        else {
            s.Text = Purple;
            bg(s, LightViolet);
        }
        return true;
    }
    return false;
}

// Quotes and orders: a fulfilled document is blue, a cancelled one red (unless selected).
void fulfilledOrCancelled(TCellStyle &s, const TRowValue &row, bool selected)
{
    using namespace ListColor;
    if (selected)
        return;
    if (yes(row("teljesult"))) {
        s.Text = Blue;
        bg(s, LightBlue);
    }
    // Tested after "teljesult", so a document that is both fulfilled and cancelled ends up red.
    if (yes(row("storno"))) {
        s.Text = Red;
        bg(s, LightRed);
    }
}

// The rules shared by outgoing and incoming invoices. *cancelled is set on every path, so the
// caller can hold back its own colours for a cancelled invoice.
void invoiceRules12(TCellStyle &s, const TRowValue &row, const TCellContext &ctx, bool *cancelled)
{
    using namespace ListColor;
    *cancelled = yes(row("storno"));
    if (*cancelled) {
        s.Text = Red;
        if (!ctx.Selected)
            bg(s, LightOrange);
        // A cancelled invoice is not checked for payment, so it never gets the overdue colours.
        return;
    }
    if (row("fizetve").toString() == QLatin1String("N")) {
        s.Text = Red;
        if (!ctx.Selected) {
            // Overdue begins the day after the due date: with today 10 May, a due date of 9 May
            // gives light red and 10 May light green. A missing date counts as not overdue.
            const QDate due = row("dat_fizhat").toDate();
            bg(s, due.isValid() && due < ctx.Today ? LightRed : LightGreen);
        }
    }
}
} // namespace

TCellStyle ListCellStyle(TListGrid grid, const TRowValue &row, const QString &field, const TCellContext &ctx)
{
    using namespace ListColor;
    TCellStyle s;
    const bool sel = ctx.Selected;
    switch (grid) {
    case TListGrid::Articles: {
        // A row without an article number keeps the default look, icons included.
        if (row("cikkszam").toString().isEmpty())
            return s;
        if (field == QLatin1String("figyelmeztet")) {
            icon(s, TIconList::Tools, yes(row("figyelmeztet")) ? 88 : 89, false);
            // Returns before the stock rules, so the icon cell does not take the colours of its
            // row.
            return s;
        }
        const double db = row("db").toDouble();
        if (yes(row("fiktiv")) && !sel)
            bg(s, LightBlue);
        // A stock of 3 with a minimum of 5 turns green. A stock of -1 passes here too, but the
        // next rule makes it red.
        if (db < row("minkeszlet").toDouble()) {
            s.Text = Green;
            if (!sel)
                bg(s, LightGreen);
        }
        // Rounded to two decimals, so that a tiny remainder of the arithmetic does not look like a
        // shortage: -0.004 rounds to zero and stays as it is, -0.006 becomes -0.01 and turns red.
        if (std::round(db * 100.0) / 100.0 < 0) {
            s.Text = Red;
            if (!sel)
                bg(s, LightRed);
        }
        return s;
    }
    case TListGrid::Movements: {
        if (row("prntip").toString().isEmpty())
            return s;
        if (field == QLatin1String("figyelmeztet")) {
            icon(s, TIconList::Status, yes(row(field)) ? 2 : 0, false);
            return s;
        }
        if (field == QLatin1String("fizetve")) {
            icon(s, TIconList::Status, yes(row(field)) ? 1 : 0, false);
            return s;
        }
        if (field == QLatin1String("ekaer_finalize_ok")) {
            icon(s, TIconList::Status, yes(row(field)) ? 1 : 0, true);
            return s;
        }
        // Cancelled comes before unbooked, and unbooked before the colours by kind. The cancelled
        // background is set even in a selected row, unlike the other two.
        if (yes(row("storno"))) {
            s.Text = Red;
            bg(s, LightRed);
        } else if (row("konyvelve").toString() != QLatin1String("I")) {
            if (sel)
                s.Text = Silver;
            else {
                s.Text = Gray;
                bg(s, LightGrey);
            }
        } else {
            kindColours(s, firstLetter(row("prntip")), sel, yes(row("szamlazva")), false);
        }
        return s;
    }
    case TListGrid::Quotes: {
        if (field == QLatin1String("figyelmeztet") || field == QLatin1String("kuldve") ||
            field == QLatin1String("ezproforma") || field == QLatin1String("vanrendelve")) {
            const int on = field == QLatin1String("figyelmeztet") ? 2
                           : field == QLatin1String("kuldve")     ? 3
                           : field == QLatin1String("ezproforma") ? 4
                                                                  : 1;
            // Icon cells of a fulfilled quote still take its blue background, but the red of a
            // cancelled one is not applied to them.
            if (yes(row("teljesult")) && !sel)
                bg(s, LightBlue);
            icon(s, TIconList::Status, yes(row(field)) ? on : 0, false);
            return s;
        }
        fulfilledOrCancelled(s, row, sel);
        return s;
    }
    case TListGrid::Orders: {
        // With colouring off the order list loses its icons as well, not only its colours.
        if (!ctx.Colouring || row("prntip").toString().isEmpty())
            return s;
        if (field == QLatin1String("figyelmeztet")) {
            icon(s, TIconList::Tools, yes(row(field)) ? 88 : 89, false);
            return s;
        }
        if (field == QLatin1String("vanrendelve")) {
            icon(s, TIconList::Status, yes(row(field)) ? 1 : 0, false);
            return s;
        }
        fulfilledOrCancelled(s, row, sel);
        // Comes last, so the warning colours cover both the fulfilled and the cancelled ones.
        if (yes(row("figyelmeztet")) && !sel) {
            s.Text = Maroon;
            bg(s, Highlight);
        }
        return s;
    }
    case TListGrid::Invoices: {
        bool cancelled = false;
        invoiceRules12(s, row, ctx, &cancelled);
        // These rules run from weakest to strongest, each overwriting the unpaid colours and the
        // ones before it: unfinished, then kinds J and W, then not yet reported.
        if (!cancelled && !sel) {
            if (row("kesz").toString() == QLatin1String("N")) {
                s.Text = Gray;
                bg(s, LightGrey);
            }
            const QChar kind = firstLetter(row("szlatip"));
            if (kind == u'J' || kind == u'W') {
                s.Text = Blue;
                bg(s, LightGreen);
            }
            // Both answers are needed. An invoice with "OK" in nav1 but anything other than "DONE"
            // in nav2 still counts as unreported, and if "kellnuvec" is "I" it turns white on red.
            const bool reported = row("nav1").toString() == QLatin1String("OK") &&
                                  row("nav2").toString() == QLatin1String("DONE");
            if (yes(row("kellnuvec")) && !reported) {
                s.Text = White;
                bg(s, Red, true);
            }
        }
        // The icons are added after the colours and without an early return, so these cells keep
        // the colours of the row.
        if (field == QLatin1String("kuldve"))
            icon(s, TIconList::Tools, yes(row(field)) ? 130 : 104, true);
        else if (field == QLatin1String("figyelmeztet"))
            icon(s, TIconList::Tools, yes(row(field)) ? 88 : 104, true);
        else if (field == QLatin1String("fa"))
            icon(s, TIconList::Tools, yes(row(field)) ? 103 : 104, true);
        else if (field == QLatin1String("kellnuvec"))
            icon(s, TIconList::Tools, yes(row(field)) ? 106 : 104, true);
        else if (field == QLatin1String("fizetve"))
            icon(s, TIconList::Status, yes(row(field)) ? 1 : 0, true);
        return s;
    }
    case TListGrid::IncomingInvoices: {
        bool cancelled = false;
        invoiceRules12(s, row, ctx, &cancelled);
        if (field == QLatin1String("figyelmeztet"))
            icon(s, TIconList::Tools, yes(row(field)) ? 88 : 104, true);
        else if (field == QLatin1String("fa"))
            icon(s, TIconList::Tools, yes(row(field)) ? 103 : 104, true);
        else if (field == QLatin1String("fizetve"))
            icon(s, TIconList::Status, yes(row(field)) ? 1 : 0, true);
        return s;
    }
    case TListGrid::Customers: {
        if (field == QLatin1String("figyelmeztet")) {
            // The two states take their icons from different lists, so the list and the index must
            // be changed together.
            if (yes(row(field)))
                icon(s, TIconList::Tools, 88, true);
            else
                icon(s, TIconList::Status, 0, true);
        } else if (field == QLatin1String("maganszemely")) {
            icon(s, TIconList::Status, yes(row(field)) ? 5 : 0, true);
        }
        // The solvency colours apply only to rows with a value in "vevo"; codes other than 3 and 4
        // keep the default text.
        if (has(row("vevo"))) {
            const int solvency = row("fizetokepes").toInt();
            if (solvency == 3)
                s.Text = sel ? Yellow : Purple;
            else if (solvency == 4)
                s.Text = sel ? Yellow : Red;
        }
        return s;
    }
    case TListGrid::Suppliers:
        if (field == QLatin1String("figyelmeztet"))
            icon(s, TIconList::Tools, yes(row(field)) ? 88 : 89, false);
        return s;
    case TListGrid::Reservations: {
        if (field == QLatin1String("figyelmeztet")) {
            icon(s, TIconList::Tools, yes(row(field)) ? 88 : 89, false);
            return s;
        }
        const QDate settle = row("dat_elszamol").toDate();
        // A missing settlement date is treated like a past one. A date equal to today is not yet
        // late.
        if (!settle.isValid() || ctx.Today > settle)
            s.Text = sel ? Yellow : Red;
        return s;
    }
    case TListGrid::ProductionOrders:
        // Only an explicit "N" greys the row; an empty "konyvelve" leaves it as it is.
        if (ctx.Colouring && has(row("gyartas")) && row("konyvelve").toString() == QLatin1String("N") && !sel)
            s.Text = Gray;
        return s;
    case TListGrid::StockHistory: {
        if (row("prntip").toString().isEmpty())
            return s;
        if (yes(row("torol"))) {
            s.Text = Red;
            if (!sel)
                bg(s, LightRed);
            return s;
        }
        // Invoiced is passed as false, so kinds S and Z are always plain blue here, never navy.
        kindColours(s, firstLetter(row("prntip")), sel, false, true);
        return s;
    }
    case TListGrid::PurchasePrices:
        // Equal amounts are marked too: with "fifodb" at 5, a "keszlet" of 5 turns maroon and 6
        // stays plain.
        if (has(row("cikkszam")) && !(row("keszlet").toDouble() > row("fifodb").toDouble())) {
            s.Text = Maroon;
            if (!sel)
                bg(s, LightRed);
        }
        return s;
    }
    return s;
}

QColor EffectiveBackground(const TCellStyle &s, bool inSortColumn, const QColor &defaultBackground)
{
    // The sort column keeps the default background unless the style insists on its own, as the red
    // of unreported invoices does. An unset background is an invalid colour and also falls back to
    // the default.
    if (!s.Background.isValid() || (inSortColumn && !s.BackgroundOverSort))
        return defaultBackground;
    return s.Background;
}
