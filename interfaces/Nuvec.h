#pragma once

// Checks the curl and work-folder set-up of online invoicing at start-up.
void NavCheckCurlSetup();
