// "Mozgások betöltése": stock documents from another program's text file.
#include "mainwindow/Main.h"
#include "stockdocs/MozgBetolt.h"

void Tfrm_Main::buildMovementImportActions()
{
    handle("aMozgBetolt", [] { ShowMovementImport(); });
}
