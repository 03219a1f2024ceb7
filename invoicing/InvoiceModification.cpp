// The modifying document of a finished invoice: the datum it corrects, its correct value, and its
// closing (online report, stored PDF, print) like an invoice's.
#include "invoicing/InvoiceModification.h"
#include "common/Datumbe.h"
#include "common/FormHabits.h"
#include "common/InpStr.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "invoicing/InvoiceAddressDialog.h"
#include "invoicing/rptSzlaVariants.h"
#include "masterdata/TorzsFiztip.h"
#include "masterdata/Torzsadat.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Kozos.h"
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

const QString ModificationFinishedText = QStringLiteral("A bizonylat már le van zárva, nem módosítható.");

namespace {
// Kind picks the branch in ChangeDatum, and Field must be a column that vw_szlamodosit returns,
// because the starting value is read from Qry. Codes 6 and 7 both start on dat_fizhat, but 6 asks
// for the payment type first. Only Text entries use Prompt and MaxLength; the address entry leaves
// its strings empty because its own dialog asks for everything.
const TDatumRule datumRules[] = {
    {1, TDatumKind::Text, "Vevő neve", "Add meg a vevő nevét!", "ugyfel_nev", 150},
    {2, TDatumKind::Text, "Vevő adószáma", "Add meg a vevő adószámát!", "adoszam", 20},
    {3, TDatumKind::Text, "Vevő közösségi adószáma", "Add meg a vevő közösségi adószámát!", "kozadoszam", 20},
    {4, TDatumKind::Address, "", "", "", 0},
    {5, TDatumKind::Date, "Teljesítés dátuma", "", "dat_szallhat", 0},
    {6, TDatumKind::PaymentAndDate, "Fizetési határidő", "", "dat_fizhat", 0},
    {7, TDatumKind::Date, "Fizetési határidő", "", "dat_fizhat", 0},
    {8, TDatumKind::Text, "Megjegyzés", "Add meg a megjegyzés szövegét!", "megjegyzes", 1024},
};

QString sqlText(const QString &s) { return VarToSqlStr(s); }
// An invalid date becomes the word NULL, so the CALL keeps its number of arguments.
QString sqlDate(const QDate &d) { return d.isValid() ? DateToSql(d) : QStringLiteral("NULL"); }
} // namespace

// The result points into the static table: it stays valid for the whole run and must not be
// deleted.
const TDatumRule *DatumRuleOf(int code)
{
    for (const TDatumRule &r : datumRules)
        if (r.Code == code)
            return &r;
    return nullptr;
}

// Capital MM is the month in Qt's format, where mm would be minutes. 5 March 2024 gives
// "2024.03.05"; an invalid date gives an empty text.
QString DatumDateText(const QDate &date) { return date.toString(QStringLiteral("yyyy.MM.dd")); }

// For example, the name "Átutalás" with 15 March 2024 gives "Átutalás (2024.03.15)".
QString PaymentDatumText(const QString &name, const QDate &due)
{
    return name + QStringLiteral(" (") + DatumDateText(due) + QLatin1Char(')');
}

// "N" marks a document that is still open, and a code above 0 means that a datum is recorded. So
// "N" with 3 may close, while "N" with 0 may not, nor may any other kesz value with 3.
bool ModificationMayClose(const QString &kesz, int szlamodadat)
{
    return kesz == QLatin1String("N") && szlamodadat > 0;
}

// Only prepares the query and the window. The fields stay empty and the buttons without their
// state until OpenDocument has run.
Tfrm_SzlaModosit::Tfrm_SzlaModosit(int document, QWidget *parent) : QDialog(parent), m_document(document)
{
    setObjectName("frm_SzlaModosit");
    setWindowTitle(QStringLiteral("Számlával egy tekintet alá eső okirat"));
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = QStringList{QStringLiteral("SELECT * FROM vw_szlamodosit"), QStringLiteral("WHERE szla = :pszla;")};
    buildUi();
    TranslateForm(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

void Tfrm_SzlaModosit::buildUi()
{
    // Makes a display field: it cannot be edited and Tab skips it, but a click still gives it the
    // focus, so its text can be selected and copied.
    auto field = [this](const char *name) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
        e->setMinimumWidth(420);
        return e;
    };
    auto *top = new QVBoxLayout(this);
    // one caption column for all the groups, so that their fields line up
    const int captionWidth = fontMetrics().horizontalAdvance(QStringLiteral("Módosított adat")) + 12;
    using TRows = std::initializer_list<std::pair<const char *, QLineEdit *>>;
    // The edits were created as children of the dialog; adding them to the box's layout makes the
    // box their parent.
    auto group = [this, top, captionWidth](const QString &caption, TRows rows) {
        auto *box = new QGroupBox(caption, this);
        auto *g = new QGridLayout(box);
        int r = 0;
        for (const auto &[label, edit] : rows) {
            g->addWidget(new QLabel(QString::fromUtf8(label), box), r, 0);
            g->addWidget(edit, r, 1);
            ++r;
        }
        g->setColumnMinimumWidth(0, captionWidth);
        g->setColumnStretch(1, 1);
        top->addWidget(box);
    };
    eSzlastr = field("szlastr");
    eEredetistr = field("eredetistr");
    eTtulajdonos = field("ttulajdonos");
    eTcimstr = field("tcimstr");
    eTadoszam = field("tadoszam");
    eUgyfelNev = field("ugyfel_nev");
    eCimstr = field("cimstr");
    eAdoszam = field("adoszam");
    eSzlamodadatNev = field("szlamodadat_nev");
    eHelyesertek = field("helyesertek");
    group(QString(), {{"Bizonylatszám", eSzlastr}, {"Eredeti bizonylat", eEredetistr}});
    group(QStringLiteral("Eladó"), {{"Kibocsátó", eTtulajdonos}, {"Központ", eTcimstr}, {"Adószám", eTadoszam}});
    group(QStringLiteral("Vevő"), {{"Vevő", eUgyfelNev}, {"Cím", eCimstr}, {"Adószám", eAdoszam}});

    auto *datum = new QGroupBox(this);
    auto *dg = new QGridLayout(datum);
    dg->addWidget(new QLabel(QStringLiteral("Módosított adat"), datum), 0, 0);
    dg->addWidget(eSzlamodadatNev, 0, 1);
    bAdat = new QPushButton(QStringLiteral("Módosítandó adat..."), datum);
    bAdat->setObjectName("bAdat");
    // With autoDefault off, Enter pressed elsewhere in the dialog does not press this button. The
    // lambda for the bottom buttons does the same, so a stray Enter cannot close the document.
    bAdat->setAutoDefault(false);
    dg->addWidget(bAdat, 0, 2);
    dg->addWidget(new QLabel(QStringLiteral("Helyes érték"), datum), 1, 0);
    dg->addWidget(eHelyesertek, 1, 1, 1, 2);
    dg->setColumnMinimumWidth(0, captionWidth);
    dg->setColumnStretch(1, 1);
    top->addWidget(datum);

    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    bOkLezar = button("bOkLezar", QStringLiteral("OK, lezár"));
    bOkNyomtat = button("bOkNyomtat", QStringLiteral("OK, nyomtat"));
    bMegnez = button("bMegnez", QStringLiteral("Megnéz"));
    bBezar = button("bBezar", QStringLiteral("Bezár"));
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *b : {bOkLezar, bOkNyomtat, bMegnez, bBezar})
        row->addWidget(b);
    top->addLayout(row);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // the keys work only while their button does
    auto key = [this](QPushButton *b, const QKeySequence &k) {
        // The shortcut belongs to the dialog, not to the button, so it fires wherever the focus is
        // in the window. That is why the button's own state has to be tested when it fires.
        auto *s = new QShortcut(k, this);
        connect(s, &QShortcut::activated, b, [b] {
            if (b->isVisible() && b->isEnabled())
                b->click();
        });
    };
    key(bOkLezar, QKeySequence(Qt::CTRL | Qt::Key_Return));
    // Qt reports the keypad's Enter as a key different from Return, so both need a shortcut.
    key(bOkLezar, QKeySequence(Qt::CTRL | Qt::Key_Enter));
    key(bOkNyomtat, QKeySequence(Qt::Key_F7));
    key(bMegnez, QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(bAdat, &QPushButton::clicked, this, &Tfrm_SzlaModosit::AdatClick);
    connect(bOkLezar, &QPushButton::clicked, this, [this] { CloseDocument(false); });
    connect(bOkNyomtat, &QPushButton::clicked, this, [this] { CloseDocument(true); });
    connect(bMegnez, &QPushButton::clicked, this, &Tfrm_SzlaModosit::MegnezClick);
    // Esc rejects the dialog as "Bezár" does
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);
}

// Serves both as the first load and as the refresh after each change or refusal. When the row is
// gone it returns before touching the fields or the buttons, so they keep what they showed.
bool Tfrm_SzlaModosit::OpenDocument()
{
    // Closed first so that Open runs the query again and fetches the current row.
    Qry->Close();
    Qry->ParamByName("pszla").SetValue(m_document);
    Qry->Open();
    if (Qry->IsEmpty())
        return false;
    const std::pair<QLineEdit *, const char *> shown[] = {
        {eSzlastr, "szlastr"},   {eEredetistr, "eredetistr"}, {eTtulajdonos, "ttulajdonos"},
        {eTcimstr, "tcimstr"},   {eTadoszam, "tadoszam"},     {eUgyfelNev, "ugyfel_nev"},
        {eCimstr, "cimstr"},     {eAdoszam, "adoszam"},       {eSzlamodadatNev, "szlamodadat_nev"},
        {eHelyesertek, "helyesertek"}};
    for (const auto &[edit, f] : shown) {
        edit->setText(Qry->FieldByName(QString::fromLatin1(f))->AsString());
        // Setting a text leaves the cursor at its end; moving it back shows the beginning of a
        // value longer than the field.
        edit->setCursorPosition(0);
    }
    applyState();
    return true;
}

// Takes everything from the row Qry holds, so it must run after each reload. An open document
// without a datum shows both OK buttons disabled; one with a datum has them enabled.
void Tfrm_SzlaModosit::applyState()
{
    const QString kesz = Qry->FieldByName("kesz")->AsString();
    bAdat->setVisible(kesz == QLatin1String("N"));
    const bool may = ModificationMayClose(kesz, Qry->FieldByName("szlamodadat")->AsInteger());
    // a finished document offers only the preview and closing
    bOkLezar->setVisible(kesz == QLatin1String("N"));
    bOkNyomtat->setVisible(kesz == QLatin1String("N"));
    setOkEnabled(may);
}

// Switches both closing buttons together, for the state rules and for the time CloseDocument is
// working.
void Tfrm_SzlaModosit::setOkEnabled(bool on)
{
    bOkLezar->setEnabled(on);
    bOkNyomtat->setEnabled(on);
}

// Asks the szla row itself, because Qry holds the state of the last load and the document may have
// been finished elsewhere since then. The reload after the message hides the buttons that no
// longer apply.
bool Tfrm_SzlaModosit::stillOpen()
{
    if (SelectStr(QStringLiteral("SELECT kesz FROM szla WHERE szla = %1;").arg(m_document)) == QLatin1String("N"))
        return true;
    ShowErrorBox(ModificationFinishedText, this);
    OpenDocument();
    return false;
}

void Tfrm_SzlaModosit::AdatClick()
{
    if (!stillOpen())
        return;
    QString name;
    // The picker starts on the code recorded so far; -1 means that nothing was picked, and the
    // document stays as it is.
    const int code = ShowIntCodeTable(Qry->FieldByName("szlamodadat")->AsInteger(), true, QStringLiteral("szlamodadat"),
                                      QStringLiteral("Módosítandó adat"), name, 0, QString(), false, true);
    if (code == -1)
        return;
    ChangeDatum(code, name);
}

// Asks for the value first and records it only when every question was answered, so a cancel at
// any point leaves the document untouched. Each kind passes on only the values it asked for; the
// rest go as a null text, an invalid date or 0, which record turns into NULL.
bool Tfrm_SzlaModosit::ChangeDatum(int code, const QString &name)
{
    const TDatumRule *rule = DatumRuleOf(code);
    if (!rule) // a code of the site's own: only what is shown so far
        return record(code, name, eHelyesertek->text(), QString(), QDate(), 0, QString());
    const QString field = QString::fromLatin1(rule->Field);
    switch (rule->Kind) {
    case TDatumKind::Text: {
        QString text = Qry->FieldByName(field)->AsString();
        if (!InputString(QString::fromUtf8(rule->Caption), QString::fromUtf8(rule->Prompt), text, code == 1 ? 1 : 0,
                         rule->MaxLength, true))
            return false;
        // The typed text is both the shown value and the value of the code's own column.
        return record(code, name, text, text, QDate(), 0, QString());
    }
    case TDatumKind::Address:
        return recordAddress(code, name);
    case TDatumKind::Date: {
        QDate date = Qry->FieldByName(field)->AsDate();
        if (!InputDate(date, QString::fromUtf8(rule->Caption)))
            return false;
        // For 15 March 2024 the shown value is the text "2024.03.15", while the date itself
        // travels separately as a date.
        return record(code, name, DatumDateText(date), QString(), date, 0, QString());
    }
    case TDatumKind::PaymentAndDate: {
        QString payment = Qry->FieldByName("fiztip_nev")->AsString();
        // The payment type comes before the date because the shown value is built from both;
        // cancelling the second question drops the first answer too.
        const int fiztip = PickPaymentType(Qry->FieldByName("fiztip")->AsInteger(), true, false, payment);
        if (fiztip == -1)
            return false;
        QDate date = Qry->FieldByName(field)->AsDate();
        if (!InputDate(date, QString::fromUtf8(rule->Caption)))
            return false;
        return record(code, name, PaymentDatumText(payment, date), QString(), date, fiztip, payment);
    }
    }
    // Each case above returns, so this is reached only by a kind that has no case of its own.
    return false;
}

// Sends everything in a single CALL. A text becomes NULL only when it is a null string, so an
// empty but non-null one is still sent as a text; a fiztip of 0 becomes NULL. Code 5 therefore
// sends the shown text and the date, with NULL for the text and the payment type. A refusal by the
// server is shown to the user and reported as false.
bool Tfrm_SzlaModosit::record(int code, const QString &name, const QString &shown, const QString &text,
                              const QDate &date, int fiztip, const QString &fiztipName)
{
    // one argument list, so that no typed text is read as a place of another argument
    const QString call = QStringLiteral("CALL sp_szlamodadat(%1,%2,%3,%4,%5,%6,%7,%8);")
                             .arg(QString::number(m_document), QString::number(code), sqlText(name), sqlText(shown),
                                  text.isNull() ? QStringLiteral("NULL") : sqlText(text), sqlDate(date),
                                  fiztip > 0 ? QString::number(fiztip) : QStringLiteral("NULL"), sqlText(fiztipName));
    try {
        ExecSql(call);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
        // Reloaded after a refusal too, since the document may have changed on the server and the
        // window should show its present state.
        OpenDocument();
        return false;
    }
    OpenDocument();
    return true;
}

// The address is edited in the modifying document's own szla row. The transaction is opened here
// because the row is posted from the client, and it has to cover both that post and the CALL.
bool Tfrm_SzlaModosit::recordAddress(int code, const QString &name)
{
    Tfrm_SzlaCimadat form(m_document, this);
    // A document without a row never shows the dialog, as OpenRow is tested first.
    if (!form.OpenRow() || form.exec() != QDialog::Accepted)
        return false;
    try {
        // the address and the datum that declares it stand or fall together
        RunInTransaction([&] {
            // The row has to be written before AddressText, which has the server build the text
            // from the stored columns.
            form.SaveRow();
            const QString shown = form.AddressText();
            ExecSql(QStringLiteral("CALL sp_szlamodadat_rogzit(%1,%2,%3,%4,NULL,NULL,NULL,'');")
                        .arg(QString::number(m_document), QString::number(code), sqlText(name), sqlText(shown)));
        });
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
        OpenDocument();
        return false;
    }
    OpenDocument();
    return true;
}

// The order matters: the online report comes first, and only when it goes through is the PDF
// stored, then the document printed on request, and the window closed. A false from the report
// keeps the window open for another try.
bool Tfrm_SzlaModosit::CloseDocument(bool print)
{
    // Keeps a second click or shortcut from starting the closing again while the report or the PDF
    // is in progress; each way out below enables the buttons again.
    setOkEnabled(false);
    try {
        if (!NavUploadIfNeeded(m_document, this)) {
            setOkEnabled(true);
            return false;
        }
        StoreInvoicePdf(m_document);
    } catch (...) {
        // The exception goes on to the caller unchanged; it is caught only so that the window does
        // not stay with dead buttons.
        setOkEnabled(true);
        throw;
    }
    setOkEnabled(true);
    if (print)
        PrintModifyingDocument(m_document, true, false);
    accept();
    return true;
}

// Differs from the printing call in CloseDocument by its second argument, and it leaves the window
// open.
void Tfrm_SzlaModosit::MegnezClick() { PrintModifyingDocument(m_document, false, false); }

// A document made here exists before the window opens, so its key is returned even when the user
// leaves without recording or closing anything.
int EditInvoiceModification(int InvoiceId, int DocumentId)
{
    int document = DocumentId;
    if (document <= 0)
        document = SelectInt(QStringLiteral("CALL sp_szlamodosit(%1,%2);")
                                 .arg(QString::number(InvoiceId), VarToSqlStr(Beall.CurrentUser.left(30))));
    if (document <= 0)
        return -1;
    Tfrm_SzlaModosit form(document, QApplication::activeWindow());
    if (form.OpenDocument())
        form.exec();
    return document;
}
