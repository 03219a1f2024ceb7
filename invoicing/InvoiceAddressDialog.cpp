// The address of one invoice row, used by the modifying document's address datum.
#include "invoicing/InvoiceAddressDialog.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "masterdata/CardBinding.h"
#include "platform/dataset/Query.h"
#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// Drives the whole form: the constructor turns each entry into one row with a label and a bound
// edit, in this order. A column added here becomes editable, but AddressText names its columns
// itself and needs it added there too.
const struct {
    const char *field, *caption;
    int width; // the column's length
} addressFields[] = {{"szla_irsz", "Irsz", 10},          {"szla_varos", "Város", 50},
                     {"szla_cim", "Közterület", 100},    {"szla_kerulet", "Kerület", 50},
                     {"szla_kozterulet", "Közterület jellege", 50}, {"szla_hazszam", "Házszám", 15},
                     {"szla_epulet", "Épület", 15},      {"szla_lepcsohaz", "Lépcsőház", 15},
                     {"szla_szint", "Szint", 15},        {"szla_ajto", "Ajtó", 15}};
} // namespace

// Builds the form and binds its edits without reading the row; OpenRow has to run before the
// dialog is shown. The filter on the key limits Tbl to the one invoice that SaveRow may write.
Tfrm_SzlaCimadat::Tfrm_SzlaCimadat(int invoice, QWidget *parent) : QDialog(parent), m_invoice(invoice)
{
    setObjectName("frm_SzlaCimadat");
    setWindowTitle(QStringLiteral("Cím adat módosítás"));
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = QStringLiteral("szla");
    Tbl->KeyField = QStringLiteral("szla");
    Tbl->Where = QStringLiteral("szla = %1").arg(invoice);
    m_bind = std::make_unique<TCardBinding>(*Tbl, this);

    auto *top = new QVBoxLayout(this);
    lblUgyfelNev = new QLabel(this);
    lblUgyfelNev->setObjectName("lblUgyfelNev");
    QFont bold = lblUgyfelNev->font();
    bold.setBold(true);
    lblUgyfelNev->setFont(bold);
    top->addWidget(lblUgyfelNev);
    auto *g = new QGridLayout;
    int r = 0;
    for (const auto &f : addressFields) {
        auto *caption = new QLabel(QString::fromUtf8(f.caption), this);
        auto *e = new QLineEdit(this);
        e->setMaxLength(f.width);
        m_bind->bind(e, QString::fromLatin1(f.field), TCardBinding::TKind::Text);
        caption->setBuddy(e);
        g->addWidget(caption, r, 0);
        g->addWidget(e, r, 1);
        ++r;
    }
    g->setColumnMinimumWidth(1, 300);
    top->addLayout(g);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    // a field the column cannot hold keeps the dialog open on it
    connect(bOK, &QPushButton::clicked, this, [this] {
        if (m_bind->CheckInput(this))
            accept();
    });
    top->addLayout(OkCancelRow(bOK, bMegsem));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
    // Clicks OK instead of accepting directly, so that leaving by Enter passes the same CheckInput
    // as the mouse does.
    InstallEnterMovesFocus(this, [this] { bOK->click(); });
}

// Defined here because the header only forward-declares TCardBinding, and unique_ptr needs the
// complete type to delete it.
Tfrm_SzlaCimadat::~Tfrm_SzlaCimadat() = default;

bool Tfrm_SzlaCimadat::OpenRow()
{
    Tbl->Open();
    if (Tbl->IsEmpty())
        return false;
    // The name is only shown, as a label outside the binding, so SaveRow does not write it back.
    lblUgyfelNev->setText(Tbl->FieldByName("ugyfel_nev")->AsString());
    m_bind->LoadAll();
    return true;
}

void Tfrm_SzlaCimadat::SaveRow()
{
    m_bind->StoreAll();
    // Browse state means that no edit is pending on the row, so there is nothing to post.
    if (Tbl->State() != TDataSetState::Browse)
        Tbl->Post();
}

// Reads the stored row and not the edits, so it gives the new address only after SaveRow.
// szla_hrsz goes into the text although this dialog does not edit it.
QString Tfrm_SzlaCimadat::AddressText() const
{
    return SelectStr(QStringLiteral("SELECT fn_cimstr(szla_irsz,szla_varos,szla_kerulet,szla_cim,szla_kozterulet,"
                                    "szla_hazszam,szla_epulet,szla_lepcsohaz,szla_szint,szla_ajto,szla_hrsz) "
                                    "FROM szla WHERE szla = %1;")
                         .arg(m_invoice));
}

// Gives the same text twice, in address and as the result. It is cleared first, so a missing row
// and a cancelled dialog both leave it empty, whatever the caller passed in.
QString EditInvoiceAddress(int InvoiceId, QString &address)
{
    address.clear();
    Tfrm_SzlaCimadat form(InvoiceId, QApplication::activeWindow());
    if (!form.OpenRow())
        return address;
    if (form.exec() != QDialog::Accepted)
        return address;
    form.SaveRow();
    address = form.AddressText();
    return address;
}
