/*
 * Loads a delimited text into an editor, lets the user tick its columns and runs it into the
 * customer or the article table, chosen by one constructor flag. Text from a file, a download or
 * the clipboard goes through SetText, which fills Memo and rebuilds m_columns and the tick list
 * from the header line. RunImport then takes the text from Memo, the ticks from the list and the
 * method from the buttons, and passes them to RunMasterImport. m_columns and lbMezok are matched
 * by row index, so they have to be cleared and filled together.
 */
#include "masterdata/TorzsImport.h"
#include "common/FormHabits.h"
#include "common/GetMemo.h"
#include "common/ImportTextReader.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include "platform/ProcessStart.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// The text is copied once, so a later change of the action does not reach the button. The name
// swaps the leading letter for b: aLetolt gives bLetolt, the name accessChanged searches for.
QPushButton *button(QAction *a, QWidget *parent)
{
    auto *b = new QPushButton(a->text(), parent);
    b->setObjectName(QStringLiteral("b") + a->objectName().mid(1));
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    return b;
}
} // namespace

Tfrm_TorzsImport::Tfrm_TorzsImport(bool customers, QWidget *parent) : QDialog(parent), m_customers(customers)
{
    setObjectName(customers ? "frm_UgyfelImport" : "frm_CikkImport");
    setWindowTitle(customers ? QStringLiteral("Ügyféltörzs frissítés") : QStringLiteral("Cikktörzs frissítés"));
    // addAction is what makes a shortcut work in the dialog, since the actions sit in no menu or
    // toolbar.
    auto mk = [this](const char *name, const QString &text, const QKeySequence &key = {}) {
        auto *a = new QAction(text, this);
        a->setObjectName(name);
        if (!key.isEmpty())
            a->setShortcut(key);
        addAction(a);
        return a;
    };
    aMegnyit = mk("aMegnyit", "File megnyitás", QKeySequence(Qt::CTRL | Qt::Key_O));
    aMent = mk("aMent", "File mentése", QKeySequence(Qt::CTRL | Qt::Key_S));
    aLetolt = mk("aLetolt", "File letöltése");
    aLetolt->setToolTip("File letöltése Internetről");
    aVagolap = mk("aVagolap", "Vágólapról", QKeySequence(Qt::CTRL | Qt::Key_V));
    aImport = mk("aImport", "Import indítása");
    aSugo = mk("aSugo", "Súgó", QKeySequence(Qt::Key_F1));
    aBezar = mk("aBezar", "Bezár");

    auto *top = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    PageControl->setObjectName("PageControl");
    top->addWidget(PageControl);

    auto *page = new QWidget;
    auto *pl = new QHBoxLayout(page);
    auto *left = new QVBoxLayout;
    // Each set of radio buttons gets its own group box because Qt makes them exclusive per parent
    // widget. Under one common parent, choosing "Pont" would uncheck "Lokális hálózat".
    auto *gElérés = new QGroupBox("Elérés");
    auto *el = new QHBoxLayout(gElérés);
    rbLokalis = new QRadioButton("Lokális hálózat, sajátgép");
    rbHttp = new QRadioButton("HTTP");
    rbLokalis->setChecked(true);
    el->addWidget(rbLokalis);
    el->addWidget(rbHttp);
    left->addWidget(gElérés);
    auto *gLok = new QGroupBox("Lokális hálózat");
    auto *ll = new QVBoxLayout(gLok);
    ll->addWidget(new QLabel("File teljes elérési útja"));
    eLocFile = new QLineEdit;
    eLocFile->setObjectName("eLocFile");
    ll->addWidget(eLocFile);
    auto *lb = new QHBoxLayout;
    lb->addWidget(button(aMegnyit, gLok));
    cbUtf8 = new QCheckBox("UTF8");
    cbUtf8->setObjectName("cbUtf8");
    lb->addWidget(cbUtf8);
    // Customers get no clipboard button, and aVagolap is disabled for them further down, so its
    // shortcut does nothing there either.
    if (!customers)
        lb->addWidget(button(aVagolap, gLok));
    lb->addStretch();
    ll->addLayout(lb);
    left->addWidget(gLok);
    auto *gHttp = new QGroupBox("HTTP");
    auto *hl = new QVBoxLayout(gHttp);
    hl->addWidget(new QLabel("File linkje"));
    eHttp = new QLineEdit;
    eHttp->setObjectName("eHttp");
    hl->addWidget(eHttp);
    hl->addWidget(new QLabel("File teljes elérési útja"));
    eLocal = new QLineEdit;
    eLocal->setObjectName("eLocal");
    hl->addWidget(eLocal);
    auto *hb = new QHBoxLayout;
    hb->addWidget(button(aMent, gHttp));
    QPushButton *bLetolt = button(aLetolt, gHttp);
    hb->addWidget(bLetolt);
    hb->addStretch();
    hl->addLayout(hb);
    left->addWidget(gHttp);
    auto *gTized = new QGroupBox("Tizedesjel");
    auto *tl = new QHBoxLayout(gTized);
    rbVesszo = new QRadioButton("Vessző");
    rbPont = new QRadioButton("Pont");
    rbVesszo->setChecked(true);
    tl->addWidget(rbVesszo);
    tl->addWidget(rbPont);
    left->addWidget(gTized);
    // Just one of the two method groups is built; the pointers of the other stay null. Code that
    // reads them has to branch on m_customers first, as RunImport does.
    cbCsakUj = nullptr;
    rbModosit = rbCsakUj = rbCsakMeglevo = nullptr;
    if (customers) {
        cbCsakUj = new QCheckBox("Csak új sorok hozzáadása");
        cbCsakUj->setObjectName("cbCsakUj");
        left->addWidget(cbCsakUj);
    } else {
        auto *gM = new QGroupBox("Módszer");
        auto *ml = new QVBoxLayout(gM);
        rbModosit = new QRadioButton("Betöltés, és módosítás");
        rbCsakUj = new QRadioButton("Csak új sorok hozzáadása");
        rbCsakMeglevo = new QRadioButton("Csak a meglévőek módosítása");
        rbModosit->setChecked(true);
        for (QRadioButton *r : {rbModosit, rbCsakUj, rbCsakMeglevo})
            ml->addWidget(r);
        left->addWidget(gM);
    }
    left->addStretch();
    pl->addLayout(left, 3);
    lbMezok = new QListWidget;
    lbMezok->setObjectName("lbMezok");
    pl->addWidget(lbMezok, 2);
    PageControl->addTab(page, "Betöltés");

    Memo = new QPlainTextEdit;
    Memo->setObjectName("Memo");
    Memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    PageControl->addTab(Memo, "Betöltendő file");

    gMezok = nullptr;
    if (customers) {
        gMezok = new QTableWidget(0, 4);
        gMezok->setObjectName("gMezok");
        gMezok->setHorizontalHeaderLabels({"Mezőnév", "Típus", "Lehet üres", "Alapérték"});
        gMezok->setEditTriggers(QAbstractItemView::NoEditTriggers);
        TQuery q;
        // The list is read from the live table, so it follows the schema. Field, Type, Null and
        // Default are the column names of MySQL's own answer.
        q.SetSql("SHOW FIELDS FROM ugyfel;");
        LastSql = QStringLiteral("SHOW FIELDS FROM ugyfel;");
        q.Open();
        for (; !q.Eof(); q.Next()) {
            const int r = gMezok->rowCount();
            gMezok->insertRow(r);
            int c = 0;
            for (const char *f : {"Field", "Type", "Null", "Default"})
                gMezok->setItem(r, c++, new QTableWidgetItem(q.FieldByName(f)->AsString()));
        }
        gMezok->resizeColumnsToContents();
        PageControl->addTab(gMezok, "Használható mezők");
    }

    ProgressBar1 = new QProgressBar;
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setValue(0);
    top->addWidget(ProgressBar1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(button(aImport, this));
    bottom->addStretch();
    bottom->addWidget(button(aSugo, this));
    bottom->addWidget(button(aBezar, this));
    top->addLayout(bottom);

    // Connected before the working handlers. Qt calls slots in the order of connection, so
    // LastAction already names the action when its handler starts.
    auto trace = [this](QAction *a) { connect(a, &QAction::triggered, this, [a] { LastAction = a->objectName(); }); };
    for (QAction *a : {aMegnyit, aMent, aLetolt, aVagolap, aImport, aSugo, aBezar})
        trace(a);
    // The two buttons exclude each other, so watching one of them catches a switch in either
    // direction.
    connect(rbLokalis, &QRadioButton::toggled, this, [this] { accessChanged(); });
    connect(aMegnyit, &QAction::triggered, this, [this] {
        const QString f = QFileDialog::getOpenFileName(
            this, m_customers ? "Ügyféltörzs import" : "Cikktörzs import", eLocFile->text(),
            m_customers ? "Betölthető file-ok (*.csv *.tsv *.txt);;Minden file (*.*)"
                        : "Szöveges állományok (*.csv *.tsv *.txt);;Minden file (*.*)");
        if (f.isEmpty())
            return;
        eLocFile->setText(f);
        // Cleared before loading, because rebuildColumns returns early on a text with a blank
        // first line and would leave the columns of the previous file standing.
        lbMezok->clear();
        m_columns.clear();
        LoadFile();
    });
    connect(aMent, &QAction::triggered, this, [this] {
        QString f = QFileDialog::getSaveFileName(this, QString(), eLocal->text(), "CSV file-ok (*.csv)");
        if (f.isEmpty())
            return;
        // A name without an extension gets one: lista becomes lista.csv, while lista.txt stays as
        // typed.
        if (QFileInfo(f).suffix().isEmpty())
            f += ".csv";
        eLocal->setText(f);
    });
    connect(aLetolt, &QAction::triggered, this, [this] { Download(); });
    connect(aVagolap, &QAction::triggered, this, [this] { FromClipboard(); });
    aVagolap->setEnabled(!customers);
    connect(aImport, &QAction::triggered, this, [this] { RunImport(true); });
    connect(aSugo, &QAction::triggered, this, [this] {
        QUrl url(TIniFile(IniPath).ReadString("Services", "HelpUrl", QString()).trimmed());
        // With a missing or malformed HelpUrl, or one that is not https, the help action does
        // nothing and gives no message.
        if (!url.isValid() || url.scheme().toLower() != QLatin1String("https") || url.host().isEmpty())
            return;
        QString path = url.path();
        // The slash keeps the page a separate segment: /docs becomes /docs/prgdocs/index.php, not
        // /docsprgdocs/index.php.
        if (!path.endsWith(u'/'))
            path += u'/';
        url.setPath(path + QStringLiteral("prgdocs/index.php"));
        url.setQuery(m_customers ? QStringLiteral("prg=3&fejezet=7&alfejezet=2") : QStringLiteral("prg=3&fejezet=7&alfejezet=1"));
        PlatformOpenLink(url);
    });
    connect(aBezar, &QAction::triggered, this, &QDialog::accept);
    // Needed once by hand, as rbLokalis was checked before the signal was connected.
    accessChanged();
    InstallDialogHabits(this, TFormPlacement::Position);
    resize(900, 600);
}

void Tfrm_TorzsImport::accessChanged()
{
    const bool http = rbHttp->isChecked();
    aLetolt->setEnabled(http);
    aLetolt->setVisible(http);
    // The button does not follow the visibility of its action, so it is found by name and switched
    // separately.
    for (QPushButton *b : findChildren<QPushButton *>("bLetolt"))
        b->setVisible(http);
}

void Tfrm_TorzsImport::SetText(const QString &text)
{
    // Customers: repaired at once; articles when "UTF8" says so.
    Memo->setPlainText(m_customers || cbUtf8->isChecked() ? RepairUtf8Hungarian(text) : text);
    // Has to come after Memo is filled, since the header is read back from the editor.
    rebuildColumns();
}

// Works from the editor's current text and replaces the whole list, so ticks the user changed are
// lost. A text with a blank first line changes nothing: the earlier columns and ticks stay.
void Tfrm_TorzsImport::rebuildColumns()
{
    const QString text = Memo->toPlainText();
    if (text.isEmpty() || text.section(u'\n', 0, 0).trimmed().isEmpty())
        return;
    m_columns = ReadImportHeader(text);
    // Article ticks are checked against the table as soon as the text is loaded; for customers the
    // check waits until RunImport.
    if (!m_customers)
        CheckImportTicks(m_columns, ImportTableColumns("cikkszam"), "cikkszam");
    lbMezok->clear();
    for (const TImportColumn &c : m_columns) {
        auto *it = new QListWidgetItem(QStringLiteral("[%1]").arg(c.Name), lbMezok);
        it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
        it->setCheckState(c.Ticked ? Qt::Checked : Qt::Unchecked);
    }
}

// Merges the user's ticks into a copy by row index; m_columns keeps the ticks it got when the
// header was read. The double bound covers a list shorter than the columns, whose remaining
// entries keep their own ticks.
QList<TImportColumn> Tfrm_TorzsImport::Columns() const
{
    QList<TImportColumn> cols = m_columns;
    for (int i = 0; i < cols.size() && i < lbMezok->count(); ++i)
        cols[i].Ticked = lbMezok->item(i)->checkState() == Qt::Checked;
    return cols;
}

void Tfrm_TorzsImport::LoadFile()
{
    // An exception while reading skips SetText, so the editor keeps its previous text.
    try {
        // ReadImportTextFile takes valid UTF-8 as such and anything else as Windows-1250.
        SetText(ReadImportTextFile(eLocFile->text().trimmed()));
    } catch (const std::exception &e) {
        ShowErrorBox(QString::fromUtf8(e.what()), this);
        return;
    }
}

// Checks the address, saves the file under the path in eLocal, then copies that path to eLocFile
// and goes on through LoadFile, so a downloaded file is read exactly like a local one.
void Tfrm_TorzsImport::Download()
{
    const QUrl url(eHttp->text().trimmed());
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        ShowErrorBox(QStringLiteral("Csak http vagy https cím tölthető le: %1").arg(eHttp->text()), this);
        return;
    }
    // The empty path is tested first, so no download starts without a target; both cases end in
    // the same message.
    if (eLocal->text().trimmed().isEmpty() || !DownloadUrlToFile(url.toString(), eLocal->text().trimmed())) {
        ShowErrorBox(QStringLiteral("A file letöltése nem sikerült: %1").arg(eHttp->text()), this);
        return;
    }
    eLocFile->setText(eLocal->text().trimmed());
    LoadFile();
    ShowInfoBoxTr("File letöltés kész.", this);
}

void Tfrm_TorzsImport::FromClipboard()
{
    // The editor's text no longer belongs to a file. ShowArticleImport stores this field on
    // closing, so after a paste the next opening has no file to load by itself.
    eLocFile->clear();
    lbMezok->clear();
    m_columns.clear();
    SetText(QApplication::clipboard()->text());
}

TImportResult Tfrm_TorzsImport::RunImport(bool show)
{
    // The current directory belongs to the whole process, so the change outlasts the import.
    QDir::setCurrent(DataDir);
    TImportOptions o;
    o.Table = m_customers ? "ugyfel" : "cikkszam";
    o.KeyColumn = m_customers ? "ugyfelkod" : "cikkszam";
    o.StopOnRefusedRow = m_customers;
    if (m_customers)
        o.Method = cbCsakUj->isChecked() ? TImportMethod::OnlyNew : TImportMethod::LoadAndUpdate;
    else
        o.Method = rbCsakUj->isChecked()        ? TImportMethod::OnlyNew
                   : rbCsakMeglevo->isChecked() ? TImportMethod::OnlyExisting
                                                : TImportMethod::LoadAndUpdate;
    QList<TImportColumn> cols = Columns();
    // Checked again because the user may have changed ticks since loading. The loop below carries
    // refused ticks back to the list, so it shows the columns really used; it only removes ticks
    // and does not set any.
    CheckImportTicks(cols, ImportTableColumns(o.Table), o.Table);
    for (int i = 0; i < cols.size() && i < lbMezok->count(); ++i)
        if (!cols[i].Ticked)
            lbMezok->item(i)->setCheckState(Qt::Unchecked);
    // Covers a box that was ticked after the text had been loaded.
    if (cbUtf8->isChecked())
        Memo->setPlainText(RepairUtf8Hungarian(Memo->toPlainText()));
    TImportResult r = RunMasterImport(Memo->toPlainText(), cols, o, [this](int line, int total) {
        // The maximum is kept at 1 or more, because a QProgressBar with the range 0 to 0 turns
        // into a busy indicator. A total of 500 gives 499, a total of 1 gives 1.
        ProgressBar1->setMaximum(std::max(1, total - 1));
        ProgressBar1->setValue(line);
        // Lets the window repaint at every tenth line. User input is held back, so a click can't
        // start a second import or close the dialog while this one runs.
        if (line % 10 == 0)
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    ProgressBar1->setValue(0);
    if (!show)
        return r;
    // A stop message with this beginning is shown alone, for both kinds, in place of the report.
    if (!r.StopMessage.isEmpty() && r.StopMessage.startsWith(QLatin1String("Nem található"))) {
        ShowErrorBoxTr(r.StopMessage, this);
        return r;
    }
    if (!m_customers) {
        QStringList lines = ArticleImportReport(r);
        if (!r.StopMessage.isEmpty())
            lines << QString() << r.StopMessage;
        EditMemoLines("Eredmény", lines, QString(), false, false);
    } else if (!r.StopMessage.isEmpty()) {
        // Customers see a message only when the import stopped; a run to the end shows none.
        ShowErrorBox(QStringLiteral("Az import megállt.\n%1").arg(r.StopMessage), this);
    }
    return r;
}

void ShowCustomerImport()
{
    if (Beall.UserRights.ReadOnly) {
        ShowErrorBox("Nincs jogosultság a művelethez.");
        return;
    }
    Tfrm_TorzsImport f(true, QApplication::activeWindow());
    TranslateForm(&f);
    f.exec();
}

void ShowArticleImport()
{
    // A reference to the shared settings: the three fields are filled from it and written back
    // after exec, however the dialog was closed, so the next opening starts with them.
    TWorkstationSettings &w = Beall.WorkstationSettings;
    Tfrm_TorzsImport f(false, QApplication::activeWindow());
    f.eLocFile->setText(w.CF_locfile);
    f.eHttp->setText(w.CF_http);
    f.eLocal->setText(w.CF_local);
    f.rbVesszo->setChecked(true);
    // The last file is loaded in advance only if it still exists, so a moved or deleted one causes
    // no error box on opening.
    if (!w.CF_locfile.isEmpty() && QFileInfo(w.CF_locfile).isFile())
        f.LoadFile();
    TranslateForm(&f);
    f.exec();
    w.CF_locfile = f.eLocFile->text();
    w.CF_http = f.eHttp->text();
    w.CF_local = f.eLocal->text();
}
