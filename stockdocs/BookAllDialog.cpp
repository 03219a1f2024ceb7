/*
 * Books the open stock documents, or finishes the open invoices, in one run behind a small dialog.
 * The mode is fixed when the dialog is built and chooses the work query, the branch taken in
 * KonyvelClick and the main list refreshed at the end. CountWork only puts the size of the job in
 * the caption; KonyvelClick reads the list again and goes through it row by row. A stock document
 * that is refused is noted in m_skipped and the run goes on, whereas a failed invoice upload ends
 * it.
 */
#include "stockdocs/BookAllDialog.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/StrLista.h"
#include "common/TBeall.h"
#include "interfaces/DocumentServices.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "stockdocs/Kozos.h"
#include "stockdocs/rptBevszall.h"
#include <QApplication>
#include <QCheckBox>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

int BookAllPauseMs = 1200;

namespace {
// A refusal raised by the database's own procedures, worded for the user already.
constexpr int ServerRefusal = 1644;

void pause(int ms)
{
    // With 0 or less no event loop is started at all, so the run goes straight on to the next row.
    if (ms <= 0)
        return;
    // The window keeps painting; the user's keys and clicks wait for the run.
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}
} // namespace

// GREATEST keeps LPAD from cutting long numbers, as LPAD shortens a text to the length it is
// given: 123 becomes 000123, while 1234567 keeps its seven digits. The prefix is put in front
// afterwards.
QStringList BookAllWorkSql(bool documents)
{
    if (documents)
        // Quotations and orders are never booked; a reversed document is done with. The number text
        // as the document list shows it; whether there are lines read with the list, not per document.
        return {"SELECT mozgas, prntip, CONCAT(prntip,LPAD(mozgaz,GREATEST(6,CHAR_LENGTH(mozgaz)),'0')) AS mozgazstr,",
                " EXISTS(SELECT 1 FROM mozgas_sorok1 WHERE mozgas_sorok1.mozgas=mozgas.mozgas) AS vantetel",
                "FROM mozgas",
                "WHERE (konyvelve='N') AND (storno='N') AND (prntip NOT IN ('A','R'))",
                "ORDER BY mozgas;"};
    return {"SELECT szla, ugyfel FROM szla", "WHERE kesz='N'", "ORDER BY szla;"};
}

Tfrm_OsszesKonyvel::Tfrm_OsszesKonyvel(bool documents, QWidget *parent) : QDialog(parent), m_documents(documents)
{
    setObjectName("frm_OsszesKonyvel");
    setWindowTitle(QStringLiteral("Könyvelés, nyomtatás"));
    Qry = new TQuery(this);
    Qry->setObjectName("Qry");
    Qry->SQL = BookAllWorkSql(documents);

    auto *lay = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(48, 48));
    row->addWidget(Image1);
    auto *right = new QVBoxLayout;
    cbNyomtat = new QCheckBox(QStringLiteral("Nyomtatás"), this);
    cbNyomtat->setObjectName("cbNyomtat");
    cbNyomtat->setChecked(true);
    // Hidden for invoices, where the box stays checked but is not read.
    cbNyomtat->setVisible(documents);
    right->addWidget(cbNyomtat);
    auto *buttons = new QHBoxLayout;
    btnKonyvel = new QPushButton(QStringLiteral("Könyvel, nyomtat"), this);
    btnKonyvel->setObjectName("btnKonyvel");
    btnBezar = new QPushButton(QStringLiteral("Bezár"), this);
    btnBezar->setObjectName("btnBezar");
    // Keeps Enter from pressing the close button when it has the focus; Escape closes instead.
    btnBezar->setAutoDefault(false);
    btnBezar->setShortcut(QKeySequence(Qt::Key_Escape));
    buttons->addWidget(btnKonyvel);
    buttons->addWidget(btnBezar);
    right->addLayout(buttons);
    row->addLayout(right, 1);
    lay->addLayout(row);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setValue(0);
    lay->addWidget(ProgressBar1);
    setMinimumWidth(360);

    connect(btnKonyvel, &QPushButton::clicked, this, [this] {
        LastAction = objectName() + QStringLiteral(".btnKonyvel");
        KonyvelClick();
    });
    connect(btnBezar, &QPushButton::clicked, this, &QDialog::reject);
    TranslateForm(this);
    InstallEnterMovesFocus(this);
    InstallDialogHabits(this, TFormPlacement::Position);
}

// The query is closed again after counting and the run opens it anew, so documents added or booked
// since then are taken as they stand at the start of the run.
void Tfrm_OsszesKonyvel::CountWork()
{
    Qry->Close();
    Qry->Open();
    setWindowTitle(QString::number(Qry->RecordCount()) + QStringLiteral(" darab bizonylat zárása"));
    Qry->Close();
}

bool Tfrm_OsszesKonyvel::bookDocument(int id, const QString &kind, bool hasLines, QString &reason)
{
    if (!hasLines) {
        reason = MessageList.value(65);
        return false;
    }
    // Asked before booking, so a document short of stock is left alone and its articles can be
    // named. The SQL quoting here serves only to set the article codes apart in the message.
    const QStringList shortArticles = MovementShortArticles(id, kind);
    if (!shortArticles.isEmpty()) {
        QStringList quoted;
        for (const QString &article : shortArticles)
            quoted << VarToSqlStr(article);
        reason = MessageList.value(39) + quoted.join(QStringLiteral(", "));
        return false;
    }
    try {
        BookMovement(kind, id, false);
    } catch (const EDatabaseError &e) {
        // What the server refuses (another workstation booked it meanwhile) waits for its user;
        // anything else stops the run.
        if (e.code() != ServerRefusal)
            throw;
        reason = e.message();
        return false;
    }
    return true;
}

void Tfrm_OsszesKonyvel::KonyvelClick()
{
    btnKonyvel->setEnabled(false);
    m_skipped.clear();
    Qry->Close();
    Qry->Open();
    // A maximum of 0 would turn the bar into a busy indicator, so an empty list counts as 1.
    ProgressBar1->setMaximum(qMax(1, Qry->RecordCount()));
    int n = 0;
    for (Qry->First(); !Qry->Eof(); Qry->Next()) {
        // repaints at once whenever the bar's drawing changes
        ProgressBar1->setValue(++n);
        if (m_documents) {
            const int id = Qry->FieldByName("mozgas")->AsInteger();
            QString reason;
            // Printing follows a successful booking only, so a skipped document never reaches the
            // printer.
            if (bookDocument(id, Qry->FieldByName("prntip")->AsString(), Qry->FieldByName("vantetel")->AsInteger() != 0,
                             reason)) {
                if (cbNyomtat->isChecked())
                    PrintMovementDocument(id, true, false);
            } else
                m_skipped << Qry->FieldByName("mozgazstr")->AsString() + QStringLiteral(": ") + reason;
        } else {
            const int invoice = Qry->FieldByName("szla")->AsInteger();
            // It shows its own error; the run stops here and the rest waits for a new run.
            if (!NavUploadIfNeeded(invoice, this)) {
                // Stopping here skips the list refresh and accept, so the dialog stays open. The
                // invoices already done in this run stay done.
                Qry->Close();
                return;
            }
            // Stored only after the upload step has succeeded, so a refused invoice gets no PDF
            // from this run.
            StoreInvoicePdf(invoice);
        }
        pause(BookAllPauseMs);
    }
    Qry->Close();
    refreshMainList();
    ProgressBar1->setValue(0);
    if (!m_skipped.isEmpty())
        ShowInfoBox(QStringLiteral("Nem könyvelt bizonylatok:\n") + m_skipped.join(u'\n'), this);
    accept();
}

void Tfrm_OsszesKonyvel::refreshMainList()
{
    // Held by reference, as one of the two hooks is only looked at. A list that is unset, not open
    // or not a TQuery is left as it is.
    const auto &hook = m_documents ? MainDocHooks.TblMozgas : MainDocHooks.TblSzla;
    TDataSet *ds = hook ? hook() : nullptr;
    if (auto *q = qobject_cast<TQuery *>(ds); q && q->Active())
        q->Refresh();
}

void ShowBookAll(int tabIndex)
{
    Tfrm_OsszesKonyvel dlg(tabIndex == BookAllMovementsTab, QApplication::activeWindow());
    dlg.CountWork();
    dlg.exec();
}
