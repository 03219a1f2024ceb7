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
    TApplication::SetExceptionHandler([](const QString &message) { ShowErrorBox(message); });
    // The program lives in the tray: it ends when the main form is closed, not with its last window.
    QApplication::setQuitOnLastWindowClosed(false);
    Tfrm_PalvoMain w(app.arguments().mid(1));
    QObject::connect(&w, &Tfrm_PalvoMain::Closed, &app, &QApplication::quit, Qt::QueuedConnection);
    if (!w.StartFailed)
        w.show();
    return app.exec();
}
