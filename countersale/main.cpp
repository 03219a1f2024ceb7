#include "common/FormHabits.h"
#include "common/Seged.h"
#include "countersale/Main.h"
#include "interfaces/Nuvec.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/TorzsUzletkoto_Szerkeszt.h"
#include "platform/Application.h"
#include "platform/ToolkitLanguage.h"

int main(int argc, char **argv)
{
    TApplication app(argc, argv);
    QApplication::setApplicationName("Sorbel");
    SetApplicationTitle("Sorbel");
    InstallHungarianToolkit();
    InitSegedUnit();
    InstallWheelAsArrowKeys(&app);
    InstallNavTaxpayerQuery();
    Sorbel::Tfrm_Main w;
    if (w.StartFailed)
        return 1;
    // The sales-agent list and its edit dialog live beside the window for the whole run.
    Tfrm_TorzsUzletkoto agents(false);
    Tfrm_TorzsUzletkoto_Szerkeszt agentEdit;
    w.show();
    return app.exec();
}
