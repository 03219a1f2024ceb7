#include "masterdata/CardBinding.h"
#include "common/Seged.h"
#include "platform/dataset/DataSet.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

bool CardHasRow(const TDataSet &ds)
{
    return ds.State() == TDataSetState::Insert || ds.State() == TDataSetState::Edit || (ds.Active() && !ds.IsEmpty());
}

namespace {
// What a masked edit holds; only the mask's literals mean nothing was typed.
QString maskedText(const QLineEdit *e)
{
    QString text = MaskedEditValue(ParseEditMask(e->property("tarnixMask").toString()), e->displayText());
    if (std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); }))
        text.clear();
    return text;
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
    for (TBind &b : m_binds)
        if (b.w == w || (b.kind == TKind::Combo && static_cast<QComboBox *>(b.w)->lineEdit() == w))
            return &b;
    return nullptr;
}

void TCardBinding::ensureEdit()
{
    if (m_ds.State() == TDataSetState::Browse)
        m_ds.Edit();
}

void TCardBinding::loadOne(TBind &b)
{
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
        b.shown = maskedText(e);
        break;
    }
    case TKind::Int:
        b.shown = f->IsNull() ? QString() : IntToStrPad(f->AsInteger(), 5);
        static_cast<QLineEdit *>(b.w)->setText(b.shown);
        break;
    case TKind::Number:
        b.shown = f->IsNull() ? QString() : m_numberText ? m_numberText(*f) : f->DisplayText();
        static_cast<QLineEdit *>(b.w)->setText(b.shown);
        break;
    case TKind::Check: {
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
    ensureEdit();
    if (b.kind == TKind::Int)
        f->SetValue(text.trimmed().isEmpty() ? QVariant() : QVariant(int(StrToInt64Loose(text))));
    else if (b.kind == TKind::Number)
        f->SetValue(text.trimmed().isEmpty() ? QVariant() : QVariant(StrToFloatLoose(text, 0)));
    else if (b.kind == TKind::Masked && text.isEmpty())
        f->SetValue(QVariant());
    else
        f->SetValue(text);
    b.shown = text;
}

void TCardBinding::StoreAll()
{
    for (TBind &b : m_binds)
        storeOne(b);
}

void TCardBinding::LoadAll()
{
    StoreAll();
    for (TBind &b : m_binds)
        loadOne(b);
}
