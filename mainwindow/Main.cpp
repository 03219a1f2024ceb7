/*
 * Builds the main window and takes the program through its start and its end. The constructor
 * creates the connection, buildUi makes the widgets, actions and timers, and FormCreate then
 * connects, checks the schema, logs in, loads the settings and fills the first list. StartFailed
 * is the shared switch: once set, the remaining start steps are skipped and Timer2 closes the
 * window. The first showEvent places the window and starts the background work, while closeEvent
 * asks, saves and disconnects.
 */
#include "mainwindow/Main.h"
#include "common/ChatStart.h"
#include "common/ThemeDBGrid.h"
#include "mainwindow/ListModel.h"
#include "mainwindow/MainLists.h"
#include "platform/dataset/Query.h"
#include "platform/ServerProbe.h"
#include "platform/dataset/QueryLoader.h"
#include <QDateEdit>
#include <QLabel>
#include <QSplitter>
#include "common/AdatbazisNyit.h"
#include "common/Config.h"
#include "common/Init.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "interfaces/Nuvec.h"
#include "mainwindow/ErrorLog.h"
#include "mainwindow/ModuleConfig.h"
#include "common/OutsideProgram.h"
#include "mainwindow/WorkstationSettings.h"
#include "masterdata/TorzsFiztip.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/MySqlDatabase.h"
#include <QApplication>
#include <QFile>
#include <QRandomGenerator>
#include "common/Logo.h"
#include "common/SegedText.h"
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>
#include <QStatusTipEvent>
#include <QToolTip>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

// Set by the constructor and cleared by the destructor, so it is null whenever no main window
// exists.
Tfrm_Main *frm_Main = nullptr;
// Read once per window, in the constructor; changing it later does not affect a window that
// already exists.
bool Tfrm_Main::AsyncLists = false;

namespace {
// The workstation's own date as a quoted SQL literal, such as '2024-03-05' with the quotes
// included.
QString todaySql() { return "'" + QDate::currentDate().toString("yyyy-MM-dd") + "'"; }

// The hints (status tips) of every window of the program go into the main window's second status
// panel, after two blanks; no hint empties it.
class THintHandler : public QObject {
public:
    THintHandler(QLabel *panel, QObject *parent) : QObject(parent), m_panel(panel) {}

protected:
    // Installed on the application object, so it sees the events of every object in the GUI thread
    // and must let everything but status tips through. Once the panel is gone, the tips pass
    // through as well.
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::StatusTip || !m_panel)
            return QObject::eventFilter(o, e);
        const QString tip = static_cast<QStatusTipEvent *>(e)->tip();
        m_panel->setText(tip.isEmpty() ? QString() : QStringLiteral("  ") + tip);
        // Taken here, so the status bar never covers its panels with a passing message.
        return true;
    }

private:
    QPointer<QLabel> m_panel;
};
} // namespace

// The order counts: the loader and the probe are given the connection, and FormCreate uses the
// grids, timers and actions that buildUi makes. The global pointer is set first so that code
// called during the build can already use it.
Tfrm_Main::Tfrm_Main(QWidget *parent) : QMainWindow(parent)
{
    frm_Main = this;
    setObjectName("frm_Main");
    mySQLDatabase1 = new TMySQLDatabase(this);
    mySQLDatabase1->setObjectName("mySQLDatabase1");
    SetMainConnection(mySQLDatabase1);
    m_async = AsyncLists;
    ListLoader = new TQueryLoader(mySQLDatabase1, this);
    ListLoader->setObjectName("ListLoader");
    ServerProbe = new TServerProbe(mySQLDatabase1, this);
    ServerProbe->setObjectName("ServerProbe");
    buildUi();
    FormCreate();
}

Tfrm_Main::~Tfrm_Main()
{
    // The loader takes the main connection's settings to stop its statement, so it goes first.
    delete ListLoader;
    ListLoader = nullptr;
    // Another main window may have taken over the pointer; only its current owner clears it.
    if (frm_Main == this)
        frm_Main = nullptr;
}

// Creates the widgets before the actions and timers that work on them. Nothing here reads the
// database settings; switching actions off and building the module tabs wait for FormCreate.
void Tfrm_Main::buildUi()
{
    setWindowTitle("Tarnix");
    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    TabControl1 = new QTabBar(central);
    TabControl1->setObjectName("TabControl1");
    TabBar = TabControl1;
    Pages = new QStackedWidget(central);
    Splitter3 = new QSplitter(Qt::Vertical, central);
    Splitter3->setObjectName("Splitter3");
    Splitter3->addWidget(Pages);
    lay->addWidget(TabControl1);
    lay->addWidget(Splitter3, 1);
    setCentralWidget(central);

    // Pairs the address of a member pointer with its object name, so one loop can create each
    // page, name it and store it in its member.
    struct P {
        QWidget **w;
        const char *name;
    };
    const P panels[] = {{&pCikkszam, "pCikkszam"}, {&pVevo, "pVevo"},         {&pSzallito, "pSzallito"},
                        {&pMozgas, "pMozgas"},     {&pSzla, "pSzla"},         {&pSzlaB, "pSzlaB"},
                        {&pFoglal, "pFoglal"},     {&pArajanlat, "pArajanlat"}, {&pRendel, "pRendel"},
                        {&pBizomany, "pBizomany"}, {&pGyartas, "pGyartas"}};
    for (const P &p : panels) {
        *p.w = new QWidget(Pages);
        (*p.w)->setObjectName(p.name);
        Pages->addWidget(*p.w);
    }
    connect(TabControl1, &QTabBar::currentChanged, this, [this] { TabControl1Change(); });
    buildLists();
    Splitter3->addWidget(Panel22);
    // Measures the build calls up to buildPlacement; the total goes into ActionBuildNs in
    // nanoseconds.
    QElapsedTimer actionTimer;
    actionTimer.start();
    buildCatalogue();
    buildActions();
    buildRecordActions();
    buildReportActions();
    buildShippingActions();
    buildPanes();
    buildStockCardPane();
    buildBackupActions();
    buildDocumentFlowActions();
    buildDocumentPrintActions();
    buildWarrantyActions();
    buildStatusWorkSheetActions();
    buildProductionActions();
    buildPaymentActions();
    buildIncomingNavActions();
    buildDocumentMailActions();
    buildBookingActions();
    buildStockDocumentActions();
    buildDeliveryInvoiceActions();
    buildInvoicingActions();
    buildInvoiceModificationActions();
    buildBookAllActions();
    buildMovementImportActions();
    buildQuoteFulfilmentActions();
    buildArticleDocumentActions();
    buildQuoteOrderActions();
    buildMasterDataActions();
    buildLifecycleActions();
    buildSettingsActions();
    buildSystemActions();
    buildVatReportActions();
    buildRecurringActions();
    buildLabelActions();
    buildCustomerHistoryActions();
    buildDefaultsImportActions();
    buildCustomerRankingActions();
    buildRatePriceActions();
    buildStocktakingActions();
    buildPlacement();
    ActionBuildNs = actionTimer.nsecsElapsed();

    // A positive width makes a fixed panel with no stretch; a width of 0 would make one that takes
    // the remaining space.
    auto panel = [this](const char *name, int width, Qt::Alignment align) {
        auto *l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        if (width > 0)
            l->setFixedWidth(width);
        l->setAlignment(align | Qt::AlignVCenter);
        statusBar()->addWidget(l, width > 0 ? 0 : 1);
        return l;
    };
    StatusPanel1 = panel("StatusPanel1", 77, Qt::AlignHCenter);
    StatusPanel2 = panel("StatusPanel2", 225, Qt::AlignLeft);
    StatusPanel3 = panel("StatusPanel3", 150, Qt::AlignLeft);
    // The status texts and the caption with the owner's name are data; the tab captions are
    // translated when the strip is built.
    for (QObject *o : std::initializer_list<QObject *>{StatusPanel1, StatusPanel2, StatusPanel3, TabControl1, this})
        MarkRuntimeText(o);

    // Only configured here; FormCreate starts it once the connection is up and the login is done.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(60000);
    // The keep-alive touches the main connection only once the server has answered the probe, so
    // a frozen server never holds the window; a lost connection is opened again then.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (StartFailed)
            return;
        // The answer arrives later, so StartFailed is tested again inside the callback: the start
        // may have failed in the meantime.
        ServerProbe->WhenAnswering("Timer1", [this] {
            if (!StartFailed)
                mySQLDatabase1->EnsureConnected();
        });
    });
    // Queued: the reconnect happens inside a statement, the lists are reopened after it.
    connect(mySQLDatabase1, &TMySQLDatabase::Reconnected, this, &Tfrm_Main::ReopenAfterReconnect,
            Qt::QueuedConnection);
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    // Used for the delayed close after a failed start. The window cannot usefully close itself
    // while its constructor is still running, so the close comes from the event loop.
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_Main::Timer2Timer);
    TimerWebFigy = new QTimer(this);
    TimerWebFigy->setObjectName("TimerWebFigy");
    TimerWebFigy->setInterval(60000);
    buildTimers();
}

// Opens the connection described by Beall.CurrentConnStr, closing an earlier one first. An entry
// that cannot be parsed is thrown into the same handler as a failed open, so both end with one
// message and false.
bool Tfrm_Main::openMainConnection()
{
    try {
        if (mySQLDatabase1->Connected())
            mySQLDatabase1->Close();
        TConnParams p;
        if (!ConnParamsFromEntry(Beall.CurrentConnStr, &p))
            throw EAppError("Hibás port: " + ExtractField(Beall.CurrentConnStr, 3));
        mySQLDatabase1->SetParams(p);
        mySQLDatabase1->Open();
        return true;
    } catch (const EAppError &) {
        ShowErrorBox("Adatbázis megnyitás sikertelen");
        return false;
    }
}

// Takes the first owner row by name. Missing fields read as empty strings, so an empty table
// leaves the credentials empty instead of failing. The tax number is cut to its first eight
// characters: "12345678-1-23" gives "12345678".
void Tfrm_Main::readOwnerRecord()
{
    const QSqlRecord r = SelectRecord("SELECT * FROM tulajdonos ORDER BY tulajdonos LIMIT 1;");
    TNavCredentials &n = Beall.NavCredentials;
    n.login = r.value("nuvec_login").toString();
    n.password = r.value("nuvec_pwd").toString();
    n.signKey = r.value("nuvec_xmlsign").toString();
    n.exchangeKey = r.value("nuvec_exchange").toString();
    n.taxNumberBase = r.value("adoszam").toString().left(8);
    Beall.OwnerHomePage = r.value("honlap").toString();
    Beall.OwnerEmail = r.value("emil").toString();
    LoadModuleConfiguration();
    Beall.OwnerName = r.value("tulajdonos").toString();
    setWindowTitle("Tarnix: [" + Beall.OwnerName + "]");
}

bool Tfrm_Main::checkSchemaVersion()
{
    // The versions are compared as text for equality, so a database newer than the program stops
    // the start just as an older one does.
    const QString dbVersion = SelectStr("SELECT MAX(verzio) FROM verzio;");
    if (dbVersion == ProgramVersion)
        return true;
    ShowErrorBox("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\nadatbázis : " + dbVersion +
                 "\r\nprogram: " + ProgramVersion);
    // The start ends here, yet RunInstaller needs the download address and password from the
    // settings, so they are loaded before the question.
    LoadSettings();
    readOwnerRecord();
    if (AskYesNo("El kívánja indítani a program frissítő csomagot?", "Kérdés"))
        RunInstallerOnClose = true;
    return false;
}

// In asynchronous mode true means only that loading has begun; a later failure comes through
// articlesFailed and error stays untouched. Otherwise the list is opened in place and error
// receives the message.
bool Tfrm_Main::openArticlesList(QString *error)
{
    if (m_async) {
        // The window shows at once and fills: the first screenful, then the whole list.
        reloadList(TblCikkszam, {}, 100, [this](const EDatabaseError &e) { articlesFailed(e.message()); });
        return true;
    }
    try {
        openList(TblCikkszam);
        return true;
    } catch (const EAppError &e) {
        *error = e.message();
        return false;
    }
}

// Columns 3 to 7 of the articles grid show the fields the settings name.
void Tfrm_Main::setArticleSettingColumns()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    auto *m = qobject_cast<TListModel *>(DBGrid1->model());
    const QString fields[] = {s.m1, s.m2, s.m3, s.m4, s.m5};
    for (int i = 0; i < 5; ++i)
        if (!fields[i].isEmpty())
            m->SetColumnField(3 + i, fields[i], TranslateText(ArticleFieldTitle(fields[i])));
}

// The articles list read after the window was shown failed: the start fails as if it had failed
// in place.
void Tfrm_Main::articlesFailed(const QString &message)
{
    ShowErrorBox("Adatbázis megnyitása sikertelen\r\n" + message);
    // From here on closeEvent asks nothing and saves nothing, and the keep-alive does not
    // reconnect.
    StartFailed = true;
    TimerWebFigy->stop();
    Timer2->start();
}

// The stored id is checked against fiztip itself, so a payment type deleted since it was chosen
// counts as not set. The new choice goes into both the loaded settings and the table, which keeps
// them equal for this run.
void Tfrm_Main::checkDefaultPaymentType()
{
    const int id = Beall.ProgramSettings.alapfiztip;
    if (!SelectStr("SELECT fiztip_nev FROM fiztip WHERE fiztip = " + QString::number(id) + ";").isEmpty())
        return;
    ShowWarningBox("Alap fizetési mód nincs beállítva. Állítsd be!");
    const int chosen = PickPaymentTypeId(-1);
    Beall.ProgramSettings.alapfiztip = chosen;
    ExecSql("UPDATE beallit SET alapfiztip = " + QString::number(chosen) + ";");
}

void Tfrm_Main::setDefaultSortColumns()
{
    // Indexed by tab position, not by tab kind as TabCondition is. The first four positions are
    // fixed, while the others depend on which modules are on, so they are filled from the module
    // indexes.
    TabSortColumn = QStringList(11, QString());
    TabSortColumn[0] = "cikkszam";
    TabSortColumn[1] = "ugyfel_nev";
    TabSortColumn[2] = "ugyfel_nev";
    TabSortColumn[3] = "mozgas";
    const TModuleConfiguration &m = Beall.Modules;
    const std::pair<int, const char *> modules[] = {
        {m.QuoteTabIndex, "mozgaz"},           {m.OrderTabIndex, "mozgaz"},
        {m.InvoiceTabIndex, "szla"},           {m.IncomingInvoiceTabIndex, "szla"},
        {m.ReservationTabIndex, "mozgaz"},     {m.ConsignmentTabIndex, "ugyfel_nev"},
        {m.ProductionTabIndex, "gyartas"}};
    for (const auto &[index, column] : modules)
        if (index >= 0 && index <= 10)
            TabSortColumn[index] = column;
}

void Tfrm_Main::InsertTodayHufRate()
{
    // With IGNORE, a row that clashes with a unique key is skipped without an error, so starting
    // again on the same day does no harm.
    ExecSql("INSERT IGNORE INTO vat_napi (vat,datum,szorzo) VALUES ('HUF'," + todaySql() + ",1);");
}

// Rows already at zero are left alone: the statements run at every start on every workstation and
// would otherwise lock every article with no stock.
void Tfrm_Main::ClearStockRoundingResidue()
{
    // BETWEEN includes both ends: 0.00005 and -0.0001 become 0, while 0.001 is kept as a real
    // quantity.
    ExecSql("UPDATE cikkszam SET db=0 WHERE db BETWEEN -0.0001 and 0.0001 AND db <> 0;");
    ExecSql("UPDATE cikkszam SET foglalva=0 WHERE foglalva BETWEEN -0.0001 and 0.0001 AND foglalva <> 0;");
    ExecSql("UPDATE cikkszam SET bizomanyban=0 WHERE bizomanyban BETWEEN -0.0001 and 0.0001 AND bizomanyban <> 0;");
}

// Written as a join, the server starts from the few subscription articles instead of reading every
// document; quotes already marked (exactly 'I') are not written again.
void Tfrm_Main::MarkSubscriptionQuotesAsProforma()
{
    ExecSql("UPDATE mozgas JOIN mozgas_sorok1 ON (mozgas_sorok1.mozgas = mozgas.mozgas) JOIN cikkszam ON "
            "(mozgas_sorok1.cikkszam = cikkszam.cikkszam) SET mozgas.ezproforma = 'I' WHERE (mozgas.prntip = 'A') "
            "AND (cikkszam.ezelofizetes = 'I') AND (BINARY mozgas.ezproforma <> 'I');");
}

// Runs the start as a chain of steps, each guarded by StartFailed, so the first failure skips the
// rest. The order is fixed by what each step needs: connection parameters, an open connection, a
// matching schema, settings, login, owner and modules, and only then the tabs and lists.
void Tfrm_Main::FormCreate()
{
    try {
        TApplication::SetExceptionHandler(HandleAppException);
        // An ini file beside the program moves both the settings and the data directory there.
        // This has to be settled before the workstation settings are read.
        if (QFileInfo::exists(ProgramDir + "/Tarnix.ini")) {
            IniPath = ProgramDir + "/Tarnix.ini";
            DataDir = ProgramDir;
        }
        QDir().mkpath(DataDir);

        StartFailed = !LoadWorkstationSettings(TabSortColumn);
        RunInstallerOnClose = false;

        if (!StartFailed) {
            ApplyMainFontSize();
            // No connection chosen yet: the user picks one now, and cancelling the dialog ends the
            // start.
            if (Beall.CurrentConnStr.isEmpty()) {
                QString entry;
                int number = -1;
                if (ShowConnectionSetup(&entry, &number)) {
                    Beall.ConnectionNo = number;
                    Beall.CurrentConnStr = entry;
                } else {
                    StartFailed = true;
                }
            }
        }
        if (!StartFailed && !openMainConnection())
            StartFailed = true;
        if (!StartFailed) {
            SetApplicationTitle("Tarnix: " + Beall.OwnerName);
            setWindowTitle(ApplicationTitle());
        }
        if (!StartFailed && !checkSchemaVersion())
            StartFailed = true;
        // The settings come before the login because vanbelep, which decides whether a login is
        // asked for, is one of them.
        if (!StartFailed)
            LoadSettings();
        if (!StartFailed) {
            if (Beall.ProgramSettings.vanbelep) {
                if (!ShowLogin())
                    StartFailed = true;
            } else {
                LoginBuiltInAdministrator();
            }
        }
        if (!StartFailed)
            readOwnerRecord();
        if (!StartFailed) {
            setDefaultConditions();
            ApplyCategoryFilter();
            ApplyModuleConfiguration(this);
            if (Beall.Modules.Invoicing)
                NavCheckCurlSetup();
            ApplyFieldFormats();
            TranslateMessageList();
        }
        if (!StartFailed) {
            // The server's date sets the period, so a wrong workstation clock does not shift it.
            // addMonths stays within the shorter month: 31 March gives 28 or 29 February as the
            // start.
            const QDate today = ServerDate().date();
            DateTimePicker1->setDate(today.addMonths(-1));
            DateTimePicker2->setDate(today);
            Timer1->start();
        }
        // Loaded before the next step, because setArticleSettingColumns and TranslateForm
        // translate their texts.
        if (!StartFailed && Beall.WorkstationSettings.ProgramLanguage != 0)
            LoadTranslationTable();
        if (!StartFailed) {
            setArticleSettingColumns();
            LayoutGridColumns();
            ApplyActionSwitches(this);
            BuildModuleTabs(this);
        }
        if (!StartFailed) {
            QString error;
            if (!openArticlesList(&error)) {
                ShowErrorBox("Adatbázis megnyitása sikertelen\r\n" + error);
                StartFailed = true;
            }
            InstallHintHandler();
            Pages->setCurrentWidget(pCikkszam);
            pCikkszam->raise();
            TranslateForm(this);
            InsertTodayHufRate();
            ClearStockRoundingResidue();
            // Every tab starts with its own sort column, whatever the workstation file held.
            if (Beall.Modules.StockMode == 1)
                Beall.ProgramSettings.lehetnegativ = false;
            setDefaultSortColumns();
            if (Beall.Modules.QuoteTabIndex <= 10)
                MarkSubscriptionQuotesAsProforma();
            highlightInitialSortColumns();
            checkDefaultPaymentType();
        }
        if (!StartFailed) {
            TimerWebFigy->start();
            // Cleared first so that the list holds just the distinct values read now.
            Beall.PublicPlaceCategories.clear();
            FillStringList(Beall.PublicPlaceCategories, "SELECT DISTINCT szla_kozterulet FROM ugyfel ORDER BY 1;");
            ExecSql("UPDATE szla SET gyujtoszla = 'N' WHERE (szla.gyujtoszla = 'I') AND (szla.szla IN (SELECT szla "
                    "FROM vw_eznemgyujto));");
        }
    } catch (const std::exception &e) {
        HandleAppException(QString::fromStdString(e.what()));
    }
    if (StartFailed)
        Timer2->start();
}

// The filter is installed once, however often this is called; the tooltip colours are set again
// each time.
void Tfrm_Main::InstallHintHandler()
{
    if (!m_hintHandler) {
        m_hintHandler = new THintHandler(StatusPanel2, this);
        qApp->installEventFilter(m_hintHandler);
    }
    QPalette tips = QToolTip::palette();
    tips.setColor(QPalette::ToolTipBase, QColor(255, 218, 181));
    tips.setColor(QPalette::ToolTipText, Qt::black);
    QToolTip::setPalette(tips);
}

void Tfrm_Main::Timer2Timer()
{
    // The timer repeats, so it is stopped first; otherwise it could fire again while the
    // installer's message is open.
    Timer2->stop();
    centralWidget()->hide();
    if (RunInstallerOnClose)
        RunInstaller();
    // StartFailed is set on this path, so closeEvent lets the window go without questions.
    close();
}

// Does its work on the first show after a successful start; m_placed keeps a later show, such as
// after hiding, from moving the window or starting the programs again.
void Tfrm_Main::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (StartFailed || m_placed)
        return;
    m_placed = true;
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    if (w.FullScreen) {
        // The work area is the whole window's, title bar included: maximized, the window manager
        // fits the frame in, where the work area as the inner rectangle would push the bottom under
        // the task bar.
        setGeometry(WorkArea);
        setWindowState(windowState() | Qt::WindowMaximized);
    } else
        setGeometry(w.Left, w.Top, w.Width, w.Height);
    // Web orders and messages once, the oldest unread message, then the timers that fetch the version
    // history and the news once and poll the online-invoice status.
    const TProgramSettings &s = Beall.ProgramSettings;
    if (w.KellNuvecFigyelo && ModuleConfiguration.Invoicing && !s.nuvecserver) {
        // The number identifies this run's watcher. It is passed with the connection number, as in
        // "3-12345", and closeEvent later creates 12345.txt in DataDir to stop it.
        WatcherStopNumber = QRandomGenerator::global()->bounded(2147483647);
        WatcherStarted = true;
        RunOutsideProgram(ProgramDir + "/NuvecFigyelo", true,
                          QStringList{QString::number(Beall.ConnectionNo) + '-' + QString::number(WatcherStopNumber)});
    }
    CheckWebNotifications();
    if (s.autochat) {
        if (s.vanbelep) {
            // The token proves to Palvo that this login is real; it travels in the environment only.
            qputenv(ChatStartTokenVariable, IssueChatStartToken(Beall.CurrentUser).toLatin1());
            // The child takes over the environment as it is at this call, so the variable is set
            // just before and removed just after; programs started later do not inherit it.
            RunOutsideProgram(ProgramDir + "/palvo", true,
                              QStringList{"con=" + QString::number(Beall.ConnectionNo), "felh=" + Beall.CurrentUser});
            qunsetenv(ChatStartTokenVariable);
        } else
            ShowErrorBox("Chat program csak felhasználó belépéssel indítható.");
    }
    ShowUnreadMessage();
    TimerVerzio->start();
    TimerHirek->start();
    if (ModuleConfiguration.Invoicing)
        NuvecTimer->start();
    ShowTab(0);
    ShowSplash();
}

void Tfrm_Main::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    if (!StartFailed)
        LayoutGridColumns();
}

// Gives each tab kind the filter its list starts with, indexed by kind, so the entries hold
// wherever the modules put the tabs. Kinds not named here start with an empty condition. The
// movements reach back seven days inclusive: on the 15th they start from the 8th.
void Tfrm_Main::setDefaultConditions()
{
    TabCondition = QStringList(TabKinds, QString());
    TabCondition[tArticles] = "(torolve = 'N')";
    TabCondition[tCustomers] = "(ugyfel > 0)";
    TabCondition[tSuppliers] = "(ugyfel > 0)";
    TabCondition[tMovements] = "(prntip NOT IN ('A','R','F','K')) AND (datum >= ADDDATE(CURDATE(), -7))";
    TabCondition[tQuotes] = "(prntip='A') AND (teljesult='N') AND (storno='N')";
    TabCondition[tOrders] = "(prntip='R') AND (teljesult='N') AND (storno='N')";
    TabCondition[tReservations] = "(prntip='F') AND (storno='N') AND ((konyvelve = 'I') OR ((konyvelve = 'N') AND "
                                  "(adatforras <> 'web')))";
    TabCondition[tInvoices] = "(dat_kiadva>=DATE_ADD(CURDATE(),INTERVAL -1 MONTH))";
    TabCondition[tIncoming] = "(dat_kiadva>=DATE_ADD(CURDATE(),INTERVAL -1 MONTH))";
}

// The column numbers are fixed here and not derived from TabSortColumn, so a new default in
// setDefaultSortColumns needs a look here too.
void Tfrm_Main::highlightInitialSortColumns()
{
    for (TThemeDBGrid *g : {DBGrid1, DBGrid2, DBGrid3, DBGrid7, DBGridRendeles})
        HighlightGridColumn(g, 1);
    if (Beall.Modules.Invoicing)
        for (TThemeDBGrid *g : {DBGridSzla, DBGrid5})
            HighlightGridColumn(g, 1);
    HighlightGridColumn(DBGrid11, 0);
    HighlightGridColumn(DBGrid10, 0);
    HighlightGridColumn(DBGridAjanlat, 3);
    HighlightGridColumn(DBGridMozgas, 2);
}

// Returns false as soon as one question is answered with no. Each test is ordered by cost: the
// setting first, then the count, and the question only when something was counted.
bool Tfrm_Main::FormCloseQuery()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    if (s.vankilepkerdez &&
        SelectInt("SELECT COUNT(*) FROM mozgas WHERE (prntip IN ('S','V','B')) AND (konyvelve='N') AND "
                  "(DATEDIFF(CURDATE(), datum) < 7);") > 0 &&
        !AskYesNoTr("Van még könyveletlen bizonylat. Mégis kilépsz?", "Megerősítés", this))
        return false;
    if (s.vankilepkerdezszla &&
        SelectInt("SELECT COUNT(*) FROM szla WHERE (kesz = 'N') AND (DATEDIFF(CURDATE(), dat_kiadva) < 30);") > 0 &&
        !AskYesNoTr("Van még könyveletlen számla. Mégis kilépsz?\r\nA kiadott bizonylatot mindig aznap kell lezárni.",
                    "Megerősítés", this))
        return false;
    if (ModuleConfiguration.Invoicing && !s.nuvecserver && NavCountUnsent() > 0 &&
        !AskYesNo("FONTOS: Van még fel nem töltött számla a rendszerben, melyet fel KELLETT volna tölteni. "
                  "Biztosan kilépsz?",
                  "Megerősítés", this)) {
        TabControl1->setCurrentIndex(TabIndexOf(tInvoices));
        // setCurrentIndex emits currentChanged only when the index really changes, so the tab is
        // also shown explicitly in case it was already current.
        ShowTab(TabIndexOf(tInvoices));
        return false;
    }
    return true;
}

// After a failed start the questions, the saving and the disconnecting are all left out. Otherwise
// the questions come first, while the connection they query is still open.
void Tfrm_Main::closeEvent(QCloseEvent *e)
{
    if (!StartFailed) {
        bool may = false;
        try {
            may = FormCloseQuery();
        } catch (const EAppError &err) {
            // A failed count keeps the window open, with the error shown.
            ShowErrorBox(err.message());
        }
        if (!may) {
            e->ignore();
            return;
        }
        try {
            // A failure to save is reported but does not keep the window open.
            SaveWorkstationSettings(geometry(), TabSortColumn);
        } catch (const EAppError &err) {
            ShowErrorBox(err.message());
        }
        // Running list loads are cancelled before the connection they belong to is closed.
        ListLoader->CancelAll();
        mySQLDatabase1->Close();
    }
    // The watcher ends when it finds its stop file; only one started in this run is told, and once.
    if (WatcherStarted) {
        WatcherStarted = false;
        // The name must match the number given to the watcher in showEvent.
        QFile stop(DataDir + '/' + QString::number(WatcherStopNumber) + ".txt");
        if (stop.open(QIODevice::WriteOnly | QIODevice::Truncate))
            stop.write("\r\n");
    }
    e->accept();
    emit Closed();
}

// Puts the package password on the clipboard, tells the user, and opens the download page. It
// relies on settings already loaded, which checkSchemaVersion sees to.
void RunInstaller()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    QApplication::clipboard()->setText(s.letoltesjelszo);
    ShowInfoBox("A telepítő csomag jelszava a vágólapra került. A program most bezárul.");
    // The address comes from the database: it may only open a web page.
    const QUrl url(s.letolteslink.trimmed(), QUrl::StrictMode);
    if (url.isValid() && (url.scheme() == "http" || url.scheme() == "https") && !url.host().isEmpty())
        RunOutsideProgram(url.toString(), true, QStringList());
}
