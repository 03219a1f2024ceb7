// Serial numbers of document lines and the label of one serial number.
#include "stockdocs/Gari.h"
#include "common/FormHabits.h"
#include "common/GetMemo.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include "platform/report/Report.h"
#include "stockdocs/rptGari.h"
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor IncompleteLine(255, 221, 221);

// A value on a raw label: no control characters or line breaks, so that no data can become a
// printer command.
QString labelValue(const QString &s)
{
    QString out;
    out.reserve(s.size());
    // Tabs, carriage returns and line feeds count as control characters and are dropped, not
    // replaced: "AB\r\nP9" becomes "ABP9", so the rest of a value can't start a line of its own.
    for (QChar c : s)
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            out += c;
    return out;
}
} // namespace

QByteArray SerialLabelBytes(const QString &templateFile, const TDataSet &row)
{
    const QString ext = QFileInfo(templateFile).suffix();
    int mode = 0;
    if (ext == QLatin1String("gpl"))
        mode = 1;
    else if (ext == QLatin1String("epl"))
        mode = 2;
    else if (ext == QLatin1String("xpml"))
        mode = 3;
    // Any other extension stops here, before the template is read; VonalkodClick() takes the empty
    // result as nothing to print.
    if (mode == 0)
        return {};
    QString text = FillTemplate(row, LoadTextFile(templateFile), labelValue);
    if (mode == 2) {
        // P1 has to start a line of its own: a template ending in "B1" without a line break would
        // otherwise end in "B1P1".
        if (!text.endsWith(u'\n'))
            text += QStringLiteral("\r\n");
        text += QStringLiteral("P1\r\n");
        return TextToCodePage(text, "windows-1250");
    }
    // The letters ő and ű have no Latin-1 code, so accents are removed before the conversion; the
    // mode 2 branch keeps them, as windows-1250 has both.
    return StripAccents(text).toLatin1();
}

void EditSerialNumbers(int MovementId)
{
    Tfrm_Gari f(MovementId);
    f.exec();
}

// Builds the queries, models and grids first, then the actions and handlers that use them, and
// calls openLines() last, because that call fills both grids and the status line and so needs all
// of them. From then on a move in the left grid moves QrySor, whose AfterScroll reloads QryGyszam.
Tfrm_Gari::Tfrm_Gari(int movementId, QWidget *parent) : QDialog(parent), m_movementId(movementId)
{
    setObjectName("frm_Gari");
    setWindowTitle("Garancia (gyártási számok)");
    resize(900, 560);

    auto *caption = new QLabel("Garanciajegy készítés  ", this);
    caption->setObjectName("Panel1");
    QFont cf = caption->font();
    cf.setBold(true);
    cf.setPointSize(cf.pointSize() + 2);
    caption->setFont(cf);

    auto *tools = new QToolBar(this);
    tools->setObjectName("ToolBar1");
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);

    QrySor = new TQuery(this);
    QrySor->setObjectName("QrySor");
    QrySor->SQL = QStringList{"SELECT * FROM vw_garivkod", "WHERE mozgas = :pmozgas", "ORDER BY 1;"};
    QryGyszam = new TQuery(this);
    QryGyszam->setObjectName("QryGyszam");
    QryGyszam->SQL =
        QStringList{"SELECT * FROM vw_gariprint", "WHERE (mozgas = :pmozgas) AND (sor = :psor)", "ORDER BY gyszam;"};
    DsSor = new TDataSetModel(QrySor, this);
    DsGyszam = new TDataSetModel(QryGyszam, this);

    auto grid = [this](const char *name, TDataSetModel *model) {
        auto *g = new TThemeDBGrid(this);
        g->setObjectName(name);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        g->setSelectionBehavior(QAbstractItemView::SelectRows);
        g->setSelectionMode(QAbstractItemView::SingleSelection);
        g->setModel(model);
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
        return g;
    };
    DBGridSor = grid("DBGridSor", DsSor);
    DBGridGyszam = grid("DBGridGyszam", DsGyszam);
    auto *split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName("Splitter1");
    split->addWidget(DBGridSor);
    split->addWidget(DBGridGyszam);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    // the hidden settings of the label printer
    PanelBeallit = new QWidget(this);
    PanelBeallit->setObjectName("PanelBeallit");
    auto *form = new QFormLayout(PanelBeallit);
    cNyomtato = new QComboBox(PanelBeallit);
    cNyomtato->setObjectName("cNyomtato");
    cNyomtato->setEditable(true);
    cNyomtato->addItems(InstalledPrinterNames());
    form->addRow("Nyomtató", cNyomtato);
    auto *fileRow = new QHBoxLayout;
    eFile = new QLineEdit(PanelBeallit);
    eFile->setObjectName("eFile");
    auto *bFile = new QToolButton(PanelBeallit);
    bFile->setObjectName("bFile");
    bFile->setText("...");
    fileRow->addWidget(eFile, 1);
    fileRow->addWidget(bFile);
    form->addRow("Cimke file", fileRow);
    auto *bRejt = new QPushButton("Bezár", PanelBeallit);
    bRejt->setObjectName("bBeallitBezar");
    form->addRow(QString(), bRejt);
    PanelBeallit->hide();
    connect(bRejt, &QPushButton::clicked, PanelBeallit, &QWidget::hide);
    connect(bFile, &QToolButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(
            this, "Cimke file megnyitás", eFile->text(), "Cimke file-ok (*.lwl *.epl *.label *.zpl *.xpml *.gpl)");
        if (!f.isEmpty())
            eFile->setText(f);
    });

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName("StatusBar1");

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(caption);
    lay->addWidget(tools);
    lay->addWidget(PanelBeallit);
    lay->addWidget(split, 1);
    lay->addWidget(StatusBar1);

    // Stores the new action in the member passed by reference and puts it on the toolbar; with
    // menu set it also joins the context menu of both grids.
    auto act = [this, tools](QAction *&a, const char *name, const QString &text, const QKeySequence &key,
                             std::function<void()> fn, bool menu) {
        a = AddFormAction(this, name, text, key, std::move(fn));
        tools->addAction(a);
        if (menu) {
            DBGridSor->addAction(a);
            DBGridGyszam->addAction(a);
        }
    };
    act(aHozzaad, "aHozzaad", "Hozzáad", QKeySequence(Qt::Key_Insert), [this] { HozzaadClick(); }, true);
    act(aTorol, "aTorol", "Töröl", QKeySequence(Qt::CTRL | Qt::Key_Delete), [this] { TorolClick(); }, true);
    act(aNyomtatKep, "aNyomtatKep", "Nyomtatási kép", QKeySequence(Qt::CTRL | Qt::Key_K),
        [this] { PrintWarrantyCard(m_movementId, -1, false); }, true);
    act(aNyomtat, "aNyomtat", "Nyomtatás", QKeySequence(Qt::CTRL | Qt::Key_P),
        [this] { PrintWarrantyCard(m_movementId, -1, true); }, true);
    act(aVonalkod, "aVonalkod", "Vonalkód", QKeySequence(Qt::Key_F3), [this] { VonalkodClick(); }, false);
    act(aBeallit, "aBeallit", "Beállítás", QKeySequence(), [this] { PanelBeallit->setVisible(!PanelBeallit->isVisible()); },
        false);
    act(aBezar, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); }, true);

    // a line whose serial numbers are not all given yet is painted light red
    DBGridSor->OnDrawColumnCell = [this](QPainter *p, const QStyleOptionViewItem &opt, const QModelIndex &index) {
        const QColor back = LineBackground(index.row());
        if (!back.isValid() || index.column() == 0 || (opt.state & QStyle::State_Selected))
            return;
        // The fill covers the cell's text, so the text is drawn again over it, with the model's
        // alignment or, if it gives none, centred vertically.
        p->fillRect(opt.rect, back);
        const QVariant align = index.data(Qt::TextAlignmentRole);
        p->drawText(opt.rect.adjusted(2, 0, -2, 0), align.isValid() ? align.toInt() : int(Qt::AlignVCenter),
                    index.data().toString());
    };
    // Model rows count from 0 and record numbers from 1, so row 2 is record 3. SetRecNo() leads
    // through AfterScroll to openSerials(), which would set the grid's current row again;
    // m_syncing holds that back while this handler runs.
    connect(DBGridSor->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (m_syncing || !cur.isValid() || !QrySor->Active())
                    return;
                m_syncing = true;
                QrySor->SetRecNo(cur.row() + 1);
                m_syncing = false;
            });
    connect(QrySor, &TDataSet::AfterScroll, this, [this] { openSerials(); });
    connect(DBGridGyszam->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &cur) {
                if (!m_syncing && cur.isValid() && QryGyszam->Active())
                    QryGyszam->SetRecNo(cur.row() + 1);
            });

    // a template file that is gone is forgotten
    const QString file = IniReadString("Gari", "File", QString());
    eFile->setText(QFileInfo::exists(file) ? file : QString());
    cNyomtato->setCurrentText(IniReadString("Gari", "Printer", QString()));

    InstallDialogHabits(this, TFormPlacement::Bounds);
    TranslateForm(this);
    openLines();
}

Tfrm_Gari::~Tfrm_Gari() = default;

// Escape, the Bezár action and the window's close button all arrive here through reject(), so the
// printer and the template path are saved however the dialog is closed. A path that doesn't exist
// is saved as well; the constructor drops it at the next opening.
void Tfrm_Gari::done(int r)
{
    IniWriteString("Gari", "Printer", cNyomtato->currentText());
    IniWriteString("Gari", "File", eFile->text());
    QryGyszam->Close();
    QrySor->Close();
    QDialog::done(r);
}

// Sets pmozgas once; refresh() reopens QrySor without setting it again. openSerials() is called
// directly, so the right grid is filled even if First() causes no scroll signal.
void Tfrm_Gari::openLines()
{
    QrySor->Close();
    QrySor->ParamByName("pmozgas").SetValue(m_movementId);
    QrySor->Open();
    setUpLineColumns();
    HighlightGridColumn(DBGridSor, 0);
    QrySor->First();
    openSerials();
    fitColumns();
}

void Tfrm_Gari::setUpLineColumns()
{
    const struct {
        const char *field, *title;
    } cols[] = {{"sor", "Sor"}, {"cikkszam_nev", "Tétel"}, {"db", "Mennyiség"}, {"vandb", "Gy.sz."}};
    // All fields are hidden first, so a column added to the view later stays out of the grid until
    // it is listed in cols. A listed field that the view lacks is skipped.
    for (int i = 0; i < QrySor->FieldCount(); ++i)
        QrySor->Fields(i)->Visible = false;
    for (const auto &c : cols)
        if (TField *f = QrySor->FindField(c.field)) {
            f->Visible = true;
            f->DisplayLabel = QString::fromUtf8(c.title);
        }
    if (TField *f = QrySor->FindField("db"))
        f->DisplayFormat = Beall.ProgramSettings.formatdb;
    DsSor->Refresh();
}

void Tfrm_Gari::openSerials()
{
    QryGyszam->Close();
    QryGyszam->ParamByName("pmozgas").SetValue(m_movementId);
    // Without a line there is no sor to read, and -1 takes its place.
    QryGyszam->ParamByName("psor").SetValue(QrySor->IsEmpty() ? -1 : QrySor->FieldByName("sor")->AsInteger());
    QryGyszam->Open();
    for (int i = 0; i < QryGyszam->FieldCount(); ++i)
        QryGyszam->Fields(i)->Visible = QryGyszam->Fields(i)->FieldName == QLatin1String("gyszam");
    if (TField *f = QryGyszam->FindField("gyszam"))
        f->DisplayLabel = QStringLiteral("Gyártási szám");
    DsGyszam->Refresh();
    // Moves the grid to the query's record, for instance record 3 to row 2. m_syncing is set
    // meanwhile so that currentRowChanged doesn't move the query in turn; if it is already set,
    // the grid started the move and needs no update.
    if (!m_syncing && QrySor->RecNo() > 0) {
        m_syncing = true;
        DBGridSor->selectionModel()->setCurrentIndex(DsSor->index(QrySor->RecNo() - 1, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        m_syncing = false;
    }
    StatusBar1->setText(RecordCountText(*QrySor));
    fitColumns();
}

// Reopens the lines after numbers were added or deleted and returns to the same position, not the
// same key: with record 5 current before and 4 rows left, qMin gives 4. The final repaint is
// needed because a changed vandb can change the colour of a line.
void Tfrm_Gari::refresh()
{
    const int rec = QrySor->RecNo();
    QrySor->Close();
    QrySor->Open();
    setUpLineColumns();
    if (rec > 0)
        QrySor->SetRecNo(qMin(rec, QrySor->RecordCount()));
    openSerials();
    DBGridSor->viewport()->update();
}

void Tfrm_Gari::fitColumns()
{
    // The shares add up to 100: a viewport of 800 gives 80, 480, 120 and 120. The division rounds
    // down, so the four columns together don't grow wider than the viewport.
    const int w = DBGridSor->viewport()->width();
    const int shares[] = {10, 60, 15, 15};
    for (int i = 0; i < 4 && i < DsSor->columnCount(); ++i)
        DBGridSor->setColumnWidth(i, w * shares[i] / 100);
    if (DsGyszam->columnCount() > 0)
        DBGridGyszam->setColumnWidth(0, qMax(40, DBGridGyszam->width() - 44));
}

void Tfrm_Gari::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    fitColumns();
}

// The constructor sizes the columns before the dialog has its final layout, so they are sized
// again when it is shown.
void Tfrm_Gari::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    fitColumns();
}

QColor Tfrm_Gari::LineBackground(int row) const
{
    const int db = DsSor->ColumnOf("db"), van = DsSor->ColumnOf("vandb");
    if (db < 0 || van < 0 || row < 0 || row >= DsSor->rowCount())
        return {};
    const double quantity = DsSor->index(row, db).data(Qt::EditRole).toDouble();
    const double count = DsSor->index(row, van).data(Qt::EditRole).toDouble();
    // qFuzzyCompare is unreliable against 0, hence the 1 added to both sides. Quantity 3 with 2
    // numbers compares 4 with 3 and gives light red; 0 with 0 compares 1 with 1 and gives no
    // colour. Too many numbers mark the line too.
    return qFuzzyCompare(1 + quantity, 1 + count) ? QColor() : IncompleteLine;
}

void Tfrm_Gari::AddSerialNumbers(const QStringList &lines)
{
    if (QrySor->IsEmpty())
        return;
    const int sor = QrySor->FieldByName("sor")->AsInteger();
    try {
        for (const QString &line : lines) {
            const QString number = line.trimmed();
            if (number.isEmpty())
                continue;
            // One call per number: the lines " A1 ", "" and "A2" give two calls, for A1 and A2.
            // The number is filled in last, so a "%1" inside it isn't taken for a placeholder.
            ExecSql(QStringLiteral("CALL sp_gyszam_add(%1,%2,%3);").arg(m_movementId).arg(sor).arg(VarToSqlStr(number)));
        }
    } catch (...) {
        // what was added before the refused number stays and is shown
        refresh();
        throw;
    }
    refresh();
}

void Tfrm_Gari::HozzaadClick()
{
    // AddSerialNumbers() does not test for read-only itself, so the test has to come before it
    // here.
    if (!CheckNotReadOnly() || QrySor->IsEmpty())
        return;
    QStringList lines;
    if (!EditMemoLines("Gyártási szám", lines, "Add meg a gyártási számokat soronként egyet.", false, false))
        return;
    AddSerialNumbers(lines);
}

void Tfrm_Gari::TorolClick()
{
    if (!CheckNotReadOnly() || QrySor->IsEmpty() || QryGyszam->IsEmpty())
        return;
    ExecSql(QStringLiteral("CALL sp_gyszam_del(%1,%2,%3);")
                .arg(m_movementId)
                .arg(QrySor->FieldByName("sor")->AsInteger())
                .arg(VarToSqlStr(QryGyszam->FieldByName("gyszam")->AsString())));
    refresh();
}

// Prints the label of the selected number with the printer and template of the settings panel. If
// either is missing, the panel is opened with the focus in the field to fill, and nothing is
// printed.
void Tfrm_Gari::VonalkodClick()
{
    const QString printer = cNyomtato->currentText().trimmed();
    if (printer.isEmpty()) {
        ShowErrorBoxTr("Válassz nyomtatót!", this);
        PanelBeallit->show();
        cNyomtato->setFocus();
        return;
    }
    const QString file = eFile->text().trimmed();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        ShowErrorBoxTr("Válassz címke file-t!", this);
        PanelBeallit->show();
        eFile->setFocus();
        return;
    }
    if (QrySor->IsEmpty() || QryGyszam->IsEmpty())
        return;
    // A separate query fetches the one row that fills the template, so QryGyszam keeps its
    // position.
    TQuery row;
    row.SQL = QStringList{"SELECT * FROM vw_gariprint", "WHERE (mozgas = :pmozgas) AND (sor = :psor) AND (gyszam = :pgyszam)",
                          "ORDER BY gyszam;"};
    row.ParamByName("pmozgas").SetValue(m_movementId);
    row.ParamByName("psor").SetValue(QrySor->FieldByName("sor")->AsInteger());
    row.ParamByName("pgyszam").SetValue(QryGyszam->FieldByName("gyszam")->AsString());
    row.Open();
    const QByteArray bytes = SerialLabelBytes(file, row);
    // Empty bytes can mean an extension without a raw format; an empty row means the number has
    // gone from the view since the grid was loaded, which leaves no values for the template.
    if (!bytes.isEmpty() && !row.IsEmpty())
        PrintRaw(printer, bytes);
}
