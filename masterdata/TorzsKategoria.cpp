/*
 * Lists the categories and keeps the articles in step with a changed code. For a new child,
 * Uj2Click leaves the current row's number in m_parent while the inherited UjClick runs, and
 * EditRecord passes it on to EditCategory.
 */
#include "masterdata/TorzsKategoria.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/KategoriaValaszt.h"
#include "masterdata/TorzsKategoria_Szerkeszt.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QToolBar>

Tfrm_TorzsKategoria::Tfrm_TorzsKategoria(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsKategoria", "Termék kategóriák", parent)
{
    TableName = "kategoria";
    KeyField = "kategoria";
    TextKey = true;
    ShowNeed = rnCanWrite;
    TranslatedMessages = true;
    PickMode = pick;
    SetUpCategoryList(*this, "darab2", DBMemo1);
    aUj2 = new QAction("Új gyermek", this);
    aUj2->setObjectName("aUj2");
    aUj2->setShortcut(QKeySequence(Qt::Key_F3));
    aUj2->setShortcutContext(Qt::WindowShortcut);
    addAction(aUj2);
    ToolBar1->insertAction(aSzerkeszt, aUj2);
    DBGrid1->addAction(aUj2);
    connect(aUj2, &QAction::triggered, this, [this] {
        LastAction = objectName() + ".aUj2";
        Uj2Click();
    });
    // aUj2 copies the state of aUj at each change, so code that hides or disables aUj need not
    // know about the second action.
    connect(aUj, &QAction::changed, aUj2, [this] {
        aUj2->setVisible(aUj->isVisible());
        aUj2->setEnabled(aUj->isEnabled());
    });
    TranslateForm(this);
}

void Tfrm_TorzsKategoria::Uj2Click()
{
    if (!HasRow()) {
        ShowError("Nincs sor kiválasztva.");
        return;
    }
    // UjClick takes no parent, so the member carries it. It is set back to 0 afterwards, or the
    // next plain new category would land under this one too.
    m_parent = CurrentValue("kat").toInt();
    UjClick();
    m_parent = 0;
}

QVariant Tfrm_TorzsKategoria::EditRecord(const QVariant &key)
{
    const QString old = key.toString();
    const QString saved = EditCategory(old, key.isNull() ? m_parent : 0);
    if (saved.isEmpty())
        return QVariant();
    // The articles follow a renamed code.
    if (!old.isEmpty() && saved != old)
        ExecSql("UPDATE cikkszam SET kategoria = " + VarToSqlStr(saved) + " WHERE kategoria = " + VarToSqlStr(old) +
                ";");
    return saved;
}

void Tfrm_TorzsKategoria::AfterChange() { ExecSql("CALL sp_kategoria_nev ();"); }

QString PickCategory(const QString &code, bool pick)
{
    Tfrm_TorzsKategoria f(pick);
    if (!f.Run(code.isEmpty() ? QVariant() : QVariant(code), loCaseInsensitive | loPartialKey) || !pick)
        return QString();
    return f.CurrentKey().toString();
}
