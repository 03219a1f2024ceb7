#include "masterdata/SokCim.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/SokCim_Szerkeszt.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace {
// The search box would take Ctrl+Insert as its copy key; here it adds the head office address.
class TLetShortcutThrough : public QObject {
public:
    TLetShortcutThrough(const QKeySequence &key, QObject *parent) : QObject(parent), m_key(key) {}
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() != QEvent::ShortcutOverride)
            return false;
        auto *k = static_cast<QKeyEvent *>(e);
        return QKeySequence(k->keyCombination()) == m_key;
    }

private:
    QKeySequence m_key;
};
} // namespace

Tfrm_SokCim::Tfrm_SokCim(int customer, bool pick, QWidget *parent)
    : TTorzsLista("frm_SokCim", "További szállítási címek", parent), m_customer(customer)
{
    TableName = "ugyfel_cim";
    KeyField = "ugyfel_cim";
    BaseCondition = "(ugyfel = " + QString::number(customer) + ")";
    SearchColumns = "nev;cimstr;emil;mukengszam;gln";
    SearchWholeText = true;
    SearchLiteral = true;
    SortColumn = "nev";
    // The dialog itself keeps a read-only user from saving; deleting is refused here.
    RightsNew = RightsEdit = rnNone;
    RightsDelete = rnNotReadOnly;
    PickMode = pick;
    Columns = {{"nev", "Név", 20}, {"cimstr", "Cím", 25}, {"emil", "Email", 20},
               {"mukengszam", "Műk.eng.szám", 15}, {"gln", "GLN", 20}};
    ColumnMargin = 44;

    aUj->setText("Új");
    aUj->setToolTip("Új");
    aTorol->setToolTip("Töröl");
    aElfogad->setToolTip("Elfogad");
    aMasol->setVisible(true);
    aMasol->setEnabled(true);
    aKeres->setVisible(false);
    aKeres->setEnabled(false);
    DBGrid1->removeAction(aKeres);
    aUjHozza = AddFormAction(this, "aUjHozza", "Központ hozzáad", QKeySequence(Qt::CTRL | Qt::Key_Insert),
                             [this] { UjHozzaClick(); });
    aUjHozza->setToolTip("Hozzáadni a központ címét");
    auto *uj = new QMenu(this);
    uj->setObjectName("pmUj");
    uj->addAction(aUj);
    uj->addAction(aUjHozza);
    if (auto *b = qobject_cast<QToolButton *>(ToolBar1->widgetForAction(aUj))) {
        b->setMenu(uj);
        b->setPopupMode(QToolButton::MenuButtonPopup);
    }

    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM vw_ugyfel_cim", "WHERE " + BaseCondition, "ORDER BY nev;"};
    BindDataSet(q);
    connect(q, &TDataSet::AfterOpen, this, &Tfrm_SokCim::showCustomerName);
    Edit1->installEventFilter(new TLetShortcutThrough(aUjHozza->shortcut(), Edit1));
    TranslateForm(this);
}

void Tfrm_SokCim::showCustomerName()
{
    const QString name = Qry->IsEmpty() ? SelectNameById(m_customer, "ugyfel")
                                        : Qry->FieldByName("ugyfel_nev")->AsString();
    Panel1->setText(name + "  ");
}

QVariant Tfrm_SokCim::EditRecord(const QVariant &key)
{
    const int saved = EditShippingAddress(m_customer, key.isNull() ? -1 : key.toInt());
    return saved > 0 ? QVariant(saved) : QVariant();
}

void Tfrm_SokCim::UjHozzaClick()
{
    if (!CheckNeed(rnNotReadOnly))
        return;
    // The server numbers the copy under a lock on the customer.
    ExecSql("CALL sp_ugyfel_cim_kozpont(" + QString::number(m_customer) + ");");
    Reload(SelectInt("SELECT MAX(ugyfel_cim) FROM ugyfel_cim WHERE ugyfel = " + QString::number(m_customer) + ";"));
}

void Tfrm_SokCim::ElfogadClick()
{
    if (!PickMode)
        return;
    // An empty list closes with no address (0) once the user has been told.
    if (!HasRow())
        ShowError(NoChooseRowText);
    accept();
}

int PickShippingAddress(int customer, bool pick)
{
    Tfrm_SokCim f(customer, pick);
    if (!f.Run(QVariant()))
        return -1;
    return f.HasRow() ? f.CurrentKey().toInt() : 0;
}
