/*
 * Connects the document work with the outside: finds an invoice key by its number text, hands a
 * message to the desktop's mail client, and answers the road-transport report with an error box.
 * The functions share no state and report their outcome by return value. The mail function shows
 * no box itself, so telling the user is left to its caller.
 */
#include "interfaces/DocumentServices.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "platform/ProcessStart.h"
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>

const QString EkaerNotBuiltText = QStringLiteral("Az EKAER bejelentés ebben a változatban még nem érhető el.");

int FindOriginalInvoice(const QString &numberText)
{
    const int invoice =
        SelectInt(QStringLiteral("SELECT szla FROM szla WHERE szlastr = %1;").arg(VarToSqlStr(numberText)));
    if (invoice == 0)
        ShowErrorBox(QStringLiteral("Eredeti - hivatkozott - számla száma hiányzik."));
    return invoice;
}

int MailFileViaMapi(const QString &subject, const QString &body, const QString &attachment,
                    const QString &toAddress, const QString &toName, const QString &fromAddress,
                    const QString &fromName)
{
    // The desktop's mail client takes no sender: it sends from its own account.
    Q_UNUSED(fromAddress);
    Q_UNUSED(fromName);
    // A name equal to the address is dropped, so the address does not appear twice.
    const QString recipient = toAddress.isEmpty() ? QString()
                              : toName.isEmpty() || toName == toAddress
                                  ? toAddress
                                  : toName + QStringLiteral(" <") + toAddress + QLatin1Char('>');
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (!program.isEmpty()) {
        QStringList args{QStringLiteral("--utf8")};
        if (!subject.isEmpty())
            args << QStringLiteral("--subject") << subject;
        if (!body.isEmpty())
            args << QStringLiteral("--body") << body;
        if (!attachment.isEmpty())
            args << QStringLiteral("--attach") << attachment;
        if (!recipient.isEmpty())
            args << recipient;
        // The two waits block the calling thread, for up to 10 seconds at the start and 60 at the
        // end. After a normal exit the program's own exit code is returned unchanged, so 0 is the
        // value to test for success.
        QProcess p;
        p.start(program, args);
        if (!p.waitForStarted(10000))
            return -1;
        // xdg-email returns once the client has the message.
        if (!p.waitForFinished(60000)) {
            p.kill();
            return -1;
        }
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    // A mail link cannot carry a file.
    if (!attachment.isEmpty())
        return 1;
    // Reached when xdg-email is not installed and there is no attachment. The link carries the
    // bare address, without the name.
    QUrl url;
    url.setScheme(QStringLiteral("mailto"));
    url.setPath(toAddress);
    QUrlQuery query;
    if (!subject.isEmpty())
        query.addQueryItem(QStringLiteral("subject"), subject);
    if (!body.isEmpty())
        query.addQueryItem(QStringLiteral("body"), body);
    url.setQuery(query);
    return PlatformOpenLink(url) ? 0 : -1;
}

bool EkaerSendMovement(int movement, QString &number, bool finalize, QWidget *owner)
{
    Q_UNUSED(movement);
    Q_UNUSED(finalize);
    // Cleared so that the caller does not go on with an old number after the false result.
    number.clear();
    ShowErrorBox(EkaerNotBuiltText, owner);
    return false;
}
