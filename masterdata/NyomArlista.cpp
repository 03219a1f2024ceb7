/*
 * Asks which articles a price list shall cover and how it shall look, then passes the answers to
 * one of three print functions. ShowPriceListPrint builds the dialog, fills the range boxes and
 * runs it; the OK click leads to PrintList, which takes the answers from Choice and selects the
 * function by Layout. The radio button ids, numbered from 0 in the order of the captions, are
 * themselves the values passed on, so reordering captions changes what is printed.
 */
#include "masterdata/NyomArlista.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/TBeall.h"
#include "masterdata/rptArlista2.h"
#include "masterdata/rptArlista3.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// The box is editable so that a range limit need not be a listed value, and NoInsert keeps typed
// limits out of the list.
QComboBox *rangeBox(QWidget *parent, const char *name)
{
    auto *b = new QComboBox(parent);
    b->setObjectName(name);
    b->setEditable(true);
    b->setInsertPolicy(QComboBox::NoInsert);
    b->setMinimumWidth(140);
    return b;
}

// A titled group of radio buttons in the given number of columns; the first is checked.
QButtonGroup *radioGroup(QWidget *parent, QGroupBox *&box, const char *name, const QString &title,
                         const QStringList &items, int columns)
{
    box = new QGroupBox(title, parent);
    box->setObjectName(name);
    auto *grid = new QGridLayout(box);
    auto *group = new QButtonGroup(box);
    group->setObjectName(QString::fromLatin1(name) + "Group");
    // Rounded up, and the buttons run down the columns: 10 items in 4 columns give (10 + 3) / 4 =
    // 3 rows, so item 4 stands in row 1, column 1, and item 9 alone in the last column.
    const int rows = (int(items.size()) + columns - 1) / columns;
    for (int i = 0; i < items.size(); ++i) {
        auto *r = new QRadioButton(items[i], box);
        r->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        // The id equals the index in items, so checkedId gives the index directly.
        group->addButton(r, i);
        grid->addWidget(r, i % rows, i / rows);
    }
    // Needs at least one item. With one button checked from the start, checkedId does not give -1.
    group->button(0)->setChecked(true);
    return group;
}
} // namespace

Tfrm_NyomArlista::Tfrm_NyomArlista(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_NyomArlista");
    setWindowTitle("Árlista nyomtatás");
    auto *main = new QVBoxLayout(this);

    auto *ranges = new QHBoxLayout;
    // The box pointers are references, so the helper sets the dialog's members themselves.
    auto rangeGroup = [this, ranges](const char *name, const QString &title, QComboBox *&first, QComboBox *&last,
                                     const char *firstName, const char *lastName) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(name);
        auto *l = new QVBoxLayout(box);
        first = rangeBox(box, firstName);
        last = rangeBox(box, lastName);
        l->addWidget(first);
        l->addWidget(last);
        ranges->addWidget(box);
    };
    rangeGroup("gbKategoriak", "Kategóriák", cbKategoria1, cbKategoria2, "cbKategoria1", "cbKategoria2");
    rangeGroup("gbMarkak", "Márkák", cbMarka1, cbMarka2, "cbMarka1", "cbMarka2");
    main->addLayout(ranges);

    QGroupBox *box = nullptr;
    auto *choices = new QHBoxLayout;
    rgCsoportositas = radioGroup(this, box, "rgCsoportositas", "Csoportosítás",
                                 {"Nincs", "Kategóriánként", "Márkánként"}, 1);
    choices->addWidget(box);
    QStringList levels;
    // The captions run from "1." to "10." but the ids from 0 to 9, so choosing "3." passes on
    // level 2.
    for (int i = 1; i <= 10; ++i)
        levels << QStringLiteral("%1.").arg(i);
    rgArkategoria = radioGroup(this, gbArkategoria, "rgArkategoria", "Árkategória", levels, 4);
    // The group is built even when the module is off and is then merely hidden, so rgArkategoria
    // is valid in either case.
    gbArkategoria->setVisible(Beall.Modules.PriceCategories);
    choices->addWidget(gbArkategoria);
    rgOszlopok = radioGroup(this, box, "rgOszlopok", "Oszlopok száma", {"1 oszlopos", "2 oszlopos", "4 oszlopos"}, 1);
    choices->addWidget(box);
    main->addLayout(choices);

    cbKep = new QCheckBox("Képet is nyomtat", this);
    cbKep->setObjectName("cbKep");
    main->addWidget(cbKep);

    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    connect(bOK, &QPushButton::clicked, this, &Tfrm_NyomArlista::PrintList);
    main->addLayout(OkCancelRow(bOK, bMegsem));

    // A change of layout toggles two buttons, one off and one on; the test lets only the second
    // through.
    connect(rgOszlopok, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            layoutChanged();
    });
    // The first button was checked before the connection existed, so the starting state is set by
    // hand.
    layoutChanged();
    InstallDialogHabits(this, TFormPlacement::Position);
    TranslateForm(this);
}

void Tfrm_NyomArlista::FillLists()
{
    const struct {
        QComboBox *box;
        const char *sql;
    } lists[] = {{cbKategoria1, "SELECT DISTINCT kategoria FROM cikkszam ORDER BY kategoria;"},
                 {cbKategoria2, "SELECT DISTINCT kategoria FROM cikkszam ORDER BY kategoria;"},
                 {cbMarka1, "SELECT DISTINCT marka FROM cikkszam ORDER BY marka;"},
                 {cbMarka2, "SELECT DISTINCT marka FROM cikkszam ORDER BY marka;"}};
    // The edit text is cleared after filling, so each limit starts empty and not at a listed
    // value, which Choice would pass on as a limit.
    for (const auto &l : lists) {
        FillComboBox(l.box, QString::fromLatin1(l.sql));
        l.box->setEditText(QString());
    }
}

void Tfrm_NyomArlista::layoutChanged()
{
    // only the one-column list prints pictures
    cbKep->setEnabled(Layout() == 0);
}

// 0, 1 and 2 mean one, two and four columns.
int Tfrm_NyomArlista::Layout() const { return rgOszlopok->checkedId(); }

TPriceListChoice Tfrm_NyomArlista::Choice() const
{
    TPriceListChoice c;
    c.FirstCategory = cbKategoria1->currentText();
    c.LastCategory = cbKategoria2->currentText();
    c.FirstBrand = cbMarka1->currentText();
    c.LastBrand = cbMarka2->currentText();
    c.Grouping = rgCsoportositas->checkedId();
    // With the module off the level is fixed at 0, whatever the hidden group holds.
    c.Level = Beall.Modules.PriceCategories ? rgArkategoria->checkedId() : 0;
    // Disabling cbKep does not remove its tick, so the layout is tested here as well: a tick set
    // before changing to two columns has no effect.
    c.Pictures = Layout() == 0 && cbKep->isChecked();
    return c;
}

// Only the single-column function takes Pictures. In all three calls Level comes before Grouping
// and LastBrand stands last, apart from the other limits, so mind the order when changing a call.
void Tfrm_NyomArlista::PrintList()
{
    const TPriceListChoice c = Choice();
    switch (Layout()) {
    case 1:
        PrintPriceListTwoColumns(c.FirstCategory, c.LastCategory, c.FirstBrand, c.Level, c.Grouping, c.LastBrand);
        break;
    case 2:
        PrintPriceListFourColumns(c.FirstCategory, c.LastCategory, c.FirstBrand, c.Level, c.Grouping, c.LastBrand);
        break;
    default:
        PrintPriceListSingle(c.FirstCategory, c.LastCategory, c.FirstBrand, c.Pictures, c.Level, c.Grouping,
                             c.LastBrand);
        break;
    }
}

// FillLists must run before exec, or the range boxes would offer nothing. The result of exec is
// not needed, as printing starts from the OK click.
void ShowPriceListPrint()
{
    Tfrm_NyomArlista dlg;
    dlg.FillLists();
    dlg.exec();
}
