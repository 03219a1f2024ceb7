#pragma once
#include <QString>

// The handler of errors that no code caught: logs them with the last action and SQL and tells the user.
void HandleAppException(const QString &message);
// Appends "<date time> : <form> - <text>" to "<DataDir>/<program>.log"; a failing write is ignored.
void LogAndReportError(const QString &text);
