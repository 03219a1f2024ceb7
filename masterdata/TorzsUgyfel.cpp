/*
 * Edits one customer or supplier on a tabbed card, with an in-memory copy of the row, Tbl, between
 * the screen and the database. EditCustomer leads the way: OpenCustomer fills Tbl, the controls
 * bound in buildUi load from it, and Confirm checks the values and writes one INSERT or UPDATE.
 * Controls are stored into Tbl when they lose focus and before a button acts, so the handlers read
 * Tbl and not the widgets. Values chosen by a button go through setField, which changes the row
 * and its control together. Vevo and IsNew steer what is shown, checked and written.
 */
#include "masterdata/TorzsUgyfel.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/OutsideProgram.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsOrszag.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/TorzsVat.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/TorzsadatStr.h"
#include "masterdata/UjUgyfel.h"
#include "platform/AppError.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QTabWidget>
#include <QVBoxLayout>

using TKind = TCardBinding::TKind;

namespace {
// Draws a head and shoulders at run time. The index modulo 3 picks the colour: 0 blue, 1 green, 2
// orange.
QPixmap cardPicture(int index)
{
    QPixmap p(72, 72);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QColor colours[] = {QColor(0, 110, 200), QColor(0, 150, 90), QColor(200, 120, 0)};
    g.setPen(Qt::NoPen);
    g.setBrush(colours[index % 3]);
    g.drawEllipse(QRectF(24, 6, 24, 24));
    g.drawRoundedRect(QRectF(12, 36, 48, 30), 12, 12);
    return p;
}

// Field name endings shared by both addresses: szla_ in front gives the billing address, cim_ the
// mailing address. The captions in buildUi are matched to this list by position, so the two must
// keep the same order.
const QStringList AddressParts = {"irsz", "varos", "cim", "kerulet", "kozterulet", "hazszam",
                                  "epulet", "lepcsohaz", "szint", "ajto"};
} // namespace

// The card helper takes Tbl by reference, so Tbl has to be initialised before it; the order in
// which the class declares the two members decides that.
Tfrm_TorzsUgyfel::Tfrm_TorzsUgyfel(QWidget *parent)
    : QDialog(parent), Tbl(new TMemTable(this)), m_card(*Tbl, this, [](const TField &f) {
          // Numbers are shown with up to 15 significant digits and a decimal comma, so 12.5
          // appears as 12,5.
          return QString::number(f.AsFloat(), 'g', 15).replace(u'.', u',');
      })
{
    setObjectName("frm_TorzsUgyfel");
    m_card.Table = QStringLiteral("ugyfel");
    setWindowTitle("Ügyfél adatok szerkesztése");
    Tbl->setObjectName("Tbl");
    buildUi();
    ApplyFormFont(this);
    InstallFocusColour(this);
    InstallFormPlacement(this, TFormPlacement::Position);
    // The callback saves only while the OK button is enabled, so a read-only user cannot save from
    // the keyboard, and the card closes only after Confirm has succeeded.
    InstallEnterMovesFocus(this, [this] {
        if (OkButtons.front()->isEnabled() && Confirm())
            accept();
    });
}

// Creates an edit and binds it to the field. With a mask the length limit is left out, because the
// mask itself fixes how much can be typed, and the binding is of the masked kind.
QLineEdit *Tfrm_TorzsUgyfel::edit(const QString &field, int maxLength, const QString &mask)
{
    auto *e = new QLineEdit(this);
    if (!mask.isEmpty()) {
        e->setInputMask(ParseEditMask(mask).qtMask);
        // Keeps the mask as it was given, next to the Qt form of it set above.
        e->setProperty("tarnixMask", mask);
        KeepMaskInView(e);
    }
    if (maxLength > 0 && mask.isEmpty())
        e->setMaxLength(maxLength);
    m_card.bind(e, field, mask.isEmpty() ? TKind::Text : TKind::Masked);
    return e;
}

// Builds the three pages once and loads no data; that follows in OpenCustomer. Object names matter
// here: applyVisibility and Confirm find several widgets by name, and applyVisibility uses what it
// finds without testing for null, so renaming "arkat" or "gUzletkoto" would break it.
void Tfrm_TorzsUgyfel::buildUi()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    auto *lay = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    lay->addWidget(PageControl1);
    auto okRow = [this](QVBoxLayout *l) { AddPageOkRow(this, l, OkButtons, [this] { return Confirm(); }); };
    // Stores every control before the button's own action runs, so the action sees in Tbl what was
    // typed last. Auto-default is off, so that Enter in a field does not press one of these
    // buttons.
    auto button = [this](const char *name, const QString &text, std::function<void()> fn) {
        auto *b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, fn] {
            StoreControls();
            fn();
        });
        return b;
    };
    // Puts a control and its buttons into one box. The parent of such a control is then this box,
    // which is how applyVisibility hides a control together with its buttons.
    auto withButtons = [this](QWidget *w, std::initializer_list<QPushButton *> bs) {
        auto *box = new QWidget(this);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(w, 1);
        for (QPushButton *b : bs)
            h->addWidget(b);
        return box;
    };
    // Writes the new label into the member passed by reference and returns it for the row. These
    // labels are bound to no field: whoever changes the key must also set the name shown.
    auto named = [this](QLabel *&l, const char *name) {
        l = new QLabel(this);
        l->setObjectName(QString::fromLatin1(name));
        l->setFrameShape(QFrame::StyledPanel);
        // A long name must not widen the card past the screen.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setMinimumWidth(60);
        return l;
    };

    // ---- Ügyfél adatok ----
    auto *p1 = new QWidget;
    auto *v1 = new QVBoxLayout(p1);
    auto *top = new QHBoxLayout;
    auto *f1 = new QFormLayout;
    QLineEdit *eNev = edit("ugyfel_nev", 100);
    // Read in eventFilter: 2 raises the first letter of each word, 1 only the first letter of the
    // text, while tarnixCaps raises every letter from a to z.
    eNev->setProperty("tarnixUpper", 2);
    lUgyfel = new QLabel(this);
    lUgyfel->setObjectName("lUgyfel");
    QFont small = lUgyfel->font();
    small.setPointSizeF(small.pointSizeF() * 0.8);
    lUgyfel->setFont(small);
    // The empty button list still gives the edit a box of its own, and the key label is then added
    // to that box's layout.
    f1->addRow("Ügyfél", withButtons(eNev, {}));
    static_cast<QHBoxLayout *>(eNev->parentWidget()->layout())->addWidget(lUgyfel);
    auto *eKod = new QLineEdit(this);
    m_card.bind(eKod, "ugyfelkod", TKind::Int);
    f1->addRow("Kód", eKod);
    f1->addRow("Telefon", edit("telefon", 75));
    f1->addRow("Email", withButtons(edit("emil", 100), {button("bEmil", "@", [this] {
                                        const QString a = Tbl->FieldByName("emil")->AsString().trimmed();
                                        if (a.isEmpty())
                                            ShowErrorBox("Nincs E-Mail cím megadva", this);
                                        else
                                            RunOutsideProgram(QStringLiteral("mailto:") + a, true, QString());
                                    })}));
    QLineEdit *eKapcs = edit("kapcsolat", 50);
    eKapcs->setProperty("tarnixUpper", 2);
    QPushButton *bKapcs = button("bKapcsolat", "=", [this] { KapcsolatClick(); });
    bKapcs->setToolTip("Kapcsolattartó egyenlő ügyféllel");
    f1->addRow("Kapcsolattartó", withButtons(eKapcs, {bKapcs}));
    bAdoszam = button("bAdoszam", "NAV", [this] { AdoszamClick(); });
    // A mask from the settings takes precedence; without one the built-in pattern of 8, 1 and 2
    // digits applies.
    f1->addRow("Adószám - vagy csoport tag (4)",
               withButtons(edit("adoszam", 20, s.adoszammaszk.isEmpty() ? QStringLiteral("99999999-9-99;0;_")
                                                                         : s.adoszammaszk),
                           {bAdoszam}));
    f1->addRow("Csoport azonosító (5)", edit("adoszam2", 20));
    f1->addRow("Közösségi adószám", edit("kozadoszam", 20, ">LLaaaaaaaaaaaaa;0;_"));
    const QString bankMask = s.bankmaszk.isEmpty() ? QStringLiteral("99999999-99999999-99999999;0;_") : s.bankmaszk;
    f1->addRow("Bankszámlaszám", edit("bankszamla", 30, bankMask));
    auto *eKedv = new QLineEdit(this);
    m_card.bind(eKedv, "kedvezmeny", TKind::Number);
    f1->addRow("Kedv. %", eKedv);
    f1->addRow("Fiz.mód", withButtons(named(lFiztip, "lFiztip"), {button("bFiztip", "...", [this] {
                                          // The picker is given the current type and whether the
                                          // customer is a company, that is, whether maganszemely
                                          // is "N".
                                          const int cur = Tbl->FieldByName("fiztip")->AsInteger();
                                          const bool company = Tbl->FieldByName("maganszemely")->AsString() == "N";
                                          const int k = PickPaymentTypeId(cur, true, company);
                                          // A negative result means that nothing was picked and
                                          // leaves the row alone.
                                          if (k >= 0) {
                                              setField("fiztip", k);
                                              lFiztip->setText(GetPaymentTypeName(k));
                                              Control("telefon")->setFocus();
                                          }
                                      })}));
    auto *eVat = edit("vat", 3);
    eVat->setReadOnly(true);
    f1->addRow("Devizanem", withButtons(eVat, {button("bVat", "...", [this] {
                                            QString chosen;
                                            PickCurrency(Tbl->FieldByName("vat")->AsString(), true, false, chosen);
                                            if (!chosen.isEmpty()) {
                                                setField("vat", chosen);
                                                QWidget *a = Control("afas");
                                                // The VAT box is hidden when the currencies module
                                                // is off, so focus goes there only if the box can
                                                // take it.
                                                if (a->isVisible() && a->isEnabled())
                                                    a->setFocus();
                                            }
                                        })}));
    top->addLayout(f1, 3);
    auto *side = new QVBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    side->addWidget(Image1);
    auto *arkat = new QGroupBox("Árkategória", this);
    arkat->setObjectName("arkat");
    auto *ag = new QGridLayout(arkat);
    rgArkat = new QButtonGroup(this);
    // The button id is the category itself, 1 to 10, as stored in arkat. The grid fills column by
    // column in fives: category 7 lands in row 1, column 1, both counted from 0.
    for (int i = 1; i <= 10; ++i) {
        auto *rb = new QRadioButton(QStringLiteral("%1. kat.").arg(i), arkat);
        rgArkat->addButton(rb, i);
        ag->addWidget(rb, (i - 1) % 5, (i - 1) / 5);
    }
    // idClicked comes only from the user's click, so setting a button in LoadControls does not
    // write back to the row.
    connect(rgArkat, &QButtonGroup::idClicked, this, [this](int id) { setField("arkat", id); });
    side->addWidget(arkat);
    auto *nyelv = new QGroupBox("Nyelv", this);
    nyelv->setObjectName("nyelv");
    // One row: the card must fit a 1280×800 screen.
    auto *nv = new QHBoxLayout(nyelv);
    rgNyelv = new QButtonGroup(this);
    int id = 0;
    // The position in this list is the value stored in nyelv: 0, 1 and 2. Reordering the captions
    // would change the meaning of rows already saved.
    for (const char *t : {"Magyar", "Angol", "Más nyelv"}) {
        auto *rb = new QRadioButton(QString::fromUtf8(t), nyelv);
        rgNyelv->addButton(rb, id++);
        nv->addWidget(rb);
    }
    connect(rgNyelv, &QButtonGroup::idClicked, this, [this](int id) { setField("nyelv", id); });
    side->addWidget(nyelv);
    auto *checks = new QGridLayout;
    checks->addWidget(m_card.check(this, "bizomanyos", "Bizományos?"), 0, 0);
    checks->addWidget(m_card.check(this, "afas", "ÁFÁ-s?"), 0, 1);
    checks->addWidget(m_card.check(this, "kellmervo", "Mervo?"), 1, 0);
    checks->addWidget(m_card.check(this, "kellemil", "E-mail küldés?"), 1, 1);
    checks->addWidget(m_card.check(this, "maganszemely", "Magánszemély?"), 2, 0);
    checks->addWidget(m_card.check(this, "edi", "EDI?"), 2, 1);
    side->addLayout(checks);
    top->addLayout(side, 2);
    v1->addLayout(top);

    PageControl2 = new QTabWidget(this);
    PageControl2->setObjectName("PageControl2");
    // Lays out one address with two caption and control pairs to a grid row. r counts the cells
    // really used, as the billing page skips a part: r = 3 gives row 1, columns 2 and 3.
    auto address = [&](const QString &prefix, bool billing) {
        auto *w = new QWidget;
        auto *g = new QGridLayout(w);
        g->setVerticalSpacing(2);
        const QStringList captions = {"Irsz", "Város", "Közterület", "Kerület", "Közterület jellege", "Házszám",
                                      "Épület", "Lépcsőház", "Szint", "Ajtó"};
        int r = 0;
        for (int i = 0; i < AddressParts.size(); ++i) {
            const QString field = prefix + AddressParts[i];
            // The district has no control on the billing page, though szla_kerulet stays in the
            // row and PostcodeLeft can fill it.
            if (billing && AddressParts[i] == QLatin1String("kerulet"))
                continue;
            QWidget *control;
            if (AddressParts[i] == QLatin1String("kozterulet")) {
                auto *c = new QComboBox(this);
                c->setEditable(true);
                c->lineEdit()->setMaxLength(50);
                m_card.bind(c, field, TKind::Combo);
                c->lineEdit()->installEventFilter(this);
                control = c;
            } else {
                const int len = AddressParts[i] == QLatin1String("irsz") ? 10
                                : AddressParts[i] == QLatin1String("varos") ? 25 : 50;
                QLineEdit *e = edit(field, len);
                if (AddressParts[i] == QLatin1String("varos") || AddressParts[i] == QLatin1String("cim"))
                    e->setProperty("tarnixUpper", 1);
                control = e;
            }
            g->addWidget(new QLabel(captions[i], this), r / 2, (r % 2) * 2);
            g->addWidget(control, r / 2, (r % 2) * 2 + 1);
            ++r;
        }
        // The lot number, the country and the copy button exist on the billing page only, and they
        // carry on from the cell where the loop stopped.
        if (billing) {
            g->addWidget(new QLabel("Hrsz", this), r / 2, (r % 2) * 2);
            g->addWidget(edit("szla_hrsz", 25), r / 2, (r % 2) * 2 + 1);
            ++r;
            QLineEdit *o = edit("orszag", CountryCodeLength);
            o->setProperty("tarnixCaps", true);
            g->addWidget(new QLabel("Ország", this), r / 2, (r % 2) * 2);
            g->addWidget(withButtons(o, {button("bOrszag", "...", [this] {
                                         QString chosen;
                                         PickCountry(Tbl->FieldByName("orszag")->AsString(), true, chosen);
                                         if (!chosen.isEmpty())
                                             setField("orszag", chosen);
                                     })}),
                         r / 2, (r % 2) * 2 + 1);
            ++r;
            QPushButton *b = button("bPostacim", "Postacím ua.", [this] { PostacimClick(); });
            b->setToolTip("Postacím ugyanaz");
            g->addWidget(b, r / 2, (r % 2) * 2);
        }
        return w;
    };
    // The order fixes the tab indexes: billing is 0 and mailing is 1, the one PostacimClick
    // switches to.
    PageControl2->addTab(address("szla_", true), "Számlázási cím");
    PageControl2->addTab(address("cim_", false), "Postacím");
    v1->addWidget(PageControl2);
    QVBoxLayout *foot1;
    PageControl1->addTab(NewScrollingPage(p1, foot1), "Ügyfél adatok");
    okRow(foot1);

    // ---- Bővített adatok, záradékok ----
    auto *v2 = new QGridLayout;
    auto group = [this](const char *title) {
        auto *g = new QGroupBox(QString::fromUtf8(title), this);
        return std::make_pair(g, new QFormLayout(g));
    };
    auto [gBes, fBes] = group("Ügyfél besorolás");
    // The table name serves as the field name too. The label is captured as a reference to the
    // member and read at the click, so it does not matter whether the button or the label is
    // created first.
    auto catButton = [&](const char *name, const QString &table, const QString &caption, QLabel *&label) {
        return button(name, "...", [this, table, caption, &label] {
            QString n;
            const int k = ShowIntCodeTable(Tbl->FieldByName(table)->AsInteger(), true, table, caption, n, 0,
                                           QString(), false, false);
            // 0 is accepted as a key; only a negative number counts as no choice.
            if (k >= 0) {
                setField(table, k);
                label->setText(n);
            }
        });
    };
    fBes->addRow("Kategória 1.", withButtons(named(lKateg1, "lKateg1"),
                                             {catButton("bKateg1", "ugyfkateg1", "Ügyfél kategória 1.", lKateg1)}));
    fBes->addRow("Kategória 2.", withButtons(named(lKateg2, "lKateg2"),
                                             {catButton("bKateg2", "ugyfkateg2", "Ügyfél kategória 2.", lKateg2)}));
    v2->addWidget(gBes, 0, 0);
    auto [gTd, fTd] = group("Termékdíj szerződéses átvállalás");
    fTd->addRow(m_card.check(this, "termekdij_szerzes_atvallalas", "Átvállalás"));
    lBekezdes = new QLabel("Bekezdés pontja", this);
    lBekezdes->setObjectName("lBekezdes");
    fTd->addRow(lBekezdes, edit("bekezdes_pontja", 10));
    fTd->addRow("Bekezdés alpontja", edit("bekezdes_alpontja", 10));
    fTd->addRow("Átvállalás (Nav online)",
                withButtons(named(lTermdijatvallal, "lTermdijatvallal"),
                            {button("bTermdijatvallal", "...",
                                    [this] {
                                        QString name, chosen;
                                        // The takeover codes are the online invoice's own:
                                        // chosen here, never edited.
                                        ShowStrCodeTable(Tbl->FieldByName("termdijatvallal")->AsString(), true,
                                                         "termdijatvallal", "Termékdíj átvállalás", name, true,
                                                         false, chosen);
                                        if (!chosen.isEmpty()) {
                                            setField("termdijatvallal", chosen);
                                            lTermdijatvallal->setText(name);
                                        }
                                    }),
                             button("bTermdijatvallalTorol", "X", [this] {
                                 // Passes an empty value rather than an empty text. The label is
                                 // not bound, so it has to be cleared as well.
                                 setField("termdijatvallal", QVariant());
                                 lTermdijatvallal->clear();
                             })}));
    v2->addWidget(gTd, 0, 1);
    auto [gWeb, fWeb] = group("Webáruház kapcsolat");
    fWeb->addRow("Web.felhasználó", edit("webuser", 20));
    fWeb->addRow(button("bJelszo", "Jelszó alaphelyzetbe", [this] { ResetPasswordClick(); }));
    v2->addWidget(gWeb, 1, 0);
    auto [gGln, fGln] = group("GLN");
    fGln->addRow("GLN kód", edit("gln", 15));
    v2->addWidget(gGln, 1, 1);
    auto [gUzl, fUzl] = group("Üzletkötő");
    gUzl->setObjectName("gUzletkoto");
    fUzl->addRow("Üzletkötő", withButtons(named(lUzletkoto, "lUzletkoto"), {button("bUzletkoto", "...", [this] {
                                              // No agent is passed as -1, since 0 is accepted as a
                                              // key below and cannot stand for none.
                                              const int k = PickSalesAgentId(
                                                  Tbl->FieldByName("uzletkoto")->IsNull()
                                                      ? -1
                                                      : Tbl->FieldByName("uzletkoto")->AsInteger(),
                                                  true);
                                              if (k >= 0) {
                                                  setField("uzletkoto", k);
                                                  lUzletkoto->setText(SelectNameById(k, "uzletkoto"));
                                              }
                                          })}));
    v2->addWidget(gUzl, 2, 0);
    auto [gJov, fJov] = group("Jövedéki");
    fJov->addRow(m_card.check(this, "jov_eng_ker", "Jövedéki engedélyes kereskedő"));
    fJov->addRow("Engedélyszám", edit("eng_szam", 50));
    v2->addWidget(gJov, 2, 1);
    auto [gBank, fBank] = group("Saját bankszámla");
    fBank->addRow("Bankszámlaszám (ahová az utalást várjuk)", edit("tbankszamla", 30, bankMask));
    v2->addWidget(gBank, 3, 0);
    auto [gEl, fEl] = group("Elérhetőségek");
    // Kept as a member, like the mobile caption, because applyVisibility gives both a new text for
    // some suppliers.
    lFax = new QLabel("Fax", this);
    lFax->setObjectName("lFax");
    lMobil = new QLabel("Mobil", this);
    lMobil->setObjectName("lMobil");
    fEl->addRow(lFax, edit("fax", 25));
    fEl->addRow(lMobil, edit("mobil", 25));
    fEl->addRow("Honlap", withButtons(edit("honlap", 75), {button("bHonlap", "www", [this] {
                                          const QString a = Tbl->FieldByName("honlap")->AsString().trimmed();
                                          if (a.isEmpty())
                                              ShowErrorBox("Nincs honlap cím megadva", this);
                                          else
                                              RunOutsideProgram(a, true, QString());
                                      })}));
    v2->addWidget(gEl, 3, 1);
    auto *p2 = new QWidget;
    auto *v2w = new QVBoxLayout(p2);
    v2w->addLayout(v2);
    v2w->addStretch(1);
    QVBoxLayout *foot2;
    PageControl1->addTab(NewScrollingPage(p2, foot2), "Bővített adatok, záradékok");
    okRow(foot2);

    // ---- Megjegyzés ----
    auto *p3 = new QWidget;
    auto *v3 = new QVBoxLayout(p3);
    auto *memo = new QPlainTextEdit(this);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_card.bind(memo, "erdeklodott", TKind::Memo);
    // A QPlainTextEdit has no length limit of its own, so the card is told to keep this one to 255
    // characters.
    m_card.SetMemoMaxLength("erdeklodott", 255);
    v3->addWidget(memo, 1);
    okRow(v3);
    PageControl1->addTab(p3, "Megjegyzés");
}

QWidget *Tfrm_TorzsUgyfel::Control(const QString &field) const
{
    return m_card.Control(field);
}

// Changes a field from code: the row is put into edit state first, then the value is set, and a
// control bound to the field is loaded again. For fields without a control, such as webpwd, only
// the row changes.
void Tfrm_TorzsUgyfel::setField(const QString &field, const QVariant &value)
{
    m_card.ensureEdit();
    Tbl->FieldByName(field)->SetValue(value);
    if (auto *b = m_card.bindOf(Control(field)))
        m_card.loadOne(*b);
}

void Tfrm_TorzsUgyfel::StoreControls()
{
    m_card.StoreAll();
}

// The card loads the bound controls; the two radio groups and the key label are not bound and are
// filled here. A value that has no button leaves its group as it was.
void Tfrm_TorzsUgyfel::LoadControls()
{
    m_card.LoadAll();
    if (!m_card.hasRow())
        return;
    if (QAbstractButton *rb = rgArkat->button(Tbl->FieldByName("arkat")->AsInteger()))
        rb->setChecked(true);
    if (QAbstractButton *rb = rgNyelv->button(Tbl->FieldByName("nyelv")->AsInteger()))
        rb->setChecked(true);
    lUgyfel->setText(Tbl->FieldByName("ugyfel")->AsString());
}

// Fits the card to the modules, the settings and the kind of partner. It reads Vevo, so it is
// called from OpenCustomer and not from the constructor.
void Tfrm_TorzsUgyfel::applyVisibility()
{
    const TProgramSettings &s = Beall.ProgramSettings;
    const TModuleConfiguration &m = Beall.Modules;
    auto showRow = [](QWidget *w, bool on) {
        if (auto *form = w->parentWidget() ? qobject_cast<QFormLayout *>(w->parentWidget()->layout()) : nullptr) {
            form->setRowVisible(w, on);
            return;
        }
        w->setVisible(on);
    };
    Control("kellmervo")->setVisible(s.vanmervo);
    // Shown only when the module is on and the partner is a buyer; the discount, price category
    // and agent parts follow the same double condition.
    Control("bizomanyos")->setVisible(m.Consignment && Vevo);
    QWidget *vatBox = Control("vat")->parentWidget();
    showRow(vatBox, m.Currencies);
    Control("afas")->setVisible(m.Currencies);
    showRow(Control("kedvezmeny"), m.CustomerDiscounts && Vevo);
    findChild<QWidget *>("arkat")->setVisible(m.PriceCategories && Vevo);
    findChild<QWidget *>("gUzletkoto")->setVisible(m.SalesAgents && Vevo);
    if (!Vevo) {
        showRow(lFiztip->parentWidget(), false);
        // For a supplier the field bekezdes_pontja stays in use but is captioned as a remark.
        lBekezdes->setText(TranslateText("megjegyzés"));
        if (s.vanvetelijegy) {
            // The purchase-ticket fields take the places of fax and mobile.
            for (auto [field, other, label, caption] :
                 {std::tuple{"fax", "adoazon", lFax, "Adóazonosító"}, std::tuple{"mobil", "szigszam", lMobil, "Személyi ig. szám"}}) {
                // The existing control is rebound instead of replaced: the fax edit now reads and
                // writes adoazon, and the mobile edit szigszam. Its object name follows the field,
                // and the value is loaded at once because LoadControls has already run.
                if (auto *b = m_card.bindOf(Control(QString::fromLatin1(field)))) {
                    b->field = QString::fromLatin1(other);
                    b->w->setObjectName(b->field);
                    m_card.loadOne(*b);
                }
                label->setText(TranslateText(QString::fromUtf8(caption)));
            }
        }
    }
    // A read-only user can look at the card, but the OK button of every page is off, and the Enter
    // handler tests the first of them.
    const bool canSave = !Beall.UserRights.ReadOnly;
    for (QPushButton *b : OkButtons)
        b->setEnabled(canSave);
}

// Turns the keys in the row into names for the unbound labels, a null key giving an empty text.
// Confirm takes an empty payment label as no payment type, so this has to run before saving;
// showEvent sees to it.
void Tfrm_TorzsUgyfel::fillNames()
{
    if (!m_card.hasRow())
        return;
    auto key = [this](const char *f) { return Tbl->FieldByName(QString::fromLatin1(f)); };
    lFiztip->setText(key("fiztip")->IsNull() ? QString() : GetPaymentTypeName(key("fiztip")->AsInteger()));
    lUzletkoto->setText(key("uzletkoto")->IsNull() ? QString() : SelectNameById(key("uzletkoto")->AsInteger(), "uzletkoto"));
    lKateg1->setText(key("ugyfkateg1")->IsNull() ? QString() : SelectNameById(key("ugyfkateg1")->AsInteger(), "ugyfkateg1"));
    lKateg2->setText(key("ugyfkateg2")->IsNull() ? QString() : SelectNameById(key("ugyfkateg2")->AsInteger(), "ugyfkateg2"));
    lTermdijatvallal->setText(key("termdijatvallal")->IsNull()
                                  ? QString()
                                  : SelectNameByCode(key("termdijatvallal")->AsString(), "termdijatvallal"));
}

// Prepares Tbl with the columns of ugyfel and one row, either new or copied. It returns false when
// the preparation of a new customer is given up, and throws when an existing key finds no row.
bool Tfrm_TorzsUgyfel::OpenCustomer(int key, bool insert, bool buyer, int kind, const QString &taxNumber,
                                    const QString &country)
{
    Vevo = buyer;
    IsNew = insert;
    TQuery q;
    // For a new partner the query is needed for its columns alone, so it asks for key -1.
    q.SQL = QStringList{"SELECT * FROM ugyfel", QStringLiteral("WHERE ugyfel = %1").arg(insert ? -1 : key)};
    LastSql = q.SqlText();
    q.Open();
    Tbl->CopyStructure(q);
    Tbl->CreateTable();
    if (insert) {
        Tbl->Append();
        // A supplier is always set up, while setting up a customer can fail; the appended row is
        // then cancelled and the card is not shown.
        if (!buyer) {
            InitNewSupplier(*Tbl);
        } else if (!InitNewCustomer(*Tbl, kind, taxNumber, country)) {
            Tbl->Cancel();
            return false;
        }
    } else {
        if (q.IsEmpty())
            throw EAppError(QStringLiteral("Nincs ilyen ügyfél: %1").arg(key));
        CopyRecordToMemTable(q, *Tbl);
        // The copied row is left in edit state, so the controls can store into it.
        Tbl->Edit();
    }
    PictureIndex = 0;
    // The draw gives 0 to 6, so pictures 1 and 2 each come up once in seven times and picture 0
    // five times in seven.
    const int roll = int(QRandomGenerator::global()->bounded(7));
    if (roll == 0)
        PictureIndex = 1;
    else if (roll == 1)
        PictureIndex = 2;
    Image1->setPixmap(cardPicture(PictureIndex));
    // Values are loaded first; applyVisibility may then rebind two controls and loads those again
    // itself.
    LoadControls();
    applyVisibility();
    return true;
}

// Copies all ten address parts, including the district that the billing page does not show. The
// lot number and the country are not in AddressParts and stay out. The row is changed first and
// then all controls are loaded, so typed values must already be stored, which the button helper
// does.
void Tfrm_TorzsUgyfel::PostacimClick()
{
    m_card.ensureEdit();
    for (const QString &p : AddressParts)
        Tbl->FieldByName(QStringLiteral("cim_") + p)->SetValue(Tbl->FieldByName(QStringLiteral("szla_") + p)->Value());
    LoadControls();
    PageControl2->setCurrentIndex(1);
    Control("cim_irsz")->setFocus();
}

void Tfrm_TorzsUgyfel::KapcsolatClick()
{
    setField("kapcsolat", Tbl->FieldByName("ugyfel_nev")->Value());
    Control("kapcsolat")->setFocus();
}

// Asks for the taxpayer's data and takes it into the card. On failure the message is shown and the
// row stays as it was. The name is filled in only when it is empty, while the country and the
// billing address are overwritten.
void Tfrm_TorzsUgyfel::AdoszamClick()
{
    const QString number = Tbl->FieldByName("adoszam")->AsString();
    TAdoszam data;
    QString message;
    if (!NavQueryTaxpayer(number, data, message)) {
        ShowErrorBox(QStringLiteral("Hibás adószám, vagy hiba a lekérdezés közben.\r\n") + message, this);
        return;
    }
    ShowInfoBox(QStringLiteral("Adószám rendben."), this);
    // A VAT group's own number: the group has no address of its own to take.
    const QString digits = DigitsOnly(number);
    // Index 8 is the ninth digit: 12345678-5-42 gives 12345678542, whose ninth digit is 5. The
    // length test keeps at() within the text. Leaving here also means that no check date is set.
    if (digits.size() >= 9 && digits.at(8) == u'5')
        return;
    if (Tbl->FieldByName("ugyfel_nev")->AsString().trimmed().isEmpty())
        setField("ugyfel_nev", data.nev);
    // The pairs hold references into data and copy nothing, so data has to live until the loop is
    // done.
    const std::pair<const char *, const QString &> address[] = {
        {"orszag", data.orszag},       {"szla_irsz", data.irsz},         {"szla_varos", data.varos},
        {"szla_cim", data.cim},        {"szla_kozterulet", data.kozterulet}, {"szla_hazszam", data.hazszam},
        {"szla_epulet", data.epulet},  {"szla_lepcsohaz", data.lepcsohaz}, {"szla_szint", data.szint},
        {"szla_ajto", data.ajto}};
    // Empty parts of the answer are written too, so nothing of the previous address stays behind
    // in these fields.
    for (const auto &[field, value] : address)
        setField(QString::fromLatin1(field), value);
    // Reached only when the answer has been taken into the card.
    setField("adoszamellenorizve", ServerDate().date());
}

// Changes only the row on the card; the database gets it when Confirm saves. An empty result is
// stored as an empty value, not as an empty text.
void Tfrm_TorzsUgyfel::ResetPasswordClick()
{
    const QString pwd = InitialPasswordMd5();
    setField("webpwd", pwd.isEmpty() ? QVariant() : QVariant(pwd));
}

// Looks up the town for a postcode that has just been left. It acts only while the town is empty
// or still the default one from the settings, so a town typed by the user is not overwritten. An
// unknown postcode changes nothing.
void Tfrm_TorzsUgyfel::PostcodeLeft(bool billing)
{
    const QString p = billing ? QStringLiteral("szla_") : QStringLiteral("cim_");
    const QString city = Tbl->FieldByName(p + "varos")->AsString();
    const QString code = Tbl->FieldByName(p + "irsz")->AsString().trimmed();
    if (code.isEmpty() || !(city.isEmpty() || city == Beall.ProgramSettings.alapvaros))
        return;
    const QString found = SelectStr(QStringLiteral("SELECT varos FROM irsz WHERE irsz=%1").arg(SearchTextLiteral(code)));
    if (found.isEmpty())
        return;
    m_card.ensureEdit();
    Tbl->FieldByName(p + "varos")->SetValue(found);
    // For a code that starts with 1 the second and third digits are the district: 1134 gives 13.
    if (code.startsWith(u'1'))
        Tbl->FieldByName(p + "kerulet")->SetValue(code.mid(1, 2));
    LoadControls();
}

// Stores and checks the input, applies the rules, asks about a similar name and then writes the
// row. The first failure shows its message and returns false, which keeps the card open. True
// means that the row is in the database and SavedKey holds its key.
bool Tfrm_TorzsUgyfel::Confirm()
{
    if (!m_card.CheckInput(this))
        return false;
    auto f = [this](const char *n) { return Tbl->FieldByName(QString::fromLatin1(n)); };
    // Returns false so that a rule can report and leave in one statement. The focus target is
    // looked up by object name, which also reaches buttons such as bFiztip that are bound to no
    // field.
    auto fail = [this](const QString &text, bool translated, const char *focus) {
        if (translated)
            ShowErrorBoxTr(text, this);
        else
            ShowErrorBox(text, this);
        if (focus)
            if (QWidget *w = findChild<QWidget *>(QString::fromLatin1(focus)))
                w->setFocus();
        return false;
    };
    // Tests the name shown and not the key, so a payment type whose name cannot be found counts as
    // missing.
    if (Vevo && lFiztip->text().isEmpty())
        return fail("Fizetési mód megadás kötelező", true, "bFiztip");
    if (f("ugyfel_nev")->AsString().trimmed().isEmpty())
        return fail("Ügyfél nevének megadása kötelező", false, "ugyfel_nev");
    const QString country = f("orszag")->AsString();
    const QString tax = f("adoszam")->AsString().trimmed();
    const bool priv = f("maganszemely")->AsString() == QLatin1String("I");
    // These rules hold for buyers with invoicing switched on. Suppliers, and buyers without
    // invoicing, have to meet only the rules before and after this block.
    if (Vevo && Beall.Modules.Invoicing) {
        if (SelectInt(QStringLiteral("SELECT COUNT(*) FROM orszag WHERE orszag=%1;").arg(VarToSqlStr(country))) == 0)
            return fail("Érvénytelen országkód", true, "orszag");
        if (country == QLatin1String("HU") && f("afas")->AsString() == QLatin1String("N"))
            return fail("Belföldi ügyfél nem lehet áfa mentes.", true, "afas");
        if (country != QLatin1String("HU") && !tax.isEmpty())
            return fail("Magyar adószám megadásakor az országkód kötelezően \"HU\"", true, "orszag");
        if (priv && !tax.isEmpty())
            return fail("Ha adószámot ad meg, akkor a vevő adóalany, nem lehet a \"Magánszemély\" jelölőt használni.",
                        true, "maganszemely");
        // The count above proved that the country has a row; this requires that row to have a name
        // as well.
        if (SelectNameByCode(country, "orszag").isEmpty())
            return fail("Hiányos, vagy érvénytelen országkód megadás", false, "orszag");
        if (SelectNameByCode(f("vat")->AsString(), "deviza").isEmpty())
            return fail("Hiányos, vagy érvénytelen devizakód megadás", false, "bVat");
        if (f("szla_irsz")->AsString().trimmed().isEmpty())
            return fail("Irányítószám megadása kötelező", false, "szla_irsz");
        if (f("szla_varos")->AsString().trimmed().isEmpty())
            return fail("Település megadása kötelező", false, "szla_varos");
        if (f("szla_cim")->AsString().trimmed().isEmpty())
            return fail("Cím megadása kötelező", false, "szla_cim");
        // A Hungarian company without a tax number is refused here, while a private person passes.
        // Foreign buyers with a number were already stopped above.
        if (tax.isEmpty() && !priv && country == QLatin1String("HU"))
            return fail("Adószám megadása kötelező", false, "adoszam");
    }
    // A Hungarian tax number is kept whole or not at all; a foreign customer's field is its own.
    const QString land = country.trimmed().toUpper();
    // An empty country counts as Hungarian. This stands outside the invoicing block, so suppliers
    // are checked too. Both numbers may be empty, and the focus goes to the one that failed.
    if (land.isEmpty() || land == QLatin1String("HU")) {
        for (const char *field : {"adoszam", "adoszam2"}) {
            const QString number = f(field)->AsString().trimmed();
            if (!number.isEmpty() && !IsValidTaxNumber(number))
                return fail("Érvénytelen adószám.", false, field);
        }
    }
    if (f("vat")->AsString().trimmed().isEmpty())
        return fail("Devizanem megadása kötelező", false, "bVat");
    const QString name = f("ugyfel_nev")->AsString().trimmed();
    // Asked only for a new partner whose name has more than one word. Just the first word is
    // compared: "Kovacs Bt" looks for names beginning with "Kovacs".
    if (IsNew && name.contains(u' ')) {
        const QString first = name.left(name.indexOf(u' ')).trimmed();
        const QString like = EscapeLikeText(first);
        // CONCAT gives null as soon as one part is null, so missing address parts are replaced by
        // an empty text. The percent sign is added after the escaping, so it still works as a
        // wildcard.
        const QString found = SelectStr(
            QStringLiteral("SELECT CONCAT(ugyfel_nev,' ',COALESCE(cim_varos,''),': ',COALESCE(cim_cim,'')) FROM ugyfel "
                           "WHERE ugyfel_nev LIKE %1 LIMIT 1;")
                .arg(VarToSqlStr(like + u'%')));
        if (!found.isEmpty() &&
            !AskYesNoTr(QStringLiteral("Hasonló név már létezik: \"") + found + QStringLiteral("\"\r\nFolytatod?"),
                        "Kérdés", this))
            return false;
    }

    // Posting fills an empty currency and discount.
    if (f("vat")->AsString().isEmpty())
        f("vat")->SetValue("HUF");
    if (f("kedvezmeny")->IsNull())
        f("kedvezmeny")->SetValue(0);
    // The row is posted in memory first and the SQL is built from it; the database is touched only
    // inside the try block.
    Tbl->Post();
    ApplyColumnDefaults(*Tbl, "ugyfel");
    // Written while the card is open: a refused write keeps what the user typed.
    try {
        if (IsNew) {
            ExecSql(BuildInsertSql(*Tbl, "ugyfel"));
            // LAST_INSERT_ID belongs to the connection, so it has to be read straight after the
            // insert.
            SavedKey = SelectInt("SELECT LAST_INSERT_ID();", -1);
        } else {
            ExecSql(BuildUpdateSql(*Tbl, "ugyfel", "ugyfel"));
            SavedKey = f("ugyfel")->AsInteger();
        }
    } catch (const EAppError &e) {
        // Posting ended the edit state, so it is opened again for the user to correct the values
        // and retry.
        Tbl->Edit();
        ShowErrorBox(e.message(), this);
        return false;
    }
    return true;
}

// Does two jobs: when a bound control loses focus it stores the value and starts what follows from
// it, and on a key press it raises small letters. Focus events are passed on; only a replaced
// letter is swallowed.
bool Tfrm_TorzsUgyfel::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && m_card.hasRow()) {
        if (auto *b = m_card.bindOf(o)) {
            // Must come first, because the steps below read the value from Tbl.
            m_card.storeOne(*b);
            if (b->field == QLatin1String("cim_irsz"))
                PostcodeLeft(false);
            else if (b->field == QLatin1String("szla_irsz"))
                PostcodeLeft(true);
            else if (b->field == QLatin1String("adoazon") || b->field == QLatin1String("szigszam")) {
                // Either identifier marks the partner as a private person. Emptying both again
                // does not take the mark back.
                if (!Tbl->FieldByName("adoazon")->AsString().isEmpty() ||
                    !Tbl->FieldByName("szigszam")->AsString().isEmpty())
                    setField("maganszemely", "I");
            }
        }
    } else if (e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        auto *le = qobject_cast<QLineEdit *>(o);
        const QString t = k->text();
        // Only single plain letters from a to z are handled; accented letters and pasted text go
        // through unchanged.
        if (le && t.size() == 1 && t[0] >= u'a' && t[0] <= u'z') {
            const int mode = le->property("tarnixUpper").toInt();
            const QString cur = le->text();
            // True only for an empty edit, not for a cursor moved back to the front. In mode 2 a
            // letter after a blank is raised as well: typing p after "Kis " gives "Kis P".
            const bool atStart = cur.isEmpty();
            const bool afterBlank = le->cursorPosition() > 0 && cur.at(le->cursorPosition() - 1) == u' ';
            if ((mode == 1 && atStart) || (mode == 2 && (atStart || afterBlank)) || le->property("tarnixCaps").toBool()) {
                // insert() also replaces a selection, as normal typing would. Returning true ends
                // the event, so the small letter is not added too.
                le->insert(t.toUpper());
                return true;
            }
        }
    }
    return QDialog::eventFilter(o, e);
}

// The last preparations before the card is seen: names, street types, translation, focus and size,
// with the size last because it depends on the others.
void Tfrm_TorzsUgyfel::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ApplyFormFont(this);
    fillNames();
    for (const char *n : {"szla_kozterulet", "cim_kozterulet"}) {
        auto *c = static_cast<QComboBox *>(Control(QString::fromLatin1(n)));
        // Clearing an editable combo also empties its text, so the loaded value is kept and put
        // back. It need not be in the list, which means older street types survive.
        const QString keep = c->currentText();
        c->clear();
        c->addItems(Beall.PublicPlaceCategories);
        c->setEditText(keep);
    }
    TranslateForm(this);
    Control("ugyfel_nev")->setFocus();
    // Sized once its names, pictures and fonts are in.
    ResizeToFitScreen(this);
}

// Runs the card from start to finish and returns true only when a row was saved. A negative kind
// and empty texts go to OpenCustomer unless the short dialog below has filled them.
bool EditCustomer(int key, TQuery *dataset, bool insert, bool buyer, int *savedKey)
{
    int kind = -1;
    QString tax, country;
    // With invoicing on, a new buyer first goes through a short dialog for the kind, tax number
    // and country; cancelling it ends here, before the card is built.
    if (insert && buyer && Beall.Modules.Invoicing) {
        if (!QuickNewCustomer(kind, tax, country))
            return false;
    }
    Tfrm_TorzsUgyfel f(qApp->activeWindow());
    if (!f.OpenCustomer(insert ? -1 : key, insert, buyer, kind, tax, country))
        return false;
    if (f.exec() != QDialog::Accepted) {
        // A cancelled card may leave the row in edit or insert state, which is given up here.
        if (f.Tbl->State() != TDataSetState::Browse)
            f.Tbl->Cancel();
        return false;
    }
    // The caller's list is optional. When it is open it is refreshed and, if it has an ugyfel
    // column, placed on the saved row.
    if (dataset && dataset->Active()) {
        LastSql = dataset->SqlText();
        dataset->Refresh();
        if (dataset->FindField("ugyfel"))
            dataset->Locate("ugyfel", f.SavedKey);
    }
    // Written only on success; after a false result the caller's variable is untouched.
    if (savedKey)
        *savedKey = f.SavedKey;
    return true;
}
