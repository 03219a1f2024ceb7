/*
 * Pairs the advance lines of an invoice with the advance invoices they settle, one modal dialog
 * per line. PickAdvanceInvoices drives it: a new dialog is filled by OpenFor, the user picks a
 * row, and the chosen key is written to szla_sor. In the dialog QryEloleg holds the line being
 * matched and Qry the candidates with the same ugyfel. OpenFor has to run before the dialog is
 * shown, since the constructor only prepares the queries.
 */
#include "interfaces/ElolegKeres.h"
#include "interfaces/Nuvec.h"

#include "common/FormHabits.h"
#include "common/ThemeDBGrid.h"
#include "common/KozosDB.h"
#include "platform/dataset/Query.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QVBoxLayout>

Tfrm_ElolegKeres::Tfrm_ElolegKeres(QWidget *parent)
    : TTorzsLista("frm_ElolegKeres", QString::fromUtf8("Eredeti előlegszámla kiválasztás"), parent)
{
    setFont(QFont("Tahoma", font().pointSize()));
    PickMode = true;
    // The list is for choosing only, which fits EditRecord returning an empty value.
    HasNew = HasEdit = HasDelete = false;
    KeyField = "szla";
    SearchColumns = "szlastr;cikkszam_nev";
    SortColumn = "szlastr";
    Columns = {{"szlastr", QString::fromUtf8("Számlaszám"), 15}, {"dat_kiadva", QString::fromUtf8("Dátum"), 15},
               {"sor", "Sor", 10}, {"cikkszam_nev", QString::fromUtf8("Előleg"), 30},
               {"db", QString::fromUtf8("Mennyiség"), 15}, {"egysar", QString::fromUtf8("Egységár"), 15}};
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{"SELECT * FROM vw_nuvecelolegkeres", "WHERE (1=1)", "ORDER BY 1, 2;"};
    BindDataSet(Qry);
    QryEloleg = new TQuery(this);
    QryEloleg->setObjectName("QryEloleg");
    QryEloleg->SQL = QStringList{"SELECT * FROM vw_nuveceloleg", "WHERE szla = :pszla", "ORDER BY 1;"};

    aElfogad->setText("Rendben");
    aBezar->setText(QString::fromUtf8("Mégsem"));
    for (QAction *a : {aUj, aSzerkeszt, aTorol, aKeres, aMasol})
        ToolBar1->removeAction(a);
    SepElfogad->setVisible(false);
    // The exports stay unbound for now.
    aExcel = AddFormAction(this, "aExcel", "Excelbe...", QKeySequence(Qt::CTRL | Qt::Key_W), [] {});
    aHtml = AddFormAction(this, "aHtml", "HTML export", QKeySequence(Qt::CTRL | Qt::Key_H), [] {});
    // actions() returns a copy of the list, so the loop can remove from the grid while walking it.
    // The grid then gets just the five entries added below.
    for (QAction *a : DBGrid1->actions())
        DBGrid1->removeAction(a);
    auto *sep = new QAction(this);
    sep->setSeparator(true);
    DBGrid1->addActions({aElfogad, aBezar, sep, aExcel, aHtml});

    GroupBox1 = new QGroupBox(QString::fromUtf8("Előleg sor"), this);
    GroupBox1->setObjectName("GroupBox1");
    auto *gl = new QHBoxLayout(GroupBox1);
    // Takes the pointer by reference and so sets the member itself. The stretches 1, 4, 2 and 2
    // add up to 9, which gives the name field about four ninths of the width.
    auto field = [&](QLineEdit *&e, const char *name, const QString &caption, int stretch) {
        auto *f = new QFormLayout;
        e = new QLineEdit(GroupBox1);
        e->setObjectName(name);
        e->setReadOnly(true);
        f->addRow(caption, e);
        gl->addLayout(f, stretch);
    };
    field(eSor, "eSor", "Sor", 1);
    field(eMegnevezes, "eMegnevezes", QString::fromUtf8("Megnevezés"), 4);
    field(eMennyiseg, "eMennyiseg", QString::fromUtf8("Mennyiség"), 2);
    field(eEgysar, "eEgysar", QString::fromUtf8("Egységár"), 2);
    MainLayout->insertWidget(2, GroupBox1);
    resize(760, 460);
}

// The settling line is opened first because its ugyfel value makes the filter of the candidate
// list.
void Tfrm_ElolegKeres::OpenFor(int invoice)
{
    QryEloleg->Close();
    QryEloleg->ParamByName("pszla").SetValue(invoice);
    QryEloleg->Open();
    // Has to come before the DisplayText calls below, which read the quantity and the price as
    // formatted text.
    SetFloatDisplayFormats(*QryEloleg, false);
    eSor->setText(QryEloleg->FieldByName("sor")->AsString());
    eMegnevezes->setText(QryEloleg->FieldByName("cikkszam_nev")->AsString());
    eMennyiseg->setText(QryEloleg->FieldByName("db")->DisplayText());
    eEgysar->setText(QryEloleg->FieldByName("egysar")->DisplayText());
    // Set before OpenList so that the list opens filtered; ugyfel 12 gives "(ugyfel = 12)".
    BaseCondition = "(ugyfel = " + QString::number(QryEloleg->FieldByName("ugyfel")->AsInteger()) + ")";
    OpenList(QVariant());
    SetFloatDisplayFormats(*Qry, false);
}

void Tfrm_ElolegKeres::ElfogadClick()
{
    // An empty list, or a row without an invoice, chooses nothing.
    if (!Qry->Active() || Qry->IsEmpty() || Qry->FieldByName("szla")->AsInteger() == 0)
        return;
    accept();
}

bool PickAdvanceInvoices(int invoice)
{
    const QString key = QString::number(invoice);
    // Counted once, as the upper limit of dialogs to show.
    const int n = SelectInt("SELECT COUNT(*) FROM vw_nuveceloleg WHERE szla = " + key + ";");
    for (int i = 0; i < n; ++i) {
        // A new dialog per round reads the view again and takes its first line. Moving on to the
        // next line therefore depends on the update below changing which line comes first.
        Tfrm_ElolegKeres dialog;
        dialog.OpenFor(invoice);
        // Running out of lines early is no failure: the function still returns true.
        if (dialog.QryEloleg->IsEmpty())
            break;
        // Cancelling ends the whole series; lines updated in earlier rounds are not reset here.
        if (dialog.exec() != QDialog::Accepted)
            return false;
        // The dialog is closed but still exists, so both queries stand on the rows the user saw.
        // The invoice key and sor together select the line to update.
        ExecSql("UPDATE szla_sor SET elolegszla = " + QString::number(dialog.Qry->FieldByName("szla")->AsInteger()) +
                " WHERE (szla = " + key + ") AND (sor = " +
                QString::number(dialog.QryEloleg->FieldByName("sor")->AsInteger()) + ");");
        dialog.Qry->Close();
    }
    return true;
}
