/*
 * Lists the rows of table naplo in a read-only grid, with actions to print the list, delete old
 * rows and close. ShowLoginLog checks the right, then OpenList opens the table and setUpColumns
 * fits the columns to its fields, all before the dialog is shown. The constructor only builds the
 * widgets and leaves the table closed, so OpenList has to be called before exec. Deleting goes
 * straight to the server by SQL, after which the table is opened anew through the same path.
 */
#include "common/Naplo.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Login.h"
#include "common/NyomValaszt.h"
#include "common/ScreenFit.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "common/rptGridPrint.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

Tfrm_Naplo::Tfrm_Naplo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Naplo");
    setWindowTitle("Belépési napló");
    setSizeGripEnabled(true);

    TblNaplo = new TTable(this);
    TblNaplo->setObjectName("TblNaplo");
    TblNaplo->TableName = "naplo";
    TblNaplo->KeyField = "naplo";
    TblNaplo->OrderBy = "naplo";
    DsNaplo = new TDataSetModel(TblNaplo, this);

    auto *title = new QLabel("Belépési napló", this);
    title->setObjectName("Panel1");
    QFont tf = title->font();
    tf.setBold(true);
    title->setFont(tf);

    DBGrid1 = new TThemeDBGrid(this);
    DBGrid1->setObjectName("DBGrid1");
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setModel(DsNaplo);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(2, 2, 2, 2);
    lay->addWidget(title);
    lay->addWidget(DBGrid1, 1);

    auto makeAction = [this](QAction *&a, const char *name, const QString &caption, const QKeySequence &key,
                             void (Tfrm_Naplo::*handler)()) {
        // The action must be assigned before the connect below, since the lambda copies the
        // pointer as it is at that moment. The name is put in LastAction before the handler runs,
        // for example "frm_Naplo.aNyomtat".
        a = new QAction(caption, this);
        a->setObjectName(name);
        a->setShortcut(key);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, a, handler] {
            LastAction = objectName() + "." + a->objectName();
            (this->*handler)();
        });
    };
    makeAction(aNyomtat, "aNyomtat", "Nyomtat", QKeySequence(Qt::CTRL | Qt::Key_P), &Tfrm_Naplo::NyomtatClick);
    makeAction(aRegiTorol, "aRegiTorol", "Régiek törlése", QKeySequence(Qt::CTRL | Qt::Key_Delete),
               &Tfrm_Naplo::RegiTorolClick);
    aRegiTorol->setToolTip("30 napnál régebbi bejegyzések törlése");
    makeAction(aBezar, "aBezar", "Bezár", QKeySequence(Qt::Key_Escape), &Tfrm_Naplo::reject);
    // The context menu is made of the actions added to the dialog, so makeAction fills it too.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    ApplyFormFont(this);
    TranslateForm(this);
    resize(640, 440);
}

void Tfrm_Naplo::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centred on the desktop.
    if (const QScreen *s = QGuiApplication::primaryScreen()) {
        // The frame counts in the geometry only once the window is shown, hence after the base
        // call. OpenList has already widened the window by then, so the final size is centred.
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void Tfrm_Naplo::setUpColumns()
{
    // The two lists run in parallel: "rogzitve" is at position 2 and takes the third label. A
    // field not listed here is hidden, so a new column of the table stays out of sight until it is
    // added to both.
    const QStringList shown{"naplo", "felhasznalo", "rogzitve", "host", "sikeres"};
    const QStringList labels{"Sorszám", "Felhasználó", "Rögzítve", "Kiszolgáló", "sikeres"};
    for (int i = 0; i < TblNaplo->FieldCount(); ++i) {
        TField *f = TblNaplo->Fields(i);
        const int at = shown.indexOf(f->FieldName);
        f->Visible = at >= 0;
        if (at >= 0)
            f->DisplayLabel = TranslateText(labels.at(at));
    }
    DsNaplo->Refresh();
    // Shown in this order whatever the table's own column order.
    QHeaderView *h = DBGrid1->horizontalHeader();
    for (int v = 0; v < shown.size(); ++v) {
        const int logical = DsNaplo->ColumnOf(shown.at(v));
        // Going from left to right, each move takes a column from further right, so the places
        // already filled are not disturbed.
        if (logical >= 0 && h->visualIndex(logical) != v)
            h->moveSection(h->visualIndex(logical), v);
    }
    // Every column shows its title and its texts whole (the time with its seconds).
    int total = 0;
    for (const QString &field : shown) {
        const int logical = DsNaplo->ColumnOf(field);
        if (logical < 0)
            continue;
        const int w = ContentWidth(DBGrid1, logical);
        DBGrid1->setColumnWidth(logical, w);
        total += w;
    }
    // The indicator, the scroll bar and the frame.
    WidenWindowForGrid(this, DBGrid1, total + 45);
}

void Tfrm_Naplo::OpenList()
{
    TblNaplo->Open();
    setUpColumns();
}

void Tfrm_Naplo::NyomtatClick()
{
    // A local copy: the printer chosen in the dialog serves this one report and is not written
    // back to the settings.
    QString printer = Beall.WorkstationSettings.OtherPrinter;
    const int mode = ChoosePrintMode(printer, false);
    if (mode == pmCancel)
        return;
    if (mode == pmCsv) {
        // The delimited export dialog is not part of this program yet.
        ShowInfoBox("Az Excelbe (CSV) exportálás itt nem érhető el.");
        return;
    }
    TqrGridPrint report(DBGrid1, true, QString(), QString(), QString(), QString(), 9, windowTitle());
    report.PrinterName = PrinterForReport(printer);
    if (mode == pmPrint)
        report.Print();
    else
        report.Preview();
}

void Tfrm_Naplo::RegiTorolClick()
{
    // Checked before the SQL, so a read-only user deletes nothing.
    if (!CheckNotReadOnly())
        return;
    // Counted on the server's own record time, not the workstation's date.
    ExecSql("DELETE FROM naplo WHERE rogzitve < NOW() - INTERVAL 30 DAY;");
    // The grid still holds the deleted rows, so the table is read again and the column widths are
    // measured anew.
    TblNaplo->Close();
    OpenList();
}

void ShowLoginLog()
{
    if (!CheckAdminRight())
        return;
    Tfrm_Naplo f;
    f.OpenList();
    f.exec();
}
