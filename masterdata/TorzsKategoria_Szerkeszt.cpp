/*
 * Edits one category on a set of tabs and keeps its picture as a file. EditCategory opens the row,
 * fills in a new one, shows picture and parent, then runs the dialog. The parent has no bound
 * input: the click handlers write its number straight into the row's szulo field and refresh a
 * label. The picture file is named after the row's own number kat, which is why KepClick has to
 * save the row before it stores a picture.
 */
#include "masterdata/TorzsKategoria_Szerkeszt.h"
#include "common/KozosDB.h"
#include "common/LangLoadMy.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "masterdata/KategoriaValaszt.h"
#include "platform/AppError.h"
#include "platform/dataset/Query.h"
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

Tfrm_TorzsKategoria_Szerkeszt::Tfrm_TorzsKategoria_Szerkeszt(QWidget *parent)
    : TTorzsSzerkeszt("frm_TorzsKategoria_Szerkeszt", "Termék kategória szerkesztés", parent)
{
    SaveInOk = true;
    SaveErrorTr = true;
    SaveErrorPrefix = "Hibás, vagy hiányos adatmegadás\n";
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName("PageControl1");
    // Relies on the base class having set a QVBoxLayout; the cast is not checked. Index 0 puts the
    // tabs above what the base already placed there.
    auto *outer = static_cast<QVBoxLayout *>(layout());
    outer->insertWidget(0, PageControl1);
    auto page = [this](const QString &title) {
        auto *w = new QWidget(PageControl1);
        // Form is pointed at the newest tab, so the rows added after a page() call land on that
        // tab. Moving an Add call past the next page() moves its field to another tab.
        Form = new QFormLayout(w);
        PageControl1->addTab(w, title);
        return w;
    };
    page("Általános");
    eKod = AddEdit("Azonosító", "kategoria", "eKod");
    eKod->setMaxLength(10);
    QFont bold = eKod->font();
    bold.setBold(true);
    eKod->setFont(bold);
    eNev = AddEdit("Kategória", "kategoria_nev", "eNev", true);
    eNev->setMaxLength(30);
    eNev2 = AddEdit("Rövid megjegyzés", "kategoria_nev2", "eNev2");
    eBerlet = AddFloat("Bérleti díj (1 nap)", "berlet", "eBerlet", 0, 1e12);
    auto *szulo = new QWidget(this);
    auto *sl = new QHBoxLayout(szulo);
    sl->setContentsMargins(0, 0, 0, 0);
    lSzulo = new QLabel(szulo);
    lSzulo->setObjectName("lSzulo");
    bSzulo = new QPushButton("...", szulo);
    bSzulo->setObjectName("bSzulo");
    bSzuloTorol = new QPushButton("X", szulo);
    bSzuloTorol->setObjectName("bSzuloTorol");
    // Push buttons in a QDialog are auto-default, so Enter in an input could otherwise press one
    // of these.
    for (QPushButton *b : {bSzulo, bSzuloTorol})
        b->setAutoDefault(false);
    sl->addWidget(lSzulo, 1);
    sl->addWidget(bSzulo);
    sl->addWidget(bSzuloTorol);
    Form->addRow("Szülő", szulo);
    cWeb = AddCheck("Webáruáházban megjelenik?", "web", "cWeb");
    cMobil = AddCheck("Mobil keresőben megjelenik?", "mobiltelo", "cMobil");
    cMobil->setVisible(false);
    cMobil->setEnabled(false);
    page("Árrés");
    for (int i = 1; i <= 20; ++i) {
        // The number builds all three names: 3 gives the label "Árkat 3.%", the column ar3 and the
        // object eAr3.
        TNumberEdit *s =
            AddFloat(QString("Árkat %1.%").arg(i), QString("ar%1").arg(i), QString("eAr%1").arg(i), -1e6, 1e6);
        if (i > 10) {
            // Levels 11 to 20 are kept but not shown.
            s->setVisible(false);
            // The form layout made the label as a widget of its own, so it would stay visible
            // beside the hidden input.
            Form->labelForField(s)->setVisible(false);
        }
    }
    tsArcsokk = new QWidget(PageControl1);
    tsArcsokk->setObjectName("tsArcsokk");
    tsArcsokk->setVisible(false);
    page("Leírás");
    AddMemo(QString(), "leiras", "mLeiras");
    page("Kép");
    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Image1->setMinimumSize(320, 240);
    Image1->setScaledContents(true);
    Form->addRow(Image1);
    bKep = new QPushButton("Háttérkép feltöltés", this);
    bKep->setObjectName("bKep");
    bKep->setAutoDefault(false);
    Form->addRow(bKep);
    connect(bSzulo, &QPushButton::clicked, this, &Tfrm_TorzsKategoria_Szerkeszt::SzuloClick);
    connect(bSzuloTorol, &QPushButton::clicked, this, &Tfrm_TorzsKategoria_Szerkeszt::SzuloTorolClick);
    connect(bKep, &QPushButton::clicked, this, &Tfrm_TorzsKategoria_Szerkeszt::KepClick);
    TranslateForm(this);
}

bool Tfrm_TorzsKategoria_Szerkeszt::Validate()
{
    // A code of blanks counts as missing. EditCategory returns an empty text for a cancel, so a
    // saved empty code could not be told apart from it.
    if (eKod->text().trimmed().isEmpty()) {
        ShowErrorBoxTr("Kategóriakód megadása kötelező", this);
        eKod->setFocus();
        return false;
    }
    return true;
}

void Tfrm_TorzsKategoria_Szerkeszt::ShowParent()
{
    // szulo holds the parent's number kat, not its text code, so renaming the parent does not
    // break the link.
    const int szulo = Data->FieldByName("szulo")->AsInteger();
    lSzulo->setText(SelectStr("SELECT kategoria_nev FROM kategoria WHERE kat = " + QString::number(szulo) + ";"));
}

void Tfrm_TorzsKategoria_Szerkeszt::SzuloClick()
{
    const int kat = PickCategoryKey();
    // Zero or less means nothing was picked and leaves the parent as it was; removing it is the
    // job of SzuloTorolClick.
    if (kat <= 0)
        return;
    Data->FieldByName("szulo")->SetValue(kat);
    ShowParent();
}

void Tfrm_TorzsKategoria_Szerkeszt::SzuloTorolClick()
{
    Data->FieldByName("szulo")->SetValue(0);
    lSzulo->clear();
}

QString Tfrm_TorzsKategoria_Szerkeszt::PictureFile() const
{
    QString folder = Beall.WorkstationSettings.PictureFolder;
    // Without a configured folder the pictures go to Kepek under DataDir. Category number 12 gives
    // kat12.jpg.
    if (folder.isEmpty())
        folder = DataDir + "/Kepek";
    return QDir(folder).filePath(QString("kat%1.jpg").arg(Data->FieldByName("kat")->AsInteger()));
}

void Tfrm_TorzsKategoria_Szerkeszt::ShowPicture()
{
    const QString file = PictureFile();
    // Having no picture is a normal state and just empties the label; only a file that exists but
    // can't be read gives a message.
    if (!QFileInfo::exists(file)) {
        Image1->clear();
        return;
    }
    QImageReader r(file);
    const QImage img = r.read();
    if (img.isNull()) {
        ShowErrorBox("Hiba a kép betöltése közben: " + r.errorString(), this);
        return;
    }
    Image1->setPixmap(QPixmap::fromImage(img));
}

void Tfrm_TorzsKategoria_Szerkeszt::KepClick()
{
    // Post is called directly here, so the checks and the copying of the inputs into the row have
    // to come first. When any of this fails, no file is asked for.
    if (!CheckNumbers() || !Validate())
        return;
    StoreFields();
    try {
        Data->Post(); // a new category gets its kat here
    } catch (const std::exception &e) {
        // An EAppError brings its message as a QString; the text of other exceptions is read in
        // the local 8-bit encoding.
        const auto *a = dynamic_cast<const EAppError *>(&e);
        ShowErrorBoxTr(SaveErrorPrefix + (a ? a->message() : QString::fromLocal8Bit(e.what())), this);
        return;
    }
    const QString chosen =
        QFileDialog::getOpenFileName(this, QString(), QString(), "JPeg file-ok (*.jpg)", nullptr);
    if (!chosen.isEmpty()) {
        // Scaled to fit 640 x 480 and kept in the picture folder under the category's number.
        QImage img(chosen);
        const QString target = PictureFile();
        QDir().mkpath(QFileInfo(target).absolutePath());
        // An unreadable file gives a null image and is not saved. The proportions are kept, so
        // 1600 x 900 becomes 640 x 360, and a smaller picture is enlarged: 320 x 240 becomes 640 x
        // 480.
        if (img.isNull() || !img.scaled(640, 480, Qt::KeepAspectRatio, Qt::SmoothTransformation).save(target, "JPG"))
            ShowErrorBox("Hiba a másolás közben: " + chosen, this);
        else
            ShowPicture();
    }
    // Back to editing: the row stays saved even when the dialog is cancelled now.
    Data->Edit();
}

QString EditCategory(const QString &code, int parent)
{
    Tfrm_TorzsKategoria_Szerkeszt f;
    f.OpenOwn("kategoria", "kategoria", code);
    if (f.IsNew()) {
        f.SetDefault("web", "I");
        f.SetDefault("szulo", parent);
        for (int i = 1; i <= 20; ++i)
            f.SetDefault(QString("ar%1").arg(i), 0);
    }
    // Both read the opened row, so they come after OpenOwn and after szulo got its default; a new
    // child then shows its parent's name at once.
    f.ShowPicture();
    f.ShowParent();
    const QVariant v = f.Run("kategoria");
    return v.isNull() ? QString() : v.toString();
}
