/*
 * Builds a dialog over the current row of a data set, copies the row into its widgets once in the
 * constructor and writes them all back when OK is pressed. The caller must have put the row in
 * insert or edit state first, because the writes go to that pending row. The password button
 * changes the row at once instead of a widget, so its change is kept or dropped with the rest.
 * EditUser runs the dialog and cancels the pending row unless the dialog was accepted.
 */
#include "common/FelhasznaloSzerkeszt.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "platform/AppError.h"
#include "platform/dataset/DataSet.h"
#include <QCheckBox>
#include <QFont>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The column name does three jobs: data set field, key in Switches and tail of the check box's
// object name, so "iras" gives "cbiras".
struct Switch {
    const char *column;
    const char *caption;
};
const Switch UserSwitches[] = {{"rendszergazda", "Rendszergazda"},
                               {"iras", "Törzsadattárakat szerkesztheti"},
                               {"arbemodosit", "Bevét árat módosíthatja"},
                               {"arkimodosit", "Kiadási árat módosíthatja"},
                               {"irasvedett", "Írásvédett, megnyitás csak olvasásra"},
                               {"lehetcikkszerk", "Cikktörzset szerkesztheti"},
                               {"bejovotlathat", "Bejövő számlákat láthatja"}};
// The right for M has no box: it keeps what the row got when it was made.
const Switch DocumentSwitches[] = {{"lehetA", "Árajánlat"},      {"lehetB", "Bevét"},
                                   {"lehetE", "Selejtezés"},     {"lehetF", "Foglalás"},
                                   {"lehetG", "Gyártás"},        {"lehetJ", "Saját felh."},
                                   {"lehetL", "Leltár korr."},   {"lehetZ", "Bizo. eladás"},
                                   {"lehetO", "Összeszerelés"},  {"lehetR", "Rendelés"},
                                   {"lehetV", "Visszavét"},      {"lehetS", "Áru kiadás"},
                                   {"lehetX", "Bizo. kiadás"},   {"lehetY", "Bizo. visszavét"}};
} // namespace

Tfrm_FelhasznaloSzerkeszt::Tfrm_FelhasznaloSzerkeszt(TDataSet *users, QWidget *parent)
    : QDialog(parent), m_users(users)
{
    // The window position is saved under this name, so renaming the form loses the positions
    // already stored.
    setObjectName("frm_FelhasznaloSzerkeszt");
    setWindowTitle("Felhasználó adatainak szerkesztése");

    auto *gUser = new QGroupBox("Felhasználó", this);
    gUser->setObjectName("GroupBox1");
    eFelhasznalo = new QLineEdit(gUser);
    eFelhasznalo->setObjectName("eFelhasznalo");
    eFelhasznalo->setMaxLength(15);
    QFont bold("Arial");
    bold.setPixelSize(15);
    bold.setBold(true);
    eFelhasznalo->setFont(bold);
    eFelhasznaloNev = new QLineEdit(gUser);
    eFelhasznaloNev->setObjectName("eFelhasznaloNev");
    eFelhasznaloNev->setMaxLength(50);
    bVisszaallitas = new QPushButton("Visszaállítás", gUser);
    bVisszaallitas->setObjectName("bVisszaallitas");
    bVisszaallitas->setAutoDefault(false);

    auto *userForm = new QFormLayout;
    userForm->addRow(new QLabel("Felhasználó kódja", gUser), eFelhasznalo);
    userForm->addRow(new QLabel("Felhasználó neve", gUser), eFelhasznaloNev);
    userForm->addRow(new QLabel("Induló jelszó", gUser), bVisszaallitas);
    auto *userLay = new QVBoxLayout(gUser);
    userLay->addLayout(userForm);
    for (const Switch &s : UserSwitches) {
        auto *cb = new QCheckBox(QString::fromUtf8(s.caption), gUser);
        cb->setObjectName(QStringLiteral("cb") + QLatin1String(s.column));
        userLay->addWidget(cb);
        // Both groups fill the same map, which lets loading and saving treat them alike. A column
        // listed twice would keep only its last box here.
        Switches.insert(QLatin1String(s.column), cb);
    }

    auto *gDocs = new QGroupBox("Kiadható bizonylatok", this);
    gDocs->setObjectName("GroupBox2");
    auto *docLay = new QGridLayout(gDocs);
    int i = 0;
    for (const Switch &s : DocumentSwitches) {
        auto *cb = new QCheckBox(QString::fromUtf8(s.caption), gDocs);
        cb->setObjectName(QStringLiteral("cb") + QLatin1String(s.column));
        // Fills downwards, seven to a column: lehetL with i = 6 goes to row 6, column 0, and
        // lehetZ with i = 7 to row 0, column 1.
        docLay->addWidget(cb, i % 7, i / 7);
        Switches.insert(QLatin1String(s.column), cb);
        ++i;
    }

    bOK = new QPushButton("OK", this);
    bOK->setObjectName("bOK");
    bMegsem = new QPushButton("Mégsem", this);
    bMegsem->setObjectName("bMegsem");
    bOK->setAutoDefault(false);
    bMegsem->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(bOK);
    buttons->addWidget(bMegsem);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(gUser);
    lay->addWidget(gDocs);
    lay->addLayout(buttons);

    connect(bVisszaallitas, &QPushButton::clicked, this, &Tfrm_FelhasznaloSzerkeszt::VisszaallitasClick);
    connect(bOK, &QPushButton::clicked, this, &Tfrm_FelhasznaloSzerkeszt::OKClick);
    connect(bMegsem, &QPushButton::clicked, this, &QDialog::reject);

    // The row's values.
    eFelhasznalo->setText(m_users->FieldByName("felhasznalo")->AsString());
    eFelhasznaloNev->setText(m_users->FieldByName("felhasznalo_nev")->AsString());
    // Only an exact "I" ticks a box. Another value shows as unticked, and OK then stores "N" in
    // its place.
    for (auto it = Switches.cbegin(); it != Switches.cend(); ++it)
        it.value()->setChecked(m_users->FieldByName(it.key())->AsString() == QLatin1String("I"));

    ApplyFormFont(this);
    // Has to follow the creation of the edit fields, because the colour is attached only to fields
    // found at this moment.
    InstallFocusColour(this);
    InstallEnterMovesFocus(this);
    InstallFormPlacement(this, TFormPlacement::Position);
    TranslateForm(this);
    eFelhasznalo->setFocus();
}

// An empty digest is reported and leaves the row as it was, so it cannot replace the stored one.
void Tfrm_FelhasznaloSzerkeszt::VisszaallitasClick()
{
    const QString digest = InitialPasswordMd5();
    if (digest.isEmpty()) {
        ShowErrorBox(NoInitialPasswordText);
        return;
    }
    m_users->FieldByName("jelszomd5")->SetValue(digest);
}

// accept is reached only after Post has succeeded. After a refusal the row holds the values
// assigned so far, and the next OK assigns all of them again.
void Tfrm_FelhasznaloSzerkeszt::OKClick()
{
    try {
        // The code loses its outer spaces, so " ab " is stored as "ab" and blanks alone become an
        // empty code. The name is stored as typed.
        m_users->FieldByName("felhasznalo")->SetValue(eFelhasznalo->text().trimmed());
        m_users->FieldByName("felhasznalo_nev")->SetValue(eFelhasznaloNev->text());
        for (auto it = Switches.cbegin(); it != Switches.cend(); ++it)
            m_users->FieldByName(it.key())->SetValue(it.value()->isChecked() ? QStringLiteral("I") : QStringLiteral("N"));
        m_users->Post();
    } catch (const EAppError &) {
        // A missing or duplicate code or any other refusal: the row stays in edit state.
        ShowErrorBox("Hiányos adat megadás");
        return;
    }
    accept();
}

bool EditUser(TDataSet *users, QWidget *parent)
{
    bool saved = false;
    {
        Tfrm_FelhasznaloSzerkeszt f(users, parent);
        saved = f.exec() == QDialog::Accepted;
    }
    // Covers Mégsem, Esc and the window's close button, also when they follow a refused OK.
    if (!saved)
        users->Cancel();
    return saved;
}
