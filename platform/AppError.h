#pragma once
#include <QString>
#include <stdexcept>

// The one error type that program code throws; handlers show or log its text.
class EAppError : public std::runtime_error {
public:
    explicit EAppError(const QString &msg) : std::runtime_error(msg.toStdString()), m_msg(msg) {}
    QString message() const { return m_msg; }
private:
    QString m_msg;
};

// A statement the server refused; carries the server's message and the SQL text.
class EDatabaseError : public EAppError {
public:
    EDatabaseError(const QString &msg, const QString &sql, int code = 0)
        : EAppError(msg), m_sql(sql), m_code(code) {}
    QString sql() const { return m_sql; }
    int code() const { return m_code; }
private:
    QString m_sql;
    int m_code;
};
