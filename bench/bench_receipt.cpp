// The till's receipt of a 100-line sale: text built and converted to code page 852.
#include "MedianTime.h"
#include "countersale/Nyomtato.h"
#include <QCoreApplication>
#include <cstdio>

// Builds one fixed sale in memory, then times turning it into printer bytes over 51 runs, with no
// database or printer involved.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Sorbel::TReceiptData d;
    d.owner = "Demo Kereskedelmi Kft.";
    d.ownerTown = "1111 Budapest";
    d.ownerAddress = "Fő utca 1.";
    d.number = "S0001234";
    d.datum = QDate(2026, 3, 5);
    d.cashRounding = true;
    for (int i = 1; i <= 100; ++i) {
        d.rows << Sorbel::TReceiptRow{i, QString("Árvíztűrő tükörfúrógép %1").arg(i), 1.5, 1990, 2985};
        // Keeps the total equal to the sum of the rows: 1.5 x 1990 = 2985, so 298 500 after 100
        // rows.
        d.total += 2985;
    }
    Sorbel::TNyomtato p;
    p.kodlapkonv = 2;
    p.marka = 0;
    p.cutter = true;
    p.extrasor = 5;
    qsizetype size = 0;
    // Summing the sizes uses every result, and an empty output gives exit code 1.
    const double ms = medianMs(51, [&] { size += Sorbel::ReceiptRawBytes(p, Sorbel::BuildReceiptLines(d)).size(); });
    std::printf("receipt of 100 lines in CP852: %.3f ms\n", ms);
    std::printf("ratio %.3f\n", ms / 10.0);
    return size > 0 ? 0 : 1;
}
