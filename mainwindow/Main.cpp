#include "mainwindow/Main.h"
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
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QSqlError>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

Tfrm_Main *frm_Main = nullptr;

namespace {
QString todaySql() { return "'" + QDate::currentDate().toString("yyyy-MM-dd") + "'"; }
} // namespace

Tfrm_Main::Tfrm_Main(QWidget *parent) : QMainWindow(parent)
{
    frm_Main = this;
    setObjectName("frm_Main");
    mySQLDatabase1 = new TMySQLDatabase(this);
    mySQLDatabase1->setObjectName("mySQLDatabase1");
    SetMainConnection(mySQLDatabase1);
    buildUi();
    FormCreate();
}

Tfrm_Main::~Tfrm_Main()
{
    if (frm_Main == this)
        frm_Main = nullptr;
}

void Tfrm_Main::buildUi()
{
    setWindowTitle("Tarnix");
    auto *central = new QWidget(this);
    auto *lay = new QVBoxLayout(central);
    lay->setContentsMargins(0, 0, 0, 0);
    TabBar = new QTabBar(central);
    TabBar->setObjectName("TabControl1");
    Pages = new QStackedWidget(central);
    lay->addWidget(TabBar);
    lay->addWidget(Pages, 1);
    setCentralWidget(central);

    struct P {
        QWidget **w;
        const char *name;
        const char *caption;
    };
    const P panels[] = {{&pCikkszam, "pCikkszam", "Cikkek"},     {&pVevo, "pVevo", "Vevők"},
                        {&pSzallito, "pSzallito", "Szállítók"},   {&pMozgas, "pMozgas", "Mozgások"},
                        {&pSzla, "pSzla", "Számlák"},             {&pSzlaB, "pSzlaB", "Bejövő számlák"},
                        {&pFoglal, "pFoglal", "Foglalások"},      {&pArajanlat, "pArajanlat", "Árajánlatok"},
                        {&pRendel, "pRendel", "Rendelések"},      {&pBizomany, "pBizomany", "Bizomány"},
                        {&pGyartas, "pGyartas", "Gyártás"}};
    for (const P &p : panels) {
        *p.w = new QWidget(Pages);
        (*p.w)->setObjectName(p.name);
        Pages->addWidget(*p.w);
    }
    // Each tab carries its panel's name; module tabs come and go with the configuration.
    connect(TabBar, &QTabBar::currentChanged, this, [this](int index) {
        if (QWidget *panel = Pages->findChild<QWidget *>(TabBar->tabData(index).toString()))
            Pages->setCurrentWidget(panel);
    });

    GridCikkszam = new QTableView(pCikkszam);
    GridCikkszam->setObjectName("GridCikkszam");
    GridCikkszam->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridCikkszam->verticalHeader()->setDefaultSectionSize(22);
    auto *pl = new QVBoxLayout(pCikkszam);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(GridCikkszam);
    TblCikkszam = new QSqlQueryModel(this);
    TblCikkszam->setObjectName("TblCikkszam");
    statusBar()->showMessage(QString());

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(60000);
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (!StartFailed)
            mySQLDatabase1->EnsureConnected();
    });
    Timer2 = new QTimer(this);
    Timer2->setObjectName("Timer2");
    Timer2->setInterval(100);
    connect(Timer2, &QTimer::timeout, this, &Tfrm_Main::Timer2Timer);
    TimerWebFigy = new QTimer(this);
    TimerWebFigy->setObjectName("TimerWebFigy");
    TimerWebFigy->setInterval(60000);
    // TODO: the web-order and message notifier.
}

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
    const QString dbVersion = SelectStr("SELECT MAX(verzio) FROM verzio;");
    if (dbVersion == ProgramVersion)
        return true;
    ShowErrorBox("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\nadatbázis : " + dbVersion +
                 "\r\nprogram: " + ProgramVersion);
    LoadSettings();
    readOwnerRecord();
    if (AskYesNo("El kívánja indítani a program frissítő csomagot?", "Kérdés"))
        RunInstallerOnClose = true;
    return false;
}

bool Tfrm_Main::openArticlesList(QString *error)
{
    // TODO: the tab datasets with their conditions, sorting and remembered rows.
    const TProgramSettings &s = Beall.ProgramSettings;
    QStringList cols{"cikkszam", "cikkszam_nev"};
    for (const QString &c : {s.m1, s.m2, s.m3, s.m4, s.m5})
        if (!c.isEmpty() && !cols.contains(c))
            cols << c;
    const QString sql = "SELECT " + cols.join(",") + " FROM cikkszam WHERE " + TabCondition.value(0) +
                        " ORDER BY cikkszam";
    LastSql = sql;
    TblCikkszam->setQuery(sql, mySQLDatabase1->Db());
    if (TblCikkszam->lastError().isValid()) {
        *error = TblCikkszam->lastError().databaseText();
        return false;
    }
    GridCikkszam->setModel(TblCikkszam);
    for (int i = 0; i < cols.size(); ++i)
        TblCikkszam->setHeaderData(i, Qt::Horizontal, TranslateText(cols[i]));
    GridCikkszam->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    return true;
}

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
    ExecSql("INSERT IGNORE INTO vat_napi (vat,datum,szorzo) VALUES ('HUF'," + todaySql() + ",1);");
}

void Tfrm_Main::ClearStockRoundingResidue()
{
    ExecSql("UPDATE cikkszam SET db=0 WHERE db BETWEEN -0.0001 and 0.0001;");
    ExecSql("UPDATE cikkszam SET foglalva=0 WHERE foglalva BETWEEN -0.0001 and 0.0001;");
    ExecSql("UPDATE cikkszam SET bizomanyban=0 WHERE bizomanyban BETWEEN -0.0001 and 0.0001;");
}

void Tfrm_Main::FormCreate()
{
    try {
        TApplication::SetExceptionHandler(HandleAppException);
        if (QFileInfo::exists(ProgramDir + "/Tarnix.ini")) {
            IniPath = ProgramDir + "/Tarnix.ini";
            DataDir = ProgramDir;
        }
        QDir().mkpath(DataDir);

        StartFailed = !LoadWorkstationSettings(TabSortColumn);
        RunInstallerOnClose = false;

        if (!StartFailed) {
            QFont f = font();
            f.setPointSize(Beall.WorkstationSettings.FormFontSize);
            setFont(f);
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
        if (!StartFailed)
            QApplication::setApplicationDisplayName("Tarnix: ");
        if (!StartFailed && !checkSchemaVersion())
            StartFailed = true;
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
            TabCondition = QStringList{"(torolve = 'N')", "(ugyfel > 0)", "(ugyfel > 0)"};
            // TODO: category filter and field formats.
            ApplyModuleConfiguration(this);
            if (Beall.Modules.Invoicing)
                NavCheckCurlSetup();
            TranslateMessageList();
        }
        if (!StartFailed)
            Timer1->start();
        if (!StartFailed && Beall.WorkstationSettings.ProgramLanguage != 0)
            LoadTranslationTable();
        if (!StartFailed) {
            ApplyActionSwitches(this);
            BuildModuleTabs(this);
        }
        if (!StartFailed) {
            QString error;
            if (!openArticlesList(&error)) {
                ShowErrorBox("Adatbázis megnyitása sikertelen\r\n" + error);
                StartFailed = true;
            }
            statusBar()->setStyleSheet("QToolTip { background-color: rgb(255,218,181); }");
            Pages->setCurrentWidget(pCikkszam);
            TranslateForm(this);
            InsertTodayHufRate();
            ClearStockRoundingResidue();
            // Every tab starts with its own sort column, whatever the workstation file held.
            if (Beall.Modules.StockMode == 1)
                Beall.ProgramSettings.lehetnegativ = false;
            setDefaultSortColumns();
            if (Beall.Modules.QuoteTabIndex <= 10)
                ExecSql("UPDATE mozgas SET ezproforma = 'I' WHERE (mozgas.prntip = 'A') AND (mozgas.mozgas IN "
                        "(SELECT mozgas_sorok1.mozgas FROM mozgas_sorok1  JOIN cikkszam ON (mozgas_sorok1.cikkszam = "
                        "cikkszam.cikkszam) WHERE (cikkszam.ezelofizetes = 'I')));");
            checkDefaultPaymentType();
        }
        if (!StartFailed) {
            TimerWebFigy->start();
            // TODO: public-place categories through the list fillers.
            ExecSql("UPDATE szla SET gyujtoszla = 'N' WHERE (szla.gyujtoszla = 'I') AND (szla.szla IN (SELECT szla "
                    "FROM vw_eznemgyujto));");
        }
    } catch (const std::exception &e) {
        HandleAppException(QString::fromStdString(e.what()));
    }
    if (StartFailed)
        Timer2->start();
}

void Tfrm_Main::HideAllTabPanels()
{
    for (QWidget *p : {pCikkszam, pVevo, pSzallito, pMozgas, pSzla, pSzlaB, pFoglal, pArajanlat, pRendel, pBizomany,
                       pGyartas}) {
        p->setEnabled(false);
        p->hide();
    }
}

void Tfrm_Main::Timer2Timer()
{
    Timer2->stop();
    centralWidget()->hide();
    if (RunInstallerOnClose)
        RunInstaller();
    close();
}

void Tfrm_Main::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (StartFailed || m_placed)
        return;
    m_placed = true;
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    if (w.FullScreen)
        setGeometry(WorkArea);
    else
        setGeometry(w.Left, w.Top, w.Width, w.Height);
}

void Tfrm_Main::closeEvent(QCloseEvent *e)
{
    if (!StartFailed) {
        try {
            SaveWorkstationSettings(geometry(), TabSortColumn);
        } catch (const EAppError &err) {
            ShowErrorBox(err.message());
        }
        mySQLDatabase1->Close();
    }
    e->accept();
    emit Closed();
}

void RunInstaller()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    QApplication::clipboard()->setText(s.letoltesjelszo);
    ShowInfoBox("A telepítő csomag jelszava a vágólapra került. A program most bezárul.");
    RunOutsideProgram(s.letolteslink, true, "");
}
