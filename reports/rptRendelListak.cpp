// The order, consignment and reservation members of the list-report family.
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "interfaces/ExportDataSet.h"
#include "platform/dataset/Query.h"
#include "reports/rptSzlaListak.h"

// Gives one row per order line, with the order's head data repeated on each, as the report groups
// them again by mozgaz. The line value is worked out in the query: 3 pieces at 200 give 600. The
// inner joins drop an order without lines, and a line whose article is not in cikkszam. With
// expired the text holds the parameter d1, which the caller has to set before opening.
QStringList PendingOrdersSql(bool expired)
{
    QStringList sql{"SELECT",
                    " mozgas.mozgaz,",
                    " ugyfel.ugyfel_nev,",
                    " mozgas.datum,",
                    " mozgas.szallhat,",
                    " mozgas_sorok1.cikkszam,",
                    " cikkszam.cikkszam_nev,",
                    " cikkszam.mert,",
                    " mozgas_sorok1.sor,",
                    " mozgas_sorok1.db,",
                    " mozgas_sorok1.ar,",
                    " mozgas_sorok1.db * mozgas_sorok1.ar AS ertek",
                    "FROM ((mozgas",
                    "  INNER JOIN ugyfel ON (mozgas.ugyfel = ugyfel.ugyfel))",
                    "  INNER JOIN mozgas_sorok1 ON (mozgas.mozgas = mozgas_sorok1.mozgas))",
                    "  INNER JOIN cikkszam ON (mozgas_sorok1.cikkszam = cikkszam.cikkszam)"};
    // The comparison is strict, so an order due on the day given as d1 is not yet expired.
    if (expired)
        sql << "WHERE (mozgas.teljesult = 'N') AND (mozgas.prntip = 'R') AND"
            << " (mozgas.storno='N') AND (mozgas.szallhat < :d1)";
    else
        sql << "WHERE (mozgas.teljesult = 'N') AND (mozgas.prntip = 'R') AND (mozgas.storno='N')";
    // Sorting by mozgaz keeps the lines of an order together; the group in the layout depends on
    // that.
    sql << "ORDER BY mozgas.mozgaz, mozgas_sorok1.sor;";
    return sql;
}

// One row per article over the same orders as the pending list, so the two conditions must be
// changed together. The value adds up line by line: 2 pieces at 100 and 3 at 120 give 560,
// whatever the prices on the single lines.
QStringList OrderTotalsSql()
{
    return {"SELECT",
            " mozgas_sorok1.cikkszam,",
            " cikkszam.cikkszam_nev,",
            " cikkszam.mert,",
            " SUM(mozgas_sorok1.db) AS osszdb,",
            " SUM(mozgas_sorok1.db * mozgas_sorok1.ar) AS osszertek",
            "FROM (mozgas",
            "  INNER JOIN mozgas_sorok1 ON (mozgas.mozgas = mozgas_sorok1.mozgas))",
            "  INNER JOIN cikkszam ON (mozgas_sorok1.cikkszam = cikkszam.cikkszam)",
            "WHERE (mozgas.teljesult = 'N') AND (mozgas.prntip = 'R') AND (mozgas.storno='N')",
            "GROUP BY mozgas_sorok1.cikkszam, cikkszam.cikkszam_nev, cikkszam.mert",
            "ORDER BY mozgas_sorok1.cikkszam;"};
}

// Takes the lines from mozgas_sorok, unlike the order queries, which use mozgas_sorok1. The
// article name is the one written on the line and is part of the grouping, so an article entered
// under two names for one customer gives two rows. No customer or article is fixed here;
// TqrFoglaltTetel narrows the rows afterwards.
QStringList ReservedItemsSql()
{
    return {"SELECT",
            " mozgas.ugyfel,",
            " ugyfel.ugyfel_nev,",
            " mozgas_sorok.cikkszam,",
            " mozgas_sorok.cikkszam_nev,",
            " cikkszam.mert,",
            " SUM(mozgas_sorok.db) AS osszdb,",
            " SUM(mozgas_sorok.db * mozgas_sorok.ar) AS netto",
            "FROM mozgas",
            " INNER JOIN mozgas_sorok ON (mozgas.mozgas = mozgas_sorok.mozgas)",
            " INNER JOIN ugyfel ON (mozgas.ugyfel = ugyfel.ugyfel)",
            " INNER JOIN cikkszam ON (mozgas_sorok.cikkszam = cikkszam.cikkszam)",
            "WHERE (mozgas.konyvelve = 'I') AND (mozgas.storno = 'N') AND",
            " (mozgas.prntip = 'F')",
            "GROUP BY mozgas.ugyfel, ugyfel.ugyfel_nev, mozgas_sorok.cikkszam,",
            " mozgas_sorok.cikkszam_nev, cikkszam.mert",
            "ORDER BY ugyfel.ugyfel_nev, mozgas_sorok.cikkszam;"};
}

namespace {
// The two order lists share their columns and group and differ only in name and heading. The field
// names must match the columns and aliases of PendingOrdersSql. The numbers after them are left
// edge and width, with a gap of 2: 0 + 70 + 2 = 72, then 72 + 200 + 2 = 274. The last column ends
// at 462 + 76 = 538, as in the other lists below, so widening one column means taking the room
// from another.
TListLayout ordersLayout(bool expired)
{
    return {expired ? "QrRendelLejart" : "QrRendelFuggo",
            "Nem teljesült áru rendelések",
            expired ? "Szállítási határidőn túli megrendelések" : "Nem teljesült áru rendelések",
            false,
            {{"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 0, 70, 'c'},
             {"lblMegnevezes", "Megnevezés", "qrCikkszamNev", "cikkszam_nev", 72, 200},
             {"lblMert", "M.e.", "qrMert", "mert", 274, 30},
             {"lblSor", "Sor", "qrSor", "sor", 306, 25},
             {"lblDb", "Db", "qrDb", "db", 333, 55, 'q'},
             {"lblAr", "Egységár", "qrAr", "ar", 390, 70, 'a'},
             {"lblErtek", "érték", "qrErtek", "ertek", 462, 76, 'a'}},
            {{"qrRendeles",
              "mozgaz",
              {{"", "", "qrMozgaz", "mozgaz", 0, 40, 'z'},
               {"lblDatum", "Dátum:", "qrDatum", "datum", 100, 55, 'd'},
               {"lblUgyfel", "ügyfél:", "qrUgyfelNev", "ugyfel_nev", 210, 200},
               {"lblSzallhat", "Szállhat:", "qrSzallhat", "szallhat", 470, 60, 'd'}},
              "Rendelés összesen"}},
            {"ertek"}};
}

// Common end of the print functions: the data is opened first, because the output also gets the
// report's query itself.
void output(TListReport &report)
{
    report.OpenData();
    OutputListReport(report, *report.Qry);
}
} // namespace

TqrRendelFuggo::TqrRendelFuggo(bool expired, const QDate &today) : TListReport(ordersLayout(expired))
{
    Qry->SQL = PendingOrdersSql(expired);
    // Set only for the expired list, since the other text has no d1.
    if (expired)
        Qry->ParamByName("d1").SetValue(today);
    TranslateReport(*this);
}

// A flat list: the two empty lists at the end stand for no groups and no summed fields, so only
// the totals per article are printed.
TqrRendelOssz::TqrRendelOssz()
    : TListReport({"QrRendelOssz",
                   "Nem teljesült áru rendelések összesen",
                   "Nem teljesült áru rendelések",
                   false,
                   {{"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 0, 80, 'c'},
                    {"lblMegnevezes", "Megnevezés", "qrCikkszamNev", "cikkszam_nev", 82, 250},
                    {"lblMert", "M.e.", "qrMert", "mert", 334, 40},
                    {"lblDb", "Db", "qrOsszdb", "osszdb", 376, 70, 'q'},
                    {"lblErtek", "érték", "qrOsszertek", "osszertek", 448, 90, 'a'}},
                   {},
                   {}})
{
    Qry->SQL = OrderTotalsSql();
    TranslateReport(*this);
}

// Prints consignment stock grouped by customer, with quantity, net and gross value summed. A
// customer of -1 means all of them.
TqrBizoban::TqrBizoban(int customer)
    : TListReport({"QrBizoban",
                   "Bizományosi készletek",
                   "Bizományosi készletek",
                   false,
                   {{"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 0, 60, 'c'},
                    {"lblMegnevezes", "Megnevezés", "qrCikkszamNev", "cikkszam_nev", 62, 150},
                    {"lblDb", "Mennyiség", "qrDb", "db", 214, 44, 'q'},
                    {"lblBrutto", "Bruttó egys. ár", "qrBrutto", "brutto", 260, 68, 'a'},
                    {"lblKiskerAr", "Kiadott egys. ár", "qrKiskerAr", "kisker_ar", 330, 68, 'a'},
                    {"lblNetossz", "Nettó érték", "qrNetossz", "netossz", 400, 68, 'a'},
                    {"lblBrutossz", "Bruttó érték", "qrBrutossz", "brutossz", 470, 68, 'a'}},
                   {{"qrUgyfel",
                     "ugyfel",
                     {{"", "", "qrUgyfelNev", "ugyfel_nev", 0, 180},
                      {"", "", "qrTelmobil", "telmobil", 182, 110},
                      {"", "", "qrEmil", "emil", 294, 110},
                      {"", "", "qrKozpont", "kozpont", 406, 132}},
                     "összesen"}},
                   {"db", "netossz", "brutossz"}})
{
    // The order by ugyfel keeps each customer's rows in one group. Articles with zero stock are
    // left out, while negative quantities stay in.
    QStringList sql{"SELECT * FROM vw_bizoban", "WHERE (db<>0)", "ORDER BY ugyfel, cikkszam;"};
    // The condition is added to the existing WHERE. AddToWhere gives back one text, which is split
    // at its line ends because the query takes a list of lines.
    if (customer != -1)
        sql = AddToWhere(sql, "AND (ugyfel =" + QString::number(customer) + ")").split(QStringLiteral("\r\n"));
    Qry->SQL = sql;
    TranslateReport(*this);
}

// An article code takes precedence: when it is given, the customer is not looked at. With an empty
// code and customer -1 no filter is set and all reserved items are listed.
TqrFoglaltTetel::TqrFoglaltTetel(const QString &article, int customer)
    : TListReport({"QrFoglaltTetel",
                   "Foglalt tételek",
                   "Foglalt tételek",
                   false,
                   {{"lblCikkszam", "Cikkszám", "qrCikkszam", "cikkszam", 0, 80, 'c'},
                    {"lblMegnevezes", "", "qrCikkszamNev", "cikkszam_nev", 82, 250},
                    {"lblMert", "Mert.", "qrMert", "mert", 334, 40},
                    {"lblDb", "Mennyiség", "qrOsszdb", "osszdb", 376, 70, 'q'},
                    {"lblNetto", "Nettó", "qrNetto", "netto", 448, 90, 'a'}},
                   {{"qrUgyfel", "ugyfel", {{"", "", "qrUgyfelNev", "ugyfel_nev", 0, 300}}, "összesen"}},
                   {"netto"},
                   "Mindösszesen"})
{
    // The query is the same in every case and the filter works on its finished rows. As these are
    // already summed per customer and article, a filter leaves out whole rows and does not change
    // the sums in the others.
    Qry->SQL = ReservedItemsSql();
    if (!article.isEmpty()) {
        // the code compared as text, apostrophes and all
        Qry->SetFilter([article](TDataSet &ds) { return ds.FieldByName("cikkszam")->AsString() == article; });
        // Setting the filter and switching it on are separate steps; both are needed here.
        Qry->SetFiltered(true);
    } else if (customer != -1) {
        // The number is captured by value, as the article is above, because the filter runs after
        // the constructor has returned.
        Qry->SetFilter([customer](TDataSet &ds) { return ds.FieldByName("ugyfel")->AsInteger() == customer; });
        Qry->SetFiltered(true);
    }
    TranslateReport(*this);
}

void PrintPendingOrders()
{
    TqrRendelFuggo r(false);
    output(r);
}

void PrintExpiredOrders()
{
    TqrRendelLejart r;
    output(r);
}

void PrintOrderTotals()
{
    TqrRendelOssz r;
    output(r);
}

// Passes the customer on unchanged, so -1 prints the stock of every customer.
void PrintConsignmentStock(int customer)
{
    TqrBizoban r(customer);
    output(r);
}

void PrintReservedItems()
{
    TqrFoglaltTetel r;
    output(r);
}

void PrintReservedItemsOfArticle(const QString &article)
{
    TqrFoglaltTetel r(article);
    output(r);
}

void PrintReservedItemsOfCustomer(int customer)
{
    // The article has to be empty here, otherwise the constructor would filter by it and ignore
    // the customer.
    TqrFoglaltTetel r(QString(), customer);
    output(r);
}
