#include "interfaces/Nuvec.h"

// TODO: the curl program and work-folder checks, the status timer.
void NavCheckCurlSetup() {}
