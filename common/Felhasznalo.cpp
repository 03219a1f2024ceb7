/*
 * Shows the user table in a grid that can be sorted and searched, and starts the adding, editing
 * and deleting of its rows. TblFelhasznalo holds the records and DsFelhasznalo presents them to
 * the grid. The current record and the current grid row follow each other in both directions, and
 * m_syncing stops one direction from setting off the other. A title click reopens the table in the
 * new order and also picks the column the search box looks in. ShowUsers checks the admin right,
 * opens the list and closes the table after the dialog ends.
 */
#include "common/Felhasznalo.h"
#include "common/FelhasznaloSzerkeszt.h"
#include "common/FormHabits.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The list's two pictures: a green tick for 'I', a grey dash for anything else.
QIcon switchPicture(bool on)
{
    QPixmap p(16, 16);
    // A new pixmap has undefined content, so it is cleared before drawing.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (on) {
        g.setPen(QPen(QColor(0, 140, 0), 2.5));
        g.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    } else {
        g.setPen(QPen(QColor(150, 150, 150), 2));
        g.drawLine(QPointF(4, 8), QPointF(12, 8));
    }
    return QIcon(p);
}
} // namespace

Tfrm_Felhasznalo::Tfrm_Felhasznalo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Felhasznalo");
    setWindowTitle("Felhasználók adatai");
    setSizeGripEnabled(true);
    // Index 0 is the picture for 'I' and index 1 the one for anything else; the cell drawing below
    // picks by these positions.
    Images[0] = switchPicture(true);
    Images[1] = switchPicture(false);

    TblFelhasznalo = new TTable(this);
    TblFelhasznalo->setObjectName("TblFelhasznalo");
    TblFelhasznalo->TableName = "felhasznalo";
    TblFelhasznalo->KeyField = "felhasznalo";
    TblFelhasznalo->OrderBy = "felhasznalo";
    DsFelhasznalo = new TDataSetModel(TblFelhasznalo, this);

    auto *title = new QWidget(this);
    title->setObjectName("Panel1");
    auto *titleLabel = new QLabel("Felhasználók", title);
    QFont tf = titleLabel->font();
    tf.setBold(true);
    titleLabel->setFont(tf);
    Edit1 = new QLineEdit(title);
    Edit1->setObjectName("Edit1");
    auto *tl = new QHBoxLayout(title);
    tl->addWidget(titleLabel);
    tl->addStretch(1);
    tl->addWidget(Edit1);

    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setModel(DsFelhasznalo);
    // The selection model exists only once setModel has run, and another setModel would replace it
    // and drop this connection.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                // Row changes made by syncGridToDataSet arrive with m_syncing set and are ignored
                // here.
                if (m_syncing || !current.isValid() || !TblFelhasznalo->Active())
                    return;
                m_syncing = true;
                // Record numbers start at 1 and grid rows at 0, so row 4 selects record 5. The
                // flag keeps an AfterScroll raised by this move from setting the grid row again.
                TblFelhasznalo->SetRecNo(current.row() + 1);
                m_syncing = false;
                updateStatus();
            });

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName("StatusBar1");

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(title);
    lay->addWidget(DBGrid1, 1);
    lay->addWidget(StatusBar1);

    aUj = AddFormAction(this, "aUj", "Új Felhasználó", QKeySequence(Qt::Key_Insert), [this] { UjClick(); });
    aSzerkeszt = AddFormAction(this, "aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2), [this] { SzerkesztClick(); });
    aTorol = AddFormAction(this, "aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { TorolClick(); });
    aBezar = AddFormAction(this, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); });
    aInduloJelszo =
        AddFormAction(this, "aInduloJelszo", "Induló jelszó", QKeySequence(), [this] { InduloJelszoClick(); });
    aInduloJelszo->setToolTip("Az új felhasználók és a visszaállított jelszavak induló jelszava");
    auto *bInduloJelszo = new QToolButton(title);
    bInduloJelszo->setObjectName("bInduloJelszo");
    bInduloJelszo->setDefaultAction(aInduloJelszo);
    bInduloJelszo->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // The title row holds the label, the stretch and Edit1 at 0, 1 and 2, so index 2 puts the
    // button just left of the search box.
    tl->insertWidget(2, bInduloJelszo);
    setContextMenuPolicy(Qt::ActionsContextMenu);

    connect(DBGrid1, &QAbstractItemView::doubleClicked, aSzerkeszt, &QAction::trigger);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, &Tfrm_Felhasznalo::SortByColumn);
    connect(Edit1, &QLineEdit::textChanged, this, &Tfrm_Felhasznalo::Search);
    connect(TblFelhasznalo, &TDataSet::AfterScroll, this, [this] {
        syncGridToDataSet();
        updateStatus();
    });
    connect(TblFelhasznalo, &TDataSet::DataReset, this, [this] {
        syncGridToDataSet();
        updateStatus();
    });
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) {
        // index.column() is the model's column, so this lookup stays right after setUpColumns has
        // moved header sections.
        const TField *f = DsFelhasznalo->FieldAt(index.column());
        if (!f || (f->FieldName != QLatin1String("iras") && f->FieldName != QLatin1String("rendszergazda")))
            return;
        // The picture stands in for the letter.
        const bool selected = opt.state & QStyle::State_Selected;
        p->fillRect(opt.rect, selected ? opt.palette.brush(QPalette::Highlight) : opt.backgroundBrush);
        const QIcon &icon = Images[index.data().toString() == QLatin1String("I") ? 0 : 1];
        // A row lower than 16 pixels shrinks the picture: a height of 12 gives 12 by 12.
        const int size = qMin(16, opt.rect.height());
        icon.paint(p, QRect(opt.rect.left() + 32, opt.rect.top(), size, size));
    };

    ApplyFormFont(this);
    InstallFocusColour(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    TranslateForm(this);
    resize(640, 420);
}

void Tfrm_Felhasznalo::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    ResizeColumns();
}

void Tfrm_Felhasznalo::ResizeColumns()
{
    // A resize can arrive while the table is closed, when there are no fields to find columns for.
    if (!TblFelhasznalo->Active())
        return;
    // A grid 640 wide with a margin of 195 leaves 445, shared as 146 and 298; integer division
    // drops the last pixel. A grid narrower than the margin gives 0, not a negative width.
    const int rest = qMax(0, DBGrid1->width() - nameMargin());
    DBGrid1->setColumnWidth(DsFelhasznalo->ColumnOf("felhasznalo"), rest * 33 / 100);
    DBGrid1->setColumnWidth(DsFelhasznalo->ColumnOf("felhasznalo_nev"), rest * 67 / 100);
}

// Besides returning the margin, this sets the widths of both switch columns, so calling it changes
// the grid.
int Tfrm_Felhasznalo::nameMargin()
{
    // The two switch columns as wide as their titles and the picture 32 pixels in; the names share
    // what they, the indicator and the scroll bar leave.
    int switches = 0;
    for (const char *field : {"iras", "rendszergazda"}) {
        const int c = DsFelhasznalo->ColumnOf(QString::fromLatin1(field));
        // The picture covers pixels 32 to 48 of the cell, so 64 leaves room after it even under a
        // short title.
        const int w = std::max(TitleWidth(DBGrid1, c), 64);
        DBGrid1->setColumnWidth(c, w);
        switches += w;
    }
    // Two columns of 64 need 128 + 45 = 173, so the minimum of 195 applies; two of 90 give 225.
    return std::max(195, switches + 45);
}

void Tfrm_Felhasznalo::syncGridToDataSet()
{
    if (m_syncing || !TblFelhasznalo->Active())
        return;
    m_syncing = true;
    // Without a current record, RecNo() of 0 gives -1 and the grid keeps its row. When the grid
    // has no current cell its column is -1, which qMax turns into column 0.
    const int row = TblFelhasznalo->RecNo() - 1;
    if (row >= 0)
        DBGrid1->setCurrentIndex(DsFelhasznalo->index(row, qMax(0, DBGrid1->currentIndex().column())));
    m_syncing = false;
}

void Tfrm_Felhasznalo::updateStatus()
{
    StatusBar1->setText(TblFelhasznalo->Active() ? RecordCountText(*TblFelhasznalo) : QString());
}

void Tfrm_Felhasznalo::SortByColumn(int column)
{
    const TField *f = DsFelhasznalo->FieldAt(column);
    if (!f)
        return;
    // Closing the table loses the position, so the key of the current user is kept to find the row
    // again. On an empty table the key stays null and the Locate below is skipped.
    const QVariant key = TblFelhasznalo->IsEmpty() ? QVariant() : TblFelhasznalo->FieldByName("felhasznalo")->Value();
    m_sortField = f->FieldName;
    TblFelhasznalo->Close();
    // The user key as second field fixes the order of rows that have equal values in the clicked
    // column.
    TblFelhasznalo->OrderBy = m_sortField + ",felhasznalo";
    TblFelhasznalo->Open();
    setUpColumns();
    if (!key.isNull())
        TblFelhasznalo->Locate("felhasznalo", key);
    HighlightGridColumn(DBGrid1, DsFelhasznalo->ColumnOf(m_sortField));
    syncGridToDataSet();
    updateStatus();
}

void Tfrm_Felhasznalo::Search(const QString &text)
{
    // Before a title click there is no column to search in.
    if (m_sortField.isEmpty() || text.isEmpty())
        return;
    // Matches the beginning of the value without regard to case, so "ko" finds "Kovi". The grid
    // follows through the AfterScroll handler.
    TblFelhasznalo->Locate(m_sortField, text, loCaseInsensitive | loPartialKey);
}

void Tfrm_Felhasznalo::UjClick()
{
    if (!CheckNotReadOnly())
        return;
    // Checked before Append, so a missing initial password leaves no half-begun record in the
    // table.
    const QString digest = InitialPasswordMd5();
    if (digest.isEmpty()) {
        ShowErrorBox(NoInitialPasswordText);
        return;
    }
    TblFelhasznalo->Append();
    TblFelhasznalo->FieldByName("jelszomd5")->SetValue(digest);
    // These four start as 'N' and the fields in the next two loops as 'I', all set before EditUser
    // opens the record.
    for (const char *c : {"rendszergazda", "iras", "olvasas", "irasvedett"})
        TblFelhasznalo->FieldByName(c)->SetValue("N");
    for (const char *c : {"arbemodosit", "arkimodosit", "lehetcikkszerk", "bejovotlathat"})
        TblFelhasznalo->FieldByName(c)->SetValue("I");
    // Each letter completes one field name: 'Z' sets lehetZ, 'Y' sets lehetY.
    for (const char *p = "ZYXSVROMLJGFEBA"; *p; ++p)
        TblFelhasznalo->FieldByName(QStringLiteral("lehet") + QLatin1Char(*p))->SetValue("I");
    EditUser(TblFelhasznalo, this);
    updateStatus();
}

void Tfrm_Felhasznalo::SzerkesztClick()
{
    if (!CheckNotReadOnly() || TblFelhasznalo->IsEmpty())
        return;
    // EditUser receives the table already in edit state; nothing here posts or cancels the change,
    // so that is left to the call. UjClick hands over its appended record in the same way.
    TblFelhasznalo->Edit();
    EditUser(TblFelhasznalo, this);
}

void Tfrm_Felhasznalo::TorolClick()
{
    if (!CheckNotReadOnly() || TblFelhasznalo->IsEmpty())
        return;
    if (!AskYesNo("Valóban töröljem a sort?", "Megerősítés"))
        return;
    TblFelhasznalo->Delete();
    updateStatus();
}

void Tfrm_Felhasznalo::InduloJelszoClick()
{
    // Tested here as well as in ShowUsers, so the action does not depend on how the window was
    // opened.
    if (!CheckAdminRight() || !CheckNotReadOnly())
        return;
    QString first, second;
    // A false return from either input box, an empty first entry or two different entries all
    // leave before SetInitialPassword, so the stored password changes only after a matching
    // repeat.
    if (!InputStringEx("Induló jelszó", "Add meg az új felhasználók induló jelszavát", true, 0, -1, first))
        return;
    if (first.isEmpty()) {
        ShowErrorBox("Az induló jelszó nem lehet üres.");
        return;
    }
    if (!InputStringEx("Megerősítés", "Add újra az induló jelszót", true, 0, -1, second))
        return;
    if (first != second) {
        ShowErrorBox("A megadott jelszavak nem egyezőek");
        return;
    }
    SetInitialPassword(first);
    ShowInfoBox("Az induló jelszó beállítva.");
}

bool Tfrm_Felhasznalo::eventFilter(QObject *o, QEvent *e)
{
    // Serves both the search box and the grid. A key that SearchGridKey reports as handled stops
    // here, and others go on to the widget.
    if (e->type() == QEvent::KeyPress) {
        if (SearchGridKey(o, static_cast<QKeyEvent *>(e), Edit1, DBGrid1))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

void Tfrm_Felhasznalo::OpenList()
{
    // Has to come first, since setUpColumns goes through the fields of the open table.
    TblFelhasznalo->Open();
    setUpColumns();
    HighlightGridColumn(DBGrid1, DsFelhasznalo->ColumnOf("felhasznalo"));
    syncGridToDataSet();
    updateStatus();
}

void Tfrm_Felhasznalo::setUpColumns()
{
    // The order here is the order on screen, and labels is matched by position, so both lists have
    // to change together. Fields not listed are hidden.
    const QStringList shown{"felhasznalo", "felhasznalo_nev", "iras", "rendszergazda"};
    const QStringList labels{"Felhasználó kódja", "Felhasználó neve", "Törzsadat", "Rendszergazda"};
    for (int i = 0; i < TblFelhasznalo->FieldCount(); ++i) {
        TField *f = TblFelhasznalo->Fields(i);
        const int at = shown.indexOf(f->FieldName);
        f->Visible = at >= 0;
        if (at >= 0)
            f->DisplayLabel = TranslateText(labels.at(at));
    }
    // Comes before the ColumnOf calls below, which need the model to reflect the new visibility.
    DsFelhasznalo->Refresh();
    // The table holds rendszergazda before iras; the list shows them the other way round.
    QHeaderView *h = DBGrid1->horizontalHeader();
    // Places are filled from the left, so a move never disturbs a column already placed: with
    // rendszergazda at 2 and iras at 3, step 2 moves iras to 2 and pushes rendszergazda to 3.
    for (int v = 0; v < shown.size(); ++v) {
        const int logical = DsFelhasznalo->ColumnOf(shown.at(v));
        if (logical >= 0 && h->visualIndex(logical) != v)
            h->moveSection(h->visualIndex(logical), v);
    }
    WidenWindowForGrid(this, DBGrid1,
                       GridWidthForShares(DBGrid1, {{DsFelhasznalo->ColumnOf("felhasznalo"), 0.33},
                                                    {DsFelhasznalo->ColumnOf("felhasznalo_nev"), 0.67}},
                                          nameMargin()));
    // Needed even after the widening above, because a window that was already wide enough gets no
    // resizeEvent.
    ResizeColumns();
}

void ShowUsers()
{
    if (!CheckAdminRight())
        return;
    Tfrm_Felhasznalo f;
    f.OpenList();
    f.exec();
    f.TblFelhasznalo->Close();
}
