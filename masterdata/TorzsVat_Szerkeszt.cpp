/*
 * Edits one currency row opened by its code, with the bank account field masked if the program
 * settings hold a mask. Leaving the code field may fill the name from table deviza; Validate
 * checks the code against the same table and the length of the account number, and BeforeSave
 * writes the account into the dataset without mask leftovers. EditCurrency wraps the run and
 * reports the saved code.
 */
#include "masterdata/TorzsVat_Szerkeszt.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>

Tfrm_TorzsVat_Szerkeszt::Tfrm_TorzsVat_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsVat_Szerkeszt", "Devizanem szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorPrefix = "Hiba a mentés közben: ";
    eVat = AddEdit("Devizanem", "vat", "eVat", false, true);
    eVat->setMaxLength(3);
    eNev = AddEdit("Név", "vat_nev", "eNev", true);
    eBank = AddEdit("Bankszámla száma", "bankszamlaszam", "eBank");
    const QString mask = Beall.ProgramSettings.bankmaszk;
    // A blank setting leaves the field free-form; BeforeSave looks at inputMask to tell the two
    // cases apart.
    if (!mask.trimmed().isEmpty()) {
        eBank->setInputMask(ParseEditMask(mask).qtMask);
        KeepMaskInView(eBank);
    }
    eSwift = AddEdit("SWIFT", "swift", "eSwift");
    eIban = AddEdit("IBAN", "iban", "eIban");
    eSzorzo = AddFloat("Szorzó", "vatszorzo", "eSzorzo", 0, 1e9);
    eJel = AddEdit("Jel", "jel", "eJel");
    eJel->setMaxLength(5);
    eEcovat = AddInt("P.gép kód", "ecovat", "eEcovat", 0, 999999);
    eTizedes = AddInt("Tizedesjegyek száma", "tizedesjegy", "eTizedes", 0, 6);
    connect(eVat, &QLineEdit::editingFinished, this, &Tfrm_TorzsVat_Szerkeszt::VatExit);
    TranslateForm(this);
}

void Tfrm_TorzsVat_Szerkeszt::VatExit()
{
    // A name already typed or loaded from the row is kept.
    if (eNev->text().isEmpty())
        eNev->setText(SelectStr("SELECT deviza_nev FROM deviza WHERE deviza = " + SearchTextLiteral(eVat->text()) + ";"));
}

bool Tfrm_TorzsVat_Szerkeszt::Validate()
{
    if (SelectStr("SELECT deviza FROM deviza WHERE deviza = " + SearchTextLiteral(eVat->text()) + ";").isEmpty()) {
        ShowErrorBox("Ismeretlen devizakód.", this);
        eVat->setFocus();
        return false;
    }
    // Separators don't count: two groups of eight digits joined by a dash give 16. An empty
    // account gives 0 and is refused as well.
    const int digits = DigitsOnly(eBank->text()).size();
    if (digits != 16 && digits != 24) {
        ShowErrorBox("Érvénytelen bankszámla formátum. Csak 16 vagy 24 hosszú lehet.", this);
        eBank->setFocus();
        return false;
    }
    return true;
}

void Tfrm_TorzsVat_Szerkeszt::BeforeSave()
{
    // The masked text without its blank places and the separators left at the end.
    QString account = eBank->text();
    // displayText keeps the blank places that text() drops, so the characters still line up with
    // the mask.
    if (!eBank->inputMask().isEmpty())
        account = MaskedEditValue(ParseEditMask(Beall.ProgramSettings.bankmaszk), eBank->displayText());
    // Cuts back to the last letter or digit: "11111111-22222222-" loses its closing dash, while
    // the dash between the groups stays.
    while (!account.isEmpty() && !account.back().isLetterOrNumber())
        account.chop(1);
    Data->FieldByName("bankszamlaszam")->SetValue(account);
}

void EditCurrency(const QString &code, QString &saved)
{
    Tfrm_TorzsVat_Szerkeszt f;
    f.OpenOwn("vat", "vat", code);
    const QVariant v = f.Run("vat");
    saved = v.isNull() ? QString() : v.toString();
}
