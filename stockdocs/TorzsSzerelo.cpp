/*
 * Lists the rows of szerelo, lets the user pick one and sets a mechanic's password. Editing goes
 * through EditMechanic, while the password bypasses the editor and is written straight to the
 * table by its own UPDATE. As in the other pickers, -1 stands for "no key" outside the form and a
 * null QVariant inside it.
 */
#include "stockdocs/TorzsSzerelo.h"
#include "common/FormHabits.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/Query.h"
#include "stockdocs/TorzsSzerelo_Szerkeszt.h"
#include <QAction>
#include <QToolBar>

Tfrm_TorzsSzerelo::Tfrm_TorzsSzerelo(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsSzerelo", "Szerelők", parent)
{
    TableName = "szerelo";
    KeyField = "szerelo";
    BaseCondition = "(1=1)";
    SearchColumns = "szerelo_kod;szerelo_nev;telefon";
    SortColumn = "szerelo_kod";
    CopyFollowsClick = false;
    ShowNeed = rnCanWrite;
    PickMode = pick;
    Columns = {{"szerelo_kod", "Kód", 20}, {"szerelo_nev", "Név", 40}, {"telefon", "Telefon", 40}};
    aMasol->setVisible(true);
    aMasol->setEnabled(true);
    aJelszo = AddFormAction(this, "aJelszo", "Jelszó megadás", QKeySequence(Qt::Key_F3), [this] { JelszoClick(); });
    ToolBar1->insertAction(SepElfogad, aJelszo);
    DBGrid1->addAction(aJelszo);
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT * FROM szerelo", "WHERE (1=1)", "ORDER BY szerelo_kod;"};
    BindDataSet(q);
    TranslateForm(this);
}

QVariant Tfrm_TorzsSzerelo::EditRecord(const QVariant &key)
{
    const int saved = EditMechanic(key.isNull() ? -1 : key.toInt());
    return saved == -1 ? QVariant() : QVariant(saved);
}

// The checks run from cheap to costly: a current row, then the right to write, then the prompt.
// Each failure or a cancel leaves before anything is stored.
void Tfrm_TorzsSzerelo::JelszoClick()
{
    if (!HasRow()) {
        ShowError(NoChooseRowText);
        return;
    }
    if (!CheckNeed(rnNotReadOnly))
        return;
    // The key is taken before the prompt opens, so the password goes to the row that was current
    // when the action started.
    const int key = CurrentKey().toInt();
    QString password;
    if (!InputStringEx("Jelszó", "Add meg a jelszavad", true, 1, 0, password))
        return;
    SetMechanicPassword(key, password);
    ShowInfoBoxTr("Jelszó beállítás kész.", this);
}

void SetMechanicPassword(int key, const QString &password)
{
    // Only the digest travels: the clear password never enters SQL text or the log.
    ExecSql("UPDATE szerelo SET jelszomd5 = " + VarToSqlStr(Md5Hex(password)) + " WHERE szerelo = " +
            QString::number(key) + ";");
}

int PickMechanicAndName(int current, bool pick, QString &name)
{
    Tfrm_TorzsSzerelo f(pick);
    if (!f.Run(current == -1 ? QVariant() : QVariant(current)) || !pick)
        return -1;
    // Reached only after a confirmed pick, which is why the caller's name stays as it was on
    // cancel or in maintenance mode.
    name = f.CurrentValue("szerelo_nev").toString();
    return f.CurrentKey().toInt();
}

int PickMechanic(int current, bool pick)
{
    QString name;
    return PickMechanicAndName(current, pick, name);
}
