/*
 * Runs a modal plain-text editor dialog and hands the edited text back as one string or as a list
 * of lines. Inside the editor a line break is a single LF; SetText converts whatever comes in, and
 * Text turns breaks back into CR LF, the form that the character count, the length limit and
 * SaveFile work on. EditMemoText and EditMemoLines build a new dialog for each call, fill it
 * before it is shown and write to the caller's variable only after acceptance. LoadFile and
 * SaveFile report failure by throwing EAppError.
 */
#include "common/GetMemo.h"
#include "common/FormHabits.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include "platform/Application.h"
#include <QAction>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QStatusBar>
#include <QStringDecoder>
#include <QTextBlock>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const QString OpenFilter = QStringLiteral("Szöveges állományok (*.txt *.csv *.quillo);;Minden file (*)");
const QString SaveFilter = QStringLiteral("Szöveges állományok (*.txt *.csv *.quillo)");
// A range is typed by hand; a mistyped end must not fill the memory.
constexpr qint64 MaxGeneratedLines = 100000;

// Holds no drawing code of its own: the block geometry functions are protected in QPlainTextEdit,
// so the editor does the measuring and painting and this widget only forwards to it.
class Gutter : public QWidget {
public:
    explicit Gutter(TMemoEditor *editor) : QWidget(editor), m_editor(editor) {}
    QSize sizeHint() const override { return QSize(m_editor->GutterWidth(), 0); }

protected:
    void paintEvent(QPaintEvent *e) override { m_editor->PaintGutter(e); }

private:
    TMemoEditor *m_editor;
};

// CR LF pairs must go first, or each pair would become two breaks. "a\r\nb\rc" becomes "a\nb\nc".
QString normaliseBreaks(QString text)
{
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    return text;
}
} // namespace

// ---- Editor ----

TMemoEditor::TMemoEditor(QWidget *parent) : QPlainTextEdit(parent), m_gutter(new Gutter(this))
{
    m_gutter->hide();
    connect(this, &QPlainTextEdit::blockCountChanged, this, &TMemoEditor::updateGutterWidth);
    connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect &rect, int dy) {
        if (!m_lineNumbers)
            return;
        // A non-zero dy means the text scrolled, so the numbers already painted are moved by the
        // same distance. Otherwise only the rows that changed are repainted.
        if (dy)
            m_gutter->scroll(0, dy);
        else
            m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    });
}

void TMemoEditor::SetLineNumbers(bool on)
{
    // Set before the width is recalculated, because GutterWidth returns 0 while the flag is off
    // and the margin then goes back to the text.
    m_lineNumbers = on;
    m_gutter->setVisible(on);
    updateGutterWidth();
}

int TMemoEditor::GutterWidth() const
{
    if (!m_lineNumbers)
        return 0;
    const int digits = QString::number(qMax(1, blockCount())).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * qMax(2, digits);
}

void TMemoEditor::updateGutterWidth()
{
    // The viewport margin keeps the text clear of the strip on the left, and the gutter is then
    // laid over exactly that strip.
    setViewportMargins(GutterWidth(), 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(cr.left(), cr.top(), GutterWidth(), cr.height());
}

void TMemoEditor::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    // The gutter is a plain child outside any layout, so its height has to be set again whenever
    // the editor's size changes.
    updateGutterWidth();
}

void TMemoEditor::PaintGutter(QPaintEvent *e)
{
    QPainter p(m_gutter);
    p.fillRect(e->rect(), palette().color(QPalette::Window));
    p.setPen(palette().color(QPalette::PlaceholderText));
    QTextBlock block = firstVisibleBlock();
    // contentOffset turns document coordinates into viewport ones, so numbers line up with their
    // lines at any scroll position.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    while (block.isValid() && top <= e->rect().bottom()) {
        const int height = qRound(blockBoundingRect(block).height());
        // Blocks above the area to repaint are not drawn, but their height is still added to top
        // below, or the later numbers would be placed too high.
        if (block.isVisible() && top + height >= e->rect().top())
            p.drawText(0, top, m_gutter->width() - 4, fontMetrics().height(), Qt::AlignRight,
                       QString::number(block.blockNumber() + 1));
        block = block.next();
        top += height;
    }
}

// ---- Dialog ----

QAction *Tfrm_Memo::makeAction(const char *name, const QString &text, const QList<QKeySequence> &keys)
{
    auto *a = new QAction(text, this);
    a->setObjectName(name);
    a->setShortcuts(keys);
    a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The shortcut context refers to the widget the action was added to. Adding it to the dialog
    // makes the keys work from any child, also for aMindetKijelol, which is on no toolbar.
    addAction(a);
    return a;
}

void Tfrm_Memo::trace(QAction *a) { LastAction = objectName() + "." + a->objectName(); }

Tfrm_Memo::Tfrm_Memo(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Memo");
    setSizeGripEnabled(true);

    aMegnyit = makeAction("aMegnyit", "Megnyit", {QKeySequence("Ctrl+O")});
    aMentes = makeAction("aMentes", "Mentés", {QKeySequence("Ctrl+S")});
    // Qt treats the main Return key and the keypad Enter as different keys, so both are listed.
    aRendben = makeAction("aRendben", "Rendben", {QKeySequence("Ctrl+Return"), QKeySequence("Ctrl+Enter")});
    aMegsem = makeAction("aMegsem", "Mégsem", {QKeySequence(Qt::Key_Escape)});
    aKivag = makeAction("aKivag", "Kivág", {QKeySequence("Ctrl+X")});
    aMasol = makeAction("aMasol", "Másol", {QKeySequence("Ctrl+C")});
    aBeilleszt = makeAction("aBeilleszt", "Beilleszt", {QKeySequence("Ctrl+V")});
    aVisszavon = makeAction("aVisszavon", "Visszavon", {QKeySequence("Ctrl+Z")});
    aMindetKijelol = makeAction("aMindetKijelol", "Mindet kijelöl", {QKeySequence("Ctrl+A")});

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName("ToolBar1");
    ToolBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar1->addActions({aMegnyit, aMentes, aRendben, aMegsem});
    ToolBar2 = new QToolBar(this);
    ToolBar2->setObjectName("ToolBar2");
    ToolBar2->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ToolBar2->addActions({aKivag, aMasol, aBeilleszt, aVisszavon});

    pHint = new QLabel(this);
    pHint->setObjectName("pHint");
    pHint->setWordWrap(true);
    pHint->setFrameShape(QFrame::StyledPanel);
    pHint->hide();

    Memo1 = new TMemoEditor(this);
    Memo1->setObjectName("Memo1");
    QFont mono("Lucida Console");
    // Where the named font is not installed, the hint steers Qt's font matching to a typewriter
    // face.
    mono.setStyleHint(QFont::TypeWriter);
    mono.setPointSize(FormFontSize());
    Memo1->setFont(mono);
    Memo1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(Memo1, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        QMenu menu(this);
        // The menu lives only for this call, while the actions belong to the dialog and outlast
        // it.
        menu.addActions({aKivag, aMasol, aBeilleszt, aVisszavon, aMindetKijelol});
        menu.exec(Memo1->mapToGlobal(pos));
    });
    Memo1->installEventFilter(this);

    pTartomany = new QGroupBox("Tartomány generálás", this);
    pTartomany->setObjectName("pTartomany");
    eTol = new QLineEdit(pTartomany);
    eTol->setObjectName("eTol");
    eIg = new QLineEdit(pTartomany);
    eIg->setObjectName("eIg");
    bGeneral = new QPushButton("Generál", pTartomany);
    bGeneral->setObjectName("bGeneral");
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in one of the
    // range fields could then press this one.
    bGeneral->setAutoDefault(false);
    auto *range = new QHBoxLayout(pTartomany);
    range->addWidget(eTol);
    range->addWidget(eIg);
    range->addWidget(bGeneral);
    pTartomany->hide();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // The dialog already has its own size grip, so the one in the status bar is switched off.
    StatusBar1->setSizeGripEnabled(false);
    lPozicio = new QLabel(StatusBar1);
    lPozicio->setObjectName("lPozicio");
    lHossz = new QLabel(StatusBar1);
    lHossz->setObjectName("lHossz");
    StatusBar1->addWidget(lPozicio);
    StatusBar1->addWidget(lHossz, 1);

    auto *bars = new QHBoxLayout;
    bars->addWidget(ToolBar1);
    bars->addWidget(ToolBar2);
    bars->addStretch();
    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(0);
    top->addLayout(bars);
    top->addWidget(pHint);
    top->addWidget(Memo1, 1);
    top->addWidget(pTartomany);
    top->addWidget(StatusBar1);
    resize(600, 420);

    // Wraps each handler so that LastAction already names the action, for example
    // "frm_Memo.aMentes", while the handler runs.
    auto on = [this](QAction *a, auto fn) {
        connect(a, &QAction::triggered, this, [this, a, fn] {
            trace(a);
            fn();
        });
    };
    on(aMegnyit, [this] {
        QFileDialog dlg(this, QString(), QString(), OpenFilter);
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
        dlg.setDefaultSuffix("txt");
        // The handler is called from Qt's signal delivery, which exceptions must not cross, so the
        // call that may throw is made inside GuardedCall.
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            GuardedCall([&] { LoadFile(dlg.selectedFiles().constFirst()); });
    });
    on(aMentes, [this] {
        QFileDialog dlg(this, QString(), QString(), SaveFilter);
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setDefaultSuffix("txt");
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            GuardedCall([&] { SaveFile(dlg.selectedFiles().constFirst()); });
    });
    on(aRendben, [this] { Rendben(); });
    on(aMegsem, [this] { reject(); });
    on(aKivag, [this] { Memo1->cut(); });
    on(aMasol, [this] { Memo1->copy(); });
    on(aBeilleszt, [this] { Memo1->paste(); });
    on(aVisszavon, [this] { Memo1->undo(); });
    on(aMindetKijelol, [this] { Memo1->selectAll(); });
    connect(bGeneral, &QPushButton::clicked, this, &Tfrm_Memo::Generate);
    connect(Memo1, &QPlainTextEdit::textChanged, this, &Tfrm_Memo::UpdateStatus);
    connect(Memo1, &QPlainTextEdit::cursorPositionChanged, this, &Tfrm_Memo::UpdateStatus);

    InstallDialogHabits(this, TFormPlacement::Bounds);
    UpdateStatus();
}

// Refreshes the status after each key released in the editor. The event is only watched and still
// goes on to the base class.
bool Tfrm_Memo::eventFilter(QObject *o, QEvent *e)
{
    if (o == Memo1 && e->type() == QEvent::KeyRelease)
        UpdateStatus();
    return QDialog::eventFilter(o, e);
}

void Tfrm_Memo::SetHint(const QString &hint)
{
    pHint->setText(hint);
    pHint->setVisible(!hint.isEmpty());
}

// setPlainText also clears the undo history, so the previous text cannot be brought back with
// undo, after LoadFile either.
void Tfrm_Memo::SetText(const QString &text)
{
    Memo1->setPlainText(normaliseBreaks(text));
    UpdateStatus();
}

// Line breaks are CR LF, as the callers store and print them, and they count two characters.
QString Tfrm_Memo::Text() const { return Memo1->toPlainText().replace(u'\n', QStringLiteral("\r\n")); }

void Tfrm_Memo::UpdateStatus()
{
    const QTextCursor c = Memo1->textCursor();
    // Qt counts blocks and positions from 0, the display from 1: a cursor at the very start shows
    // "1:1".
    lPozicio->setText(QString("%1:%2").arg(c.blockNumber() + 1).arg(c.positionInBlock() + 1));
    // Counted on the CR LF form, so "ab", a line break and "c" show 5 characters, the same number
    // that Rendben checks.
    lHossz->setText(QString("%1 karakter").arg(Text().length()));
}

// A text that is too long leaves the dialog open with its contents intact. With MaxLength 5, "ab",
// a break and "c" just fits; one more character is refused.
bool Tfrm_Memo::Rendben()
{
    if (MaxLength > 0 && Text().length() > MaxLength) {
        ShowErrorBox(QString("Maximumum %1 hosszú lehet a szöveg.").arg(MaxLength));
        return false;
    }
    accept();
    return true;
}

void Tfrm_Memo::Generate()
{
    const qint64 from = StrToInt64Loose(eTol->text());
    const qint64 to = StrToInt64Loose(eIg->text());
    if (to < from)
        return;
    // Compared as unsigned so that the widest range does not overflow.
    if (quint64(to) - quint64(from) >= quint64(MaxGeneratedLines)) {
        // The difference is one less than the number of lines: 1 to 100000 gives 99999 and passes,
        // 0 to 100000 gives 100000 and is refused.
        ShowErrorBox(QString("Legfeljebb %1 sor generálható egyszerre.").arg(MaxGeneratedLines));
        return;
    }
    QStringList lines;
    // The end is tested before the increment, so i never steps beyond to and cannot overflow even
    // when to is the largest qint64.
    for (qint64 i = from;; ++i) {
        lines << QString::number(i);
        if (i == to)
            break;
    }
    // Goes after the existing text as new lines, wherever the cursor stands.
    Memo1->appendPlainText(lines.join('\n'));
}

void Tfrm_Memo::LoadFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw EAppError(QString("A(z) %1 állomány nem nyitható meg: %2").arg(path, f.errorString()));
    const QByteArray bytes = f.readAll();
    // readAll has no failure result of its own; an error in the middle would look like a shorter
    // file without this check.
    if (f.error() != QFileDevice::NoError)
        throw EAppError(QString("A(z) %1 állomány nem olvasható: %2").arg(path, f.errorString()));
    // Files of the older Windows programs are in the Central European code page.
    QStringDecoder utf8(QStringConverter::Utf8);
    // A lone accented byte, such as 0xE1 before a plain letter, is invalid in UTF-8 and triggers
    // the fallback. Pure ASCII reads the same either way.
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QStringDecoder("windows-1250").decode(bytes);
    // Reached only after a complete read, so a failed load leaves the editor's text as it was.
    SetText(text);
}

void Tfrm_Memo::SaveFile(const QString &path) const
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure at any of
    // the three steps keeps the old file.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(Text().toUtf8()) < 0 || !f.commit())
        throw EAppError(QString("A(z) %1 állomány nem írható: %2").arg(path, f.errorString()));
}

namespace {
bool runMemo(Tfrm_Memo &f, const QString &caption, const QString &hint, bool lineNumbers)
{
    f.setWindowTitle(caption);
    f.SetHint(hint);
    f.Memo1->SetLineNumbers(lineNumbers);
    f.Memo1->setFocus();
    return f.exec() == QDialog::Accepted;
}
} // namespace

bool EditMemoText(const QString &caption, QString &text, const QString &hint, bool lineNumbers, int maxLength)
{
    Tfrm_Memo f;
    f.MaxLength = maxLength;
    f.SetText(text);
    if (!runMemo(f, caption, hint, lineNumbers))
        return false;
    text = f.Text();
    return true;
}

bool EditMemoLines(const QString &caption, QStringList &lines, const QString &hint, bool lineNumbers,
                   bool rangePanel)
{
    Tfrm_Memo f;
    // MaxLength keeps its default 0 here, so a list of lines has no length limit.
    f.SetText(lines.join('\n'));
    f.pTartomany->setVisible(rangePanel);
    if (!runMemo(f, caption, hint, lineNumbers))
        return false;
    QString text = f.Text();
    if (text.endsWith(QStringLiteral("\r\n")))
        text.chop(2); // a closing line break makes no empty last line
    // Splitting an empty string would give one empty line, hence the separate case. Only one
    // closing break was removed: "a\r\n\r\n" gives "a" and an empty line.
    lines = text.isEmpty() ? QStringList() : text.split(QStringLiteral("\r\n"));
    return true;
}
