#include "countersale/Main.h"
#include "common/AdatbazisNyit.h"
#include "common/Init.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include <QDir>
#include <QEvent>
#include <QLabel>
#include <QTimer>

Tfrm_SorbelMain::Tfrm_SorbelMain(QWidget *parent) : QMainWindow(parent)
{
    setObjectName("frm_Main");
    setWindowTitle("Sorbel " + ProgramVersion);
    mySQLDatabase1 = new TMySQLDatabase(this);
    SetMainConnection(mySQLDatabase1);
    setCentralWidget(new QLabel(this));
    resize(800, 600);
    formCreate();
}

// TODO: settings, owner record, login and the counter-sale window itself.
void Tfrm_SorbelMain::formCreate()
{
    QDir().mkpath(DataDir);
    StartFailed = !ChooseStartConnection("Tarnix adatbázis választás", 25);
    if (!StartFailed && Beall.CurrentConnStr.isEmpty()) {
        QString entry;
        int number = -1;
        StartFailed = !ShowConnectionSetup(&entry, &number);
        if (!StartFailed) {
            Beall.CurrentConnStr = entry;
            Beall.ConnectionNo = number;
        }
    }
    if (StartFailed)
        return;
    TConnParams p;
    try {
        if (!ConnParamsFromEntry(Beall.CurrentConnStr, &p))
            throw EAppError("Hibás port");
        mySQLDatabase1->SetParams(p);
        mySQLDatabase1->Open();
        static_cast<QLabel *>(centralWidget())->setText("  " + ExtractField(Beall.CurrentConnStr, 6));
    } catch (const EAppError &) {
        ShowErrorBox("Adatbázis megnyitás sikertelen");
        StartFailed = true;
    }
}

void Tfrm_SorbelMain::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    if (StartFailed && e->type() == QEvent::ActivationChange && isActiveWindow())
        QTimer::singleShot(0, this, &QWidget::close);
}
