#pragma once
#include <QRect>
#include <QString>

namespace Sorbel {

// The till's switches of "<DataDir>/Sorbel.ini" (section Sorbel, booleans as 1 and 0).
struct TSaleSettings {
    bool InkabbTelephelyAdat = false;
    bool NyomEgyebAdat = false;
    bool VanSorMegj = false;
    bool VanBizMegj = false;
    bool VanMerleg = false;
    bool VanValutasFiz = false;
    int Fiztip1 = -1; // -1: not set
    int Fiztip2 = -1;
    bool AutoNyomtat = false;
    bool Blokknyomtato = true;
    bool CsiliviliBlokk = false;
    QString CsiliviliPrinter;
    bool NemkerdezUgyfel = true;
    bool Armegad = false;
    // The installation's default web-shop password of new customers; empty: none.
    QString WebJelszo;
    // The maker's web address on the receipt's last line.
    QString WebCim;
};
extern TSaleSettings SaleSettings;

// Placement of the till's window ([Defaults] VLeft, VTop, VWidth, VHeight of Tarnix.ini).
extern QRect SaleWindowRect;

QString SaleIniPath();
// Reads Sorbel.ini; a missing or unreadable key keeps its default. With CsiliviliBlokk on, the
// graphic receipt printer stands in for the workstation's delivery-note printer.
void ReadSaleIni();
void WriteSaleIni();
// The shared workstation keys of Tarnix.ini the till reads at start, and the placement.
void ReadSaleWorkstationKeys();
// Writes back only the keys the till may change; never the placement of Tarnix's own window, its
// invoice design or the connection list.
void WriteSaleWorkstationKeys(const QRect &window);

} // namespace Sorbel
