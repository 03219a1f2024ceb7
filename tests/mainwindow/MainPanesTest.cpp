/*
 * Checks the panes beside the main window's lists: field labels, the warning icon, links, the
 * article picture and the VAT balance boxes. A test opens a tab, moves its dataset and lets the
 * event loop run, since the panes follow the row only then; after that it reads the widgets. Some
 * tests also count the statements sent on the window's connection, because moving through a list
 * must not query the database. The VAT tests replace all invoices with their own and work out the
 * expected balance separately.
 */
#include "LinkCatcher.h"
#include "MainWindowSuite.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/Main.h"
#include "mainwindow/MainLists.h"
#include "mainwindow/MainPanes.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QDate>
#include <QDesktopServices>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QSqlQuery>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <cmath>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// Expected dates are given as a distance from today, in the form the panes show, so day(-3) is
// three days ago.
QString day(int offset) { return QDate::currentDate().addDays(offset).toString("yyyy.MM.dd"); }

// The demo database; each test starts its own main window on it.
class MainPanes : public WithMainWindow<MainPanes> {
protected:
    void SetUp() override
    {
        // A fatal assertion in the base only leaves the base's own function, so the failure has to
        // be asked for here before w is used.
        WithMainWindow::SetUp();
        if (HasFatalFailure())
            return;
        // A fixed size gives the panes a known room; the picture test depends on the size of its
        // panel.
        w->resize(1280, 800);
        w->show();
        QCoreApplication::processEvents();
    }
    // The new tab's panes fill once the events have run.
    void show(Tfrm_Main::TTab t)
    {
        // Hides the base's method of the same name, so the base must be named here or the call
        // would repeat itself without end.
        WithMainWindow::show(t);
        QCoreApplication::processEvents();
    }
    QString text(const QString &name)
    {
        // A missing label gives a text with its name, so a mistyped or renamed label shows up as a
        // readable mismatch and not as a null pointer.
        auto *l = w->findChild<QLabel *>(name);
        return l ? l->text() : QString("<no label %1>").arg(name);
    }
    // Statements the main connection has sent so far (the counting statement itself included).
    int statements()
    {
        // The counter belongs to the session, so it must be read over the window's own connection.
        // Two calls with nothing between them differ by 1, the second call itself. If the query
        // fails, the result is -1.
        QSqlQuery q(w->mySQLDatabase1->Db());
        q.exec("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = 'Questions'");
        return q.next() ? q.value(0).toInt() : -1;
    }
};
} // namespace

// Goes through rows of six lists and compares the labels beside them. Amounts use a comma for
// decimals and a space for thousands, and a missing date or text must show as empty.
TEST_F(MainPanes, EachPaneShowsTheFieldsOfTheSelectedRow)
{
    struct Case {
        Tfrm_Main::TTab tab;
        const char *key;
        QVariant value;
        // Only the labels named here are compared; the others on the pane are left alone.
        std::vector<std::pair<const char *, QString>> shown; // label -> text
    };
    const Case cases[] = {
        {Tfrm_Main::tArticles, "cikkszam", "A002",
         {{"Panel24_db", "4,00"}, {"Panel24_foglalva", "1,00"}, {"Panel24_teljeskeszlet", "5,00"},
          {"Panel24_bizomanyban", "0,00"}, {"Panel24_rendelve", "4,00"}, {"Panel24_kisker_ar", "24 990"},
          {"Panel24_kisker_ar2", "23 990"}, {"Panel24_kisker_ar3", "22 491"}, {"Panel24_figydat", ""},
          {"Panel24_figyszoveg", ""}}},
        {Tfrm_Main::tArticles, "cikkszam", "A007",
         {{"Panel24_db", "-0,30"}, {"Panel24_teljeskeszlet", "-0,30"}, {"Panel24_figydat", day(-3)},
          {"Panel24_figyszoveg", "Utolsó darabok, rendelni kell"}}},
        {Tfrm_Main::tCustomers, "ugyfel", 1,
         {{"Panel29_cim_irsz", ""}, {"Panel29_cim_varos", ""}, {"Panel29_cim_cim", ""}, {"Panel29_szla_irsz", "2000"}, {"Panel29_szla_varos", "Szentendre"}, {"Panel29_szla_cim", "Duna"},
          {"Panel29_emil", "kovacs@tarsa.example"}, {"Panel29_tartozas", "12 700"}, {"Panel29_lejart", "12 700"},
          {"Panel29_figyszoveg", ""}}},
        {Tfrm_Main::tCustomers, "ugyfel", 2,
         {{"Panel29_cim_irsz", "6724"}, {"Panel29_cim_varos", "Szeged"}, {"Panel29_cim_cim", "Pulz utca 8."},
          {"Panel29_szla_varos", "Szeged"}, {"Panel29_emil", ""}, {"Panel29_tartozas", "2 540"},
          {"Panel29_lejart", "0"}}},
        {Tfrm_Main::tCustomers, "ugyfel", 4,
         {{"Panel29_cim_cim", "Nádor utca 12."}, {"Panel29_tartozas", "0"}, {"Panel29_figydat", day(-20)},
          {"Panel29_figyszoveg", "Csak előre utalással"}}},
        {Tfrm_Main::tInvoices, "szla", 3,
         {{"Panel21_fizbiz", "KP-0003"}, {"Panel21_dat_fizetve", day(-3)}, {"Panel21_nyilv_ar", "3 600"},
          {"Panel21_vatszorzo", "1,00"}, {"Panel21_vat", "HUF"}, {"Panel21_eredetistr", ""},
          {"Panel21_kapcsolat", ""}}},
        {Tfrm_Main::tInvoices, "szla", 4, {{"Panel21_eredetistr", "A-1"}, {"Panel21_fizbiz", ""}}},
        {Tfrm_Main::tInvoices, "szla", 1, {{"Panel21_kapcsolat", "Kovács Béla"}, {"Panel21_dat_fizetve", ""}}},
        {Tfrm_Main::tIncoming, "szla", 9,
         {{"Panel5_dat_fizetve", day(0)}, {"Panel5_vatszorzo", "395,50"}, {"Panel5_vat", "EUR"},
          {"Panel5_eredetistr", ""}, {"Panel5_figyszoveg", ""}}},
        {Tfrm_Main::tIncoming, "szla", 6,
         {{"Panel5_dat_fizetve", ""}, {"Panel5_figydat", day(-6)}, {"Panel5_figyszoveg", "Számla egyeztetés alatt"}}},
        {Tfrm_Main::tMovements, "mozgas", 2, {{"pMozgas_figyszoveg", "Hiányos szállítás"}}},
        {Tfrm_Main::tQuotes, "mozgas", 9,
         {{"pArajanlat_figydat", day(0)}, {"pArajanlat_figyszoveg", "Visszahívni péntekig"}}},
        {Tfrm_Main::tQuotes, "mozgas", 8, {{"pArajanlat_figydat", ""}, {"pArajanlat_figyszoveg", ""}}},
    };
    // Set before the loop because some of the cases open the incoming invoices.
    Beall.UserRights.CanSeeIncomingInvoices = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        show(c.tab);
        TQuery *ds = w->DataSetOf(c.tab);
        ASSERT_TRUE(ds->Locate(c.key, c.value));
        // The labels are read only after the events have run; straight after Locate they may still
        // show the previous row.
        QCoreApplication::processEvents();
        for (const auto &[label, want] : c.shown)
            EXPECT_EQ(text(label), want) << label;
    }
    // Shown again, the articles tab stands on its remembered row and its pane reads it.
    show(Tfrm_Main::tArticles);
    // The value belongs to A007, the last article located above; A002, visited before it, would
    // show 4,00.
    EXPECT_EQ(text("Panel24_db"), "-0,30");
}

// The cases go 9, 8, 9 and then a movement, so the icon has to be switched on and off both ways.
// Movement 2 has a warning text of its own but still must not show the icon, even straight after a
// quotation that did.
TEST_F(MainPanes, WarningIconOfTheQuotesTabFollowsTheSelectedQuotation)
{
    struct Case {
        Tfrm_Main::TTab tab;
        int document;
        bool icon;
    };
    // Quotation 9 carries a warning, 8 does not; the movements tab never shows the icon.
    for (const Case &c : {Case{Tfrm_Main::tQuotes, 9, true}, Case{Tfrm_Main::tQuotes, 8, false},
                          Case{Tfrm_Main::tQuotes, 9, true}, Case{Tfrm_Main::tMovements, 2, false}}) {
        SCOPED_TRACE(c.document);
        show(c.tab);
        ASSERT_TRUE(w->TblMozgas->Locate("mozgas", c.document));
        // Asks whether the icon would be seen if the window is, which does not depend on the state
        // of the window itself.
        EXPECT_EQ(w->Image5->isVisibleTo(w.get()), c.icon);
    }
    // Moving with the grid: the row under the cursor decides.
    show(Tfrm_Main::tQuotes);
    ASSERT_TRUE(w->TblMozgas->Locate("mozgas", 9));
    // Quotation 8 lies directly below 9 in the grid, so one step down must put the icon out.
    QTest::keyClick(w->DBGridAjanlat, Qt::Key_Down);
    EXPECT_EQ(w->TblMozgas->FieldByName("mozgas")->AsInteger(), 8);
    EXPECT_FALSE(w->Image5->isVisibleTo(w.get()));
}

// The panes must take their values from the row already loaded. A lookup for each row would make
// the three steps cost three more statements, before + 4 and not before + 1.
TEST_F(MainPanes, MovingThroughAListReadsThePanesFromTheRowWithoutAStatement)
{
    for (Tfrm_Main::TTab t : {Tfrm_Main::tArticles, Tfrm_Main::tCustomers}) {
        show(t);
        TQuery *ds = w->DataSetOf(t);
        ds->First();
        const int before = statements();
        for (int i = 0; i < 3; ++i) {
            QTest::keyClick(w->GridOf(t), Qt::Key_Down);
            QCoreApplication::processEvents();
        }
        // Starting from row 1, three steps lead to row 4; without this check, keys that never
        // reached the grid would also send no statement.
        EXPECT_EQ(ds->RecNo(), 4);
        EXPECT_EQ(statements(), before + 1) << "only the counting statement itself";
    }
    EXPECT_EQ(text("Panel29_cim_irsz"), w->TblVevo->FieldByName("cim_irsz")->AsString());
}

// The balance is worth a query only if a pane that shows it is visible. LastSql holds the last
// statement sent, which is the balance query as long as the boxes are shown.
TEST_F(MainPanes, AHiddenVatBoxRunsNoQuery)
{
    show(Tfrm_Main::tInvoices);
    EXPECT_TRUE(LastSql.contains("vw_afaegyenleg")) << LastSql.toStdString();
    // Hidden panes: the invoice lists open without the balance statements.
    w->Panel21->hide();
    w->Panel5->hide();
    Beall.UserRights.CanSeeIncomingInvoices = true;
    for (Tfrm_Main::TTab t : {Tfrm_Main::tInvoices, Tfrm_Main::tIncoming}) {
        // Leaving for the articles first makes the next show() open the invoice list anew.
        show(Tfrm_Main::tArticles);
        const int before = statements();
        show(t);
        EXPECT_FALSE(LastSql.contains("vw_afaegyenleg")) << LastSql.toStdString();
        // The list itself, the articles list closing sends nothing, and the count.
        EXPECT_EQ(statements(), before + 2);
    }
    // Shown again, the next open fills both boxes.
    w->Panel5->show();
    // Emptied so that a text found afterwards can only come from this opening, for which one
    // visible pane is enough.
    w->Afa1->clear();
    show(Tfrm_Main::tIncoming);
    EXPECT_TRUE(LastSql.contains("vw_afaegyenleg"));
    EXPECT_FALSE(w->Afa1->text().isEmpty());
}

// Whatever is stored as the address must end up as the recipient and nothing else. A '?' or '#'
// left as it is would start a query or a fragment, and a query can add fields such as cc to the
// mail, so they are encoded as %3F and %23. Spaces at the ends are dropped.
TEST_F(MainPanes, CustomerEmailOpensOnlyAMailtoLink)
{
    struct Case {
        QString stored;
        QString url;     // as opened
        QString address; // the recipient the mail program gets
    };
    const Case cases[] = {
        {"kovacs@tarsa.example", "mailto:kovacs@tarsa.example", "kovacs@tarsa.example"},
        {"", "mailto:", ""},
        {" a@b.example?attach=/etc/passwd&cc=x@y.example#z ", "mailto:a@b.example%3Fattach=/etc/passwd&cc=x@y.example%23z",
         "a@b.example?attach=/etc/passwd&cc=x@y.example#z"},
        {"http://evil.example/", "mailto:http://evil.example/", "http://evil.example/"},
    };
    show(Tfrm_Main::tCustomers);
    auto *mail = w->findChild<TDBText *>("Panel29_emil");
    ASSERT_TRUE(mail);
    EXPECT_TRUE(mail->Clickable());
    EXPECT_EQ(mail->cursor().shape(), Qt::PointingHandCursor);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        // Quotes are doubled for SQL. The stored value is changed behind the window's back, so the
        // list must be refreshed and the row located again before the click.
        db->exec("UPDATE ugyfel SET emil = '" + QString(c.stored).replace("'", "''") + "' WHERE ugyfel = 1;");
        w->TblVevo->Refresh();
        ASSERT_TRUE(w->TblVevo->Locate("ugyfel", 1));
        QCoreApplication::processEvents();
        // A new catcher for each case, so exactly one link must come from each click.
        LinkCatcher links;
        QTest::mouseClick(mail, Qt::LeftButton);
        ASSERT_EQ(links.urls.size(), 1);
        const QUrl u = links.urls.first();
        EXPECT_EQ(u.scheme(), "mailto");
        EXPECT_EQ(u.toString(QUrl::FullyEncoded), c.url);
        EXPECT_FALSE(u.hasQuery());
        EXPECT_FALSE(u.hasFragment());
        // Decoded again, the path must be the whole stored text without its outer spaces, which
        // shows that encoding lost nothing.
        EXPECT_EQ(u.path(QUrl::FullyDecoded), c.address);
    }
    // The demo data is shared with the other tests, and the pane test expects this address for
    // customer 1.
    db->exec("UPDATE ugyfel SET emil = 'kovacs@tarsa.example' WHERE ugyfel = 1;");
    // The reserved stock prints the article's reserved items (the print mode is asked first); the
    // stock-card button waits for its own part of the program.
    show(Tfrm_Main::tArticles);
    auto *reserved = w->findChild<TDBText *>("Panel24_foglalva");
    ASSERT_TRUE(reserved);
    EXPECT_TRUE(reserved->Clickable());
    LinkCatcher links;
    MessageBoxScript boxes;
    QString asked;
    // The click on the reserved stock opens a modal dialog, so its answer is queued before it.
    // Rejecting it ends the printing there.
    OnModal([&asked](QDialog *d) {
        asked = d->windowTitle();
        d->reject();
    });
    QTest::mouseClick(reserved, Qt::LeftButton);
    EXPECT_EQ(asked, "Nyomtatás típusa");
    EXPECT_TRUE(links.urls.isEmpty());
    EXPECT_TRUE(boxes.texts().isEmpty());
    auto *more = w->findChild<QToolButton *>("Panel24_aKartonForgalom");
    ASSERT_TRUE(more);
    EXPECT_EQ(more->text(), "...");
    // it opens the stock card
    EXPECT_TRUE(more->isEnabled());
}

// Four cases: a picture larger than the panel, one smaller, a file that is no picture, and an
// article without a file. The last two must show the placeholder.
TEST_F(MainPanes, ThePicturePaneDecodesAPictureAtTheSizeItShows)
{
    QTemporaryDir pictures;
    // The setting must point to the temporary folder before the articles are opened; the folder is
    // deleted when the test ends.
    Beall.WorkstationSettings.PictureFolder = pictures.path();
    QImage photo(1600, 1200, QImage::Format_RGB32);
    photo.fill(Qt::darkGreen);
    ASSERT_TRUE(photo.save(pictures.filePath("A001.jpg"), "JPG"));
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::red);
    ASSERT_TRUE(small.save(pictures.filePath("A002.jpg"), "JPG"));
    {
        // The block closes the file, so its content is written out before the pane tries to read
        // it.
        QFile junk(pictures.filePath("A003.jpg"));
        ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
        junk.write("not a picture");
    }
    show(Tfrm_Main::tArticles);
    // Measured after the tab is shown, when the layout has given the panel its real size.
    const QSize panel = w->Panel1->size();
    struct Case {
        const char *code;
        QSize shown; // empty: the placeholder
    };
    // The expected size comes from FitPicture itself, so this test checks that the pane uses that
    // size, not how the size is worked out.
    const TPicturePlace fitted = FitPicture(QSize(1600, 1200), panel);
    for (const Case &c : {Case{"A001", fitted.Rect.size()}, Case{"A002", QSize(40, 30)}, Case{"A003", QSize()},
                          Case{"A004", QSize()}}) {
        SCOPED_TRACE(c.code);
        ASSERT_TRUE(w->TblCikkszam->Locate("cikkszam", c.code));
        QCoreApplication::processEvents();
        // Exactly one of the two images may be visible, the picture or the placeholder.
        EXPECT_EQ(w->Image1->isVisibleTo(w->Panel1), !c.shown.isEmpty());
        EXPECT_EQ(w->Image2->isVisibleTo(w->Panel1), c.shown.isEmpty());
        if (!c.shown.isEmpty()) {
            // The pixmap itself must have the fitted size: one kept at 1600 x 1200 and merely
            // drawn smaller would fail. The 40 x 30 picture is not enlarged.
            EXPECT_EQ(w->Image1->pixmap().size(), c.shown);
        }
    }
}

namespace {
// Its own database: the invoices are replaced by the cases.
class VatBalance : public MainPanes {};
} // namespace

TEST_F(VatBalance, ViewSumsTheVatOfFinishedInvoicesByFulfilmentMonth)
{
    // Issued (N) and incoming (I) invoices: net, gross, fulfilment date or (none) the issue date.
    db->exec("DELETE FROM szla_sor; DELETE FROM szla;"
             "INSERT INTO szla (bejovo, kesz, netto, brutto, dat_kiadva, dat_szallhat) VALUES"
             " ('N', 'I', 1000, 1270, '2023-03-31', '2023-03-01'),"
             " ('N', 'I', 2000, 2540, '2023-04-02', '2023-03-30'),"  // fulfilled in March
             " ('I', 'I', 500, 635, '2023-03-15', NULL),"            // no fulfilment date: issue month
             " ('N', 'I', -1000, -1270, '2023-03-20', '2023-03-20')," // a reversing invoice counts negative
             " ('N', 'N', 9000, 11430, '2023-03-10', '2023-03-10'),"  // not finished: not counted
             " ('I', 'I', 800, 1016, '2023-05-05', '2023-05-05');");
    struct Row {
        QString month;
        double issued, incoming;
    };
    QSqlQuery q(w->mySQLDatabase1->Db());
    ASSERT_TRUE(q.exec("SELECT honap, afa_kiadott, afa_besz FROM vw_afaegyenleg ORDER BY honap"));
    std::vector<Row> got;
    while (q.next())
        got.push_back({q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()});
    // March issued is 270 + 540 - 270 = 540 and incoming is 135; May has only the incoming 216.
    // April has no row, because the invoice issued on 2 April was fulfilled in March.
    const std::vector<Row> want{{"2023-03", 540, 135}, {"2023-05", 0, 216}};
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].month, want[i].month);
        EXPECT_DOUBLE_EQ(got[i].issued, want[i].issued);
        EXPECT_DOUBLE_EQ(got[i].incoming, want[i].incoming);
    }
    // A month without a row.
    EXPECT_EQ(SelectFloat("SELECT afa_kiadott - afa_besz FROM vw_afaegyenleg WHERE honap = '2023-04';", 0), 0);
}

// The balance is issued less incoming VAT, for the current month and for the current year.
// Invoices just outside the year and an unfinished one must not change it.
TEST_F(VatBalance, HaviAndIdenShowTheMonthAndTheYearInBothPanes)
{
    const QDate today = QDate::currentDate();
    const QDate january(today.year(), 1, 1);
    struct Inv {
        const char *dir;
        const char *finished;
        double net, gross;
        QDate fulfilled;
    };
    const Inv invoices[] = {
        {"N", "I", 4000000, 5234567, today},              // VAT 1 234 567
        {"I", "I", 10000, 12700, today},                  // VAT 2 700
        {"N", "N", 10000, 12700, today},                  // not finished
        {"N", "I", 100000, 127000, january},              // this year: VAT 27 000
        {"I", "I", 100000, 127000, january.addDays(-1)},  // last year
        {"N", "I", 100000, 127000, january.addYears(1)},  // next year
    };
    // The expected sums are built from the same table that fills the database. Outside January the
    // month is 1 234 567 - 2 700 = 1 231 867 and the year, with 27 000 more, is 1 258 867.
    double month = 0, year = 0;
    QString values;
    for (const Inv &i : invoices) {
        const double vat = (i.gross - i.net) * (QLatin1String(i.dir) == "N" ? 1 : -1);
        // The month is tested inside the year. When the test runs in January, the January invoice
        // counts in both sums.
        if (QLatin1String(i.finished) == "I" && i.fulfilled.year() == today.year()) {
            year += vat;
            if (i.fulfilled.month() == today.month())
                month += vat;
        }
        // The first arg() fills the comma, the direction and the finished mark; the later ones
        // fill net, gross and the date, which is used twice. Format 'f' with 0 decimals keeps
        // large amounts out of exponent form.
        values += QString("%1('%2', '%3', %4, %5, '%6', '%6')")
                      .arg(values.isEmpty() ? "" : ",", i.dir, i.finished)
                      .arg(i.net, 0, 'f', 0)
                      .arg(i.gross, 0, 'f', 0)
                      .arg(i.fulfilled.toString("yyyy-MM-dd"));
    }
    // None at all first: a month without a row shows 0.
    db->exec("DELETE FROM szla_sor; DELETE FROM szla;");
    Beall.UserRights.CanSeeIncomingInvoices = true;
    show(Tfrm_Main::tInvoices);
    for (QLabel *l : {w->Afa1, w->Afa2, w->Afa11, w->Afa21})
        EXPECT_EQ(l->text(), "0") << l->objectName().toStdString();

    db->exec("INSERT INTO szla (bejovo, kesz, netto, brutto, dat_kiadva, dat_szallhat) VALUES " + values + ";");
    auto grouped = [](double v) {
        // Spaces go in from the right: 1231867 becomes 1231 867 and then 1 231 867. The sign is
        // added last, so it is not counted as a digit.
        QString digits = QString::number(qint64(std::llround(std::abs(v))));
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, ' ');
        return (v < 0 ? "-" : "") + digits;
    };
    // After a refresh of the invoices and after opening the incoming invoices.
    w->TblSzla->Refresh();
    // One refresh of the issued invoices must fill the boxes of both panes.
    EXPECT_EQ(w->Afa1->text(), grouped(month));
    EXPECT_EQ(w->Afa2->text(), grouped(year));
    EXPECT_EQ(w->Afa11->text(), grouped(month));
    EXPECT_EQ(w->Afa21->text(), grouped(year));
    const QString y = QString::number(today.year());
    // The year is asked for last, so its statement is the one left in LastSql. Months are compared
    // as text, which works because they always have two digits.
    EXPECT_EQ(LastSql, "SELECT SUM(afa_kiadott - afa_besz) FROM vw_afaegyenleg WHERE honap BETWEEN '" + y + "-01' AND '" +
                           y + "-12';");
    // Emptied so that the values checked below must come from opening the incoming invoices.
    for (QLabel *l : {w->Afa1, w->Afa2, w->Afa11, w->Afa21})
        l->clear();
    show(Tfrm_Main::tIncoming);
    EXPECT_EQ(w->Afa1->text(), grouped(month));
    EXPECT_EQ(w->Afa21->text(), grouped(year));
}

