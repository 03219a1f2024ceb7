#include "masterdata/Reg.h"
#include "common/ScreenFit.h"
#include "masterdata/UjUgyfel.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include "platform/dataset/StorableText.h"
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const QStringList NuvecSecrets{"nuvec_pwd", "nuvec_xmlsign", "nuvec_exchange"};
const QStringList EkaerSecrets{"ekaer_pwd", "ekaer_xmlsign"};

// The owner row holds the credentials: its values travel as bound parameters, never in the statement text.
class TOwnerTable : public TTable {
public:
    using TTable::TTable;

protected:
    void DoPost(TRow &row, const TRow &oldRow, bool inserting) override
    {
        if (inserting) {
            TTable::DoPost(row, oldRow, inserting);
            return;
        }
        QStringList sets;
        QVariantList values;
        for (int i = 0; i < FieldCount(); ++i) {
            const TField *f = Fields(i);
            if (f->FieldKind != TFieldKind::Data || row[size_t(i)] == oldRow[size_t(i)])
                continue;
            const bool secret = NuvecSecrets.contains(f->FieldName) || EkaerSecrets.contains(f->FieldName);
            if (!secret)
                CheckStorableText(Connection(), TableName, f->FieldName, row[size_t(i)], f->Label());
            sets << SqlIdent(f->FieldName) + QStringLiteral("=?");
            values << row[size_t(i)];
        }
        if (sets.isEmpty())
            return;
        const QString sql = "UPDATE tulajdonos SET " + sets.join(u',') +
                            QStringLiteral(" WHERE %1=%2").arg(SqlIdent(KeyField), SqlLiteral(oldRow[0]));
        TraceSql(sql);
        TMySQLDatabase *db = Connection() ? Connection() : MainConnection();
        db->ExecBound(sql, values).finish();
    }
};
} // namespace

Tfrm_Reg::Tfrm_Reg(QWidget *parent) : QDialog(parent), Tbl(new TOwnerTable(this)), m_card(*Tbl, this)
{
    setObjectName("frm_Reg");
    setWindowTitle("Tulajdonos adatai");
    Tbl->TableName = "tulajdonos";
    Tbl->KeyField = "tulajdonos";

    PageControl1 = new QTabWidget(this);
    auto page = [this](const QString &title, const QString &name) {
        auto *w = new QWidget;
        w->setObjectName(name);
        PageControl1->addTab(w, title);
        return w;
    };
    auto buttons = [this](QWidget *p, QBoxLayout *lay) {
        auto *ok = new QPushButton("OK", p);
        auto *cancel = new QPushButton("Mégsem", p);
        ok->setObjectName("bOK");
        cancel->setObjectName("bMegsem");
        ok->setAutoDefault(false);
        cancel->setAutoDefault(false);
        connect(ok, &QPushButton::clicked, this, [this] {
            if (Save()) {
                ShowInfoBox(MessageList.value(6), this);
                accept();
            }
        });
        connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
        auto *row = new QHBoxLayout;
        row->addStretch(1);
        row->addWidget(ok);
        row->addWidget(cancel);
        lay->addStretch(1);
        lay->addLayout(row);
    };

    // Company data.
    QWidget *p1 = page("Cégadatok", "tsCeg");
    auto *l1 = new QVBoxLayout(p1);
    auto *name = line("tulajdonos", 50);
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    l1->addWidget(name);
    auto *grid = new QGridLayout;
    struct F {
        const char *field, *label;
        int width;
    };
    const F company[] = {{"telefon", "Telefon", 25}, {"mobil", "Mobil", 25}, {"nyitvatartas", "Nyitva tartás", 75},
                         {"irsz", "Irsz", 10}, {"varos", "Város", 25}, {"kerulet", "Kerület", 10},
                         {"cim", "Cím", 50}, {"kozterulet", "Közterület jellege", 15}, {"hazszam", "Házszám", 15},
                         {"epulet", "Épület", 15}, {"lepcsohaz", "Lépcsőház", 15}, {"szint", "Szint", 15},
                         {"ajto", "Ajtó", 15}, {"hrsz", "Hrsz", 25}, {"adoszam", "Adószám", 0},
                         {"kozadoszam", "Közösségi adószám", 30}, {"bankszamlaszam", "Bankszámlaszám", 30},
                         {"swift", "SWIFT", 30}, {"iban", "IBAN", 30}, {"vallig", "Váll.Ig.", 30},
                         {"vallignev", "Vállalkozó neve (Ha egyéni)", 50}, {"tirsz", "Telephely irsz", 10},
                         {"tvaros", "Telephely város", 25}, {"tcim", "Telephely cím", 50},
                         {"thazszam", "Házszám", 10}, {"thrsz", "Hrsz", 15}, {"felir", "FELIR", 15},
                         {"emil", "E-mail", 75}, {"engszam", "Engedélyszám", 25}, {"gln", "GLN", 15}};
    int at = 0;
    for (const F &f : company) {
        const int r = at / 2, c = (at % 2) * 2;
        grid->addWidget(new QLabel(f.label, p1), r, c);
        grid->addWidget(line(f.field, f.width), r, c + 1);
        ++at;
    }
    const int next = (at + 1) / 2;
    grid->addWidget(m_card.check(p1, "jovedeki", "Jövedéki engedélyes"), next, 0, 1, 2);
    auto *version = new QLabel("Verzió", p1);
    auto *versionNo = new QLabel(ProgramVersion, p1);
    versionNo->setObjectName("lVerzio");
    versionNo->setFont(bold);
    grid->addWidget(version, next, 2);
    grid->addWidget(versionNo, next, 3);
    l1->addLayout(grid);
    buttons(p1, l1);
    auto applyMask = [this](const char *field, const QString &mask) {
        auto *e = static_cast<QLineEdit *>(Control(field));
        e->setProperty("tarnixMask", mask);
        if (!mask.isEmpty()) {
            e->setInputMask(ParseEditMask(mask).qtMask);
            KeepMaskInView(e);
        }
    };

    // Credentials: a page each, the secrets shown as stars until the page's button.
    auto secretPage = [this, &page](const QString &title, const char *pageName, const std::vector<F> &fields,
                             const QStringList &secrets, QPushButton *&toggle) {
        QWidget *p = page(title, pageName);
        auto *lay = new QVBoxLayout(p);
        auto *form = new QFormLayout;
        for (const F &f : fields) {
            QLineEdit *e = line(f.field, f.width);
            if (secrets.contains(f.field))
                e->setEchoMode(QLineEdit::Password);
            if (secrets.first() == f.field) {
                auto *row = new QHBoxLayout;
                row->addWidget(e, 1);
                toggle = new QPushButton("Mutat", p);
                toggle->setObjectName(QString(pageName) + "Mutat");
                toggle->setAutoDefault(false);
                connect(toggle, &QPushButton::clicked, this,
                        [this, secrets] { ToggleSecrets(secrets, secrets.first()); });
                row->addWidget(toggle);
                form->addRow(f.label, row);
            } else {
                form->addRow(f.label, e);
            }
        }
        lay->addLayout(form);
        return std::pair{p, lay};
    };
    auto [p2, l2] = secretPage("NAV Online", "tsNuvec",
                               {{"nuvec_login", "Login", 50}, {"nuvec_pwd", "Jelszó", 50},
                                {"nuvec_xmlsign", "XML aláíró kulcs", 50}, {"nuvec_exchange", "Cserekulcs", 50}},
                               NuvecSecrets, bNuvecMutat);
    buttons(p2, l2);
    auto [p3, l3] = secretPage("EKÁER", "tsEkaer",
                               {{"ekaer_login", "Login", 50}, {"ekaer_pwd", "Jelszó", 50},
                                {"ekaer_xmlsign", "Aláírókulcs", 50}},
                               EkaerSecrets, bEkaerMutat);
    buttons(p3, l3);

    QWidget *p4 = page("Webáruház", "tsWeb");
    auto *l4 = new QVBoxLayout(p4);
    l4->addWidget(new QLabel("Szlogen", p4));
    auto *memo = new QPlainTextEdit(p4);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_card.bind(memo, "szlogen", TCardBinding::TKind::Memo);
    l4->addWidget(memo, 1);
    buttons(p4, l4);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(PageControl1);
    applyMask("adoszam", Beall.ProgramSettings.adoszammaszk);
    applyMask("bankszamlaszam", Beall.ProgramSettings.bankmaszk);

    InstallEnterMovesFocus(this);
    InstallDialogHabits(this, TFormPlacement::Position);
    TranslateForm(this);
}

QLineEdit *Tfrm_Reg::line(const QString &field, int maxLength)
{
    auto *e = new QLineEdit(this);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    const bool masked = field == QLatin1String("adoszam") || field == QLatin1String("bankszamlaszam");
    m_card.bind(e, field, masked ? TCardBinding::TKind::Masked : TCardBinding::TKind::Text);
    return e;
}

void Tfrm_Reg::OpenRow()
{
    Tbl->Open();
    Tbl->Edit();
    m_card.LoadAll();
}

bool Tfrm_Reg::Save()
{
    m_card.StoreAll();
    // The owner's tax number prints on every document and goes to the tax authority: whole or none.
    const QString tax = Tbl->FieldByName("adoszam")->AsString().trimmed();
    if (!tax.isEmpty() && !IsValidTaxNumber(tax)) {
        ShowErrorBox(QStringLiteral("Érvénytelen adószám."), this);
        PageControl1->setCurrentIndex(0);
        Control("adoszam")->setFocus();
        return false;
    }
    try {
        if (Tbl->State() == TDataSetState::Edit || Tbl->State() == TDataSetState::Insert)
            Tbl->Post();
    } catch (const std::exception &e) {
        // The credentials stay out of the message: the server names the column, not the value.
        ShowErrorBox(MessageList.value(62) + "\r\n" + QString::fromUtf8(e.what()), this);
        Tbl->Edit();
        return false;
    }
    return true;
}

void Tfrm_Reg::ToggleSecrets(const QStringList &fields, const QString &passwordField)
{
    auto *pwd = static_cast<QLineEdit *>(Control(passwordField));
    const auto mode = pwd->echoMode() == QLineEdit::Password ? QLineEdit::Normal : QLineEdit::Password;
    for (const QString &f : fields)
        static_cast<QLineEdit *>(Control(f))->setEchoMode(mode);
    pwd->setFocus();
}

bool Tfrm_Reg::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusOut && m_card.hasRow())
        if (auto *b = m_card.bindOf(o))
            m_card.storeOne(*b);
    return QDialog::eventFilter(o, e);
}

void ShowOwnerData()
{
    Tfrm_Reg f;
    f.OpenRow();
    if (f.exec() == QDialog::Accepted)
        ShowWarningBox(MessageList.value(6));
    else if (f.Tbl->State() == TDataSetState::Edit)
        f.Tbl->Cancel();
    f.Tbl->Close();
}
