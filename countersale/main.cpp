#include "common/FormHabits.h"
#include "common/Seged.h"
#include "countersale/Main.h"
#include "platform/Application.h"
#include "platform/ToolkitLanguage.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Sorbel");
    InstallHungarianToolkit();
    InitSegedUnit();
    InstallWheelAsArrowKeys(&app);
    Tfrm_SorbelMain w;
    if (w.StartFailed)
        return 1;
    w.show();
    return app.exec();
}
