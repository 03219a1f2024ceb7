#pragma once
#include <QString>

// Tarnix starts Palvo for the user who logged in to Tarnix. The command line names that user, but a
// command line can be typed by anyone, so Tarnix also hands over a one-use token in Palvo's
// environment; the database keeps only its digest, the user and a short expiry.

// The environment variable that carries the token.
extern const char *const ChatStartTokenVariable;
// Seconds a token stays valid.
constexpr int ChatStartTokenSeconds = 120;

// Stores a new token for user (and drops the expired ones); returns the token itself.
QString IssueChatStartToken(const QString &user);
// Takes the token: true when it was stored for exactly this user and has not expired. The token is
// spent either way.
bool TakeChatStartToken(const QString &token, const QString &user);
// True when the database asks for passwords at login (beallit.vanbelep).
bool LoginsSwitchedOn();
