#pragma once
#include <QDate>
#include <QDialog>

class QDateEdit;
class QGroupBox;
class QPushButton;
class QRadioButton;

// The quick buttons of the period dialog with a date basis, in their order.
enum class TBasisPreset { ThisWeek, ThisMonth, LastMonth, ThisYear, LastYear };
// The two days a quick button sets for the given today: the week is Monday to Sunday of the week
// that holds today, also across the turn of a year.
void BasisPresetRange(TBasisPreset preset, const QDate &today, QDate &from, QDate &to);

// "Időszak megadása": a period and whether it counts by issue or by fulfilment date.
class Tfrm_IdoszakTelj : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_IdoszakTelj(QWidget *parent = nullptr);
    QGroupBox *gbIdoszak, *rgAlap, *gbIntervallum;
    QDateEdit *dtpTol, *dtpIg;
    QRadioButton *rbKiadas, *rbTeljesites;
    QPushButton *bEzAHet, *bEzAHonap, *bMultHonap, *bIden, *bTavaly;
    QPushButton *bOK, *bMegsem;
    // The day the quick buttons count from; the workstation's date unless a test sets another.
    QDate Today;

    void ApplyPreset(TBasisPreset preset);
};

// True on OK, with the dates and the basis (true: by issue date "Kiadás dátuma", false: by
// fulfilment date); on cancel nothing is written. Caption "Időszak megadása" when empty.
bool AskPeriodWithBasis(QDate &from, QDate &to, bool &byIssueDate, const QString &caption = QString());

// The preset of the invoice lists: from the same day of the previous month to today.
void MonthBackPeriod(QDate &from, QDate &to, const QDate &today = QDate::currentDate());
