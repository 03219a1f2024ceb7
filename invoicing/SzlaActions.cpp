// The picture buttons and the side buttons of the invoice editor.
#include "common/GetMemo.h"
#include "common/Inp.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "invoicing/DokuFeltolt.h"
#include "invoicing/Szla.h"
#include "invoicing/SzlaRules.h"
#include "invoicing/TorzsSzlaMegj.h"
#include "invoicing/Zaradek.h"
#include "invoicing/rptSzla.h"
#include "masterdata/CardBinding.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/TorzsadatStr.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

// PaymentTypeChange decides the dates and the paid state; this method copies its answer onto the
// row. applyState and loadPickers come after the field writes, so the screen follows the new type
// and not the previous one.
void Tfrm_Szla::ApplyPaymentType(int fiztip, const QString &name)
{
    m_bind->ensureEdit();
    Tbl->FieldByName("fiztip")->SetAsInteger(fiztip);
    Tbl->FieldByName("fiztip_nev")->SetAsString(name);
    TFizTip type;
    LoadPaymentType(fiztip, type);
    // Only "I" in the type's fizetve counts as paid at issue; an empty or other value is deferred
    // by fizhat days. The gross is passed in so that an invoice paid at issue is recorded as paid
    // in full.
    const TPaymentChange c =
        PaymentTypeChange(type.fizetve == QLatin1String("I"), type.fizhat, QDate::currentDate(), gross());
    Tbl->FieldByName("fizetve")->SetAsString(c.fizetve);
    // A null date means not yet paid. Without the Clear, changing from a paid-at-issue type to a
    // deferred one would leave the old payment date beside fizetve "N".
    if (c.dat_fizetve.isValid())
        Tbl->FieldByName("dat_fizetve")->SetAsDate(c.dat_fizetve);
    else
        Tbl->FieldByName("dat_fizetve")->Clear();
    Tbl->FieldByName("dat_fizhat")->SetAsDate(c.dat_fizhat);
    Tbl->FieldByName("dat_szallhat")->SetAsDate(c.dat_szallhat);
    Tbl->FieldByName("penzfizetve")->SetAsFloat(c.penzfizetve);
    applyState();
    loadPickers();
    dtpFizhat->setFocus();
}

void Tfrm_Szla::FiztipClick()
{
    if (!mayChange())
        return;
    // The pickers go first, so the row is up to date before a new type overwrites its dates. When
    // nothing is chosen, the dates just written stay.
    writePickers();
    QString name;
    const int chosen = PickPaymentType(Tbl->FieldByName("fiztip")->AsInteger(), true,
                                       Tbl->FieldByName("maganszemely")->AsString() == QLatin1String("N"), name);
    if (chosen > 0)
        ApplyPaymentType(chosen, name);
}

// The customer's name, address and tax number are copied into the invoice's own fields, not just
// linked by key. ugyfcimnev and ugyfcim are emptied because they would otherwise still describe
// the previous customer.
void Tfrm_Szla::UgyfelClick()
{
    if (!mayChange())
        return;
    TUgyfel u;
    if (PickCustomerRecord(Tbl->FieldByName("ugyfel")->AsInteger(), true, u) == -1)
        return;
    // Store before the copy, load after it: typed values in other fields survive the reload, and
    // old editor text cannot overwrite the new customer's data.
    m_bind->StoreAll();
    m_bind->ensureEdit();
    auto set = [this](const char *f, const QString &v) { Tbl->FieldByName(f)->SetAsString(v); };
    Tbl->FieldByName("ugyfel")->SetAsInteger(u.ugyfel);
    set("ugyfel_nev", u.ugyfel_nev);
    set("orszag", u.orszag);
    set("szla_irsz", u.szla_irsz);
    set("szla_varos", u.szla_varos);
    set("szla_cim", u.szla_cim);
    set("szla_kerulet", u.szla_kerulet);
    set("szla_kozterulet", u.szla_kozterulet);
    set("szla_hazszam", u.szla_hazszam);
    set("szla_epulet", u.szla_epulet);
    set("szla_lepcsohaz", u.szla_lepcsohaz);
    set("szla_szint", u.szla_szint);
    set("szla_ajto", u.szla_ajto);
    set("adoszam", u.adoszam);
    set("kapcsolat", u.kapcsolat);
    set("kozadoszam", u.kozadoszam);
    set("maganszemely", u.maganszemely);
    set("ugyfcimnev", QString());
    set("ugyfcim", QString());
    set("kapcsstr", u.kapcsolat + QStringLiteral(": ") + u.telefon);
    m_bind->LoadAll();
}

// A successful query has two effects: the address goes on the invoice row, and the same address is
// written at once to the customer record with today's date as the check date. The second does not
// wait for the invoice to be saved.
void Tfrm_Szla::AdoszamClick()
{
    if (!mayChange())
        return;
    // The query must use the number as typed, so the editors are stored before adoszam is read. A
    // failed query leaves the address as it was.
    m_bind->StoreAll();
    const QString taxNumber = Tbl->FieldByName("adoszam")->AsString();
    TAdoszam data;
    QString message;
    if (!NavQueryTaxpayer(taxNumber, data, message)) {
        ShowErrorBox(QStringLiteral("Hibás adószám, vagy hiba a lekérdezés közben.") + u'\n' + message, this);
        return;
    }
    ShowInfoBox(QStringLiteral("Adószám rendben."), this);
    // A VAT group number is confirmed to the user, but neither the invoice nor the customer record
    // takes the returned address.
    if (IsVatGroupTaxNumber(taxNumber))
        return;
    m_bind->ensureEdit();
    auto set = [this](const char *f, const QString &v) { Tbl->FieldByName(f)->SetAsString(v); };
    // A name already on the invoice is kept; the returned one only fills a blank.
    if (Tbl->FieldByName("ugyfel_nev")->AsString().trimmed().isEmpty())
        set("ugyfel_nev", data.nev);
    set("orszag", data.orszag);
    set("szla_irsz", data.irsz);
    set("szla_varos", data.varos);
    set("szla_cim", data.cim);
    set("szla_kozterulet", data.kozterulet);
    set("szla_hazszam", data.hazszam);
    set("szla_epulet", data.epulet);
    set("szla_lepcsohaz", data.lepcsohaz);
    set("szla_szint", data.szint);
    set("szla_ajto", data.ajto);
    // Joined, not substituted: a "%1" inside the tax authority's answer stays text.
    const std::pair<const char *, const QString &> address[] = {
        {"szla_irsz", data.irsz},         {"szla_varos", data.varos},       {"szla_cim", data.cim},
        {"szla_kozterulet", data.kozterulet}, {"szla_hazszam", data.hazszam}, {"szla_epulet", data.epulet},
        {"szla_lepcsohaz", data.lepcsohaz}, {"szla_szint", data.szint},     {"szla_ajto", data.ajto}};
    QString sql = QStringLiteral("UPDATE ugyfel SET ");
    // Each pair ends with a comma because the adoszamellenorizve assignment always follows the
    // last one. Country and name are not in the list, so those two change on the invoice only.
    for (const auto &[column, value] : address)
        sql += QString::fromLatin1(column) + u'=' + VarToSqlStr(value) + QStringLiteral(", ");
    sql += QStringLiteral("adoszamellenorizve=CURDATE() WHERE ugyfel=") +
           QString::number(Tbl->FieldByName("ugyfel")->AsInteger()) + u';';
    ExecSql(sql);
    m_bind->LoadAll();
}

void Tfrm_Szla::UzletkotoClick()
{
    if (!mayChange())
        return;
    QString name;
    const int chosen = PickSalesAgent(Tbl->FieldByName("uzletkoto")->AsInteger(), true, name);
    if (chosen <= 0)
        return;
    // Only this field and its label change, so the editors need no store and reload; text typed
    // elsewhere stays as it is.
    m_bind->ensureEdit();
    Tbl->FieldByName("uzletkoto")->SetAsInteger(chosen);
    lblUzletkoto->setText(GetAgentName(chosen));
}

void Tfrm_Szla::AlkalmazottClick()
{
    if (!mayChange())
        return;
    QString chosen;
    PickStrCode(Tbl->FieldByName("alkalmazott")->AsString(), true, QStringLiteral("alkalmazott"),
                QStringLiteral("Alkalmazott választás"), false, chosen);
    // An empty code means nothing was picked, so the current employee stays. The picker therefore
    // cannot be used to empty the field.
    if (chosen.isEmpty())
        return;
    m_bind->ensureEdit();
    Tbl->FieldByName("alkalmazott")->SetAsString(chosen);
    eAlkalmazott->setText(chosen);
}

void Tfrm_Szla::SzlaMegjClick()
{
    if (!mayChange())
        return;
    const QString text = PickInvoiceRemark(true);
    if (text.isEmpty())
        return;
    // FillTemplate takes its values from the row, so what is typed must be stored first or the
    // remark would be filled with older data. The filled text replaces the whole remark.
    m_bind->StoreAll();
    m_bind->ensureEdit();
    Tbl->FieldByName("megjegyzes")->SetAsString(FillTemplate(*Tbl, text));
    mMegjegyzes->setPlainText(Tbl->FieldByName("megjegyzes")->AsString());
    m_bind->LoadAll();
    mMegjegyzes->setFocus();
}

void Tfrm_Szla::MegjSzovegClick()
{
    if (!mayChange())
        return;
    QString text;
    // The return value marks a cancel, not the text: accepting an empty text empties the remark,
    // whereas SzlaMegjClick treats empty as no choice.
    if (!EditMemoText(QStringLiteral("Megjegyzés"), text, QString(), false, 450))
        return;
    m_bind->StoreAll();
    m_bind->ensureEdit();
    Tbl->FieldByName("megjegyzes")->SetAsString(text);
    mMegjegyzes->setPlainText(text);
    m_bind->LoadAll();
}

void Tfrm_Szla::TermdijClick()
{
    if (!mayChange())
        return;
    QString chosen;
    PickStrCode(Tbl->FieldByName("termdijatvallal")->AsString(), true, QStringLiteral("termdijatvallal"),
                QStringLiteral("Termékdíj átvállalás"), false, chosen);
    if (chosen.isEmpty())
        return;
    m_bind->ensureEdit();
    Tbl->FieldByName("termdijatvallal")->SetAsString(chosen);
    lblTermdij->setText(SelectNameByCode(chosen, QStringLiteral("termdijatvallal")));
}

// Removing the code needs its own button, since TermdijClick ignores an empty choice.
void Tfrm_Szla::TermdijTorolClick()
{
    if (!mayChange())
        return;
    m_bind->ensureEdit();
    Tbl->FieldByName("termdijatvallal")->Clear();
    lblTermdij->clear();
}

// Calculates only and writes nothing to the row, so there is no mayChange check. With 10000 handed
// over and a gross of 8730 it shows 1270; a smaller amount than the gross gives a negative result.
void Tfrm_Szla::VisszajaroClick()
{
    double amount = 0;
    if (!InputFloat(QStringLiteral("Visszajáró"), QStringLiteral("Add meg az összeget"), amount))
        return;
    QString format = Beall.ProgramSettings.formatft;
    if (format.trimmed().isEmpty())
        format = QStringLiteral("### ### ##0");
    ShowInfoBox(QStringLiteral("A visszajáró összeg: ") + FormatFloat(format, amount - gross()), this);
}

void Tfrm_Szla::MegnezClick()
{
    // The row is saved before printing so that the printout matches the screen; a refused tax
    // number stops here.
    if (!SaveRow())
        return;
    // An invoice whose szlatip is not "S" must name an original that can be found. If the lookup
    // gives zero or less, nothing is printed and the cursor goes to the original's number.
    if (Tbl->FieldByName("szlatip")->AsString() != QLatin1String("S") &&
        FindOriginalInvoice(Tbl->FieldByName("eredetistr")->AsString()) <= 0) {
        eEredeti->setFocus();
        return;
    }
    PrintInvoice(m_invoice, false, false);
}

// Print, wait, upload, in this order: the upload reads the PDF that the print step produces, so
// starting it before waitForPdf succeeds could send a missing or half-written file. A customer
// without "I" in kellmervo is turned away before anything is printed.
void Tfrm_Szla::MervoClick()
{
    const int customer = Tbl->FieldByName("ugyfel")->AsInteger();
    if (SelectStr(QStringLiteral("SELECT kellmervo FROM ugyfel WHERE ugyfel=%1;").arg(customer)) !=
        QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("Ehhez az ügyfélhez nincs beállítva Mervo kapcsolat."), this);
        return;
    }
    PrintInvoice(m_invoice, true, true);
    const QString path = pdfPath();
    if (!waitForPdf(path)) {
        ShowErrorBox(QStringLiteral("Valószínüleg nincs jól beállítva a PDF nyomtató."), this);
        return;
    }
    UploadFileToDocStore(customer, m_invoice, -1, QStringLiteral("I"), QStringLiteral("N"), QStringLiteral("Számla"),
                         path, CustomerWantsDocStore(customer));
}

void Tfrm_Szla::ZaradekClick()
{
    // the clause dialog writes its own fields of the row: what is typed here is saved first
    if (!SaveRow())
        return;
    const QString text = EditInvoiceClauses(m_invoice);
    // There is no mayChange call, so the dialog also opens for a finished invoice or a read-only
    // user; this condition keeps the returned text off the row in both cases. An empty text leaves
    // the remark alone.
    if (!text.isEmpty() && !m_finished && !m_readOnlyUser) {
        m_bind->ensureEdit();
        Tbl->FieldByName("megjegyzes")->SetAsString(text);
        m_bind->LoadAll();
    }
}
