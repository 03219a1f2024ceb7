#pragma once
#include <QString>

// The handler of errors that no code caught: passes "<LastAction>-<message>" and the last SQL text
// to LogAndReportError. Called from inside the catch block, so it can see the error's kind.
void HandleAppException(const QString &message);
// Appends "<date time> : <form> - <text>" to the error log, then shows at most one piece of advice
// or offers to send the error to the maker's service. A log that cannot be written is skipped.
void LogAndReportError(const QString &text, const QString &sql = QString());

// "<DataDir>/<program file name without extension>.log".
QString ErrorLogPath();
// The line written for text while the window named form is active.
QString ErrorLogLine(const QString &form, const QString &text);

// Passwords, keys and digests never reach the log or the report: an SQL text that touches a
// secret column or a digest or cipher function has every literal replaced by ***.
QString MaskSqlSecrets(const QString &sql);
// A message about that SQL text with the same secrets masked (server messages quote the statement).
QString MaskMessageSecrets(const QString &message, const QString &sql);

// Tarnix.ini key of the base address of the maker's error-report service; no report without it.
inline constexpr const char *ErrorReportSection = "Services";
inline constexpr const char *ErrorReportKey = "ErrorReportUrl";
// The report address for the error text, or empty when the service address is not set.
QString ErrorReportAddress(const QString &text, const QString &form);
// Sends the report (HTTP GET); false when the service did not answer with success in time.
bool SendErrorReport(const QString &address, int timeoutMs = 15000);
