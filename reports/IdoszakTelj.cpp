/*
 * Asks the user for a date range and whether it applies to the issue date or the completion date.
 * AskPeriodWithBasis is the way in for callers: it builds the dialog, fills the two date fields,
 * runs it and copies the answers back only on acceptance. The preset buttons lead through
 * ApplyPreset to BasisPresetRange, which borrows the shared period calculation, and merely fill
 * the fields, so the user can still correct them.
 */
#include "reports/IdoszakTelj.h"
#include "common/FormHabits.h"
#include "common/Idoszak.h"
#include "common/LangLoadMy.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The preset's number is the index, so this array must follow the order in which TBasisPreset
// declares its values. There is no range check; a new preset needs an entry here.
void BasisPresetRange(TBasisPreset preset, const QDate &today, QDate &from, QDate &to)
{
    static const TPeriodPreset same[] = {TPeriodPreset::ThisWeek, TPeriodPreset::ThisMonth, TPeriodPreset::LastMonth,
                                         TPeriodPreset::ThisYear, TPeriodPreset::LastYear};
    PeriodPresetRange(same[int(preset)], today, from, to);
}

// A day missing in the earlier month becomes its last day: 31 March gives 28 February, or 29 in a
// leap year.
void MonthBackPeriod(QDate &from, QDate &to, const QDate &today)
{
    from = today.addMonths(-1);
    to = today;
}

// Today is taken once, so the preset buttons count from the same day even if the window stays open
// past midnight.
Tfrm_IdoszakTelj::Tfrm_IdoszakTelj(QWidget *parent) : QDialog(parent), Today(QDate::currentDate())
{
    setObjectName("frm_IdoszakTelj");
    setWindowTitle("Időszak megadása");
    gbIdoszak = new QGroupBox("Időszak", this);
    gbIdoszak->setObjectName("gbIdoszak");
    auto picker = [this](const char *name) {
        auto *d = new QDateEdit(gbIdoszak);
        d->setObjectName(name);
        d->setCalendarPopup(true);
        d->setDisplayFormat("yyyy.MM.dd");
        return d;
    };
    dtpTol = picker("dtpTol");
    dtpIg = picker("dtpIg");
    auto *dates = new QHBoxLayout(gbIdoszak);
    dates->addWidget(dtpTol);
    dates->addWidget(dtpIg);

    rgAlap = new QGroupBox("Legyűjtés alapja", this);
    rgAlap->setObjectName("rgAlap");
    rbKiadas = new QRadioButton("Kiadás dátuma", rgAlap);
    rbKiadas->setObjectName("rbKiadas");
    rbTeljesites = new QRadioButton("Teljesítés dátuma", rgAlap);
    rbTeljesites->setObjectName("rbTeljesites");
    // Radio buttons with the same parent exclude each other, so with this one set at the start
    // exactly one is chosen, and reading rbKiadas alone tells the basis.
    rbKiadas->setChecked(true);
    auto *basis = new QHBoxLayout(rgAlap);
    basis->addWidget(rbKiadas);
    basis->addWidget(rbTeljesites);

    gbIntervallum = new QGroupBox("Intervallum", this);
    gbIntervallum->setObjectName("gbIntervallum");
    auto *presets = new QGridLayout(gbIntervallum);
    auto preset = [this, presets](const char *name, const QString &text, TBasisPreset p, int row, int col) {
        auto *b = new QPushButton(text, gbIntervallum);
        b->setObjectName(name);
        // Push buttons in a dialog are auto-default otherwise, and Enter could then press a preset
        // and overwrite the dates.
        b->setAutoDefault(false);
        // The preset is captured by value because the parameter is gone by the time of the click.
        connect(b, &QPushButton::clicked, this, [this, p] { ApplyPreset(p); });
        presets->addWidget(b, row, col);
        return b;
    };
    bEzAHet = preset("bEzAHet", "Ez a hét", TBasisPreset::ThisWeek, 0, 0);
    bEzAHonap = preset("bEzAHonap", "Ez a hónap", TBasisPreset::ThisMonth, 0, 1);
    bMultHonap = preset("bMultHonap", "Múlt hónap", TBasisPreset::LastMonth, 0, 2);
    bIden = preset("bIden", "Idén", TBasisPreset::ThisYear, 1, 0);
    bTavaly = preset("bTavaly", "Tavaly", TBasisPreset::LastYear, 1, 1);

    // This call fills in bOK and bMegsem, so it has to come before the connection and the button
    // row that use them.
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *top = new QVBoxLayout(this);
    top->addWidget(gbIdoszak);
    top->addWidget(rgAlap);
    top->addWidget(gbIntervallum);
    top->addLayout(OkCancelRow(bOK, bMegsem));
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InstallDialogHabits(this, TFormPlacement::Position);
    InstallEnterMovesFocus(this, [this] { accept(); });
    TranslateForm(this);
}

void Tfrm_IdoszakTelj::ApplyPreset(TBasisPreset preset)
{
    QDate from, to;
    BasisPresetRange(preset, Today, from, to);
    dtpTol->setDate(from);
    dtpIg->setDate(to);
}

// An invalid start or end date opens as today. On cancel all three references keep their values.
// byIssueDate is only an output: the dialog opens on the issue date whatever it holds.
bool AskPeriodWithBasis(QDate &from, QDate &to, bool &byIssueDate, const QString &caption)
{
    Tfrm_IdoszakTelj f;
    if (!caption.isEmpty())
        f.setWindowTitle(caption);
    f.dtpTol->setDate(from.isValid() ? from : QDate::currentDate());
    f.dtpIg->setDate(to.isValid() ? to : QDate::currentDate());
    f.dtpTol->setFocus();
    if (f.exec() != QDialog::Accepted)
        return false;
    from = f.dtpTol->date();
    to = f.dtpIg->date();
    byIssueDate = f.rbKiadas->isChecked();
    return true;
}
