/*
 * Measures the program's windows on a simulated 1280×800 screen and fails on what does not fit or
 * cannot be read whole. The screen is chosen while the process starts, before the application
 * object reads its platform. layoutFaults turns one shown window into a list of fault lines; the
 * tests feed it from a table of entry routines, from the main window and from a walk over its
 * actions. The walk is held against the form classes read from the sources, so a form that nothing
 * opens fails too. Tests with a main window destroy it before reopening the suite's database.
 */
#include "Dialogs.h"
#include "LinkCatcher.h"
#include "SuiteDatabase.h"
#include "common/AdatbazisNyit.h"
#include "common/Adatbazisok.h"
#include "common/Config.h"
#include "common/Datumbe.h"
#include "common/Felhasznalo.h"
#include "common/GetMemo.h"
#include "common/Idoszak.h"
#include "common/Init.h"
#include "common/Inp.h"
#include "common/InpBrutNet.h"
#include "common/InpStr.h"
#include "common/InpSzamSzoveg.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Naplo.h"
#include "common/NyomValaszt.h"
#include "common/OutsideProgram.h"
#include "common/Radio.h"
#include "common/Seged.h"
#include "common/SegedText.h"
#include "common/SqlValaszt.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ActionCatalogue.h"
#include "mainwindow/Hirfolyam.h"
#include "mainwindow/Main.h"
#include "mainwindow/Verziokovetes.h"
#include "interfaces/ElolegKeres.h"
#include "invoicing/Afa.h"
#include "invoicing/DokuFeltolt.h"
#include "invoicing/InvoiceAddressDialog.h"
#include "invoicing/InvoiceModification.h"
#include "invoicing/TorzsSzlaMegj.h"
#include "invoicing/Zaradek.h"
#include "masterdata/TorzsAuto.h"
#include "stockdocs/Gari.h"
#include "stockdocs/Konlap.h"
#include "stockdocs/Mozgas.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/KategoriaValaszt.h"
#include "masterdata/Meret.h"
#include "masterdata/Meret_Szerkeszt.h"
#include "masterdata/TorzsAfakod.h"
#include "masterdata/TorzsAfakod_Szerkeszt.h"
#include "masterdata/TorzsCikkszam.h"
#include "masterdata/TorzsCsomTipus.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsFiztip_Szerkeszt.h"
#include "masterdata/TorzsKategoria.h"
#include "masterdata/TorzsKategoria_Szerkeszt.h"
#include "masterdata/TorzsCimke.h"
#include "masterdata/TorzsMe.h"
#include "masterdata/TorzsMe_Szerkeszt.h"
#include "masterdata/TorzsOrszag.h"
#include "masterdata/TorzsOrszag_Szerkeszt.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/TorzsVat.h"
#include "masterdata/DailyRates.h"
#include "masterdata/TorzsVat_Szerkeszt.h"
#include "masterdata/TorzsVtsz.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/Torzsadat_Szerkeszt.h"
#include "masterdata/TorzsadatStr.h"
#include "masterdata/TorzsadatStr_Szerkeszt.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/UjUgyfel.h"
#include "platform/IniFile.h"
#include <QAction>
#include <QApplication>
#include <QDialog>
#include "invoicing/SalesAgentCommissions.h"
#include <QDirIterator>
#include <QFile>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QToolButton>
#include <cstdlib>
#include <cxxabi.h>
#include <gtest/gtest.h>
#include <iostream>
#include <typeinfo>

// GoogleTest finds this overload through the namespace of its argument, so it stands outside the
// unnamed namespace. Failed comparisons then show the text in quotes instead of a list of
// characters.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// The windows are measured on the smallest screen the shops use: 1280×800. Set before the
// application object exists; a platform chosen by the caller is left alone.
const bool ScreenChosen = [] {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // A bare "offscreen" is taken over, because it says nothing about the screen size. A longer
    // value, such as one that already has a configfile part, counts as the caller's choice;
    // ScreenChosen is then false and SetUp stops each test.
    if (!platform.isEmpty() && platform != "offscreen")
        return false;
    // Static, because the file is deleted with its object and the platform plugin reads it only
    // later, when the application object is created.
    static QTemporaryFile config(QDir::tempPath() + "/tarnix-screen-XXXXXX.json");
    if (!config.open())
        return false;
    config.write(R"({"windowFrameMargins": false, "screens": [{"name": "S1", "x": 0, "y": 0,
                   "width": 1280, "height": 800, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // The plugin opens the file by name, so the text has to leave the write buffer first; the file
    // itself stays open.
    config.flush();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    return true;
}();

// What the window may take: the screen less a title bar (30) and a task bar (40).
const QSize Usable(1280, 730);

// Gives the name used in fault lines. A widget without an object name goes by its class, so a line
// still says what kind of widget it means.
QString describe(const QWidget *w)
{
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// True when the widget lies whole inside every widget that holds it up to the window, so no
// scroll area or window edge hides a part of it.
bool wholeInView(const QWidget *w)
{
    const QWidget *win = w->window();
    for (const QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        // The widget's rectangle is carried into the coordinates of each holder in turn. A button
        // at y 700 and 40 high passes in a scrolled content 800 high, but fails in the 600 high
        // viewport around it, where 740 is past the edge.
        const QRect r(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!p->rect().contains(r))
            return false;
        // The climb ends at the window itself. A dialog's parent widget may be another window,
        // whose edges do not hide anything of the dialog.
        if (p == win)
            break;
    }
    return true;
}

// Sections of the visible grids narrower than their titles (with cells on, than their texts too),
// and columns that run past the grid's right edge.
void checkTitles(QWidget *window, bool cells, QStringList &faults)
{
    for (QTableView *grid : window->findChildren<QTableView *>()) {
        // A grid on a page that is not current is not visible and is passed over here;
        // layoutFaults calls again once that page is turned to.
        if (!grid->isVisible() || !grid->model() || !grid->horizontalHeader()->isVisible())
            continue;
        QHeaderView *h = grid->horizontalHeader();
        const QAbstractItemModel *m = grid->model();
        // The style leaves this margin on both sides of a title. With a margin of 4, a title 60
        // pixels wide needs a section of 68.
        const int margin = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
        for (int c = 0; c < h->count(); ++c) {
            if (h->isSectionHidden(c))
                continue;
            const QString title = m->headerData(c, Qt::Horizontal).toString();
            const int need = h->fontMetrics().horizontalAdvance(title) + margin;
            if (!title.isEmpty() && h->sectionSize(c) < need)
                faults << QStringLiteral("%1: \"%2\" %3 < %4").arg(describe(grid), title).arg(h->sectionSize(c)).arg(need);
            // With cells off the condition fails at once and no row is read. With it on, each text
            // must leave 6 pixels free, so a text of 100 pixels needs a section of 106.
            for (int r = 0; cells && r < m->rowCount(); ++r) {
                const QString text = m->data(m->index(r, c)).toString();
                if (h->sectionSize(c) < grid->fontMetrics().horizontalAdvance(text) + 6)
                    faults << QStringLiteral("%1: cell \"%2\" wider than %3").arg(describe(grid), text).arg(h->sectionSize(c));
            }
        }
        // The length is the sum of the shown sections, and the viewport leaves out the vertical
        // scroll bar. A grid that has to be scrolled sideways is therefore a fault, even if each
        // title is whole.
        if (h->length() > grid->viewport()->width())
            faults << QStringLiteral("%1: columns %2 wide in %3").arg(describe(grid)).arg(h->length()).arg(grid->viewport()->width());
    }
}

// The visible buttons out of sight and the masked fields narrower than their mask.
void checkControls(QWidget *window, QStringList &faults)
{
    for (QPushButton *b : window->findChildren<QPushButton *>())
        if (b->isVisible() && !wholeInView(b))
            faults << QStringLiteral("button %1 \"%2\" out of view").arg(describe(b), b->text());
    for (QLineEdit *e : window->findChildren<QLineEdit *>()) {
        if (!e->isVisible() || e->inputMask().isEmpty())
            continue;
        // The display text holds the mask's blanks and separators as well, so an empty field is
        // measured at its full length. The mask 99999999-99999999 with the blank _ gives 17
        // characters before anything is typed.
        const int need = e->fontMetrics().horizontalAdvance(e->displayText()) + 8;
        if (e->width() < need)
            faults << QStringLiteral("field %1 \"%2\" %3 < %4").arg(describe(e), e->displayText()).arg(e->width()).arg(need);
    }
}

// Everything wrong with the window as shown: its size, and on each page of its page controls the
// buttons, masked fields and grid titles (and with cells on, the grid's texts).
QStringList layoutFaults(QWidget *window, bool cells)
{
    // Layout requests wait in the event queue after a window is shown; without this the sizes
    // could be read before the layout has settled.
    QCoreApplication::processEvents();
    QStringList faults;
    // The screen description turns window frame margins off, so this is the size without a title
    // bar. That is why Usable takes the title bar's 30 off as well as the task bar's 40: 800 - 30
    // - 40 = 730.
    const QSize frame = window->frameGeometry().size();
    if (frame.width() > Usable.width() || frame.height() > Usable.height())
        faults << QStringLiteral("frame %1×%2").arg(frame.width()).arg(frame.height());
    checkControls(window, faults);
    checkTitles(window, cells, faults);
    for (QTabWidget *tabs : window->findChildren<QTabWidget *>()) {
        if (!tabs->isVisible())
            continue;
        const int was = tabs->currentIndex();
        for (int i = 0; i < tabs->count(); ++i) {
            // The current page has been measured by the two calls above. A hidden tab cannot be
            // reached by the user and is not turned to.
            if (i == was || !tabs->isTabVisible(i))
                continue;
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            // The page's faults are gathered apart so that each can be given the tab's title. The
            // checks cover the whole window again, so a fault outside the tabs comes back under
            // the title of each page turned to.
            QStringList page;
            checkControls(window, page);
            checkTitles(window, cells, page);
            for (const QString &f : page)
                faults << tabs->tabText(i) + ": " + f;
        }
        // The window is left on the page it was shown with, since callers go on working with it.
        tabs->setCurrentIndex(was);
    }
    // Equal lines come up when several rows hold the same text that is too wide for its column;
    // one line is enough.
    faults.removeDuplicates();
    return faults;
}

class WindowFit : public WithSuiteDatabase<WindowFit> {
protected:
    // Runs once, before the first test of the suite. The base goes first because the insert needs
    // the database. The inserted row gives the login log a line to measure, as the Tfrm_Naplo case
    // checks the cell texts too.
    static void SetUpTestSuite()
    {
        WithSuiteDatabase::SetUpTestSuite();
        FillMessageList();
        ExecSql("INSERT INTO naplo (felhasznalo, datum, sikeres, rogzitve, host) VALUES "
                "('admin', '2024-05-06', 'I', '2024-05-06 10:20:30', 'pult-1.bolt.example');");
    }
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no window is judged on a
        // screen of another size.
        ASSERT_TRUE(ScreenChosen) << "the measures need the offscreen platform";
        ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1280, 800));
        // The screen less the task bar.
        WorkArea = QRect(0, 0, 1280, 760);
        // The settings are global and outlive a test, so each test starts from fresh ones. The
        // rights are set after the reset, which would otherwise wipe them; with full rights the
        // forms open as an administrator sees them.
        Beall = TBeall();
        LoadSettings();
        Beall.UserRights.IsAdmin = true;
        Beall.UserRights.CanWrite = true;
        Beall.UserRights.ReadOnly = false;
        UseFolders();
    }
    // Points the global paths into the temporary folder of this test. Only the data folder is made
    // here; the ini file comes into being when startMain writes it.
    void UseFolders()
    {
        ProgramDir = dir.filePath("prog");
        DataDir = dir.filePath("data");
        IniPath = DataDir + "/Tarnix.ini";
        QDir().mkpath(DataDir);
    }
    // Deleted with its contents when the fixture goes. GoogleTest makes a new fixture for each
    // test, so no ini file is carried over to the next one.
    QTemporaryDir dir;
    // Its texts are added to the failure message when a dialog was not shown, since a message box
    // may have come up in its place.
    MessageBoxScript boxes;
};

// A window a user can open: the routine that opens it as a modal dialog, and for a dialog opened
// from another one the step on the outer dialog that opens it.
struct TWindowCase {
    // Names the case in failures. The walk also compares it with the class names it has seen, so
    // it should be the bare class name; a name that is no class, such as InputQueryMask, is never
    // found there and the case is opened once more.
    const char *form;
    // Returns only when the dialog has closed, so whatever is to answer the dialog must be set
    // before the call.
    std::function<void()> open;
    // Empty for a dialog that open shows directly; the tests branch on that.
    std::function<void(QDialog *)> through = {};
    bool cells = false; // the grid's texts show whole too
};

// Calls a click method of the dialog after checking its class. A dialog of another class is
// recorded as a failure and the click is left out. The assertion leaves only this function, so the
// caller goes on and can still close the dialog.
template <class T> void via(QDialog *d, void (T::*click)())
{
    T *form = qobject_cast<T *>(d);
    ASSERT_NE(form, nullptr);
    (form->*click)();
}

std::vector<TWindowCase> windowCases()
{
    // Static, because the routines run after this function has returned and write into these
    // variables. The cases share them, and a value left by one reaches the next: the date set for
    // Tfrm_Datumbe is still in from when Tfrm_Idoszak opens. A case that depends on a value sets
    // it first, as those with number = 1 do.
    static QString text;
    static QStringList lines;
    static QDate from, to;
    static double number;
    static int whole;
    static bool flag;
    static TCikk article;
    static TMeret size;
    // Works on the common base class of the lists, so one step serves each list whose new-row
    // button opens the editor to be measured.
    const auto newRow = [](QDialog *d) { via<TTorzsLista>(d, &TTorzsLista::UjClick); };
    return {
        {"Tfrm_AdatbazisNyit",
         [] {
             ChooseDatabase({{1, "1; Bolt", "bolt;127.0.0.1;1;u;p;Bolt"}, {2, "2; Raktár", "raktar;127.0.0.1;1;u;p;Raktár"}},
                            "Adatbázis választás");
         }},
        {"Tfrm_Datumbe", [] { from = QDate::currentDate(); InputDate(from); }},
        {"Tfrm_Felhasznalo", [] { ShowUsers(); }, {}, true},
        {"Tfrm_FelhasznaloSzerkeszt", [] { ShowUsers(); },
         [](QDialog *d) { via<Tfrm_Felhasznalo>(d, &Tfrm_Felhasznalo::SzerkesztClick); }},
        {"Tfrm_Memo", [] { lines = {"1", "2"}; EditMemoLines("Sorszámok", lines, "Soronként egy szám", true, true); }},
        {"Tfrm_Idoszak", [] { InputPeriod(from, to); }},
        {"Tfrm_Init", [] { ShowConnectionSetup(&text, &whole); }},
        {"Tfrm_Inp", [] { number = 1; InputQuantity("Mennyiség", "Kiadandó mennyiség", number, 12); }},
        {"Tfrm_InpBrutNet", [] { number = 1000; InputPriceNetGross("Ár", "Egységár", number, flag, 27); }},
        {"Tfrm_InpStr", [] { InputStringEx("Jelszó", "Új jelszó", true, 0, 20, text); }},
        {"Tfrm_InpSzamSzoveg", [] { InputNumberAndText("Kedvezmény", "Százalék", number, "Indoklás", text); }},
        {"Tfrm_Login", [] { ShowLogin(); }},
        {"Tfrm_Naplo", [] { ShowLoginLog(); }, {}, true},
        {"Tfrm_NyomValaszt", [] { ChoosePrintMode(text, true); }},
        {"Tfrm_Radio", [] { ChooseOption(0, "Szállítólevél,Számla,Bevétjegy,Árajánlat", "Bizonylat", 2); }},
        {"Tfrm_SqlValaszt",
         [] {
             PickFromSql("SELECT ugyfel, ugyfelkod, ugyfel_nev, szla_varos FROM ugyfel WHERE ugyfel > 0",
                         "ugyfelkod,Ügyfélkód,10;ugyfel_nev,Név,60;szla_varos,Város,30", "ugyfel", "ugyfel > 0",
                         "Ügyfél", "ugyfel_nev");
         }},
        {"InputQueryMask", [] { text.clear(); InputQueryMask("Bankszámla", "Bankszámlaszám", "99999999-99999999;0;_", text); }},
        {"Tfrm_CikkValaszt", [] { PickArticle("A001", article, true, false); }},
        {"Tfrm_Konlap", [] { EditProductionSpec("6401-SZERSZ"); }},
        {"Tfrm_TorzsKonlap_Szerkeszt", [] { EditProductionSpecLine("6401-SZERSZ", 6401); }},
        {"Tfrm_KonlapBetolt", [] { LoadProductionSpecFromText("6401-SZERSZ"); }},
        {"Tfrm_Meret", [] { PickArticleSize("", size, true); }},
        {"Tfrm_Meret_Szerkeszt", [] { EditArticleSize("A001", ""); }},
        {"Tfrm_TorzsCikkszam", [] { EditArticle("A001", ""); }},
        {"Tfrm_TorzsUgyfel", [] { EditCustomer(1, nullptr, false, true); }},
        {"Tfrm_UgyfelValaszt", [] { PickCustomer(1, true, text); }},
        {"Tfrm_UjUgyfel", [] { QuickNewCustomer(whole, text, text); }},
        {"Tfrm_KategoriaValaszt", [] { PickCategoryKey(); }},
        {"Tfrm_TorzsAfakod", [] { PickVatCodeId(1, true); }},
        {"Tfrm_TorzsAfakod_Szerkeszt", [] { EditVatCode(1); }},
        {"Tfrm_TorzsCsomTipus", [] { PickPackageType(-1, true); }},
        {"Tfrm_TorzsCsomTipus_Szerkeszt", [] { PickPackageType(-1, true); }, newRow},
        {"Tfrm_TorzsFiztip", [] { PickPaymentTypeId(1); }},
        {"Tfrm_TorzsFiztip_Szerkeszt", [] { EditPaymentType(1); }},
        {"Tfrm_TorzsKategoria", [] { PickCategory("ELEK", true); }},
        {"Tfrm_TorzsKategoria_Szerkeszt", [] { EditCategory("ELEK", 0); }},
        {"Tfrm_Cimke", [] { ChooseLabelSheet("", true); }},
        {"Tfrm_TorzsMe", [] { PickUnit("DB", true); }},
        {"Tfrm_TorzsMe_Szerkeszt", [] { EditUnit("DB"); }},
        {"Tfrm_TorzsOrszag", [] { PickCountry("HU", true, text); }},
        {"Tfrm_TorzsOrszag_Szerkeszt", [] { EditCountry("HU", text); }},
        {"Tfrm_TorzsUzletkoto", [] { PickSalesAgentId(-1, true); }},
        {"Tfrm_TorzsUzletkoto_Szerkeszt", [] { PickSalesAgentId(-1, true); }, newRow},
        {"Tfrm_TorzsVat", [] { PickCurrency("EUR", true, false, text); }},
        {"Tfrm_NapiValuta", [] { ShowDailyRates(); }},
        {"Tfrm_NapiValuta_Szerkeszt", [] { ShowDailyRates(); }, newRow},
        {"Tfrm_TorzsVat_Szerkeszt", [] { EditCurrency("EUR", text); }},
        {"Tfrm_TorzsVtsz", [] { PickTariffCode("", true, text); }},
        {"Tfrm_TorzsVtsz_Szerkeszt", [] { PickTariffCode("", true, text); }, newRow},
        {"Tfrm_TorzsSzj_Szerkeszt", [] { PickTariffCode("", true, text); },
         [](QDialog *d) {
             // The page is changed before the click because the editor depends on it: the case
             // above clicks the same button on the page the list opens with and expects
             // Tfrm_TorzsVtsz_Szerkeszt.
             auto *list = qobject_cast<Tfrm_TorzsVtsz *>(d);
             ASSERT_NE(list, nullptr);
             list->ShowPage(1);
             list->UjClick();
         }},
        {"Tfrm_Torzsadat", [] { PickIntCode(-1, true, "ugyfkateg1", "Ügyfél kategória 1.", false); }},
        {"Tfrm_Torzsadat_Szerkeszt", [] { EditIntCodeRow(-1, "ugyfkateg1", "Ügyfél kategória 1."); }},
        {"Tfrm_TorzsadatStr", [] { PickStrCode("", true, "marka", "Márka", false, text); }},
        {"Tfrm_TorzsadatStr_Szerkeszt", [] { EditStrCodeRow("", "marka", text, "Márka"); }},
    };
}

} // namespace

// Opens each case of the table, measures the dialog while it is shown and rejects it. The checks
// are EXPECTs, so one bad dialog does not keep the rest from being measured.
TEST_F(WindowFit, EveryDialogFitsWithButtonsInViewAndTitlesWhole)
{
    for (const TWindowCase &c : windowCases()) {
        SCOPED_TRACE(c.form);
        QStringList faults;
        // Kept apart from the faults: a dialog that never opened leaves the list empty and would
        // otherwise pass.
        bool seen = false;
        // The references stay valid because open returns before the variables of this round go.
        // Without the reject the modal loop would not end and open would not return.
        auto inspect = [&faults, &seen, &c](QDialog *d) {
            seen = true;
            faults = layoutFaults(d, c.cells);
            d->reject();
        };
        if (c.through)
            OnModal([&c, inspect](QDialog *outer) {
                // Set inside the outer dialog's handler, just before the step that opens the inner
                // one, so that the inner dialog and not the outer one is measured.
                OnModal(inspect);
                c.through(outer);
                // The step may have closed the outer dialog already; if it has not, open would
                // wait for it.
                if (outer->isVisible())
                    outer->reject();
            });
        else
            OnModal(inspect);
        c.open();
        QCoreApplication::processEvents();
        EXPECT_TRUE(seen) << "not shown; boxes: " << boxes.texts().join(" | ").toStdString();
        EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
    }
}

namespace {
// The main window on the demo database, placed as the workstation file says.
std::unique_ptr<Tfrm_Main> startMain(TestDatabase &db, bool fullScreen)
{
    // The file is finished with UpdateFile before the main window is constructed, so that the
    // window starts with this connection and placement.
    TIniFile ini(IniPath);
    ini.WriteString("Adatbazis", "ConStr1", EncodeConnectionEntry(db.entry()));
    ini.WriteBool("Defaults", "FullScreen", fullScreen);
    // The first pair fixes the element type of the list, and the shorter ones after it are
    // converted to it.
    for (auto [key, value] : {std::pair{"Left", 0}, {"Top", 0}, {"Width", Usable.width()}, {"Height", Usable.height()}})
        ini.WriteInteger("Defaults", key, value);
    ini.UpdateFile();
    auto w = std::make_unique<Tfrm_Main>();
    // An ASSERT can stand only in a function without a result, so this one merely records the
    // failure and the callers assert StartFailed again before they use the window.
    EXPECT_FALSE(w->StartFailed);
    w->show();
    QCoreApplication::processEvents();
    return w;
}

// A hidden section counts with size 0, so comparing two of these lists shows columns that came or
// went as well as changed widths.
QList<int> sectionSizes(QTableView *grid)
{
    QList<int> out;
    for (int c = 0; c < grid->horizontalHeader()->count(); ++c)
        out << grid->horizontalHeader()->sectionSize(c);
    return out;
}
} // namespace

// Checks the main window at its stored size, then after two changes a user makes to the article
// list: the search mode and the category panel.
TEST_F(WindowFit, MainWindowFitsAndKeepsItsListReadable)
{
    auto w = startMain(*db, false);
    ASSERT_FALSE(w->StartFailed);
    EXPECT_TRUE(layoutFaults(w.get(), false).isEmpty()) << layoutFaults(w.get(), false).join("\n").toStdString();
    // The least size counts as well as the present one: a layout that needs more than 1280×730
    // would push the window past the screen.
    const QSize least = w->minimumSizeHint();
    EXPECT_TRUE(least.width() <= Usable.width() && least.height() <= Usable.height());

    // The search-mode buttons keep their letters whichever mode is chosen.
    QStringList letters;
    // Gathers the letters in the order the buttons are found. Comparing the whole list later
    // catches a button that lost its text, one that is missing and one that changed places.
    for (QToolButton *b : w->pCikkszam->findChildren<QToolButton *>())
        if (QStringList{"K", "E", "Sz"}.contains(b->text()))
            letters << b->text();
    ASSERT_EQ(letters, QStringList({"K", "E", "Sz"}));
    for (const char *mode : {"aKeres1", "aKeres2", "aKeres3"}) {
        w->findChild<QAction *>(mode)->trigger();
        QStringList now;
        for (QToolButton *b : w->pCikkszam->findChildren<QToolButton *>())
            if (QStringList{"K", "E", "Sz"}.contains(b->text()))
                now << b->text();
        EXPECT_EQ(now, letters) << mode;
    }

    // The category panel gone, the articles grid takes its width back.
    const QList<int> before = sectionSizes(w->DBGrid1);
    w->findChild<QAction *>("aKatSzur")->trigger();
    QCoreApplication::processEvents();
    // Shows that the panel did change the widths; without this the comparison after closing it
    // could pass although nothing had moved.
    EXPECT_NE(sectionSizes(w->DBGrid1), before);
    EXPECT_TRUE(layoutFaults(w.get(), false).isEmpty()) << layoutFaults(w.get(), false).join("\n").toStdString();
    w->findChild<QToolButton *>("bKatSzurKi")->click();
    // The test handles no events between the click and this line, so the old widths must be back
    // when the click returns.
    EXPECT_EQ(sectionSizes(w->DBGrid1), before);
    // The window is closed and destroyed first, and then the suite's main database is opened again
    // for the tests that follow. The other tests that call startMain end in the same order.
    w->close();
    w.reset();
    db->openMain();
}

// The ini file holds the 1280×730 placement here too, so this also shows that the FullScreen
// setting wins over the stored size.
TEST_F(WindowFit, FullScreenMainWindowIsMaximizedIntoTheWorkArea)
{
    auto w = startMain(*db, true);
    ASSERT_FALSE(w->StartFailed);
    EXPECT_TRUE(w->isMaximized());
    w->close();
    w.reset();
    db->openMain();
}

namespace {
// The forms of the program, read from the sources of the folders Tarnix is built from: every class
// made from QDialog or QMainWindow (directly or through other classes), and every "Tfrm_" class.
// A class that others are made from is their frame, not a form of its own.
QSet<QString> formClasses()
{
    // Needs a colon after the name, so a forward declaration does not match. For "class Tfrm_Afa :
    // public QDialog" it captures Tfrm_Afa and QDialog; of several bases only the first is taken.
    static const QRegularExpression decl(QStringLiteral(R"(^\s*class\s+(\w+)\s+(?:final\s+)?:\s*public\s+(\w+))"),
                                         QRegularExpression::MultilineOption);
    // Maps a class to its first base by bare names. If a name is declared in more than one file,
    // the entry read last stays.
    QHash<QString, QString> parent;
    for (const char *folder :
         {"platform", "common", "masterdata", "stockdocs", "invoicing", "interfaces", "reports", "mainwindow"}) {
        QDirIterator it(QStringLiteral(TARNIX_SOURCE_DIR "/") + QString::fromLatin1(folder),
                        {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QString text = QString::fromUtf8(f.readAll());
            for (auto m = decl.globalMatch(text); m.hasNext();) {
                const QRegularExpressionMatch x = m.next();
                parent.insert(x.captured(1), x.captured(2));
            }
        }
    }
    QSet<QString> bases;
    for (const QString &p : std::as_const(parent))
        bases.insert(p);
    QSet<QString> forms;
    for (auto it = parent.cbegin(); it != parent.cend(); ++it) {
        bool form = it.key().startsWith(QLatin1String("Tfrm_"));
        QString p = it.value();
        // Follows the bases upwards until a Qt window class is met or the map knows no further
        // base. With A made from B and B from QDialog, p is B in the first round and QDialog in
        // the second, so A is a form, while B is dropped below as a base. The limit of 10 ends the
        // loop if equal names ever form a circle.
        for (int depth = 0; !form && !p.isEmpty() && depth < 10; ++depth, p = parent.value(p))
            form = p == QLatin1String("QDialog") || p == QLatin1String("QMainWindow");
        if (form && !bases.contains(it.key()))
            forms.insert(it.key());
    }
    return forms;
}

// The class a window was made as (without its namespace).
QString classOf(const QObject *o)
{
    int status = 0;
    // typeid gives the class the object was really made as. The meta object knows only classes
    // with the Q_OBJECT macro and would name the nearest base for one without it, so it serves
    // just as a fallback.
    char *name = abi::__cxa_demangle(typeid(*o).name(), nullptr, nullptr, &status);
    const QString s = status == 0 && name ? QString::fromLatin1(name) : QString::fromLatin1(o->metaObject()->className());
    // The demangler allocates the name with malloc and hands it over; freeing a null pointer is
    // harmless if it failed.
    std::free(name);
    // Keeps the part after the last "::", so that a form in an unnamed namespace compares equal to
    // the bare name formClasses has read.
    return s.section(QStringLiteral("::"), -1);
}

// Opens every form it can reach from the main window: every action of the catalogue on every tab
// (the actions placed on a tab's panel there, the others once), every action and "..." button of
// each form the first time it shows, and what a form's choice opens next. Each form is measured
// the first time it shows; modal ones are answered (chosen, so that the next step opens) and
// non-modal ones closed.
class TFormWalk {
public:
    // Holds the main window without owning it, so the window must outlive the walk. From here on
    // the walk answers the modal dialogs.
    TFormWalk(Tfrm_Main *main, const QSet<QString> &forms) : m_main(main), m_forms(forms)
    {
        OnEveryModal([this](QDialog *d) { answer(d); });
    }
    // Takes the handler away again, since it refers to this object and a later dialog would call
    // into it after its end.
    ~TFormWalk() { OnEveryModal({}); }

    QMap<QString, QStringList> Seen; // form class → what does not fit
    // Actions that would leave the session or reach outside the test machine.
    QSet<QString> Skipped;

    void Trigger(QAction *a)
    {
        // An action without the "Built" property counts as false here and is not run, just like a
        // disabled or hidden one.
        if (!a || Skipped.contains(a->objectName()) || !a->isEnabled() || !a->isVisible() ||
            !a->property("Built").toBool())
            return;
        // The number of forms that may be accepted for this action. If accepting keeps opening
        // further ones, the first six are accepted and the seventh is rejected, which ends the
        // chain.
        m_budget = 6;
        fire(a);
        settle();
    }

    // What the actions raised: the program shows it in its error box; here it is only listed.
    QStringList Errors;

    // Runs an entry routine with the walk answering its dialogs.
    void Open(const std::function<void()> &fn)
    {
        // A smaller allowance than for an action; what goes beyond two accepted forms is rejected.
        m_budget = 2;
        try {
            fn();
        } catch (const std::exception &e) {
            Errors << QStringLiteral("entry: ") + QString::fromUtf8(e.what());
        }
        settle();
    }

    void Measure(QWidget *win, bool cells = false)
    {
        const QString cls = classOf(win);
        // Only the first showing of a class is measured; later ones are answered without turning
        // their pages again.
        if (!Seen.contains(cls))
            Seen.insert(cls, layoutFaults(win, cells));
    }

private:
    void answer(QDialog *d)
    {
        const QString cls = classOf(d);
        // Has to be read before Measure, which enters the class into Seen.
        const bool first = !Seen.contains(cls);
        Measure(d);
        // Walks into a form at its first showing, two levels deep. A form opened by an action is
        // walked at depth 0 and one opened from it at depth 1; a third one finds depth 2 and is
        // only measured and answered.
        if (first && m_depth < 2)
            walkInside(d);
        // One of the form's own actions may have closed it during the walk.
        if (!d->isVisible())
            return;
        // Forms that choose the database, connection or login, and the settings, are only closed.
        static const QSet<QString> session{"Tfrm_AdatbazisNyit", "Tfrm_Adatbazis", "Tfrm_Adatbazis_Szerkeszt",
                                           "Tfrm_Init", "Tfrm_Login", "Tfrm_Beallit", "Tfrm_Reg"};
        // The budget is tested last, so dialogs that are not forms of the program, and the session
        // forms, are rejected without using any of it.
        if (m_forms.contains(cls) && !session.contains(cls) && m_budget-- > 0)
            d->accept();
        else
            d->reject();
    }

    void walkInside(QDialog *d)
    {
        ++m_depth;
        for (QAction *a : d->findChildren<QAction *>()) {
            // Asked again before each action, because the one before may have closed the form.
            if (!d->isVisible())
                break;
            // Closing is the answer's business; a jump closes its window and moves the main window
            // to another tab, away from the lists the walk goes on with.
            static const QSet<QString> closing{"aElfogad", "aBezar", "aMegsem", "aKilep", "aUgras"};
            // An unnamed action could not be told apart in the error list, and one with a menu
            // would only open that menu.
            if (a->objectName().isEmpty() || closing.contains(a->objectName()) || !a->isEnabled() || a->menu())
                continue;
            fire(a);
            settle();
        }
        for (QPushButton *b : d->findChildren<QPushButton *>()) {
            if (!d->isVisible())
                break;
            if (b->text() == QLatin1String("...") && b->isVisible() && b->isEnabled()) {
                // An exception let out here would skip the rest of the form and the --m_depth
                // below, and later forms would then no longer be walked.
                try {
                    b->click();
                } catch (const std::exception &e) {
                    Errors << classOf(d) + "." + b->objectName() + ": " + QString::fromUtf8(e.what());
                }
                settle();
            }
        }
        --m_depth;
    }

    void fire(QAction *a)
    {
        // A failing action is noted with its name and the walk goes on, so one error does not hide
        // the forms behind the other actions.
        try {
            a->trigger();
        } catch (const std::exception &e) {
            Errors << a->objectName() + ": " + QString::fromUtf8(e.what());
        }
    }

    // Measures and closes the non-modal windows an action left open.
    void settle()
    {
        // Lets windows that the action has only queued come up before the list of top-level
        // windows is read.
        QCoreApplication::processEvents();
        for (QWidget *t : QApplication::topLevelWidgets()) {
            // Modal windows are left to answer. This matters because settle also runs from
            // walkInside, while the form being walked is still open and must not be closed.
            if (t == m_main || !t->isVisible() || qobject_cast<QMenu *>(t) || t->windowModality() != Qt::NonModal ||
                t->windowType() == Qt::ToolTip || t->windowType() == Qt::Popup)
                continue;
            Measure(t);
            t->close();
        }
        QCoreApplication::processEvents();
    }

    Tfrm_Main *m_main;
    QSet<QString> m_forms;
    // The number of walkInside calls now under way, one inside the other.
    int m_depth = 0;
    // Accepts left for the action or entry routine now running; the forms nested in it draw on the
    // same number.
    int m_budget = 0;
};
} // namespace

// Walks the program from its main window, then opens what is still missing through the entry
// routines. It fails if a form seen does not fit or if a form found in the sources was never seen.
TEST_F(WindowFit, EveryFormTheProgramOpensFits)
{
    const QSet<QString> forms = formClasses();
    // Guards the scan: if it found no sources, the list of unopened forms would be empty and the
    // last check would pass without meaning anything.
    ASSERT_GT(forms.size(), 60);
    ASSERT_TRUE(forms.contains("Tfrm_TorzsUgyfel") && forms.contains("Tfrm_Mozgas") && forms.contains("TReportPreview"));

    LinkCatcher links;
    // An empty function stands in for starting outside programs while the actions run. The hook is
    // global, so it is cleared at the end of the test.
    OutsideProgramHook = [](const QString &, const QStringList &) {};
    // As the program's entry does: documents open in their editor.
    InstallMovementEditor();
    auto w = startMain(*db, false);
    ASSERT_FALSE(w->StartFailed);
    // Set once more after the main window has started, so that the walk has full rights whatever
    // the start has loaded.
    Beall.UserRights.IsAdmin = true;
    Beall.UserRights.CanWrite = true;
    Beall.UserRights.ReadOnly = false;
    {
        // The block ends the walk, and with it the modal handler, before the main window it points
        // to is destroyed.
        TFormWalk walk(w.get(), forms);
        walk.Skipped = {"aBezar", "aProgramFrissit", "aAdatbazis", "aNuvec", "aNuvecStatusz", "aNuvecBejovo",
                        "aKepLetolt", "aEkaerFinalize", "aHtmlExport", "aFeltolt", "aMervoKuld", "aMemor",
                        "aBiztMent", "aNapiValuta", "aRegiTorol", "aKarbantart"};
        walk.Measure(w.get());
        QSet<QAction *> onTabs;
        for (int t = 0; t < Tfrm_Main::TabKinds; ++t) {
            const auto kind = Tfrm_Main::TTab(t);
            const int index = w->TabIndexOf(kind);
            if (index < 0 || index >= w->TabControl1->count())
                continue;
            w->TabControl1->setCurrentIndex(index);
            // Called directly as well, because setting the index that is already current sends no
            // change signal, as on the first tab at the start.
            w->ShowTab(index);
            w->WaitForLists();
            QWidget *panel = w->Pages->currentWidget();
            for (const TCatalogueEntry &e : ActionCatalogue()) {
                QAction *a = w->CatalogueAction(QString::fromLatin1(e.Name));
                bool placed = false;
                for (QObject *o : a ? a->associatedObjects() : QObjectList()) {
                    auto *widget = qobject_cast<QWidget *>(o);
                    // A menu is a window of its own and isAncestorOf looks only within one window,
                    // so the widget that holds the menu is asked in its place.
                    if (auto *menu = qobject_cast<QMenu *>(o))
                        widget = menu->parentWidget();
                    placed = placed || (widget && panel && panel->isAncestorOf(widget));
                }
                if (placed) {
                    // Remembered so that the later loop leaves this action out. An action placed
                    // on several tabs is still run on each of them here.
                    onTabs.insert(a);
                    walk.Trigger(a);
                    // an action that jumps to another tab (a new document) leaves the rest to this one
                    if (w->TabControl1->currentIndex() != index) {
                        w->TabControl1->setCurrentIndex(index);
                        w->ShowTab(index);
                        w->WaitForLists();
                        // The panel is fetched again, because the tests of the next actions
                        // compare against the page now shown.
                        panel = w->Pages->currentWidget();
                    }
                }
            }
        }
        w->TabControl1->setCurrentIndex(0);
        w->ShowTab(0);
        w->WaitForLists();
        // Actions found on no panel, such as those of the main menu, run once from the first tab.
        for (const TCatalogueEntry &e : ActionCatalogue())
            if (QAction *a = w->CatalogueAction(QString::fromLatin1(e.Name)); a && !onTabs.contains(a))
                walk.Trigger(a);

        // Forms that open only with a document, a customer, a file or an answer from outside in hand.
        QTemporaryFile upload(QDir::tempPath() + "/tarnix-doc-XXXXXX.pdf");
        // Opening creates the file and gives it its name, so the upload form gets the path of a
        // file that exists; it is deleted at the end of the block.
        ASSERT_TRUE(upload.open());
        const std::function<void()> entries[] = {
            [] { ShowDatabaseList(true, true); },
            [] {
                Tfrm_Afa d;
                d.exec();
            },
            [&upload] {
                Tfrm_DokuFeltolt d(1, 0, 1, "N", "I", "Szállítólevél", upload.fileName(), false);
                d.exec();
            },
            [] {
                Tfrm_ElolegKeres d;
                d.OpenFor(1);
                d.exec();
            },
            [] { EditSerialNumbers(1); },
            [] {
                // Made with new because show returns at once: a local window would be gone before
                // the settle call in Open could measure it. Closing it there also deletes it.
                auto *news = new Tfrm_Hirfolyam(1, "Hírek", "Új változat érhető el.");
                news->setAttribute(Qt::WA_DeleteOnClose);
                news->show();
            },
            [] { PickVehicleId(-1, 1, true); },
            [] { PickInvoiceRemark(true); },
            [] {
                Tfrm_Verziokovetes d("24.0.1.5", "24.0.1.5\r\n- javítások");
                d.exec();
            },
            [] { EditInvoiceClauses(1); },
            [] { EditInvoiceModification(-1, 26); },
            [] {
                QString address;
                EditInvoiceAddress(26, address);
            },
            [] { PayAgentCommission(1); },
        };
        for (const auto &fn : entries)
            walk.Open(fn);
        // Forms that open only with a document, a customer or a table in hand: their entry routines.
        for (const TWindowCase &c : windowCases()) {
            // The class may have come up during the walk; then it has been measured and is not
            // opened again.
            if (walk.Seen.contains(QString::fromLatin1(c.form).section(' ', 0, 0)))
                continue;
            // Only a case with a step sets handlers of its own, to take that step on the outer
            // form. For the others the walk's handler measures and answers the dialog.
            if (c.through)
                OnModal([&c, &walk](QDialog *outer) {
                    walk.Measure(outer);
                    OnModal([&walk](QDialog *d) {
                        walk.Measure(d);
                        d->reject();
                    });
                    c.through(outer);
                    if (outer->isVisible())
                        outer->reject();
                });
            c.open();
            QCoreApplication::processEvents();
        }

        QStringList unfit, unopened;
        for (auto it = walk.Seen.cbegin(); it != walk.Seen.cend(); ++it)
            if (!it.value().isEmpty())
                unfit << it.key() + ":\n  " + it.value().join("\n  ");
        for (const QString &f : forms)
            if (!walk.Seen.contains(f))
                unopened << f;
        // A set has no fixed order; sorting keeps the failure text the same from run to run.
        unopened.sort();
        // Compared as text and not just tested for being empty, so that a failure prints the forms
        // and their faults.
        EXPECT_EQ(unfit.join("\n").toStdString(), "");
        EXPECT_EQ(unopened.join(" ").toStdString(), "") << "forms no action, form or entry routine opened";
        std::cout << "forms measured: " << forms.size() - unopened.size() << " of " << forms.size() << std::endl;
        // Exceptions raised by actions are only printed. This test judges the layout, and an
        // action may fail for want of suitable data.
        if (!walk.Errors.isEmpty())
            std::cout << "raised on the way:\n  " << walk.Errors.join("\n  ").toStdString() << std::endl;
    }
    OutsideProgramHook = nullptr;
    w->close();
    w.reset();
    db->openMain();
}
