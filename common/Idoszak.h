#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QPushButton;

enum class TPeriodPreset { ThisWeek, ThisMonth, LastMonth, ThisYear, TodayOnly, LastYear };

// The two days a preset button sets, for the given today (weeks are ISO weeks, Monday to Sunday).
void PeriodPresetRange(TPeriodPreset preset, const QDate &today, QDate &from, QDate &to);

// A period of two dates with presets.
class Tfrm_Idoszak : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Idoszak(QWidget *parent = nullptr);
    QGroupBox *gbIdoszak, *gbIntervallum;
    QDateEdit *dtpTol, *dtpIg;
    QPushButton *bEzAHet, *bEzAHonap, *bMultHonap, *bIden, *bMaiNap, *bTavaly;
    QPushButton *bOK, *bMegsem;

    // Sets both pickers from the workstation's current date.
    void ApplyPreset(TPeriodPreset preset);
};

// Caption "Időszak megadása" when empty. The dates are returned as they stand (from may be after to).
bool InputPeriod(QDate &from, QDate &to, const QString &caption = QString());
