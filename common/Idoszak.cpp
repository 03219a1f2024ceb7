/*
 * Asks for a period of two dates, typed or picked by hand or filled in by a preset button. The
 * calendar arithmetic is in PeriodPresetRange, which takes today as an argument and touches no
 * widget; ApplyPreset gives it the current date and copies the result to the pickers. InputPeriod
 * fills the pickers, runs the dialog and changes the caller's dates only when it is accepted.
 */
#include "common/Idoszak.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// In every case to is the last day of the period itself, not the day after it.
void PeriodPresetRange(TPeriodPreset preset, const QDate &today, QDate &from, QDate &to)
{
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (preset) {
    case TPeriodPreset::ThisWeek:
        // On a Wednesday (3) this goes back 2 days, on a Sunday (7) 6 days. The week may begin in
        // the previous month or year.
        from = today.addDays(1 - today.dayOfWeek()); // dayOfWeek: Monday 1 .. Sunday 7
        to = from.addDays(6);
        break;
    case TPeriodPreset::ThisMonth:
        from = firstOfMonth;
        // One day before the next month's first gives the right length without a table: in
        // February 2024, 1 March less a day is the 29th.
        to = firstOfMonth.addMonths(1).addDays(-1);
        break;
    case TPeriodPreset::LastMonth:
        // Counting from the first of the month avoids clipping of days such as the 31st, and
        // January leads to December of the previous year.
        from = firstOfMonth.addMonths(-1);
        to = firstOfMonth.addDays(-1);
        break;
    case TPeriodPreset::ThisYear:
        from = QDate(today.year(), 1, 1);
        to = QDate(today.year(), 12, 31);
        break;
    case TPeriodPreset::TodayOnly:
        from = to = today;
        break;
    case TPeriodPreset::LastYear:
        from = QDate(today.year() - 1, 1, 1);
        to = QDate(today.year() - 1, 12, 31);
        break;
    }
}

Tfrm_Idoszak::Tfrm_Idoszak(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Idoszak");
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

    gbIntervallum = new QGroupBox("Intervallum", this);
    gbIntervallum->setObjectName("gbIntervallum");
    auto *presets = new QGridLayout(gbIntervallum);
    auto preset = [this, presets](const char *name, const QString &text, TPeriodPreset p, int row, int col) {
        auto *b = new QPushButton(text, gbIntervallum);
        b->setObjectName(name);
        b->setAutoDefault(false);
        // p is captured by value because the click comes long after this lambda's parameters are
        // gone.
        connect(b, &QPushButton::clicked, this, [this, p] { ApplyPreset(p); });
        presets->addWidget(b, row, col);
        return b;
    };
    bEzAHet = preset("bEzAHet", "Ez a hét", TPeriodPreset::ThisWeek, 0, 0);
    bEzAHonap = preset("bEzAHonap", "Ez a hónap", TPeriodPreset::ThisMonth, 0, 1);
    bMultHonap = preset("bMultHonap", "Múlt hónap", TPeriodPreset::LastMonth, 0, 2);
    bIden = preset("bIden", "Idén", TPeriodPreset::ThisYear, 1, 0);
    bMaiNap = preset("bMaiNap", "Csak a mai nap", TPeriodPreset::TodayOnly, 1, 1);
    bTavaly = preset("bTavaly", "Tavaly", TPeriodPreset::LastYear, 1, 2);

    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    QHBoxLayout *buttons = OkCancelRow(bOK, bMegsem);
    auto *top = new QVBoxLayout(this);
    top->addWidget(gbIdoszak);
    top->addWidget(gbIntervallum);
    top->addLayout(buttons);
    // The user cannot resize the window; it keeps the size its layout asks for.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InstallDialogHabits(this, TFormPlacement::Position);
    InstallEnterMovesFocus(this, [this] { accept(); });
    TranslateForm(this);
}

void Tfrm_Idoszak::ApplyPreset(TPeriodPreset preset)
{
    QDate from, to;
    PeriodPresetRange(preset, QDate::currentDate(), from, to);
    dtpTol->setDate(from);
    dtpIg->setDate(to);
}

bool InputPeriod(QDate &from, QDate &to, const QString &caption)
{
    Tfrm_Idoszak f;
    if (!caption.isEmpty())
        f.setWindowTitle(caption);
    // QDateEdit ignores an invalid date, so each missing end is replaced by today on its own.
    f.dtpTol->setDate(from.isValid() ? from : QDate::currentDate());
    f.dtpIg->setDate(to.isValid() ? to : QDate::currentDate());
    f.dtpTol->setFocus();
    if (f.exec() != QDialog::Accepted)
        return false;
    from = f.dtpTol->date();
    to = f.dtpIg->date();
    return true;
}
