// Booking, taking back, reversal and copying of whole documents. The server does the stock work in
// one transaction per call, under the head's lock; here we decide what runs, ask and refresh.
#include "stockdocs/Kozos.h"
#include "common/KozosDB.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "platform/dataset/Query.h"

namespace {
// A missing hook, a hook that returns null and a list that is not open all come back as null, so
// callers test one pointer before touching rows.
TDataSet *openList(const std::function<TDataSet *()> &hook)
{
    TDataSet *ds = hook ? hook() : nullptr;
    return ds && ds->Active() ? ds : nullptr;
}

// Brings a list up to date after the server changed the data. An invalid locate means staying on
// the current row; a valid one is the key of the document just worked on.
void refreshList(TDataSet *ds, const char *key, const QVariant &locate)
{
    if (!ds)
        return;
    // The key is read before Refresh(), because afterwards the cursor may stand on another row.
    const QVariant at = locate.isValid() ? locate : ds->FieldByName(QString::fromLatin1(key))->Value();
    if (auto *q = qobject_cast<TQuery *>(ds))
        q->Refresh();
    if (!at.isNull())
        ds->Locate(QString::fromLatin1(key), at);
}

QString user() { return VarToSqlStr(Beall.CurrentUser.left(15)); }

int runCopy(const char *name, const char *proc, const QList<QPair<QString, QVariant>> &inputs, const char *out)
{
    TStoredProc sp;
    sp.setObjectName(QString::fromLatin1(name));
    sp.StoredProcName = QString::fromLatin1(proc);
    for (const auto &p : inputs)
        sp.AddParam(p.first, TParamDirection::In, p.second);
    sp.AddParam(QString::fromLatin1(out), TParamDirection::Out);
    sp.ExecProc();
    return sp.ParamByName(QString::fromLatin1(out)).AsInteger();
}
} // namespace

// Besides the re-pricing, this mode overrides lehetnegativ: while it is on, movements and
// productions have their stock checked even when lehetnegativ is set.
bool PriceUpdateMode() { return Beall.Modules.StockMode == 1; }

// The two calls are separate statements. A B document is re-priced before the booking call in both
// directions, booking and taking back.
void BookMovement(const QString &DocumentTypeCode, int MovementId, bool reverse)
{
    if (PriceUpdateMode() && DocumentTypeCode == QLatin1String("B"))
        ExecSql(QStringLiteral("CALL sp_ujar(%1);").arg(MovementId));
    ExecSql(QStringLiteral("CALL sp_konyveles(%1,%2);").arg(MovementId).arg(VarToSqlStr(reverse ? "I" : "N")));
}

bool MovementHasNoLines(int MovementId)
{
    TStoredProc sp;
    sp.setObjectName("spEzUj");
    sp.StoredProcName = QStringLiteral("sp_ezuj");
    sp.AddParam("pmozgas", TParamDirection::In, MovementId);
    sp.Open();
    // No row counts as zero lines, so an empty answer and a van of zero or less both give true.
    const int van = sp.IsEmpty() ? 0 : sp.FieldByName("van")->AsInteger();
    sp.Close();
    return van <= 0;
}

// An empty list means that nothing is short or that nothing had to be checked. The server is not
// asked when lehetnegativ is on outside price update mode, when vankltellenor is off, or when the
// kind is not a single letter or is one of those listed.
QStringList MovementShortArticles(int MovementId, const QString &kind)
{
    const TProgramSettings &s = Beall.ProgramSettings;
    if ((s.lehetnegativ && !PriceUpdateMode()) || !s.vankltellenor || kind.size() != 1 ||
        QStringLiteral("ABFGLMOPRVYZ").contains(kind.at(0)))
        return {};
    TQuery q;
    q.SetSql(QStringLiteral("CALL sp_vaneleg(%1);").arg(MovementId));
    q.Open();
    QStringList shortArticles;
    for (q.First(); !q.Eof(); q.Next())
        if (q.FieldByName("kelldb")->AsFloat() > q.FieldByName("vandb")->AsFloat())
            shortArticles << q.FieldByName("cikkszam")->AsString();
    q.Close();
    return shortArticles;
}

bool CheckMovementStock(int MovementId, const QString &kind, QWidget *owner)
{
    const QStringList shortArticles = MovementShortArticles(MovementId, kind);
    for (const QString &article : shortArticles)
        ShowErrorBox(MessageList.value(39) + VarToSqlStr(article), owner);
    return shortArticles.isEmpty();
}

// Zero or a negative key means the row selected in the production list. With no open list or no
// row the answer is false, just as when stock is missing.
bool CheckProductionStock(int production, QWidget *owner)
{
    if (production <= 0) {
        TDataSet *ds = openList(MainDocHooks.TblGyartas);
        if (!ds || ds->IsEmpty())
            return false;
        production = ds->FieldByName("gyartas")->AsInteger();
    }
    TStoredProc sp;
    sp.StoredProcName = QStringLiteral("sp_gyvanklt");
    sp.AddParam("pgyartas", TParamDirection::In, production);
    sp.Open();
    // The procedure returns the short articles, so no row means enough stock. The answer is taken
    // before the loop moves through the rows.
    const bool ok = sp.IsEmpty();
    for (sp.First(); !sp.Eof(); sp.Next())
        ShowErrorBox(QStringLiteral("Nincs elegendő készlet:\n") + sp.FieldByName("cikkszam")->AsString() +
                         QStringLiteral(": ") + sp.FieldByName("cikkszam_nev")->AsString(),
                     owner);
    sp.Close();
    return ok;
}

// The order is: already booked, stock, booking call, list. A shortage ends the work silently here,
// because CheckProductionStock() has already told the user which articles are missing.
void BookProduction(int production, QWidget *owner)
{
    if (SelectStr(QStringLiteral("SELECT konyvelve FROM gyartas WHERE gyartas = %1;").arg(production)) ==
        QLatin1String("I")) {
        ShowErrorBox(MessageList.value(50), owner);
        return;
    }
    if ((!Beall.ProgramSettings.lehetnegativ || PriceUpdateMode()) && !CheckProductionStock(production, owner))
        return;
    ExecSql(QStringLiteral("CALL sp_gyartaskonyvel(%1,'N');").arg(production));
    ShowInfoBox(QStringLiteral("Gyártás könyvelés kész."), owner);
    refreshList(openList(MainDocHooks.TblGyartas), "gyartas", production);
}

void StornoMovement(int MovementId, QWidget *owner)
{
    if (!AskYesNo(QStringLiteral("Valóban sztornózzam a bizonylatot?"), QStringLiteral("Megerősítés"), owner))
        return;
    const QString state = QStringLiteral(" FROM mozgas WHERE mozgas = %1;").arg(MovementId);
    if (SelectStr(QStringLiteral("SELECT storno") + state) == QLatin1String("I")) {
        ShowErrorBox(QStringLiteral("A bizonylat már sztornózva lett"), owner);
        return;
    }
    // The receipt's articles are re-priced before the booking is taken back, as when it was booked.
    if (SelectStr(QStringLiteral("SELECT konyvelve") + state) == QLatin1String("I") && PriceUpdateMode() &&
        SelectStr(QStringLiteral("SELECT prntip") + state) == QLatin1String("B"))
        ExecSql(QStringLiteral("CALL sp_ujar(%1);").arg(MovementId));
    // Taking back and marking in one server transaction: a failure leaves the document as it was.
    ExecSql(QStringLiteral("CALL sp_mozgasstorno(%1);").arg(MovementId));
    refreshList(openList(MainDocHooks.TblMozgas), "mozgas", MovementId);
}

int StornoInvoice(int InvoiceId, QWidget *owner)
{
    if (!AskYesNo(QStringLiteral("Valóban sztornózzam a számlát?"), QStringLiteral("Megerősítés"), owner))
        return 0;
    // The server makes the reversing invoice and returns its key. The list, the upload and the
    // stored PDF use that key, while the delivery notes are looked up by the original InvoiceId.
    const int reversing =
        SelectInt(QStringLiteral("CALL sp_szlasztorno(%1,%2,%3);").arg(InvoiceId).arg(VarToSqlStr(""), user()));
    refreshList(openList(MainDocHooks.TblSzla), "szla", reversing);
    if (AskYesNo(QStringLiteral("A szállítólevele(ke)t is sztornózzam?"), QStringLiteral("Megerősítés"), owner)) {
        TQuery q;
        q.setObjectName("QryStornoSzall");
        // DISTINCT gives a note once even if three invoice lines came from it; lines with a null
        // mozgas have no note to reverse.
        q.SetSql(QStringLiteral("SELECT DISTINCT mozgas\nFROM szla_sor\nWHERE szla=:pszla;"));
        q.ParamByName("pszla").SetValue(InvoiceId);
        q.Open();
        QList<int> notes;
        for (q.First(); !q.Eof(); q.Next())
            if (!q.FieldByName("mozgas")->IsNull())
                notes << q.FieldByName("mozgas")->AsInteger();
        q.Close();
        // The keys are collected and the query closed first, since StornoMovement() runs
        // statements of its own. It also asks again for each note, so the user can keep some of
        // them.
        for (int m : notes)
            StornoMovement(m, owner);
    }
    NavUploadIfNeeded(reversing, owner);
    StoreInvoicePdf(reversing);
    ShowInfoBox(QStringLiteral("Sztornózás kész."), owner);
    return reversing;
}

// The copy procedures get only the first letter of the kind and of ptelj, and at most 15
// characters of the user name.
int CopyQuote(int MovementId, const QString &newKind, const QString &ptelj)
{
    return runCopy("spMasolAjanl", "sp_masolajanl",
                   {{"pregimozgas", MovementId}, {"pprntip", newKind.left(1)}, {"pfelh", Beall.CurrentUser.left(15)},
                    {"ptelj", ptelj.left(1)}},
                   "pujmozg");
}

int CopyOrder(int MovementId, const QString &ptelj)
{
    return runCopy("spMasolRendel", "sp_masolrendel",
                   {{"pregimozgas", MovementId}, {"pfelh", Beall.CurrentUser.left(15)}, {"ptelj", ptelj.left(1)}},
                   "pujmozg");
}

int CopyMovement(int MovementId, const QString &newKind)
{
    return runCopy("spMozgMasol", "sp_masolmozgas",
                   {{"pregimozgas", MovementId}, {"pfelh", Beall.CurrentUser.left(15)}, {"pprntip", newKind.left(1)}},
                   "pujmozgas");
}
