// The fake tax authority by hand: tarnix-fakenav CERTDIR [PORT]. Prints the curl command line to
// store in beallit.curlindit and serves until stopped. The demo owner's user is the one it knows.
#include "FakeNav.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        QTextStream(stderr) << "usage: tarnix-fakenav CERTDIR [PORT]\n";
        return 2;
    }
    const TFakeNavAccount demo{"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA", "1234MINTAKULCS99",
                               "12345678"};
    TFakeNav nav(args[1], demo, quint16(args.value(2, "0").toUInt()));
    for (const TFakeInvoice &i : TFakeNav::DemoInvoices())
        nav.addInvoice(i);
    QTextStream(stdout) << nav.curlCommand() << Qt::endl;
    return app.exec();
}
