/*
 * Reads the beallit row into a local TProgramSettings, column by column, and assigns it to the
 * shared Beall only at the end, so an exception on the way leaves the earlier settings in place.
 * After each column a hook applies the correction or follow-up query tied to that column.
 */
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include <QDir>

namespace {
// The steps that follow single columns, in the loader's order.
void afterColumn(TProgramSettings &s, const char *column)
{
    const QLatin1String c(column);
    if (c == QLatin1String("letolteslink")) {
        // "{ev}" stands for the year of the program version: 24.x gives 2024.
        s.letolteslink.replace("{ev}", "20" + ProgramVersion.section('.', 0, 0), Qt::CaseInsensitive);
    } else if (c == QLatin1String("ekaerutvonal")) {
        if (!s.ekaerutvonal.isEmpty() && !QDir(s.ekaerutvonal).exists() && !QDir().mkpath(s.ekaerutvonal))
            throw EAppError(QString("A(z) %1 mappa nem hozható létre.").arg(s.ekaerutvonal));
    } else if (c == QLatin1String("alapafakod")) {
        // Runs right after alapafakod was stored in s, so the query uses the newly loaded key and
        // not the one still in Beall.
        s.DefaultVatRate =
            SelectFloat("SELECT afakulcs FROM afakod WHERE afakod=" + QString::number(s.alapafakod) + ";", 0);
    } else if (c == QLatin1String("szallpld")) {
        if (s.szallpld == 0)
            s.szallpld = 1;
    } else if (c == QLatin1String("vanmatrix")) {
        // The check reads alapfiztip, so that column has to stand before vanmatrix in
        // TARNIX_BEALLIT_COLUMNS.
        s.alapfiztip = CheckDefaultPaymentType(s.alapfiztip);
    }
}
} // namespace

void LoadSettings()
{
    TTable TblBeallit;
    TblBeallit.setObjectName("TblBeallit");
    TblBeallit.TableName = "beallit";
    TblBeallit.KeyField = "beallit";
    TblBeallit.Open();
    // NULL, and every column of an empty table, reads as false, empty text or 0.
    const auto sw = [&](const char *c) { return TblBeallit.FieldByName(c)->AsString() == QLatin1String("I"); };
    const auto tx = [&](const char *c) { return TblBeallit.FieldByName(c)->AsString(); };
    const auto in = [&](const char *c) { return TblBeallit.FieldByName(c)->AsInteger(); };
    const auto nu = [&](const char *c) { return TblBeallit.FieldByName(c)->AsFloat(); };

    TProgramSettings s;
// One name in the column list serves twice: n is the member to set, #n the column to read.
#define TARNIX_LOAD_SW(n) s.n = sw(#n); afterColumn(s, #n);
#define TARNIX_LOAD_TX(n) s.n = tx(#n); afterColumn(s, #n);
#define TARNIX_LOAD_IN(n) s.n = in(#n); afterColumn(s, #n);
#define TARNIX_LOAD_NU(n) s.n = nu(#n); afterColumn(s, #n);
    TARNIX_BEALLIT_COLUMNS(TARNIX_LOAD_SW, TARNIX_LOAD_TX, TARNIX_LOAD_IN, TARNIX_LOAD_NU)
#undef TARNIX_LOAD_SW
#undef TARNIX_LOAD_TX
#undef TARNIX_LOAD_IN
#undef TARNIX_LOAD_NU
    Beall.ProgramSettings = s;
}

int CheckDefaultPaymentType(int key)
{
    int first = 0;
    {
        // The inner block ends the query's life before the message box waits for the user.
        TQuery QryTmp;
        QryTmp.setObjectName("QryTmp");
        QryTmp.SetSql("SELECT * FROM fiztip ORDER BY fiztip;");
        QryTmp.Open();
        if (QryTmp.Locate("fiztip", key))
            return key;
        // The rows are ordered by key, so the first is the smallest: with keys 2 and 5, a missing
        // 3 gives 2.
        QryTmp.First();
        first = QryTmp.FieldByName("fiztip")->AsInteger();
    }
    ShowErrorBox("Állítsa be az alapértelmezett fizetési módot!\r\nRendszer menü/Beállítások");
    return first;
}
