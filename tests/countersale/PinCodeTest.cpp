/*
 * Checks PIN matching against fixed stored values and against freshly made ones. A stored value
 * has four parts divided by $: the scheme, the number of rounds, the salt in hex and the digest in
 * hex, so a match needs only the PIN and that text.
 */
#include "countersale/PinCode.h"
#include <gtest/gtest.h>

using namespace Sorbel;

// Stored values made apart from the program (Python's hashlib.pbkdf2_hmac), as the demo data holds them.
TEST(PinCode, SaltedSlowDigestsMatchOnlyTheirPin)
{
    const QString admin = "pbkdf2-sha256$200000$5b1e0c2a9d4f46e8a3c7b2d19e8f0a61$"
                          "41d0fb2cedaa7844b49d8d88259933c3bf6088cedbabcb67e6267305fc572a62";
    const QString reader = "pbkdf2-sha256$200000$c3a8f7e21b0d4c5996e2a4b7d8f10e3c$"
                           "dedf34ae75662af682af5649fc8d6573311cab70b9dec011db003d5b4c1fe955";
    // Malformed values, such as zero rounds or a salt that is not hex, must give false just as a
    // wrong PIN does.
    const struct {
        QString pin, stored;
        bool match;
    } cases[] = {
        {"1111", admin, true},
        {"2222", reader, true},
        {"1112", admin, false},
        {"2222", admin, false},
        {"", admin, false},
        // the unsalted digest of an earlier version no longer opens the till
        {"1111", "0ffe1abd1a08215353c233d6e009613e95eec4253832a761af28ff37ac5a150c", false},
        {"1111", "pbkdf2-sha256$0$5b1e$41d0", false},
        {"1111", "pbkdf2-sha256$200000$nohex$41d0fb2c", false},
        {"1111", "", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PinMatches(c.pin, c.stored), c.match) << c.pin.toStdString() << " " << c.stored.toStdString();
}

TEST(PinCode, EveryStoredPinHasASaltOfItsOwn)
{
    const QString a = MakePinHash("4711", 1000), b = MakePinHash("4711", 1000);
    // PIN and rounds are equal, so only the salt can make the two differ.
    EXPECT_NE(a, b);
    EXPECT_TRUE(a.startsWith("pbkdf2-sha256$1000$"));
    // 32 hex digits are a salt of 16 bytes, 64 are the SHA-256 digest of 32 bytes.
    EXPECT_EQ(a.size(), QString("pbkdf2-sha256$1000$").size() + 32 + 1 + 64);
    EXPECT_TRUE(PinMatches("4711", a) && PinMatches("4711", b));
    EXPECT_FALSE(PinMatches("4712", a));
    EXPECT_GE(PinRounds, 100000) << "slow enough that ten thousand tries cost minutes";
}
