/*
 * Searches customers by a text fragment on one page, lists the hits on a second and moves the
 * caller's dataset to the chosen one. ShowDetailedSearch sets Kind, the text and SearchOnShow
 * before exec, since showEvent and Search read them. Search builds the query through WhereLine and
 * turns to the results page; SortBy reopens the same query in another order. Button, double click
 * and Enter all end in choose, after which ChosenKey gives the key to locate.
 */
#include "masterdata/Keres.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QStringList SearchColumns = {"ugyfel_nev", "kapcsolat", "emil", "cim_varos", "cim_cim", "szla_varos", "szla_cim"};
const QStringList GridFields = {"ugyfel_nev", "kapcsolat"};
const QStringList GridTitles = {"ügyfél", "kapcsolattartó"};

// Letter by letter, so that a letter without a one-letter capital (ß) stays as the server keeps it.
QString upperLetters(const QString &text)
{
    QString out = text;
    // QChar::toUpper maps one character to one character: "Weiß" becomes "WEIß", where
    // QString::toUpper would give "WEISS".
    for (QChar &c : out)
        c = c.toUpper();
    return out;
}

// The window that shows the caller's list; else the program's main window.
QWidget *callerWindow(TDataSet *ds)
{
    // Climbs the parents from the dataset until it meets a widget, then takes that widget's
    // window. A null ds skips the loop.
    for (QObject *o = ds; o; o = o->parent())
        if (auto *w = qobject_cast<QWidget *>(o))
            return w->window();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    // Can be null when no window is active; PlaceAtBottomRight then leaves the dialog where it is.
    return QApplication::activeWindow();
}
} // namespace

Tfrm_Keres::Tfrm_Keres(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Keres");
    setWindowTitle("Részletes keresése");
    resize(460, 320);
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    // Not opened here. Kind still has its default at this point; Search builds the line again with
    // the Kind set by then.
    Qry->SQL = QStringList{"SELECT * FROM ugyfel", WhereLine(QString()), "ORDER BY ugyfel_nev;"};
    Model = new TDataSetModel(Qry, this);

    auto *lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    lay->addWidget(PageControl1);

    TabSheet1 = new QWidget(this);
    TabSheet1->setObjectName("TabSheet1");
    auto *l1 = new QVBoxLayout(TabSheet1);
    Label1 = new QLabel("Keresendő szöveg", TabSheet1);
    Label1->setObjectName("Label1");
    Edit1 = new QLineEdit(TabSheet1);
    Edit1->setObjectName("Edit1");
    Label1->setBuddy(Edit1);
    l1->addWidget(Label1);
    l1->addWidget(Edit1);
    l1->addStretch(1);
    bKeres = new QPushButton("Keres", TabSheet1);
    bKeres->setObjectName("bKeres");
    bBezar1 = new QPushButton("Bezár", TabSheet1);
    bBezar1->setObjectName("bBezar1");
    auto *r1 = new QHBoxLayout;
    r1->addStretch(1);
    r1->addWidget(bKeres);
    r1->addWidget(bBezar1);
    l1->addLayout(r1);
    PageControl1->addTab(TabSheet1, "Keresés");

    TabSheet2 = new QWidget(this);
    TabSheet2->setObjectName("TabSheet2");
    auto *l2 = new QVBoxLayout(TabSheet2);
    DBGrid1 = NewPickerGrid(TabSheet2, Model, Qry);
    l2->addWidget(DBGrid1, 1);
    bMegvan = new QPushButton("Megvan", TabSheet2);
    bMegvan->setObjectName("bMegvan");
    bMegvan->setEnabled(false);
    bBezar2 = new QPushButton("Bezár", TabSheet2);
    bBezar2->setObjectName("bBezar2");
    auto *r2 = new QHBoxLayout;
    r2->addStretch(1);
    r2->addWidget(bMegvan);
    r2->addWidget(bBezar2);
    l2->addLayout(r2);
    PageControl1->addTab(TabSheet2, "Eredmény");

    // Each page has its own default button; the close buttons never take Enter.
    for (QPushButton *b : {bBezar1, bBezar2})
        b->setAutoDefault(false);
    // Called by hand because the signal is connected only on the next line, so the first page
    // would otherwise have no default button set.
    pageChanged(0);
    connect(PageControl1, &QTabWidget::currentChanged, this, &Tfrm_Keres::pageChanged);
    connect(bKeres, &QPushButton::clicked, this, &Tfrm_Keres::Search);
    connect(bBezar1, &QPushButton::clicked, this, &QDialog::reject);
    connect(bBezar2, &QPushButton::clicked, this, &QDialog::reject);
    connect(bMegvan, &QPushButton::clicked, this, &Tfrm_Keres::choose);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, &Tfrm_Keres::choose);
    // The grid keeps Enter from the default button; here it means "Megvan".
    DBGrid1->installEventFilter(this);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    // Runs after each opening, so the column order, titles and width are set again after every
    // search and every sort.
    connect(Qry, &TDataSet::AfterOpen, this, [this] {
        ArrangeGridColumns(DBGrid1, Model, GridFields, GridTitles);
        // The results page may still be hidden, so its grid's width is not known yet: the dialog's is.
        DBGrid1->setColumnWidth(Model->ColumnOf("ugyfel_nev"), width() / 2);
    });

    ApplyFormFont(this);
    InstallFocusColour(this);
    TranslateForm(this);
    Edit1->setFocus();
}

void Tfrm_Keres::pageChanged(int page)
{
    bKeres->setDefault(page == 0);
    bMegvan->setDefault(page == 1);
}

// The extra brackets hold the OR chain together, so the deletion and kind conditions apply to
// every alternative. For "kis" each of the seven columns is compared in capitals with a pattern
// made from KIS. A Kind other than 1 selects vevo='N'.
QString Tfrm_Keres::WhereLine(const QString &text) const
{
    const QString pattern = LikeContainsLiteral(upperLetters(text));
    QStringList conds;
    for (const QString &c : SearchColumns)
        conds << QStringLiteral("UPPER(%1) LIKE %2").arg(c, pattern);
    return QStringLiteral("WHERE ((") + conds.join(QStringLiteral(") OR (")) + QStringLiteral("))") +
           QStringLiteral(" AND (torolve = 'N')") +
           (Kind == 1 ? QStringLiteral(" AND (vevo='I')") : QStringLiteral(" AND (vevo='N')"));
}

bool Tfrm_Keres::Search()
{
    Qry->Close();
    Qry->SQL = QStringList{"SELECT * FROM ugyfel", WhereLine(Edit1->text()), "ORDER BY ugyfel_nev;"};
    // Recorded before opening, so a statement that fails in Open is already in LastSql.
    LastSql = Qry->SqlText();
    Qry->Open();
    const bool found = !Qry->IsEmpty();
    bMegvan->setEnabled(found);
    if (!found) {
        // The dialog stays on its current page with the choose button disabled, so the text can be
        // changed and tried again.
        ShowErrorBox("Nincs ilyen sor, keresés sikertelen", this);
        return false;
    }
    // Turning the page also runs pageChanged, which makes bMegvan the default button; with the
    // first row current, Enter can choose at once.
    PageControl1->setCurrentWidget(TabSheet2);
    DBGrid1->setCurrentIndex(Model->index(0, 0));
    DBGrid1->setFocus();
    return true;
}

void Tfrm_Keres::SortBy(const QString &fieldName)
{
    // The name may belong to a field that closing the query frees.
    const QString field = fieldName;
    Qry->Close();
    // Only the last line is exchanged, so the WHERE line of the last search stays in force. ORDER
    // BY must therefore remain the last entry of SQL. A click on the contact column gives "ORDER
    // BY kapcsolat;".
    Qry->SQL.last() = QStringLiteral("ORDER BY %1;").arg(field);
    LastSql = Qry->SqlText();
    Qry->Open();
    bMegvan->setEnabled(!Qry->IsEmpty());
    if (!Qry->IsEmpty())
        DBGrid1->setCurrentIndex(Model->index(0, 0));
}

// Reads the query's current record, not the grid's selection, so it is valid only while the query
// is open.
int Tfrm_Keres::ChosenKey() const
{
    if (!Qry->Active() || Qry->IsEmpty())
        return -1;
    return Qry->FieldByName("ugyfel")->AsInteger();
}

// Without a chosen row nothing happens and the dialog stays open.
void Tfrm_Keres::choose()
{
    if (ChosenKey() >= 0)
        accept();
}

bool Tfrm_Keres::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        // Enter together with Shift or Ctrl is not taken here and goes on to the grid.
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            choose();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_Keres::PlaceAtBottomRight(const QWidget *window)
{
    if (!window)
        return;
    const QRect w = window->frameGeometry();
    const QRect f = frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. For a window from x = 0 with width 1000,
    // right() is 999; a dialog 460 wide moves to x = 540 and also ends at 999.
    move(w.right() - f.width() + 1, w.bottom() - f.height() + 1);
}

void Tfrm_Keres::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Placement, focus and search belong to the first showing only; a later show event must not
    // move the dialog back or search again.
    if (m_shown)
        return;
    m_shown = true;
    PlaceAtBottomRight(MainWindow);
    Edit1->setFocus();
    if (SearchOnShow)
        QTimer::singleShot(0, this, [this] { Search(); });
}

void ShowDetailedSearch(TDataSet *ds, int kind, const QString &text, bool atOnce)
{
    QWidget *main = callerWindow(ds);
    Tfrm_Keres f(main);
    f.Kind = kind;
    f.MainWindow = main;
    f.Edit1->setText(text);
    f.SearchOnShow = atOnce;
    if (f.exec() != QDialog::Accepted)
        return;
    const int key = f.ChosenKey();
    // A null or closed dataset is tolerated: the search can still be used, but there is nothing to
    // move.
    if (key < 0 || !ds || !ds->Active())
        return;
    // A customer outside the caller's current filter is not found there: the list stays put.
    ds->Locate("ugyfel", key);
}
