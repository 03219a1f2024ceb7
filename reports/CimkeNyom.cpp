/*
 * Lets the user lay out a label on a sheet by dragging its elements about, then prints or previews
 * the labels. Beall.WorkstationSettings is the shared state: LoadSettings copies it into the
 * fields and the preview, and the Store methods write it back. Printing first stores what the
 * window shows, then fills the in-memory Sheet from the sp_dymo procedure and hands those rows to
 * a TqrCimke report. ShowSheetLabelDesigner runs the whole cycle of load, modal dialog and final
 * store, while PrintSheetLabels can also be called alone with rows built elsewhere.
 */
#include "reports/CimkeNyom.h"
#include "common/FormHabits.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/SegedSql.h"
#include "common/TBeall.h"
#include "masterdata/TorzsCimke.h"
#include "platform/dataset/MemTable.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/DisplayFormat.h"
#include "reports/rptCimke.h"
#include <QButtonGroup>
#include <QCheckBox>
#include <QFontDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// One text element of the label. Left and Top are pointers to members of the settings, so one loop
// can read and write every element's own pair of fields. Both are null when the place is kept
// outside those members, and placeOf then looks elsewhere.
struct TElement {
    const char *Name, *Caption, *Switch; // no switch: always shown
    int TWorkstationSettings::*Left;
    int TWorkstationSettings::*Top;
};
// The order matters: the constructor fills Texts in the same order, so one index serves both
// lists. placeOf also counts on l9 standing at index 8 and l10 at index 9.
const TElement elements[] = {
    {"l1", "cikkszám", "cikkszam", &TWorkstationSettings::l1Left, &TWorkstationSettings::l1Top},
    {"l2", "megnevezés", "cikkszam_nev", &TWorkstationSettings::l2Left, &TWorkstationSettings::l2Top},
    {"l3", "származás", "szarmazas", &TWorkstationSettings::l3Left, &TWorkstationSettings::l3Top},
    {"l4", "ár", "brutto", &TWorkstationSettings::l4Left, &TWorkstationSettings::l4Top},
    {"l5", "tulajdonos", "tulajdonos", &TWorkstationSettings::l5Left, &TWorkstationSettings::l5Top},
    {"l6", "termekszam", "termekszam", &TWorkstationSettings::l6Left, &TWorkstationSettings::l6Top},
    {"l7", "mert", "mert", &TWorkstationSettings::l7Left, &TWorkstationSettings::l7Top},
    {"l8", "kisker_ar", nullptr, &TWorkstationSettings::l8Left, &TWorkstationSettings::l8Top},
    {"l9", "mert2", "mert2", nullptr, nullptr},
    {"l10", "mert2ar", "mert2ar", nullptr, nullptr}};

// Returns a reference, so the same function serves reading in LoadSettings and assigning in
// StorePlaces.
int &placeOf(int element, bool top)
{
    TWorkstationSettings &s = Beall.WorkstationSettings;
    const TElement &e = elements[element];
    if (e.Left)
        return top ? s.*(e.Top) : s.*(e.Left);
    // The two elements without members share a row of four numbers: l9 uses 0 (left) and 1 (top),
    // l10 uses 2 and 3. For l10's top, element is 9, which gives 2 + 1 = 3.
    return SecondUnitPlace((element == 8 ? 0 : 2) + (top ? 1 : 0));
}

QLineEdit *numberField(const char *name, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaximumWidth(90);
    return e;
}

// At most ten significant digits, no trailing zeros and a decimal comma: 2.50 becomes "2,5" and
// 40.0 becomes "40".
QString plainNumber(double v) { return QString::number(v, 'g', 10).replace(u'.', u','); }
} // namespace

// Builds the widgets and the empty Sheet table but leaves the fields blank; LoadSettings has to
// run before the dialog is shown.
Tfrm_CimkeNyom::Tfrm_CimkeNyom(const QString &printer, int mode, const TLabelSwitches &switches, QWidget *parent)
    : QDialog(parent), m_printer(printer), m_mode(mode), m_switches(switches)
{
    setObjectName("frm_CimkeNyom");
    setWindowTitle("Cimke nyomtatás");
    Sheet = new TMemTable(this);
    Sheet->setObjectName("mtCimke");
    // BuildSheetRows appends its values by position, so the order of these eleven fields must
    // match the order of the values there.
    Sheet->AddField("id", TFieldType::Integer);
    Sheet->AddField("cikkszam", TFieldType::String, 25);
    Sheet->AddField("cikkszam_nev", TFieldType::String, 50);
    Sheet->AddField("szarmazas", TFieldType::String, 50);
    Sheet->AddField("ar", TFieldType::Float)->DisplayFormat = "### ### ##0";
    Sheet->AddField("tulajdonos", TFieldType::String, 100);
    Sheet->AddField("termekszam", TFieldType::String, 50);
    Sheet->AddField("mert", TFieldType::String, 15);
    Sheet->AddField("kisker_ar", TFieldType::Float)->DisplayFormat = "### ### ##0";
    Sheet->AddField("mert2", TFieldType::String, 25);
    Sheet->AddField("mert2ar", TFieldType::Float);
    Sheet->CreateTable();

    auto *main = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    auto *gCimke = new QGroupBox("Címke", this);
    auto *gl = new QHBoxLayout(gCimke);
    eCimke = new QLineEdit(gCimke);
    eCimke->setObjectName("eCimke");
    eCimke->setReadOnly(true);
    bCimke = new QPushButton("...", gCimke);
    bCimke->setObjectName("bCimke");
    gl->addWidget(eCimke, 1);
    gl->addWidget(bCimke);
    left->addWidget(gCimke);

    auto *gEtikett = new QGroupBox("Címke (etikett)", this);
    auto *fl = new QFormLayout(gEtikett);
    eBal = numberField("eBal", gEtikett);
    eFelso = numberField("eFelso", gEtikett);
    eOszlop = numberField("eOszlop", gEtikett);
    eMagas = numberField("eMagas", gEtikett);
    eHanyadik = numberField("eHanyadik", gEtikett);
    eOsszesen = new QLineEdit(gEtikett);
    eOsszesen->setObjectName("eOsszesen");
    eOsszesen->setReadOnly(true);
    bSzamol = new QPushButton("=", gEtikett);
    bSzamol->setObjectName("bSzamol");
    bFont = new QPushButton(gEtikett);
    bFont->setObjectName("bFont");
    fl->addRow("Bal margó", eBal);
    fl->addRow("Felső margó", eFelso);
    auto *colRow = new QHBoxLayout;
    bSzamol->setFixedWidth(32);
    eOsszesen->setMinimumWidth(150);
    colRow->addWidget(eOszlop);
    colRow->addWidget(bSzamol);
    colRow->addStretch(1);
    fl->addRow("Oszlopszám", colRow);
    fl->addRow(eOsszesen);
    fl->addRow("Magasság", eMagas);
    fl->addRow("Hányadik?", eHanyadik);
    fl->addRow(bFont);
    left->addWidget(gEtikett);

    auto *gEgyeb = new QGroupBox("Egyéb vonalkód beállítás", this);
    auto *el = new QVBoxLayout(gEgyeb);
    cbChecksum = new QCheckBox("Checksum", gEgyeb);
    cbChecksum->setObjectName("cbChecksum");
    cbTermekszam = new QCheckBox("Cikkszám helyett termékszám", gEgyeb);
    cbTermekszam->setObjectName("cbTermekszam");
    el->addWidget(cbChecksum);
    el->addWidget(cbTermekszam);
    left->addWidget(gEgyeb);
    left->addStretch(1);
    main->addLayout(left);

    auto *gType = new QGroupBox("Vonalkód típusa", this);
    gType->setObjectName("rgVonalkod");
    auto *tl = new QGridLayout(gType);
    rgVonalkod = new QButtonGroup(this);
    // The button id is the index in BarcodeChoiceCaptions, and that id is what VK_BarTyp stores.
    // Reordering the captions would change the meaning of saved settings.
    for (int i = 0; i < BarcodeChoiceCaptions().size(); ++i) {
        auto *r = new QRadioButton(BarcodeChoiceCaptions()[i], gType);
        r->setObjectName("rbVonalkod" + QString::number(i));
        rgVonalkod->addButton(r, i);
        // Nine buttons to a column: index 10 lands in row 1 of the second column.
        tl->addWidget(r, i % 9, i / 9);
    }
    main->addWidget(gType);

    auto *right = new QVBoxLayout;
    auto *gLap = new QGroupBox("Lap", this);
    auto *ll = new QVBoxLayout(gLap);
    pCimke = new QFrame(gLap);
    pCimke->setObjectName("pCimke");
    pCimke->setFrameShape(QFrame::Box);
    pCimke->setAutoFillBackground(true);
    QPalette pal = pCimke->palette();
    pal.setColor(QPalette::Window, Qt::white);
    pCimke->setPalette(pal);
    ll->addWidget(pCimke, 0, Qt::AlignLeft | Qt::AlignTop);
    ll->addStretch(1);
    gLap->setMinimumSize(420, 320);
    right->addWidget(gLap, 1);
    i1 = new QLabel(pCimke);
    i1->setObjectName("i1");
    i1->setText("||| ||| || |||| |");
    i1->setFrameShape(QFrame::Box);
    // The barcode and the texts are all direct children of pCimke and share this filter, which is
    // how eventFilter can drag any of them with the same code.
    i1->installEventFilter(this);
    for (const TElement &e : elements) {
        auto *l = new QLabel(QString::fromUtf8(e.Caption), pCimke);
        l->setObjectName(QString::fromUtf8(e.Name));
        l->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        l->installEventFilter(this);
        Texts << l;
    }
    auto *buttons = new QHBoxLayout;
    bMegnez = new QPushButton("Megnéz", this);
    bMegnez->setObjectName("bMegnez");
    bNyomtat = new QPushButton("Nyomtat", this);
    bNyomtat->setObjectName("bNyomtat");
    bBezar = new QPushButton("Bezár", this);
    bBezar->setObjectName("bBezar");
    buttons->addStretch(1);
    buttons->addWidget(bMegnez);
    buttons->addWidget(bNyomtat);
    buttons->addWidget(bBezar);
    right->addLayout(buttons);
    main->addLayout(right, 1);

    connect(bCimke, &QPushButton::clicked, this, &Tfrm_CimkeNyom::ChooseSheet);
    connect(bSzamol, &QPushButton::clicked, this, &Tfrm_CimkeNyom::Recalculate);
    connect(bFont, &QPushButton::clicked, this, &Tfrm_CimkeNyom::FontClick);
    connect(bMegnez, &QPushButton::clicked, this, [this] { PrintClick(false); });
    connect(bNyomtat, &QPushButton::clicked, this, [this] { PrintClick(true); });
    connect(bBezar, &QPushButton::clicked, this, &QDialog::reject);
    InstallFormPlacement(this, TFormPlacement::Position);
    ApplyFormFont(this);
    InstallEnterMovesFocus(this);
}

Tfrm_CimkeNyom::~Tfrm_CimkeNyom() = default;

// Also fixes what is visible on the preview from the switches given to the constructor; a switch
// missing from the map counts as off.
void Tfrm_CimkeNyom::LoadSettings()
{
    const TWorkstationSettings &s = Beall.WorkstationSettings;
    i1->setVisible(true);
    for (int i = 0; i < Texts.size(); ++i)
        Texts[i]->setVisible(!elements[i].Switch || m_switches.value(QString::fromUtf8(elements[i].Switch), false));
    eBal->setText(plainNumber(s.VK_Left));
    eFelso->setText(plainNumber(s.VK_Top));
    eOszlop->setText(QString::number(s.VK_Column));
    eMagas->setText(plainNumber(s.VK_Height));
    eHanyadik->setText(QString::number(s.VK_Hanyadik));
    // Sets the size of pCimke from the fields just filled. It must come before the texts are
    // placed, because HoldInPreview is given that size.
    Recalculate();
    TextFont = QFont(s.VK_Font, s.VK_Size);
    TextFont.setBold(s.VK_Bold);
    TextFont.setItalic(s.VK_Italic);
    TextFont.setUnderline(s.VK_Underline);
    for (QLabel *l : Texts) {
        // The font comes before adjustSize, since the label's size follows from its font and text.
        l->setFont(TextFont);
        l->adjustSize();
    }
    // button() gives null when the stored number belongs to no button; the group then stays as it
    // was and StoreForPrint falls back to 0.
    if (QAbstractButton *b = rgVonalkod->button(s.VK_BarTyp))
        b->setChecked(true);
    cbChecksum->setChecked(s.VK_CheckSum);
    i1->adjustSize();
    i1->move(s.i1Left, s.i1Top);
    for (int i = 0; i < Texts.size(); ++i)
        Texts[i]->move(HoldInPreview(QPoint(placeOf(i, false), placeOf(i, true)), pCimke->size()));
    bFont->setText(s.VK_Font + "," + QString::number(s.VK_Size) + "pt");
}

// Works from the field texts, not from the settings, so unsaved input is already reflected in the
// summary and in the preview size. The height is passed both as a number and as typed.
void Tfrm_CimkeNyom::Recalculate()
{
    const TSheetGeometry g = SheetGeometry(StrToFloatLoose(eBal->text(), 0), StrToFloatLoose(eFelso->text(), 0),
                                           StrToIntLoose(eOszlop->text(), 0), StrToFloatLoose(eMagas->text(), 0),
                                           eMagas->text());
    eOsszesen->setText(g.Summary);
    pCimke->setFixedSize(g.Preview);
}

// Touches neither places nor font; PrintClick and StoreAtClose call StorePlaces for those.
// BuildSheetRows reads VK_Hanyadik from the settings, so this has to run before it.
void Tfrm_CimkeNyom::StoreForPrint()
{
    TWorkstationSettings &s = Beall.WorkstationSettings;
    s.VK_Left = StrToFloatLoose(eBal->text(), 0);
    s.VK_Top = StrToFloatLoose(eFelso->text(), 0);
    s.VK_Column = StrToIntLoose(eOszlop->text(), 0);
    s.VK_Height = StrToFloatLoose(eMagas->text(), 0);
    s.VK_Hanyadik = StrToIntLoose(eHanyadik->text(), 0);
    // checkedId is -1 when no button is checked, hence the lower limit of 0. The stored value is
    // the one to print with and can differ from the button that is checked.
    s.VK_BarTyp = PrintedBarcodeChoice(std::max(0, rgVonalkod->checkedId()));
    s.VK_CheckSum = cbChecksum->isChecked();
}

void Tfrm_CimkeNyom::StoreAtClose()
{
    StoreForPrint();
    // Puts the user's own choice back over the printing value that StoreForPrint has just written.
    // In the other order the next opening could show a different button than the one left checked.
    Beall.WorkstationSettings.VK_BarTyp = std::max(0, rgVonalkod->checkedId());
    StorePlaces();
}

// Takes the font from Texts[0] as the one for the whole label, and positions relative to pCimke.
void Tfrm_CimkeNyom::StorePlaces()
{
    TWorkstationSettings &s = Beall.WorkstationSettings;
    const QFont f = Texts[0]->font();
    s.VK_Font = f.family();
    s.VK_Size = f.pointSize();
    s.VK_Bold = f.bold();
    s.VK_Italic = f.italic();
    s.VK_Underline = f.underline();
    s.i1Left = i1->x();
    s.i1Top = i1->y();
    for (int i = 0; i < Texts.size(); ++i) {
        placeOf(i, false) = Texts[i]->x();
        placeOf(i, true) = Texts[i]->y();
    }
}

void Tfrm_CimkeNyom::ChooseSheet()
{
    // An empty name means that no layout was chosen: the name field is cleared, but the margins,
    // height and column count keep their values.
    const TLabelSheet s = ChooseLabelSheet(eCimke->text(), true);
    eCimke->setText(s.Name);
    if (!s.Name.isEmpty()) {
        eBal->setText(FormatFloat("#####0.00", s.SideMargin));
        eFelso->setText(FormatFloat("#####0.00", s.TopMargin));
        eMagas->setText(FormatFloat("#####0.00", s.Height));
        eOszlop->setText(FormatFloat("#####0", s.Columns));
    }
    Recalculate();
}

void Tfrm_CimkeNyom::FontClick()
{
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, Texts[0]->font(), this);
    if (!ok)
        return;
    // Only l1, l2, l3 and l5 change at once. Index 0 must stay in this list, because StorePlaces
    // saves the font of Texts[0] and this dialog starts from it.
    for (int i : {0, 1, 2, 4}) {
        Texts[i]->setFont(f);
        Texts[i]->adjustSize();
    }
    bFont->setText(f.family() + ", " + QString::number(f.pointSize()));
}

// Fills Sheet in printing order and leaves it on its first record. The ids run on through blanks
// and labels alike.
void Tfrm_CimkeNyom::BuildSheetRows()
{
    Sheet->EmptyTable();
    int id = 0;
    // Blank records use up the label places before the chosen one. With VK_Hanyadik 4, ids 1 to 3
    // are blank and the first label gets id 4; with 1, 0 or less there are none.
    for (int i = 1; i < Beall.WorkstationSettings.VK_Hanyadik; ++i)
        Sheet->AppendRecord({++id, QString()});
    const bool flag = Beall.CurrentUser == u"rendszergazda";
    TQuery q;
    q.SetSql("CALL sp_dymo(" + QString::number(m_mode) + ", " + QString(flag ? "1" : "0") + ");");
    LastSql = q.SqlText();
    q.Open();
    const auto shown = [this](const char *sw) { return m_switches.value(QString::fromUtf8(sw), false); };
    const bool swap = cbTermekszam->isChecked();
    for (q.First(); !q.Eof(); q.Next()) {
        const auto str = [&q](const char *f) { return q.FieldByName(QString::fromUtf8(f))->AsString(); };
        // With cbTermekszam checked, code and product trade places: termekszam goes into the
        // cikkszam column and the other way round. Both stay empty when the cikkszam switch is
        // off.
        QString code = shown("cikkszam") ? (swap ? str("termekszam") : str("cikkszam")) : QString();
        QString product = shown("cikkszam") ? (swap ? str("cikkszam") : str("termekszam")) : QString();
        // This switch has the last word on the product column, so termekszam is shown there
        // whether or not the two were swapped.
        if (shown("termekszam"))
            product = str("termekszam");
        // The leading 0 only holds the place of the id, which is set for each copy below. A
        // switched-off element is passed as an empty string or a null value, so the column count
        // stays the same.
        const QVariantList row{0,
                               code,
                               shown("cikkszam_nev") ? str("cikkszam_nev") : QString(),
                               shown("szarmazas") ? str("szarmazas") : QString(),
                               shown("brutto") ? q.FieldByName("brutto")->Value() : QVariant(),
                               shown("tulajdonos") ? Beall.OwnerName : QString(),
                               product,
                               shown("mert") ? str("mert") : QString(),
                               QVariant(),
                               shown("mert2") ? str("mert2") : QString(),
                               shown("mert2ar") ? q.FieldByName("mert2ar")->Value() : QVariant()};
        // One record for each label to print: a vkod of 3 gives three records that differ only in
        // id, and 0 gives none.
        for (int n = 0, count = q.FieldByName("vkod")->AsInteger(); n < count; ++n) {
            QVariantList r = row;
            r[0] = ++id;
            Sheet->AppendRecord(r);
        }
    }
    Sheet->First();
}

void Tfrm_CimkeNyom::PrintClick(bool print)
{
    // Both stores come before the rows are built and the report is made, so that output follows
    // the window and not the settings as last loaded. VK_BarTyp keeps the printing value until
    // StoreAtClose.
    StoreForPrint();
    StorePlaces(); // the labels print where the elements stand now
    BuildSheetRows();
    PrintSheetLabels(*Sheet, print, m_printer, m_switches, ReportHook);
    Sheet->EmptyTable();
}

// Moves an element with the mouse: press remembers the widget and the grip point, move shifts it,
// release ends the drag. Handled events return true and go no further; the rest go to QDialog.
bool Tfrm_CimkeNyom::eventFilter(QObject *o, QEvent *e)
{
    auto *w = qobject_cast<QWidget *>(o);
    if (w && w->parentWidget() == pCimke) {
        if (e->type() == QEvent::MouseButtonPress) {
            m_drag = w;
            m_dragStart = static_cast<QMouseEvent *>(e)->position().toPoint();
            return true;
        }
        if (e->type() == QEvent::MouseMove && m_drag == w) {
            // Mouse positions are relative to the widget itself, which follows the pointer, so the
            // grip point stays valid for the whole drag. Gripped at x 5 and moved to x 9, the
            // widget shifts by 4 and the pointer is over x 5 again.
            w->move(w->pos() + static_cast<QMouseEvent *>(e)->position().toPoint() - m_dragStart);
            return true;
        }
        if (e->type() == QEvent::MouseButtonRelease && m_drag == w) {
            m_drag = nullptr;
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void ShowSheetLabelDesigner(const QString &printer, int mode, const TLabelSwitches &switches)
{
    Tfrm_CimkeNyom f(printer, mode, switches);
    f.LoadSettings();
    TranslateForm(&f);
    f.exec();
    // Runs however the dialog was closed, so leaving with Bezár or Escape keeps the changes too.
    f.StoreAtClose();
}

void PrintSheetLabels(TMemTable &rows, bool print, const QString &printer, const TLabelSwitches &switches,
                      const std::function<void(TReport &)> &report)
{
    TqrCimke r(rows, switches);
    r.PrinterName = printer;
    // Called after the printer name is set and before output, so the callback sees the report
    // ready to run and can still change it.
    if (report)
        report(r);
    if (print)
        r.Print();
    else
        r.Preview();
}
