#include "common/FormHabits.h"
#include "common/Seged.h"
#include "common/StrLista.h"
#include "interfaces/Nuvec.h"
#include "mainwindow/Main.h"
#include "platform/Application.h"
#include "platform/ToolkitLanguage.h"
#include "stockdocs/Mozgas.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Tarnix");
    SetApplicationTitle("Tarnix");
    InstallHungarianToolkit();
    InitSegedUnit();
    InstallWheelAsArrowKeys(&app);
    FillMessageList();
    InstallMovementEditor();
    InstallNavTaxpayerQuery();
    // The window's lists are read on a worker thread: typing and clicking never wait for the server.
    Tfrm_Main::AsyncLists = true;
    Tfrm_Main w;
    QObject::connect(&w, &Tfrm_Main::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    if (!w.StartFailed)
        w.show();
    return app.exec();
}
