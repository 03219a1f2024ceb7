/*
 * Edits one bill-of-materials line in a dialog, or loads many from text in a second one. For a new
 * line EditProductionSpecLine asks for the component first, then opens the editor, whose
 * constructor fills the fields and whose OK button calls Save. Save updates an existing row itself
 * and leaves a new one to AddSpecLine, which numbers it. The text window collects the input, while
 * LoadSpecLines parses it and SpecLoadMessage words the outcome.
 */
#include "stockdocs/KonlapSzerkeszt.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "masterdata/CikkValaszt.h"
#include "masterdata/TorzsadatStr.h"
#include "platform/MsgBox.h"
#include "platform/MySqlDatabase.h"
#include "stockdocs/Konlap.h"
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
// Empty text is stored as SQL NULL, as addLineBody does for the same two columns, so a cleared
// field and one never filled look alike in the table.
QVariant nullIfEmpty(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

// Upper-cases the first letter typed into the empty remark.
class TUpperFirst : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (e->type() == QEvent::KeyPress) {
            auto *edit = qobject_cast<QLineEdit *>(o);
            auto *k = static_cast<QKeyEvent *>(e);
            // The size test leaves out keys that carry no text, and isLower lets digits and
            // capitals go on to the normal handling.
            if (edit && edit->text().isEmpty() && k->text().size() == 1 && k->text().at(0).isLower()) {
                edit->insert(k->text().toUpper());
                // The key press ends here; passed on, it would type the letter a second time and
                // give "Aa".
                return true;
            }
        }
        return false;
    }
};
}

// A key above 0 opens that stored line and the component argument is not used. Otherwise the line
// is new, starts with the given component and a quantity of 0, and nothing is stored until OK.
Tfrm_TorzsKonlap_Szerkeszt::Tfrm_TorzsKonlap_Szerkeszt(const QString &product, int key, const QString &component,
                                                       QWidget *parent)
    : QDialog(parent), m_product(product), m_key(key)
{
    setObjectName("frm_TorzsKonlap_Szerkeszt");
    setWindowTitle("Gyártás tétel szerkesztése");
    eAlapanyag = new QLineEdit(this);
    eAlapanyag->setObjectName("eAlapanyag");
    // The field shows the article's name, not its code, so it cannot be typed into. The code is
    // kept in m_component and changes through SetComponent.
    eAlapanyag->setReadOnly(true);
    bAlapanyag = new QPushButton("...", this);
    bAlapanyag->setObjectName("bAlapanyag");
    eMennyiseg = new TNumberEdit(this);
    eMennyiseg->setObjectName("eMennyiseg");
    eFolyamat = new QLineEdit(this);
    eFolyamat->setObjectName("eFolyamat");
    eFolyamat->setReadOnly(true);
    bFolyamat = new QPushButton("...", this);
    bFolyamat->setObjectName("bFolyamat");
    bFolyamatTorol = new QPushButton("X", this);
    bFolyamatTorol->setObjectName("bFolyamatTorol");
    eMegjegyzes = new QLineEdit(this);
    eMegjegyzes->setObjectName("eMegjegyzes");
    eMegjegyzes->setMaxLength(128);
    // The filter is a child of the dialog and is deleted with it.
    eMegjegyzes->installEventFilter(new TUpperFirst(this));
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Never);

    auto *form = new QFormLayout;
    auto *a = new QHBoxLayout;
    a->addWidget(eAlapanyag, 1);
    a->addWidget(bAlapanyag);
    form->addRow("Alapanyag", a);
    form->addRow("Mennyiség", eMennyiseg);
    auto *f = new QHBoxLayout;
    f->addWidget(eFolyamat, 1);
    f->addWidget(bFolyamat);
    f->addWidget(bFolyamatTorol);
    form->addRow("Folyamat", f);
    form->addRow("Megjegyzés", eMegjegyzes);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    resize(520, sizeHint().height());

    connect(bAlapanyag, &QPushButton::clicked, this, [this] {
        TCikk rec;
        const QString code = PickArticle(m_component, rec, true, true);
        // An empty code means that nothing was picked; the component already set then stays.
        if (!code.isEmpty()) {
            SetComponent(code);
            eMennyiseg->setFocus();
        }
    });
    connect(bFolyamat, &QPushButton::clicked, this, [this] {
        QString name, chosen;
        ShowStrCodeTable(m_process, true, "gyartas_folyamat", "Folyamat", name, false, false, chosen);
        if (!chosen.isEmpty())
            SetProcess(chosen);
    });
    connect(bFolyamatTorol, &QPushButton::clicked, this, [this] { SetProcess(QString()); });
    connect(bOK, &QPushButton::clicked, this, [this] {
        // The dialog closes on success alone. After a -1 it stays open with what the user entered.
        if (Save() != -1)
            accept();
    });
    InstallDialogHabits(this, TFormPlacement::Position);
    // The callback presses the real button, so this way of finishing goes through Save like a
    // mouse click.
    InstallEnterMovesFocus(this, [this] { bOK->click(); });

    if (key > 0) {
        QSqlQuery q = MainConnection()->ExecBound(
            "SELECT cikk, db, gyartas_folyamat, megjegyzes FROM termek WHERE termek = ?;", {key});
        if (q.next()) {
            SetComponent(q.value(0).toString());
            eMennyiseg->SetValue(q.value(1).toDouble());
            // A NULL process or remark is read as empty text, which Save turns back into NULL.
            SetProcess(q.value(2).toString());
            eMegjegyzes->setText(q.value(3).toString());
        }
    } else {
        SetComponent(component);
        eMennyiseg->SetValue(0);
    }
    TranslateForm(this);
}

void Tfrm_TorzsKonlap_Szerkeszt::SetComponent(const QString &code)
{
    // Code and displayed name are set together because Save writes the code; changing the field's
    // text alone would not change what is stored.
    m_component = code;
    eAlapanyag->setText(SelectNameByCode(code, "cikkszam"));
}

void Tfrm_TorzsKonlap_Szerkeszt::SetProcess(const QString &code)
{
    // An empty code means no process: the field is cleared without a lookup and Save stores NULL.
    m_process = code;
    eFolyamat->setText(code.isEmpty() ? QString() : SelectNameByCode(code, "gyartas_folyamat"));
}

int Tfrm_TorzsKonlap_Szerkeszt::Save()
{
    double quantity = 0;
    // Nothing is written unless the quantity passes both the check and the read.
    if (!eMennyiseg->CheckValue(this) || !eMennyiseg->ReadValue(quantity))
        return -1;
    try {
        if (m_key > 0) {
            // Neither the product nor the line number is in the statement, so an edited line keeps
            // its place in the list.
            MainConnection()->ExecBound(
                "UPDATE termek SET cikk = ?, db = ?, gyartas_folyamat = ?, megjegyzes = ? WHERE termek = ?;",
                {m_component, quantity, nullIfEmpty(m_process), nullIfEmpty(eMegjegyzes->text()), m_key});
            SavedKey = m_key;
        } else {
            // The line gets its number only now: a cancelled new line leaves no gap.
            SavedKey = AddSpecLine(m_product, m_component, quantity, m_process, eMegjegyzes->text());
            // AddSpecLine reports a refusal as -1, not as an exception. Throwing sends it down the
            // same path as a database error, with the product's name as the text.
            if (SavedKey == -1)
                throw std::runtime_error(SelectNameByCode(m_product, "cikkszam").toStdString());
        }
    } catch (const std::exception &e) {
        // The texts travel through the exception as UTF-8, so they are read back the same way to
        // keep the accented letters.
        ShowErrorBoxTr("Hiba a mentés közben\n" + QString::fromUtf8(e.what()), this);
        // Makes the OK handler see the failure, also when the exception came before SavedKey was
        // set in this attempt.
        SavedKey = -1;
    }
    return SavedKey;
}

int EditProductionSpecLine(const QString &product, int key)
{
    QString component;
    // Cancelling the article picker ends a new line here, before the editor opens. The same -1 is
    // returned when the editor is cancelled.
    if (key <= 0) {
        TCikk rec;
        component = PickArticle(QString(), rec, true, false);
        if (component.isEmpty())
            return -1;
    }
    Tfrm_TorzsKonlap_Szerkeszt f(product, key, component, QApplication::activeWindow());
    if (f.exec() != QDialog::Accepted)
        return -1;
    return f.SavedKey;
}

Tfrm_KonlapBetolt::Tfrm_KonlapBetolt(const QString &product, QWidget *parent) : QDialog(parent), m_product(product)
{
    setObjectName("frm_KonlapBetolt");
    setWindowTitle("Gyártási előírás betöltés: " +
                   SelectStr("SELECT cikkszam_nev FROM cikkszam WHERE cikkszam=" + VarToSqlStr(product) + ";"));
    auto *tb = new QToolBar(this);
    tb->setToolButtonStyle(Qt::ToolButtonTextOnly);
    tb->addAction(AddFormAction(this, "aMegnyit", "Megnyit", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { MegnyitClick(); }));
    tb->addAction(AddFormAction(this, "aSegitseg", "Segítség", QKeySequence(Qt::Key_F1), [this] { pSegitseg->show(); }));
    tb->addAction(AddFormAction(this, "aBetoltes", "Betöltés indítás", QKeySequence(Qt::Key_F3),
                                [this] { BetoltesClick(); }));
    tb->addAction(AddFormAction(this, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), [this] { reject(); }));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    pSegitseg = new QWidget(this);
    pSegitseg->setObjectName("pSegitseg");
    // This text describes the formats that LoadSpecLines accepts and has to change together with
    // its parser.
    auto *help = new QLabel(
        "Soronként egy tétel, a mezőket pontosvessző vagy tabulátor választja el.\n"
        "Három oszlop: alapanyag cikkszám; mennyiség; megjegyzés (elhagyható)\n"
        "Négy oszlop: késztermék cikkszám; alapanyag cikkszám; mennyiség; megjegyzés\n"
        "A mennyiségben tizedesvessző vagy tizedespont is állhat. Az üres sorok kimaradnak.",
        pSegitseg);
    help->setWordWrap(true);
    auto *closeHelp = new QPushButton("Bezár", pSegitseg);
    closeHelp->setObjectName("bSegitsegBezar");
    connect(closeHelp, &QPushButton::clicked, pSegitseg, &QWidget::hide);
    auto *hl = new QHBoxLayout(pSegitseg);
    hl->addWidget(help, 1);
    hl->addWidget(closeHelp, 0, Qt::AlignTop);
    pSegitseg->hide();
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(tb);
    lay->addWidget(pSegitseg);
    lay->addWidget(Memo1, 1);
    lay->addWidget(ProgressBar1);
    resize(700, 500);
    InstallFormPlacement(this, TFormPlacement::Bounds);
    TranslateForm(this);
}

void Tfrm_KonlapBetolt::MegnyitClick()
{
    const QString name = QFileDialog::getOpenFileName(this, "Gyártási előírás betöltés", QString(),
                                                      "Szöveges állományok (*.txt *.csv);;Minden file (*)");
    if (name.isEmpty())
        return;
    QFile f(name);
    // The file is read as UTF-8 and replaces the text in the window. Nothing goes to the database
    // yet, so the user can correct it before starting the load.
    if (f.open(QIODevice::ReadOnly))
        Memo1->setPlainText(QString::fromUtf8(f.readAll()));
}

void Tfrm_KonlapBetolt::BetoltesClick()
{
    if (!CheckNotReadOnly())
        return;
    // The answer sets how all lines are read. Taken as three columns, "P1;A2;3" would mean
    // component P1 with quantity A2, and the load would stop there because A2 is no number.
    const bool four = AskYesNo("A lista a késztermék cikkszámot is tartalmazza az első oszlopban? (négy oszlop)",
                               "Kérdés", this);
    // A range of 0 to 0 makes Qt show a busy bar, since LoadSpecLines reports no progress.
    // Afterwards 1 of 1 shows a full one.
    ProgressBar1->setRange(0, 0);
    const TSpecLoadResult r = LoadSpecLines(m_product, Memo1->toPlainText(), four);
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(1);
    const QString msg = SpecLoadMessage(r);
    // A load without skipped or bad lines shows no box; the full bar is its sign.
    if (!msg.isEmpty())
        ShowErrorBox(msg, this);
}

void LoadProductionSpecFromText(const QString &product)
{
    Tfrm_KonlapBetolt f(product, QApplication::activeWindow());
    f.exec();
}
