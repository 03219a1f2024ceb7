/*
 * Asks for one date in a modal dialog. InputDate presets the field, runs the dialog and writes to
 * the caller's variable only after OK, so cancelling leaves that variable as it was.
 */
#include "common/Datumbe.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/SegedText.h"
#include <QDateEdit>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

const QString InvalidDateText = QStringLiteral("Érvénytelen dátum.");

Tfrm_Datumbe::Tfrm_Datumbe(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Datumbe");
    setWindowTitle("Dátum megadása");
    dtpDatum = new QDateEdit(this);
    dtpDatum->setObjectName("dtpDatum");
    dtpDatum->setCalendarPopup(true);
    dtpDatum->setDisplayFormat("yyyy.MM.dd");
    dtpIdo = new QTimeEdit(this);
    dtpIdo->setObjectName("dtpIdo");
    dtpIdo->setDisplayFormat("HH:mm");
    dtpIdo->hide();
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    // a date that is not whole keeps the dialog open on it
    connect(bOK, &QPushButton::clicked, this, [this] {
        // date() cannot tell a half-typed entry from a whole one, so the typed text itself is
        // tested before accept().
        if (!dtpDatum->hasAcceptableInput()) {
            ShowErrorBox(InvalidDateText, this);
            dtpDatum->setFocus();
            return;
        }
        accept();
    });

    QHBoxLayout *buttons = OkCancelRow(bOK, bMegsem);
    auto *top = new QVBoxLayout(this);
    top->addWidget(dtpDatum);
    top->addWidget(dtpIdo);
    top->addLayout(buttons);
    setMinimumWidth(260);
    // The layout keeps the dialog at its size hint, so the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    InstallDialogHabits(this, TFormPlacement::Position);
    TranslateForm(this);
}

bool InputDate(QDate &date, const QString &caption)
{
    Tfrm_Datumbe f;
    if (!caption.isEmpty())
        f.setWindowTitle(caption);
    // QDateEdit ignores an invalid date and would keep its built-in starting value, hence today in
    // that case.
    f.dtpDatum->setDate(date.isValid() ? date : QDate::currentDate());
    f.dtpDatum->setFocus();
    if (f.exec() != QDialog::Accepted)
        return false;
    date = f.dtpDatum->date();
    return true;
}
