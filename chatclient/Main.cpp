#include "chatclient/Main.h"
#include "common/AdatbazisNyit.h"
#include "common/Init.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include <QLabel>
#include <QTimer>

Tfrm_PalvoMain::Tfrm_PalvoMain(const QStringList &args, QWidget *parent) : QMainWindow(parent)
{
    setObjectName("frm_Main");
    setWindowTitle("Palvo");
    mySQLDatabase1 = new TMySQLDatabase(this);
    SetMainConnection(mySQLDatabase1);
    setCentralWidget(new QLabel(this));
    resize(300, 500);
    formCreate(args);
    if (StartFailed)
        QTimer::singleShot(300, this, &QWidget::close);
}

// TODO: login, tray presence, polling and conversations.
void Tfrm_PalvoMain::formCreate(const QStringList &args)
{
    int con = -1;
    for (const QString &a : args) {
        if (a.startsWith("con="))
            con = a.mid(4).toInt();
        else if (a.startsWith("felh="))
            UserName = a.mid(5);
    }
    if (con > 0 && !UserName.isEmpty()) {
        Beall.ConnectionNo = con;
        Beall.CurrentConnStr = DecodeConnectionEntry(IniReadString("Adatbazis", QString("ConStr%1").arg(con), ""));
    } else if (!ChooseStartConnection("Adatbázis választás", 100)) {
        StartFailed = true;
        return;
    }
    if (Beall.CurrentConnStr.isEmpty()) {
        QString entry;
        int number = -1;
        if (!ShowConnectionSetup(&entry, &number)) {
            StartFailed = true;
            return;
        }
        Beall.CurrentConnStr = entry;
        Beall.ConnectionNo = number;
    }
    try {
        TConnParams p;
        if (!ConnParamsFromEntry(Beall.CurrentConnStr, &p))
            throw EAppError("Hibás port");
        mySQLDatabase1->SetParams(p);
        mySQLDatabase1->Open();
    } catch (const EAppError &) {
        ShowErrorBox("Adatbázis megnyitás sikertelen");
        StartFailed = true;
        return;
    }
    const QString dbVersion = SelectStr("SELECT MAX(verzio) FROM verzio;");
    if (dbVersion != ProgramVersion) {
        ShowErrorBox("Eltérő verziók, hiba lehetséges, frissítse programját, adatbázisát\r\nadatbázis : " + dbVersion +
                     "\r\nprogram: " + ProgramVersion);
        StartFailed = true;
        return;
    }
    static_cast<QLabel *>(centralWidget())->setText("  " + UserName);
}
