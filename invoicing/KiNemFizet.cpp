/*
 * Collects the choices for a printed account statement: one customer or all, overdue invoices only
 * or not, and the sort order. The picker fills the customer through SetCustomer, and print() reads
 * the current choices through StatementCustomer and Order each time and hands them to
 * PrintAccountStatement. Nothing is stored, and printing does not close the dialog, so several
 * statements can be printed in a row with changed choices.
 */
#include "invoicing/KiNemFizet.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "invoicing/rptFolyoszamla.h"
#include "masterdata/UgyfelValaszt.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

Tfrm_KiNemFizet::Tfrm_KiNemFizet(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_KiNemFizet");
    setWindowTitle(QStringLiteral("Ki nem fizetett számlák"));
    cbEgyUgyfel = new QCheckBox(QStringLiteral("Csak egy ügyfél"), this);
    cbEgyUgyfel->setObjectName("cbEgyUgyfel");
    bUgyfel = new QPushButton(QStringLiteral("..."), this);
    bUgyfel->setObjectName("bUgyfel");
    bUgyfel->setToolTip(QStringLiteral("Ügyfél választás"));
    eUgyfel = new QLineEdit(this);
    eUgyfel->setObjectName("eUgyfel");
    eUgyfel->setReadOnly(true);
    eUgyfel->setMinimumWidth(260);
    cbLejart = new QCheckBox(QStringLiteral("Csak már lejártak"), this);
    cbLejart->setObjectName("cbLejart");

    auto *box = new QGroupBox(QStringLiteral("Sorrend"), this);
    box->setObjectName("rgSorrend");
    m_order = new QButtonGroup(this);
    rbUgyfel = new QRadioButton(QStringLiteral("Ügyfél"), box);
    rbUgyfel->setObjectName("rbUgyfel");
    rbFizhat = new QRadioButton(QStringLiteral("Fizetési határidő"), box);
    rbFizhat->setObjectName("rbFizhat");
    rbUzletkoto = new QRadioButton(QStringLiteral("Üzletkötő"), box);
    rbUzletkoto->setObjectName("rbUzletkoto");
    auto *boxLayout = new QVBoxLayout(box);
    // The ids follow the list: customer 0, due date 1, salesman 2. Order returns them and they go
    // to the printing as they are, so reordering the buttons here changes what each one sorts by.
    int id = 0;
    for (QRadioButton *rb : {rbUgyfel, rbFizhat, rbUzletkoto}) {
        m_order->addButton(rb, id++);
        boxLayout->addWidget(rb);
    }
    rbUgyfel->setChecked(true);

    bNyomtat = new QPushButton(QStringLiteral("Nyomtatás"), this);
    bNyomtat->setObjectName("bNyomtat");
    bBezar = new QPushButton(QStringLiteral("Bezár"), this);
    bBezar->setObjectName("bBezar");
    connect(bUgyfel, &QPushButton::clicked, this, &Tfrm_KiNemFizet::pickCustomer);
    connect(bNyomtat, &QPushButton::clicked, this, &Tfrm_KiNemFizet::print);
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);

    auto *customer = new QHBoxLayout;
    customer->addWidget(cbEgyUgyfel);
    customer->addWidget(bUgyfel);
    customer->addWidget(eUgyfel, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bNyomtat);
    buttons->addWidget(bBezar);
    auto *top = new QVBoxLayout(this);
    top->addLayout(customer);
    top->addWidget(cbLejart);
    top->addWidget(box);
    top->addLayout(buttons);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

// Unticking the box does not forget the customer; ticking it again brings the same one back.
int Tfrm_KiNemFizet::StatementCustomer() const { return cbEgyUgyfel->isChecked() ? m_customer : -1; }

// checkedId is -1 when no button is checked, and qMax turns that into 0, the customer order.
int Tfrm_KiNemFizet::Order() const { return qMax(0, m_order->checkedId()); }

// Keeps the key and the shown name in step. It does not tick "Csak egy ügyfél", so the choice
// takes effect only once that box is ticked.
void Tfrm_KiNemFizet::SetCustomer(int customer, const QString &name)
{
    m_customer = customer;
    eUgyfel->setText(name);
}

void Tfrm_KiNemFizet::pickCustomer()
{
    QString name;
    const int key = PickCustomer(m_customer, true, name);
    // -1 means that the picker was left without a choice, and the earlier customer stays.
    if (key != -1)
        SetCustomer(key, name);
}

void Tfrm_KiNemFizet::print() { PrintAccountStatement(StatementCustomer(), cbLejart->isChecked(), Order()); }

void ShowUnpaidInvoices()
{
    Tfrm_KiNemFizet dlg(QApplication::activeWindow());
    dlg.exec();
}
