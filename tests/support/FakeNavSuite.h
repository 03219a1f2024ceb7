#pragma once
#include "FakeNav.h"
#include "SuiteDatabase.h"
#include <QTemporaryDir>

// The demo taxpayer's technical user at the fake authority.
inline const TFakeNavAccount FakeNavDemoAccount{"mintatechuser01", "Minta-Jelszo-1", "ab-cd12-3456789abcdef1MINTA",
                                                "1234MINTAKULCS99", "12345678"};

// A writer suite whose database reaches one fake tax authority for the whole suite.
template <class Suite> class WithFakeNavSuite : public WithWriterSuite<Suite> {
protected:
    static void SetUpTestSuite()
    {
        WithWriterSuite<Suite>::SetUpTestSuite();
        certs = new QTemporaryDir;
        fake = new TFakeNav(certs->filePath("cert"), FakeNavDemoAccount);
        WithWriterSuite<Suite>::db->exec("UPDATE beallit SET curlindit = '" + fake->curlCommand() + "';");
    }
    static void TearDownTestSuite()
    {
        delete fake;
        delete certs;
        WithWriterSuite<Suite>::TearDownTestSuite();
    }
    static inline QTemporaryDir *certs = nullptr;
    static inline TFakeNav *fake = nullptr;
};
