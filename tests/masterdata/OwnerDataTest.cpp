/*
 * Drives the owner data form against the suite's database: text is typed into the form's controls,
 * saved or rejected, and the stored row is read back with a query of its own. ShowOwnerData runs
 * the form modally, so what happens inside it is handed to OnModal beforehand; the other tests
 * build the form themselves and call OpenRow before touching a control. Message boxes are checked
 * through the list in boxes.
 */
#include "SuiteDatabase.h"
#include "masterdata/Reg.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLiteral.h"
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {
// The trace function takes nothing but the SQL text, so what it collects has to live outside the
// test. The list outlives a test, hence the clear before the hook is set.
QStringList traced;
void trace(const QString &sql) { traced << sql; }
} // namespace

class OwnerData : public WithWriterSuite<OwnerData> {
protected:
    // Reads the database and not the form's dataset, so a value seen here was really stored. The
    // column goes into the SQL as it is: pass fixed names.
    static QString value(const QString &column)
    {
        TQuery q;
        q.SetSql("SELECT " + column + " FROM tulajdonos");
        q.Open();
        return q.Fields(0)->AsString();
    }
    // The cast is unchecked: the named field must be edited by a QLineEdit.
    static QLineEdit *edit(Tfrm_Reg &f, const char *field) { return static_cast<QLineEdit *>(f.Control(field)); }
    // The button is looked up below one page, because the pages use the same object name for it.
    // The page index starts at 0.
    static QPushButton *ok(Tfrm_Reg &f, int page)
    {
        return f.PageControl1->widget(page)->findChild<QPushButton *>("bOK");
    }
};

TEST_F(OwnerData, OkSavesAndAsksForARestart)
{
    const QString restart = "Indítsa újra a programot a módosítások érvénybe léptetéséhez!";
    // Without changes: the information, then the entry routine's warning.
    OnModal([](QDialog *d) { ok(*static_cast<Tfrm_Reg *>(d), 3)->click(); });
    ShowOwnerData();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_EQ(boxes.shown[0].text, restart);
    EXPECT_EQ(boxes.shown[0].icon, TMsgIcon::Information);
    EXPECT_EQ(boxes.shown[1].text, restart);
    EXPECT_EQ(boxes.shown[1].icon, TMsgIcon::Warning);

    OnModal([](QDialog *d) {
        auto &f = *static_cast<Tfrm_Reg *>(d);
        edit(f, "telefon")->setText("+36 1 555 1234");
        edit(f, "ekaer_login")->setText("ekaeruser");
        edit(f, "ekaer_pwd")->setText("Titkos-1");
        ok(f, 0)->click();
    });
    ShowOwnerData();
    EXPECT_EQ(value("telefon"), "+36 1 555 1234");
    EXPECT_EQ(value("ekaer_pwd"), "Titkos-1");

    // Mégsem leaves the row as it was.
    OnModal([](QDialog *d) {
        auto &f = *static_cast<Tfrm_Reg *>(d);
        edit(f, "telefon")->setText("semmi");
        f.reject();
    });
    ShowOwnerData();
    EXPECT_EQ(value("telefon"), "+36 1 555 1234");
}

TEST_F(OwnerData, ARefusedSaveKeepsTheFormOpenAndTheSecretsOutOfTheTrace)
{
    traced.clear();
    SetSqlTraceHook(trace);
    Tfrm_Reg f;
    f.OpenRow();
    // Makes the server itself refuse the row, so Save fails after the form has accepted the input.
    db->exec("ALTER TABLE tulajdonos ADD CONSTRAINT tilt CHECK (gln <> 'rossz')");
    edit(f, "nuvec_pwd")->setText("Nagyon-Titkos");
    edit(f, "gln")->setText("rossz");
    EXPECT_FALSE(f.Save());
    // Hook and constraint go before the first ASSERT, which would leave the function and keep them
    // for later tests.
    SetSqlTraceHook(nullptr);
    db->exec("ALTER TABLE tulajdonos DROP CONSTRAINT tilt");
    ASSERT_EQ(boxes.shown.size(), 1);
    EXPECT_TRUE(boxes.shown[0].text.startsWith("Hiba a mentés során:"));
    EXPECT_FALSE(boxes.shown[0].text.contains("Nagyon-Titkos"));
    EXPECT_FALSE(traced.join("|").contains("Nagyon-Titkos")) << traced.join("|").toStdString();
    // Still being in Edit is what lets the second Save below post the same row without opening it
    // again.
    EXPECT_EQ(f.Tbl->State(), TDataSetState::Edit);
    EXPECT_EQ(edit(f, "gln")->text(), "rossz") << "the typed values stay";
    edit(f, "gln")->setText("5990000000001");
    EXPECT_TRUE(f.Save());
    EXPECT_EQ(value("nuvec_pwd"), "Nagyon-Titkos");
}

TEST_F(OwnerData, SecretsMaskedUntilTheirPagesToggleAndTheMasksHold)
{
    Tfrm_Reg f;
    f.OpenRow();
    const QStringList nuvec{"nuvec_pwd", "nuvec_xmlsign", "nuvec_exchange"}, ekaer{"ekaer_pwd", "ekaer_xmlsign"};
    // Collects the echo modes in the order of the names, so a group of fields is compared with one
    // list.
    auto modes = [&f](const QStringList &fields) {
        QList<QLineEdit::EchoMode> m;
        for (const QString &n : fields)
            m << static_cast<QLineEdit *>(f.Control(n))->echoMode();
        return m;
    };
    const QList<QLineEdit::EchoMode> hidden3(3, QLineEdit::Password), shown3(3, QLineEdit::Normal);
    EXPECT_EQ(modes(nuvec), hidden3);
    EXPECT_EQ(modes(ekaer), hidden3.mid(0, 2));
    EXPECT_EQ(edit(f, "nuvec_login")->echoMode(), QLineEdit::Normal);
    f.bNuvecMutat->click();
    EXPECT_EQ(modes(nuvec), shown3);
    EXPECT_EQ(modes(ekaer), hidden3.mid(0, 2)) << "the other page keeps its own";
    f.bEkaerMutat->click();
    EXPECT_EQ(modes(ekaer), shown3.mid(0, 2));
    f.bNuvecMutat->click();
    EXPECT_EQ(modes(nuvec), hidden3);

    // The demo's tax-number mask "00000000-0-00" takes digits only.
    QLineEdit *tax = edit(f, "adoszam");
    EXPECT_FALSE(tax->inputMask().isEmpty());
    EXPECT_FALSE(edit(f, "bankszamlaszam")->inputMask().isEmpty());
    tax->clear();
    // Typing starts at the cursor, so it is put on the mask's first position.
    tax->setCursorPosition(0);
    QTest::keyClicks(tax, "ABCDEFGH");
    EXPECT_FALSE(tax->text().contains('A')) << tax->text().toStdString();
    EXPECT_FALSE(tax->hasAcceptableInput());

    auto *version = f.findChild<QLabel *>("lVerzio");
    ASSERT_TRUE(version);
    EXPECT_EQ(version->text(), "24.0.0.999");
    EXPECT_TRUE(version->font().bold());
    EXPECT_EQ(f.PageControl1->count(), 4);
    EXPECT_EQ(f.PageControl1->tabText(1), "NAV Online");
    EXPECT_EQ(f.PageControl1->tabText(2), "EKÁER");
    EXPECT_EQ(f.PageControl1->tabText(3), "Webáruház");
}

TEST_F(OwnerData, AnIncompleteTaxNumberIsRefusedAndNothingIsSaved)
{
    const QString before = value("adoszam");
    // A null stored value means that Save must refuse the number, while the empty text is a value
    // that is accepted. Ten digits are one short; eleven are stored with separators, 12345676241
    // as 12345676-2-41. The refused cases come first because they compare with the number read
    // before the loop.
    const struct {
        const char *typed, *stored;
    } cases[] = {{"1234", nullptr}, {"1234567624", nullptr}, {"12345676241", "12345676-2-41"}, {"", ""}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        Tfrm_Reg f;
        f.OpenRow();
        edit(f, "adoszam")->setText(c.typed);
        edit(f, "telefon")->setText(QString("+36 1 ") + c.typed);
        // The list of boxes grows over the cases, so the difference is counted.
        const qsizetype shown = boxes.shown.size();
        EXPECT_EQ(f.Save(), c.stored != nullptr);
        if (!c.stored) {
            ASSERT_EQ(boxes.shown.size() - shown, 1);
            EXPECT_EQ(boxes.shown.last().text, "Érvénytelen adószám.");
            EXPECT_EQ(value("adoszam"), before);
            EXPECT_NE(value("telefon"), QString("+36 1 ") + c.typed) << "nothing of the row is saved";
        } else {
            EXPECT_EQ(value("adoszam"), c.stored);
        }
        // After a refused save the dataset still holds the edit; it is dropped before closing.
        f.Tbl->Cancel();
        f.Tbl->Close();
    }
}
