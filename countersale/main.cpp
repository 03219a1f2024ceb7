#include "common/FormHabits.h"
#include "common/Seged.h"
#include "countersale/Main.h"
#include "interfaces/Nuvec.h"
#include "platform/Application.h"
#include "platform/ToolkitLanguage.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Sorbel");
    InstallHungarianToolkit();
    InitSegedUnit();
    InstallWheelAsArrowKeys(&app);
    // Sorbel may share the online-invoice work folder with Tarnix: its files carry names of their own.
    NavHost.counterSale = true;
    Tfrm_SorbelMain w;
    if (w.StartFailed)
        return 1;
    w.show();
    return app.exec();
}
