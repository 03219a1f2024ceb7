#include "platform/RawPrinter.h"
#include <cups/cups.h>

bool SendRawPrintJob(const QString &printerName, const QString &documentName, const QByteArray &data,
                     QString *error)
{
    auto fail = [&]() {
        if (error)
            *error = QStringLiteral("A nyomtatás nem sikerült: a(z) \"%1\" nyomtató: %2")
                         .arg(printerName, QString::fromUtf8(cupsLastErrorString()));
        return false;
    };
    cups_dest_t *dests = nullptr;
    const int destCount = cupsGetDests2(CUPS_HTTP_DEFAULT, &dests);
    cupsFreeDests(destCount, dests);
    if (destCount == 0) {
        if (error)
            *error = QStringLiteral("Nincs elérhető nyomtató.");
        return false;
    }
    if (printerName.trimmed().isEmpty()) {
        if (error)
            *error = QStringLiteral("A nyomtatás nem sikerült: nincs megadva nyomtató.");
        return false;
    }
    const QByteArray name = printerName.toUtf8();
    const QByteArray title = documentName.toUtf8();
    cups_option_t *options = nullptr;
    int numOptions = cupsAddOption("raw", "true", 0, &options);
    const int job = cupsCreateJob(CUPS_HTTP_DEFAULT, name.constData(), title.constData(), numOptions, options);
    cupsFreeOptions(numOptions, options);
    if (job <= 0)
        return fail();
    if (cupsStartDocument(CUPS_HTTP_DEFAULT, name.constData(), job, title.constData(), CUPS_FORMAT_RAW, 1) !=
        HTTP_STATUS_CONTINUE) {
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail();
    }
    if (!data.isEmpty() && cupsWriteRequestData(CUPS_HTTP_DEFAULT, data.constData(), size_t(data.size())) !=
                               HTTP_STATUS_CONTINUE) {
        cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData());
        cupsCancelJob2(CUPS_HTTP_DEFAULT, name.constData(), job, 0);
        return fail();
    }
    if (cupsFinishDocument(CUPS_HTTP_DEFAULT, name.constData()) != IPP_STATUS_OK)
        return fail();
    return true;
}
