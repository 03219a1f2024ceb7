#include "chatclient/Main.h"
#include "common/Seged.h"
#include "platform/Application.h"
#include "platform/ToolkitLanguage.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Palvo");
    InstallHungarianToolkit();
    InitSegedUnit();
    Tfrm_PalvoMain w(app.arguments().mid(1));
    if (!w.StartFailed)
        w.show();
    QObject::connect(&w, &QObject::destroyed, &app, &QApplication::quit);
    QApplication::setQuitOnLastWindowClosed(true);
    if (w.StartFailed)
        return 1;
    return app.exec();
}
