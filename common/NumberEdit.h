#pragma once
#include "common/uEditEx.h"
#include <QString>

// The one way the programs read a number that the user typed: decimal comma, a blank as thousands
// separator between groups of three digits ("1 234,5"; "12 5" is no number), a leading minus. A decimal point stands for the comma when the text has no
// comma (the number pad gives a point). Anything else (letters, two separators, "1.234,5") is no
// number: false, and value is left alone. An empty text is no number either; the caller decides
// what an empty field means.
bool ReadNumberText(const QString &text, double &value);
// The number read as above, or def when the text is empty or no number (where a form reads bad text
// as 0 by its own rule).
double ReadNumberDef(const QString &text, double def);
// A number as a field shows it for editing: shortest form, decimal comma, no grouping.
QString NumberFieldText(double value);
// Why a typed number cannot be taken, in the program's words; empty when it can (an empty text can).
// label names the field.
QString NumberInputError(const QString &text, const QString &label, bool wholeOnly = false,
                         double minimum = -1e15, double maximum = 1e15);

// The numeric input field of the forms: right-aligned; what it holds is checked by CheckValue.
class TNumberEdit : public TEditEx {
    Q_OBJECT
public:
    explicit TNumberEdit(QWidget *parent = nullptr);

    bool WholeOnly = false;
    double Minimum = -1e15;
    double Maximum = 1e15;
    // Names the field in the refusal messages.
    QString Label;

    bool IsEmpty() const { return text().trimmed().isEmpty(); }
    // The typed number; false when the field is empty or holds no number.
    bool ReadValue(double &value) const;
    void SetValue(double value) { setText(NumberFieldText(value)); }
    // Refuses what cannot be taken: shows the message, puts the focus here and returns false. An empty
    // field passes.
    bool CheckValue(QWidget *owner = nullptr);
    // A crowded layout never squeezes the field below the number it shows.
    QSize minimumSizeHint() const override;
};
