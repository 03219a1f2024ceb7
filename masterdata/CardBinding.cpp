/*
 * Ties the widgets of a card to the fields of one dataset row. Widgets are bound first; loading
 * then puts each field's value into its widget and keeps the displayed text in the bind's shown.
 * Storing compares the widget with shown and writes back only what differs, so an untouched card
 * never puts the dataset into edit. CheckInput runs the store first and then looks for input that
 * was not taken or cannot be saved. A bind that was never loaded is neither stored nor checked.
 */
#include "masterdata/CardBinding.h"
#include "common/NumberEdit.h"
#include "common/Seged.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/StorableText.h"
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>
#include <climits>
#include <cmath>

// A row being inserted counts as a row even while the table is still empty, so the state is asked
// before IsEmpty.
bool CardHasRow(const TDataSet &ds)
{
    return ds.State() == TDataSetState::Insert || ds.State() == TDataSetState::Edit || (ds.Active() && !ds.IsEmpty());
}

namespace {
// What a masked edit holds; only the mask's literals mean nothing was typed.
QString maskedText(const QLineEdit *e)
{
    // An untouched date-like mask may display "  .  .  "; it holds no letter or digit, so it
    // counts as empty. Typed punctuation alone counts as empty too.
    QString text = MaskedEditValue(ParseEditMask(e->property("tarnixMask").toString()), e->displayText());
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        text.clear();
    return text;
}

// The layout (top or nested) that holds the widget.
QLayout *layoutHolding(QLayout *top, const QWidget *w)
{
    if (!top)
        return nullptr;
    // indexOf sees only direct items, so nested layouts are searched one by one below. Items that
    // are plain widgets have no layout, and the null test above ends the recursion for them.
    if (top->indexOf(w) >= 0)
        return top;
    for (int i = 0; i < top->count(); ++i)
        if (QLayout *found = layoutHolding(top->itemAt(i)->layout(), w))
            return found;
    return nullptr;
}

// A line edit that nobody limited says 32767.
int lineEditMax(const QLineEdit *e) { return e->maxLength() >= 32767 ? 0 : e->maxLength(); }

// A typed number as the field takes it; false for text that is no number (or no whole number).
bool readNumber(const QString &text, bool whole, QVariant &value)
{
    double v = 0;
    if (!ReadNumberText(text, v))
        return false;
    if (whole) {
        // The range is tested before the cast, because converting a double outside int is
        // undefined. 12.0 gives 12, while 12.5 and 3000000000 are refused.
        if (v != std::trunc(v) || v < INT_MIN || v > INT_MAX)
            return false;
        value = int(v);
    } else {
        value = v;
    }
    return true;
}
} // namespace

TCardBinding::TCardBinding(TDataSet &ds, QObject *filter, TNumberText numberText)
    : m_ds(ds), m_filter(filter), m_numberText(std::move(numberText))
{
}

QWidget *TCardBinding::bind(QWidget *w, const QString &field, TKind kind)
{
    w->setObjectName(field);
    m_binds.push_back({w, field, kind, QString()});
    w->installEventFilter(m_filter);
    return w;
}

QCheckBox *TCardBinding::check(QWidget *parent, const QString &field, const QString &caption)
{
    auto *c = new QCheckBox(caption, parent);
    bind(c, field, TKind::Check);
    // A box is stored at the moment it is toggled. The bind is looked up again on each toggle
    // instead of being captured, since later binds may move the entries. The lambda uses this, so
    // the binding must outlive any toggling of the box.
    QObject::connect(c, &QCheckBox::toggled, parent, [this, c] {
        if (TBind *b = bindOf(c))
            storeOne(*b);
    });
    return c;
}

QWidget *TCardBinding::Control(const QString &field) const
{
    for (const TBind &b : m_binds)
        if (b.field == field)
            return b.w;
    return nullptr;
}

TCardBinding::TBind *TCardBinding::bindOf(QObject *w)
{
    // An editable combo passes typing and focus to its inner line edit, so an object that is that
    // line edit must also lead to the combo's bind.
    for (TBind &b : m_binds)
        if (b.w == w || (b.kind == TKind::Combo && static_cast<QComboBox *>(b.w)->lineEdit() == w))
            return &b;
    return nullptr;
}

void TCardBinding::ensureEdit()
{
    // Insert and Edit are left as they are; calling Edit matters only when the row is merely being
    // browsed.
    if (m_ds.State() == TDataSetState::Browse)
        m_ds.Edit();
}

void TCardBinding::loadOne(TBind &b)
{
    // With no such field or no row, the widget keeps its contents and loaded stays as it was.
    TField *f = m_ds.FindField(b.field);
    if (!f || !hasRow())
        return;
    b.loaded = true;
    switch (b.kind) {
    case TKind::Text:
        b.shown = f->AsString();
        static_cast<QLineEdit *>(b.w)->setText(b.shown);
        break;
    case TKind::Masked: {
        auto *e = static_cast<QLineEdit *>(b.w);
        e->setText(f->AsString());
        // Read back through the mask rather than from the field, because the mask can reshape the
        // text and the difference would later pass for a user's change.
        b.shown = maskedText(e);
        break;
    }
    case TKind::Int:
        b.shown = f->IsNull() ? QString() : IntToStrPad(f->AsInteger(), 5);
        static_cast<QLineEdit *>(b.w)->setText(b.shown);
        break;
    case TKind::Number:
        // NULL shows as blank, not as zero; otherwise the caller's formatter is used if one was
        // given, else the field's own display text.
        b.shown = f->IsNull() ? QString() : m_numberText ? m_numberText(*f) : f->DisplayText();
        static_cast<QLineEdit *>(b.w)->setText(b.shown);
        break;
    case TKind::Check: {
        // Without the blocker, setChecked would fire the toggled handler while shown still belongs
        // to the previous load. Going from "I" to "N" would then look like a click and put the new
        // row into edit.
        QSignalBlocker block(b.w);
        const bool on = f->AsString() == QLatin1String("I");
        static_cast<QCheckBox *>(b.w)->setChecked(on);
        b.shown = on ? QStringLiteral("I") : QStringLiteral("N");
        break;
    }
    case TKind::Combo: {
        auto *c = static_cast<QComboBox *>(b.w);
        b.shown = f->AsString();
        if (c->isEditable())
            c->setEditText(b.shown);
        else
            c->setCurrentIndex(std::max(0, c->findText(b.shown)));
        break;
    }
    case TKind::Memo:
        b.shown = f->AsString();
        static_cast<QPlainTextEdit *>(b.w)->setPlainText(b.shown);
        break;
    }
}

void TCardBinding::storeOne(TBind &b)
{
    TField *f = m_ds.FindField(b.field);
    // A widget that was never loaded is still blank, and storing it would wipe the field's value.
    if (!f || !hasRow() || !b.loaded)
        return;
    QString text;
    switch (b.kind) {
    case TKind::Check: {
        const QString v = static_cast<QCheckBox *>(b.w)->isChecked() ? QStringLiteral("I") : QStringLiteral("N");
        // A box the user did not touch keeps the stored value (NULL included).
        if (!b.shown.isEmpty() && v != b.shown) {
            ensureEdit();
            f->SetValue(v);
            b.shown = v;
        }
        return;
    }
    case TKind::Masked:
        text = maskedText(static_cast<QLineEdit *>(b.w));
        break;
    case TKind::Text: case TKind::Int: case TKind::Number:
        // A read-only edit takes no typing, so its text is never written back, even if it differs
        // from shown.
        if (static_cast<QLineEdit *>(b.w)->isReadOnly())
            return;
        text = static_cast<QLineEdit *>(b.w)->text();
        break;
    case TKind::Combo:
        text = static_cast<QComboBox *>(b.w)->currentText();
        break;
    case TKind::Memo:
        text = static_cast<QPlainTextEdit *>(b.w)->toPlainText();
        break;
    }
    // Only what the user changed is taken back: a number shown in a rounded format keeps its value.
    if (text == b.shown)
        return;
    // Stays an invalid variant when the text is blank, so clearing a number stores NULL.
    QVariant number;
    // Text that is no number stays in the field, unsaved, until OK refuses it.
    if ((b.kind == TKind::Int || b.kind == TKind::Number) && !text.trimmed().isEmpty() &&
        !readNumber(text, b.kind == TKind::Int, number))
        return;
    // Reached only once a real, readable change is known; an earlier call would start an edit for
    // nothing.
    ensureEdit();
    if (b.kind == TKind::Int || b.kind == TKind::Number)
        f->SetValue(number);
    else if (b.kind == TKind::Masked && text.isEmpty())
        f->SetValue(QVariant());
    else
        f->SetValue(text);
    // Makes a repeated store do nothing, and tells CheckInput that this text was accepted.
    b.shown = text;
}

void TCardBinding::StoreAll()
{
    for (TBind &b : m_binds) {
        storeOne(b);
        // Whatever refuses the field later (posting, a statement built from the row) names it as the
        // card shows it.
        if (TField *f = m_ds.FindField(b.field); f && f->DisplayLabel.isEmpty() && b.kind != TKind::Check)
            f->DisplayLabel = LabelOf(b);
    }
}

void TCardBinding::LoadAll()
{
    // Typing not yet stored is saved before the widgets are overwritten, but a number that could
    // not be read is replaced by the field's value. The store goes to the current row, so call
    // StoreAll before moving to another one.
    StoreAll();
    for (TBind &b : m_binds)
        loadOne(b);
}

bool TCardBinding::CheckInput(QWidget *owner)
{
    StoreAll();
    const auto *table = dynamic_cast<const TTable *>(&m_ds);
    // An explicit Table wins over the dataset's own name. If neither gives a name, the
    // storable-text check is skipped.
    const QString tableName = !Table.isEmpty() ? Table : table ? table->TableName : QString();
    for (TBind &b : m_binds) {
        if (!b.loaded)
            continue;
        const TField *f = m_ds.FindField(b.field);
        QString error;
        switch (b.kind) {
        case TKind::Int:
        case TKind::Number: {
            // A number that was taken shows as stored; what is left over is text the field refused.
            const QString text = static_cast<QLineEdit *>(b.w)->text();
            // After "12" was loaded and "12a" typed, the store left shown at "12", so the texts
            // differ and an error is asked for.
            if (text != b.shown)
                error = b.kind == TKind::Int ? NumberInputError(text, LabelOf(b), true, INT_MIN, INT_MAX)
                                             : NumberInputError(text, LabelOf(b));
            break;
        }
        case TKind::Check:
            break;
        case TKind::Memo:
            // A limit of 0 means no limit. The length counts UTF-16 units, so a character outside
            // the basic plane counts as two.
            if (b.maxLength > 0 && static_cast<QPlainTextEdit *>(b.w)->toPlainText().size() > b.maxLength) {
                error = QStringLiteral("%1: legfeljebb %2 karakter lehet.").arg(LabelOf(b)).arg(b.maxLength);
                break;
            }
            [[fallthrough]];
        case TKind::Text:
        case TKind::Masked:
        case TKind::Combo:
            // A character the column cannot hold is refused here, before the card runs any statement.
            if (f && !tableName.isEmpty()) {
                try {
                    // The field's value is checked, not the widget's text; StoreAll has just
                    // brought the two together. The exception becomes a message so that it ends in
                    // the same box and focus handling as the other errors.
                    CheckStorableText(table ? table->Connection() : nullptr, tableName, b.field, f->Value(),
                                      LabelOf(b));
                } catch (const EAppError &e) {
                    error = e.message();
                }
            }
            break;
        }
        if (!error.isEmpty()) {
            ShowErrorBox(error, owner);
            b.w->setFocus();
            return false;
        }
    }
    return true;
}

int TCardBinding::MaxLength(const TBind &b) const
{
    // 0 means that no limit is known.
    int n = 0;
    switch (b.kind) {
    case TKind::Text: case TKind::Masked: case TKind::Int: case TKind::Number:
        n = lineEditMax(static_cast<QLineEdit *>(b.w));
        break;
    case TKind::Combo: {
        auto *c = static_cast<QComboBox *>(b.w);
        if (c->isEditable()) {
            n = lineEditMax(c->lineEdit());
        } else {
            // A fixed list can give nothing longer than its longest item: "Ft" and "EUR" give 3.
            for (int i = 0; i < c->count(); ++i)
                n = std::max(n, int(c->itemText(i).size()));
        }
        break;
    }
    case TKind::Memo:
        n = b.maxLength;
        break;
    case TKind::Check:
        n = 1;
        break;
    }
    return n;
}

void TCardBinding::SetMemoMaxLength(const QString &field, int maxLength)
{
    // QPlainTextEdit has no length limit of its own, so the number is only kept here for
    // CheckInput and MaxLength. The memo must already be bound, or nothing is set.
    for (TBind &b : m_binds)
        if (b.field == field && b.kind == TKind::Memo)
            b.maxLength = maxLength;
}

QString TCardBinding::LabelOf(const TBind &b) const
{
    // The field may sit in a small box with its buttons; the caption then belongs to the box.
    const QWidget *field = b.w, *box = b.w->parentWidget();
    // The field itself is tried first, then its parent. For each, a label set by property wins
    // over the form layout's label, and that over the grid neighbour.
    for (const QWidget *w : {field, box}) {
        if (!w || w->isWindow())
            break;
        if (auto *l = qobject_cast<QLabel *>(w->property("tarnixLabel").value<QObject *>()))
            return l->text();
        QLayout *layout = w->parentWidget() ? layoutHolding(w->parentWidget()->layout(), w) : nullptr;
        if (auto *form = qobject_cast<QFormLayout *>(layout))
            if (auto *l = qobject_cast<QLabel *>(form->labelForField(const_cast<QWidget *>(w))))
                return l->text();
        // In a grid the caption stands to the left of the field.
        if (auto *grid = qobject_cast<QGridLayout *>(layout)) {
            const int index = grid->indexOf(w);
            int row = 0, column = 0, rows = 0, columns = 0;
            if (index >= 0)
                grid->getItemPosition(index, &row, &column, &rows, &columns);
            // A field at row 2, column 1 takes the label at row 2, column 0. In column 0 there is
            // nothing to the left, and a neighbour that is not a QLabel is passed over.
            if (QLayoutItem *left = index >= 0 && column > 0 ? grid->itemAtPosition(row, column - 1) : nullptr)
                if (auto *l = qobject_cast<QLabel *>(left->widget()))
                    return l->text();
        }
    }
    // With no caption found, the message still names something: the field's own name.
    return b.field;
}
