/*
 * Drives the code table lists and their edit dialogs against a test database, going through the
 * same entry routines and click handlers the program uses. The first half runs shared scenarios
 * over the entries built by cases(); the second half checks rules that belong to single tables. A
 * modal dialog blocks its caller, so the handler that fills and closes it is handed to OnModal
 * before the call that opens it, and results are checked after that call returns. MessageBoxScript
 * gives the answers to message boxes and records their texts. Each fixture opens one database for
 * its whole suite, so rows changed by one test are seen by the next.
 */
#include "Dialogs.h"
#include "TestDatabase.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "masterdata/KategoriaValaszt.h"
#include "masterdata/TorzsAfakod.h"
#include "masterdata/TorzsAfakod_Szerkeszt.h"
#include "masterdata/TorzsCsomTipus.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/TorzsFiztip_Szerkeszt.h"
#include "masterdata/TorzsKategoria.h"
#include "masterdata/TorzsKategoria_Szerkeszt.h"
#include "masterdata/TorzsMe.h"
#include "masterdata/TorzsMe_Szerkeszt.h"
#include "masterdata/TorzsOrszag.h"
#include "masterdata/TorzsOrszag_Szerkeszt.h"
#include "masterdata/TorzsUgyfel.h"
#include "masterdata/TorzsUzletkoto.h"
#include "masterdata/TorzsVat.h"
#include "masterdata/TorzsVat_Szerkeszt.h"
#include "masterdata/TorzsVtsz.h"
#include "masterdata/Torzsadat.h"
#include "masterdata/TorzsadatStr.h"
#include "masterdata/TorzsadatStr_Szerkeszt.h"
#include "platform/AppError.h"
#include "platform/MySqlDatabase.h"
#include "platform/dataset/DataSetModel.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

// These printers stand in the global namespace, outside the unnamed one, because gtest finds them
// by looking in the namespace of the printed type. Moved below, they would no longer be found and
// a failed comparison would not show the text.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant &v, std::ostream *os) { *os << v.toString().toStdString(); }

namespace {
const QString Refused = "Nincs jogosultság a művelethez.";
// Used both ways: NewEditDelete expects this question before a delete, other checks expect it to
// be absent. The absence checks mean something only while this text matches the program's wording,
// which the positive check keeps honest.
const QString DeleteQuestion = "Valóban töröljem a sort?";

// Writes the global rights record that the lists consult. It starts from a fresh TUserRights, so
// no right set by an earlier test stays behind in a field that is not named here.
void setRights(bool readOnly, bool canWrite, bool admin = false)
{
    Beall.UserRights = TUserRights();
    Beall.UserRights.ReadOnly = readOnly;
    Beall.UserRights.CanWrite = canWrite;
    Beall.UserRights.IsAdmin = admin;
}

// Searches the whole widget tree below w by object name and type. A name that does not exist or
// has another type is reported with that name, and the pointer returned is then null.
template <class T> T *child(QWidget *w, const char *name)
{
    T *c = w->findChild<T *>(name);
    EXPECT_NE(c, nullptr) << name;
    return c;
}

// Setting the text from code emits textChanged but not editingFinished, so whatever a dialog does
// on leaving a field has to be called separately, as the currency entry does with VatExit.
void setEdit(QWidget *d, const char *name, const QString &text) { child<QLineEdit>(d, name)->setText(text); }

// Runs the action; a modal dialog it would open is closed at once and reported.
bool opensNoDialog(const std::function<void()> &action)
{
    bool opened = false;
    // The list itself may already be a modal dialog when the action runs. Remembering it keeps the
    // timer from taking the list for a newly opened dialog and closing it.
    QWidget *before = QApplication::activeModalWidget();
    QTimer::singleShot(0, [&opened, before] {
        if (auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget()); d && d != before) {
            opened = true;
            d->reject();
        }
    });
    action();
    // If the action opened a dialog, the timer has already fired inside that dialog's own event
    // loop. If it opened none, the timer is still waiting, and it must fire here while the local
    // it refers to is alive.
    QCoreApplication::processEvents();
    return !opened;
}

// One code table as the shared scenarios see it.
struct TCodeCase {
    // Becomes the last part of the gtest name, so it must be unique and hold only letters, digits
    // and underscores.
    const char *name;
    // Runs the table's entry routine in pick mode with no current key; -1 or "" stands for cancel.
    std::function<QVariant()> pick;
    // Makes the list form without showing it (for the rights checks).
    std::function<TTorzsLista *()> make;
    // Both names are pasted into SQL text unquoted, and keyField is also the field name given to
    // Locate on the list's query.
    QString table, keyField;
    // Decides what a cancelled pick looks like: an empty string for text keys, -1 for numeric
    // ones. See isCancel.
    bool textKey;
    // When true, a deleted row is expected to stay in the table with torolve = 'I'; when false it
    // must be gone from the table.
    bool softDelete;
    QString countSql;                          // rows the list shows
    QString search;                            // a search text
    QVariant searchKey;                        // the row it lands on
    // When false, typing a search text is only required to move to searchKey; the number of rows
    // is then not checked until the search is cleared.
    bool filters;                              // the search filters the rows (query lists)
    QVariant pickKey;                          // a row to choose
    std::function<void(QDialog *)> fillNew;    // empty: the table makes no rows
    QString newWhere;                          // finds the new row
    std::function<void(QDialog *)> fillEdit;   // changes the new row (or editKey's row)
    QString editedWhere;                       // finds it after the edit
    // Only read when fillNew is empty, because otherwise the scenario edits and deletes the row it
    // has just made.
    QVariant editKey;                          // row to edit when there is no new row
    QVariant usedKey = {};                     // a row others use (null: none)
    QString usedBy = {};                       // "table.column" of the rows that use it
};

// Reads the key of a row known only by its contents, as a generated number is not known in
// advance. The caller tests the result for null to learn whether the dialog saved anything, so the
// condition should match one row only.
QVariant keyOf(const TCodeCase &c, const QString &where)
{
    return SelectValue("SELECT " + c.keyField + " FROM " + c.table + " WHERE " + where + ";");
}

// gtest calls this while it registers the tests, before SetUpTestSuite has opened the database.
// For that reason the entries hold lambdas and SQL text, and widgets or rows are touched only when
// a test runs them. Values are given by position in the order of the TCodeCase fields, so a field
// inserted in the middle shifts every entry; the last two have defaults and may be left out.
std::vector<TCodeCase> cases()
{
    std::vector<TCodeCase> v;
    v.push_back({"generic_int",
                 [] { return QVariant(PickIntCode(-1, true, "ugyfkateg1", "Ügyfél kategória 1.", false)); },
                 [] { return new Tfrm_Torzsadat("ugyfkateg1", "Ügyfél kategória 1.", true, false); },
                 "ugyfkateg1", "ugyfkateg1", false, false, "SELECT COUNT(*) FROM ugyfkateg1", "visz", 1, true, 2,
                 [](QDialog *d) { setEdit(d, "eNev", "Nagyker"); }, "ugyfkateg1_nev = 'Nagyker'",
                 [](QDialog *d) { setEdit(d, "eNev", "Nagyker 2"); }, "ugyfkateg1_nev = 'Nagyker 2'", {}, {}});
    v.push_back({"generic_text",
                 [] {
                     // The output starts as "x", which is neither the cancel value nor a key
                     // looked for here. An empty result after a cancel therefore proves that the
                     // routine wrote it. The other text tables with an output parameter do the
                     // same.
                     QString chosen = "x";
                     PickStrCode("", true, "marka", "Márka", false, chosen);
                     return QVariant(chosen);
                 },
                 [] { return new Tfrm_TorzsadatStr("marka", "Márka", true, false); }, "marka", "marka", true, false,
                 "SELECT COUNT(*) FROM marka", "mak", "MAKITA", true, "BOSCH",
                 [](QDialog *d) {
                     setEdit(d, "eKod", "HILTI");
                     setEdit(d, "eNev", "Hilti");
                 },
                 "marka = 'HILTI'", [](QDialog *d) { setEdit(d, "eNev", "Hilti AG"); }, "marka_nev = 'Hilti AG'", {},
                 {}});
    v.push_back({"payment_types", [] { return QVariant(PickPaymentTypeId(-1, true, false)); },
                 [] { return new Tfrm_TorzsFiztip(true, false); }, "fiztip", "fiztip", false, true,
                 "SELECT COUNT(*) FROM fiztip WHERE torolve = 'N' AND fiztip > 0", "bank", 3, true, 2,
                 [](QDialog *d) {
                     setEdit(d, "eNev", "Utánvét");
                     // The method has to be chosen, since the dialog refuses to save a payment
                     // type without one; PaymentTypeNeedsOnlineMethodAndPaidAtIssueHasNoDays
                     // covers that refusal.
                     auto *cb = child<QComboBox>(d, "cbNuvec");
                     cb->setCurrentIndex(cb->findText("CASH"));
                 },
                 "fiztip_nev = 'Utánvét'", [](QDialog *d) { setEdit(d, "eFizhat", "15"); },
                 "fiztip_nev = 'Utánvét' AND fizhat = 15", {}, {}});
    v.push_back({"currencies",
                 [] {
                     QString chosen = "x";
                     PickCurrency("", true, false, chosen);
                     return QVariant(chosen);
                 },
                 [] { return new Tfrm_TorzsVat(true); }, "vat", "vat", true, false, "SELECT COUNT(*) FROM vat", "eur",
                 "EUR", true, "EUR",
                 [](QDialog *d) {
                     setEdit(d, "eVat", "GBP");
                     // This call is what supplies the name: eNev is left untouched, yet the new
                     // row is looked up with vat_nev = 'Angol font'. It has to come after the code
                     // is set and before the dialog is saved.
                     qobject_cast<Tfrm_TorzsVat_Szerkeszt *>(d)->VatExit(); // leaving the code field
                     setEdit(d, "eBank", "1111111122222222");
                 },
                 "vat = 'GBP' AND vat_nev = 'Angol font'", [](QDialog *d) { setEdit(d, "eSwift", "OTPVHUHB"); },
                 "vat = 'GBP' AND swift = 'OTPVHUHB'", {}, "HUF", "ugyfel.vat"});
    v.push_back({"sales_agents", [] { return QVariant(PickSalesAgentId(-1, true)); },
                 [] { return new Tfrm_TorzsUzletkoto(true); }, "uzletkoto", "uzletkoto", false, false,
                 "SELECT COUNT(*) FROM uzletkoto", "sz", 2, false, 1,
                 [](QDialog *d) {
                     setEdit(d, "eNev", "Tóth Gábor");
                     setEdit(d, "eJutalek", "4");
                 },
                 "uzletkoto_nev = 'Tóth Gábor' AND jutalek = 4",
                 [](QDialog *d) { setEdit(d, "eJutalek", "6,5"); },
                 "uzletkoto_nev = 'Tóth Gábor' AND jutalek = 6.5", {}, {}});
    // The EU box is not touched when the row is made, and the condition expects unios = 'I', so a
    // new country counts as a member by default. The edit then clears the box and expects 'N'.
    v.push_back({"countries",
                 [] {
                     QString chosen = "x";
                     PickCountry("", true, chosen);
                     return QVariant(chosen);
                 },
                 [] { return new Tfrm_TorzsOrszag(true); }, "orszag", "orszag", true, false,
                 "SELECT COUNT(*) FROM orszag", "ném", "DE", true, "AT",
                 [](QDialog *d) {
                     setEdit(d, "eKod", "FR");
                     setEdit(d, "eNev", "Franciaország");
                 },
                 "orszag = 'FR' AND unios = 'I'", [](QDialog *d) { child<QCheckBox>(d, "cUnios")->setChecked(false); },
                 "orszag = 'FR' AND unios = 'N'", {}, {}});
    // Keys stay text although they look like numbers: "09012100" read as a number would lose its
    // leading zero and no longer match the pick key. The search "8467" is the beginning of a code
    // and has to land on the full "84672110".
    v.push_back({"tariff_codes",
                 [] {
                     QString chosen = "x";
                     PickTariffCode("", true, chosen);
                     return QVariant(chosen);
                 },
                 [] { return new Tfrm_TorzsVtsz(true); }, "vtsz", "vtsz", true, false, "SELECT COUNT(*) FROM vtsz",
                 "8467", "84672110", false, "09012100",
                 [](QDialog *d) {
                     setEdit(d, "eVtsz", "85011000");
                     setEdit(d, "eNev", "Motorok");
                 },
                 "vtsz = '85011000'", [](QDialog *d) { setEdit(d, "eMert", "p/st"); },
                 "vtsz = '85011000' AND vtsz_mert = 'p/st'", {}, {}});
    v.push_back({"package_types", [] { return QVariant(PickPackageType(-1, true)); },
                 [] { return new Tfrm_TorzsCsomTipus(true); }, "csomtipus", "csomtipus", false, false,
                 "SELECT COUNT(*) FROM csomtipus", "rak", 2, false, 1,
                 [](QDialog *d) {
                     setEdit(d, "eNev", "Doboz");
                     setEdit(d, "eSzorzo", "6");
                 },
                 "csomtipus_nev = 'Doboz' AND szorzo = 6",
                 [](QDialog *d) { setEdit(d, "eSzorzo", "8"); },
                 "csomtipus_nev = 'Doboz' AND szorzo = 8", {}, {}});
    // Both the fill function and its condition are empty, so NewEditDelete takes its other branch:
    // no new row, no delete, and the edit runs on row 1. The count carries the picker's filter,
    // because a list in pick mode shows only codes that are not deleted and are offered for
    // choice.
    v.push_back({"vat_codes", [] { return QVariant(PickVatCodeId(-1, true)); },
                 [] { return new Tfrm_TorzsAfakod(true); }, "afakod", "afakod", false, false,
                 "SELECT COUNT(*) FROM afakod WHERE torolve = 'N' AND valaszthato = 'I'", "aam", 7, false, 3, {}, {},
                 [](QDialog *d) { setEdit(d, "eNuvec", "K"); }, "afakod = 1 AND nuvec = 'K'", 1, {}});
    // Only the code is typed for the new row; navmert = 'OWN' and csakegesz = 'N' in the condition
    // are the values a new unit must get without being asked. "DB" is a unit that articles use,
    // for the last step of NewEditDelete.
    v.push_back({"units",
                 [] { return QVariant(PickUnit("", true)); }, [] { return new Tfrm_TorzsMe(true); }, "mert", "mert",
                 true, false, "SELECT COUNT(*) FROM mert", "k", "KG", true, "L",
                 [](QDialog *d) { setEdit(d, "eMert", "CM"); }, "mert = 'CM' AND navmert = 'OWN' AND csakegesz = 'N'",
                 [](QDialog *d) { child<QCheckBox>(d, "cCsakegesz")->setChecked(true); },
                 "mert = 'CM' AND csakegesz = 'I'", {}, "DB", "cikkszam.mert"});
    // Checks the values a new top-level category gets by itself: web is 'I', szulo is 0 for no
    // parent, and hnev equals the plain name. After the rename hnev must follow, from 'Bútor' to
    // 'Bútorok'.
    v.push_back({"categories", [] { return QVariant(PickCategory("", true)); },
                 [] { return new Tfrm_TorzsKategoria(true); }, "kategoria", "kategoria", true, false,
                 "SELECT COUNT(*) FROM kategoria", "szer", "SZERSZ", true, "ÉLELM",
                 [](QDialog *d) {
                     setEdit(d, "eKod", "BUTOR");
                     setEdit(d, "eNev", "Bútor");
                 },
                 "kategoria = 'BUTOR' AND web = 'I' AND szulo = 0 AND hnev = 'Bútor'",
                 [](QDialog *d) { setEdit(d, "eNev", "Bútorok"); }, "kategoria = 'BUTOR' AND hnev = 'Bútorok'", {},
                 "ELEK", "cikkszam.kategoria"});
    return v;
}

// Fixture of the shared scenarios. NewEditDelete really removes rows such as "HUF", "DB" and
// "ELEK" from the common database, so the tests read their counts when they start instead of
// relying on fixed numbers.
class CodeTables : public ::testing::TestWithParam<TCodeCase> {
protected:
    static void SetUpTestSuite()
    {
        // The data directory and settings path are pointed at the temporary directory before the
        // database is opened, so what goes through them during the suite does not use a user's own
        // directory.
        DataDir = dataDir->path();
        IniPath = DataDir + "/Tarnix.ini";
        db = new TestDatabase(true);
        db->openMain();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    // Runs before each test because the rights are global and ReadOnlyUserIsRefused leaves them
    // restricted when it ends. Without this, the next test that edits would be refused.
    void SetUp() override { setRights(false, true, true); }
    static TestDatabase *db;
    static QTemporaryDir *dataDir;
};
TestDatabase *CodeTables::db = nullptr;
QTemporaryDir *CodeTables::dataDir = new QTemporaryDir;

// Opens the list through its entry routine and runs fn on it; fn must close it.
QVariant withList(const TCodeCase &c, const std::function<void(TTorzsLista *)> &fn)
{
    // Must be registered before c.pick(), which does not return until the list is closed. The
    // function is captured by copy and runs while the list is on screen.
    OnModal([fn](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        ASSERT_NE(l, nullptr);
        fn(l);
        // A failed ASSERT in fn returns from fn alone, possibly before its closing step. The list
        // would then stay open and the pick routine would never return, so it is cancelled here;
        // after a normal close it is no longer visible and nothing happens.
        if (l->isVisible())
            l->reject();
    });
    return c.pick();
}

// The two ways to say "nothing chosen". For a numeric table -1 is the mark and 0 is not, so a
// routine that returned 0 on cancel would fail.
bool isCancel(const TCodeCase &c, const QVariant &v) { return c.textKey ? v.toString().isEmpty() : v.toInt() == -1; }
} // namespace

TEST_P(CodeTables, ListsFiltersAndCancels)
{
    const TCodeCase &c = GetParam();
    MessageBoxScript boxes;
    // Counted directly in the database before the list opens, with the filter the list is supposed
    // to apply, and then compared with the number of rows the list's query holds.
    const int all = SelectInt(c.countSql);
    const QVariant r = withList(c, [&](TTorzsLista *l) {
        EXPECT_EQ(l->Qry->RecordCount(), all);
        EXPECT_EQ(l->aElfogad->isVisible(), true);
        // The search reacts to the change of text at once, so the result can be read on the next
        // line. Keys are compared as strings, which lets one check serve both numeric and text
        // tables.
        l->Edit1->setText(c.search);
        EXPECT_EQ(l->CurrentKey().toString(), c.searchKey.toString());
        // Lists built on a query must show fewer rows while the text stands. The others keep their
        // rows and only move the current one. In both kinds, clearing the field must give the full
        // count back.
        if (c.filters) {
            EXPECT_LT(l->Qry->RecordCount(), all);
        }
        l->Edit1->clear();
        EXPECT_EQ(l->Qry->RecordCount(), all);
        // Closing through the action has to count as a cancel, which is checked on the value the
        // pick routine returns.
        l->aBezar->trigger();
    });
    EXPECT_TRUE(isCancel(c, r)) << r.toString().toStdString();
    EXPECT_TRUE(boxes.shown.isEmpty());
}

TEST_P(CodeTables, ChooseReturnsTheKey)
{
    const TCodeCase &c = GetParam();
    const QVariant r = withList(c, [&](TTorzsLista *l) {
        // If the row is missing, the lambda ends here and withList cancels the list; the
        // comparison below then fails as well, since the cancel value is not the pick key.
        ASSERT_TRUE(l->Qry->Locate(c.keyField, c.pickKey));
        l->ElfogadClick();
    });
    EXPECT_EQ(r.toString(), c.pickKey.toString());
}

TEST_P(CodeTables, NewEditDelete)
{
    const TCodeCase &c = GetParam();
    MessageBoxScript boxes;
    const int before = SelectInt("SELECT COUNT(*) FROM " + c.table);
    // Starts as the row to edit and is replaced by the new row's key when the table can make rows.
    // The edit, cancel and delete steps below all work on this one key.
    QVariant key = c.editKey;
    withList(c, [&](TTorzsLista *l) {
        if (c.fillNew) {
            // A second handler, registered while the list's own handler is still running: UjClick
            // opens the edit dialog above the list and blocks until OkClick closes it. The
            // captures by reference hold because the click returns within this scope.
            OnModal([&](QDialog *d) {
                c.fillNew(d);
                qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
            });
            l->UjClick();
            key = keyOf(c, c.newWhere);
            // The message texts are printed with the failure, because a refused save shows its
            // reason in a message box and otherwise leaves only a missing row.
            ASSERT_FALSE(key.isNull()) << boxes.texts().join("|").toStdString();
            EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM " + c.table), before + 1);
            // The list stands on the new row.
            EXPECT_EQ(l->CurrentKey().toString(), key.toString());
        } else {
            // A table whose rows the program never makes: "new" opens nothing.
            EXPECT_FALSE(l->aUj->isVisible());
            EXPECT_TRUE(opensNoDialog([l] { l->UjClick(); }));
        }

        // The list is positioned again before each step, so that the click works on the intended
        // row whatever the previous step did to the current one.
        ASSERT_TRUE(l->Qry->Locate(c.keyField, key));
        OnModal([&](QDialog *d) {
            c.fillEdit(d);
            qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
        });
        l->SzerkesztClick();
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM " + c.table + " WHERE " + c.editedWhere), 1)
            << boxes.texts().join("|").toStdString();

        // Cancelling the dialog changes nothing.
        const QString snapshot = TableInsertScript(MainConnection(), c.table);
        ASSERT_TRUE(l->Qry->Locate(c.keyField, key));
        OnModal([&](QDialog *d) {
            c.fillEdit(d);
            d->reject();
        });
        l->SzerkesztClick();
        EXPECT_EQ(TableInsertScript(MainConnection(), c.table), snapshot);

        // A table without new rows has no delete either. The action must be hidden, and calling
        // the handler directly must open no dialog and ask no question. The return leaves only
        // this lambda; withList then closes the list.
        if (!c.fillNew) {
            EXPECT_FALSE(l->aTorol->isVisible());
            EXPECT_TRUE(opensNoDialog([l] { l->TorolClick(); }));
            EXPECT_FALSE(boxes.anyContains(DeleteQuestion));
            return;
        }
        // Delete: "No" keeps the row, "Yes" removes it (or marks it deleted).
        ASSERT_TRUE(l->Qry->Locate(c.keyField, key));
        // The answer has to be given before the click, since the question is asked and answered
        // inside TorolClick. After "No" the row must still be counted once.
        boxes.answer(QMessageBox::No);
        l->TorolClick();
        EXPECT_TRUE(boxes.anyContains(DeleteQuestion));
        EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM " + c.table + " WHERE " + c.keyField + " = " + VarToSqlStr(key)),
                  1);
        ASSERT_TRUE(l->Qry->Locate(c.keyField, key));
        boxes.answer(QMessageBox::Yes);
        l->TorolClick();
        const QString where = " WHERE " + c.keyField + " = " + VarToSqlStr(key);
        // For payment types the row is still there and carries 'I'; for the other tables the count
        // drops to 0. Either way the list may no longer find the key.
        if (c.softDelete) {
            EXPECT_EQ(SelectStr("SELECT torolve FROM " + c.table + where), "I");
        } else {
            EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM " + c.table + where), 0);
        }
        EXPECT_FALSE(l->Qry->Locate(c.keyField, key)); // gone from the list

        // usedBy is split at the dot: "cikkszam.mert" gives the table cikkszam and the column
        // mert. The number of users is taken before the delete, must be above zero so that the
        // comparison has something to compare, and must be the same afterwards.
        if (c.usedKey.isValid()) {
            // A row that other rows use is deleted all the same; they keep their value.
            const QString usedTable = c.usedBy.section('.', 0, 0), usedColumn = c.usedBy.section('.', 1, 1);
            const QString usedSql = "SELECT COUNT(*) FROM " + usedTable + " WHERE " + usedColumn + " = " +
                                    VarToSqlStr(c.usedKey);
            const int users = SelectInt(usedSql);
            ASSERT_GT(users, 0);
            ASSERT_TRUE(l->Qry->Locate(c.keyField, c.usedKey));
            boxes.answer(QMessageBox::Yes);
            l->TorolClick();
            EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM " + c.table + " WHERE " + c.keyField + " = " +
                                VarToSqlStr(c.usedKey)),
                      0);
            EXPECT_EQ(SelectInt(usedSql), users);
        }
    });
}

TEST_P(CodeTables, ReadOnlyUserIsRefused)
{
    const TCodeCase &c = GetParam();
    setRights(true, false);
    MessageBoxScript boxes;
    const QString snapshot = TableInsertScript(MainConnection(), c.table);
    // The form is made directly and never shown, because no choice is made here, only handler
    // calls. It belongs to this test, and unique_ptr destroys it even when an ASSERT ends the test
    // early.
    std::unique_ptr<TTorzsLista> l(c.make());
    l->OpenList(QVariant());
    // A row has to be current before the clicks, so that a refusal comes from the missing right
    // and not from an empty selection, which has a message of its own.
    ASSERT_TRUE(l->Qry->Locate(c.keyField, c.pickKey));
    // The handlers are called directly and not through their actions, so the right has to be
    // checked inside each handler, whatever the state of the button or menu entry.
    for (auto action : {&TTorzsLista::UjClick, &TTorzsLista::SzerkesztClick, &TTorzsLista::TorolClick}) {
        // Cleared for each action so that one refusal cannot stand for another: a handler that
        // speaks must show exactly one message, the refusal.
        boxes.shown.clear();
        EXPECT_TRUE(opensNoDialog([&] { (l.get()->*action)(); }));
        // Tables without the action at all say nothing; the others refuse.
        if (!boxes.shown.isEmpty()) {
            EXPECT_EQ(boxes.texts(), QStringList{Refused});
        }
    }
    EXPECT_FALSE(boxes.anyContains(DeleteQuestion));
    EXPECT_EQ(TableInsertScript(MainConnection(), c.table), snapshot);
}

TEST_P(CodeTables, ShownListPaintsItsFirstColumnAsTheSortColumn)
{
    const TCodeCase &c = GetParam();
    withList(c, [&](TTorzsLista *l) {
        ASSERT_FALSE(l->Columns.empty());
        // Columns holds the list's display columns, while the grid is coloured by the model's
        // column number. The field name links the two, so the check does not depend on both having
        // the same order.
        const int first = l->Model->ColumnOf(l->Columns.front().Field);
        ASSERT_GE(first, 0);
        EXPECT_EQ(l->DBGrid1->ColumnColor(first), HighlightColor);
        // Starts at 1 to skip the sort column. Highlighting every column would satisfy the check
        // above, so the remaining ones must have a different colour.
        for (size_t i = 1; i < l->Columns.size(); ++i) {
            const int other = l->Model->ColumnOf(l->Columns[i].Field);
            EXPECT_NE(l->DBGrid1->ColumnColor(other), HighlightColor) << l->Columns[i].Field.toStdString();
        }
        l->aBezar->trigger();
    });
}

// The name function replaces gtest's running numbers, giving names such as
// All/CodeTables.NewEditDelete/units, which can be selected with a filter and do not shift when an
// entry is added.
INSTANTIATE_TEST_SUITE_P(All, CodeTables, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<TCodeCase> &i) { return std::string(i.param.name); });

// ---------------- what single tables add ----------------

namespace {
// Has a database of its own, so it does not depend on the rows the shared scenarios deleted or
// renamed. Its tests share that database among themselves: one that changes a common row should
// put it back, or work on rows it has added.
class CodeTableRules : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        DataDir = dataDir->path();
        IniPath = DataDir + "/Tarnix.ini";
        db = new TestDatabase(true);
        db->openMain();
    }
    static void TearDownTestSuite()
    {
        delete db;
        db = nullptr;
    }
    void SetUp() override { setRights(false, true, true); }
    static TestDatabase *db;
    static QTemporaryDir *dataDir;
};
TestDatabase *CodeTableRules::db = nullptr;
QTemporaryDir *CodeTableRules::dataDir = new QTemporaryDir;
} // namespace

TEST_F(CodeTableRules, PaymentTypeNeedsOnlineMethodAndPaidAtIssueHasNoDays)
{
    MessageBoxScript boxes;
    bool stayedOpen = false;
    // Presses OK twice in one dialog. The first time no online method is chosen, so the dialog
    // must stay open with a message; the second time "CARD" is set and the row is saved. The 30
    // days typed next to the paid box must be stored as 0.
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsFiztip_Szerkeszt *>(d);
        f->eNev->setText("Azonnal");
        f->cFizetve->setChecked(true);
        f->eFizhat->setText("30");
        f->OkClick();
        stayedOpen = d->isVisible();
        f->cbNuvec->setCurrentIndex(f->cbNuvec->findText("CARD"));
        f->OkClick();
    });
    const int key = EditPaymentType(-1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(boxes.texts(), QStringList{"NAV online mód nincs beállítva."});
    // A key above 3 shows that a row of its own was made, and the two reads below then look at
    // that row.
    ASSERT_GT(key, 3);
    EXPECT_EQ(SelectInt("SELECT fizhat FROM fiztip WHERE fiztip = " + QString::number(key)), 0);
    EXPECT_EQ(SelectStr("SELECT nuvec FROM fiztip WHERE fiztip = " + QString::number(key)), "CARD");
}

TEST_F(CodeTableRules, PaymentTypesForNonPrivateCustomersAndKeysAboveZero)
{
    // Two rows that differ in one respect each: 50 is for private persons only and must be missing
    // just from the list opened for non-private customers, while -1 has a key below zero and must
    // be missing although it is not marked deleted.
    db->exec("INSERT INTO fiztip (fiztip, fiztip_nev, nuvec, csakmaganszemely) VALUES "
             "(50, 'Utalvány', 'VOUCHER', 'I'), (-1, 'Belső', 'OTHER', 'N');");
    Tfrm_TorzsFiztip nonPrivate(true, true), anyone(true, false);
    nonPrivate.OpenList(QVariant());
    anyone.OpenList(QVariant());
    EXPECT_FALSE(nonPrivate.Qry->Locate("fiztip", 50));
    EXPECT_TRUE(anyone.Qry->Locate("fiztip", 50));
    EXPECT_FALSE(anyone.Qry->Locate("fiztip", -1));
    // A payment type others use is only marked deleted.
    MessageBoxScript boxes;
    boxes.answer(QMessageBox::Yes);
    ASSERT_TRUE(anyone.Qry->Locate("fiztip", 2));
    anyone.TorolClick();
    EXPECT_EQ(SelectStr("SELECT torolve FROM fiztip WHERE fiztip = 2"), "I");
    // Customers still refer to type 2 after the delete, so marking the row was needed to keep
    // their value meaningful.
    EXPECT_GT(SelectInt("SELECT COUNT(*) FROM ugyfel WHERE fiztip = 2"), 0);
    EXPECT_FALSE(anyone.Qry->Locate("fiztip", 2));
}

TEST_F(CodeTableRules, VatCodesPickerHidesDeletedAndUnofferedAndIsNeverCreated)
{
    const int offered = SelectInt("SELECT COUNT(*) FROM afakod WHERE torolve = 'N' AND valaszthato = 'I'");
    // The 2 stands for the rows inserted on the next line. The offered count needs no such
    // addition: row 5 is marked deleted and row 8 is not offered, so the picker must show neither,
    // while the browsing list shows both.
    const int all = SelectInt("SELECT COUNT(*) FROM afakod") + 2;
    db->exec("INSERT INTO afakod (afakod, afakod_nev, afakulcs, torolve, valaszthato) VALUES "
             "(5, 'Régi', 20, 'I', 'I'), (8, 'Rejtett', 7, 'N', 'N');");
    Tfrm_TorzsAfakod pick(true), browse(false);
    pick.OpenList(QVariant());
    browse.OpenList(QVariant());
    EXPECT_EQ(pick.Qry->RecordCount(), offered);
    EXPECT_EQ(browse.Qry->RecordCount(), all);
    EXPECT_FALSE(browse.aUj->isVisible());
    EXPECT_FALSE(browse.aTorol->isVisible());
    EXPECT_FALSE(browse.aElfogad->isVisible());

    // The search looks in the name until a title click chooses the column.
    browse.Edit1->setText("aam");
    EXPECT_EQ(browse.CurrentKey().toInt(), 7);
    // The signal is sent as if the title of the code column had been clicked. From then on "2" is
    // looked up among the codes and lands on row 2, and the highlight moves to that column.
    emit browse.DBGrid1->TitleClick(browse.Model->ColumnOf("afakod"));
    browse.Edit1->setText("2");
    EXPECT_EQ(browse.CurrentKey().toInt(), 2);
    EXPECT_EQ(browse.DBGrid1->ColumnColor(browse.Model->ColumnOf("afakod")), HighlightColor);
    browse.Edit1->clear();

    // The record is filled on choose and left alone on cancel.
    TAfa afa;
    // Values that no choice here would give. If they are still present after the cancel, the
    // routine did not write to the record; after the choice they must have been replaced by those
    // of row 7.
    afa.afakod = 99;
    afa.afakod_nev = "régi";
    OnModal([](QDialog *d) { qobject_cast<TTorzsLista *>(d)->reject(); });
    EXPECT_EQ(PickVatCode(1, true, afa), -1);
    EXPECT_EQ(afa.afakod, 99);
    EXPECT_EQ(afa.afakod_nev, "régi");
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        EXPECT_EQ(l->CurrentKey().toInt(), 7); // positioned on the current key
        l->ElfogadClick();
    });
    EXPECT_EQ(PickVatCode(7, true, afa), 7);
    EXPECT_EQ(afa.afakod, 7);
    EXPECT_EQ(afa.afakod_nev, "AAM");
    EXPECT_EQ(afa.afakulcs, 0.0);
    EXPECT_TRUE(afa.tm);

    // Both warnings come before anything is saved; a deleted or unknown code is never made.
    MessageBoxScript boxes;
    ASSERT_TRUE(browse.Qry->Locate("afakod", 2));
    OnModal([&](QDialog *d) {
        // One message has been shown by the time the dialog is open, and the second comes when OK
        // is pressed, which makes two in total. Their order is checked below by their texts.
        EXPECT_EQ(boxes.shown.size(), 1);
        auto *f = qobject_cast<Tfrm_TorzsAfakod_Szerkeszt *>(d);
        EXPECT_FALSE(f->cTm->isEnabled());
        f->eMolsoft->setText("B");
        f->OkClick();
    });
    browse.SzerkesztClick();
    ASSERT_EQ(boxes.shown.size(), 2);
    EXPECT_TRUE(boxes.texts()[0].startsWith("Az áfa kódok módosítása a program hibás működését"));
    EXPECT_TRUE(boxes.texts()[1].endsWith("Egyeztetett a fejlesztővel?"));
    EXPECT_EQ(SelectStr("SELECT molsoft FROM afakod WHERE afakod = 2"), "B");
    // Code 5 exists but is marked deleted, and -1 is the value that means a new row in
    // EditPaymentType. Both must throw here, and the row count below shows that nothing was
    // inserted.
    EXPECT_THROW(EditVatCode(5), EAppError);
    EXPECT_THROW(EditVatCode(-1), EAppError);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM afakod"), all);
}

TEST_F(CodeTableRules, CurrencyCodeAndBankAccountAreChecked)
{
    // An entry with no message is one that must be saved. The lengths are worked out from the
    // digits: 20 digits and an empty account are refused, while "11111111-22222222" has 17
    // characters but 16 digits and is accepted, so the dash does not count.
    struct Case {
        const char *code, *name, *account, *message;
    } const checks[] = {
        {"XXX", "", "1111111122222222", "Ismeretlen devizakód."},
        {"GBP", "", "11111111222222223333", "Érvénytelen bankszámla formátum. Csak 16 vagy 24 hosszú lehet."},
        {"GBP", "", "", "Érvénytelen bankszámla formátum. Csak 16 vagy 24 hosszú lehet."},
        {"GBP", "Font", "11111111-22222222", nullptr},
    };
    for (const Case &c : checks) {
        MessageBoxScript boxes;
        OnModal([&](QDialog *d) {
            auto *f = qobject_cast<Tfrm_TorzsVat_Szerkeszt *>(d);
            // The name is set before VatExit on purpose, because that call can fill in a name for
            // the code. In the last entry the typed "Font" has to survive it instead of becoming
            // "Angol font".
            f->eNev->setText(c.name);
            f->eVat->setText(c.code);
            f->VatExit();
            f->eBank->setText(c.account);
            f->OkClick();
            // A refused save leaves the dialog open, and EditCurrency would not return until it is
            // closed. The cancel must then turn saved from "x" into an empty string.
            if (d->isVisible())
                d->reject();
        });
        QString saved = "x";
        EditCurrency("", saved);
        if (c.message) {
            EXPECT_EQ(boxes.texts(), QStringList{c.message}) << c.account;
            EXPECT_EQ(saved, "");
        } else {
            EXPECT_TRUE(boxes.shown.isEmpty());
            EXPECT_EQ(saved, "GBP");
            // A typed name stays.
            EXPECT_EQ(SelectStr("SELECT vat_nev FROM vat WHERE vat = 'GBP'"), "Font");
        }
    }
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM vat WHERE vat IN ('XXX')"), 0);
}

TEST_F(CodeTableRules, HomeCountryCannotBeChanged)
{
    MessageBoxScript boxes;
    Tfrm_TorzsOrszag l(false);
    l.OpenList(QVariant());
    ASSERT_TRUE(l.Qry->Locate("orszag", "HU"));
    // The rights set up for this fixture include administrator, so the refusal concerns the row
    // itself. Edit and delete each show the same message once, which gives the list of two below.
    EXPECT_TRUE(opensNoDialog([&] { l.SzerkesztClick(); }));
    EXPECT_TRUE(opensNoDialog([&] { l.TorolClick(); }));
    EXPECT_EQ(boxes.texts(), (QStringList{"Ez az országkód nem szerkeszthető.", "Ez az országkód nem szerkeszthető."}));
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM orszag WHERE orszag = 'HU'"), 1);
}

TEST_F(CodeTableRules, CountryCodeHasTheCustomerCardsWidth)
{
    // Every code of the country table can go on a customer card: one width, the card's two letters.
    auto width = [](const char *table, const char *column) {
        // Reads the declared width in characters from the schema of the connected database. The
        // three columns checked with it hold the same kind of code, so widening one without the
        // others would let a code be saved that does not fit elsewhere.
        return SelectInt(QString("SELECT CHARACTER_MAXIMUM_LENGTH FROM information_schema.COLUMNS WHERE "
                                 "TABLE_SCHEMA = DATABASE() AND TABLE_NAME = '%1' AND COLUMN_NAME = '%2';")
                             .arg(table, column));
    };
    EXPECT_EQ(width("ugyfel", "orszag"), 2);
    EXPECT_EQ(width("orszag", "orszag"), 2);
    EXPECT_EQ(width("beallit", "alaporszag"), 2);
    {
        // The block limits the life of the customer card, so that it is gone before the country
        // dialog is opened.
        Tfrm_TorzsUgyfel card;
        ASSERT_TRUE(card.OpenCustomer(-1, true, false, -1, "", "HU"));
        EXPECT_EQ(child<QLineEdit>(&card, "orszag")->maxLength(), 2);
    }
    // The country dialog takes no third letter.
    QString typed;
    OnModal([&typed](QDialog *d) {
        // Sent as key presses, the way a user types, so that the field's length limit applies to
        // each letter: of "NLD" the third is dropped and "NL" remains, which is also the code that
        // gets saved.
        QTest::keyClicks(child<QLineEdit>(d, "eKod"), "NLD");
        typed = child<QLineEdit>(d, "eKod")->text();
        setEdit(d, "eNev", "Hollandia");
        qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
    });
    QString saved;
    EditCountry("", saved);
    EXPECT_EQ(typed, "NL");
    EXPECT_EQ(saved, "NL");
    EXPECT_EQ(SelectStr("SELECT orszag_nev FROM orszag WHERE orszag = 'NL'"), "Hollandia");
    // Removes the added country again, since the tests of this suite share the table.
    ExecSql("DELETE FROM orszag WHERE orszag = 'NL'");
}

TEST_F(CodeTableRules, GenericTablesNameViewAndDuplicates)
{
    // The table name goes into SQL text: anything but a plain name is refused.
    EXPECT_THROW(PickIntCode(-1, true, "ugyfkateg1; DROP TABLE fiztip", "x", false), EAppError);

    // The read-only view offers no editing, for administrators too.
    Tfrm_Torzsadat ro("szlamodadat", "Módosítandó adat", true, true);
    // Opened with administrator rights from SetUp, so the disabled actions come from the view's
    // read-only argument and not from the user. The direct handler calls below must do nothing and
    // stay silent, unlike the refusal shown to a user without rights.
    ro.OpenList(QVariant());
    for (QAction *a : {ro.aUj, ro.aSzerkeszt, ro.aTorol})
        EXPECT_FALSE(a->isVisible() || a->isEnabled()) << a->objectName().toStdString();
    MessageBoxScript boxes;
    EXPECT_TRUE(opensNoDialog([&] { ro.UjClick(); }));
    EXPECT_TRUE(opensNoDialog([&] { ro.TorolClick(); }));
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM szlamodadat"), 8);

    // The name comes back with the key.
    QString name = "előző";
    OnModal([](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        l->Qry->Locate("gktipus", 2);
        l->ElfogadClick();
    });
    EXPECT_EQ(ShowIntCodeTable(-1, true, "gktipus", "Gépjármű típus", name, 0, "", false, false), 2);
    EXPECT_EQ(name, "Tehergépkocsi");

    // Choosing from an empty list keeps it open.
    OnModal([&](QDialog *d) {
        // With no row to choose, the accept handler shows a message and leaves the list open, so
        // it has to be cancelled before PickIntCode can return its -1.
        auto *l = qobject_cast<TTorzsLista *>(d);
        l->ElfogadClick();
        EXPECT_TRUE(d->isVisible());
        l->reject();
    });
    EXPECT_EQ(PickIntCode(-1, true, "hir_kat", "Kategória", false), -1);
    EXPECT_TRUE(boxes.anyContains("Nincs kiválasztott sor."));

    // A duplicate code is refused by the database; the dialog shows it and stays open.
    boxes.shown.clear();
    // Noted inside the handler, because the dialog no longer exists once the edit routine has
    // returned. It is cancelled afterwards since the failed save did not close it.
    bool stayedOpen = false;
    OnModal([&](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsadatStr_Szerkeszt *>(d);
        f->eKod->setText("BOSCH");
        f->eNev->setText("Másik");
        f->OkClick();
        stayedOpen = d->isVisible();
        d->reject();
    });
    QString saved = "x";
    EditStrCodeRow("", "marka", saved, "Márka");
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(saved, "");
    ASSERT_EQ(boxes.shown.size(), 1);
    // Only the beginning is compared, as the text after the colon depends on the database. The
    // read below confirms that the existing row kept its name.
    EXPECT_TRUE(boxes.texts()[0].startsWith("Hibás adat megadás: "));
    EXPECT_EQ(SelectStr("SELECT marka_nev FROM marka WHERE marka = 'BOSCH'"), "Bosch");
}

TEST_F(CodeTableRules, GenericTablesFilterAndSoftDelete)
{
    // The tables follow the naming the generic lists rely on: the key column has the table's name
    // and the text column adds _nev. The rows mix both groups with deleted and undeleted ones, so
    // each filter setting gives a different set of keys.
    db->exec("CREATE TABLE tesztkod (tesztkod INT AUTO_INCREMENT PRIMARY KEY, tesztkod_nev VARCHAR(30), "
             "csoport INT, torolve CHAR(1) NOT NULL DEFAULT 'N');"
             "INSERT INTO tesztkod VALUES (1, 'Alma', 1, 'N'), (2, 'Körte', 2, 'N'), (3, 'Szilva', 1, 'I');"
             "CREATE TABLE tesztstr (tesztstr VARCHAR(10) PRIMARY KEY, tesztstr_nev VARCHAR(30), "
             "torolve CHAR(1) NOT NULL DEFAULT 'N');"
             "INSERT INTO tesztstr VALUES ('A', 'Alma', 'N'), ('B', 'Barack', 'N'), ('C', 'Citrom', 'I');");
    auto keys = [](TTorzsLista &l) {
        // Collects the keys in display order by walking the query, which leaves the list's current
        // row moved. Callers that need a certain row must locate it afterwards.
        QStringList out;
        for (l.Qry->First(); !l.Qry->Eof(); l.Qry->Next())
            out << l.CurrentKey().toString();
        return out;
    };
    // The filter value passed below is always 1. With csoport and the deleted rows hidden only key
    // 1 is left; with them shown, key 3 joins it. An empty column name switches the filter off, so
    // key 2 appears although its group is 2.
    struct Case {
        QString column;
        bool softDelete;
        QStringList shown;
    } const lists[] = {{"csoport", true, {"1"}}, {"csoport", false, {"1", "3"}}, {"", true, {"1", "2"}},
                       {"", false, {"1", "2", "3"}}};
    for (const Case &c : lists) {
        Tfrm_Torzsadat l("tesztkod", "Teszt", true, false, c.column, 1, c.softDelete);
        l.OpenList(QVariant());
        EXPECT_EQ(keys(l), c.shown) << c.column.toStdString() << c.softDelete;
        // The search keeps to the filter ("Körte" has no "a").
        QStringList withA = c.shown;
        withA.removeAll("2");
        l.Edit1->setText("a");
        EXPECT_EQ(keys(l), withA) << c.column.toStdString() << c.softDelete;
    }

    // Through the entry routine: the filter value picks the rows, choosing returns key and name.
    QString name;
    // Group 2 contains only "Körte", so a single row is listed and can be chosen without being
    // located first.
    OnModal([&](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        EXPECT_EQ(keys(*l), QStringList{"2"});
        l->ElfogadClick();
    });
    EXPECT_EQ(ShowIntCodeTable(-1, true, "tesztkod", "Teszt", name, 2, "csoport", true, false), 2);
    EXPECT_EQ(name, "Körte");
    // The column name becomes part of the SQL text just as the table name does, so anything other
    // than a plain name has to throw before a query is run.
    EXPECT_THROW(ShowIntCodeTable(-1, true, "tesztkod", "Teszt", name, 1, "csoport = 1 OR 1", false, false),
                 EAppError);

    // With the soft-delete switch a delete only marks the row.
    MessageBoxScript boxes;
    Tfrm_Torzsadat ints("tesztkod", "Teszt", false, false, "csoport", 1, true);
    ints.OpenList(QVariant());
    ASSERT_TRUE(ints.Qry->Locate("tesztkod", 1));
    boxes.answer(QMessageBox::Yes);
    ints.TorolClick();
    EXPECT_EQ(SelectStr("SELECT torolve FROM tesztkod WHERE tesztkod = 1"), "I");
    // Nothing is left to show: row 1 has just been marked, row 3 was marked from the start, and
    // row 2 belongs to the other group.
    EXPECT_TRUE(keys(ints).isEmpty());

    Tfrm_TorzsadatStr texts("tesztstr", "Teszt", false, false, true);
    texts.OpenList(QVariant());
    EXPECT_EQ(keys(texts), (QStringList{"A", "B"}));
    ASSERT_TRUE(texts.Qry->Locate("tesztstr", "B"));
    boxes.answer(QMessageBox::Yes);
    texts.TorolClick();
    EXPECT_EQ(SelectStr("SELECT torolve FROM tesztstr WHERE tesztstr = 'B'"), "I");
    EXPECT_EQ(keys(texts), QStringList{"A"});
    QString chosen;
    OnModal([&](QDialog *d) {
        auto *l = qobject_cast<TTorzsLista *>(d);
        // Opened with the soft-delete switch off, the list shows marked rows too, including "B",
        // which was marked a moment ago, and "C" can be chosen with its name.
        EXPECT_EQ(keys(*l), (QStringList{"A", "B", "C"}));
        l->Qry->Locate("tesztstr", "C");
        l->ElfogadClick();
    });
    ShowStrCodeTable("", true, "tesztstr", "Teszt", name, false, false, chosen);
    EXPECT_EQ(chosen, "C");
    EXPECT_EQ(name, "Citrom");
}

TEST_F(CodeTableRules, CurrencyPickerWithoutEditing)
{
    MessageBoxScript boxes;
    const QString snapshot = TableInsertScript(MainConnection(), "vat");
    // Runs the same pick with and without the switch, so that the hidden actions can be put down
    // to the switch and not to the rights, which are the same in both rounds.
    for (bool noEdit : {true, false}) {
        OnModal([&](QDialog *d) {
            auto *l = qobject_cast<TTorzsLista *>(d);
            for (QAction *a : {l->aUj, l->aSzerkeszt, l->aTorol}) {
                EXPECT_EQ(a->isVisible(), !noEdit) << a->objectName().toStdString();
                EXPECT_EQ(a->isEnabled(), !noEdit) << a->objectName().toStdString();
            }
            if (noEdit) {
                // The handlers are called directly as well, since hiding an action does not by
                // itself stop its handler. They must do nothing and show no message.
                EXPECT_TRUE(opensNoDialog([l] { l->UjClick(); }));
                EXPECT_TRUE(opensNoDialog([l] { l->SzerkesztClick(); }));
                EXPECT_TRUE(opensNoDialog([l] { l->TorolClick(); }));
            }
            EXPECT_EQ(l->CurrentKey().toString(), "EUR");
            l->ElfogadClick();
        });
        QString chosen;
        // "eu" is not a full code and is in small letters, yet the list has to open standing on
        // "EUR", so accepting at once returns that currency.
        PickCurrency("eu", true, noEdit, chosen);
        EXPECT_EQ(chosen, "EUR");
    }
    EXPECT_TRUE(boxes.shown.isEmpty());
    EXPECT_EQ(TableInsertScript(MainConnection(), "vat"), snapshot);
}

TEST_F(CodeTableRules, CategoryRenameChildAndDelete)
{
    MessageBoxScript boxes;
    Tfrm_TorzsKategoria l(false);
    l.OpenList(QVariant());
    // A child of the current category.
    ASSERT_TRUE(l.Qry->Locate("kategoria", "ELEK"));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsKategoria_Szerkeszt *>(d);
        f->eKod->setText("KABEL");
        f->eNev->setText("Kábelek");
        f->OkClick();
    });
    // Makes the new category below the current row, which is why "ELEK" has to be located first.
    // The parent is stored as a number in szulo, and hnev is built from both names, "Elektromos
    // cikkek / Kábelek".
    l.Uj2Click();
    EXPECT_EQ(SelectInt("SELECT szulo FROM kategoria WHERE kategoria = 'KABEL'"), 1);
    EXPECT_EQ(SelectStr("SELECT hnev FROM kategoria WHERE kategoria = 'KABEL'"), "Elektromos cikkek / Kábelek");
    EXPECT_EQ(l.CurrentKey().toString(), "KABEL");

    // Deleting a parent leaves its children and its articles as they are.
    const int elekArticles = SelectInt("SELECT COUNT(*) FROM cikkszam WHERE kategoria = 'ELEK'");
    ASSERT_GT(elekArticles, 0);
    ASSERT_TRUE(l.Qry->Locate("kategoria", "ELEK"));
    boxes.answer(QMessageBox::Yes);
    l.TorolClick();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM kategoria WHERE kategoria = 'ELEK'"), 0);
    // The child keeps the number of a parent that no longer exists, just as the articles keep the
    // deleted code. A change that cascades or clears these values would fail here.
    EXPECT_EQ(SelectInt("SELECT szulo FROM kategoria WHERE kategoria = 'KABEL'"), 1);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE kategoria = 'ELEK'"), elekArticles);

    // Renaming a code moves its articles along.
    const int articles = SelectInt("SELECT COUNT(*) FROM cikkszam WHERE kategoria = 'SZERSZ'");
    ASSERT_GT(articles, 0);
    ASSERT_TRUE(l.Qry->Locate("kategoria", "SZERSZ"));
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsKategoria_Szerkeszt *>(d);
        // Only the code is changed. The two counts below belong together: the same number of
        // articles must be found under the new code and none under the old one.
        f->eKod->setText("SZERSZAM");
        f->OkClick();
    });
    l.SzerkesztClick();
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE kategoria = 'SZERSZAM'"), articles);
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE kategoria = 'SZERSZ'"), 0);

    // An empty code is refused.
    boxes.shown.clear();
    OnModal([](QDialog *d) {
        auto *f = qobject_cast<Tfrm_TorzsKategoria_Szerkeszt *>(d);
        f->eKod->clear();
        f->OkClick();
        // The refused save leaves the dialog open, so it is cancelled here; EditCategory then
        // returns an empty string.
        d->reject();
    });
    EXPECT_EQ(EditCategory("", 0), "");
    EXPECT_EQ(boxes.texts(), QStringList{"Kategóriakód megadása kötelező"});
}

TEST_F(CodeTableRules, TariffPickerFindsTariffOrServiceCode)
{
    // "8467211099" has ten digits and no row of its own, so the list has to settle on the row with
    // its first eight, "84672110". "45.21" is found on page 1, which must then be the open one,
    // and an empty code opens page 0 on "09012100".
    struct Case {
        const char *current;
        int page;
        const char *chosen;
    } const checks[] = {{"8467211099", 0, "84672110"}, {"45.21", 1, "45.21"}, {"", 0, "09012100"}};
    for (const Case &c : checks) {
        // Starts at -1, which is neither of the expected pages, and is read inside the handler
        // because the list is gone once PickTariffCode returns.
        int page = -1;
        OnModal([&](QDialog *d) {
            auto *l = qobject_cast<Tfrm_TorzsVtsz *>(d);
            page = l->Page();
            l->ElfogadClick();
        });
        QString chosen;
        PickTariffCode(c.current, true, chosen);
        EXPECT_EQ(page, c.page) << c.current;
        EXPECT_EQ(chosen, c.chosen) << c.current;
    }
}

TEST_F(CodeTableRules, UnitNamesAndRenames)
{
    MessageBoxScript boxes;
    // Letter case counts when the list is positioned.
    Tfrm_TorzsMe l(true);
    // "kg" does not match "KG", so the list stands on "DB" instead. The query is closed before the
    // list is opened a second time with the right spelling.
    l.OpenList("kg");
    EXPECT_EQ(l.CurrentKey().toString(), "DB");
    l.Qry->Close();
    l.OpenList("KG");
    EXPECT_EQ(l.CurrentKey().toString(), "KG");
    // A unit that articles use can be renamed; only category renames move the articles.
    const int articles = SelectInt("SELECT COUNT(*) FROM cikkszam WHERE mert = 'DB'");
    ASSERT_GT(articles, 0);
    OnModal([](QDialog *d) {
        d->findChild<QLineEdit *>("eMert")->setText("DARAB");
        qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
    });
    EXPECT_EQ(EditUnit("DB"), "DARAB");
    EXPECT_TRUE(boxes.shown.isEmpty());
    // One query checks both halves of the rename: the result is "DARAB" alone only if the new code
    // exists and the old one is gone.
    EXPECT_EQ(SelectStr("SELECT GROUP_CONCAT(mert) FROM mert WHERE mert IN ('DB', 'DARAB')"), "DARAB");
    EXPECT_EQ(SelectInt("SELECT COUNT(*) FROM cikkszam WHERE mert = 'DB'"), articles);
}

TEST_F(CodeTableRules, TypingInTheGridStartsANewSearch)
{
    Tfrm_TorzsOrszag l(true);
    l.OpenList(QVariant());
    l.show();
    l.Edit1->setText("xyz");
    l.DBGrid1->setFocus();
    // The letter typed in the grid has to replace the old "xyz" with "a" in the search field. The
    // second key then goes to the field itself; if the first letter had been left selected, the
    // "t" would overwrite it and the text would not be "at".
    QTest::keyClick(l.DBGrid1, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(l.Edit1, Qt::Key_T, Qt::NoModifier);
    EXPECT_EQ(l.Edit1->text(), "at");
    EXPECT_EQ(l.CurrentKey().toString(), "AT");
    l.hide();
}

TEST_F(CodeTableRules, NumberFieldsTakeTheDecimalCommaAndRefuseText)
{
    // A category of its own: other cases of the suite rename and delete the demo ones.
    db->exec("INSERT INTO kategoria (kat, kategoria, kategoria_nev, szulo) VALUES (90, 'BERLES', 'Bérlés', 0);");
    // Each opens its table's edit dialog on one row; the steps run in the dialog and close it.
    struct Case {
        const char *name;
        std::function<void()> open;
        const char *field;
        QString typed;
        QString stored; // reads the saved value
        double expected;
        QString refusal; // the message for "12abc"
    } const cases[] = {
        {"package type multiplier",
         [] {
             // The list is a local that is never shown; it only has to stand on the row and start
             // the edit. SzerkesztClick blocks until the dialog is closed, so the list outlives
             // the dialog.
             Tfrm_TorzsCsomTipus l(false);
             l.OpenList(1);
             l.SzerkesztClick();
         },
         "eSzorzo", "25,5", "SELECT szorzo FROM csomtipus WHERE csomtipus = 1", 25.5, "Szorzó: \"12abc\" nem szám."},
        {"sales agent commission",
         [] {
             Tfrm_TorzsUzletkoto l(false);
             l.OpenList(2);
             l.SzerkesztClick();
         },
         "eJutalek", "2,5", "SELECT jutalek FROM uzletkoto WHERE uzletkoto = 2", 2.5,
         "Jutalék %: \"12abc\" nem szám."},
        {"category rental fee with a thousands blank", [] { EditCategory("BERLES", 0); }, "eBerlet", "1 234,5",
         "SELECT berlet FROM kategoria WHERE kategoria = 'BERLES'", 1234.5,
         "Bérleti díj (1 nap): \"12abc\" nem szám."},
        {"currency multiplier with the number pad's point",
         [] {
             QString saved;
             EditCurrency("EUR", saved);
         },
         "eSzorzo", "0.0025", "SELECT vatszorzo FROM vat WHERE vat = 'EUR'", 0.0025, "Szorzó: \"12abc\" nem szám."},
    };
    // Each entry is opened twice. The first round saves the typed number and compares what was
    // stored; the second reads how the field shows it, enters text that is no number and checks
    // that the stored value has not moved.
    for (const Case &c : cases) {
        MessageBoxScript boxes;
        OnModal([&](QDialog *d) {
            child<QLineEdit>(d, c.field)->setText(c.typed);
            qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
            // Closes the dialog if the save was refused, so that the test goes on to report the
            // message instead of waiting for ever.
            if (d->isVisible())
                d->reject();
        });
        c.open();
        EXPECT_TRUE(boxes.shown.isEmpty()) << c.name << ": " << boxes.texts().join("|").toStdString();
        // The -1 is the fallback passed to the read. It differs from every expected value, so a
        // missing value cannot pass for a correct one.
        EXPECT_DOUBLE_EQ(SelectFloat(c.stored, -1), c.expected) << c.name;

        // Shown again with the decimal comma; text that is no number keeps the dialog open and saves nothing.
        QString shown;
        bool stayedOpen = false;
        OnModal([&](QDialog *d) {
            shown = child<QLineEdit>(d, c.field)->text();
            child<QLineEdit>(d, c.field)->setText("12abc");
            qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
            stayedOpen = d->isVisible();
            d->reject();
        });
        c.open();
        EXPECT_EQ(shown, NumberFieldText(c.expected)) << c.name;
        EXPECT_TRUE(stayedOpen) << c.name;
        EXPECT_EQ(boxes.texts(), QStringList{c.refusal}) << c.name;
        EXPECT_DOUBLE_EQ(SelectFloat(c.stored, -1), c.expected) << c.name;
    }

    // A plain field on a number column (the VAT code's reporting keys) is read the same way.
    MessageBoxScript boxes;
    // A null is turned into the word NULL, so that a refused save which changed null into an empty
    // text or 0 would show up in the comparison.
    const QString before = SelectStr("SELECT COALESCE(rlb, 'NULL') FROM afakod WHERE afakod = 1");
    OnModal([](QDialog *d) {
        child<QLineEdit>(d, "eRlb")->setText("12abc");
        qobject_cast<TTorzsSzerkeszt *>(d)->OkClick();
        EXPECT_TRUE(d->isVisible());
        d->reject();
    });
    EXPECT_EQ(EditVatCode(1), -1);
    // This is the only message, so the number is checked before the confirmation that otherwise
    // follows OK in this dialog. The warning shown ahead of the dialog does not appear either, as
    // the edit routine is called directly and not through the list.
    EXPECT_EQ(boxes.texts(), QStringList{"RLB áfakód: \"12abc\" nem szám."});
    EXPECT_EQ(SelectStr("SELECT COALESCE(rlb, 'NULL') FROM afakod WHERE afakod = 1"), before);
}
