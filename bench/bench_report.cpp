// Renders a 1 000-row list (about 30 pages) to PDF and prints the time per page.
#include "common/Seged.h"
#include "platform/report/Report.h"
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

// Defines a grouped list in code over rows held in memory, so no database takes part in the
// figures. Prepare lays out the pages and WriteReportPdf then writes the resulting document; the
// two are timed separately and added for the time per page. Only a failed PDF write changes the
// exit code.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    TMemoryDataSource src({"kat", "cikkszam", "nev", "db", "ar", "ertek", "ean"});
    // i / 100 makes ten categories of 100 neighbouring rows, so each group opens once. Row 8 has
    // quantity 2, price 1242.5 and value 2485.
    for (int i = 0; i < 1000; ++i)
        src.AppendRow({QString("K%1").arg(i / 100), QString("C%1").arg(i, 5, 10, QChar('0')),
                       QString("Árvíztűrő tükörfúrógép %1").arg(i), 1.0 + i % 7, 1234.5 + i, (1.0 + i % 7) * (1234.5 + i),
                       QString("590123412345%1").arg(i % 10)});

    TReport r("qrBench");
    r.ReportTitle = "Teljesítmény";
    r.Formatters = ProgramReportFormatters();
    // The name given here is the prefix that the group and sum expressions use, as in Qry.kat. The
    // source is passed by address and has to live until the layout is done.
    r.SetDataSource("Qry", &src);
    r.PageHeader()->Height = 40;
    r.PageHeader()->AddLabel("lblCim", "Cikklista", 0, 0)->SetFont(14, true);
    r.PageHeader()->AddLine("vonal", 0, 36, 540);
    TReportGroup *g = r.AddGroup("GrKat", "Qry.kat");
    g->Header->Height = 16;
    g->Header->AddField("fKat", "kat", 0, 0, 100)->Bold = true;
    // The footer is added first, since the next line reaches it through g->Footer.
    r.AddGroupFooter(g, "FtKat")->Height = 16;
    g->Footer->AddExpr("sumKat", "FORMATNUMERIC('### ### ##0.00',SUM(Qry.ertek))", 400, 0, 120)->Alignment = Qt::AlignRight;
    TReportBand *d = r.Detail();
    d->Height = 22;
    d->AddField("fCikk", "cikkszam", 0, 0, 60);
    d->AddField("fNev", "nev", 65, 0, 180);
    d->AddField("fDb", "db", 250, 0, 50)->DisplayFormat = "0.00";
    d->AddField("fAr", "ar", 300, 0, 80)->DisplayFormat = "### ### ##0.00";
    d->AddField("fErtek", "ertek", 400, 0, 120)->DisplayFormat = "### ### ##0.00";
    d->AddBarcode("bc", TBarcodeType::Code128, "cikkszam", 525, 0, 50, 20)->ShowBarcodeText = false;
    // The same sum as in the group footer, but placed in the summary band, where it covers the
    // whole list instead of one category.
    r.Summary()->AddExpr("sumAll", "FORMATNUMERIC('### ### ##0.00',SUM(Qry.ertek))", 400, 0, 120);
    r.PageFooter()->Height = 14;
    r.PageFooter()->AddSysData("oldal", TSysDataKind::PageNumber, "oldal: ", 0, 0);
    // The total is known only when the last page is laid out, which is why the layout needs a
    // second pass.
    TReportElement *ossz = r.PageFooter()->AddSysData("ossz", TSysDataKind::PageCount, "összesen: ", 200, 0);
    ossz->Suffix = " oldal";

    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    const int pages = r.Prepare();
    const qint64 layoutMs = t.elapsed();
    // The layout time has been read already, so the restart leaves only the PDF writing in the
    // second figure.
    t.restart();
    if (!WriteReportPdf(r.Document(), dir.filePath("bench.pdf"))) {
        std::fprintf(stderr, "PDF could not be written\n");
        return 1;
    }
    const qint64 pdfMs = t.elapsed();
    // As an example, 120 ms of layout and 180 ms of PDF over 30 pages print 10.00 ms per page.
    std::printf("pages: %d\nlayout (two passes): %lld ms\npdf: %lld ms\nper page: %.2f ms\n", pages,
                static_cast<long long>(layoutMs), static_cast<long long>(pdfMs),
                double(layoutMs + pdfMs) / std::max(1, pages));
    return 0;
}
