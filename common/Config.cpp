#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/TBeall.h"
#include <QSqlRecord>

namespace {
bool sw(const QSqlRecord &r, const char *c) { return r.value(c).toString() == "I"; }
QString tx(const QSqlRecord &r, const char *c) { return r.value(c).toString(); }
int in(const QSqlRecord &r, const char *c) { return r.value(c).toInt(); }
} // namespace

// TODO: every column of the settings row, the derived values and the payment-type check.
void LoadSettings()
{
    const QSqlRecord r = SelectRecord("SELECT * FROM beallit LIMIT 1;");
    TProgramSettings &s = Beall.ProgramSettings;
    s = TProgramSettings();
    s.vanbelep = sw(r, "vanbelep");
    s.alapfiztip = in(r, "alapfiztip");
    s.alapafakod = in(r, "alapafakod");
    s.vat = tx(r, "vat");
    s.letolteslink = tx(r, "letolteslink");
    s.letolteslink.replace("{ev}", "20" + ProgramVersion.section('.', 0, 0), Qt::CaseInsensitive);
    s.letoltesjelszo = tx(r, "letoltesjelszo");
    s.vanmlap = sw(r, "vanmlap");
    s.lehetnegativ = sw(r, "lehetnegativ");
    s.adoszammaszk = tx(r, "adoszammaszk");
    s.bankmaszk = tx(r, "bankmaszk");
    s.cikkszammaszk = tx(r, "cikkszammaszk");
    s.termekszammaszk = tx(r, "termekszammaszk");
    s.tarolomaszk = tx(r, "tarolomaszk");
    s.m1 = tx(r, "m1");
    s.m2 = tx(r, "m2");
    s.m3 = tx(r, "m3");
    s.m4 = tx(r, "m4");
    s.m5 = tx(r, "m5");
    s.mnevszin = tx(r, "mnevszin");
    s.mnevszinkod = tx(r, "mnevszinkod");
    s.vangari = sw(r, "vangari");
    s.vanmatrix = sw(r, "vanmatrix");
    s.vancikkcsere = sw(r, "vancikkcsere");
    s.vangyujto = sw(r, "vangyujto");
    s.vanberlet = sw(r, "vanberlet");
}
