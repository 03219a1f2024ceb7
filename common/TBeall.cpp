/*
 * Holds the one definition of each program-wide variable the header declares.
 */
#include "common/TBeall.h"

TBeall Beall;
QString LastAction;
QString LastSql;
