/*
 * Configures a category list and offers a picker built on it. SetUpCategoryList fills in the
 * list's search, columns and query, adds a read-only memo under the grid and wraps the grid's cell
 * painter; the memo is handed back through the reference parameter. The picker's constructor
 * applies it to itself with new, edit and delete switched off, and PickCategoryKey runs that
 * picker and reads the key from it.
 */
#include "masterdata/KategoriaValaszt.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QPainter>
#include <QPlainTextEdit>
#include <QVBoxLayout>

void SetUpCategoryList(TTorzsLista &list, const QString &countField, QPlainTextEdit *&memo)
{
    list.BaseCondition = "(kategoria <> '')";
    list.SearchColumns = "kategoria;kategoria_nev";
    list.SortColumn = "kategoria";
    list.NoChooseRowText = "Nincs kiválasztott sor.";
    list.Columns = {{"kategoria", "Kód", 10},     {"kategoria_nev", "Kategória", 20},
                    {"szulo_nev", "Szülő", 20},    {countField, "Termék", 10},
                    {"hnev", "Pozíció", 40},        {"web", "Web?", 0, 64, TSwitchDraw::TickCrossMiddle}};
    list.ColumnMargin = 108;
    list.aMasol->setVisible(true);
    list.aMasol->setEnabled(true);
    auto *q = new TQuery(&list);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM vw_kategoria", "WHERE (kategoria <> '')", "ORDER BY kategoria;"};
    list.BindDataSet(q);

    memo = new QPlainTextEdit(&list);
    memo->setObjectName("DBMemo1");
    memo->setReadOnly(true);
    memo->setMaximumHeight(80);
    list.MainLayout->insertWidget(list.MainLayout->indexOf(list.DBGrid1) + 1, memo);
    QPlainTextEdit *m = memo;
    // Shows the description of the current row, and clears the memo when the query is closed or
    // has no row, so no old text remains.
    auto showMemo = [q, m] {
        m->setPlainText(q->Active() && !q->IsEmpty() ? q->FieldByName("leiras")->AsString() : QString());
    };
    QObject::connect(q, &TDataSet::AfterScroll, m, showMemo);
    QObject::connect(q, &TDataSet::AfterOpen, m, showMemo);

    // Categories hidden from the web shop: red on light pink, except the highlighted column.
    auto base = list.DBGrid1->OnDrawColumnCell;
    TThemeDBGrid *grid = list.DBGrid1;
    TDataSetModel *model = list.Model;
    // Replaces the grid's painter but keeps the former one in base and calls it last for every
    // cell, so whatever that draws lands on top of the pink and red.
    grid->OnDrawColumnCell = [base, grid, model](QPainter *p, const QStyleOptionViewItem &opt,
                                                    const QModelIndex &index) {
        const TField *f = model->FieldAt(index.column());
        const int web = model->ColumnOf("web");
        // Any value other than "I", an empty one included, counts as hidden. Without a web column,
        // ColumnOf gives -1 and no row is marked.
        const bool hidden = web >= 0 && model->index(index.row(), web).data().toString() != QLatin1String("I");
        // The web column is left to the former painter, which gets its tick or cross without text
        // beneath it.
        if (hidden && f && f->FieldName != QLatin1String("web") &&
            grid->ColumnColor(index.column()) != HighlightColor) {
            const bool selected = opt.state & QStyle::State_Selected;
            // A selected row keeps the selection background and shows its state by the red text
            // alone.
            p->fillRect(opt.rect, selected ? opt.palette.brush(QPalette::Highlight) : QBrush(QColor(255, 221, 221)));
            p->setPen(Qt::red);
            const QVariant align = index.data(Qt::TextAlignmentRole);
            const int flags = align.isValid() ? align.toInt() : int(Qt::AlignVCenter | Qt::AlignLeft);
            p->drawText(opt.rect.adjusted(2, 0, -2, 0), flags, index.data().toString());
        }
        if (base)
            base(p, opt, index);
    };
}

Tfrm_KategoriaValaszt::Tfrm_KategoriaValaszt(QWidget *parent)
    : TTorzsLista("frm_KategoriaValaszt", "Termék kategóriák", parent)
{
    TableName = "kategoria";
    KeyField = "kat";
    HasNew = HasEdit = HasDelete = false;
    PickMode = true;
    SetUpCategoryList(*this, "darab", DBMemo1);
    TranslateForm(this);
}

int PickCategoryKey()
{
    Tfrm_KategoriaValaszt f;
    // The dialog object outlives Run, so the current row can still be read after it has closed.
    if (!f.Run(QVariant()))
        return -1;
    return f.CurrentKey().toInt();
}
