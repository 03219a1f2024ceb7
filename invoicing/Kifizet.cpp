/*
 * Shows what one invoice still owes and books its payment. The constructor reads the szla row and
 * decides whether the dialog takes input: an unpaid invoice gets editable presets, any other only
 * shows its figures. Accepting the dialog writes nothing by itself; RecordInvoicePayment calls
 * Store afterwards, and Store books through sp_kifizet only if the invoice was unpaid when read
 * and "Fizetve" is still ticked.
 */
#include "invoicing/Kifizet.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Tfrm_Kifizet::Tfrm_Kifizet(int invoice, QWidget *parent) : QDialog(parent), m_invoice(invoice)
{
    setObjectName("frm_Kifizet");
    setWindowTitle(QStringLiteral("Kifizetés"));
    dtpDatum = new QDateEdit(this);
    dtpDatum->setObjectName("dtpDatum");
    dtpDatum->setCalendarPopup(true);
    dtpDatum->setDisplayFormat("yyyy.MM.dd");
    eFizbiz = new QLineEdit(this);
    eFizbiz->setObjectName("eFizbiz");
    eFizbiz->setMaxLength(25);
    lblBrutto = new QLabel(this);
    lblBrutto->setObjectName("lblBrutto");
    lblPenzfizetve = new QLabel(this);
    lblPenzfizetve->setObjectName("lblPenzfizetve");
    lblHatralek = new QLabel(this);
    lblHatralek->setObjectName("lblHatralek");
    cbFizetve = new QCheckBox(QStringLiteral("Fizetve"), this);
    cbFizetve->setObjectName("cbFizetve");
    for (QLabel *l : {lblBrutto, lblPenzfizetve, lblHatralek})
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Dátum"), dtpDatum);
    form->addRow(QStringLiteral("Bizonylat(ok)"), eFizbiz);
    form->addRow(QStringLiteral("Teljes összeg"), lblBrutto);
    form->addRow(QStringLiteral("Eddig fizetve"), lblPenzfizetve);
    form->addRow(QStringLiteral("Hátralék"), lblHatralek);
    form->addRow(QString(), cbFizetve);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    auto *top = new QVBoxLayout(this);
    top->addLayout(form);
    top->addLayout(OkCancelRow(bOK, bMegsem));

    TQuery q;
    q.SQL = QStringList{"SELECT brutto, COALESCE(penzfizetve,0) AS penzfizetve, fizetve, dat_fizetve, fizbiz",
                        "FROM szla WHERE szla=:pszla;"};
    // Bound before Open, which runs the query with this value.
    q.ParamByName("pszla").SetValue(invoice);
    q.Open();
    const double gross = q.IsEmpty() ? 0 : q.FieldByName("brutto")->AsFloat();
    const double paid = q.IsEmpty() ? 0 : q.FieldByName("penzfizetve")->AsFloat();
    // For example, a gross of 12700 with 2700 paid so far leaves 10000. A missing row counts as 0
    // for both.
    m_outstanding = gross - paid;
    // A missing row counts as not unpaid, so the dialog becomes read-only and Store refuses to
    // book.
    m_wasUnpaid = !q.IsEmpty() && q.FieldByName("fizetve")->AsString() == QLatin1String("N");
    // an unpaid invoice is preset to be paid today; the presets live only in the dialog
    const QDate paidOn = q.IsEmpty() ? QDate() : q.FieldByName("dat_fizetve")->AsDate();
    // A stored payment date is shown only for an invoice that is not unpaid; without a valid one
    // the field falls back to today, since a date edit cannot be empty.
    dtpDatum->setDate(m_wasUnpaid || !paidOn.isValid() ? QDate::currentDate() : paidOn);
    // "N" is ticked as a preset and "I" because it is already paid; any other value leaves the box
    // empty.
    cbFizetve->setChecked(m_wasUnpaid || (!q.IsEmpty() && q.FieldByName("fizetve")->AsString() == QLatin1String("I")));
    eFizbiz->setText(m_wasUnpaid || q.IsEmpty() ? QString() : q.FieldByName("fizbiz")->AsString());
    QString format = Beall.ProgramSettings.formatft;
    // A setting of blanks only counts as missing too, so the amounts always have a format.
    if (format.trimmed().isEmpty())
        format = QStringLiteral("### ### ##0");
    lblBrutto->setText(FormatFloat(format, gross));
    lblPenzfizetve->setText(FormatFloat(format, paid));
    lblHatralek->setText(FormatFloat(format, m_outstanding));
    if (!m_wasUnpaid) {
        // a paid invoice only shows its figures
        dtpDatum->setReadOnly(true);
        eFizbiz->setReadOnly(true);
        cbFizetve->setEnabled(false);
    }

    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
    // Enter ends in a click on OK, so it accepts the dialog in the same way as the button.
    InstallEnterMovesFocus(this, [this] { bOK->click(); });
}

// Relies on the state read by the constructor and does not query the invoice again. The CALL
// carries the invoice, the date and the document text but no amount. True means that the CALL ran
// without an exception.
bool Tfrm_Kifizet::Store()
{
    // with "Fizetve" unticked the invoice stays unpaid, so no payment is booked either
    if (!m_wasUnpaid || !cbFizetve->isChecked())
        return false;
    ExecSql(QStringLiteral("CALL sp_kifizet(%1, %2, %3);")
                .arg(QString::number(m_invoice), DateToSql(dtpDatum->date()),
                     VarToSqlStr(eFizbiz->text())));
    return true;
}

// True only when a payment was booked: cancelling gives false, and so does OK on an invoice that
// was already paid or with "Fizetve" unticked.
bool RecordInvoicePayment(int invoice)
{
    Tfrm_Kifizet dlg(invoice, QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    return dlg.Store();
}
