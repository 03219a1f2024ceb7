/*
 * Shows a modal dialog with one radio button per option and hands back the index of the chosen
 * one. ChooseOption splits its text into a list and ChooseOptionList takes one ready-made; both go
 * through runRadio, which builds the dialog on the stack, fills it with Setup and reads the choice
 * after exec. The button ids in the group equal the list indexes, and this is what ties Setup to
 * Selected. Sizes are worked out from the options, while resizeEvent places the widgets by hand.
 */
#include "common/Radio.h"
#include "common/FormHabits.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QResizeEvent>
#include <QStyle>

namespace {
constexpr int MaxOptionFields = 20;
constexpr int GroupLeft = 8, GroupTop = 8;
} // namespace

Tfrm_Radio::Tfrm_Radio(QWidget *parent) : QDialog(parent)
{
    setObjectName("frm_Radio");
    rgValasztas = new QGroupBox(this);
    rgValasztas->setObjectName("rgValasztas");
    // Constructed with the group as parent, the grid becomes the group's layout; Setup casts that
    // layout back to QGridLayout, so the type must stay.
    new QGridLayout(rgValasztas);
    Options = new QButtonGroup(this);
    Options->setObjectName("Options");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(48, 48));
    Image1->resize(48, 48);
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    for (QPushButton *b : {bOK, bMegsem})
        b->resize(100, 30);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    setSizeGripEnabled(true);
    resize(500, 168);

    InstallDialogHabits(this, TFormPlacement::Bounds);
    TranslateForm(this);
}

// Meant for one call per dialog: it adds buttons and does not remove those of an earlier call.
void Tfrm_Radio::Setup(const QString &caption, const QStringList &options, int columns, int preselected)
{
    setWindowTitle(caption);
    rgValasztas->setTitle(caption);
    // No columns would leave the height undefined; one column is the least a group can have.
    m_columns = qMax(1, columns);
    m_count = int(options.size());
    auto *grid = static_cast<QGridLayout *>(rgValasztas->layout());
    // Rounds up: 5 options in 2 columns give 3 rows, so options 0-2 fill the first column and 3-4
    // the second.
    const int rows = (m_count + m_columns - 1) / m_columns;
    for (int i = 0; i < m_count; ++i) {
        auto *rb = new QRadioButton(options[i], rgValasztas);
        rb->setObjectName(QString("rb%1").arg(i));
        Options->addButton(rb, i);
        // Down the first column first, as a radio group fills its columns.
        grid->addWidget(rb, i % qMax(1, rows), i / qMax(1, rows));
    }
    // An index outside the list finds no button, which leaves nothing preselected.
    if (QAbstractButton *b = Options->button(preselected))
        b->setChecked(true);
    resize(WantedWidth(), WantedHeight());
}

// Three options in one column ask for 3 * 48 + 120 = 264, of which resizeEvent gives the group
// 148.
int Tfrm_Radio::WantedHeight() const { return (m_count / m_columns) * 48 + 120; }

int Tfrm_Radio::WantedWidth() const
{
    // Wide enough that no option's text is cut, beside the image and buttons the layout keeps (287).
    int widest = 0;
    for (QAbstractButton *b : Options->buttons())
        widest = qMax(widest, b->sizeHint().width());
    // The current width is a lower limit, so a wider window is kept. The 287 must match the one in
    // resizeEvent.
    return qMax(width(), m_columns * (widest + 12) + 24 + 287);
}

int Tfrm_Radio::Selected() const { return Options->checkedId(); }

QString Tfrm_Radio::SelectedText() const
{
    const QAbstractButton *b = Options->checkedButton();
    return b ? b->text() : QString();
}

void Tfrm_Radio::showEvent(QShowEvent *e)
{
    // The saved width and position are restored by the placement habit; the height follows the options.
    resize(WantedWidth(), WantedHeight());
    QDialog::showEvent(e);
}

void Tfrm_Radio::resizeEvent(QResizeEvent *e)
{
    // At a width of 500 the group is 213 wide, the image starts at 225 and the buttons at 380.
    const int w = e->size().width(), h = e->size().height();
    rgValasztas->setGeometry(GroupLeft, GroupTop, qMax(0, w - 287), qMax(0, h - 116));
    Image1->move(rgValasztas->geometry().right() + 1 + GroupLeft / 2, GroupTop + 8);
    bOK->move(w - 120, GroupTop + 8);
    bMegsem->move(w - 120, GroupTop + 48);
    QDialog::resizeEvent(e);
}

QStringList SplitOptions(const QString &options)
{
    const QStringList fields = options.split(QRegularExpression("[,;]"));
    QStringList out;
    // The limit counts fields before the empty ones are dropped, so empty fields use it up too.
    for (int i = 0; i < fields.size() && i < MaxOptionFields; ++i) {
        const QString f = fields[i].trimmed();
        if (!f.isEmpty())
            out << f;
    }
    return out;
}

namespace {
int runRadio(int preselected, const QStringList &options, const QString &caption, int columns, QString *chosen)
{
    Tfrm_Radio f;
    f.Setup(caption, options, columns, preselected);
    if (f.exec() != QDialog::Accepted)
        return -1;
    // Written only after OK, and read while the dialog and its buttons still exist.
    if (chosen)
        *chosen = f.SelectedText();
    return f.Selected();
}
} // namespace

int ChooseOption(int preselected, const QString &options, const QString &caption, int columns)
{
    return runRadio(preselected, SplitOptions(options), caption, columns, nullptr);
}

int ChooseOptionList(int preselected, const QStringList &options, const QString &caption, int columns,
                     QString &chosen)
{
    // Cleared first, so a cancelled dialog leaves an empty text instead of the caller's old one.
    chosen.clear();
    return runRadio(preselected, options, caption, columns, &chosen);
}
