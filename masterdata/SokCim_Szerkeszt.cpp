#include "masterdata/SokCim_Szerkeszt.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

Tfrm_SokCim_Szerkeszt::Tfrm_SokCim_Szerkeszt(int customer, int key, QWidget *parent)
    : TTorzsSzerkeszt("frm_SokCim_Szerkeszt", "Szállítási cím", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hiányos, vagy hibás adatmegadás\r\n";
    eNev = AddEdit("Név", "nev", "eNev", true);
    eNev->setMaxLength(50);
    eIrsz = AddEdit("Irányítószám", "irsz", "eIrsz");
    eIrsz->setMaxLength(10);
    eVaros = AddEdit("Település", "varos", "eVaros", true);
    eVaros->setMaxLength(25);
    eCim = AddEdit("Cím", "cim", "eCim", true);
    eCim->setMaxLength(100);
    eHazszam = AddEdit("Házszám", "hazszam", "eHazszam");
    eHazszam->setMaxLength(50);
    eHrsz = AddEdit("Hrsz", "hrsz", "eHrsz");
    eHrsz->setMaxLength(50);
    eKod = AddEdit("Kód", "cimkod", "eKod");
    eKod->setMaxLength(15);
    eEmil = AddEdit("E-mail", "emil", "eEmil");
    eEmil->setMaxLength(100);
    eMukengszam = AddEdit("Működési engedély szám", "mukengszam", "eMukengszam");
    eMukengszam->setMaxLength(25);
    eWebuser = AddEdit("Web felhasználó", "webuser", "eWebuser");
    eWebuser->setMaxLength(50);
    bJelszo = new QPushButton("Alap jelszó\nbeállítás", this);
    bJelszo->setObjectName("bJelszo");
    bJelszo->setAutoDefault(false);
    Form->addRow(QString(), bJelszo);
    eGln = AddEdit("GLN", "gln", "eGln");
    eGln->setMaxLength(15);
    eKapcsolat = AddEdit("Kapcsolattartó", "kapcsolat", "eKapcsolat", true);
    eKapcsolat->setMaxLength(100);
    eTelefon = AddEdit("Telefon", "telefon", "eTelefon");
    eTelefon->setMaxLength(75);
    bJelszo->setEnabled(!Beall.UserRights.ReadOnly);
    connect(eIrsz, &QLineEdit::editingFinished, this, &Tfrm_SokCim_Szerkeszt::IrszExit);
    connect(bJelszo, &QPushButton::clicked, this, &Tfrm_SokCim_Szerkeszt::JelszoClick);

    OpenOwn("ugyfel_cim", "ugyfel_cim", key == -1 ? QVariant() : QVariant(key));
    if (IsNew()) {
        SetDefault("ugyfel", customer);
        SetDefault("nev", SelectNameById(customer, "ugyfel").left(50));
        // Shown to the user; the server gives the number itself when it is left as proposed.
        m_proposedCode = QString::number(SelectInt("SELECT IFNULL(MAX(CAST(cimkod AS SIGNED)), 0) + 1 FROM "
                                                   "ugyfel_cim WHERE ugyfel = " +
                                                   QString::number(customer) + ";"));
        SetDefault("cimkod", m_proposedCode);
        // Only the digest of the initial password is stored.
        SetDefault("webpwd", InitialPasswordMd5());
    }
    TranslateForm(this);
}

void Tfrm_SokCim_Szerkeszt::IrszExit()
{
    const QString city = eVaros->text();
    if (!city.isEmpty() && city != Beall.ProgramSettings.alapvaros)
        return;
    eVaros->setText(SelectStr("SELECT varos FROM irsz WHERE irsz = " + SearchTextLiteral(eIrsz->text()) + ";"));
}

void Tfrm_SokCim_Szerkeszt::JelszoClick()
{
    if (Beall.UserRights.ReadOnly)
        return;
    Data->FieldByName("webpwd")->SetValue(InitialPasswordMd5());
    eMukengszam->setFocus();
}

void Tfrm_SokCim_Szerkeszt::BeforeSave()
{
    if (IsNew() && eKod->text() == m_proposedCode)
        Data->FieldByName("cimkod")->SetValue(QVariant());
}

int EditShippingAddress(int customer, int key)
{
    Tfrm_SokCim_Szerkeszt f(customer, key);
    const QVariant saved = f.Run("ugyfel_cim");
    return saved.isNull() ? -1 : saved.toInt();
}
