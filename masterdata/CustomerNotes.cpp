/*
 * Lists customers' notes in a modal dialog and edits one note in a second dialog. The constructor
 * builds the window and a query that stays closed; ShowCustomerNotes must call Reload before exec
 * to fill the list. Reload is the common path for searching, sorting and returning from a write:
 * it rewrites the query's SQL, opens it again, puts the cursor back and lets showCurrent fill the
 * labels and text pane. New and Edit go through EditCustomerNote, which runs the editor and hands
 * back the note's key or -1. The editor writes to the database itself before it closes.
 */
#include "masterdata/CustomerNotes.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/UgyfelValaszt.h"
#include "masterdata/rptCustomerHistory.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// The key column has the same name as its table. It doubles as the default sort field of a single
// customer's list, where Reload puts the highest number first.
const QString KeyField = QStringLiteral("ugyfel_megjegyzes");

// One action object goes to the form and the tool bar, so the shortcut and the button run the same
// handler.
QAction *toolAction(QWidget *form, QToolBar *bar, const char *name, const char *caption, const char *key,
                    std::function<void()> fn)
{
    QAction *a = AddFormAction(form, name, QString::fromUtf8(caption), QKeySequence(QString::fromLatin1(key)), fn);
    bar->addAction(a);
    return a;
}
} // namespace

// ---- the list ----

Tfrm_UgyfelMegjegyzes::Tfrm_UgyfelMegjegyzes(int customer, QWidget *parent)
    : QDialog(parent), Customer(customer), OrderField(customer == -1 ? QStringLiteral("ugyfel_nev") : KeyField)
{
    setObjectName("frm_UgyfelMegjegyzes");
    setWindowTitle(QStringLiteral("Megjegyzések"));
    resize(760, 560);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolAction(this, ToolBar1, "aUj", "Új", "Ins", [this] { NewNote(); });
    toolAction(this, ToolBar1, "aSzerkeszt", "Szerkeszt", "F2", [this] { EditNote(); });
    toolAction(this, ToolBar1, "aTorol", "Töröl", "Ctrl+Del", [this] { DeleteNote(); });
    toolAction(this, ToolBar1, "aNyomtat", "Nyomtat", "Ctrl+P", [this] { PrintNotes(); });
    toolAction(this, ToolBar1, "aBezar", "Bezár", "Esc", [this] { reject(); });

    lblRogzitve = new QLabel(this);
    lblRogzitve->setObjectName("lblRogzitve");
    lblFelhasznalo = new QLabel(this);
    lblFelhasznalo->setObjectName("lblFelhasznalo");
    lblUgyfelNev = new QLabel(this);
    lblUgyfelNev->setObjectName("lblUgyfelNev");
    eKeres = new QLineEdit(this);
    eKeres->setObjectName("eKeres");
    eKeres->setPlaceholderText(QStringLiteral("Keresés"));
    eKeres->installEventFilter(this);

    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    // Reload edits the WHERE and ORDER BY of the query's current SQL at every run, so both clauses
    // have to be present from the start.
    Qry->SQL = QStringList{"SELECT * FROM vw_ugyfel_megjegyzes", "WHERE ugyfel_megjegyzes > 0",
                           "ORDER BY ugyfel_megjegyzes DESC;"};
    Model = new TDataSetModel(Qry, this);
    Splitter1 = new QSplitter(Qt::Vertical, this);
    Splitter1->setObjectName("Splitter1");
    DBGrid1 = NewPickerGrid(this, Model, Qry);
    DBGrid1->installEventFilter(this);
    mMegjegyzes = new QPlainTextEdit(this);
    mMegjegyzes->setObjectName("mMegjegyzes");
    mMegjegyzes->setReadOnly(true);
    Splitter1->addWidget(DBGrid1);
    Splitter1->addWidget(mMegjegyzes);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 1);

    // Moving to another row and opening the query both end in showCurrent, so the labels and the
    // text pane follow the list's cursor.
    connect(Qry, &TDataSet::AfterScroll, this, [this] { showCurrent(); });
    connect(Qry, &TDataSet::AfterOpen, this, [this] {
        if (TField *f = Qry->FindField("datum"))
            f->DisplayFormat = QStringLiteral("yyyy.mm.dd");
        showCurrent();
    });
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this, [this] { EditNote(); });
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, [this](int c) {
        if (TField *f = Model->FieldAt(c))
            SortBy(f->FieldName);
    });
    // textEdited comes from the user's typing, not from setText or clear, so code can change the
    // field without starting a reload.
    connect(eKeres, &QLineEdit::textEdited, this, [this] { Reload(); });

    auto *info = new QGridLayout;
    info->addWidget(new QLabel(QStringLiteral("Rögzítve:"), this), 0, 0);
    info->addWidget(lblRogzitve, 0, 1);
    info->addWidget(new QLabel(QStringLiteral("Felhasználó:"), this), 0, 2);
    info->addWidget(lblFelhasznalo, 0, 3);
    info->addWidget(new QLabel(QStringLiteral("Ügyfél:"), this), 1, 0);
    info->addWidget(lblUgyfelNev, 1, 1, 1, 3);
    info->addWidget(new QLabel(QStringLiteral("Keresés:"), this), 2, 0);
    info->addWidget(eKeres, 2, 1, 1, 3);
    info->setColumnStretch(1, 1);
    info->setColumnStretch(3, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(ToolBar1);
    lay->addLayout(info);
    lay->addWidget(Splitter1, 1);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
}

// "(1=1)" gives the WHERE a valid condition when no customer is fixed, so further conditions can
// be appended in both cases. Customer 12 gives "(ugyfel=12)".
QString Tfrm_UgyfelMegjegyzes::condition() const
{
    return Customer == -1 ? QStringLiteral("(1=1)") : QStringLiteral("(ugyfel=%1)").arg(Customer);
}

void Tfrm_UgyfelMegjegyzes::Reload(int locateKey)
{
    // Read before the query is closed below. A key passed by the caller wins over the current row;
    // 0 means there is no row to return to.
    const int keep = locateKey > 0 ? locateKey : (Qry->Active() && !Qry->IsEmpty() ? Qry->FieldByName(KeyField)->AsInteger() : 0);
    const QString text = eKeres->text();
    QString where = condition();
    const QString words = BuildWordLikeFilter(QStringLiteral("rovid;ugyfel_nev;megjegyzes"), text, true);
    // The filter is appended without a joiner, so it has to bring its own leading AND.
    if (!words.isEmpty())
        where += words;
    // SetWhere and SetOrderBy take a list of lines but return one text, hence the split after both
    // calls.
    QStringList sql = SetWhere(Qry->SQL, where).split(QStringLiteral("\r\n"));
    const QString order = OrderField == KeyField ? OrderField + QStringLiteral(" DESC") : OrderField;
    sql = SetOrderBy(sql, order).split(QStringLiteral("\r\n"));
    Qry->Close();
    Qry->SQL = sql;
    // Recorded before Open, so the statement is known even when opening it fails.
    LastSql = Qry->SqlText();
    Qry->Open();
    const bool all = Customer == -1;
    ArrangeGridColumns(DBGrid1, Model, {all ? QStringLiteral("ugyfel_nev") : KeyField, "datum", "rovid"},
                       {all ? QStringLiteral("Ügyfél") : QStringLiteral("Sorszám"), "Dátum", "Rövid"});
    DBGrid1->SetColumnColor(Model->ColumnOf(all ? QStringLiteral("ugyfel_nev") : KeyField), HighlightColor);
    sizeColumns();
    // Sorted by title with a search text, the cursor goes to the first title starting with that
    // text, and the kept key is not used. In the other cases it returns to the kept row, which may
    // have dropped out through the search; then Locate finds nothing.
    if (OrderField == QLatin1String("rovid") && !text.isEmpty())
        Qry->Locate(QStringLiteral("rovid"), text, loCaseInsensitive | loPartialKey);
    else if (keep > 0)
        Qry->Locate(KeyField, keep);
    showCurrent();
}

// The shares add up to 100 in both layouts: 40+20+40 with the customer's name in front, 10+30+60
// with the note's number. A resize can arrive before the first Reload, hence the check for an open
// query.
void Tfrm_UgyfelMegjegyzes::sizeColumns()
{
    if (!Qry->Active())
        return;
    const bool all = Customer == -1;
    SizeGridColumns(DBGrid1, Model, {all ? QStringLiteral("ugyfel_nev") : KeyField, "datum", "rovid"},
                    all ? QList<double>{40, 20, 40} : QList<double>{10, 30, 60}, 40);
}

void Tfrm_UgyfelMegjegyzes::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    sizeColumns();
}

void Tfrm_UgyfelMegjegyzes::SortBy(const QString &field)
{
    OrderField = field;
    Reload();
    // Comes after Reload, which colours the first column whatever the order is.
    HighlightGridColumnByField(DBGrid1, field);
}

// An empty or closed list clears the labels and the text, so nothing of a former row stays on
// show.
void Tfrm_UgyfelMegjegyzes::showCurrent()
{
    const bool row = Qry->Active() && !Qry->IsEmpty();
    lblRogzitve->setText(row ? Qry->FieldByName("rogzitve")->AsDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm"))
                             : QString());
    lblFelhasznalo->setText(row ? Qry->FieldByName("felhasznalo")->AsString() : QString());
    lblUgyfelNev->setText(row ? Qry->FieldByName("ugyfel_nev")->AsString() : QString());
    mMegjegyzes->setPlainText(row ? Qry->FieldByName("megjegyzes")->AsString() : QString());
}

void Tfrm_UgyfelMegjegyzes::NewNote()
{
    if (!CheckNotReadOnly())
        return;
    int customer = Customer;
    // The list of all customers has no customer to give the new note, so the user picks one; -1
    // from the picker ends the action before anything is written.
    if (customer == -1) {
        QString name;
        customer = PickCustomer(-1, true, name);
        if (customer == -1)
            return;
    }
    const int key = EditCustomerNote(-1, customer);
    // The new key is handed to Reload so that the cursor can land on the new note instead of the
    // row that was current before.
    if (key > 0)
        Reload(key);
}

void Tfrm_UgyfelMegjegyzes::EditNote()
{
    if (!Qry->Active() || Qry->IsEmpty() || !CheckNotReadOnly())
        return;
    // Key and customer come from the row, because the window's Customer is -1 when all customers
    // are listed. A cancelled editor returns -1 and the list is left as it is.
    const int key = Qry->FieldByName(KeyField)->AsInteger();
    if (EditCustomerNote(key, Qry->FieldByName("ugyfel")->AsInteger()) > 0)
        Reload(key);
}

void Tfrm_UgyfelMegjegyzes::DeleteNote()
{
    if (!Qry->Active() || Qry->IsEmpty() || !CheckNotReadOnly())
        return;
    // The key is taken before the question is asked, so the row deleted is the one that was
    // current when the action started.
    const int key = Qry->FieldByName(KeyField)->AsInteger();
    if (!AskYesNo(QStringLiteral("Valóban töröljem a sort?"), QStringLiteral("Megerősítés"), this))
        return;
    ExecSql(QStringLiteral("DELETE FROM ugyfel_megjegyzes WHERE ugyfel_megjegyzes=%1;").arg(key));
    Reload();
}

void Tfrm_UgyfelMegjegyzes::PrintNotes() { PrintCustomerNotes(Customer); }

bool Tfrm_UgyfelMegjegyzes::eventFilter(QObject *o, QEvent *e)
{
    if (o == DBGrid1 && e->type() == QEvent::Resize)
        sizeColumns(); // the grid's width is known once it shows
    // Keys in the search field and in the grid pass through SearchGridKey first; a key it handles
    // goes no further.
    if (e->type() == QEvent::KeyPress && SearchGridKey(o, static_cast<QKeyEvent *>(e), eKeres, DBGrid1))
        return true;
    // Queued, because a mouse click gives the focus first and then places the text cursor, which
    // would undo a selection made at once.
    if (o == eKeres && e->type() == QEvent::FocusIn)
        QMetaObject::invokeMethod(eKeres, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QDialog::eventFilter(o, e);
}

void ShowCustomerNotes(int customer)
{
    // The dialog lives on the stack and exec blocks, so the window and its child query are gone
    // when this returns.
    Tfrm_UgyfelMegjegyzes f(customer, QApplication::activeWindow());
    f.Reload();
    f.exec();
    f.Qry->Close();
}

// ---- the edit dialog ----

Tfrm_UgyfelMegjegyzesSzerk::Tfrm_UgyfelMegjegyzesSzerk(int note, int customer, QWidget *parent)
    : QDialog(parent), Note(note), Customer(customer), User(Beall.CurrentUser)
{
    setObjectName("frm_UgyfelMegjegyzesSzerk");
    setWindowTitle(QStringLiteral("Megjegyzés szerkesztés"));
    resize(560, 400);
    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    toolAction(this, ToolBar1, "aElfogad", "Elfogad", "Ctrl+Return", [this] { Accept(); });
    toolAction(this, ToolBar1, "aBezar", "Bezár", "Esc", [this] { reject(); });
    lblUgyfelNev = new QLabel(this);
    lblUgyfelNev->setObjectName("lblUgyfelNev");
    QFont bold = lblUgyfelNev->font();
    bold.setBold(true);
    lblUgyfelNev->setFont(bold);
    eRovid = new QLineEdit(this);
    eRovid->setObjectName("eRovid");
    // QLineEdit cuts typed, pasted and loaded text at 50 characters.
    eRovid->setMaxLength(50);
    mMegjegyzes = new QPlainTextEdit(this);
    mMegjegyzes->setObjectName("mMegjegyzes");
    mMegjegyzes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(mMegjegyzes, &QWidget::customContextMenuRequested, this, &Tfrm_UgyfelMegjegyzesSzerk::textMenu);

    if (note == -1) {
        lblUgyfelNev->setText(SelectNameById(customer, QStringLiteral("ugyfel")));
    } else {
        TQuery q;
        q.SQL = QStringList{
            QStringLiteral("SELECT ugyfel_megjegyzes.*,ugyfel.ugyfel_nev FROM ugyfel_megjegyzes JOIN ugyfel ON "
                           "(ugyfel_megjegyzes.ugyfel = ugyfel.ugyfel) WHERE ugyfel_megjegyzes=%1;")
                .arg(note)};
        LastSql = q.SqlText();
        q.Open();
        if (!q.IsEmpty()) {
            // Store writes Customer back with the note, so the value of the stored row replaces
            // the one passed in.
            Customer = q.FieldByName("ugyfel")->AsInteger();
            eRovid->setText(q.FieldByName("rovid")->AsString());
            mMegjegyzes->setPlainText(q.FieldByName("megjegyzes")->AsString());
        }
        lblUgyfelNev->setText(SelectNameById(customer, QStringLiteral("ugyfel")));
    }

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(ToolBar1);
    lay->addWidget(lblUgyfelNev);
    auto *l1 = new QLabel(QStringLiteral("Rövid leírás"), this);
    l1->setBuddy(eRovid);
    lay->addWidget(l1);
    lay->addWidget(eRovid);
    auto *l2 = new QLabel(QStringLiteral("Megjegyzés szövege"), this);
    l2->setBuddy(mMegjegyzes);
    lay->addWidget(l2);
    lay->addWidget(mMegjegyzes, 1);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Bounds);
    // Enter works through the fields and can end in Accept, the same path as Ctrl+Return on the
    // tool bar.
    InstallEnterMovesFocus(this, [this] { Accept(); });
    eRovid->setFocus();
}

// Takes the place of Qt's standard context menu, which the CustomContextMenu policy turns off. The
// position arrives in the widget's own coordinates and is converted to screen coordinates for
// exec.
void Tfrm_UgyfelMegjegyzesSzerk::textMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Visszavon"), mMegjegyzes, &QPlainTextEdit::undo)
        ->setEnabled(mMegjegyzes->document()->isUndoAvailable());
    menu.addAction(QStringLiteral("Kivág"), mMegjegyzes, &QPlainTextEdit::cut);
    menu.addAction(QStringLiteral("Másol"), mMegjegyzes, &QPlainTextEdit::copy);
    menu.addAction(QStringLiteral("Beilleszt"), mMegjegyzes, &QPlainTextEdit::paste);
    menu.exec(mMegjegyzes->mapToGlobal(at));
}

// Both texts are turned into SQL literals first. The statements are filled by a single arg call
// with several values, which replaces the markers in one pass; chained calls would also replace a
// "%3" that the user typed into the title or text.
bool Tfrm_UgyfelMegjegyzesSzerk::Store()
{
    const QString rovid = VarToSqlStr(eRovid->text());
    const QString text = VarToSqlStr(mMegjegyzes->toPlainText());
    // Written while the dialog is open: a refused write keeps what the user typed.
    try {
        // Note is assigned after NextId has returned. If the insert throws, it stays -1 and the
        // next attempt inserts again instead of updating.
        if (Note == -1) {
            Note = int(NextId(QStringLiteral("ugyfel_megjegyzes"), QString(),
                              QStringLiteral("INSERT INTO ugyfel_megjegyzes (ugyfel,rovid,megjegyzes,datum,felhasznalo) "
                                             "VALUES (%1,%2,%3,CURDATE(),%4);")
                                  .arg(QString::number(Customer), rovid, text, VarToSqlStr(User))));
        } else {
            // Date and user are not in the SET list, so an edited note keeps those of its first
            // entry.
            ExecSql(QStringLiteral("UPDATE ugyfel_megjegyzes SET ugyfel=%1,rovid=%2,megjegyzes=%3 WHERE ugyfel_megjegyzes=%4;")
                        .arg(QString::number(Customer), rovid, text, QString::number(Note)));
        }
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
        return false;
    }
    return true;
}

// The dialog closes on a successful write; otherwise it stays open with its contents.
void Tfrm_UgyfelMegjegyzesSzerk::Accept()
{
    if (Store())
        accept();
}

int EditCustomerNote(int note, int customer)
{
    Tfrm_UgyfelMegjegyzesSzerk f(note, customer, QApplication::activeWindow());
    // Closing with Esc gives -1 even for an existing note, so callers can treat a key above 0 as a
    // sign that something was written.
    if (f.exec() != QDialog::Accepted)
        return -1;
    return f.Note;
}
