#pragma once
#include <QString>
#include <functional>
#include <vector>

class QCheckBox;
class QObject;
class QWidget;
class TDataSet;
class TField;

// The card's one row, also while it is being inserted.
bool CardHasRow(const TDataSet &ds);

// Binds the widgets of a card to the fields of its one-row dataset: each widget shows its field and
// only what the user changed goes back into the row.
class TCardBinding {
public:
    enum class TKind { Text, Masked, Int, Number, Check, Combo, Memo };
    struct TBind {
        QWidget *w;
        QString field;
        TKind kind;
        QString shown;
        bool loaded = false;
        int maxLength = 0; // memo fields: the most characters the column holds (0: no limit)
    };
    // How a Number field is shown; the field's own display text unless the card says otherwise.
    using TNumberText = std::function<QString(const TField &)>;

    // The widgets report to the filter (focus leaving, keys).
    TCardBinding(TDataSet &ds, QObject *filter, TNumberText numberText = nullptr);

    QWidget *bind(QWidget *w, const QString &field, TKind kind);
    // A check box that writes its field as soon as it is toggled.
    QCheckBox *check(QWidget *parent, const QString &field, const QString &caption);
    QWidget *Control(const QString &field) const;
    // The bind of a widget, or of the line edit inside a bound combo box.
    TBind *bindOf(QObject *w);
    void loadOne(TBind &b);
    void storeOne(TBind &b);
    void StoreAll();
    // Stores first, so that what the user typed elsewhere is kept.
    void LoadAll();
    // Stores all, then refuses what could not be taken (text that is no number, a memo longer than its
    // column, a character that the column cannot hold): shows the message naming the field's caption,
    // puts the focus on the field and returns false. Before any other statement of the card runs.
    bool CheckInput(QWidget *owner);
    // The table the row is written to, for a card whose dataset is no table of its own (empty: the
    // dataset's table, if it is one).
    QString Table;
    // The most characters the field hands over: a line edit's (or editable combo box's) maximum
    // length, the longest item of a fixed list, a memo's limit; 0 when nothing limits it.
    int MaxLength(const TBind &b) const;
    void SetMemoMaxLength(const QString &field, int maxLength);
    // The caption the card shows for the field (else the field name).
    QString LabelOf(const TBind &b) const;
    const std::vector<TBind> &Binds() const { return m_binds; }
    void ensureEdit();
    bool hasRow() const { return CardHasRow(m_ds); }

private:
    TDataSet &m_ds;
    QObject *m_filter;
    TNumberText m_numberText;
    std::vector<TBind> m_binds;
};
