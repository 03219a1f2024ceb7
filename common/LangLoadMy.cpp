/*
 * Translates captions, labels and messages in place, with Hungarian as the source language,
 * through a table held in memory. LoadTranslationTable has to run before the first form is
 * translated, because TranslateText searches the shared TblNyelv and sends texts it can't find to
 * the database as new ones. TranslateForm walks the tree of objects below a form and replaces
 * their texts one at a time. A caption must pass through only once, since its translation would be
 * looked up as if it were Hungarian. TranslateFromTable stands apart: it searches the caller's
 * dataset and ignores the program language.
 */
#include "common/LangLoadMy.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include "platform/report/Report.h"
#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSqlQueryModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>

TLanguageTable TblNyelv;

// Rows and index go together because the index holds row numbers; the field names stay.
void TLanguageTable::Clear()
{
    m_rows.clear();
    m_index.clear();
}

// Old rows are dropped because their values are tied to the fields by position alone.
void TLanguageTable::SetFields(const QStringList &fields)
{
    Clear();
    m_fields = fields;
}

void TLanguageTable::AppendRow(const QStringList &values)
{
    const int col = int(m_fields.indexOf("nyelv"));
    m_rows.append(values);
    if (col >= 0 && col < values.size()) {
        // The first row of a text wins, as a search from the top would find it.
        const QString k = key(values[col]);
        // With "Mentés" in row 0, a later "mentés " in row 4 has the same key, so Locate keeps
        // giving 0; row 4 can still be read by its number.
        if (!m_index.contains(k))
            m_index.insert(k, int(m_rows.size()) - 1);
    }
}

// There is no rewind: copying starts at the row the dataset stands on and leaves it at its end.
void TLanguageTable::CopyFrom(TDataSet &ds)
{
    SetFields(ds.FieldNames());
    for (; !ds.Eof(); ds.Next()) {
        QStringList values;
        for (int i = 0; i < ds.FieldCount(); ++i)
            values << ds.Fields(i)->AsString();
        AppendRow(values);
    }
}

int TLanguageTable::Locate(const QString &text) const { return m_index.value(key(text), -1); }

QString TLanguageTable::Value(int row, const QString &field) const
{
    const int col = int(m_fields.indexOf(field));
    // The -1 of a failed Locate ends here too, as does a row with fewer values than there are
    // fields.
    if (row < 0 || row >= m_rows.size() || col < 0 || col >= m_rows[row].size())
        return QString();
    return m_rows[row][col];
}

namespace {
bool translating() { return Beall.WorkstationSettings.ProgramLanguage != 0; }

int tagOf(const QObject *o) { return o ? o->property("Tag").toInt() : 0; }

bool isRuntimeText(const QObject *o) { return o->property("RuntimeText").toBool(); }

void translateTabs(QTabBar *bar)
{
    for (int i = 0; i < bar->count(); ++i)
        bar->setTabText(i, TranslateText(bar->tabText(i)));
}

// The first matching type decides and ends the routine, so a derived class has to be tested before
// its base.
void translateObject(QObject *o)
{
    if (isRuntimeText(o))
        return;
    if (auto *a = qobject_cast<QAction *>(o)) {
        if (a->isSeparator())
            return;
        if (QMenu *m = a->menu()) { // a submenu's item: only items marked with a Tag
            if (tagOf(m) == 0 && tagOf(a) == 0)
                return;
        }
        a->setText(TranslateText(a->text()));
        return;
    }
    // Must come before QAbstractButton, which is its base: that branch would overwrite a caption
    // taken from the action.
    if (auto *t = qobject_cast<QToolButton *>(o)) {
        if (!t->defaultAction()) // buttons of an action show the action's caption
            t->setText(TranslateText(t->text()));
        return;
    }
    if (auto *b = qobject_cast<QAbstractButton *>(o)) {
        b->setText(TranslateText(b->text()));
        return;
    }
    if (auto *l = qobject_cast<QLabel *>(o)) {
        // A label showing a picture has an empty text, and setText would remove the picture.
        if (!l->text().isEmpty())
            l->setText(TranslateText(l->text()));
        return;
    }
    if (auto *g = qobject_cast<QGroupBox *>(o)) {
        g->setTitle(TranslateText(g->title()));
        return;
    }
    // A page's caption is its tab's text: each tab is translated once, with its tab widget.
    if (auto *tw = qobject_cast<QTabWidget *>(o)) {
        translateTabs(tw->tabBar());
        return;
    }
    if (auto *bar = qobject_cast<QTabBar *>(o)) {
        // The walk also reaches the bar inside a tab widget, whose captions are translated by then
        // or deliberately left alone.
        if (!qobject_cast<QTabWidget *>(bar->parent()))
            translateTabs(bar);
        return;
    }
    // Datasets of the database: the grid titles follow the field labels.
    if (qobject_cast<TQuery *>(o) || qobject_cast<TStoredProc *>(o)) {
        auto *ds = static_cast<TDataSet *>(o);
        for (int i = 0; i < ds->FieldCount(); ++i)
            ds->Fields(i)->DisplayLabel = TranslateText(ds->Fields(i)->Label());
        return;
    }
    if (auto *m = qobject_cast<QSqlQueryModel *>(o)) {
        for (int c = 0; c < m->columnCount(); ++c)
            m->setHeaderData(c, Qt::Horizontal,
                             TranslateText(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()),
                             Qt::DisplayRole);
    }
}

// What the form owns, in creation order; other windows parented to it translate themselves.
void translateChildren(QObject *parent)
{
    // This loops over the parent's own child list, so nothing called inside may add or remove
    // children of that parent.
    for (QObject *c : parent->children()) {
        if (c->isWidgetType()) {
            auto *w = static_cast<QWidget *>(c);
            // A menu counts as a window in Qt, hence the exception; other windows are skipped with
            // everything below them.
            if (w->isWindow() && !qobject_cast<QMenu *>(w))
                continue;
        }
        translateObject(c);
        translateChildren(c);
    }
}
} // namespace

void LoadTranslationTable()
{
    // Done before the language test, so that changing to language 0 also empties a table loaded
    // earlier.
    TblNyelv.SetFields({"nyelv", "nyelv1", "nyelv2"});
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    if (w.ProgramLanguage == 0)
        return;
    TStoredProc SpNyelv;
    SpNyelv.setObjectName("SpNyelv");
    SpNyelv.StoredProcName = "sp_nyelv";
    SpNyelv.AddParam("pnyelv1", TParamDirection::In, w.ProgramLanguage);
    SpNyelv.AddParam("pnyelv2", TParamDirection::In, w.PrintLanguage);
    SpNyelv.Open();
    TblNyelv.CopyFrom(SpNyelv);
    SpNyelv.Close();
}

// TblNyelv is not extended, so an unknown text sends this statement each time it is met. A
// database error passes through TranslateText to whoever asked for the translation.
void InsertUnknownText(const QString &text)
{
    ExecSql("INSERT IGNORE INTO nyelv (nyelv) VALUES (" + VarToSqlStr(text) + ");");
}

QString TranslateText(const QString &text)
{
    if (!translating() || text.trimmed().isEmpty())
        return text;
    const int row = TblNyelv.Locate(text);
    if (row < 0) {
        InsertUnknownText(text);
        return text;
    }
    const QString t = TblNyelv.Value(row, "nyelv1");
    // A known text without a translation is shown in Hungarian and not inserted again.
    return t.isEmpty() ? text : t;
}

void TranslateForm(QWidget *form)
{
    if (!form || !translating())
        return;
    // The walk below covers only children, so the form's own title is handled here.
    if (!isRuntimeText(form))
        form->setWindowTitle(TranslateText(form->windowTitle()));
    translateChildren(form);
}

void MarkRuntimeText(QObject *o)
{
    if (o)
        o->setProperty("RuntimeText", true);
}

void TranslateReport(TReport &report)
{
    if (translating())
        report.Translate(TranslateText);
}

QString TranslateFromTable(TDataSet &table, const QString &text, int n)
{
    if (n <= 0 || text.trimmed().isEmpty())
        return text;
    QString t;
    // For n = 2 the result is column "nyelv2" of the row found. A missing row, a missing column
    // and a blank translation all end in the insert below.
    if (table.Locate("nyelv", text.trimmed(), loCaseInsensitive)) {
        if (TField *f = table.FindField("nyelv" + QString::number(n)))
            t = f->AsString();
    }
    if (!t.trimmed().isEmpty())
        return t;
    InsertUnknownText(text);
    return text;
}

bool AskYesNoTr(const QString &text, const QString &caption, QWidget *owner)
{
    return AskYesNo(TranslateText(text), TranslateText(caption), owner, TMsgIcon::Question);
}

void ShowErrorBoxTr(const QString &text, QWidget *owner) { ShowErrorBox(TranslateText(text), owner); }

void ShowInfoBoxTr(const QString &text, QWidget *owner) { ShowInfoBox(TranslateText(text), owner); }
