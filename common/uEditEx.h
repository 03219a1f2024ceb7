#pragma once
#include <QLineEdit>

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

// One-line edit field whose text can be aligned left, right or centred (numbers of the input dialogs).
class TEditEx : public QLineEdit {
    Q_OBJECT
public:
    explicit TEditEx(QWidget *parent = nullptr);
    TAlignment Alignment() const { return m_alignment; }
    // Takes effect at once; setting the same value does nothing.
    void SetAlignment(TAlignment a);

private:
    void applyAlignment();
    TAlignment m_alignment = TAlignment::taLeftJustify;
};

// Typed characters other than the given ones (and control keys such as backspace) are dropped.
void AllowOnlyChars(QLineEdit *edit, const QString &chars);
