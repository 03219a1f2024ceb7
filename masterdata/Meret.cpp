/*
 * Lists the article sizes of the vw_meret view in a modal dialog where rows can be searched,
 * sorted, copied, added, edited and deleted, and where one row can be chosen in pick mode.
 * PickArticleSize drives it: Setup fixes the base condition and the mode, OpenList runs the query,
 * and after exec the chosen row is read from the still open dataset. The SQL text in Qry is the
 * shared state: searching rewrites its condition, sorting its order, and both reopen through
 * OpenList. Each reopening leads to afterOpen, which arranges the grid columns again.
 */
#include "masterdata/Meret.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/Meret_Szerkeszt.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The three lists run in parallel: the same index in each means the same grid column. The shares
// add up to 100, so a column added here needs a title and a share taken from the others.
const QStringList GridFields = {"cikkszam", "cikkszam_nev", "meret", "vonalkod", "db"};
const QStringList GridTitles = {"Cikkszám", "Megnevezés", "Méret", "Vonalkód", "Készlet"};
const QList<double> GridShares = {20, 30, 15, 25, 10};
// SetWhere and SetOrderBy give back one text; it is cut at this line break to become the line list
// of Qry->SQL again.
const QString Crlf = QStringLiteral("\r\n");
} // namespace

Tfrm_Meret::Tfrm_Meret(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Meret");
    setWindowTitle("Méret választás");
    resize(640, 420);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT * FROM vw_meret", "WHERE cikkszam <> ''", "ORDER BY cikkszam, meret;"};
    Model = new TDataSetModel(Qry, this);

    auto *lay = new QVBoxLayout(this);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    // The action is added to the dialog itself, so its window shortcut works whichever child has
    // the focus. aOK gets an empty key because Enter reaches it through eventFilter.
    auto act = [this](const char *name, const QString &caption, const QKeySequence &key) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        return a;
    };
    aFrissit = act("aFrissit", "Frissít", QKeySequence(Qt::Key_F5));
    aMasol = act("aMasol", "Másol", QKeySequence(Qt::CTRL | Qt::Key_C));
    aUj = act("aUj", "Új", QKeySequence(Qt::Key_Insert));
    aSzerkeszt = act("aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2));
    aTorol = act("aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete));
    aOK = act("aOK", "OK", QKeySequence());
    aMegsem = act("aMegsem", "Mégsem", QKeySequence(Qt::Key_Escape));
    // aMasol has no button here; it is reached by Ctrl+C and through the actions of the grid.
    for (QAction *a : {aFrissit, aUj, aSzerkeszt, aTorol, aOK, aMegsem})
        ToolBar1->addAction(a);
    lay->addWidget(ToolBar1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName("Edit1");
    lay->addWidget(Edit1);
    DBGrid1 = NewPickerGrid(this, Model, Qry);
    for (QAction *a : {aFrissit, aMasol, aUj, aSzerkeszt, aTorol, aOK, aMegsem})
        DBGrid1->addAction(a);
    lay->addWidget(DBGrid1, 1);
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    Panel0 = new QLabel(this);
    StatusBar1->addWidget(Panel0, 1);
    lay->addWidget(StatusBar1);

    connect(aFrissit, &QAction::triggered, this, [this] { record("aFrissit"); FrissitClick(); });
    connect(aMasol, &QAction::triggered, this, [this] { record("aMasol"); MasolClick(); });
    connect(aUj, &QAction::triggered, this, [this] { record("aUj"); UjClick(); });
    connect(aSzerkeszt, &QAction::triggered, this, [this] { record("aSzerkeszt"); SzerkesztClick(); });
    connect(aTorol, &QAction::triggered, this, [this] { record("aTorol"); TorolClick(); });
    connect(aOK, &QAction::triggered, this, [this] { record("aOK"); OKClick(); });
    connect(aMegsem, &QAction::triggered, this, [this] { record("aMegsem"); reject(); });
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_Meret::SearchChanged);
    // A double click chooses the row in pick mode and edits it otherwise. OKClick is called
    // directly, so a disabled aOK would not hold it back.
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] {
        if (Pick) {
            record("aOK");
            OKClick();
        } else {
            record("aSzerkeszt");
            SzerkesztClick();
        }
    });
    // The clicked column is remembered for MasolClick; until the first click the sort column
    // stands in for it.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (TField *f = Model->FieldAt(i.column()))
            CopyColumn = f->FieldName;
    });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    connect(Qry, &TDataSet::AfterOpen, this, &Tfrm_Meret::afterOpen);
    // Keeps the grid selection on the dataset's record. RecNo counts from 1 and model rows from 0,
    // so record 5 selects row 4. The comparison leaves a grid that is already there alone, and
    // std::max turns the column -1 of a grid without a current cell into 0.
    connect(Qry, &TDataSet::AfterScroll, this, [this] {
        Panel0->setText(RecordCountText(*Qry));
        if (Qry->Active() && !Qry->IsEmpty() && DBGrid1->currentIndex().row() != Qry->RecNo() - 1)
            DBGrid1->setCurrentIndex(Model->index(Qry->RecNo() - 1, std::max(0, DBGrid1->currentIndex().column())));
    });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
}

// Runs before the handler, so LastAction already names the action while it works, for example
// "frm_Meret.aUj".
void Tfrm_Meret::record(const char *action)
{
    LastAction = objectName() + u'.' + QString::fromLatin1(action);
}

// Only rewrites the SQL text and the mode, so it has to come before OpenList. The condition starts
// with a term that is true for every row, which lets the article code, and later the search words,
// simply be appended.
void Tfrm_Meret::Setup(const QString &code, bool pick)
{
    SortField = QStringLiteral("cikkszam, meret");
    BaseCondition = QStringLiteral("(1 = 1)");
    if (!code.isEmpty())
        BaseCondition += QStringLiteral(" AND (cikkszam = %1)").arg(VarToSqlStr(code));
    Qry->SQL = SetWhere(Qry->SQL, BaseCondition).split(Crlf);
    Pick = pick;
    aOK->setEnabled(pick);
    aOK->setVisible(pick);
}

// Runs after every opening, which includes each change of the search text. SortField must
// therefore be up to date before OpenList is called. The initial order "cikkszam, meret" names two
// columns, so cikkszam is the one highlighted for it.
void Tfrm_Meret::afterOpen()
{
    if (TField *f = Qry->FindField("db"))
        f->DisplayFormat = Beall.ProgramSettings.formatdb;
    ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
    HighlightGridColumnByField(DBGrid1, SortField == QLatin1String("cikkszam, meret") ? QStringLiteral("cikkszam")
                                                                                      : SortField);
    WidenPickerForColumns(this, DBGrid1, Model, GridFields, GridShares, 44);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
    Panel0->setText(RecordCountText(*Qry));
}

// LastSql is set before Open, so it already holds the statement if the opening fails.
void Tfrm_Meret::OpenList()
{
    Qry->Close();
    LastSql = Qry->SqlText();
    Qry->Open();
}

bool Tfrm_Meret::HasRow() const
{
    return Qry->Active() && !Qry->IsEmpty();
}

// Gives an empty text when there is no row, so callers may ask without testing HasRow first.
QString Tfrm_Meret::Current(const QString &field) const
{
    return HasRow() ? Qry->FieldByName(field)->AsString() : QString();
}

// Builds the condition from BaseCondition and not from the present WHERE, so filters do not pile
// up: after "ab" and then "abc" only the filter for "abc" applies, while the restriction to the
// article set by Setup stays.
void Tfrm_Meret::SearchChanged(const QString &text)
{
    Qry->SQL = SetWhere(Qry->SQL, BaseCondition + BuildLiteralWordFilter("cikkszam;meret;vonalkod", text, true))
                   .split(Crlf);
    OpenList();
    // The initial two-column order is no single column to position in.
    if (!text.isEmpty() && !SortField.contains(u','))
        Qry->Locate(SortField, text, loCaseInsensitive | loPartialKey);
}

// SortField changes before OpenList because afterOpen reads it for the highlighting. The focus
// goes back to the search box so that typing can continue after a click on a title.
void Tfrm_Meret::SortBy(const QString &field)
{
    Qry->SQL = SetOrderBy(Qry->SQL, field).split(Crlf);
    SortField = field;
    OpenList();
    HighlightGridColumnByField(DBGrid1, field);
    Edit1->setFocus(Qt::OtherFocusReason);
}

// The key must be passed in by value of an earlier read, since reopening loses the current
// position. The row is found again only if it passes the filter in force.
void Tfrm_Meret::reloadOn(const QString &code, const QString &size)
{
    OpenList();
    Qry->Locate("cikkszam;meret", QVariantList{code, size}, loNone);
}

void Tfrm_Meret::FrissitClick()
{
    const QString code = Current("cikkszam"), size = Current("meret");
    reloadOn(code, size);
}

// Ctrl+C is a shortcut of the whole window, so the search box's own copying is done here when it
// has the focus. In the grid the order of choice is the clicked column, then the sort column, then
// cikkszam when the sort names two columns.
void Tfrm_Meret::MasolClick()
{
    if (Edit1->hasFocus()) {
        QApplication::clipboard()->setText(Edit1->selectedText());
        return;
    }
    QString col = CopyColumn;
    if (col.isEmpty())
        col = SortField.contains(u',') ? QStringLiteral("cikkszam") : SortField;
    if (HasRow() && Qry->FindField(col))
        QApplication::clipboard()->setText(Qry->FieldByName(col)->AsString());
}

// On an empty list the code is empty too, and EditArticleSize then asks for the article first.
void Tfrm_Meret::UjClick()
{
    const QString code = Current("cikkszam");
    const QString size = EditArticleSize(code, QString());
    if (!size.isEmpty())
        reloadOn(code, size);
}

// The list is positioned on the returned size, not on the former one, because the edit may have
// renamed it.
void Tfrm_Meret::SzerkesztClick()
{
    if (!HasRow())
        return;
    const QString code = Current("cikkszam");
    const QString size = EditArticleSize(code, Current("meret"));
    if (!size.isEmpty())
        reloadOn(code, size);
}

void Tfrm_Meret::TorolClick()
{
    if (!CheckNotReadOnly())
        return;
    if (!HasRow())
        return;
    // Stock other than zero blocks the deletion, a negative one included: -1 stops it just as 1
    // does.
    if (Qry->FieldByName("db")->AsFloat() != 0) {
        ShowErrorBox("Ebből a méretből még van készlet.", this);
        return;
    }
    if (!AskYesNo("Valóban töröljem a sort?", "Megerősítés", this))
        return;
    ExecSql(QStringLiteral("DELETE FROM meret WHERE (cikkszam = %1) AND (meret = %2);")
                .arg(VarToSqlStr(Current("cikkszam")), VarToSqlStr(Current("meret"))));
    OpenList();
}

// The Pick test is needed here because eventFilter calls this on Enter in the plain list as well,
// where it must do nothing.
void Tfrm_Meret::OKClick()
{
    if (Pick && HasRow())
        accept();
}

void Tfrm_Meret::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ApplyFormFont(this);
    TranslateForm(this);
    Edit1->setFocus(Qt::OtherFocusReason);
}

// The column widths are derived from shares, so they are worked out again for each new size.
void Tfrm_Meret::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    SizeGridColumns(DBGrid1, Model, GridFields, GridShares, 44);
}

// Enter is swallowed in both modes, so neither the grid nor QDialog acts on it as well. Enter with
// Ctrl held goes on to the checks below.
bool Tfrm_Meret::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        if (enter && !(k->modifiers() & Qt::ControlModifier)) {
            record("aOK");
            OKClick();
            return true;
        }
        if (SearchGridKey(o, k, Edit1, DBGrid1))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// rec is written only after an accepted choice in pick mode. The fields are read from the open
// dataset, so Qry is closed last.
QString PickArticleSize(const QString &code, TMeret &rec, bool pick)
{
    Tfrm_Meret f(qApp->activeWindow());
    f.Setup(code, pick);
    f.OpenList();
    QString result;
    if (f.exec() == QDialog::Accepted && pick && f.HasRow()) {
        rec.cikkszam = f.Current("cikkszam");
        rec.meret = f.Current("meret");
        rec.vonalkod = f.Current("vonalkod");
        rec.db = f.Qry->FieldByName("db")->AsFloat();
        result = rec.meret;
    }
    f.Qry->Close();
    return result;
}

QString PickArticleSizeText(const QString &code, bool pick)
{
    TMeret rec;
    return PickArticleSize(code, rec, pick);
}
