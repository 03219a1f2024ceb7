/*
 * Runs the till's main window from start to close. The constructor builds data components, actions
 * and widgets in that order, then FormCreate loads the settings, connects to the database and logs
 * the cashier in. A failure there sets StartFailed, which makes showEvent skip its work,
 * changeEvent close the window and closeEvent leave out all checks and saving. After a good start
 * showEvent starts the timers and the scale, and SetSaleState decides which actions are available
 * at each stage of a sale. Buttons copy the state of their actions, so code changes the action and
 * never the button.
 */
#include "countersale/Main.h"
#include "platform/dataset/DisplayFormat.h"
#include "common/AdatbazisNyit.h"
#include "common/Config.h"
#include "common/FormHabits.h"
#include "common/Init.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Logo.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "countersale/Beallit.h"
#include "countersale/CikkValaszt.h"
#include "countersale/DailyRates.h"
#include "countersale/Merleg.h"
#include "countersale/NyomBeall.h"
#include "countersale/SaleDocs.h"
#include "countersale/SaleSettings.h"
#include "interfaces/Nuvec.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsadatStr.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QSerialPort>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace Sorbel {

namespace {
// The timer is returned stopped; whoever needs it starts it, so no tick can come while the window
// is still being built.
QTimer *newTimer(QObject *owner, const char *name, int ms, bool singleShot = false)
{
    auto *t = new QTimer(owner);
    t->setObjectName(name);
    t->setInterval(ms);
    t->setSingleShot(singleShot);
    return t;
}

// Room above the line for the accents of capitals (Á, Ő, Ü): in several fonts they rise above the
// font's ascent, and a label only as high as the font cuts them off.
void makeRoomForAccents(QLabel *l)
{
    // The glyph box is measured from the baseline with upward values negative, hence the minus
    // sign. With an ascent of 20 and a top of -23 the label gets 3 pixels; accents that fit give
    // 0, which also takes back an earlier margin. It has to be called again after a font change.
    const QFontMetrics fm(l->font());
    const int over = qMax(0, -fm.boundingRect(QString::fromUtf8("ÁÉÍÓÖŐÚÜŰ")).top() - fm.ascent());
    const QMargins m = l->contentsMargins();
    if (m.top() != over)
        l->setContentsMargins(m.left(), over, m.right(), m.bottom());
}

QLabel *label(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
} // namespace

// The order matters: the window places the actions on buttons, and FormCreate uses the datasets,
// the port and the labels. The database object is registered as the main connection before the
// datasets are created, but it is opened only in FormCreate.
Tfrm_Main::Tfrm_Main(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("frm_Main");
    setWindowTitle(QString::fromUtf8("Sorbel raktár"));
    mySQLDatabase1 = new TMySQLDatabase(this);
    mySQLDatabase1->setObjectName("mySQLDatabase1");
    SetMainConnection(mySQLDatabase1);
    InstallSaleDocRoutines();
    StrCodeHideEmptyKeys = true;
    buildComponents();
    buildActions();
    buildWindow();
    FormCreate();
}

// NavHost holds a callback and timers that belong to this window, so it is emptied before they
// die. The test on the timer leaves it alone if another window has put its own in since.
Tfrm_Main::~Tfrm_Main()
{
    if (NavHost.statusTimer == NuvecTimer)
        NavHost = TNavHost();
    PickArticleOverride = nullptr;
    StrCodeHideEmptyKeys = false;
}

// Creates the datasets, the serial port and the timers without opening or starting them. All have
// this window as parent, so Qt deletes them with it, and closeEvent finds the datasets through the
// same link.
void Tfrm_Main::buildComponents()
{
    auto proc = [this](const char *name, const QString &proc, const QStringList &params) {
        auto *p = new TStoredProc(this, mySQLDatabase1);
        p->setObjectName(name);
        p->StoredProcName = proc;
        for (const QString &n : params)
            p->AddParam(n);
        return p;
    };
    TblMozgas = proc("TblMozgas", "sp_selmozgas", {"pmozgas"});
    TblMozgSor = proc("TblMozgSor", "sp_selmozgsor2", {"pmozgas"});
    TblCikkszam = proc("TblCikkszam", "sp_sorbelcikk", {"pmozgas", "pcikkszam", "pkedv", "parkat", "pdb"});
    SpMozgFej = proc("SpMozgFej", "sp_mozgasfejkeszit", {"pprntip", "pugyfel", "parajanlat", "pbizonylat"});
    SpNuvecEll = proc("SpNuvecEll", "sp_nuvecell", {"pszla"});
    auto query = [this](const char *name) {
        auto *q = new TQuery(this, mySQLDatabase1);
        q->setObjectName(name);
        return q;
    };
    QryBlokk = query("QryBlokk");
    QryTmp = query("QryTmp");
    QryDirect = query("QryDirect");
    auto table = [this](const char *name, const QString &t) {
        auto *q = new TTable(this, mySQLDatabase1);
        q->setObjectName(name);
        q->TableName = t;
        return q;
    };
    TblTul = table("TblTul", "vw_tulajdonos");
    TblTulajdonos = table("TblTulajdonos", "tulajdonos");
    TblFiztip = table("TblFiztip", "fiztip");
    TblBeallit = table("TblBeallit", "beallit");
    TblSzla = table("TblSzla", "szla");
    TblSzla->KeyField = "szla";
    TblNy = new TMemTable(this);
    TblNy->setObjectName("TblNy");
    TblNyelv = new TMemTable(this);
    TblNyelv->setObjectName("TblNyelv");

    ComPort = new QSerialPort(this);
    ComPort->setObjectName("ComPort");
    // Gives the port default values until FormCreate applies those of the ini file, so the port
    // has defined settings even if the start fails in between.
    ApplyScaleSettings(ComPort, TScalePortSettings());

    // Timer1 and NuvecTimer are started in showEvent after a good start. TimerSec fires once per
    // start, and ScaleRetry runs only while the scale is lost.
    Timer1 = newTimer(this, "Timer1", 60000);
    NuvecTimer = newTimer(this, "NuvecTimer", 30000);
    TimerSec = newTimer(this, "TimerSec", 1000, true);
    connect(Timer1, &QTimer::timeout, this, &Tfrm_Main::Timer1Timer);
    connect(NuvecTimer, &QTimer::timeout, this, &Tfrm_Main::NuvecTimerTimer);
    connect(TimerSec, &QTimer::timeout, this, &Tfrm_Main::TimerSecTimer);
    ScaleRetry = newTimer(this, "ScaleRetry", 2000);
    connect(ScaleRetry, &QTimer::timeout, this, &Tfrm_Main::ScaleRetryTimer);
    connect(ComPort, &QSerialPort::errorOccurred, this, [this](QSerialPort::SerialPortError e) { ComPortError(int(e)); });

    // The online-invoice engine works through this window, with the till's own file names.
    NavHost = TNavHost();
    NavHost.counterSale = true;
    NavHost.refreshTimer = TimerSec;
    NavHost.statusTimer = NuvecTimer;
    // A list that is not open is skipped, so the callback never opens the invoice table by itself.
    NavHost.refreshInvoiceList = [this] {
        if (TblSzla->Active())
            TblSzla->Refresh();
    };
}

// Creates the actions with their shortcuts. Their visible and enabled states are set later by
// SetSaleState, which also governs the keys, because Qt does not fire the shortcut of a disabled
// action.
void Tfrm_Main::buildActions()
{
    auto act = [this](const char *name, const QString &caption, const QString &hint, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(name);
        if (!hint.isEmpty()) {
            a->setToolTip(hint);
            a->setStatusTip(hint);
        }
        if (!key.isEmpty())
            a->setShortcut(key);
        // Adding the action to the window makes its shortcut work even when the action sits on no
        // toolbar or menu; the buttons only trigger it and carry no shortcut of their own.
        addAction(a);
        return a;
    };
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    aUj = act("aUj", u("Új áru kiadás"), QString(), Qt::Key_Insert);
    aCikkValaszt = act("aCikkValaszt", "...", u("Cikkszám választás"), Qt::Key_F6);
    aSorTorol = act("aSorTorol", u("Töröl"), u("Sor törlése"), QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aArModosit = act("aArModosit", u("Új ár"), u("Ár módosít"), QKeySequence());
    aSorMegj = act("aSorMegj", u("Megjegyzés"), u("Sor megjegyzés"), Qt::Key_F10);
    aBizMegj = act("aBizMegj", u("Biz.megj."), u("Bizonylat megjegyzés"), Qt::Key_F11);
    aUgyfel = act("aUgyfel", u("Ügyfél"), u("Ügyfél választás"), Qt::Key_F3);
    aKesz1 = act("aKesz1", u("Fizet: "), u("Lezár (kész)"), Qt::Key_F9);
    aKesz2 = act("aKesz2", u("Fizet: "), u("Lezár (kész)"), QKeySequence(Qt::SHIFT | Qt::Key_F9));
    aBizMegsem = act("aBizMegsem", u("Eldob"), u("Bizonylat mégsem"), Qt::Key_F8);
    aSzallev = act("aSzallev", u("Szállítólevél"), u("Szállítólevél nyomtatás"), Qt::Key_F7);
    aSzla = act("aSzla", u("Számla"), u("Számla készítés, és nyomtatás"), Qt::Key_F4);
    aLogin = act("aLogin", u("Bejelentkezés"), QString(), Qt::Key_F12);
    aBeallit = act("aBeallit", u("Beállítások"), QString(), QKeySequence());
    aNyomtatok = act("aNyomtatok", u("Nyomtatók beállítása"), QString(), QKeySequence());
    aVatArf = act("aVatArf", u("Valuta árfolyamok"), QString(), QKeySequence());
    aBezar = act("aBezar", u("Bezár"), QString(), QKeySequence());
    connect(aBeallit, &QAction::triggered, this, [this] {
        if (CheckAdminRight())
            ShowTillSettings();
    });
    connect(aVatArf, &QAction::triggered, this, [] { ShowDailyRates(); });
    connect(aNyomtatok, &QAction::triggered, this, [this] { ShowReceiptPrinters(this); });
    connect(aBezar, &QAction::triggered, this, &QWidget::close);
}

// Lays out the toolbar, the sale panel on the left, the line grid on the right and the status bar.
// It needs the actions of buildActions, and ends in state 0 so that the buttons match a till
// without an open document.
void Tfrm_Main::buildWindow()
{
    ToolBar1 = addToolBar(QString::fromUtf8("Eszközök"));
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setMovable(false);
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addAction(aBeallit);
    ToolBar1->addAction(aNyomtatok);
    ToolBar1->addAction(aVatArf);
    ToolBar1->addAction(aLogin);
    ToolBar1->addSeparator();
    ToolBar1->addAction(aBezar);

    auto *central = new QWidget(this);
    auto *main = new QHBoxLayout(central);
    auto *left = new QWidget(central);
    left->setObjectName("Panel1");
    left->setFixedWidth(470);
    auto *l = new QVBoxLayout(left);
    LabelFizetendo = label(left, "LabelFizetendo", QString::fromUtf8("Fizetendő"));
    LabelOsszeg = label(left, "LabelOsszeg", "0");
    LabelOsszeg->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    LabelOsszeg->setAutoFillBackground(true);
    QPalette pal = LabelOsszeg->palette();
    pal.setColor(QPalette::Window, QColor(0, 128, 192));
    pal.setColor(QPalette::WindowText, Qt::white);
    LabelOsszeg->setPalette(pal);
    QFont big = LabelOsszeg->font();
    big.setPointSize(40);
    big.setBold(true);
    LabelOsszeg->setFont(big);
    l->addWidget(LabelFizetendo);
    l->addWidget(LabelOsszeg);
    Label1 = label(left, "Label1", QString::fromUtf8("Vonalkód keresés"));
    l->addWidget(Label1);
    auto *row = new QHBoxLayout;
    Edit1 = new QLineEdit(left);
    Edit1->setObjectName("Edit1");
    Edit1->setAlignment(Qt::AlignCenter);
    QFont mid = Edit1->font();
    mid.setPointSize(16);
    Edit1->setFont(mid);
    // The search field opens for input only when SetSaleState(1) enables it.
    Edit1->setEnabled(false);
    auto *pick = new QToolButton(left);
    pick->setObjectName("bCikkValaszt");
    pick->setDefaultAction(aCikkValaszt);
    pick->setToolButtonStyle(Qt::ToolButtonTextOnly);
    pick->setMinimumWidth(32);
    // A tool button drops a trailing "..." from the caption unless it is set as the icon text.
    aCikkValaszt->setIconText("...");
    row->addWidget(Edit1);
    row->addWidget(pick);
    l->addLayout(row);
    LabelMennyiseg = label(left, "LabelMennyiseg", QString::fromUtf8("Mennyiség"));
    l->addWidget(LabelMennyiseg);
    Edit2 = new QLineEdit(left);
    Edit2->setObjectName("Edit2");
    Edit2->setText("+1");
    l->addWidget(Edit2);
    LabelNev = label(left, "LabelNev");
    LabelAr = label(left, "LabelAr");
    LabelAr->setFont(mid);
    l->addWidget(LabelNev);
    l->addWidget(LabelAr);
    auto *head = new QGridLayout;
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    // Each entry pairs a caption with the address of a label member; the loop creates the label
    // and stores it through that address. The object names are set afterwards because the members
    // are empty until then.
    const std::pair<const char *, QLabel **> heads[] = {{"Sorszám", &LabelSorszam}, {"Dátum", &LabelDatum},
                                                        {"Ügyfél", &LabelUgyfel},   {"Árkat.", &LabelArkat},
                                                        {"Kedv%", &LabelKedv}};
    int r = 0;
    for (const auto &[caption, target] : heads) {
        head->addWidget(new QLabel(u(caption), left), r, 0);
        *target = new QLabel(left);
        head->addWidget(*target, r++, 1);
    }
    LabelSorszam->setObjectName("LabelSorszam");
    LabelDatum->setObjectName("LabelDatum");
    LabelUgyfel->setObjectName("LabelUgyfel");
    LabelArkat->setObjectName("LabelArkat");
    LabelKedv->setObjectName("LabelKedv");
    l->addLayout(head);
    auto *buttons = new QGridLayout;
    bUj = new QPushButton(left);
    bUj->setObjectName("bUj");
    bUj->setMinimumHeight(40);
    connect(bUj, &QPushButton::clicked, aUj, &QAction::trigger);
    // Copies text, visibility and enabled state from the action once, then again at each change of
    // the action. That is how the payment names set in loadPaymentTypes reach the buttons. The
    // button is the connection's context, so the link ends when the button is deleted.
    auto syncButton = [](QPushButton *b, QAction *a) {
        auto sync = [b, a] {
            b->setText(a->text());
            b->setVisible(a->isVisible());
            b->setEnabled(a->isEnabled());
        };
        sync();
        QObject::connect(a, &QAction::changed, b, sync);
    };
    syncButton(bUj, aUj);
    buttons->addWidget(bUj, 0, 0, 1, 2);
    // Counting starts at 2 because row 0 is taken by the wide button: 2 gives row 1, column 0, 3
    // gives row 1, column 1, and the sixth button, 7, lands in row 3, column 1.
    int i = 2;
    for (QAction *a : {aKesz1, aKesz2, aUgyfel, aBizMegsem, aSzallev, aSzla}) {
        auto *b = new QPushButton(left);
        // The name swaps the leading letter of the action for a b, so aKesz1 gives bKesz1.
        b->setObjectName(QString("b") + a->objectName().mid(1));
        b->setMinimumHeight(36);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        syncButton(b, a);
        buttons->addWidget(b, i / 2, i % 2);
        ++i;
    }
    l->addLayout(buttons);
    l->addStretch();
    main->addWidget(left);

    Panel2 = new QWidget(central);
    Panel2->setObjectName("Panel2");
    auto *p2 = new QVBoxLayout(Panel2);
    auto *lineButtons = new QHBoxLayout;
    for (QAction *a : {aSorTorol, aArModosit, aSorMegj, aBizMegj}) {
        auto *b = new QPushButton(Panel2);
        b->setObjectName(QString("b") + a->objectName().mid(1));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        syncButton(b, a);
        lineButtons->addWidget(b);
    }
    lineButtons->addStretch();
    p2->addLayout(lineButtons);
    DBGrid1 = new QTableView(Panel2);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid's context menu is built from its own action list, so the four line actions are
    // added to it as well as to the buttons above.
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);
    DBGrid1->addActions({aSorTorol, aArModosit, aSorMegj, aBizMegj});
    p2->addWidget(DBGrid1);
    main->addWidget(Panel2, 1);
    // Resizing the panel reaches eventFilter this way, which then shares out the column widths.
    Panel2->installEventFilter(this);
    setCentralWidget(central);

    const int widths[] = {150, 250, 200, 200, 50};
    QLabel **panels[] = {&StatusPanel1, &StatusPanel2, &StatusPanel3, &StatusPanel4, &StatusPanel5};
    // The array holds the addresses of the five members, so the loop can fill them. Only the last
    // panel gets a stretch of 1 and takes the width left over.
    for (int k = 0; k < 5; ++k) {
        *panels[k] = label(this, QString("StatusPanel%1").arg(k + 1).toLatin1().constData());
        (*panels[k])->setMinimumWidth(widths[k]);
        statusBar()->addWidget(*panels[k], k == 4 ? 1 : 0);
    }
    // Runs after the labels have been created, because findChildren sees only those that exist.
    // LoadSaleSettings repeats the accent step once the configured font is set.
    InstallFocusColour(this);
    for (QLabel *l : findChildren<QLabel *>())
        makeRoomForAccents(l);
    buildSale();
    // The size editor opens the till's own article picker.
    PickArticleOverride = [](const QString &code, TCikk &rec, bool fictive, bool products) {
        return Sorbel::PickArticle(code, rec, fictive, products);
    };
    SetSaleState(0);
}

// ---------------------------------------------------------------------------------------------
// Errors

QString TillErrorText(const std::exception &e)
{
    // The cast gives null for an error that does not come from the database; such an error, and a
    // database error without a code, keeps its own text.
    const auto *db = dynamic_cast<const EDatabaseError *>(&e);
    // 1644: a refusal raised by the database's own procedures, worded for the user already.
    if (!db || db->code() == 0 || db->code() == 1644)
        return QString::fromUtf8(e.what());
    // Groups error numbers that mean the same to a cashier under one sentence. A number must stand
    // in one row only, as the first match wins.
    const int code = db->code();
    const struct {
        QList<int> codes;
        const char *text;
    } table[] = {
        {{2002, 2003, 2005, 2006, 2013, 2055, 1053, 1927, 4031},
         "Megszakadt a kapcsolat az adatbázissal, a művelet nem fejeződött be."},
        {{1062, 1586}, "Ez az adat már szerepel az adatbázisban, másodszor nem tárolható."},
        {{1451}, "Az adat nem törölhető vagy módosítható, mert más adatok hivatkoznak rá."},
        {{1452}, "A megadott kapcsolódó adat (ügyfél, cikk, fizetési mód...) nem létezik."},
        {{1048, 1364}, "Egy kötelező adat hiányzik."},
        {{1406}, "Egy szöveg hosszabb, mint amit az adatbázis tárolni tud."},
        {{1264, 1690}, "Egy szám kívül esik a tárolható tartományon."},
        {{1366, 1267, 1270, 1271, 1300}, "Egy szöveg olyan karaktert tartalmaz, amelyet az adatbázis nem tud tárolni."},
        {{1205}, "Egy másik munkahely zárolta az adatot; a művelet időtúllépés miatt megszakadt, próbáld újra."},
        {{1213}, "Ütközés egy másik munkahellyel; a művelet nem történt meg, próbáld újra."},
        {{1044, 1045, 1142, 1143, 1227, 1370}, "Nincs jogosultság ehhez az adatbázis-művelethez."},
        {{1146, 1054, 1305, 1049}, "Az adatbázis szerkezete hiányos (hiányzó tábla, oszlop vagy eljárás)."},
        {{1040}, "Túl sok kapcsolat az adatbázishoz, próbáld újra később."},
    };
    // The number is put after the sentence for support: code 1062 gives the duplicate text
    // followed by (1062).
    for (const auto &row : table)
        if (row.codes.contains(code))
            return QString::fromUtf8(row.text) + QStringLiteral(" (%1)").arg(code);
    // A code without a row still gets a readable sentence, with its number in brackets.
    return QString::fromUtf8("Az adatbázis hibát jelzett, a művelet nem sikerült. (%1)").arg(code);
}

// ---------------------------------------------------------------------------------------------
// Settings

void Tfrm_Main::LoadSaleSettings()
{
    // If no connection is chosen, nothing is read and the window keeps its built-in size and font;
    // FormCreate sees StartFailed and stops.
    if (!ChooseStartConnection("Tarnix adatbázis választás", 25)) {
        StartFailed = true;
        return;
    }
    ReadSaleWorkstationKeys();
    ReadSaleIni();
    setGeometry(SaleWindowRect);
    QFont f = font();
    // The size never goes below 6 points, so a missing or zero setting cannot make the text
    // unreadable: 0 gives 6, 11 stays 11.
    f.setPointSize(qMax(6, Beall.WorkstationSettings.FormFontSize));
    setFont(f);
    for (QLabel *l : findChildren<QLabel *>())
        makeRoomForAccents(l);
}

// Called from closeEvent only after a successful start, so a window that never loaded its settings
// does not overwrite the stored ones.
void Tfrm_Main::SaveSaleSettings()
{
    WriteSaleWorkstationKeys(geometry());
    WriteSaleIni();
}

void Tfrm_Main::PrepareSaleDatabase()
{
    // Gives the forint a rate of 1 for today. IGNORE lets the statement pass without an error when
    // the key is already there, so a second start on the same day does no harm.
    ExecSql("INSERT IGNORE INTO vat_napi (vat,datum,szorzo) VALUES ('HUF',CURDATE(),1);");
    LoadSettings();
    // The sale datasets take their formats whenever they open.
    const QString money = Beall.ProgramSettings.formatft, qty = Beall.ProgramSettings.formatdb;
    // The handler keeps its own copies of the field names and the format, so a later change of the
    // settings does not reach it. A field the result lacks is passed over, and several handlers
    // may sit on one dataset, as with netto and brutto.
    auto formats = [](TDataSet *ds, const QStringList &fields, const QString &fmt) {
        QObject::connect(ds, &TDataSet::AfterOpen, ds, [ds, fields, fmt] {
            for (const QString &n : fields)
                if (TField *f = ds->FindField(n))
                    f->DisplayFormat = fmt;
        });
    };
    formats(TblMozgas, {"netto"}, money);
    formats(TblMozgas, {"brutto"}, "### ### ##0");
    formats(TblMozgSor, {"netto", "brutto", "earnetto", "earbrutto"}, money);
    formats(TblMozgSor, {"db"}, qty);
}

// ---------------------------------------------------------------------------------------------
// Start-up

void Tfrm_Main::FormCreate()
{
    // Runs the whole start as one chain in which each step needs the one before. Standard
    // exceptions are caught here and turned into a message and StartFailed, so they do not leave
    // the constructor; the window exists in either case.
    try {
        // An ini file beside the program makes the program's folder the data folder too; otherwise
        // both paths keep the values they already had. The folder is created before anything is
        // read from or written to it.
        if (QFileInfo::exists(ProgramDir + "/Tarnix.ini")) {
            IniPath = ProgramDir + "/Tarnix.ini";
            DataDir = ProgramDir;
        }
        QDir().mkpath(DataDir);
        StartFailed = false;
        DocumentOpen = false;
        LoadSaleSettings();
        if (!StartFailed)
            ApplyScaleSettings(ComPort, ReadScaleSettings(ScaleIniPath()));
        // With no connection stored yet the user enters one; giving up counts as a failed start.
        if (!StartFailed && Beall.CurrentConnStr.isEmpty()) {
            QString entry;
            int number = -1;
            if (ShowConnectionSetup(&entry, &number)) {
                Beall.CurrentConnStr = entry;
                Beall.ConnectionNo = 1;
            } else
                StartFailed = true;
        }
        if (StartFailed)
            return;
        try {
            // A connection that is already open is closed first, because the new parameters are to
            // apply to a fresh one.
            if (mySQLDatabase1->Connected())
                mySQLDatabase1->Close();
            TConnParams p;
            if (!ConnParamsFromEntry(Beall.CurrentConnStr, &p))
                throw EAppError("Hibás port: " + ExtractField(Beall.CurrentConnStr, 3));
            setWindowTitle("Sorbel - " + ExtractField(Beall.CurrentConnStr, 6));
            mySQLDatabase1->SetParams(p);
            mySQLDatabase1->Open();
        } catch (const EAppError &) {
            ShowErrorBox("Adatbázis megnyitás sikertelen");
            StartFailed = true;
            return;
        }
        PrepareSaleDatabase();
        // Decides whether unit prices are handled as net or gross, by naming the field of the sale
        // lines to use.
        UnitPriceField = Beall.ProgramSettings.nettoalap ? "earnetto" : "earbrutto";

        const QSqlRecord r = SelectRecord("SELECT * FROM tulajdonos ORDER BY tulajdonos LIMIT 1;");
        TNavCredentials &n = Beall.NavCredentials;
        n.login = r.value("nuvec_login").toString();
        n.password = r.value("nuvec_pwd").toString();
        n.signKey = r.value("nuvec_xmlsign").toString();
        n.exchangeKey = r.value("nuvec_exchange").toString();
        // Only the first eight characters are kept: 12345678-1-23 would give 12345678.
        n.taxNumberBase = r.value("adoszam").toString().left(8);
        Beall.OwnerName = r.value("tulajdonos").toString();
        SetApplicationTitle("Sorbel");
        setWindowTitle("Sorbel V" + ProgramVersion + " - [" + Beall.OwnerName + "]");

        if (Beall.ProgramSettings.vanbelep) {
            if (!ShowLogin()) {
                // The cashier gave up: the program ends and writes nothing.
                StartFailed = true;
                QCoreApplication::exit(0);
                return;
            }
        } else {
            // Without the login step the till works under a fixed user name with full rights, so
            // later code that reads the user or the rights finds both filled in either way.
            Beall.CurrentUser = "rendszergazda";
            TUserRights rights;
            rights.IsAdmin = true;
            rights.CanWrite = true;
            rights.ReadOnly = false;
            rights.CanChangePurchasePrice = true;
            rights.CanChangeSalePrice = true;
            Beall.UserRights = rights;
        }
        Edit2->setText("+1");
        LabelMennyiseg->hide();
        LoadCustomerData(Beall.ProgramSettings.gyorsugyfel, SaleCustomer);
        loadPaymentTypes();
        NavCheckCurlSetup();
        // The rate is asked for only if the change may be given in euros; otherwise 0 stands for
        // no rate.
        EurRate = Beall.ProgramSettings.eurovisszajaro ? GetTodayRate("EUR") : 0;
    } catch (const std::exception &e) {
        ShowErrorBox(TillErrorText(e));
        StartFailed = true;
    }
}

// Handles both payment types with one loop: each row points to the stored key, the record to fill,
// the message and the action. It runs after the login, since it may open a dialog and reads the
// database.
void Tfrm_Main::loadPaymentTypes()
{
    const auto u = [](const char *s) { return QString::fromUtf8(s); };
    struct {
        int *key;
        TFizTip *type;
        const char *message;
        QAction *action;
    } rows[] = {{&SaleSettings.Fiztip1, &PaymentType1, "Állítsd be az alap fizetési módot!", aKesz1},
                {&SaleSettings.Fiztip2, &PaymentType2, "Állítsd be a második fizetési módot!", aKesz2}};
    for (auto &row : rows) {
        // A key of -1 means not set yet. The choice is written through the pointer straight into
        // SaleSettings, so the question need not come up again while the program runs.
        if (*row.key == -1) {
            ShowErrorBox(u(row.message), this);
            *row.key = PickPaymentTypeId(-1, true, false);
        }
        LoadPaymentType(*row.key, *row.type);
        row.action->setText(u("Fizet: ") + row.type->fiztip_nev);
    }
}

void Tfrm_Main::showEvent(QShowEvent *e)
{
    QMainWindow::showEvent(e);
    if (StartFailed || m_shown)
        return;
    // Qt sends a show event each time the window appears again; the flag keeps the steps below to
    // the first one. It is set before the try block, so an error does not cause a second round.
    m_shown = true;
    try {
        Beall.PublicPlaceCategories.clear();
        FillStringList(Beall.PublicPlaceCategories, "SELECT DISTINCT szla_kozterulet FROM ugyfel ORDER BY 1;");
        ShowTodayTurnover();
        // Applied once more because the call in buildWindow came before the ini file was read, and
        // the switches in SaleSettings decide what is visible.
        SetSaleState(0);
        if (bUj->isEnabled())
            bUj->setFocus();
        ShowSplash();
        Timer1->start();
        if (SaleSettings.VanMerleg)
            OpenScale();
        StatusPanel3->setText(QString::fromUtf8("Felhasználó: ") +
                              SelectStr("SELECT felhasznalo FROM felhasznalo WHERE felhasznalo=" +
                                        VarToSqlStr(Beall.CurrentUser) + ";"));
        NuvecTimer->start();
    } catch (const std::exception &ex) {
        ShowErrorBox(TillErrorText(ex));
    }
}

// Shows today's takings of the current user. If the query gives no value, the number is left out
// rather than shown as 0.
void Tfrm_Main::ShowTodayTurnover()
{
    const QString turnover = SelectStr("SELECT arbevetel FROM vw_sorbel_maibevetel WHERE felhasznalo=" +
                                       VarToSqlStr(Beall.CurrentUser) + ";");
    StatusPanel1->setText(QString::fromUtf8("Vásárlás / Árbevétel ma: ") +
                          (turnover.isEmpty() ? QString() : FormatFloat("#,##0.##", turnover.toDouble())));
}

// Opens the port with the stored settings. A failure is only reported: the till goes on, and the
// quantity can be typed.
void Tfrm_Main::OpenScale()
{
    QString reason;
    if (!OpenScalePort(ComPort, ReadScaleSettings(ScaleIniPath()), &reason))
        ShowErrorBox(QString::fromUtf8("Csatlakozás a mérleghez sikertelen.\r\n") + reason, this);
}

void Tfrm_Main::ComPortError(int error)
{
    // Timeouts are normal with a scale and do not count as a loss. An error on a closed port
    // belongs to a failed opening, which the caller of OpenScalePort handles, and once ScaleLost
    // is set further errors are ignored.
    if (error == QSerialPort::NoError || error == QSerialPort::TimeoutError || !ComPort->isOpen() || ScaleLost)
        return;
    // A device that is gone keeps its read notifier firing: the port is closed (after this event,
    // which still uses it), the cashier is told once, and a slow timer waits for the scale.
    ScaleLost = true;
    // ScaleLost is already set when this is queued, so errors arriving in between do not queue a
    // second message. The retry timer starts before the message box, so the scale can come back
    // while the box is still open.
    QTimer::singleShot(0, this, [this] {
        ComPort->close();
        ComPort->clearError();
        ScaleRetry->start();
        ShowErrorBox(QString::fromUtf8("A mérleg nem válaszol, a kapcsolat megszakadt.\r\n"
                                       "Add meg a mennyiséget kézzel; a program újra csatlakozik, amint a "
                                       "mérleg ismét elérhető."),
                     this);
    });
}

// Ticks every 2 seconds while the scale is lost. The settings are read anew each time, so a
// corrected ini file takes effect at the next try, and failed tries stay silent.
void Tfrm_Main::ScaleRetryTimer()
{
    if (!ScaleLost) {
        ScaleRetry->stop();
        return;
    }
    QString reason;
    if (OpenScalePort(ComPort, ReadScaleSettings(ScaleIniPath()), &reason)) {
        ScaleLost = false;
        ScaleRetry->stop();
    }
}

// The one place that switches the window between sale stages: 1 is an open document, 2 a closed
// one, and 0 and 3 both mean none. Actions belonging to another stage are hidden and disabled, so
// neither button nor shortcut starts them.
void Tfrm_Main::SetSaleState(int state)
{
    SaleState = state;
    const bool open = state == 1, closed = state == 2, none = state == 0 || state == 3;
    auto set = [](QAction *a, bool on) {
        a->setVisible(on);
        a->setEnabled(on);
    };
    set(aUj, none || closed);
    for (QAction *a : {aSorTorol, aKesz1, aKesz2, aBizMegsem, aUgyfel})
        set(a, open);
    set(aArModosit, open && SaleSettings.Armegad);
    set(aSorMegj, open && SaleSettings.VanSorMegj);
    set(aBizMegj, open && SaleSettings.VanBizMegj);
    set(aSzallev, closed);
    set(aSzla, closed);
    // One sale gives at most one invoice.
    if (closed && InvoiceStarted)
        aSzla->setEnabled(false);
    // closeEvent relies on this flag through FormCloseQuery, so a document counts as open exactly
    // while state 1 is set.
    DocumentOpen = open;
    Edit1->setEnabled(open);
    aCikkValaszt->setEnabled(open);
    // Depends on the settings alone, not on the stage of the sale.
    aVatArf->setVisible(SaleSettings.VanValutasFiz);
    aVatArf->setEnabled(SaleSettings.VanValutasFiz);
}

// ---------------------------------------------------------------------------------------------
// Timers and events

void Tfrm_Main::Timer1Timer()
{
    // Sends a cheap query once a minute so that the connection does not sit idle; the answer is
    // not used.
    try {
        SelectStr("SELECT CURDATE();");
    } catch (const std::exception &) {
        // The next tick tries again; the connection layer reconnects.
    }
}

void Tfrm_Main::NuvecTimerTimer()
{
    // Asks for the status of one pending invoice per tick. Nothing is done here if the start
    // failed or the nuvecserver setting is on.
    if (StartFailed || Beall.ProgramSettings.nuvecserver)
        return;
    try {
        if (SelectInt("SELECT COUNT(*) FROM vw_nuvecstatusz") <= 0)
            return;
        // The timer rests during the query, so a slow answer cannot let a second round start on
        // top of this one. If the count above fails, it has not been stopped and simply ticks on.
        NuvecTimer->stop();
        try {
            QryTmp->Close();
            // One row is drawn at random, so an invoice that keeps failing does not hold up the
            // others.
            QryTmp->SetSql("SELECT * FROM vw_nuvecstatusz ORDER BY RAND() LIMIT 1;");
            QryTmp->Open();
            const int invoice = QryTmp->IsEmpty() ? 0 : QryTmp->FieldByName("szla")->AsInteger();
            const QString trid = QryTmp->IsEmpty() ? QString() : QryTmp->FieldByName("trid")->AsString();
            // The values are copied out first and the query is closed before the status call,
            // which leaves QryTmp free for other use.
            QryTmp->Close();
            if (invoice > 0) {
                QString answer;
                NavQueryTransactionStatus(invoice, trid, answer, false);
            }
        } catch (const std::exception &) {
            // Asked again at the next tick.
        }
        if (TblSzla->Active())
            TblSzla->Refresh();
        NuvecTimer->start();
    } catch (const std::exception &) {
        // The count failed: the next tick asks again.
    }
}

void Tfrm_Main::TimerSecTimer() { TimerSec->stop(); }

// Splits the grid's width, less 40 pixels, about two to one: a grid of 640 leaves 600, giving 402
// and 198.
void Tfrm_Main::Panel2Resize()
{
    const int w = DBGrid1->width() - 40;
    DBGrid1->setColumnWidth(0, qRound(w * 0.67));
    DBGrid1->setColumnWidth(1, qRound(w * 0.33));
}

// The resize is only watched and goes on to the panel as usual; a key is swallowed only when
// saleKeyFilter reports that it has dealt with it.
bool Tfrm_Main::eventFilter(QObject *o, QEvent *e)
{
    if (o == Panel2 && e->type() == QEvent::Resize)
        Panel2Resize();
    if (saleKeyFilter(o, e))
        return true;
    return QMainWindow::eventFilter(o, e);
}

// ---------------------------------------------------------------------------------------------
// Close

namespace {
// The server cannot be reached at all (stopped, network gone), as opposed to refusing a statement.
bool unreachable(const EDatabaseError &e)
{
    // Besides a connection lost on the way, this covers the codes for one that could not be set
    // up.
    const int code = e.code();
    return TMySQLDatabase::IsConnectionLost(code) || code == 2002 || code == 2003 || code == 2005;
}
} // namespace

// Builds the text from what the window already knows, without a query, because it is needed just
// when the server does not answer. The document number comes from the label for the same reason.
QString Tfrm_Main::UnsavedAtClose() const
{
    QString text = QString::fromUtf8("Az adatbázis nem érhető el, a program így is bezárul.");
    if (DocumentOpen)
        text += QString::fromUtf8("\r\nA nyitott bizonylat (%1) nincs lezárva és nincs könyvelve: "
                                  "lezáratlanul marad az adatbázisban.")
                    .arg(LabelSorszam->text());
    text += QString::fromUtf8("\r\nNem ellenőrizhető, van-e fel nem töltött számla.");
    return text;
}

// Returns whether the window may close. The invoices are counted first, since that call also shows
// whether the server can be reached; if not, even an open document does not hold the till open.
// Other database errors go on to closeEvent, which shows them and keeps the window.
bool Tfrm_Main::FormCloseQuery()
{
    int unsent = 0;
    try {
        unsent = NavCountUnsent();
    } catch (const EDatabaseError &e) {
        if (!unreachable(e))
            throw;
        // Nothing can be saved any more: the cashier learns what stays undone, and the till closes.
        ShowErrorBox(UnsavedAtClose(), this);
        return true;
    }
    // An open document blocks closing without a question, while invoices not yet sent only need a
    // confirmation.
    if (DocumentOpen) {
        ShowErrorBox("Nyitott bizonylat!", this);
        return false;
    }
    // Asked in relay mode as well: the till's invoices must reach the tax authority either way.
    if (unsent > 0 &&
        !AskYesNo(QString::fromUtf8("FONTOS: Van még fel nem töltött számla a rendszerben, melyet fel KELLETT "
                                    "volna tölteni. Biztosan kilépsz?"),
                  QString::fromUtf8("Megerősítés"), this))
        return false;
    return true;
}

void Tfrm_Main::closeEvent(QCloseEvent *e)
{
    // After a failed start there is nothing to check or save, so the window closes at once.
    if (!StartFailed) {
        bool may = false;
        try {
            may = FormCloseQuery();
        } catch (const std::exception &err) {
            ShowErrorBox(TillErrorText(err), this);
        }
        if (!may) {
            e->ignore();
            return;
        }
        // A failed save is reported but does not stop the closing, as the cashier has already been
        // allowed to leave.
        try {
            SaveSaleSettings();
        } catch (const std::exception &err) {
            ShowErrorBox(TillErrorText(err), this);
        }
        // The timers stop before the datasets and the connection close, so no tick can send a
        // query to a closed database or open the scale again.
        Timer1->stop();
        NuvecTimer->stop();
        ScaleRetry->stop();
        if (ComPort->isOpen())
            ComPort->close();
        for (TDataSet *ds : findChildren<TDataSet *>())
            ds->Close();
        mySQLDatabase1->Close();
    }
    e->accept();
}

// Closes the window after a failed start as soon as it becomes active. The close is queued, so it
// does not run inside the event that is still being handled.
void Tfrm_Main::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (StartFailed && e->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &QWidget::close);
}

// The prefix picks the free function, since inside the class the bare name finds this method. The
// settings action comes through here too, which is how the dialog receives the live scale port.
void Tfrm_Main::ShowTillSettings() { Sorbel::ShowTillSettings(this, ComPort); }

} // namespace Sorbel
