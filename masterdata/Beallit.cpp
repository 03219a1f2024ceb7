/*
 * Edits the program settings: one row of table beallit through a card binding, and the workstation
 * settings held in Beall. build creates the tabs, where most controls are bound to a column by
 * name, while passwords, radio groups, looked-up names and workstation values are handled by hand
 * in LoadValues and Save. LoadValues must run after construction and leaves the row in edit. Save
 * checks the input, stores passwords and row in one transaction, and only then copies the
 * workstation values. Pickers write through setField, which keeps the row and the controls in
 * step.
 */
#include "masterdata/Beallit.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "masterdata/CardBinding.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsAfakod.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsOrszag.h"
#include "masterdata/TorzsVat.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Kozos.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSqlError>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <iterator>

// A static inside the function is built at the first call, so hooks can be set from anywhere
// without depending on start-up order. A hook may be left empty; the callers here test it before
// the call.
TSettingsHooks &SettingsHooks()
{
    static TSettingsHooks hooks;
    return hooks;
}

namespace {
using TKind = TCardBinding::TKind;

// Columns that hold passwords: never part of the row's generated UPDATE text, which the error log
// may record; written by themselves through bound parameters.
const char *const SecretColumns[] = {"keppwd", "ftpproxypassword", "httpproxypassword"};

// The column name is pasted into the SQL text, so it has to come from SecretColumns and not from
// input; the value goes in as a bound parameter. Save passes only the changed columns and calls
// this inside its transaction. With an empty list nothing is executed.
void writeSecrets(const QList<std::pair<QString, QString>> &changed)
{
    for (const auto &[column, value] : changed)
        MainConnection()->ExecBound(QStringLiteral("UPDATE beallit SET %1=? WHERE beallit=1").arg(column), {value})
            .finish();
}

// One tab: a scrolled page whose groups stand in two columns.
struct TPage {
    // The parent for the page's group boxes; it lies inside the scroll area.
    QWidget *w;
    QVBoxLayout *cols[2];
};

// Builds the page from the inside out. The returned TPage only points to objects that the tab
// control owns through the scroll area, so it can be copied and overwritten, as build does for
// each tab, and must not delete them.
TPage addPage(QTabWidget *tabs, const QString &caption)
{
    auto *inner = new QWidget;
    auto *row = new QHBoxLayout(inner);
    TPage p{inner, {new QVBoxLayout, new QVBoxLayout}};
    for (QVBoxLayout *c : p.cols) {
        row->addLayout(c, 1);
        // Without this the groups would be spread over the height of the page instead of standing
        // together at its top.
        c->setAlignment(Qt::AlignTop);
    }
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(inner);
    tabs->addTab(scroll, caption);
    return p;
}

// column is 0 for the left and 1 for the right half; there is no layout for another value. The
// caller adds its rows to the returned form, whose parentWidget() is the group box; the helpers in
// build use that as parent for new controls.
QFormLayout *addGroup(TPage &p, int column, const QString &caption)
{
    auto *g = new QGroupBox(caption, p.w);
    auto *f = new QFormLayout(g);
    p.cols[column]->addWidget(g);
    return f;
}

// A field with a small button at its right.
QWidget *withButton(QWidget *field, QToolButton *&button, const QString &caption = QStringLiteral("..."))
{
    // Adding field to the row makes box its parent. build relies on that when it hides a row
    // through field->parentWidget(). The new button is handed back through the reference argument,
    // so the caller can name and connect it.
    auto *box = new QWidget;
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(field, 1);
    button = new QToolButton(box);
    button->setText(caption);
    row->addWidget(button);
    return box;
}

// Button ids are the positions in items, so the checked id is stored as a number and the order of
// the list is part of its meaning. Buttons fill column by column: 7 items in 2 columns give
// (7+2-1)/2 = 4 per column, and item 5 lands in row 1 of column 1.
QButtonGroup *radioGroup(QWidget *parent, QFormLayout *form, const QString &caption, const QStringList &items,
                         int columns = 1)
{
    auto *box = new QGroupBox(caption, parent);
    auto *grid = new QGridLayout(box);
    auto *group = new QButtonGroup(box);
    const int perColumn = int((items.size() + columns - 1) / columns);
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items[i], box);
        group->addButton(r, i);
        grid->addWidget(r, i % perColumn, i / perColumn);
    }
    form->addRow(box);
    return group;
}

// An id without a button, such as a stored number beyond the end of the list, leaves the present
// choice as it is.
void checkId(QButtonGroup *g, int id)
{
    if (QAbstractButton *b = g->button(id))
        b->setChecked(true);
}
} // namespace

Tfrm_Beallit::Tfrm_Beallit(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Beallit");
    setWindowTitle("Beállítások");
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = "beallit";
    Tbl->KeyField = "beallit";
    // Must exist before build(), whose helpers bind their controls through it.
    m_bind = std::make_unique<TCardBinding>(*Tbl, this, [](const TField &f) { return NumberFieldText(f.AsFloat()); });
    build();
    InstallDialogHabits(this, TFormPlacement::Position);
    InstallEnterMovesFocus(this);
    // Comes after build(), so that the captions set there exist when they are translated.
    TranslateForm(this);
}

Tfrm_Beallit::~Tfrm_Beallit() = default;

// Finds bound controls only. Passwords and workstation controls have no binding and are reached by
// object name or member.
QWidget *Tfrm_Beallit::Control(const QString &field) const { return m_bind->Control(field); }

// First defines small helpers that make a control, tie it to a column where it has one and add it
// to a form, then fills the tabs with them. The order of creation matters where a control is
// looked up again through m_bind, as with the paired check boxes. Values are not loaded here.
void Tfrm_Beallit::build()
{
    auto *lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    lay->addWidget(PageControl1, 1);

    // The column name is also the key for m_bind->Control(), through which the paired boxes are
    // found later.
    const auto check = [this](QFormLayout *f, const char *field, const QString &caption,
                              const QString &hint = QString()) {
        QCheckBox *c = m_bind->check(f->parentWidget(), QString::fromLatin1(field), caption);
        c->setToolTip(hint);
        f->addRow(c);
        return c;
    };
    const auto text = [this](QFormLayout *f, const QString &caption, const char *field) {
        auto *e = new QLineEdit(f->parentWidget());
        m_bind->bind(e, QString::fromLatin1(field), TKind::Text);
        f->addRow(caption, e);
        return e;
    };
    // whole limits the box to whole numbers. It is true for days, copies, ports and pixel sizes
    // and false for the labour fee, the VAT rate and the minimum VAT value.
    const auto number = [this](QFormLayout *f, const QString &caption, const char *field, bool whole) {
        auto *e = new TNumberEdit(f->parentWidget());
        e->WholeOnly = whole;
        e->Label = caption;
        m_bind->bind(e, QString::fromLatin1(field), TKind::Number);
        f->addRow(caption, e);
        return e;
    };
    const auto memo = [this](QFormLayout *f, const QString &caption, const char *field) {
        auto *m = new QPlainTextEdit(f->parentWidget());
        m->setMaximumHeight(70);
        m_bind->bind(m, QString::fromLatin1(field), TKind::Memo);
        // Without a caption the memo takes the full width of the form.
        if (caption.isEmpty())
            f->addRow(m);
        else
            f->addRow(caption, m);
        return m;
    };
    // Shows the name that belongs to a stored id. It is not bound, as the column holds the number;
    // showNames() fills it.
    const auto nameField = [](const char *name) {
        auto *e = new QLineEdit;
        e->setObjectName(name);
        e->setReadOnly(true);
        return e;
    };
    // A bound text field with a button beside it.
    const auto textButton = [this](QFormLayout *f, const QString &caption, const char *field,
                                   std::function<void(QLineEdit *)> onClick) {
        // onClick gets the edit itself, so one handler can serve several fields. Text it puts
        // there is treated by the binding like typed text.
        auto *e = new QLineEdit;
        m_bind->bind(e, QString::fromLatin1(field), TKind::Text);
        QToolButton *b = nullptr;
        f->addRow(caption, withButton(e, b));
        b->setObjectName(QStringLiteral("b_") + QString::fromLatin1(field));
        connect(b, &QToolButton::clicked, this, [e, onClick] { onClick(e); });
        return e;
    };
    const auto browseFolder = [this](QLineEdit *e) {
        // A cancelled dialog returns an empty string, and the old path stays.
        const QString d = QFileDialog::getExistingDirectory(this, QString(), e->text());
        if (!d.isEmpty())
            e->setText(d);
    };
    const auto browseFile = [this](const QString &filter, const QString &title) {
        // Makes a handler for textButton. Filter and title are captured by value, since the
        // handler runs long after build() has ended.
        return [this, filter, title](QLineEdit *e) {
            const QString f = QFileDialog::getOpenFileName(this, title, e->text(), filter);
            if (!f.isEmpty())
                e->setText(f);
        };
    };
    const auto articlePicker = [this](const char *field) {
        // field is kept as a bare pointer until the click, so it has to be a string literal or
        // something else that lives as long as the form.
        return [this, field](QLineEdit *e) {
            TCikk rec;
            // Goes through SetArticle and not e->setText, so an empty result leaves the field
            // alone and a real one is written to the row at once.
            SetArticle(QString::fromLatin1(field), PickArticle(e->text(), rec, false, false));
        };
    };
    // Makes an unbound box: LoadValues fills it and Save compares it with the loaded value. Both
    // find it by object name, which therefore must equal the entry in SecretColumns; a name that
    // is not found would give a null pointer there.
    const auto secret = [this](QFormLayout *f, const QString &caption, const char *field) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(field));
        e->setEchoMode(QLineEdit::Password);
        QToolButton *b = nullptr;
        f->addRow(caption, withButton(e, b, QStringLiteral("👁")));
        b->setObjectName(QStringLiteral("b_") + QString::fromLatin1(field));
        b->setCheckable(true);
        connect(b, &QToolButton::toggled, e, [e](bool on) {
            e->setEchoMode(on ? QLineEdit::Normal : QLineEdit::Password);
        });
        return e;
    };
    // For workstation settings, which are not columns of the table: there is no binding, and
    // LoadValues and Save copy the state.
    const auto wsCheck = [](QFormLayout *f, const char *name, const QString &caption) {
        auto *c = new QCheckBox(caption);
        c->setObjectName(name);
        f->addRow(c);
        return c;
    };
    // Like textButton with browseFolder, but unbound, for folders kept with the workstation
    // settings.
    const auto folderEdit = [this, browseFolder](QFormLayout *f, const QString &caption, const char *name) {
        auto *e = new QLineEdit;
        e->setObjectName(name);
        QToolButton *b = nullptr;
        f->addRow(caption, withButton(e, b));
        b->setObjectName(QStringLiteral("b_") + QString::fromLatin1(name));
        connect(b, &QToolButton::clicked, this, [e, browseFolder] { browseFolder(e); });
        return e;
    };
    // Module switches only hide rows: the controls are built and bound all the same, so looking
    // one up through m_bind works whatever modules are on.
    const TModuleConfiguration &mods = Beall.Modules;

    // 1. General
    TPage p = addPage(PageControl1, "Általános beállítások");
    // p and f are reassigned from tab to tab and group to group; a helper call adds its row to the
    // group that f points to at that moment.
    QFormLayout *f = addGroup(p, 0, "Adatbázis");
    check(f, "vanbelep", "Belépésnél jelszót kér");
    f = addGroup(p, 0, "Képernyő");
    check(f, "szinez", "Képernyő színezés engedélyezett");
    check(f, "vanqrini", "Prg szöveg módosítás nyomtatásokon");
    check(f, "vanformini", "Prg szöveg módosítás programban");
    check(f, "usemapi", "Saját levelezőprogram használata");
    cbFullScreen = wsCheck(f, "cbFullScreen", "Teljes képernyő");
    f = addGroup(p, 0, "Ügyfelek");
    text(f, "Alapért. város", "alapvaros");
    {
        eFiztipNev = nameField("eFiztipNev");
        QToolButton *b = nullptr;
        f->addRow("Fizetési mód", withButton(eFiztipNev, b));
        b->setObjectName("b_alapfiztip");
        // The picker starts from the stored id, and SetPaymentType ignores a negative result.
        connect(b, &QToolButton::clicked, this, [this] {
            QString name;
            SetPaymentType(PickPaymentType(Tbl->FieldByName("alapfiztip")->AsInteger(), true, false, name));
        });
    }
    QLineEdit *vat = textButton(f, "Alapért. devizanem", "vat", [this](QLineEdit *e) {
        QString chosen;
        PickCurrency(e->text(), true, false, chosen);
        SetCurrency(chosen);
    });
    // Typing is blocked, so the code changes only through the picker.
    vat->setReadOnly(true);
    // The form row holds the box made by withButton and not the edit inside it, so the parent has
    // to be named here.
    f->setRowVisible(vat->parentWidget(), mods.Currencies);
    text(f, "Alapért. ország", "alaporszag")->setMaxLength(CountryCodeLength);
    check(f, "vanorszag", "Országkód megjelenítés");
    check(f, "vanpont", "Vásárlási pontok számítása (bónusz)");
    check(f, "vansokcim", "Több szállítási cím");
    check(f, "pontszall", "Vásárlási pontok szállítólevélből");
    check(f, "vandatkarb", "Utolsó kapcsolat dátuma az ügyfeleknél");
    check(f, "datkarbaut", "Utolsó kapcsolat dátumának automatikus kitöltése");
    f = addGroup(p, 1, "Tulajdonos");
    check(f, "egyeni", "Egyéni vállalkozó");
    f = addGroup(p, 1, "Nyomtatás");
    check(f, "vanmatrix", "Blokknyomtató használható");
    check(f, "vanvetelijegy", "Vételi jegy nyomtatható");
    check(f, "vankilepkerdez", "Kilépéskor figyelmeztetés nem lezárt bizonylatra");
    check(f, "vankilepkerdezszla", "Kilépéskor figyelmeztetés nem lezárt számlára");
    f = addGroup(p, 1, "Kimenő mozgás interface");
    check(f, "vanintface", "Van kimenő mozgás interface");
    textButton(f, QString(), "intfacedir", browseFolder);
    f = addGroup(p, 1, "Ügyfél alapérték");
    check(f, "def_maganszemely", "Magánszemély?");
    f = addGroup(p, 1, "Chat program");
    check(f, "autochat", "Chat automatikusan indul");

    // 2. Articles
    p = addPage(PageControl1, "Cikkek");
    f = addGroup(p, 0, "Készlet");
    check(f, "aregyezo", "Nyilv, kisker ár egyező",
          "pl. tranzitraktárak részére, ha változik valamelyik ár, a többit is módosítja a program");
    check(f, "utolsoar", "Nyilv.ár = mindig utolsó besz.ár", "A nyilvántartási árat nem számítja, hanem felülírja a program");
    check(f, "lehetnegativ", "Lehet negatív készlet");
    f = addGroup(p, 0, "Munkadíjak");
    text(f, "Szabad cikk", "szabadcikk")->setToolTip("Szabadon hozzáadható cikk, változtatható a megnevezés");
    QLineEdit *mdij = textButton(f, "Munkadíj cikkszám", "mdijcikkszam", articlePicker("mdijcikkszam"));
    TNumberEdit *mdijszorzo = number(f, "Munkadíj (Ft/óra)", "mdijszorzo", false);
    f->setRowVisible(mdij->parentWidget(), mods.VehiclesAndLabour);
    // Added without a button, so this control is itself what the form row holds.
    f->setRowVisible(mdijszorzo, mods.VehiclesAndLabour);
    f = addGroup(p, 0, "Egyebek");
    check(f, "vansuly", "Súly nyilvántartás, megjelenítés");
    check(f, "vantermdij", "Termékdíj számítás");
    text(f, "Cikkszám beviteli maszk", "cikkszammaszk");
    text(f, "Termékszám beviteli maszk", "termekszammaszk");
    check(f, "vantarolo", "Tároló nyilvántartás");
    check(f, "vanepr", "EPR díj számítás");
    f = addGroup(p, 1, "Kiegészítő lehetőségek");
    check(f, "vangyujto", "Gyűjtő csomagok kezelése");
    check(f, "vancikkcsere", "Felcserélhető cikkek lehetőség");
    check(f, "vanmeret", "Méretek kezelése (pl. ruha, cipő)");
    f = addGroup(p, 1, "Főképernyőn szabad mezők");
    // Without the hook the lists are empty, but the boxes below are editable, so a field name can
    // still be typed.
    const QStringList articleFields =
        SettingsHooks().ArticleFieldNames ? SettingsHooks().ArticleFieldNames() : QStringList();
    for (const char *m : {"m1", "m2", "m3", "m4", "m5"}) {
        auto *c = new QComboBox;
        c->addItems(articleFields);
        c->setEditable(true);
        m_bind->bind(c, QString::fromLatin1(m), TKind::Combo);
        f->addRow(c);
    }
    f = addGroup(p, 1, "Mezők átnevezése");
    text(f, "Szín mező neve", "mnevszin");
    text(f, "Színkód neve", "mnevszinkod");
    f = addGroup(p, 1, "Automatikus cikkszám generálás");
    check(f, "vanautocikkszam", "Cikkszám generálás");
    text(f, "Cikkszám maszk", "autocikkszammaszk");

    // 3. Delivery notes and receipts
    p = addPage(PageControl1, "Szállítólevél, bevétjegy");
    f = addGroup(p, 0, "Megjelenő adatok");
    check(f, "szallvantermszam", "Termékszám feltüntetése szállítólevélen");
    check(f, "szallvanszarm", "Származás feltüntetése szállítólevélen");
    check(f, "szallvankat", "Kategória feltüntetése szállítólevélen");
    check(f, "szallvannet", "Nettó, ÁFA adatok feltüntetése szállítólevélen");
    check(f, "szallvantelep", "Telephely feltüntetése (központi címen kívül)");
    check(f, "szallvanbrutear", "Bruttó egységár feltüntetése szállítólevélen");
    check(f, "vanszallevvtsz", "Vámtarifaszám feltüntetése szállítólevélen");
    check(f, "rendelarmutat", "Ár adatok feltüntetése rendelés nyomtatványon");
    check(f, "szallnincsar", "Minden ár adat rejtése szállítólevélen");
    check(f, "elonyomszallev", "Előnyomott száll.levél (cetli 2.)");
    check(f, "hipmeg", "Hiperlink a száll.lev. megjegyzésbe");
    check(f, "vanszallmod", "Szállítási mód, rendszám");
    check(f, "szallszamlabetu", "Számla betűjelét használja");
    check(f, "konyvelszallhat", "Könyvelés dátumát beállítja száll.hat. mezőben");
    check(f, "szalltermreszlet", "Összeállított termékek tételenként látszódnak");
    f = addGroup(p, 0, "Rögzítés");
    check(f, "nettoalap", "Nettó alapú ármegadás");
    check(f, "ujsormegerosit", "Megerősítés új sor hozzáadásnál");
    check(f, "vanszlamegj", "Soronkénti megjegyzés");
    check(f, "vankltellenor", "Készlet ellenőrzés könyveléskor");
    check(f, "szallevdatmodosit", "Kiadás dátum módosítható szállítólevélen");
    check(f, "kellujsor", "Automatikus új sor hozzáadás");
    check(f, "ar5nemmenny", "5. ker.árból nincs menny. kedvezmény");
    f = addGroup(p, 1, "Nyomtatás");
    number(f, "Száll.hat.(nap)", "alapszallhat", true);
    number(f, "Száll.lev. pld.", "szallpld", true);
    f = addGroup(p, 1, "Gyorseladás");
    {
        eGyorsUgyfelNev = nameField("eGyorsUgyfelNev");
        QToolButton *b = nullptr;
        f->addRow("Ügyfél a gyorseladáshoz", withButton(eGyorsUgyfelNev, b));
        b->setObjectName("b_gyorsugyfel");
        connect(b, &QToolButton::clicked, this, [this] {
            // Needed for the picker's argument only: showNames() looks the displayed name up from
            // the stored id.
            QString name;
            SetQuickSaleCustomer(PickCustomer(Tbl->FieldByName("gyorsugyfel")->AsInteger(), true, name));
        });
    }
    f = addGroup(p, 1, "Megjegyzés a szállítólevélen");
    memo(f, QString(), "szallmegj");
    f = addGroup(p, 1, "Kiegészítő lehetőségek");
    check(f, "vanmlap", "Munkalap adatok nyilvántartása");
    check(f, "vanberlet", "Bérleti díj számítás bizományos mozgásokra");
    f = addGroup(p, 1, "Egyéb");
    check(f, "vansfugyfel", "Saját felh.-nál ügyfél választható");
    check(f, "eurovisszajaro", "Visszajáró összeg euróban is a vevőkijelzőn");
    check(f, "lehetholnapi", "Lehet holnapra bizonylatot adni.");
    f = addGroup(p, 1, "Aláírás kép");
    textButton(f, "Aláírás kép (50 * 20mm, bmp)", "ph", browseFile("Minden kép (*.bmp *.jpg)", "205*41px"));

    // 4. Invoice
    p = addPage(PageControl1, "Számla");
    f = addGroup(p, 0, "Számla");
    memo(f, "Megjegyzés a számlán", "szlamegjegyzes");
    text(f, "Mennyiség formátuma", "formatdb");
    text(f, "Pénzformátum", "formatft");
    QLineEdit *formatvat = text(f, "Pénzformátum (vat)", "formatvat");
    f->setRowVisible(formatvat, mods.Currencies);
    check(f, "formatszla", "Formátum használat számlán");
    number(f, "Alapért. pld.", "szlapld", true);
    text(f, "Számla betűjele", "szlabetu");
    number(f, "Alapért. áfakulcs", "alapafa", false);
    check(f, "cegespapir", "Céges papír");
    number(f, "Kezdő sorsz.", "szlaindul", true);
    check(f, "szlavanszall", "Mozgás biz.szám megjelenítése");
    check(f, "teljegyenlokiad", "Telj.dátum egyenlő kiadás dátumával");
    check(f, "vanfa", "Fordított adózás (FA) használható");
    check(f, "vanketafakulcs", "Termékenként két féle áfakulcs");
    {
        eAfakodNev = nameField("eAfakodNev");
        QToolButton *b = nullptr;
        f->addRow("Alapértelmezett áfakód", withButton(eAfakodNev, b));
        b->setObjectName("b_alapafakod");
        connect(b, &QToolButton::clicked, this, [this] {
            // SetVatCode also writes the rate of the chosen code into alapafa, the rate box
            // further up in this group.
            SetVatCode(PickVatCodeId(Tbl->FieldByName("alapafakod")->AsInteger(), true));
        });
    }
    check(f, "penzforgelsz", "Pénzforgalmi elszámolás");
    check(f, "lehetnegativszla",
          "Lehet negatív a számla végösszege: NAV Online figyelmeztetés ellenére. Egyeztessen könyvelőjével");
    f = addGroup(p, 1, "Design");
    // Kept by position, 0 to 3, as the workstation's InvoiceDesign and not as a column of the
    // table.
    rgDesign = radioGroup(p.w, f, QString(), {"Design 1.", "Design 2.", "80mm blokknyomtató", "GLN számos"});
    rgDesign->setObjectName("rgDesign");
    f = addGroup(p, 1, "Áfakör");
    check(f, "am", "Alanyi mentes");
    check(f, "kata", "Kata");
    f = addGroup(p, 1, "Előleg");
    textButton(f, "Előleg cikk", "elolegcikk", articlePicker("elolegcikk"));
    f->addRow(new QLabel("Árajánlat modullal használható\nkiadott árajánlatra előleg számlát generál."));
    f = addGroup(p, 1, "Adószám, bankszámla formátum");
    text(f, "Adószám formátuma", "adoszammaszk");
    text(f, "Bankszámla formátuma", "bankmaszk");
    f = addGroup(p, 1, "Megerősítés");
    // The same two columns as on the first tab: each box shows what the other changed.
    auto *exitDoc = check(f, "vankilepkerdez_2", "Kilépéskor figyelmeztetés könyveletlen bizonylatra");
    auto *exitInv = check(f, "vankilepkerdezszla_2", "Kilépéskor figyelmeztetés könyveletlen számlára");
    for (auto [twin, field] : {std::pair{exitDoc, "vankilepkerdez"}, std::pair{exitInv, "vankilepkerdezszla"}}) {
        // The first tab has bound these boxes already. If this tab were built earlier, Control()
        // would have nothing to give and the connections would fail.
        auto *first = qobject_cast<QCheckBox *>(m_bind->Control(QString::fromLatin1(field)));
        // Connecting both ways does not loop: setChecked with the state a box already has emits no
        // toggled.
        connect(twin, &QCheckBox::toggled, first, &QCheckBox::setChecked);
        connect(first, &QCheckBox::toggled, twin, &QCheckBox::setChecked);
    }
    check(f, "pdfszla", "Számla archívum");

    // 5. Clauses
    p = addPage(PageControl1, "Záradékok");
    f = addGroup(p, 0, "Jövedéki");
    check(f, "nem_jov_eng_keresk_szla",
          "Jövedéki engedéllyel nem rendelkező eladó záradéka (XSD: nem_jov_eng_keresk_szla)");
    check(f, "jov_eng_keresk_szla", "Jövedéki engedéllyel rendelkező eladó záradéka (XSD: jov_eng_keresk_szla)");
    f = addGroup(p, 0, "Egyéb záradék, beállítás");
    auto *cashTwin = check(f, "penzforgelsz_2", "Pénzforgalmi elszámolás (XSD: penzforgelsz)");
    {
        // Made on the invoice tab, which therefore has to be built before this one.
        auto *first = qobject_cast<QCheckBox *>(m_bind->Control("penzforgelsz"));
        connect(cashTwin, &QCheckBox::toggled, first, &QCheckBox::setChecked);
        connect(first, &QCheckBox::toggled, cashTwin, &QCheckBox::setChecked);
    }
    f = addGroup(p, 1, "Termékdíj, EPR díj szövegek");
    text(f, "Termékdíj záradék 1.", "termdijszoveg1");
    text(f, "Termékdíj záradék 2.", "termdijszoveg2");
    text(f, "EPR szöveg 1.", "eprszoveg1");
    text(f, "EPR szöveg 2.", "eprszoveg2");

    // 6. Printers
    p = addPage(PageControl1, "Nyomtató");
    f = addGroup(p, 0, "Nyomtatványok hozzárendelése nyomtatóhoz");
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    // Captures by reference, so a box goes to the group that f points to at the call. It is
    // editable because a stored printer name need not be among the installed printers.
    const auto printer = [&](const char *name, const QString &caption) {
        auto *c = new QComboBox;
        c->setObjectName(name);
        c->setEditable(true);
        c->addItems(printers);
        c->lineEdit()->setPlaceholderText("LPT1");
        f->addRow(caption, c);
        return c;
    };
    cbSzallLev = printer("cbSzallLev", "Szállítólevél nyomtatója");
    cbSzla = printer("cbSzla", "Számla nyomtatója");
    cbSzlaCsekk = printer("cbSzlaCsekk", "Csekkes számla nyomtatója");
    cbProforma = printer("cbProforma", "Proforma nyomtatója");
    cbEgyeb = printer("cbEgyeb", "Egyéb nyomtatások nyomtatója");
    cbPdf = printer("cbPdf", "Elektronikus másolat nyomtatója");
    ePdfPath = folderEdit(f, "Elektronikus másolatok mappája", "ePdfPath");
    f = addGroup(p, 1, "Nyomtató választás");
    check(f, "nyomtatokerdezszall", "Rákérdez a nyomtatóra szállítólevél nyomtatáskor");
    check(f, "nyomtatokerdezszla", "Rákérdez a nyomtatóra számla nyomtatáskor");
    f = addGroup(p, 1, "80mm nyomtatás - Bal margó");
    // Read loosely on OK: text that is no number gives 0.
    auto *margin = new TEditEx;
    margin->setObjectName("eMarginLeft");
    margin->SetAlignment(TAlignment::taRightJustify);
    eMarginLeft = margin;
    f->addRow("Bal margó (mm)", eMarginLeft);

    // 7. FTP
    p = addPage(PageControl1, "FTP");
    f = addGroup(p, 0, "FTP Proxy beállítások");
    text(f, "Proxy host", "ftpproxyhost");
    secret(f, "Proxy password", "ftpproxypassword");
    text(f, "Proxy user name", "ftpproxyusername");
    number(f, "Proxy port", "ftpproxyport", true);
    // Not bound: LoadValues and Save carry the id to and from column ftpproxytype, 0 for the first
    // entry up to 6 for the last.
    rgProxyType = radioGroup(p.w, f, "Proxy type",
                             {"fpcmNone", "fpcmUserSite", "fpcmSite", "fpcmOpen", "fpcmUserPass", "fpcmTransparent",
                              "fpcmHttpProxyWithFtp"});
    rgProxyType->setObjectName("ftpproxytype");
    f = addGroup(p, 1, "HTTP proxy beállítások");
    text(f, "Proxy user name", "httpproxyusername");
    text(f, "Proxy server", "httpproxyserver");
    number(f, "Proxy port", "httpproxyport", true);
    secret(f, "Proxy password", "httpproxypassword");
    check(f, "httpbasicauth", "Basic authentication");

    // 8. Cash register
    p = addPage(PageControl1, "Pénztárgép");
    f = addGroup(p, 0, "Micra Eco pénztárgép kapcsolat");
    check(f, "vanpgep", "Van Micra Eco pénztárgép kapcsolat");
    check(f, "genplu", "PLU sorszám automatikus generálása");
    check(f, "micramodem", "Pénztárgép elérése modemen keresztül");
    auto *info = new QLabel("A pénztárgép kapcsolathoz szükséges összekötő programot a forgalmazótól szerezheti be.");
    info->setWordWrap(true);
    f->addRow(info);

    // 9. Others
    p = addPage(PageControl1, "Egyebek");
    f = addGroup(p, 0, "Garanciajegy");
    memo(f, "Megjegyzés a garancialevélen", "garimegjegyzes");
    check(f, "vangari", "Van garanciajegy");
    f = addGroup(p, 0, "Kép a bizonylatokon");
    textButton(f, "Kép állomány (256*51 px, Bitmap)", "kep1", browseFile("Minden kép (*.bmp *.jpg)", "205*41px"));
    f = addGroup(p, 0, "Mervo");
    check(f, "vanmervo", "Mervo feltöltés");
    check(f, "ujmervo", "Mervo V2.0");
    f = addGroup(p, 1, "Betonkeverő üzem");
    check(f, "betonkevero", "Ez betonkeverő üzem?");
    f = addGroup(p, 1, "Valutás modul");
    check(f, "arfolyamnemszoroz", "Árfolyam nem számít az ár megadásnál");
    f = addGroup(p, 1, "Nyelvek");
    // Ids 0, 1 and 2 become ProgramLanguage and PrintLanguage of the workstation settings; neither
    // group writes to the table.
    rgLang1 = radioGroup(p.w, f, "Program nyelve", {"Magyar", "Angol", "Más nyelv"});
    rgLang1->setObjectName("rgLang1");
    rgLang2 = radioGroup(p.w, f, "Nyomtatások nyelve", {"Magyar", "Angol", "Más nyelv"});
    rgLang2->setObjectName("rgLang2");

    // 10. Online invoicing
    p = addPage(PageControl1, "NAV Online");
    f = addGroup(p, 0, "Nuvec");
    textButton(f, "Curl export mappája (ezen belül van a In, és Out mappa)", "nuvecutvonal", browseFolder);
    // Only the chosen path is stored; nothing is started here.
    textButton(f, "Curl.exe indítás", "nuvecexe", browseFile("Futtatható állományok (*.exe)", QString()));
    number(f, "Minimum áfa érték", "nuvecminafa", false);
    check(f, "nuvecteszt",
          "A NAV teszt felületét akarom kipróbálni\nEzt csak tesztelés módban kapcsolja be, a számlái így nem az "
          "éles környezetbe kerülnek feltöltésre.");
    cbNuvecFigyelo = wsCheck(f, "cbNuvecFigyelo",
                             "Nuvec Figyelő indítása\nFeltöltendő számlák ellenőrzése, és feltöltése\nHa kikapcsolja, "
                             "a program akkor is feltölti, viszont feltöltésnél meg kell várnia a NAV feltöltés "
                             "eredményét.");
    text(f, "Curl paraméter (NE MÓOOSÍTSD, CSAK A FEJLESZTŐ KÜLÖN KÉRÉSÉRE)", "curlindit");
    cbCurlDownload = wsCheck(f, "cbCurlDownload",
                             "Letöltések curl használatával (titkosított kapcsolat)\nCsak a fejlesztő kérésére "
                             "módosítsa, hibás működéshez vezethet.");

    // 11. Web shop
    p = addPage(PageControl1, "Webáruház");
    f = addGroup(p, 0, "Termék képek");
    check(f, "kepkonv", "Automatikus átméretezés");
    number(f, "Széles (px)", "kepkonvszeles", true);
    number(f, "Magas (px)", "kepkonvmagas", true);
    check(f, "kepkonv2", "Thumbnail készítés");
    number(f, "Széles (px)", "kepkonvszeles2", true);
    number(f, "Magas (px)", "kepkonvmagas2", true);
    // Kept with the workstation settings, unlike the size and upload fields around it, which are
    // columns of the shared row.
    eKepek = folderEdit(f, "Képek mappája", "eKepek");
    f = addGroup(p, 1, "Képek másolása FTP-re");
    text(f, "Kiszolgáló", "kephost");
    text(f, "Felhasználó", "kepuser");
    secret(f, "Jelszó", "keppwd");
    text(f, "Távoli mappa", "kepfolder");
    number(f, "Port", "kepport", true);
    check(f, "kepftp", "Képek automatikus feltöltése");

    // 12. Road transport
    p = addPage(PageControl1, "EKÁER");
    f = addGroup(p, 0, "EKÁER");
    check(f, "ekaerteszt",
          "A NAV EKÁER teszt felületét akarom kipróbálni\nEzt csak tesztelés módban kapcsolja be, a szállító levelei "
          "így nem az éles környezetbe kerülnek feltöltésre.");
    check(f, "ekaersimple", "Egyszerűsített bejelentés engedélyezett");
    f = addGroup(p, 1, "Egyéb beállítások");
    text(f, "Útvonal", "ekaerutvonal");
    text(f, "Saját szerver", "ekaerserver_lnk");
    text(f, "Szerver ID", "ekaerserver_id");

    // Buttons below the tabs.
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::WhenFocused);
    bSugo = new QPushButton("Súgó", this);
    bSugo->setObjectName("bSugo");
    QHBoxLayout *buttons = OkCancelRow(bOK, bMegsem);
    buttons->addWidget(bSugo);
    lay->addLayout(buttons);
    // The window closes as accepted only when Save succeeds. After a failed check or a reported
    // database error it stays open, and the user can correct the input.
    connect(bOK, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(bSugo, &QPushButton::clicked, this, [this] {
        // objectName() tells the help which window asked; without a hook the button does nothing.
        if (SettingsHooks().ShowHelp)
            SettingsHooks().ShowHelp(objectName());
    });
    resize(1240, 700);
}

// Fills the controls from two sources, the workstation settings in Beall and the opened table row.
// Open has to come before whatever reads a field, and Edit comes last, when the controls already
// show the stored values.
void Tfrm_Beallit::LoadValues()
{
    const TWorkstationSettings &ws = Beall.WorkstationSettings;
    const std::pair<QComboBox *, QString> printers[] = {
        {cbSzallLev, ws.DeliveryNotePrinter}, {cbSzla, ws.InvoicePrinter}, {cbSzlaCsekk, ws.InvoiceSlipPrinter},
        {cbProforma, ws.ProformaPrinter},     {cbEgyeb, ws.OtherPrinter},  {cbPdf, ws.PdfPrinterName}};
    // setEditText shows the stored name even when the printer list does not contain it; selecting
    // a list entry could not do that.
    for (const auto &[box, name] : printers)
        box->setEditText(name);
    ePdfPath->setText(ws.PdfFolder);
    eMarginLeft->setText(QString::number(ws.MarginLeft));
    checkId(rgDesign, ws.InvoiceDesign);
    cbFullScreen->setChecked(ws.FullScreen);
    eKepek->setText(ws.PictureFolder);
    cbNuvecFigyelo->setChecked(ws.KellNuvecFigyelo);
    cbCurlDownload->setChecked(ws.CurlDownload);

    Tbl->Open();
    m_bind->LoadAll();
    // The second boxes of a column show the same value.
    for (const char *twin : {"vankilepkerdez", "vankilepkerdezszla", "penzforgelsz"})
        if (auto *c = qobject_cast<QCheckBox *>(m_bind->Control(QString::fromLatin1(twin) + "_2")))
            c->setChecked(qobject_cast<QCheckBox *>(m_bind->Control(QString::fromLatin1(twin)))->isChecked());
    // A stored number outside 0 to 6 checks no button. Save then sees -1 and leaves the column
    // alone.
    checkId(rgProxyType, Tbl->FieldByName("ftpproxytype")->AsInteger());
    // Keeps the loaded passwords in the order of SecretColumns, since Save compares them by index.
    // Clearing first keeps the positions right when the values are loaded again.
    m_secretsShown.clear();
    for (const char *s : SecretColumns) {
        const QString v = Tbl->FieldByName(QString::fromLatin1(s))->AsString();
        findChild<QLineEdit *>(QString::fromLatin1(s))->setText(v);
        m_secretsShown << v;
    }
    showNames();
    checkId(rgLang1, ws.ProgramLanguage);
    checkId(rgLang2, ws.PrintLanguage);
    // An empty table has no row to edit; setField then returns at once and Save posts nothing.
    if (!Tbl->IsEmpty())
        Tbl->Edit();
}

// Reads the ids from the dataset and not from controls, so it has to be called after setField has
// put a new one there.
void Tfrm_Beallit::showNames()
{
    eGyorsUgyfelNev->setText(GetCustomerName(Tbl->FieldByName("gyorsugyfel")->AsInteger()));
    eAfakodNev->setText(SelectNameById(Tbl->FieldByName("alapafakod")->AsInteger(), "afakod"));
    eFiztipNev->setText(GetPaymentTypeName(Tbl->FieldByName("alapfiztip")->AsInteger()));
}

// Changes one column from code while the user may have typed elsewhere. StoreAll first moves that
// input into the row, then the value is set and the controls bound to this column are reloaded;
// otherwise their old text would be stored over it the next time. A column without a bound
// control, such as alapfiztip, is just set.
void Tfrm_Beallit::setField(const QString &field, const QVariant &value)
{
    if (Tbl->IsEmpty())
        return;
    m_bind->StoreAll();
    // LoadValues has normally put the row in edit already; this covers a row that is back in
    // Browse state.
    if (Tbl->State() == TDataSetState::Browse)
        Tbl->Edit();
    Tbl->FieldByName(field)->SetValue(value);
    for (const TCardBinding::TBind &b : m_bind->Binds())
        if (b.field == field)
            m_bind->loadOne(*m_bind->bindOf(b.w));
}

// A negative key changes nothing. Any other is stored first, and showNames() then reads it back
// from the row to refresh the name box.
void Tfrm_Beallit::SetPaymentType(int key)
{
    if (key < 0)
        return;
    setField("alapfiztip", key);
    showNames();
}

// Stores two columns that belong together: the code, and its rate looked up by that code. Picking
// a code whose afakulcs is 27 sets alapafa to 27 as well, and the bound rate box is reloaded by
// setField.
void Tfrm_Beallit::SetVatCode(int key)
{
    if (key < 0)
        return;
    setField("alapafakod", key);
    setField("alapafa", SelectFloat(QStringLiteral("SELECT afakulcs FROM afakod WHERE afakod=%1;").arg(key), 0));
    showNames();
}

// A negative key leaves both the customer and the name shown as they are.
void Tfrm_Beallit::SetQuickSaleCustomer(int key)
{
    if (key < 0)
        return;
    setField("gyorsugyfel", key);
    showNames();
}

// The picker's result variable starts out empty, so an empty code counts as no choice. The code is
// shown by its own bound box, which setField reloads, so showNames() is not needed.
void Tfrm_Beallit::SetCurrency(const QString &code)
{
    if (!code.isEmpty())
        setField("vat", code);
}

// Shared by the article pickers, which is why the column is an argument: it is mdijcikkszam or
// elolegcikk.
void Tfrm_Beallit::SetArticle(const QString &field, const QString &code)
{
    if (!code.isEmpty())
        setField(field, code);
}

// Returns true only when the data is stored. The checks come first, then the radio group and the
// passwords are gathered, then the transaction runs. Returning false at a check or after a
// database error leaves the workstation settings in Beall untouched.
bool Tfrm_Beallit::Save()
{
    // Boxes in rows hidden because a module is off are passed over, so the user is not stopped by
    // a field that cannot be reached. The first box that fails ends the save.
    for (TNumberEdit *n : findChildren<TNumberEdit *>())
        if (n->isVisibleTo(this) && !n->CheckValue(this))
            return false;
    if (!m_bind->CheckInput(this))
        return false;
    // checkedId() is -1 with no button checked, and that must not reach the column. An unchanged
    // type is not set again.
    if (!Tbl->IsEmpty() && rgProxyType->checkedId() >= 0 &&
        rgProxyType->checkedId() != Tbl->FieldByName("ftpproxytype")->AsInteger())
        setField("ftpproxytype", rgProxyType->checkedId());
    QList<std::pair<QString, QString>> secrets;
    for (int i = 0; i < int(std::size(SecretColumns)); ++i) {
        const QString column = QString::fromLatin1(SecretColumns[i]);
        const QString v = findChild<QLineEdit *>(column)->text();
        // Only passwords that differ from the loaded ones are collected, and clearing a box counts
        // as a change. If the first and third were edited, the list holds keppwd and
        // httpproxypassword.
        if (v != m_secretsShown.value(i))
            secrets.append({column, v});
    }
    try {
        // Passwords and row share one transaction, so an error while posting the row also takes
        // back the password updates.
        RunInTransaction([&] {
            writeSecrets(secrets);
            // With an empty table LoadValues did not enter edit, and there is nothing to post.
            if (Tbl->State() == TDataSetState::Edit)
                Tbl->Post();
        });
    } catch (const EAppError &e) {
        // Only EAppError is turned into a message here; other exceptions pass on to the caller.
        ShowErrorBox(e.message(), this);
        return false;
    }
    // Only a saved row lets the workstation values change.
    TWorkstationSettings &ws = Beall.WorkstationSettings;
    ws.CurlDownload = cbCurlDownload->isChecked();
    ws.KellNuvecFigyelo = cbNuvecFigyelo->isChecked();
    ws.DeliveryNotePrinter = cbSzallLev->currentText();
    ws.InvoicePrinter = cbSzla->currentText();
    ws.InvoiceSlipPrinter = cbSzlaCsekk->currentText();
    ws.ProformaPrinter = cbProforma->currentText();
    ws.OtherPrinter = cbEgyeb->currentText();
    ws.PdfPrinterName = cbPdf->currentText();
    // With no button checked the id is -1, and 0, the first entry, is stored instead. The two
    // language groups below are treated the same way.
    ws.InvoiceDesign = std::max(0, rgDesign->checkedId());
    ws.PictureFolder = eKepek->text();
    ws.FullScreen = cbFullScreen->isChecked();
    ws.PdfFolder = ePdfPath->text();
    ws.MarginLeft = StrToIntLoose(eMarginLeft->text(), 0);
    ws.ProgramLanguage = std::max(0, rgLang1->checkedId());
    ws.PrintLanguage = std::max(0, rgLang2->checkedId());
    ShowInfoBox(MessageList.value(6), this);
    return true;
}

// LoadValues puts the row in edit, so leaving without OK has to cancel that before the table is
// closed; after OK Save has already posted it. A read-only user is turned away before the form is
// built, so nothing is loaded.
void ShowSettings()
{
    if (!CheckRight(!Beall.UserRights.ReadOnly))
        return;
    Tfrm_Beallit form;
    form.LoadValues();
    if (form.exec() != QDialog::Accepted)
        form.Tbl->Cancel();
    form.Tbl->Close();
}
