// "Sorok import" of the document editor: many lines at once from a typed, pasted or loaded text.
#include "stockdocs/ImportLines.h"
#include "common/FormHabits.h"
#include "common/ImportTextReader.h"
#include "common/KozosDB.h"
#include "common/Login.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "masterdata/CikkValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Transaction.h"
#include "stockdocs/Mozgas.h"
#include "stockdocs/MozgasRules.h"
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// Turns the text into items without judging them: blank codes and zero quantities stay in the list
// and AddImportedLine passes over them. A quantity that is switched off counts as 1, and a price
// that is switched off as 0, the sign for a calculated price.
QList<TImportItem> ParseImportLines(const TImportTextReader &text, int layout, bool quantities, bool prices)
{
    QList<TImportItem> items;
    const QList<TImportLine> &lines = text.Lines();
    if (layout == 1) {
        for (const TImportLine &l : lines) {
            TImportItem it;
            it.Line = l.Number;
            it.Code = MakeSearchKey(TImportTextReader::Field(l, 0));
            it.Quantity = quantities ? TImportTextReader::Number(l, 1) : 1;
            // The columns are fixed, so the price is read from field 2 even when quantities are
            // off. "A1;;250" then gives one piece of A1 at 250.
            it.Price = prices ? TImportTextReader::Number(l, 2) : 0;
            items.append(it);
        }
        return items;
    }
    // The number of text lines per article, 1 to 3. With both switches on and 7 lines, groups
    // start at indexes 0 and 3; the line at index 6 makes no full group and is ignored.
    const int group = 1 + (quantities ? 1 : 0) + (prices ? 1 : 0);
    for (int i = 0; i + group <= lines.size(); i += group) {
        TImportItem it;
        it.Line = lines[i].Number;
        it.Code = MakeSearchKey(lines[i].Text.trimmed());
        // next steps through the group: the price comes from i + 1 when quantities are off and
        // from i + 2 when they are on.
        int next = i + 1;
        if (quantities)
            it.Quantity = TImportTextReader::NumberOf(MakeSearchKey(lines[next++].Text.trimmed()));
        if (prices)
            it.Price = TImportTextReader::NumberOf(MakeSearchKey(lines[next].Text.trimmed()));
        items.append(it);
    }
    return items;
}

// An existing target is refused, so a file archived earlier under the same name is kept and the
// source stays where it is. A blank or missing folder also gives false; the folder is not created
// here.
bool MoveToArchive(const QString &file, const QString &archiveFolder)
{
    // Only the file's own name goes inside the folder: nothing of the source path can lead elsewhere.
    const QString name = QFileInfo(file).fileName();
    if (archiveFolder.trimmed().isEmpty() || name.isEmpty() || !QDir(archiveFolder).exists())
        return false;
    const QString target = QDir(archiveFolder).filePath(name);
    if (QFileInfo(target).absoluteDir() != QDir(archiveFolder).absolutePath() || QFileInfo::exists(target))
        return false;
    if (QFile::rename(file, target))
        return true;
    // Another file system: a copy, then the original removed.
    if (!QFile::copy(file, target))
        return false;
    // When the original cannot be deleted the copy is taken away again, so that the file does not
    // remain in two places.
    if (!QFile::remove(file)) {
        QFile::remove(target);
        return false;
    }
    return true;
}

// The switches start from the workstation settings and go back there only through StoreSettings on
// accept, so cancelling forgets any change to them.
Tfrm_SorHozzaImport::Tfrm_SorHozzaImport(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_SorHozzaImport");
    setWindowTitle(QStringLiteral("Sorok hozzáadása import"));
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    auto *root = new QVBoxLayout(this);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName("Memo1");
    Memo1->setMinimumSize(420, 240);
    root->addWidget(Memo1, 1);

    auto *options = new QHBoxLayout;
    auto *gData = new QGroupBox(QStringLiteral("Adatok"), this);
    gData->setObjectName("gbAdatok");
    auto *vData = new QVBoxLayout(gData);
    cbMennyiseg = new QCheckBox(QStringLiteral("Mennyiség megadás"), gData);
    cbMennyiseg->setObjectName("cbMennyiseg");
    cbMennyiseg->setChecked(w.SHImpQty);
    cbAr = new QCheckBox(QStringLiteral("Ár megadás"), gData);
    cbAr->setObjectName("cbAr");
    cbAr->setChecked(w.SHImpPrice);
    vData->addWidget(cbMennyiseg);
    vData->addWidget(cbAr);
    options->addWidget(gData);

    auto *gOrder = new QGroupBox(QStringLiteral("Rendezés"), this);
    gOrder->setObjectName("rgRendezes");
    auto *vOrder = new QVBoxLayout(gOrder);
    rbEgymasAlatt = new QRadioButton(QStringLiteral("Egymás alatt"), gOrder);
    rbEgymasAlatt->setObjectName("rbEgymasAlatt");
    rbEgymasMellett = new QRadioButton(QStringLiteral("Egymás mellett pontosvesszővel"), gOrder);
    rbEgymasMellett->setObjectName("rbEgymasMellett");
    (w.SHImpRend == 1 ? rbEgymasMellett : rbEgymasAlatt)->setChecked(true);
    vOrder->addWidget(rbEgymasAlatt);
    vOrder->addWidget(rbEgymasMellett);
    options->addWidget(gOrder);
    root->addLayout(options);

    auto *gAfter = new QGroupBox(QStringLiteral("Megnyitás után"), this);
    gAfter->setObjectName("gbMegnyitasUtan");
    auto *vAfter = new QVBoxLayout(gAfter);
    auto *archiveRow = new QHBoxLayout;
    archiveRow->addWidget(new QLabel(QStringLiteral("Archív útvonala"), gAfter));
    eArchiv = new QLineEdit(w.SHUjUtvonal, gAfter);
    eArchiv->setObjectName("eArchiv");
    bArchiv = new QToolButton(gAfter);
    bArchiv->setObjectName("bArchiv");
    bArchiv->setText(QStringLiteral("..."));
    archiveRow->addWidget(eArchiv, 1);
    archiveRow->addWidget(bArchiv);
    vAfter->addLayout(archiveRow);
    cbAthelyez = new QCheckBox(QStringLiteral("File áthelyezése"), gAfter);
    cbAthelyez->setObjectName("cbAthelyez");
    cbAthelyez->setChecked(w.SHAtnevez);
    vAfter->addWidget(cbAthelyez);
    root->addWidget(gAfter);
    connect(bArchiv, &QToolButton::clicked, this, [this] {
        const QString dir = QFileDialog::getExistingDirectory(this, QStringLiteral("Archív útvonala"), eArchiv->text());
        if (!dir.isEmpty())
            eArchiv->setText(QDir::toNativeSeparators(dir));
    });

    aMegnyit = AddFormAction(this, "aMegnyit", QStringLiteral("Megnyitás file-ból"), QKeySequence(Qt::CTRL | Qt::Key_O),
                             [this] { OpenClick(); });
    aElfogad = AddFormAction(this, "aElfogad", QStringLiteral("Elfogad"), QKeySequence(Qt::CTRL | Qt::Key_Return),
                             [this] { ElfogadClick(); });
    // Return and the keypad's Enter are different keys to Qt. setShortcuts replaces the shortcut
    // given above, so Return has to be listed again.
    aElfogad->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
    aMegsem = AddFormAction(this, "aMegsem", QStringLiteral("Mégsem"), QKeySequence(Qt::Key_Escape),
                            [this] { reject(); });
    auto *buttons = new QHBoxLayout;
    for (QAction *a : {aMegnyit, aElfogad, aMegsem}) {
        auto *b = new QPushButton(a->text(), this);
        // The first letter is exchanged: aMegnyit gets a button named bMegnyit.
        b->setObjectName(QStringLiteral("b") + a->objectName().mid(1));
        // Push buttons in a dialog are auto-default unless told otherwise; Enter in the archive
        // path would press one of them.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        if (a == aMegnyit) {
            buttons->addWidget(b);
            buttons->addStretch(1);
        } else {
            buttons->addWidget(b);
        }
    }
    root->addLayout(buttons);
    // The editor's right-click menu offers the same three.
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The caller owns the standard menu, hence the delete after exec. For a scroll area the
        // requested position is in viewport coordinates, so the viewport has to map it.
        QMenu *menu = Memo1->createStandardContextMenu();
        menu->addSeparator();
        menu->addActions({aMegnyit, aElfogad, aMegsem});
        menu->exec(Memo1->viewport()->mapToGlobal(pos));
        delete menu;
    });
    InstallDialogHabits(this, TFormPlacement::Position);
}

// The text is read before the move, since the path is no longer valid afterwards. If reading
// throws, the move is not reached and the file stays in place.
void Tfrm_SorHozzaImport::LoadFile(const QString &path)
{
    Memo1->setPlainText(ReadImportTextFile(path));
    if (cbAthelyez->isChecked())
        MoveToArchive(path, eArchiv->text().trimmed());
}

void Tfrm_SorHozzaImport::OpenClick()
{
    const QString path =
        QFileDialog::getOpenFileName(this, QStringLiteral("Import betöltés"), QString(),
                                     QStringLiteral("Text állományok (*.txt *.csv);;Minden file (*)"));
    if (path.isEmpty())
        return;
    try {
        LoadFile(path);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), this);
    }
    // A file dialog can change the working directory of the process on Windows. It is set back
    // after a load, also after one that ended with an error message.
    QDir::setCurrent(ProgramDir);
}

// The settings have to be stored before the dialog goes, because ImportLines takes the layout and
// switches from there and gets only the text from the dialog.
void Tfrm_SorHozzaImport::ElfogadClick()
{
    StoreSettings();
    accept();
}

void Tfrm_SorHozzaImport::StoreSettings() const
{
    TWorkstationSettings &w = Beall.WorkstationSettings;
    w.SHImpQty = cbMennyiseg->isChecked();
    w.SHImpPrice = cbAr->isChecked();
    w.SHImpRend = rbEgymasMellett->isChecked() ? 1 : 0;
    w.SHUjUtvonal = eArchiv->text().trimmed();
    w.SHAtnevez = cbAthelyez->isChecked();
}

// Cancelling and accepting an empty text look the same to the caller, which does nothing in both
// cases.
QString ImportLinesDialog()
{
    Tfrm_SorHozzaImport f;
    if (f.exec() != QDialog::Accepted)
        return QString();
    return f.Memo1->toPlainText();
}

// ---- the editor's side ----

Tfrm_Mozgas::TImportResult Tfrm_Mozgas::AddImportedLine(const QString &code, double price, double quantity)
{
    // Tested before the lookup, so a blank code or a zero quantity is passed over and the import
    // goes on, even if that code does not exist.
    if (code.isEmpty() || quantity == 0)
        return TImportResult::Skipped;
    // Each code is loaded once per import. The cache goes by the code as typed, which may be a
    // barcode, while the article's own cikkszam is sent to the database.
    auto found = m_importFound.constFind(code);
    if (found == m_importFound.constEnd()) {
        TCikk c;
        if (!LoadArticleByCodeOrBarcode(code, c))
            return TImportResult::Unknown;
        found = m_importFound.insert(code, c);
    }
    const TCikk &c = *found;
    // Zero stands for no price given, so a typed 0 is also replaced by the price worked out for
    // this article and quantity.
    if (price == 0)
        price = ImportLinePrice(Pricing(), c, quantity);
    // The id is filled in first and the four texts together in one arg call. Filled one by one, a
    // %3 inside an article code would be taken for the next placeholder.
    ExecSql(QStringLiteral("CALL sp_sorhozzamegj(%1,%2,%3,%4,'',%5);")
                .arg(MovementId)
                .arg(VarToSqlStr(c.cikkszam), FloatToStrSep(u'.', quantity), FloatToStrSep(u'.', price),
                     VarToSqlStr(c.meret)));
    return TImportResult::Added;
}

void Tfrm_Mozgas::ImportLines()
{
    if (!CheckNotReadOnly() || IsBooked)
        return;
    // The header is stored first because every imported line is attached to MovementId.
    if (!SaveHead())
        return;
    const QString text = ImportLinesDialog();
    if (text.isEmpty())
        return;
    const TWorkstationSettings &w = Beall.WorkstationSettings;
    ImportLinesText(text, w.SHImpRend, w.SHImpQty, w.SHImpPrice);
}

// Stops at the first unknown code: the items after it are not imported, and the message names its
// text line, so the user can see where to continue.
void Tfrm_Mozgas::ImportLinesText(const QString &text, int layout, bool quantities, bool prices)
{
    TImportTextReader reader(text);
    // The list must outlive the transaction, since unknown points into it and is read afterwards.
    const QList<TImportItem> items = ParseImportLines(reader, layout, quantities, prices);
    const TImportItem *unknown = nullptr;
    // One transaction: the lines before an unknown code are committed with it, a server error takes
    // every line of this import back.
    RunInTransaction([&] {
        // Both are reset at the start of the body, so a cache left behind by an import that ended
        // in an exception is not used.
        unknown = nullptr;
        m_importFound.clear();
        for (const TImportItem &it : items)
            if (AddImportedLine(it.Code, it.Price, it.Quantity) == TImportResult::Unknown) {
                unknown = &it;
                return;
            }
    });
    // Articles are not remembered between imports, so later changes to them are seen. The lines
    // went in through a stored procedure, past the open list, which is why lines and totals are
    // read again.
    m_importFound.clear();
    RefreshLines(true);
    RefreshTotals();
    if (unknown) {
        reader.AddBadLine(unknown->Line, QStringLiteral("Hibás, nem létező cikkszám: ") + unknown->Code);
        reader.ShowBadLines(this);
    }
}
