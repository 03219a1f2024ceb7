/*
 * Moves all articles of one VAT rate to another. ShowVatRates checks the user's rights, fills the
 * window through OpenData and runs it; the button calls SetRate, which has ReadVatRateChange turn
 * the two typed texts into numbers, makes the change in the database and calls OpenData again. The
 * rate list and the grid are therefore read afresh after each change, and the program is then told
 * through a hook, if one is set, that the articles have changed.
 */
#include "invoicing/Afakulcs.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/NumberEdit.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

std::function<void()> VatRatesArticlesChanged;
std::function<void(const QString &page)> VatRatesHelp;

namespace {
// Deleted articles count here too, while the grid counts only those with torolve='N', so the list
// can offer a rate that the grid does not show. SetRate also works on both kinds.
const char *const RatesInUse = "SELECT DISTINCT afakulcs FROM cikkszam ORDER BY 1;";

// Accepts 0 up to but not including 100: "0" is a valid rate, "-5" and "100" are refused. On
// failure rate is left untouched, so a 0 in TVatRateChange means nothing until Error has been
// found empty.
bool readRate(const QString &text, double &rate)
{
    double v = 0;
    if (!ReadNumberText(text.trimmed(), v) || v < 0 || v >= 100)
        return false;
    rate = v;
    return true;
}

QString sqlNumber(double v) { return FloatToStrSep(u'.', v); }
} // namespace

// The tests run in order and the first one that fails sets the message. The rates are compared as
// numbers, not as texts, so "5" and "05" count as the same rate.
TVatRateChange ReadVatRateChange(const QString &currentText, const QString &newText)
{
    TVatRateChange c;
    if (!readRate(currentText, c.Current))
        c.Error = QStringLiteral("A jelenlegi áfa kulcs nem olvasható: \"%1\"").arg(currentText.trimmed());
    else if (!readRate(newText, c.New))
        c.Error = QStringLiteral("Az új áfa kulcs nem olvasható: \"%1\"").arg(newText.trimmed());
    else if (c.Current == c.New)
        c.Error = QStringLiteral("Az új áfa kulcs megegyezik a jelenlegivel.");
    return c;
}

Tfrm_Afakulcs::Tfrm_Afakulcs(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Afakulcs");
    setWindowTitle("Áfa kulcsok kezelése");
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT", " afakulcs,", " COUNT(*) AS mennyi", "FROM cikkszam", "WHERE torolve='N'",
                           "GROUP BY afakulcs", "ORDER BY 1;"};

    auto *lJelenlegi = new QLabel("Jelenlegi áfa kulcs", this);
    cbJelenlegi = new QComboBox(this);
    cbJelenlegi->setObjectName("cbJelenlegi");
    // Since any text can be typed here, SetRate must not assume that the rate comes from the list.
    cbJelenlegi->setEditable(true);
    lblNyil = new QLabel("===>>>", this);
    lblNyil->setObjectName("lblNyil");
    auto *lUj = new QLabel("Új áfa kulcs", this);
    eUj = new QLineEdit(this);
    eUj->setObjectName("eUj");
    auto *rates = new QGridLayout;
    rates->addWidget(lJelenlegi, 0, 0);
    rates->addWidget(lUj, 0, 2);
    rates->addWidget(cbJelenlegi, 1, 0);
    rates->addWidget(lblNyil, 1, 1);
    rates->addWidget(eUj, 1, 2);

    rgModszer = new QGroupBox("Módszer", this);
    rgModszer->setObjectName("rgModszer");
    rbNetto = new QRadioButton("Nettó ár marad (bruttó ár változni fog)", rgModszer);
    rbNetto->setObjectName("rbNetto");
    rbBrutto = new QRadioButton("Bruttó ár marad (nettó ár csökkenni, vagy növekedni fog)", rgModszer);
    rbBrutto->setObjectName("rbBrutto");
    rbNetto->setChecked(true);
    auto *ml = new QVBoxLayout(rgModszer);
    ml->addWidget(rbNetto);
    ml->addWidget(rbBrutto);

    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setModel(new TDataSetModel(Qry, DBGrid1));
    DBGrid1->setMinimumHeight(160);

    bBeallit = new QPushButton("Áfa kulcs beállítása", this);
    bBeallit->setObjectName("bBeallit");
    bBezar = new QPushButton("Bezár", this);
    bBezar->setObjectName("bBezar");
    bSugo = new QPushButton("Súgó", this);
    bSugo->setObjectName("bSugo");
    // Push buttons in a QDialog are auto-default, so Enter in eUj could press one of them.
    // Changing the rate of many articles should take a deliberate click.
    for (QPushButton *b : {bBeallit, bBezar, bSugo})
        b->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(bBeallit);
    buttons->addStretch(1);
    buttons->addWidget(bSugo);
    buttons->addWidget(bBezar);

    auto *top = new QVBoxLayout(this);
    top->addLayout(rates);
    top->addWidget(rgModszer);
    top->addWidget(DBGrid1, 1);
    top->addLayout(buttons);

    connect(bBeallit, &QPushButton::clicked, this, &Tfrm_Afakulcs::SetRate);
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);
    connect(bSugo, &QPushButton::clicked, this, [] {
        if (VatRatesHelp)
            VatRatesHelp(QStringLiteral("gyik.php?gyik=18"));
    });
    InstallDialogHabits(this, TFormPlacement::Position);
    TranslateForm(this);
}

void Tfrm_Afakulcs::OpenData()
{
    FillComboBox(cbJelenlegi, QString::fromLatin1(RatesInUse));
    // Closing first makes Open run the query again. The column titles are set on the fields after
    // that, and the model is refreshed last so that the grid picks up both rows and titles.
    Qry->Close();
    Qry->Open();
    if (TField *f = Qry->FindField("afakulcs"))
        f->DisplayLabel = QStringLiteral("áfakulcs");
    if (TField *f = Qry->FindField("mennyi"))
        f->DisplayLabel = QStringLiteral("előfordulás");
    if (auto *m = qobject_cast<TDataSetModel *>(DBGrid1->model()))
        m->Refresh();
}

bool Tfrm_Afakulcs::SetRate()
{
    // ShowVatRates makes the same checks, but SetRate is public and can be called on a window that
    // was opened without them.
    if (!CheckNotReadOnly() || !CheckRight(Beall.UserRights.IsAdmin))
        return false;
    const TVatRateChange c = ReadVatRateChange(cbJelenlegi->currentText(), eUj->text());
    if (!c.Error.isEmpty()) {
        ShowErrorBox(c.Error, this);
        return false;
    }
    const QString current = sqlNumber(c.Current), next = sqlNumber(c.New);
    // Without this test a mistyped current rate would update no row and still look like a success.
    if (SelectInt("SELECT COUNT(*) FROM cikkszam WHERE afakulcs=" + current + ";") == 0) {
        ShowErrorBox(QStringLiteral("Nincs cikk ezzel az áfa kulccsal: %1").arg(cbJelenlegi->currentText().trimmed()),
                     this);
        return false;
    }
    Qry->Close();
    // For fixed net prices writing the rate is enough: net 1000 is gross 1270 at 27 % and 1050 at
    // 5 %. For fixed gross prices the net ones must move, 1270 at 5 % being about 1209.52 net, so
    // a stored procedure does it, taking the old rate first and the new one second.
    if (rbNetto->isChecked())
        ExecSql("UPDATE cikkszam SET afakulcs=" + next + " WHERE afakulcs=" + current + ";");
    else
        ExecSql("CALL sp_afabeallit(" + current + "," + next + ");");
    OpenData();
    if (VatRatesArticlesChanged)
        VatRatesArticlesChanged();
    return true;
}

// The rights are checked before the window is built, so a refused user does not see it and no
// query is run for it.
void ShowVatRates()
{
    if (!CheckNotReadOnly() || !CheckRight(Beall.UserRights.IsAdmin))
        return;
    Tfrm_Afakulcs f;
    f.OpenData();
    f.exec();
}
