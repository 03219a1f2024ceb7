/*
 * Lists the daily exchange rates and edits one of them at a time in a dialog. ShowDailyRates opens
 * the list on today's rows; the filter action swaps BaseCondition and reads the list again, while
 * the bulk action inserts rows by SQL without the dialog. EditRecord loads a row into the dialog
 * with OpenRow and then runs it; there Validate parses the date into m_day, which BeforeSave
 * writes to the row. One currency has a row per day, so the list's key vat does not identify a row
 * by itself: edit and delete also read datum from the current row.
 */
#include "masterdata/DailyRates.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "common/ThemeDBGrid.h"
#include "platform/dataset/Query.h"
#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>

namespace {
const QString Today = QStringLiteral("(datum = CURDATE())");
// Holds for every row that has a currency, so it can replace Today in BaseCondition without
// leaving the condition empty.
const QString AllDays = QStringLiteral("(vat IS NOT NULL)");
const QString ErrorPrefix = QStringLiteral("Hiányos, vagy hibás adatmegadás\r\n");
} // namespace

Tfrm_NapiValuta::Tfrm_NapiValuta(QWidget *parent)
    : TTorzsLista("frm_NapiValuta", QStringLiteral("Napi valuta árfolyamok"), parent)
{
    TableName = "vat_napi";
    KeyField = "vat";
    TextKey = true;
    BaseCondition = Today;
    SearchColumns = "vat;CONVERT(DATE_FORMAT(datum,'%Y.%m.%d') USING latin2)";
    SearchWholeText = true;
    SearchField = "vat";
    SortColumn = "datum"; // the first column is painted as the sort column
    TitleSorts = false;
    RightsNew = RightsEdit = RightsDelete = rnNotReadOnly;
    ShowNeed = rnCanWrite; // administrators see them too
    TranslatedMessages = true;
    ColumnMargin = 40;
    Columns = {{"datum", QStringLiteral("Dátum"), 33, 0, TSwitchDraw::Letter, "yyyy.mm.dd"},
               {"vat", QStringLiteral("Devizanem"), 33},
               {"szorzo", QStringLiteral("árfolyam"), 33, 0, TSwitchDraw::Letter, "####0.000"}};
    auto *q = new TQuery(this);
    q->setObjectName("Qry");
    q->SQL = QStringList{"SELECT *", "FROM vat_napi", "WHERE (szorzo>0)", "ORDER BY datum DESC,vat;"};
    BindDataSet(q);
    aElfogad->setObjectName("aOK");
    aUj2 = AddFormAction(this, "aUj2", QStringLiteral("Összes devizanem hozzáad"), QKeySequence(Qt::SHIFT | Qt::Key_Insert),
                         [this] { AddAllCurrencies(); });
    aSzur = AddFormAction(this, "aSzur", QStringLiteral("Szűrés"), QKeySequence(Qt::Key_F3), [this] {
        SetTodayOnly(aSzur->isChecked());
    });
    aSzur->setCheckable(true);
    // Agrees with BaseCondition, which starts as Today; SetTodayOnly keeps the two in step
    // afterwards.
    aSzur->setChecked(true);
    ToolBar1->insertAction(aSzerkeszt, aUj2);
    ToolBar1->insertAction(SepElfogad, aSzur);
    DBGrid1->addAction(aUj2);
    DBGrid1->addAction(aSzur);
    connect(Qry, &TDataSet::AfterScroll, this, &Tfrm_NapiValuta::showCurrentDate);
    // RecordLastSql is read at each opening, so a caller can still change it between the
    // constructor and OpenList.
    connect(Qry, &TDataSet::AfterOpen, this, [this] {
        if (RecordLastSql)
            LastSql = Qry->SqlText();
        // "Elfogad" closes the list as "Bezár" does.
        aElfogad->setVisible(true);
        aElfogad->setEnabled(true);
        showCurrentDate();
    });
}

void Tfrm_NapiValuta::ElfogadClick() { accept(); }

// The key gives only the currency; the day comes from the row the list stands on, so the list must
// not move between the choice and this call.
bool Tfrm_NapiValuta::DeleteRecord(const QVariant &key)
{
    // A row is one currency on one day: the other days of the currency stay.
    ExecSql("DELETE FROM vat_napi WHERE vat = " + VarToSqlStr(key) + " AND datum = " +
            DateToSql(CurrentValue("datum").toDate()) + ";");
    return true;
}

void Tfrm_NapiValuta::showCurrentDate()
{
    Panel1->setText(HasRow() ? CurrentValue("datum").toDate().toString("yyyy.MM.dd") + "  " : QString());
}

void Tfrm_NapiValuta::AddAllCurrencies()
{
    if (!CheckNeed(rnNotReadOnly))
        return;
    // With a unique key over vat and datum, IGNORE skips the currencies that already have a row
    // today, so entered rates survive. If EUR stands at 395.5 and USD has no row, only USD is
    // added, with rate 0.
    ExecSql("INSERT IGNORE INTO vat_napi (vat,datum,szorzo) SELECT vat,CURDATE(),0 FROM vat;");
    Reload(CurrentKey());
}

void Tfrm_NapiValuta::SetTodayOnly(bool on)
{
    // Changes nothing when the action itself led here, as its state already equals on; it matters
    // when other code calls this method.
    aSzur->setChecked(on);
    BaseCondition = on ? Today : AllDays;
    const QString text = Edit1->text();
    // A text in the search box has to stay in force under the new base condition, so that case
    // goes through Search instead of a plain reopening.
    if (text.isEmpty()) {
        Qry->Close();
        OpenList(CurrentKey());
    } else {
        Search(text);
    }
}

QVariant Tfrm_NapiValuta::EditRecord(const QVariant &key)
{
    Tfrm_NapiValuta_Szerkeszt f(this);
    // No key means a new rate, dated by the server's day and not by this computer's clock.
    // Otherwise the day is that of the current row.
    if (key.isNull() || key.toString().isEmpty())
        f.OpenRow(QString(), ServerDate().date());
    else
        f.OpenRow(key.toString(), CurrentValue("datum").toDate());
    return f.Run("vat");
}

// ---- the edit dialog ----

Tfrm_NapiValuta_Szerkeszt::Tfrm_NapiValuta_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_NapiValuta_Szerkeszt", QStringLiteral("Valuta napi árfolyam"), parent)
{
    SaveInOk = true;
    SaveErrorPrefix = ErrorPrefix;
    SaveErrorTr = true;
    eDatum = new QLineEdit(this);
    eDatum->setObjectName("eDatum");
    // A 0 in the mask permits a digit but does not require it, so the box can hold an incomplete
    // date; Validate has to catch that.
    eDatum->setInputMask("0000/00/00;_");
    Form->addRow(QStringLiteral("Dátum"), eDatum);
    cbVat = new QComboBox(this);
    cbVat->setObjectName("cbVat");
    cbVat->setEditable(true);
    FillDBComboBox(cbVat, "SELECT vat FROM vat ORDER BY 1;");
    // Capitals are forced while typing. setText does not emit textEdited, so the handler does not
    // call itself, but it moves the cursor to the end, hence the saved position.
    connect(cbVat->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &t) {
        if (t != t.toUpper()) {
            const int pos = cbVat->lineEdit()->cursorPosition();
            cbVat->lineEdit()->setText(t.toUpper());
            cbVat->lineEdit()->setCursorPosition(pos);
        }
    });
    Form->addRow(QStringLiteral("Valuta"), cbVat);
    eSzorzo = AddFloat(QStringLiteral("Árfolyam"), "szorzo", "eSzorzo", 0, 1e9);
    QFont bold = eSzorzo->font();
    bold.setBold(true);
    eSzorzo->setFont(bold);
    TranslateForm(this);
}

void Tfrm_NapiValuta_Szerkeszt::OpenRow(const QString &currency, const QDate &day)
{
    Tbl = new TTable(this);
    Tbl->setObjectName("Tbl");
    Tbl->TableName = "vat_napi";
    Tbl->KeyFields = QStringList{"vat", "datum"};
    Tbl->OrderBy = "vat,datum";
    // The condition 1 = 0 opens the table with its fields but no rows, which is all that Append
    // needs.
    Tbl->Where = currency.isEmpty() ? QStringLiteral("1 = 0")
                                    : "vat = " + VarToSqlStr(currency) + " AND datum = " + DateToSql(day);
    Tbl->Open();
    Data = Tbl;
    // A row that can no longer be found is treated like a new one: appended with rate 0 on the
    // given day.
    if (currency.isEmpty() || !Tbl->Locate("vat;datum", QVariantList{currency, day})) {
        Tbl->Append();
        Tbl->FieldByName("szorzo")->SetValue(0);
    } else {
        Tbl->Edit();
        cbVat->setCurrentText(currency);
    }
    eDatum->setText(day.toString("yyyy/MM/dd"));
}

// Checks the date first, then the currency, and reports only the first problem, with the focus on
// its field. An impossible day such as 2024/02/30 gives an invalid QDate and is refused. m_day is
// set here, so BeforeSave depends on this having run.
bool Tfrm_NapiValuta_Szerkeszt::Validate()
{
    m_day = QDate::fromString(eDatum->text(), "yyyy/MM/dd");
    QString reason;
    QWidget *focus = nullptr;
    if (!m_day.isValid()) {
        reason = QStringLiteral("Érvénytelen dátum: ") + eDatum->text();
        focus = eDatum;
    } else if (cbVat->currentText().trimmed().isEmpty()) {
        reason = QStringLiteral("A valuta megadása kötelező.");
        focus = cbVat;
    }
    if (reason.isEmpty())
        return true;
    ShowErrorBoxTr(ErrorPrefix + reason, this);
    focus->setFocus();
    return false;
}

void Tfrm_NapiValuta_Szerkeszt::BeforeSave()
{
    Data->FieldByName("datum")->SetValue(m_day);
    // Repeats the capitals because textEdited fires only for typing, not for text set by code; "
    // eur" is stored as "EUR".
    Data->FieldByName("vat")->SetValue(cbVat->currentText().trimmed().toUpper());
}

void ShowDailyRates(bool recordLastSql)
{
    Tfrm_NapiValuta f;
    f.RecordLastSql = recordLastSql;
    // Taken before the first opening and put back after the dialog closes, so a change made to
    // LastSql by anything else in between is undone too.
    const QString keep = LastSql;
    f.OpenList(QVariant());
    f.exec();
    if (!recordLastSql)
        LastSql = keep;
}
