// The invoice data document of a 1 000-line invoice: the four views read, the document built and its
// Base64 taken, as an upload does. Goal 300 ms. The schema check of the fake is timed apart.
// Server: TARNIX_TEST_SOCKET / TARNIX_TEST_PORT (as for the tests).
#include "BenchData.h"
#include "FakeNav.h"
#include "MedianTime.h"
#include "TestDatabase.h"
#include "common/Config.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "interfaces/MakeXml.h"
#include "interfaces/Nuvec.h"
#include <QApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    InitSegedUnit();
    TestDatabase db(true);
    db.openMain();
    db.exec(LargeInvoiceSql());
    LoadSettings();
    QByteArray document;
    bool ok = true;
    const double build = medianMs(9, [&] {
        Tfrm_Nuvec form;
        TXml x;
        form.writer = &x;
        form.Open(500);
        ok = NavBuildInvoiceData(form) && ok;
        form.Close();
        const QString base64 = ToBase64Sql(x.GetXml(true), true);
        document = x.GetXml(false).toUtf8();
        if (base64.isEmpty())
            ok = false;
    });
    if (!ok) {
        std::fprintf(stderr, "the document did not build\n");
        return 1;
    }
    QString errors;
    const double validate = medianMs(5, [&] { errors = TFakeNav::ValidateInvoiceData(document); });
    if (!errors.isEmpty()) {
        std::fprintf(stderr, "the document is not valid: %s\n", qPrintable(errors.left(500)));
        return 1;
    }
    std::printf("invoice data of 1000 lines, built and Base64: %.1f ms (goal 300 ms)  ratio %.2f\n", build,
                build / 300.0);
    std::printf("invoice data of 1000 lines, schema check: %.1f ms\n", validate);
    return 0;
}
