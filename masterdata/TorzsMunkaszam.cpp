/*
 * Lists, edits, closes and prints job numbers, and keeps the documents attached to each of them.
 * The free functions at the end are the entry points: each builds its window or report on the
 * stack and runs it, so nothing outlives the call. The list reads the view vw_munkaszam while
 * closing writes to the table munkaszam, which is why the list is reloaded afterwards. The
 * open-only switch of the list also decides what its print entries contain. In the editor the
 * customer is written into the row by hand, because its edit shows a name while the row holds a
 * number.
 */
#include "masterdata/TorzsMunkaszam.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NyomValaszt.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/GridHtmlExport.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/ProcessStart.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

Tfrm_TorzsMunkaszam::Tfrm_TorzsMunkaszam(bool pick, int customer, QWidget *parent)
    : TTorzsLista("frm_TorzsMunkaszam", "Munkaszámok", parent)
{
    TableName = "munkaszam";
    KeyField = "munkaszam";
    TextKey = true;
    SoftDelete = true;
    // -1 leaves the condition empty. Customer 12 gives " AND (ugyfel = 12)"; the leading AND means
    // it can only follow another condition.
    if (customer != -1)
        m_customerCondition = " AND (ugyfel = " + VarIntToStr(customer) + ")";
    SearchColumns = "munkaszam;munkaszam_nev;ugyfel_nev;szerzodes";
    SortColumn = "munkaszam";
    RightsNew = RightsEdit = rnBoth;
    RightsDelete = rnNotReadOnly;
    PickMode = pick;
    Columns = {{"munkaszam", "Munkaszám", 20},
               {"munkaszam_nev", "Megnevezés", 25},
               {"ugyfel_nev", "Ügyfél", 30},
               {"szerzodes", "Szerződés", 10},
               {"dat_lezar", "Lezárás", 15}};
    ColumnMargin = 44;
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM vw_munkaszam", "WHERE (lezarva = 'N')", "ORDER BY munkaszam;"};
    BindDataSet(q);

    // Each action is added to the grid as well as to the form, so it also belongs to the grid's
    // own actions.
    auto add = [this](const char *name, const QString &text, const QKeySequence &key, std::function<void()> fn) {
        QAction *a = AddFormAction(this, name, text, key, std::move(fn));
        DBGrid1->addAction(a);
        return a;
    };
    // The handler captures this rather than the action, because aSzur gets its value only after
    // add has returned.
    aSzur = add("aSzur", "Csak élő", QKeySequence(Qt::Key_F5), [this] { SetOnlyOpen(aSzur->isChecked()); });
    aSzur->setCheckable(true);
    aLezar = add("aLezar", "Lezár", QKeySequence(), [this] { LezarClick(); });
    aLezar->setToolTip("Munkaszám lezárása");
    aCsatolt = add("aCsatolt", "Csatolt", QKeySequence(), [this] { CsatoltClick(); });
    aCsatolt->setToolTip("Csatolt dokumentumok");
    // Both print entries read the switch at the moment of the click: checked prints the open jobs
    // only.
    aNyomtat = add("aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P),
                   [this] { PrintJobNumbers(aSzur->isChecked(), true); });
    aNyomtatKep = add("aNyomtatKep", "Nyomtatási kép", QKeySequence(Qt::CTRL | Qt::Key_K),
                      [this] { PrintJobNumbers(aSzur->isChecked(), false); });
    aExcelbe = add("aExcelbe", "Excelbe", QKeySequence(Qt::CTRL | Qt::Key_W),
                   [this] { ExportDataSet(*Qry, "Munkaszámok.csv", false); });
    aHtml = add("aHtml", "HTML export", QKeySequence(Qt::CTRL | Qt::Key_H),
                [this] { ExportGridToHtml(DBGrid1, windowTitle()); });
    // The print button drops down the print and export entries.
    auto *menu = new QMenu(this);
    for (QAction *a : {aNyomtat, aNyomtatKep, aExcelbe, aHtml})
        menu->addAction(a);
    auto *printButton = new QToolButton(ToolBar1);
    printButton->setObjectName("bNyomtat");
    // The default action supplies the button's text and click, so a plain click prints at once and
    // only the arrow opens the menu.
    printButton->setDefaultAction(aNyomtat);
    printButton->setMenu(menu);
    printButton->setPopupMode(QToolButton::MenuButtonPopup);
    // If the separator were not found, value(-1) would give a null action and Qt would append at
    // the end. Inserting everything before the same action keeps the order of the calls below.
    QAction *first = ToolBar1->actions().value(ToolBar1->actions().indexOf(SepElfogad));
    ToolBar1->insertAction(first, aSzur);
    ToolBar1->insertAction(first, aLezar);
    ToolBar1->insertAction(first, aCsatolt);
    ToolBar1->insertWidget(first, printButton);
    aSzur->setChecked(true);
    // Set here to agree with the switch just checked and with the WHERE line of the query above.
    BaseCondition = "(lezarva = 'N')" + m_customerCondition;
    TranslateForm(this);
}

// Rebuilds the base condition, repeats the search with the text already typed and tries to stand
// on the same row again. Switched off, the condition is (1 = 1) rather than empty, because the
// customer part starts with AND: customer 12 gives "(1 = 1) AND (ugyfel = 12)".
void Tfrm_TorzsMunkaszam::SetOnlyOpen(bool on)
{
    // The switch's own handler passes its current state, so this matters only for a caller that
    // asks for the other state.
    if (aSzur->isChecked() != on)
        aSzur->setChecked(on);
    BaseCondition = (on ? QStringLiteral("(lezarva = 'N')") : QStringLiteral("(1 = 1)")) + m_customerCondition;
    // Must be read before the search changes the rows. A closed job may no longer be in the list
    // after switching to open only, and then there is nothing to return to.
    const QVariant key = CurrentKey();
    Search(Edit1->text());
    if (key.isValid() && !key.isNull())
        Qry->Locate(KeyField, key);
}

// Needs a current row, the right to write and a yes, tested in that order. The flag and the
// closing date go out in one statement, so one is not written without the other; the date is the
// database server's.
void Tfrm_TorzsMunkaszam::LezarClick()
{
    if (!HasRow()) {
        ShowError(NoChooseRowText);
        return;
    }
    if (!CheckNeed(rnNotReadOnly))
        return;
    if (!AskYesNo("Valóban lezárjam a munkaszámot?", "Megerősítés", this))
        return;
    ExecSql("UPDATE munkaszam SET lezarva = 'I',dat_lezar = CURDATE() WHERE munkaszam = " + VarToSqlStr(CurrentKey()) +
            ";");
    // The job just closed no longer meets the open-only condition; with the switch off it still
    // belongs to the list.
    Reload(CurrentKey());
}

void Tfrm_TorzsMunkaszam::CsatoltClick()
{
    if (!HasRow()) {
        ShowError(NoChooseRowText);
        return;
    }
    ShowJobDocuments(CurrentKey().toString());
}

// A null key becomes an empty text, which the editor takes as a new job. An empty result means
// cancelled and is passed on as an invalid value.
QVariant Tfrm_TorzsMunkaszam::EditRecord(const QVariant &key)
{
    const QString saved = EditJobNumber(key.toString());
    return saved.isEmpty() ? QVariant() : QVariant(saved);
}

// The order matters: the controls are bound first, then the row is opened, a new row gets its
// defaults, and only then does LoadFields bring the values to the screen.
Tfrm_TorzsMunkaszam_Szerkeszt::Tfrm_TorzsMunkaszam_Szerkeszt(const QString &jobNumber, QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsMunkaszam_Szerkeszt", "Munkaszámok szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorPrefix = "Hiba a mentés közben: ";
    eMunkaszam = AddEdit("Munkaszám", "munkaszam", "eMunkaszam", false, true);
    eMunkaszam->setMaxLength(20);
    AddEdit("Név", "munkaszam_nev", "eMunkaszamNev")->setMaxLength(50);
    AddMemo("Leírás", "megjegyzes", "mMegjegyzes");
    // The customer row is put together by hand, since its edit is bound to no field; SetCustomer
    // and the end of this constructor fill it.
    auto *row = new QWidget(this);
    auto *rl = new QHBoxLayout(row);
    rl->setContentsMargins(0, 0, 0, 0);
    eUgyfel = new QLineEdit(row);
    eUgyfel->setObjectName("eUgyfel");
    eUgyfel->setReadOnly(true);
    bUgyfel = new QToolButton(row);
    bUgyfel->setObjectName("bUgyfel");
    bUgyfel->setText("...");
    rl->addWidget(eUgyfel, 1);
    rl->addWidget(bUgyfel);
    Form->addRow("Ügyfél", row);
    connect(bUgyfel, &QToolButton::clicked, this, [this] { UgyfelClick(); });
    eSzerzodes = AddEdit("Szerződés szám", "szerzodes", "eSzerzodes");
    eSzerzodes->setMaxLength(20);
    // For display only: closing is done from the list, which also writes the closing date.
    AddCheck("Lezárva", "lezarva", "cLezarva")->setEnabled(false);
    OpenOwn("munkaszam", "munkaszam", jobNumber);
    if (IsNew()) {
        SetDefault("lezarva", "N");
        // the day the job came in, printed on the list
        SetDefault("datum", QDate::currentDate());
    }
    LoadFields();
    // A missing customer counts as 0, and for 0 or less the name stays empty without a lookup.
    const int customer = Data->FieldByName("ugyfel")->IsNull() ? 0 : Data->FieldByName("ugyfel")->AsInteger();
    eUgyfel->setText(customer > 0 ? SelectNameById(customer, "ugyfel") : QString());
    TranslateForm(this);
}

// Row and edit must change together, because no binding keeps them in step.
void Tfrm_TorzsMunkaszam_Szerkeszt::SetCustomer(int customer, const QString &name)
{
    Data->FieldByName("ugyfel")->SetValue(customer);
    eUgyfel->setText(name);
}

void Tfrm_TorzsMunkaszam_Szerkeszt::UgyfelClick()
{
    QString name;
    const int customer = PickCustomer(-1, true, name);
    // Zero or a negative number means that nobody was picked, and the job keeps the customer it
    // had.
    if (customer <= 0)
        return;
    SetCustomer(customer, name);
    eSzerzodes->setFocus();
}

// Looks at the typed text, not at the row, and treats blanks alone as empty. On refusal the focus
// goes back to the field.
bool Tfrm_TorzsMunkaszam_Szerkeszt::Validate()
{
    if (!eMunkaszam->text().trimmed().isEmpty())
        return true;
    ShowErrorBox("A munkaszám nem lehet üres.", this);
    eMunkaszam->setFocus();
    return false;
}

// For example " ab-12 " is stored as "AB-12".
void Tfrm_TorzsMunkaszam_Szerkeszt::BeforeSave()
{
    // Job numbers are kept in capitals, however they were typed.
    TField *f = Data->FieldByName("munkaszam");
    f->SetValue(f->AsString().trimmed().toUpper());
}

// A list bound to one job through BaseCondition. Searching, title sorting and editing are switched
// off, so rows can only be added, opened or deleted.
Tfrm_MSzamDok::Tfrm_MSzamDok(const QString &jobNumber, QWidget *parent)
    : TTorzsLista("frm_MSzamDok", "Munkaszámhoz csatolt dokumentumok", parent), JobNumber(jobNumber)
{
    TableName = "mszam_dok";
    KeyField = "mszam_dok";
    BaseCondition = "(munkaszam = " + VarToSqlStr(jobNumber) + ")";
    SortColumn = "mszam_dok";
    TitleSorts = false;
    HasEdit = false;
    RightsNew = RightsDelete = rnNotReadOnly;
    Columns = {{"doknev_rovid", "Dokumentum", 80}, {"datum", "Dátum", 20}};
    ColumnMargin = 44;
    Panel1->setText(jobNumber + "  ");
    Edit1->setVisible(false);
    aUj->setText("Új dokumentum");
    aKeres->setVisible(false);
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM mszam_dok", "WHERE munkaszam = ''", "ORDER BY mszam_dok;"};
    BindDataSet(q);
    aMegnyit = AddFormAction(this, "aMegnyit", "Megnyit", QKeySequence(Qt::Key_F5), [this] { MegnyitClick(); });
    ToolBar1->insertAction(SepElfogad, aMegnyit);
    DBGrid1->addAction(aMegnyit);
    // The present position serves as the starting value, and the destructor saves the position
    // under the same object name.
    int left = x(), top = y();
    LoadFormPos(objectName(), left, top);
    move(left, top);
    TranslateForm(this);
}

Tfrm_MSzamDok::~Tfrm_MSzamDok() { SaveFormPos(objectName(), x(), y()); }

// Stores the full path in doknev and the bare file name in doknev_rovid for the list:
// "/docs/a/plan.pdf" is shown as "plan.pdf". The highest key of this job is returned as the key of
// the new row.
QVariant Tfrm_MSzamDok::Attach(const QString &path)
{
    ExecSql("INSERT INTO mszam_dok (munkaszam, doknev, doknev_rovid, datum) VALUES (" + VarToSqlStr(JobNumber) + "," +
            VarToSqlStr(path) + "," + VarToSqlStr(QFileInfo(path).fileName()) + ",CURDATE());");
    return SelectValue("SELECT MAX(mszam_dok) FROM mszam_dok WHERE munkaszam = " + VarToSqlStr(JobNumber) + ";");
}

// The key is ignored, since this list only adds. Cancelling the file dialog returns an invalid
// value and inserts nothing.
QVariant Tfrm_MSzamDok::EditRecord(const QVariant &)
{
    QFileDialog d(this, "Dokumentum csatolás");
    d.setObjectName("OpenDialog1");
    d.setNameFilter("Minden file (*.*)");
    d.setFileMode(QFileDialog::ExistingFile);
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return QVariant();
    return Attach(d.selectedFiles().constFirst());
}

void Tfrm_MSzamDok::MegnyitClick()
{
    const QString path = CurrentValue("doknev").toString();
    if (path.isEmpty())
        return;
    // A document, never a program: an attached executable is not run.
    PlatformOpenDocument(path);
}

// One column table drives both the header and the detail band, so captions and values share
// position and width. Each column starts 2 units after the previous one ends: 92 + 160 = 252, and
// the next begins at 254.
TqrMunkaszam::TqrMunkaszam() : TReportFrame(QStringLiteral("QrMunkaszam"), QStringLiteral("Munkaszámok nyomtatás")),
    Qry(new TQuery())
{
    Qry->setObjectName("Qry");
    SetMaster(Qry);
    TitleLabel()->Caption = QStringLiteral("Munkaszámok");
    const struct {
        const char *name, *caption, *field;
        double left, width;
    } cols[] = {{"Munkaszam", "Munkaszám", "munkaszam", 0, 90},
                {"MunkaszamNev", "Megnevezés", "munkaszam_nev", 92, 160},
                {"UgyfelNev", "Ügyfél", "ugyfel_nev", 254, 150},
                {"Datum", "Beérkezett", "datum", 406, 65},
                {"DatLezar", "Lezárás dátum", "dat_lezar", 473, 65}};
    TReportBand *head = PageHeader();
    const double top = HeaderTop + 2;
    head->Height = top + 16;
    for (const auto &c : cols)
        head->AddLabel(QStringLiteral("lbl") + c.name, QString::fromUtf8(c.caption), c.left, top, c.width)->Bold = true;
    head->AddLine("qrFejVonal", 0, top + 14, UsableWidth());
    TReportGroup *group = AddGroup(QStringLiteral("qrStatusz"), QStringLiteral("Qry.statusz"));
    group->Header->Height = 16;
    group->Header->AddField("qrStatuszNev", "statusz_nev", 0, 2, 200)->Bold = true;
    TReportBand *detail = Detail();
    detail->Height = 14;
    for (const auto &c : cols)
        detail->AddField(QStringLiteral("qr") + c.name, QString::fromLatin1(c.field), c.left, 1, c.width);
    TranslateReport(*this);
}

// The query was created without a parent, so the report has to delete it itself.
TqrMunkaszam::~TqrMunkaszam() { delete Qry; }

void TqrMunkaszam::OpenJobs(bool openOnly)
{
    Qry->Close();
    // grouped by status, so the status leads the order
    Qry->SQL = QStringList{"SELECT * FROM vw_munkaszam", "WHERE munkaszam <> ''",
                           "ORDER BY statusz, ugyfel_nev, munkaszam;"};
    Qry->Open();
    if (openOnly) {
        // Open jobs are selected by a filter on the opened rows, not in the SQL, and it is in
        // place before OpenOwner runs.
        Qry->SetFilter([](TDataSet &ds) { return ds.FieldByName("lezarva")->AsString() == QLatin1String("N"); });
        Qry->SetFiltered(true);
    }
    OpenOwner();
}

// The search options ask for a partial match regardless of case, so "ab" may land on "AB-12".
// Without pick the result is empty however the window was closed.
QString PickJobNumber(const QString &current, bool pick, int customer)
{
    Tfrm_TorzsMunkaszam f(pick, customer);
    if (!f.Run(current.isEmpty() ? QVariant() : QVariant(current), loCaseInsensitive | loPartialKey) || !pick)
        return QString();
    return f.CurrentKey().toString();
}

QString EditJobNumber(const QString &jobNumber)
{
    Tfrm_TorzsMunkaszam_Szerkeszt f(jobNumber);
    // A cancelled run needs no test of its own, because a null value converts to an empty text.
    return f.Run("munkaszam").toString();
}

void ShowJobDocuments(const QString &jobNumber)
{
    Tfrm_MSzamDok f(jobNumber);
    f.Run(QVariant());
}

void PrintJobNumbers(bool openOnly, bool print)
{
    TqrMunkaszam report;
    report.OpenJobs(openOnly);
    report.PrinterName = PrinterForReport(Beall.WorkstationSettings.OtherPrinter);
    if (print)
        report.Print();
    else
        report.Preview();
}
