/*
 * Issues and redeems one-use tokens through the chat_indito table: issuing stores digest, user and
 * expiry, and redeeming reads the owner and then deletes the row. Expiry is set and tested with
 * NOW() of the database, so the workstations' clocks play no part.
 */
#include "common/ChatStart.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "platform/MySqlDatabase.h"
#include <QRandomGenerator>

const char *const ChatStartTokenVariable = "TARNIX_PALVO_TOKEN";

QString IssueChatStartToken(const QString &user)
{
    QByteArray raw(32, '\0');
    // Filled as eight 32-bit words, which toHex turns into 64 characters.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(raw.data()), raw.size() / 4);
    const QString token = QString::fromLatin1(raw.toHex());
    ExecSql("DELETE FROM chat_indito WHERE lejar < NOW();");
    ExecSql("INSERT INTO chat_indito (kivonat, felhasznalo, lejar) VALUES (" + VarToSqlStr(Sha2Hex512(token)) + ", " +
            VarToSqlStr(user) + ", NOW() + INTERVAL " + QString::number(ChatStartTokenSeconds) + " SECOND);");
    return token;
}

bool TakeChatStartToken(const QString &token, const QString &user)
{
    if (token.isEmpty() || user.isEmpty())
        return false;
    const QString digest = VarToSqlStr(Sha2Hex512(token));
    // Has to be read before the DELETE, which removes the user name along with the row.
    const QString owner =
        SelectStr("SELECT felhasznalo FROM chat_indito WHERE (kivonat = " + digest + ") AND (lejar >= NOW());");
    // Only the instance whose DELETE removed the row may use it.
    const int taken = MainConnection()->Exec("DELETE FROM chat_indito WHERE kivonat = " + digest + ";").numRowsAffected();
    return taken == 1 && owner == user;
}

bool LoginsSwitchedOn() { return SelectStr("SELECT vanbelep FROM beallit ORDER BY beallit LIMIT 1;") == "I"; }
