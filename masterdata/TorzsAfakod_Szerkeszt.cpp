#include "masterdata/TorzsAfakod_Szerkeszt.h"
#include "common/Seged.h"
#include "platform/dataset/Query.h"
#include <QCheckBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>

Tfrm_TorzsAfakod_Szerkeszt::Tfrm_TorzsAfakod_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsAfakod_Szerkeszt", "Áfa kód szerkesztés", parent)
{
    lAfakod = AddShow("Áfa kód", "afakod", "lAfakod");
    lNev = AddShow("Áfakód neve", "afakod_nev", "lNev");
    lKulcs = AddShow("Áfa kulcs %", "afakulcs", "lKulcs");
    cTm = AddCheck("Adómentes", "tm", "cTm");
    cValaszthato = AddCheck("Választható a menüből", "valaszthato", "cValaszthato");
    // Shown, not edited, and skipped by Tab.
    for (QCheckBox *c : {cTm, cValaszthato}) {
        c->setEnabled(false);
        c->setFocusPolicy(Qt::NoFocus);
    }
    eRlb = AddEdit("RLB áfakód", "rlb", "eRlb");
    eRlb->setValidator(new QIntValidator(-999999, 999999, eRlb));
    eNuvec = AddEdit("NAV Online betűjel", "nuvec", "eNuvec");
    eNuvec->setMaxLength(10);
    eNuvecNev = AddEdit("Áfa tv. hivatkozás", "nuvec_nev", "eNuvecNev");
    eNuvecNev->setMaxLength(25);
    ePgepafa = AddEdit("Pénztárgép áfa kód", "pgepafa", "ePgepafa");
    ePgepafa->setValidator(new QIntValidator(-999999, 999999, ePgepafa));
    eMolsoft = AddEdit("MolSoft pénztárgép kód", "molsoft", "eMolsoft");
    eMolsoft->setMaxLength(1);
}

bool Tfrm_TorzsAfakod_Szerkeszt::Validate()
{
    ShowWarningBox("Az áfa kódok módosítása a program helytelen működéséhez vezethet. Egyeztetett a fejlesztővel?",
                   this);
    return true;
}

int EditVatCode(int key)
{
    Tfrm_TorzsAfakod_Szerkeszt f;
    // Never a new row: an unknown or deleted key is an error.
    f.OpenOwn("afakod", "afakod", key == -1 ? QVariant(QStringLiteral("-1")) : QVariant(key), "torolve = 'N'");
    const QVariant saved = f.Run("afakod");
    return saved.isNull() ? -1 : saved.toInt();
}
