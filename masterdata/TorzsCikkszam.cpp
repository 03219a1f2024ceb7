/*
 * Edits one row of the cikkszam table on a card with four tabs and saves it. OpenArticle copies
 * the row into the memory table TblC, m_card moves values between the controls and TblC, and
 * Confirm checks the row and writes it with SQL built from TblC. Net prices are what gets stored;
 * the gross fields are worked out from them by FillGross and taken back by FromGross, which share
 * the exact values, the shown texts and the rate of the last fill. Leaving a field triggers the
 * storing and the follow-up work in leftField. OpenArticle has to run before the dialog is
 * executed, as EditArticle does. Pictures are plain files named after the article code and change
 * at once, apart from the saving of the card.
 */
#include "masterdata/TorzsCikkszam.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/NumberEdit.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "common/uEditEx.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsAfakod.h"
#include "masterdata/TorzsCsomTipus.h"
#include "masterdata/TorzsKategoria.h"
#include "masterdata/TorzsMe.h"
#include "masterdata/TorzsVtsz.h"
#include "masterdata/TorzsadatStr.h"
#include "masterdata/UgyfelValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

// The rate is a percentage, and nothing is rounded: 1000 net at 27 gives 1000 * 1.27 = 1270.
double GrossPrice(double net, double rate)
{
    return net * (1 + rate / 100);
}

// Inverse of GrossPrice: 1270 gross at 27 gives 1270 / 1.27 = 1000. A rate of -100 must not come
// in, since the divisor would be 0.
double NetPrice(double gross, double rate)
{
    return gross * 1 / (1 + rate / 100);
}

// Turns an article code into the full path of its picture, or gives an empty string when the code
// cannot serve as a file name; callers must test for that. The trimmed code may not be empty,
// start with a dot, exceed 100 characters or hold control characters, path separators or the other
// listed signs. With folder /data/Kepek the code AB12 gives /data/Kepek/AB12.jpg.
QString ArticlePictureFile(const QString &folder, const QString &code)
{
    const QString c = code.trimmed();
    if (c.isEmpty() || c.startsWith(u'.') || c.size() > 100)
        return QString();
    for (QChar ch : c)
        if (ch.unicode() < 32 || QStringLiteral("/\\:*?\"<>|").contains(ch))
            return QString();
    // Made absolute and cleaned first, so that the comparison of folders below sets two paths of
    // the same form against each other.
    const QString dir = QDir::cleanPath(QDir(folder).absolutePath());
    const QString file = QDir::cleanPath(dir + u'/' + c + QStringLiteral(".jpg"));
    // The file must lie directly in the picture folder.
    if (QFileInfo(file).absolutePath() != dir)
        return QString();
    return file;
}

using TKind = TCardBinding::TKind;

namespace {
// The order is a contract: GrossEdits, m_grossExact and m_grossShown use the same index.
// GrossMarginClick relies on ubeszar at 1 and kisker_ar at 2, and applyVisibility on kisker_ar2 to
// kisker_ar9 standing at their number plus one, so kisker_ar2 is at 3.
const QStringList GrossFields = {"nyilv_ar", "ubeszar", "kisker_ar", "kisker_ar2", "kisker_ar3", "kisker_ar4",
                                 "kisker_ar5", "kisker_ar6", "kisker_ar7", "kisker_ar8", "kisker_ar9"};
// OpenArticle gives these fields Tag 1, the mark that keeps them out of the save. The two names
// come from the joins on afakod.
const QStringList NotSaved = {"db", "foglalva", "bizomanyban", "rendelve", "afakod_nev", "afakod2_nev"};

// The format for gross texts: the setting without its spaces, or two decimals when nothing is set.
// FillGross puts its result into number fields whose text may be read back later.
QString amountFormat()
{
    QString f = Beall.ProgramSettings.formatft;
    if (f.isEmpty())
        f = QStringLiteral("0.00");
    return RemoveChars(QStringLiteral(" "), f);
}

// The folder set for the workstation wins; without one the pictures live in Kepek under the common
// application data folder.
QString pictureFolder()
{
    QString f = Beall.WorkstationSettings.PictureFolder;
    if (f.isEmpty())
        f = GetCommonAppDataFolder() + QStringLiteral("/Kepek");
    return f;
}
} // namespace

// m_card takes a reference to *TblC, so TblC has to be created first. C++ initialises members in
// the order the class declares them, not in the order written here, so TblC must stay declared
// before m_card.
Tfrm_TorzsCikkszam::Tfrm_TorzsCikkszam(QWidget *parent)
    : QDialog(parent), TblC(new TMemTable(this)), m_card(*TblC, this)
{
    setObjectName("frm_TorzsCikkszam");
    m_card.Table = QStringLiteral("cikkszam");
    setWindowTitle("Cikktörzs");
    TblC->setObjectName("TblC");
    QryC = new TQuery(this);
    QryC->setObjectName("QryC");
    // afakod is joined twice because an article carries two VAT codes; the alias afakod2_nev keeps
    // the second name apart from the first. OpenArticle replaces the WHERE part with the wanted
    // code.
    QryC->SQL = QStringList{"SELECT", " cikkszam.*,", " a1.afakod_nev,", " a2.afakod_nev afakod2_nev", "FROM cikkszam",
                            " LEFT JOIN afakod a1 ON (cikkszam.afakod = a1.afakod)",
                            " LEFT JOIN afakod a2 ON (cikkszam.afakod2 = a2.afakod)", "WHERE cikkszam='';"};
    buildUi();
    InstallDialogHabits(this, TFormPlacement::Position);
    // This callback confirms without going through an OK button, so it checks by itself that
    // saving is allowed. OpenArticle switches the OK buttons of all pages together, so the first
    // one speaks for the rest.
    InstallEnterMovesFocus(this, [this] {
        if (OkButtons.front()->isEnabled() && Confirm())
            accept();
    });
    TranslateForm(this);
}

// Binding to m_card is what makes the editor reachable through Control(field) and included in
// StoreControls and LoadControls.
QLineEdit *Tfrm_TorzsCikkszam::edit(const QString &field, int maxLength)
{
    auto *e = new QLineEdit(this);
    e->setMaxLength(maxLength);
    m_card.bind(e, field, TKind::Text);
    return e;
}

QLineEdit *Tfrm_TorzsCikkszam::number(const QString &field)
{
    auto *e = new TNumberEdit(this);
    m_card.bind(e, field, TKind::Number);
    return e;
}

// A maxLength of 0 makes a closed list, as for kodtipus; above 0 the user may also type a value of
// up to that length. lineEdit() is null on a combo that is not editable, which is why its setup
// sits behind the same test.
QComboBox *Tfrm_TorzsCikkszam::combo(const QString &field, int maxLength)
{
    auto *c = new QComboBox(this);
    c->setEditable(maxLength > 0);
    m_card.bind(c, field, TKind::Combo);
    if (maxLength > 0) {
        c->lineEdit()->setMaxLength(maxLength);
        c->lineEdit()->installEventFilter(this);
    }
    return c;
}

void Tfrm_TorzsCikkszam::buildUi()
{
    auto *lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    lay->addWidget(PageControl1);
    // Each page gets its own row of OK and cancel buttons, all of which share Confirm. OkButtons
    // collects them so that OpenArticle can enable or disable them in one go.
    auto okRow = [this](QVBoxLayout *l) {
        CancelButtons.push_back(AddPageOkRow(this, l, OkButtons, [this] { return Confirm(); }));
    };
    // Makes a button that stores the controls before it runs its action, so the action reads from
    // TblC what the user has just typed. The action is captured by value because it is called long
    // after buildUi has returned. Captions of up to three characters, such as "...", get a narrow
    // button.
    auto button = [this](const char *name, const QString &text, std::function<void()> fn) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        // A QPushButton in a dialog is auto-default unless told otherwise, and Enter could then
        // press it.
        b->setAutoDefault(false);
        b->setMaximumWidth(text.size() > 3 ? 200 : 28);
        connect(b, &QPushButton::clicked, this, [this, fn] {
            StoreControls();
            fn();
        });
        return b;
    };
    // The box must hold exactly two items: applyVisibility recognises it by that count and hides
    // the field together with its button.
    auto withButton = [this](QWidget *w, QPushButton *b) {
        auto *box = new QWidget(this);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        h->addWidget(b);
        return box;
    };

    // ---- Alapadatok ----
    auto *p1 = new QWidget;
    auto *v1 = new QVBoxLayout(p1);
    // Rows packed tight: the page fits a 1280×800 screen.
    auto *g = new QGridLayout;
    g->setVerticalSpacing(2);
    int r = 0;
    // Adds one grid row with one or two captioned widgets. The label is remembered in a property
    // of the widget passed in, which is the surrounding box when the field has a button;
    // applyVisibility looks for it in both places. The lambda captures locals by reference, so it
    // may be used only while buildUi runs.
    auto row2 = [&](const QString &l1, QWidget *w1, const QString &l2 = QString(), QWidget *w2 = nullptr) {
        auto *a = new QLabel(l1, this);
        g->addWidget(a, r, 0);
        g->addWidget(w1, r, 1);
        w1->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(a));
        if (w2) {
            auto *b = new QLabel(l2, this);
            g->addWidget(b, r, 2);
            g->addWidget(w2, r, 3);
            w2->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(b));
        }
        ++r;
    };
    QLineEdit *eCode = edit("cikkszam", 15);
    eCode->setToolTip("Cikkszám: csak angol ABC betűit, és számokat tartalmazhat. Később nem módosítható");
    QLineEdit *eTermekszam = edit("termekszam", 15);
    row2("Cikkszám", eCode, "Termékszám",
         withButton(eTermekszam, button("bTermekszam", "=", [this] {
             // The button wrapper has already stored the controls, so a code typed a moment ago is
             // there to be copied.
             m_card.ensureEdit();
             TblC->FieldByName("termekszam")->SetValue(TblC->FieldByName("cikkszam")->Value());
             LoadControls();
             Control("termekszam")->setFocus();
         })));
    QLineEdit *eName = edit("cikkszam_nev", 50);
    row2("Megnevezés", eName);
    QLineEdit *eName2 = edit("cikkszam_nev2", 50);
    row2("Megnevezés idegen nyelven", eName2);
    QComboBox *cKat = combo("kategoria", 10);
    row2("Kategória", withButton(cKat, button("bKategoria", "...", [this] {
             const QString k = PickCategory(TblC->FieldByName("kategoria")->AsString(), true);
             if (!k.isEmpty())
                 pickAfter("kategoria", k, "cikkszam_nev");
         })),
         "Származás", withButton(combo("szarmazas", 20), button("bSzarmazas", "...", [this] {
             QString chosen;
             PickStrCode(TblC->FieldByName("szarmazas")->AsString(), true, "szarmazas", "Származás kódok", false,
                         chosen);
             if (!chosen.isEmpty())
                 pickAfter("szarmazas", chosen, "szin");
         })));
    row2("Mért.egys (fő)", withButton(combo("mert", 25), button("bMert", "...", [this] {
             const QString m = PickUnit(TblC->FieldByName("mert")->AsString(), true);
             if (!m.isEmpty()) {
                 m_card.ensureEdit();
                 // Picking the main unit overwrites the calculated unit as well, whereas typing
                 // the main unit fills mert2 only if it is empty (see leftField).
                 TblC->FieldByName("mert2")->SetValue(m);
                 pickAfter("mert", m, "minkeszlet");
             }
         })),
         "Mért.egys (számított)", withButton(combo("mert2", 25), button("bMert2", "...", [this] {
             const QString m = PickUnit(TblC->FieldByName("mert2")->AsString(), true);
             if (!m.isEmpty())
                 pickAfter("mert2", m, "mertvalt");
         })));
    row2("Váltószám", number("mertvalt"), "Min.készlet", number("minkeszlet"));
    QComboBox *cKod = combo("kodtipus", 0);
    cKod->addItems({"", "VTSZ", "SZJ", "KN", "AHK", "CSK", "KT", "EJ", "TESZOR", "OWN", "OTHER"});
    row2("Bes.szám", withButton(edit("vtsz", 25), button("bVtsz", "...", [this] {
             QString chosen;
             PickTariffCode(TblC->FieldByName("vtsz")->AsString(), true, chosen);
             if (!chosen.isEmpty())
                 pickAfter("vtsz", chosen, QString());
         })),
         "Bes.szám típusa", cKod);
    lSzallito = new QLabel(this);
    lSzallito->setObjectName("lSzallito");
    row2("Alapértelmezett beszállító", withButton(lSzallito, button("bSzallito", "...", [this] {
             QString name;
             const int key = PickCustomer(TblC->FieldByName("ugyfel")->IsNull() ? -1 : TblC->FieldByName("ugyfel")->AsInteger(),
                                          false, name);
             if (key > 0) {
                 m_card.ensureEdit();
                 TblC->FieldByName("ugyfel")->SetValue(key);
                 // The supplier's name is not a field of TblC, so LoadControls cannot refresh this
                 // label. It is set here after a pick and in showEvent when the card appears.
                 lSzallito->setText(name);
                 Control("vtsz")->setFocus();
             }
         })));
    row2("Szín", combo("szin", 15), "Színkód", combo("szinkod", 15));
    row2("Osztály", combo("osztaly", 15), "Márka", withButton(combo("marka", 20), button("bMarka", "...", [this] {
             QString chosen;
             PickStrCode(TblC->FieldByName("marka")->AsString(), true, "marka", "Márka", false, chosen);
             // The weight can be switched off in the settings. Focus moves there only when it is
             // visible; an empty next field tells pickAfter to leave the focus alone.
             if (!chosen.isEmpty())
                 pickAfter("marka", chosen, Control("suly")->isVisible() ? QStringLiteral("suly") : QString());
         })));
    row2("Súly", number("suly"), "Tároló", edit("tarolo", 50));
    row2("Megjegyzés (bizonylatnál sor megjegyzés)", edit("sormegj", 100));
    // The VAT code, its name and its rate are read-only because they belong together: the picker
    // button changes all three at once through SetVatCode.
    auto *eAfakod = number("afakod");
    eAfakod->setReadOnly(true);
    auto *eAfakulcs = number("afakulcs");
    eAfakulcs->setReadOnly(true);
    auto *eAfanev = edit("afakod_nev", 50);
    eAfanev->setReadOnly(true);
    auto *afaBox = new QWidget(this);
    auto *afaRow = new QHBoxLayout(afaBox);
    afaRow->setContentsMargins(0, 0, 0, 0);
    afaRow->addWidget(eAfakod, 1);
    afaRow->addWidget(eAfanev, 2);
    row2("Áfa kód", withButton(afaBox, button("bAfakod", "...", [this] {
             TAfa afa;
             // A negative result or a code of 0 leaves the article's VAT data as it was.
             if (PickVatCode(TblC->FieldByName("afakod")->AsInteger(), true, afa) >= 0 && afa.afakod != 0) {
                 SetVatCode(afa.afakod, afa.afakod_nev, afa.afakulcs, false);
                 // Looked up by name when clicked, since the second button is created further
                 // down. When the second VAT code is switched off, the focus goes on to the origin
                 // field instead.
                 QWidget *b2 = findChild<QWidget *>("bAfakod2");
                 if (b2 && b2->isVisible() && b2->isEnabled())
                     b2->setFocus();
                 else
                     Control("szarmazas")->setFocus();
             }
         })),
         "Áfakulcs", eAfakulcs);
    auto *eAfakod2 = number("afakod2");
    eAfakod2->setReadOnly(true);
    auto *eAfakulcs2 = number("afakulcs2");
    eAfakulcs2->setReadOnly(true);
    row2("Áfa kód 2.", withButton(eAfakod2, button("bAfakod2", "...", [this] {
             TAfa afa;
             if (PickVatCode(TblC->FieldByName("afakod2")->AsInteger(), true, afa) >= 0 && afa.afakod != 0) {
                 SetVatCode(afa.afakod, afa.afakod_nev, afa.afakulcs, true);
                 Control("szarmazas")->setFocus();
             }
         })),
         "Áfakulcs 2.", eAfakulcs2);
    v1->addLayout(g);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    auto *net = new QWidget;
    auto *gn = new QGridLayout(net);
    gn->setVerticalSpacing(2);
    gn->addWidget(new QLabel("Nettó nyilv. ár", this), 0, 0);
    gn->addWidget(number("nyilv_ar"), 0, 1);
    gn->addWidget(new QLabel("Ut.besz.ár", this), 0, 2);
    gn->addWidget(number("ubeszar"), 0, 3);
    gn->addWidget(new QLabel("Árrés %", this), 1, 0);
    gn->addWidget(withButton(number("arres"), button("bArres", "Árrés %", [this] { NetMarginClick(); })), 1, 1);
    // The first retail price has no number in its field name; the others run from kisker_ar2 to
    // kisker_ar9. Two prices share a grid row: 1 lands in row 2 at column 0, 2 in row 2 at column
    // 2, 3 in row 3 at column 0.
    for (int i = 1; i <= 9; ++i) {
        const QString f = i == 1 ? QStringLiteral("kisker_ar") : QStringLiteral("kisker_ar%1").arg(i);
        auto *l = new QLabel(QStringLiteral("Nettó ker. ár (%1)").arg(i), this);
        l->setObjectName(QStringLiteral("lNetto%1").arg(i));
        QLineEdit *e = number(f);
        e->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(l));
        gn->addWidget(l, 2 + (i - 1) / 2, (i - 1) % 2 * 2);
        gn->addWidget(e, 2 + (i - 1) / 2, (i - 1) % 2 * 2 + 1);
    }
    PageControl2->addTab(net, "Nettó árak");
    auto *gross = new QWidget;
    auto *gg = new QGridLayout(gross);
    gg->setVerticalSpacing(2);
    const QStringList grossCaptions = {"Bruttó nyilv. ár", "Bruttó ut.besz.ár"};
    // Creates the gross editors in the order of GrossFields, so the index in both lists means the
    // same price. They are not bound to m_card, because TblC holds only net prices; FillGross and
    // FromGross do the transfer. Index 2 is captioned (1) and index 10 (9), and the eleven fields
    // fill rows 0 to 5, leaving row 6 for the margin.
    for (int i = 0; i < GrossFields.size(); ++i) {
        auto *e = new TNumberEdit(this);
        e->setObjectName(QStringLiteral("brut_") + GrossFields[i]);
        // The event filter is how leftField learns that the user has left a gross field; without
        // it a typed gross price would not reach the net price on leaving.
        e->installEventFilter(this);
        GrossEdits.push_back(e);
        const QString cap = i < 2 ? grossCaptions[i] : QStringLiteral("Bruttó ker. ár (%1)").arg(i - 1);
        e->Label = cap;
        auto *l = new QLabel(cap, this);
        e->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(l));
        gg->addWidget(l, i / 2, i % 2 * 2);
        gg->addWidget(e, i / 2, i % 2 * 2 + 1);
    }
    // This margin has no field behind it and merely feeds GrossMarginClick; the stored margin is
    // arres on the net tab.
    eBrutArres = new TNumberEdit(this);
    eBrutArres->setObjectName("brut_arres");
    eBrutArres->Label = QStringLiteral("Árrés %");
    eBrutArres->installEventFilter(this);
    gg->addWidget(new QLabel("Árrés %", this), 6, 0);
    gg->addWidget(withButton(eBrutArres, button("bBrutArres", "Árrés %", [this] { GrossMarginClick(); })), 6, 1);
    PageControl2->addTab(gross, "Bruttó árak");
    v1->addWidget(PageControl2);
    auto *stock = new QGroupBox("Készlet adatok", this);
    auto *sh = new QHBoxLayout(stock);
    sh->addWidget(new QLabel("Szabad készlet", this));
    // Free and reserved stock are for display: read-only here and listed in NotSaved.
    auto *eDb = number("db");
    eDb->setReadOnly(true);
    sh->addWidget(eDb);
    sh->addWidget(new QLabel("Foglalt készlet", this));
    auto *eFog = number("foglalva");
    eFog->setReadOnly(true);
    sh->addWidget(eFog);
    v1->addWidget(stock);
    QVBoxLayout *foot1;
    PageControl1->addTab(NewScrollingPage(p1, foot1), "Alapadatok");
    okRow(foot1);

    // ---- Részletes adatok ----
    auto *p2 = new QWidget;
    auto *v2 = new QVBoxLayout(p2);
    auto *checks = new QGridLayout;
    const QList<QPair<QString, QString>> cbs = {
        {"fiktiv", "Fiktív (szolgáltatás)"}, {"arlistaba", "Árlistában szerepel"}, {"termek", "Összeállított termék"},
        {"direktfogyas", "Direkt fogyás"}, {"ezelofizetes", "Ez előfizetés?"}, {"neta", "NETA"}, {"eloleg", "Előleg"},
        {"kozv_szolgaltatas", "Közvetített szolgáltatás"}, {"ezgongyoleg", "Betét díj"},
        {"csomszer_forg_hoz", "Csom.szer forg. hozás"}, {"reszenkent_forg_hoz", "Csom. részeként forg. hozás"},
        {"jovedeki", "Jövedéki termék"}, {"akcios", "Akciós"}, {"ezszalldij", "Ez szállítási díj?"},
        {"vanmeret", "Méretenkénti nyilvántartás"}, {"termdijas", "Termékdíj fizetési kötelezettség"},
        {"eprdijas", "EPR díj fizetési kötelezettség"}};
    // Three checkboxes to a row: index 4 goes to row 1, column 1.
    for (int i = 0; i < cbs.size(); ++i)
        checks->addWidget(m_card.check(this, cbs[i].first, cbs[i].second), i / 3, i % 3);
    v2->addLayout(checks);
    auto *g2 = new QGridLayout;
    // Builds one packaging row: a switch, an article code that can only be picked, and a quantity
    // that gets the focus after the pick. The button's action outlives this call, so it captures
    // the field names by value.
    auto pack = [&](int row, const QString &sw, const QString &caption, const QString &code, const QString &qty,
                    const char *btn) {
        g2->addWidget(m_card.check(this, sw, caption), row, 0);
        QLineEdit *e = edit(code, 15);
        e->setReadOnly(true);
        g2->addWidget(withButton(e, button(btn, "...", [this, code, qty] {
                          TCikk rec;
                          const QString c = PickArticle(TblC->FieldByName(code)->AsString(), rec, true, false);
                          if (!c.isEmpty())
                              pickAfter(code, c, qty);
                      })),
                      row, 1);
        auto *l = new QLabel("Darabot", this);
        g2->addWidget(l, row, 2);
        QLineEdit *q = number(qty);
        q->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(l));
        g2->addWidget(q, row, 3);
    };
    pack(0, "termdij1", "Göngyöleg", "termcikk1", "termszorzo1", "bTermcikk1");
    pack(1, "termdij2", "Göngyöleg 2.", "termcikk2", "termszorzo2", "bTermcikk2");
    pack(2, "gyujto", "Gyűjtőcsomag?", "gyujtcikk", "gyujtdb", "bGyujtcikk");
    lCsomtipus = new QLabel(this);
    lCsomtipus->setObjectName("lCsomtipus");
    g2->addWidget(new QLabel("Csomagolás típusa", this), 3, 0);
    g2->addWidget(withButton(lCsomtipus, button("bCsomtipus", "...", [this] {
                      QString name;
                      const int k = PickPackageTypeAndName(TblC->FieldByName("csomtipus")->AsInteger(), true, name);
                      // A key of 0 is accepted here, unlike for the supplier, where the key must
                      // be above 0.
                      if (k >= 0) {
                          m_card.ensureEdit();
                          TblC->FieldByName("csomtipus")->SetValue(k);
                          lCsomtipus->setText(name);
                      }
                  })),
                  3, 1);
    g2->addWidget(new QLabel("Csom.súlya", this), 3, 2);
    g2->addWidget(number("csomsuly"), 3, 3);
    g2->addWidget(new QLabel("Garancia idő", this), 4, 0);
    g2->addWidget(edit("gariido", 10), 4, 1);
    g2->addWidget(new QLabel("Méret", this), 4, 2);
    g2->addWidget(edit("meret", 25), 4, 3);
    // The three discount steps take rows 5 to 7, which is why the points follow in row 8.
    for (int i = 1; i <= 3; ++i) {
        auto *l1 = new QLabel("Kedv db-tól", this);
        auto *l2 = new QLabel("Ft kedvezmény", this);
        QLineEdit *a = number(QStringLiteral("ark%1db").arg(i));
        QLineEdit *b = number(QStringLiteral("ark%1ft").arg(i));
        a->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(l1));
        b->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(l2));
        g2->addWidget(l1, 4 + i, 0);
        g2->addWidget(a, 4 + i, 1);
        g2->addWidget(l2, 4 + i, 2);
        g2->addWidget(b, 4 + i, 3);
    }
    auto *lPont = new QLabel("Pont", this);
    QLineEdit *ePont = number("pont");
    ePont->setProperty("tarnixLabel", QVariant::fromValue<QObject *>(lPont));
    g2->addWidget(lPont, 8, 0);
    g2->addWidget(ePont, 8, 1);
    g2->addWidget(new QLabel("Hiperlink", this), 8, 2);
    g2->addWidget(edit("hiperlink", 100), 8, 3);
    v2->addLayout(g2);
    auto *rg = new QGroupBox("Különbözet szerinti szabályozás", this);
    rg->setObjectName("kulonb_szer_szab");
    auto *rv = new QVBoxLayout(rg);
    rgKulonb = new QButtonGroup(this);
    const QStringList kinds = {"Nincs, normál ÁFÁ-s", "Utazási irodák", "Használt cikkek", "Műalkotások", "Régiségek"};
    // The position in the list becomes the button id, and the id is what is stored in
    // kulonb_szer_szab. Reordering the captions would change the meaning of rows already saved;
    // SetVatCode and Confirm also rely on 0 and 2.
    for (int i = 0; i < kinds.size(); ++i) {
        auto *rb = new QRadioButton(kinds[i], rg);
        rb->setObjectName(QStringLiteral("rbKulonb%1").arg(i));
        rgKulonb->addButton(rb, i);
        rv->addWidget(rb);
    }
    // idClicked comes from clicks and not from setChecked, so the selection made by LoadControls
    // does not put the row into edit mode.
    connect(rgKulonb, &QButtonGroup::idClicked, this, [this](int id) {
        m_card.ensureEdit();
        TblC->FieldByName("kulonb_szer_szab")->SetValue(id);
    });
    v2->addWidget(rg);
    QVBoxLayout *foot2;
    PageControl1->addTab(NewScrollingPage(p2, foot2), "Részletes adatok");
    okRow(foot2);

    // ---- Megjegyzés ----
    auto *p3 = new QWidget;
    auto *v3 = new QVBoxLayout(p3);
    v3->addWidget(new QLabel("Megjegyzés", this));
    auto *m1 = new QPlainTextEdit(this);
    m_card.bind(m1, "megjegyzes", TKind::Memo);
    v3->addWidget(m1, 1);
    v3->addWidget(new QLabel("Megjegyzés 2.", this));
    auto *m2 = new QPlainTextEdit(this);
    m_card.bind(m2, "hmegj", TKind::Memo);
    // QPlainTextEdit has no length limit of its own, so the binding is told the limits of the two
    // memos.
    m_card.SetMemoMaxLength("megjegyzes", 65535);
    m_card.SetMemoMaxLength("hmegj", 2048);
    v3->addWidget(m2, 1);
    okRow(v3);
    PageControl1->addTab(p3, "Megjegyzés");

    // ---- Kép ----
    auto *p4 = new QWidget;
    auto *v4 = new QVBoxLayout(p4);
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setMinimumSize(240, 240);
    Image1->setAlignment(Qt::AlignCenter);
    v4->addWidget(Image1, 1);
    auto *ph = new QHBoxLayout;
    ph->addWidget(button("bKepValaszt", "Kép választás", [this] {
        // PictureChoose tests this too; asking here first spares the user from choosing a file in
        // vain.
        if (Code().isEmpty()) {
            ShowErrorBox("Cikkszám megadása nélkül nem lehet képet megadni.", this);
            return;
        }
        const QString file = QFileDialog::getOpenFileName(this, "Kép választása", QString(),
                                                          "JPEG Image File (*.jpg);;JPEG Image File (*.jpeg)");
        if (!file.isEmpty())
            PictureChoose(file);
    }));
    ph->addWidget(button("bKepTorol", "Kép törlése", [this] { PictureDelete(); }));
    v4->addLayout(ph);
    okRow(v4);
    PageControl1->addTab(p4, "Kép");

    // Masks of the settings on the code, the supplier's code and the storage place.
    const TProgramSettings &st = Beall.ProgramSettings;
    // The casts rely on these three fields having been created by edit(). An empty setting leaves
    // the field without a mask.
    for (auto [field, mask] : {std::pair<const char *, QString>{"cikkszam", st.cikkszammaszk},
                               {"termekszam", st.termekszammaszk}, {"tarolo", st.tarolomaszk}})
        if (!mask.isEmpty())
            static_cast<QLineEdit *>(Control(QString::fromLatin1(field)))->setInputMask(ParseEditMask(mask).qtMask);
    // eventFilter reads this property and turns the first letter typed into an empty name into a
    // capital.
    for (QObject *o : {static_cast<QObject *>(eName), static_cast<QObject *>(eName2)})
        o->setProperty("tarnixUpperFirst", true);
    Q_UNUSED(cKat);
}

// Shows or hides the fields of optional modules and settings together with their captions and
// buttons. Only visibility changes; the values in TblC stay as they are. It also swaps in the
// captions for colour and colour code that the settings may define.
void Tfrm_TorzsCikkszam::applyVisibility()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    const TModuleConfiguration &m = Beall.Modules;
    auto show = [this](const QString &field, bool on) {
        QWidget *w = Control(field);
        if (!w)
            return;
        // A parent whose layout holds exactly two items is taken for a box made by withButton and
        // hidden as a whole; otherwise just the control itself is hidden.
        QWidget *box = w->parentWidget() && w->parentWidget() != this && w->parentWidget()->layout() &&
                               w->parentWidget()->layout()->count() == 2 && !qobject_cast<QScrollArea *>(w->parentWidget())
                           ? w->parentWidget()
                           : w;
        box->setVisible(on);
        QObject *label = w->property("tarnixLabel").value<QObject *>();
        // For a field with a button, row2 hung the label on the box, so that is the second place
        // to look.
        if (!label)
            label = box->property("tarnixLabel").value<QObject *>();
        if (auto *l = qobject_cast<QWidget *>(label))
            l->setVisible(on);
    };
    for (int i = 2; i <= 9; ++i) {
        show(QStringLiteral("kisker_ar%1").arg(i), m.PriceCategories);
        // Gross editors are not bound and cannot be found through Control, so they are reached by
        // index: price 2 is at 3, price 9 at 10.
        TNumberEdit *g = GrossEdits[size_t(i + 1)];
        g->setVisible(m.PriceCategories);
        if (auto *l = qobject_cast<QWidget *>(g->property("tarnixLabel").value<QObject *>()))
            l->setVisible(m.PriceCategories);
    }
    show("termek", m.Production || m.ProductionRecipes);
    show("direktfogyas", m.Production || m.ProductionRecipes);
    for (int i = 1; i <= 3; ++i) {
        show(QStringLiteral("ark%1db").arg(i), m.QuantityDiscounts);
        show(QStringLiteral("ark%1ft").arg(i), m.QuantityDiscounts);
    }
    show("suly", s.vansuly);
    show("tarolo", s.vantarolo);
    show("gyujto", s.vangyujto);
    show("gyujtcikk", s.vangyujto);
    show("gyujtdb", s.vangyujto);
    show("pont", s.vanpont);
    show("afakod2", s.vanketafakulcs);
    show("afakulcs2", s.vanketafakulcs);
    show("vanmeret", s.vanmeret);
    if (auto *l = qobject_cast<QLabel *>(Control("szin")->property("tarnixLabel").value<QObject *>()))
        if (!s.mnevszin.isEmpty())
            l->setText(TranslateText(s.mnevszin));
    if (auto *l = qobject_cast<QLabel *>(Control("szinkod")->property("tarnixLabel").value<QObject *>()))
        if (!s.mnevszinkod.isEmpty())
            l->setText(TranslateText(s.mnevszinkod));
}

QWidget *Tfrm_TorzsCikkszam::Control(const QString &field) const
{
    return m_card.Control(field);
}

// Carries the values from the controls into TblC; LoadControls is the way back. Code that changes
// TblC directly stores first and loads afterwards, or text still being typed would be overwritten.
void Tfrm_TorzsCikkszam::StoreControls()
{
    m_card.StoreAll();
}

void Tfrm_TorzsCikkszam::LoadControls()
{
    m_card.LoadAll();
    if (m_card.hasRow()) {
        // The radio buttons are outside the binding and are set here. button() gives null for a
        // value with no button, and the selection then stays as it was.
        if (QAbstractButton *rb = rgKulonb->button(TblC->FieldByName("kulonb_szer_szab")->AsInteger()))
            rb->setChecked(true);
    }
}

QString Tfrm_TorzsCikkszam::Code() const
{
    return !m_card.hasRow() ? QString() : TblC->FieldByName("cikkszam")->AsString().trimmed();
}

// Loads the article into TblC, or starts a new row when the code is empty; the proposed code
// counts only for a new row. The data is copied into the memory table, so the query can be closed
// again and nothing is written until Confirm. An unknown code throws EAppError, which EditArticle
// lets through to its caller.
void Tfrm_TorzsCikkszam::OpenArticle(const QString &code, const QString &proposed)
{
    IsNew = code.isEmpty();
    // SetWhere gives back one text, while the query keeps its SQL as a list of lines, hence the
    // split.
    QryC->SQL = SetWhere(QryC->SQL, QStringLiteral("cikkszam = %1").arg(VarToSqlStr(code))).split(QStringLiteral("\r\n"));
    LastSql = QryC->SqlText();
    QryC->Open();
    TblC->CopyStructure(*QryC);
    // Tag 1 means "do not save". It is set before CreateTable and again further down, after the
    // display formats have used Tag for their own purpose.
    for (int i = 0; i < TblC->FieldCount(); ++i) {
        TField *f = TblC->Fields(i);
        f->Tag = NotSaved.contains(f->FieldName) ? 1 : 0;
    }
    TblC->CreateTable();
    if (IsNew) {
        TblC->Append();
        SetNewArticleDefaults(*TblC);
        // With automatic numbering switched on the proposal is dropped. Otherwise it goes through
        // MakeSearchKey, the same normalising that leftField applies to a typed code.
        if (!Beall.ProgramSettings.vanautocikkszam)
            TblC->FieldByName("cikkszam")->SetValue(MakeSearchKey(proposed));
    } else {
        if (QryC->IsEmpty())
            throw EAppError(QStringLiteral("Nincs ilyen cikkszám: ") + code);
        CopyRecordToMemTable(*QryC, *TblC);
        TblC->Edit();
    }
    QryC->Close();
    // Tag is lent to SetFloatDisplayFormats here: the quantity fields get -1, except those already
    // marked 1. FindField allows a name to be absent from the table, whereas FieldByName is used
    // where the field is expected.
    for (const char *q : {"db", "foglalva", "minkeszlet", "mertvalt", "termszorzo1", "termszorzo2", "gyujtdb", "ujdb"})
        if (TField *f = TblC->FindField(QString::fromLatin1(q)))
            f->Tag = f->Tag == 1 ? 1 : -1;
    SetFloatDisplayFormats(*TblC, true);
    // Restore the save marks that the display classes borrowed.
    for (int i = 0; i < TblC->FieldCount(); ++i) {
        TField *f = TblC->Fields(i);
        f->Tag = NotSaved.contains(f->FieldName) ? 1 : 0;
    }
    LoadControls();
    // The code is the key of the UPDATE in Confirm, so it can be edited only while the article is
    // new.
    Control("cikkszam")->setEnabled(IsNew);
    const double db = TblC->FieldByName("db")->AsFloat();
    // An article with stock keeps these two switches as they are: with db at 5 both are locked on
    // an existing article. A new one may set vanmeret in any case.
    Control("fiktiv")->setEnabled(db == 0);
    Control("vanmeret")->setEnabled(IsNew || db == 0);
    FillGross();
    PageControl2->setCurrentIndex(Beall.ProgramSettings.nettoalap ? 0 : 1);
    // Both rights must agree. The state of these buttons also governs saving with Enter, through
    // the callback set in the constructor.
    const bool canSave = !Beall.UserRights.ReadOnly && Beall.UserRights.CanWrite;
    for (QPushButton *b : OkButtons)
        b->setEnabled(canSave);
    applyVisibility();
}

void Tfrm_TorzsCikkszam::FillGross()
{
    const double rate = TblC->FieldByName("afakulcs")->AsFloat();
    m_grossRate = rate;
    m_grossExact.assign(GrossFields.size(), 0);
    m_grossShown.assign(GrossFields.size(), QString());
    for (int i = 0; i < GrossFields.size(); ++i) {
        const double g = GrossPrice(TblC->FieldByName(GrossFields[i])->AsFloat(), rate);
        m_grossExact[size_t(i)] = g;
        m_grossShown[size_t(i)] = FormatFloat(amountFormat(), g);
        GrossEdits[size_t(i)]->setText(m_grossShown[size_t(i)]);
    }
}

// Takes the gross fields back into the net prices, and returns false without changing anything if
// a typed text is no number. The first loop reads all texts before the second writes, so a bad
// entry cannot leave half the prices converted.
bool Tfrm_TorzsCikkszam::FromGross()
{
    const double rate = TblC->FieldByName("afakulcs")->AsFloat();
    std::vector<double> typedGross(GrossFields.size(), 0);
    for (int i = 0; i < GrossFields.size(); ++i) {
        const QString text = GrossEdits[size_t(i)]->text();
        // An emptied field counts as 0; text that is no number changes nothing until it is corrected.
        if (text != m_grossShown[size_t(i)] && !text.trimmed().isEmpty() &&
            !ReadNumberText(text, typedGross[size_t(i)]))
            return false;
    }
    bool changed = false;
    for (int i = 0; i < GrossFields.size(); ++i) {
        const bool typed = GrossEdits[size_t(i)]->text() != m_grossShown[size_t(i)];
        // With the rate unchanged, untouched fields are skipped and their net prices do not drift
        // through rounding. After a change of rate every price is recomputed from its gross: 1270
        // gross was 1000 net at 27 and becomes about 1209.52 net at 5.
        if (!typed && rate == m_grossRate)
            continue;
        // An untouched field keeps its exact gross value, not the rounded text it shows.
        const double gross = typed ? typedGross[size_t(i)] : m_grossExact[size_t(i)];
        m_card.ensureEdit();
        TblC->FieldByName(GrossFields[i])->SetValue(NetPrice(gross, rate));
        changed = true;
    }
    if (changed)
        LoadControls();
    // Sets the texts and the rate to compare with anew, so a second call without further typing
    // changes nothing.
    FillGross();
    return true;
}

// Sets the first retail price from the last purchase price and the margin: 500 with a margin of 20
// gives 1.2 * 500 = 600. The other retail prices are left alone, and the gross fields are refilled
// to match.
void Tfrm_TorzsCikkszam::NetMarginClick()
{
    m_card.ensureEdit();
    TblC->FieldByName("kisker_ar")
        ->SetValue((1 + TblC->FieldByName("arres")->AsFloat() / 100) * TblC->FieldByName("ubeszar")->AsFloat());
    LoadControls();
    FillGross();
    Control("kisker_ar")->setFocus();
}

// Does the same as NetMarginClick on the gross side. The result is written as text into the first
// gross retail field, and FromGross then treats it as typed and derives the net price, so the net
// price follows the rounded gross that the user sees.
void Tfrm_TorzsCikkszam::GrossMarginClick()
{
    if (!eBrutArres->CheckValue(this) || !GrossEdits[1]->CheckValue(this))
        return;
    const double arres = ReadNumberDef(eBrutArres->text(), 0);
    const QString ub = GrossEdits[1]->text();
    // An untouched purchase price is used with its exact value: 1269.9873 rather than the 1269.99
    // on the screen.
    const double grossUb = ub == m_grossShown[1] ? m_grossExact[1] : ReadNumberDef(ub, 0);
    GrossEdits[2]->setText(FormatFloat(amountFormat(), (1 + arres / 100) * grossUb));
    GrossEdits[2]->setFocus();
    FromGross();
}

// Writes the code, name and rate of the first or second VAT code; second selects the fields with a
// 2, such as afakod2_nev. The caller has already stored the controls through its button, so the
// reload at the end loses no typed text.
void Tfrm_TorzsCikkszam::SetVatCode(int key, const QString &name, double rate, bool second)
{
    m_card.ensureEdit();
    const QString n = second ? QStringLiteral("2") : QString();
    TblC->FieldByName("afakod" + n)->SetValue(key);
    TblC->FieldByName("afakod" + n + "_nev")->SetValue(name);
    TblC->FieldByName("afakulcs" + n)->SetValue(rate);
    // The gross texts stand: leaving a gross field later takes them at the new rate.
    if (!second)
        TblC->FieldByName("kulonb_szer_szab")->SetValue(key == 18 ? 2 : 0);
    LoadControls();
}

// Common end of the pickers: writes the chosen value, refreshes the controls and moves the focus
// on. An empty nextField, or one without a control, leaves the focus where it is.
void Tfrm_TorzsCikkszam::pickAfter(const QString &field, const QString &value, const QString &nextField)
{
    m_card.ensureEdit();
    TblC->FieldByName(field)->SetValue(value);
    LoadControls();
    if (!nextField.isEmpty())
        if (QWidget *w = Control(nextField))
            w->setFocus();
}

// Warns early when a new article's code is taken; Confirm checks again before saving. It reads the
// editor itself and not TblC.
void Tfrm_TorzsCikkszam::checkCodeInUse()
{
    if (!IsNew || m_checking)
        return;
    const QString code = static_cast<QLineEdit *>(Control("cikkszam"))->text().trimmed();
    if (code.isEmpty())
        return;
    const QString found = SelectStr(
        QStringLiteral("SELECT CONCAT(cikkszam,': ',cikkszam_nev) FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code)));
    if (found.isEmpty())
        return;
    // The message box and the setFocus after it cause focus events of their own. The flag stops
    // those from storing fields or opening the same message again.
    m_checking = true;
    ShowErrorBox(QStringLiteral("Ez a cikkszám már használatban van:\r\n") + found, this);
    Control("cikkszam")->setFocus();
    m_checking = false;
}

// Runs when a control loses the focus. A bound control is stored in TblC and then gets the
// follow-up its field needs; gross fields, which are not bound, are recognised by comparing
// pointers and handed to FromGross.
void Tfrm_TorzsCikkszam::leftField(QWidget *w)
{
    if (auto *b = m_card.bindOf(w)) {
        TCardBinding::TBind &mb = *b;
        const QString f = mb.field;
        if (f == QLatin1String("cikkszam")) {
            auto *e = static_cast<QLineEdit *>(mb.w);
            // Normalised before storeOne, so TblC and the duplicate checks see the same form of
            // the code that the user sees.
            const QString key = MakeSearchKey(e->text());
            if (key != e->text())
                e->setText(key);
        }
        m_card.storeOne(mb);
        if (f == QLatin1String("kategoria")) {
            // Replaces the typed category with the spelling in the table when they differ only in
            // case: "PAINT" becomes "Paint" if that is how it is stored. An unknown category stays
            // as typed.
            const QString stored = SelectStr(QStringLiteral("SELECT kategoria FROM kategoria WHERE UPPER(kategoria)=%1;")
                                                 .arg(VarToSqlStr(TblC->FieldByName("kategoria")->AsString().toUpper())));
            if (!stored.isEmpty() && stored != TblC->FieldByName("kategoria")->AsString()) {
                m_card.ensureEdit();
                TblC->FieldByName("kategoria")->SetValue(stored);
                m_card.loadOne(mb);
            }
        } else if (f == QLatin1String("mert")) {
            if (TblC->FieldByName("mert2")->AsString().isEmpty()) {
                m_card.ensureEdit();
                TblC->FieldByName("mert2")->SetValue(TblC->FieldByName("mert")->Value());
                LoadControls();
            }
        }
        // A changed net price makes the gross texts stale, so they are recomputed. Leaving the
        // margin refreshes them too.
        if (mb.kind == TKind::Number && (GrossFields.contains(f) || f == QLatin1String("arres")))
            FillGross();
        // Called after any text or number field, not just the code, so the warning returns as the
        // user moves on until the code is changed.
        if (mb.kind == TKind::Text || mb.kind == TKind::Number)
            checkCodeInUse();
        return;
    }
    for (TNumberEdit *g : GrossEdits)
        if (g == w) {
            FromGross();
            return;
        }
    if (w == eBrutArres)
        FromGross();
}

// Watches the controls for two things: losing the focus, which leads to leftField, and the first
// letter of a name. Focus lost to a popup, such as a context menu, does not count as leaving the
// field. Nothing is stored before OpenArticle has activated TblC or while the code warning is
// open.
bool Tfrm_TorzsCikkszam::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (w && e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason &&
        TblC->Active() && !m_checking)
        leftField(w);
    if (w && e->type() == QEvent::KeyPress && w->property("tarnixUpperFirst").toBool()) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *le = qobject_cast<QLineEdit *>(w);
        const QString t = k->text();
        // Acts on a to z only; accented letters go in as typed. Returning true swallows the key,
        // otherwise the letter would appear twice.
        if (le && le->text().isEmpty() && t.size() == 1 && t[0] >= u'a' && t[0] <= u'z') {
            le->insert(t.toUpper());
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

// Fills the drop-down lists each time the card is shown and then reloads the controls from TblC,
// so OpenArticle must have run by then.
void Tfrm_TorzsCikkszam::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ApplyFormFont(this);
    auto fill = [this](const char *field, const QString &sql) {
        auto *c = qobject_cast<QComboBox *>(Control(QString::fromLatin1(field)));
        // The text is put back after filling, since loading a list may change what the combo
        // shows. Each field named below has to be an editable combo; the cast is not tested.
        const QString keep = c->currentText();
        FillDBComboBox(c, sql);
        c->setEditText(keep);
    };
    fill("mert", "SELECT mert FROM mert ORDER BY 1;");
    fill("mert2", "SELECT mert FROM mert ORDER BY 1;");
    fill("szin", "SELECT DISTINCT szin FROM cikkszam ORDER BY 1;");
    fill("szinkod", "SELECT DISTINCT szinkod FROM cikkszam ORDER BY 1;");
    fill("osztaly", "SELECT DISTINCT osztaly FROM cikkszam ORDER BY 1;");
    fill("kategoria", "SELECT kategoria FROM kategoria ORDER BY 1;");
    fill("szarmazas", "SELECT szarmazas FROM szarmazas ORDER BY 1;");
    fill("marka", "SELECT marka FROM marka ORDER BY marka;");
    LoadControls();
    if (m_card.hasRow()) {
        // TblC holds just the keys of the supplier and the package type, so their names are looked
        // up for the labels. A null key gives an empty label.
        lSzallito->setText(TblC->FieldByName("ugyfel")->IsNull()
                               ? QString()
                               : GetCustomerName(TblC->FieldByName("ugyfel")->AsInteger()));
        lCsomtipus->setText(TblC->FieldByName("csomtipus")->IsNull()
                                ? QString()
                                : GetPackageTypeName(TblC->FieldByName("csomtipus")->AsInteger()));
    }
    ShowPicture();
    PageControl1->setCurrentIndex(0);
    Control("cikkszam")->setFocus();
    // Sized once its lists, names and fonts are in.
    ResizeToFitScreen(this);
}

// The picture is found by code alone; the label is cleared when the code yields no file name or
// the file is not there. It is scaled to the label's size at this moment and keeps its
// proportions.
void Tfrm_TorzsCikkszam::ShowPicture()
{
    const QString file = ArticlePictureFile(pictureFolder(), Code());
    if (!file.isEmpty() && QFile::exists(file))
        Image1->setPixmap(QPixmap(file).scaled(Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        Image1->clear();
}

// Copies the chosen file to the place that belongs to the article code. This happens at once, so
// cancelling the card later does not undo it.
void Tfrm_TorzsCikkszam::PictureChoose(const QString &source)
{
    if (Code().isEmpty()) {
        ShowErrorBox("Cikkszám megadása nélkül nem lehet képet megadni.", this);
        return;
    }
    const QString target = ArticlePictureFile(pictureFolder(), Code());
    if (target.isEmpty()) {
        ShowErrorBox("Ebből a cikkszámból nem képezhető képfájl név.", this);
        return;
    }
    QDir().mkpath(QFileInfo(target).absolutePath());
    // If the user chose the very file already in place, removing the target would destroy the
    // source before it could be copied.
    if (QFileInfo(source).absoluteFilePath() != target) {
        // QFile::copy does not overwrite an existing file, so the old picture has to go first.
        QFile::remove(target);
        if (!QFile::copy(source, target)) {
            ShowErrorBox(QStringLiteral("A kép nem másolható: ") + target, this);
            return;
        }
    }
    ShowPicture();
}

void Tfrm_TorzsCikkszam::PictureDelete()
{
    if (Code().isEmpty()) {
        ShowErrorBox("Cikkszám megadása nélkül kép törlése nincs értelmezve.", this);
        return;
    }
    const QString file = ArticlePictureFile(pictureFolder(), Code());
    // Without a picture there is nothing to confirm, so the user is not asked.
    if (file.isEmpty() || !QFile::exists(file))
        return;
    if (!AskYesNo("Valóban töröljem a képet?", "Megerősítés", this))
        return;
    QFile::remove(file);
    Image1->clear();
}

// Checks the card and writes it; true lets the dialog close, false keeps it open with the input
// intact. The order matters: texts are taken into TblC first, then come the duplicate checks and
// the required fields, and only then is a number drawn and the row written.
bool Tfrm_TorzsCikkszam::Confirm()
{
    if (!m_card.CheckInput(this))
        return false;
    // Confirming with Enter does not take the focus away, so a gross price still being typed has
    // not passed through leftField yet.
    for (TNumberEdit *g : GrossEdits)
        if (g->hasFocus())
            FromGross();
    // A gross text that could not be taken is still there, different from what the card wrote.
    for (size_t i = 0; i < GrossEdits.size(); ++i)
        if (GrossEdits[i]->text() != m_grossShown[i] && !GrossEdits[i]->CheckValue(this))
            return false;
    // A row in neither state has nothing pending, so the card closes as accepted without a write.
    const TDataSetState st = TblC->State();
    if (st != TDataSetState::Insert && st != TDataSetState::Edit)
        return true;
    auto field = [this](const char *n) { return TblC->FieldByName(QString::fromLatin1(n)); };
    const QString code = field("cikkszam")->AsString().trimmed();
    // A code already in use is refused outright, whereas an existing name, compared without regard
    // to case, only leads to a question. Both checks apply to new articles alone, as an existing
    // one would find itself.
    if (IsNew && !code.isEmpty() &&
        !SelectStr(QStringLiteral("SELECT cikkszam FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code))).isEmpty()) {
        const QString name =
            SelectStr(QStringLiteral("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam=%1;").arg(VarToSqlStr(code)));
        ShowErrorBox(QStringLiteral("Ez a cikkszám már használatban van: '") + name + u'\'', this);
        Control("cikkszam")->setFocus();
        return false;
    }
    if (IsNew) {
        const QString same = SelectStr(
            QStringLiteral("SELECT CONCAT(cikkszam,' : ',cikkszam_nev) FROM cikkszam WHERE UPPER(cikkszam_nev)=%1;")
                .arg(VarToSqlStr(field("cikkszam_nev")->AsString().toUpper())));
        if (!same.isEmpty() &&
            !AskYesNo(QStringLiteral("Ilyen nevű cikk már van a rendszerben:\r\n") + same + QStringLiteral("\r\nFolytatod?"),
                      "Kérdés", this)) {
            Control("cikkszam_nev")->setFocus();
            return false;
        }
    }
    // Shows the message, moves the focus if a field is named, and gives false, so that each check
    // can return it directly.
    auto fail = [this](const QString &text, const char *focus) {
        ShowErrorBox(text, this);
        if (focus)
            if (QWidget *w = Control(QString::fromLatin1(focus)))
                w->setFocus();
        return false;
    };
    if (code.isEmpty())
        return fail("Cikkszám megadása kötelező", "cikkszam");
    // SetVatCode sets 2 along with code 18, so this catches a user who has since gone back to
    // option 0.
    if (field("afakod")->AsInteger() == 18 && field("kulonb_szer_szab")->AsInteger() == 0)
        return fail("Add meg az áfa mentesség okát.", nullptr);
    if (field("cikkszam_nev")->AsString().isEmpty())
        return fail("Megnevezés megadása kötelező", "cikkszam_nev");
    // With invoicing, the tariff code and its type go together: both filled or both empty.
    if (Beall.Modules.Invoicing) {
        const bool kod = !field("kodtipus")->AsString().trimmed().isEmpty();
        const bool vtsz = !field("vtsz")->AsString().isEmpty();
        if (!kod && vtsz)
            return fail("Nincs kódtípus kiválasztva.", "kodtipus");
        if (kod && !vtsz)
            return fail("Nincs KN/VTSZ megadva.", "vtsz");
    }
    if (field("kategoria")->AsString().isEmpty())
        return fail("Kategória megadása kötelező", "kategoria");
    if (field("mert")->AsString().isEmpty())
        return fail("Mértékegység megadása kötelező", "mert");
    // Tests for null and not for 0, because a rate of 0 is a valid choice.
    if (field("afakulcs")->IsNull())
        return fail("Áfakulcs megadása kötelező", nullptr);

    // With this setting a registered price above 0 replaces the first retail price, whatever was
    // entered there.
    if (Beall.ProgramSettings.aregyezo && field("nyilv_ar")->AsFloat() > 0)
        field("kisker_ar")->SetValue(field("nyilv_ar")->Value());
    // Drawn from the server only after all checks have passed, so a refused card uses up no
    // number. The number stays in TblC, and a second attempt after a failed write does not draw
    // another.
    if (field("autocikkszam")->AsInteger() == 0)
        field("autocikkszam")->SetValue(NextServerCode(QStringLiteral("autocikkszam")));
    field("cikkszam")->SetValue(code);
    TblC->Post();
    ApplyColumnDefaults(*TblC, "cikkszam");
    // Written here rather than after the card closes: a refused write keeps what the user typed.
    try {
        ExecSql(IsNew ? BuildInsertSql(*TblC, "cikkszam") : BuildUpdateSql(*TblC, "cikkszam", "cikkszam"));
    } catch (const EAppError &e) {
        // Post has ended the editing, so the row is reopened. Otherwise the state test above would
        // take the next attempt for a card with nothing to save and close it without writing.
        TblC->Edit();
        ShowErrorBox(MessageList.value(52) + QStringLiteral("\r\n") + e.message(), this);
        return false;
    }
    return true;
}

// Runs the card for one article, or for a new one when code is empty, and returns the saved code,
// or an empty string when the user cancels. The code is read from the card after saving, so for a
// new article it is the final one and may differ from the proposal.
QString EditArticle(const QString &code, const QString &proposedCode)
{
    Tfrm_TorzsCikkszam f(qApp->activeWindow());
    f.OpenArticle(code, proposedCode);
    if (f.exec() != QDialog::Accepted) {
        // Drops the unsaved row in the memory table; the database has not been touched at this
        // point.
        if (f.TblC->State() != TDataSetState::Browse)
            f.TblC->Cancel();
        return QString();
    }
    return f.Code();
}
