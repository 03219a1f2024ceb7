/*
 * Settles whether an invoice is an ordinary or a reverse-charge one. AskVatContent first lets
 * VatContentAsked test the program setting and the customer; only if both call for the question
 * does it open the dialog and read the answer through Reverse.
 */
#include "invoicing/Afa.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/TBeall.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_Afa::Tfrm_Afa(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Afa");
    setWindowTitle(QStringLiteral("ÁFA tartalom"));
    auto *box = new QGroupBox(QStringLiteral("ÁFA tartalom"), this);
    box->setObjectName("rgAfa");
    rbNormal = new QRadioButton(QStringLiteral("Normál ÁFÁ-s számla"), box);
    rbNormal->setObjectName("rbNormal");
    rbForditott = new QRadioButton(QStringLiteral("Fordított adózás (FA)"), box);
    rbForditott->setObjectName("rbForditott");
    // One button has to be checked from the start: Reverse looks at rbForditott alone, so OK
    // without a choice means an ordinary invoice.
    rbNormal->setChecked(true);
    auto *boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(rbNormal);
    boxLayout->addWidget(rbForditott);
    bOK = new QPushButton(QStringLiteral("OK"), this);
    bOK->setObjectName("bOK");
    bOK->setDefault(true);
    bMegsem = new QPushButton(QStringLiteral("Mégsem"), this);
    bMegsem->setObjectName("bMegsem");
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bMegsem);
    auto *top = new QVBoxLayout(this);
    top->addWidget(box);
    top->addLayout(buttons);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

bool Tfrm_Afa::Reverse() const { return rbForditott->isChecked(); }

bool VatContentAsked(int customer)
{
    if (!Beall.ProgramSettings.vanfa)
        return false;
    // Country and private-person flag are compared as one string: "HU" with "N" gives "HUN" and
    // the question is asked, "HU" with "I" gives "HUI" and it is not.
    return SelectStr(QStringLiteral("SELECT CONCAT(orszag, maganszemely) FROM ugyfel WHERE ugyfel = %1;").arg(customer)) ==
           QLatin1String("HUN");
}

bool AskVatContent(bool &reverse, int customer)
{
    // Set before any return, so that neither a customer who needs no question nor a cancelled
    // dialog leaves the caller with an old value.
    reverse = false;
    if (!VatContentAsked(customer))
        return true;
    Tfrm_Afa dlg(QApplication::activeWindow());
    if (dlg.exec() != QDialog::Accepted)
        return false;
    reverse = dlg.Reverse();
    return true;
}
