#include "masterdata/TorzsAlap.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/Login.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/StorableText.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

namespace {
QIcon drawPicture(int kind)
{
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    if (kind == 0) { // green tick
        g.setPen(QPen(QColor(0, 150, 0), 2.5));
        g.drawPolyline(QPolygonF{QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)});
    } else if (kind == 1) { // red cross
        g.setPen(QPen(QColor(200, 0, 0), 2.2));
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
    } else { // EU flag: yellow stars on blue
        g.fillRect(QRect(0, 2, 16, 12), QColor(0, 51, 153));
        g.setPen(Qt::NoPen);
        g.setBrush(QColor(255, 204, 0));
        for (int i = 0; i < 12; ++i) {
            const double a = i * 3.14159265 / 6;
            g.drawEllipse(QPointF(8 + 4 * std::cos(a), 8 + 4 * std::sin(a)), 0.8, 0.8);
        }
    }
    return QIcon(p);
}

QString errorText(const std::exception &e)
{
    if (auto *a = dynamic_cast<const EAppError *>(&e))
        return a->message();
    return QString::fromLocal8Bit(e.what());
}
} // namespace

bool IsSqlName(const QString &name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    return re.match(name).hasMatch();
}

// ======================= list form =======================

TTorzsLista::TTorzsLista(const QString &formName, const QString &caption, QWidget *parent) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    m_tick = drawPicture(0);
    m_cross = drawPicture(1);
    m_flag = drawPicture(2);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ActionManager1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);

    auto *title = new QWidget(this);
    auto *tl = new QHBoxLayout(title);
    tl->setContentsMargins(4, 2, 4, 2);
    Panel1 = new QLabel(caption + "  ", title);
    Panel1->setObjectName("Panel1");
    QFont tf = Panel1->font();
    tf.setBold(true);
    Panel1->setFont(tf);
    Panel1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Edit1 = new QLineEdit(title);
    Edit1->setObjectName("Edit1");
    tl->addWidget(Panel1, 1);
    tl->addWidget(Edit1);

    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setContextMenuPolicy(Qt::ActionsContextMenu);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setSizeGripEnabled(false);

    MainLayout = new QVBoxLayout(this);
    MainLayout->setContentsMargins(2, 2, 2, 2);
    MainLayout->addWidget(ToolBar1);
    MainLayout->addWidget(title);
    MainLayout->addWidget(DBGrid1, 1);
    MainLayout->addWidget(StatusBar1);

    auto make = [this](QAction *&a, const char *name, const QString &text, const QKeySequence &key,
                       void (TTorzsLista::*handler)()) {
        a = AddFormAction(this, name, text, key, [this, handler] { (this->*handler)(); });
    };
    make(aUj, "aUj", "Új sor", QKeySequence(Qt::Key_Insert), &TTorzsLista::UjClick);
    make(aSzerkeszt, "aSzerkeszt", "Szerkeszt", QKeySequence(Qt::Key_F2), &TTorzsLista::SzerkesztClick);
    make(aTorol, "aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete), &TTorzsLista::TorolClick);
    aTorol->setToolTip("Sor törlése");
    make(aKeres, "aKeres", "Kereső", QKeySequence(Qt::CTRL | Qt::Key_F), &TTorzsLista::SearchFocus);
    aKeres->setToolTip("Ugrás a keresőbe");
    make(aMasol, "aMasol", "Másol", QKeySequence(Qt::CTRL | Qt::Key_C), &TTorzsLista::MasolClick);
    make(aElfogad, "aElfogad", "Elfogad", QKeySequence(Qt::Key_Return), &TTorzsLista::ElfogadClick);
    make(aBezar, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), &TTorzsLista::reject);
    aMasol->setVisible(false);
    aMasol->setEnabled(false);
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aKeres, aMasol})
        ToolBar1->addAction(a);
    SepElfogad = ToolBar1->addSeparator();
    ToolBar1->addAction(aElfogad);
    ToolBar1->addAction(aBezar);
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aKeres, aMasol, aElfogad, aBezar})
        DBGrid1->addAction(a);

    connect(Edit1, &QLineEdit::textChanged, this, &TTorzsLista::Search);
    connect(DBGrid1, &TThemeDBGrid::TitleClick, this, &TTorzsLista::TitleClicked);
    connect(DBGrid1, &QAbstractItemView::doubleClicked, this,
            [this] { (PickMode ? aElfogad : aSzerkeszt)->trigger(); });
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this](const QModelIndex &i) {
        if (const TField *f = Model ? Model->FieldAt(i.column()) : nullptr)
            CopyColumn = f->FieldName;
    });
    DBGrid1->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) {
        const TField *f = Model ? Model->FieldAt(index.column()) : nullptr;
        if (!f)
            return;
        for (const TListColumn &c : Columns) {
            if (c.Field != f->FieldName || c.Draw == TSwitchDraw::Letter)
                continue;
            // The picture stands in for the letter.
            const bool selected = opt.state & QStyle::State_Selected;
            p->fillRect(opt.rect, selected ? opt.palette.brush(QPalette::Highlight) : opt.backgroundBrush);
            const bool on = index.data().toString() == QLatin1String("I");
            const int size = qMin(16, opt.rect.height());
            if (c.Draw == TSwitchDraw::TickCross)
                (on ? m_tick : m_cross).paint(p, QRect(opt.rect.left() + 32, opt.rect.top(), size, size));
            else if (c.Draw == TSwitchDraw::TickCrossMiddle)
                (on ? m_tick : m_cross)
                    .paint(p, QRect(opt.rect.left() + opt.rect.width() / 2 - 8, opt.rect.top(), size, size));
            else if (on)
                m_flag.paint(p, QRect(opt.rect.left() + opt.rect.width() / 2 - 8, opt.rect.top(), size, size));
        }
    };
    Edit1->installEventFilter(this);
    DBGrid1->installEventFilter(this);

    ApplyFormFont(this);
    InstallFocusColour(this);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    resize(640, 440);
}

TTorzsLista::~TTorzsLista() = default;

void TTorzsLista::SearchFocus()
{
    Edit1->setFocus(Qt::ShortcutFocusReason);
    Edit1->selectAll();
}

void TTorzsLista::BindDataSet(TQuery *ds)
{
    Qry = ds;
    Tbl = qobject_cast<TTable *>(ds);
    if (!Model) {
        Model = new TDataSetModel(ds, this);
        DBGrid1->setModel(Model);
        connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &current) {
                    if (m_syncing || !current.isValid() || !Qry || !Qry->Active())
                        return;
                    m_syncing = true;
                    Qry->SetRecNo(current.row() + 1);
                    m_syncing = false;
                    updateStatus();
                });
    } else {
        Model->SetDataSet(ds);
    }
    connect(ds, &TDataSet::AfterOpen, this, &TTorzsLista::setUpColumns, Qt::UniqueConnection);
    connect(ds, &TDataSet::AfterScroll, this, &TTorzsLista::syncGrid, Qt::UniqueConnection);
    connect(ds, &TDataSet::DataReset, this, &TTorzsLista::syncGrid, Qt::UniqueConnection);
    if (ds->Active())
        setUpColumns();
}

void TTorzsLista::ApplyModes()
{
    const TUserRights &r = Beall.UserRights;
    auto meets = [&r](int need) {
        return !((need & rnNotReadOnly) && r.ReadOnly) && !((need & rnCanWrite) && !r.CanWrite);
    };
    const bool shown = !ReadOnlyView && (ShowNeed == rnNone || meets(ShowNeed) || r.IsAdmin);
    for (QAction *a : {aUj, aSzerkeszt, aTorol}) {
        a->setVisible(shown);
        a->setEnabled(shown);
    }
    if (shown && !meets(EnableNewDeleteNeed)) {
        aUj->setEnabled(false);
        aTorol->setEnabled(false);
    }
    if (!HasNew) {
        aUj->setVisible(false);
        aUj->setEnabled(false);
    }
    if (!HasEdit) {
        aSzerkeszt->setVisible(false);
        aSzerkeszt->setEnabled(false);
    }
    if (!HasDelete) {
        aTorol->setVisible(false);
        aTorol->setEnabled(false);
    }
    SepElfogad->setVisible(!ReadOnlyView);
    aElfogad->setVisible(PickMode);
    aElfogad->setEnabled(PickMode);
}

void TTorzsLista::OpenList(const QVariant &currentKey, int locateOptions)
{
    ApplyModes();
    if (!TableList)
        Qry->SetSql(SetWhere(Qry->SQL, BaseCondition, true));
    if (CopyColumn.isEmpty())
        CopyColumn = SortColumn;
    Qry->Open();
    if (currentKey.isValid() && !currentKey.isNull() && !(TextKey && currentKey.toString().isEmpty())) {
        try {
            Qry->Locate(KeyField, currentKey, locateOptions);
        } catch (const EAppError &) {
        }
    }
    syncGrid();
}

bool TTorzsLista::Run(const QVariant &currentKey, int locateOptions)
{
    OpenList(currentKey, locateOptions);
    return exec() == QDialog::Accepted;
}

void TTorzsLista::setUpColumns()
{
    if (!Qry || !Qry->Active())
        return;
    for (int i = 0; i < Qry->FieldCount(); ++i)
        Qry->Fields(i)->Visible = false;
    for (const TListColumn &c : Columns) {
        if (TField *f = Qry->FindField(c.Field)) {
            f->Visible = true;
            f->DisplayLabel = c.Title;
            if (!c.DisplayFormat.isEmpty())
                f->DisplayFormat = c.DisplayFormat;
        }
    }
    Model->Refresh();
    // Grid columns in the table's order, not the query's.
    QHeaderView *h = DBGrid1->horizontalHeader();
    int pos = 0;
    for (const TListColumn &c : Columns) {
        const int col = Model->ColumnOf(c.Field);
        if (col < 0)
            continue;
        h->moveSection(h->visualIndex(col), pos++);
    }
    std::vector<TColumnShare> shares;
    for (const TListColumn &c : Columns)
        if (c.Percent)
            shares.push_back({Model->ColumnOf(c.Field), c.Percent / 100.0});
    WidenWindowForGrid(this, DBGrid1, GridWidthForShares(DBGrid1, shares, ColumnMargin));
    ResizeColumns();
    if (!SortColumn.isEmpty())
        HighlightGridColumnByField(DBGrid1, SortColumn);
    syncGrid();
}

void TTorzsLista::ResizeColumns()
{
    if (!Model || !Qry || !Qry->Active())
        return;
    int fixed = 0;
    for (const TListColumn &c : Columns)
        if (c.Percent == 0)
            fixed += c.Fixed;
    const int rest = qMax(0, DBGrid1->width() - ColumnMargin);
    for (const TListColumn &c : Columns) {
        const int col = Model->ColumnOf(c.Field);
        if (col >= 0)
            SetColumnWidthAtLeastTitle(DBGrid1, col, c.Percent ? (rest * c.Percent + 50) / 100 : c.Fixed);
    }
}

void TTorzsLista::syncGrid()
{
    if (m_syncing || !Qry || !Qry->Active())
        return;
    m_syncing = true;
    const int row = Qry->RecNo() - 1;
    if (row >= 0 && Model->columnCount() > 0)
        DBGrid1->setCurrentIndex(Model->index(row, qMax(0, DBGrid1->currentIndex().column())));
    m_syncing = false;
    updateStatus();
}

void TTorzsLista::updateStatus()
{
    StatusBar1->showMessage(Qry && Qry->Active() ? RecordCountText(*Qry) : QString());
}

void TTorzsLista::locateSearch(const QString &text)
{
    const QString field = SearchField.isEmpty() ? SortColumn : SearchField;
    if (field.isEmpty() || !Qry->FindField(field))
        return;
    try {
        Qry->Locate(field, text, loCaseInsensitive | loPartialKey);
    } catch (const EAppError &) {
        // A text the column cannot take leaves the cursor where it is.
    }
}

void TTorzsLista::Search(const QString &text)
{
    if (!Qry || !Qry->Active())
        return;
    if (!TableList && !SearchColumns.isEmpty()) {
        QString filter;
        if (SearchLiteral && SearchWholeText) {
            QStringList conds;
            for (const QString &c : SearchColumns.split(u';', Qt::SkipEmptyParts))
                if (IsSqlName(c.section(u'.', -1)) && (!c.contains(u'.') || IsSqlName(c.section(u'.', 0, 0))) &&
                    c.count(u'.') <= 1)
                    conds << "(" + c + " LIKE " + LikeContainsLiteral(text) + ")";
            if (!text.isEmpty() && !conds.isEmpty())
                filter = " AND (" + conds.join(" OR ") + ")";
        } else if (SearchLiteral) {
            filter = BuildLiteralWordFilter(SearchColumns, text, true);
        } else {
            filter = SearchWholeText ? BuildLikeFilter(SearchColumns, text, true)
                                     : BuildWordLikeFilter(SearchColumns, text, true);
        }
        Qry->Close();
        Qry->SetSql(SetWhere(Qry->SQL, BaseCondition + filter, true));
        Qry->Open();
    }
    locateSearch(text);
    syncGrid();
}

void TTorzsLista::SortBy(const QString &column)
{
    // A copy: the caller's text may be a field name of the query closed below.
    const QString field = column;
    if (!IsSqlName(field) || !Qry)
        return;
    const QVariant key = CurrentKey();
    SortColumn = field;
    Qry->Close();
    if (Tbl && TableList)
        Tbl->OrderBy = field;
    else
        Qry->SetSql(SetOrderBy(Qry->SQL, field));
    Qry->Open();
    if (!key.isNull())
        Qry->Locate(KeyField, key);
    HighlightGridColumnByField(DBGrid1, field);
    syncGrid();
}

void TTorzsLista::TitleClicked(int column)
{
    const TField *f = Model ? Model->FieldAt(column) : nullptr;
    if (f && TitleSorts)
        SortBy(f->FieldName);
    Edit1->setFocus(Qt::OtherFocusReason);
}

bool TTorzsLista::HasRow() const
{
    return Qry && Qry->Active() && !Qry->IsEmpty() && Qry->FindField(KeyField) && !CurrentKey().isNull();
}

QVariant TTorzsLista::CurrentKey() const { return CurrentValue(KeyField); }

QVariant TTorzsLista::CurrentValue(const QString &field) const
{
    if (!Qry || !Qry->Active() || Qry->IsEmpty())
        return QVariant();
    const TField *f = Qry->FindField(field);
    return f ? f->Value() : QVariant();
}

void TTorzsLista::ShowError(const QString &text)
{
    if (TranslatedMessages)
        ShowErrorBoxTr(text, this);
    else
        ShowErrorBox(text, this);
}

bool TTorzsLista::CheckNeed(int need)
{
    const TUserRights &r = Beall.UserRights;
    const bool allowed = !((need & rnNotReadOnly) && r.ReadOnly) && !((need & rnCanWrite) && !r.CanWrite);
    if (allowed)
        return true;
    if (TranslatedMessages)
        ShowErrorBoxTr("Nincs jogosultság a művelethez.", this);
    else
        CheckRight(false);
    return false;
}

void TTorzsLista::Reload(const QVariant &key)
{
    Qry->Close();
    Qry->Open();
    if (key.isValid() && !key.isNull())
        Qry->Locate(KeyField, key);
    syncGrid();
}

void TTorzsLista::UjClick()
{
    if (ReadOnlyView || !HasNew || !CheckNeed(RightsNew))
        return;
    showSaved(EditRecord(QVariant()));
}

void TTorzsLista::SzerkesztClick()
{
    if (ReadOnlyView || !HasEdit)
        return;
    QVariant key;
    if (!changeableKey(RightsEdit, key))
        return;
    showSaved(EditRecord(key));
}

bool TTorzsLista::changeableKey(int need, QVariant &key)
{
    if (!HasRow()) {
        ShowError("Nincs sor kiválasztva.");
        return false;
    }
    if (!CheckNeed(need))
        return false;
    key = CurrentKey();
    return AllowChange(key);
}

void TTorzsLista::showSaved(const QVariant &saved)
{
    if (saved.isNull() || (TextKey && saved.toString().isEmpty()))
        return;
    if (ClearSearchAfterSave)
        Edit1->clear();
    AfterChange();
    Reload(saved);
}

void TTorzsLista::TorolClick()
{
    if (ReadOnlyView || !HasDelete)
        return;
    QVariant key;
    if (!changeableKey(RightsDelete, key))
        return;
    const bool yes = TranslatedMessages ? AskYesNoTr("Valóban töröljem a sort?", "Megerősítés", this)
                                        : AskYesNo("Valóban töröljem a sort?", "Megerősítés", this);
    if (!yes || !DeleteRecord(key))
        return;
    AfterChange();
    const int rec = Qry->RecNo();
    Qry->Close();
    Qry->Open();
    Qry->SetRecNo(qMin(rec, Qry->RecordCount()));
    syncGrid();
}

bool TTorzsLista::DeleteRecord(const QVariant &key)
{
    if (TableList && Tbl) {
        Tbl->Delete();
        return true;
    }
    if (!IsSqlName(TableName) || !IsSqlName(KeyField))
        throw EAppError("Érvénytelen táblanév: " + TableName);
    const QString k = TextKey ? VarToSqlStr(key) : VarIntToStr(key);
    if (SoftDelete)
        ExecSql("UPDATE " + TableName + " SET torolve = 'I' WHERE " + KeyField + " = " + k + ";");
    else
        ExecSql("DELETE FROM " + TableName + " WHERE " + KeyField + " = " + k + ";");
    return true;
}

void TTorzsLista::ElfogadClick()
{
    if (!PickMode)
        return;
    if (!HasRow()) {
        ShowError(NoChooseRowText);
        return;
    }
    accept();
}

void TTorzsLista::MasolClick()
{
    if (!aMasol->isVisible())
        return;
    if (Edit1->hasFocus()) {
        QApplication::clipboard()->setText(Edit1->selectedText());
        return;
    }
    // A read-only memo of the list (a description) copies its selection.
    if (auto *memo = qobject_cast<QPlainTextEdit *>(QApplication::focusWidget()); memo && isAncestorOf(memo)) {
        QApplication::clipboard()->setText(memo->textCursor().selectedText());
        return;
    }
    const QString col = (CopyColumn.isEmpty() || !CopyFollowsClick) ? SortColumn : CopyColumn;
    if (const TField *f = (Qry && Qry->Active() && !Qry->IsEmpty()) ? Qry->FindField(col) : nullptr)
        QApplication::clipboard()->setText(f->AsString());
}

void TTorzsLista::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    Edit1->setFont(font());
    ResizeColumns();
    if (!SortColumn.isEmpty())
        HighlightGridColumnByField(DBGrid1, SortColumn);
    Edit1->setFocus(Qt::OtherFocusReason);
}

void TTorzsLista::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    ResizeColumns();
}

bool TTorzsLista::eventFilter(QObject *o, QEvent *e)
{
    if (o == Edit1 && e->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent *>(e)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
            Edit1->selectAll();
    } else if (e->type() == QEvent::KeyPress) {
        // A typed character replaces the search text and filters at once.
        if (SearchGridKey(o, static_cast<QKeyEvent *>(e), Edit1, DBGrid1))
            return true;
    }
    return QDialog::eventFilter(o, e);
}

// ======================= edit dialog =======================

TTorzsSzerkeszt::TTorzsSzerkeszt(const QString &formName, const QString &caption, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    auto *lay = new QVBoxLayout(this);
    Form = new QFormLayout;
    lay->addLayout(Form);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Never);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    connect(bOK, &QPushButton::clicked, this, &TTorzsSzerkeszt::OkClick);
    // A read-only user may look at the row but not save it.
    bOK->setEnabled(!Beall.UserRights.ReadOnly);
    ApplyFormFont(this);
    InstallFormPlacement(this, TFormPlacement::Position);
}

void TTorzsSzerkeszt::bind(QWidget *w, const QString &field, const QString &label)
{
    w->setObjectName(w->objectName());
    if (label.isNull())
        Form->addRow(w);
    else
        Form->addRow(label, w);
    m_bindings.push_back({w, field, label});
}

namespace {
// The first letter typed into the empty field becomes a capital.
class TUpperFirst : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() != QEvent::KeyPress)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        auto *edit = qobject_cast<QLineEdit *>(o);
        if (!edit || k->text().size() != 1 || (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        QChar c = k->text().at(0);
        const QChar before = c;
        UpperFirstKey(edit, c);
        if (c == before)
            return false;
        edit->insert(QString(c));
        return true;
    }
};
} // namespace

QLineEdit *TTorzsSzerkeszt::AddEdit(const QString &label, const QString &field, const QString &name,
                                    bool upperFirst, bool capitals)
{
    auto *e = new QLineEdit(this);
    e->setObjectName(name);
    if (upperFirst)
        e->installEventFilter(new TUpperFirst(e));
    if (capitals)
        connect(e, &QLineEdit::textEdited, e, [e](const QString &t) {
            const int pos = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(pos);
        });
    bind(e, field, label);
    return e;
}

QCheckBox *TTorzsSzerkeszt::AddCheck(const QString &text, const QString &field, const QString &name)
{
    auto *c = new QCheckBox(text, this);
    c->setObjectName(name);
    bind(c, field, QString());
    return c;
}

QComboBox *TTorzsSzerkeszt::AddCombo(const QString &label, const QString &field, const QStringList &items,
                                     const QString &name)
{
    auto *c = new QComboBox(this);
    c->setObjectName(name);
    c->addItems(items);
    c->setEditable(false);
    bind(c, field, label);
    return c;
}

TNumberEdit *TTorzsSzerkeszt::AddInt(const QString &label, const QString &field, const QString &name, int min, int max)
{
    TNumberEdit *e = AddFloat(label, field, name, min, max);
    e->WholeOnly = true;
    return e;
}

TNumberEdit *TTorzsSzerkeszt::AddFloat(const QString &label, const QString &field, const QString &name, double min,
                                       double max)
{
    auto *e = new TNumberEdit(this);
    e->setObjectName(name);
    e->Label = label;
    e->Minimum = min;
    e->Maximum = max;
    bind(e, field, label);
    return e;
}

QPlainTextEdit *TTorzsSzerkeszt::AddMemo(const QString &label, const QString &field, const QString &name)
{
    auto *m = new QPlainTextEdit(this);
    m->setObjectName(name);
    bind(m, field, label);
    return m;
}

QLabel *TTorzsSzerkeszt::AddShow(const QString &label, const QString &field, const QString &name)
{
    auto *l = new QLabel(this);
    l->setObjectName(name);
    bind(l, field, label);
    return l;
}

void TTorzsSzerkeszt::OpenOwn(const QString &table, const QString &keyField, const QVariant &key,
                              const QString &extraWhere)
{
    if (!IsSqlName(table) || !IsSqlName(keyField))
        throw EAppError("Érvénytelen táblanév: " + table);
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = table;
    Tbl->KeyField = keyField;
    const bool isNew = key.isNull() || (key.typeId() == QMetaType::QString && key.toString().isEmpty()) ||
                       (key.typeId() != QMetaType::QString && key.toInt() == -1);
    // Only the edited row is read.
    Tbl->Where = isNew ? QStringLiteral("1 = 0") : keyField + " = " + VarToSqlStr(key);
    if (!extraWhere.isEmpty())
        Tbl->Where = "(" + Tbl->Where + ") AND (" + extraWhere + ")";
    Tbl->Open();
    Data = Tbl;
    if (isNew) {
        Tbl->Append();
    } else {
        if (!Tbl->Locate(keyField, key))
            throw EAppError("A sor nem található: " + key.toString());
        Tbl->Edit();
    }
}

void TTorzsSzerkeszt::SetDefault(const QString &field, const QVariant &value)
{
    Data->FieldByName(field)->SetValue(value);
}

bool TTorzsSzerkeszt::IsNew() const { return Data && Data->State() == TDataSetState::Insert; }

namespace {
bool isWholeNumberField(const TField &f)
{
    return f.IsNumeric() && !f.IsFloatType() && f.DataType != TFieldType::Currency && f.DataType != TFieldType::BCD;
}
} // namespace

void TTorzsSzerkeszt::LoadFields()
{
    for (const TBinding &b : m_bindings) {
        const TField *f = Data->FindField(b.field);
        if (!f)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(b.w))
            e->setText(f->IsNull() ? QString() : f->IsNumeric() ? NumberFieldText(f->AsFloat()) : f->AsString());
        else if (auto *c = qobject_cast<QCheckBox *>(b.w))
            c->setChecked(f->AsString() == QLatin1String("I"));
        else if (auto *c = qobject_cast<QComboBox *>(b.w))
            c->setCurrentIndex(c->findText(f->AsString()));
        else if (auto *l = qobject_cast<QLabel *>(b.w))
            l->setText(f->IsNull() ? QString() : f->DisplayText());
        else if (auto *m = qobject_cast<QPlainTextEdit *>(b.w))
            m->setPlainText(f->AsString());
    }
}

bool TTorzsSzerkeszt::CheckNumbers()
{
    for (const TBinding &b : m_bindings) {
        auto *e = qobject_cast<QLineEdit *>(b.w);
        const TField *f = Data ? Data->FindField(b.field) : nullptr;
        if (!e || e->isReadOnly() || !f)
            continue;
        if (auto *n = qobject_cast<TNumberEdit *>(e)) {
            if (!n->CheckValue(this))
                return false;
        } else if (f->IsNumeric()) {
            const QString error = NumberInputError(e->text(), b.label, isWholeNumberField(*f));
            if (!error.isEmpty()) {
                SaveErrorTr ? ShowErrorBoxTr(error, this) : ShowErrorBox(error, this);
                e->setFocus();
                return false;
            }
        }
    }
    return true;
}

bool TTorzsSzerkeszt::CheckTexts()
{
    const auto *table = dynamic_cast<const TTable *>(Data);
    if (!table || table->TableName.isEmpty())
        return true;
    for (const TBinding &b : m_bindings) {
        QString text;
        if (auto *e = qobject_cast<QLineEdit *>(b.w); e && !e->isReadOnly() && !qobject_cast<TNumberEdit *>(e))
            text = e->text();
        else if (auto *m = qobject_cast<QPlainTextEdit *>(b.w); m && !m->isReadOnly())
            text = m->toPlainText();
        else
            continue;
        try {
            CheckStorableText(table->Connection(), table->TableName, b.field, text, b.label);
        } catch (const EAppError &e) {
            const QString message = SaveErrorPrefix + e.message();
            SaveErrorTr ? ShowErrorBoxTr(message, this) : ShowErrorBox(message, this);
            b.w->setFocus();
            return false;
        }
    }
    return true;
}

void TTorzsSzerkeszt::StoreFields()
{
    for (const TBinding &b : m_bindings) {
        TField *f = Data->FindField(b.field);
        if (!f)
            continue;
        if (auto *e = qobject_cast<QLineEdit *>(b.w)) {
            if (e->isReadOnly())
                continue;
            auto *n = qobject_cast<TNumberEdit *>(e);
            if (!f->IsNumeric() && !n) {
                f->SetValue(e->text());
                continue;
            }
            double v = 0;
            // An empty number field stores NULL; the number fields of the dialogs read it as 0.
            if (e->text().trimmed().isEmpty())
                f->SetValue(n ? QVariant(0) : QVariant());
            else if (ReadNumberText(e->text(), v))
                f->SetValue(isWholeNumberField(*f) ? QVariant(qlonglong(v)) : QVariant(v));
        } else if (auto *c = qobject_cast<QCheckBox *>(b.w)) {
            if (c->isEnabled())
                f->SetValue(BoolToIN(c->isChecked()));
        } else if (auto *c = qobject_cast<QComboBox *>(b.w)) {
            f->SetValue(c->currentText());
        } else if (auto *m = qobject_cast<QPlainTextEdit *>(b.w)) {
            if (!m->isReadOnly())
                f->SetValue(m->toPlainText());
        }
    }
}

void TTorzsSzerkeszt::OkClick()
{
    if (!bOK->isEnabled() || !CheckNumbers() || !CheckTexts() || !Validate())
        return;
    StoreFields();
    if (SaveInOk) {
        try {
            BeforeSave();
            Data->Post();
        } catch (const std::exception &e) {
            const QString text = SaveErrorPrefix + errorText(e);
            if (SaveErrorTr)
                ShowErrorBoxTr(text, this);
            else
                ShowErrorBox(text, this);
            return;
        }
    }
    accept();
}

QVariant TTorzsSzerkeszt::Run(const QString &keyField)
{
    LoadFields();
    if (exec() == QDialog::Accepted) {
        if (!SaveInOk) {
            BeforeSave();
            Data->Post();
        }
        return Data->FieldByName(keyField)->Value();
    }
    Data->Cancel();
    return QVariant();
}

void TTorzsSzerkeszt::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    static const char *const done = "habitsInstalled";
    if (!property(done).toBool()) {
        setProperty(done, true);
        InstallFocusColour(this);
        InstallEnterMovesFocus(this, [this] {
            bOK->setFocus();
            OkClick();
        });
    }
}
