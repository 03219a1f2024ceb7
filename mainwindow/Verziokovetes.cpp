/*
 * Asks the maker's service for its latest version text and shows a dialog when that offers a newer
 * build. The answer goes through a file in the data folder, is split at its first "|" into version
 * and history, and its build number is compared with the accepted and the running one. Accepting
 * in the dialog stores the version in beallit, which keeps later checks quiet until a higher build
 * is offered.
 */
#include "mainwindow/Verziokovetes.h"
#include "common/KozosDB.h"
#include "common/Seged.h"
#include "common/SegedSql.h"
#include "common/SegedSys.h"
#include "common/SegedText.h"
#include "common/TBeall.h"
#include "platform/IniFile.h"
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>

namespace {
// The services answer in a few seconds or not at all; the window must not wait long.
constexpr int ServiceTimeoutMs = 10000;
} // namespace

QString MakerServiceAddress(const QString &page)
{
    QString base = IniPath.isEmpty() ? QString()
                                     : TIniFile(IniPath).ReadString(MakerServiceSection, MakerServiceKey, "").trimmed();
    if (base.isEmpty())
        return QString();
    if (!base.endsWith('/'))
        base += '/';
    return base + page;
}

QString FetchServiceText(const QString &address, const QString &fileName)
{
    // An unset base address arrives here as an empty string and ends as an empty text, without a
    // download.
    if (address.isEmpty())
        return QString();
    const QString path = DataDir + "/" + fileName;
    QFile::remove(path);
    if (!DownloadUrlToFile(address, path, ServiceTimeoutMs) || !QFile::exists(path))
        return QString();
    return RepairUtf8Hungarian(LoadTextFile(path)).trimmed();
}

int BuildNumber(const QString &version)
{
    const QStringList parts = version.trimmed().split('.');
    if (parts.size() < 4)
        return -1;
    return StrToIntLoose(parts[3], -1);
}

Tfrm_Verziokovetes::Tfrm_Verziokovetes(const QString &version, const QString &history, QWidget *parent)
    : QDialog(parent), Version(version)
{
    setObjectName("frm_Verziokovetes");
    setWindowTitle(QString::fromUtf8("Verziókövetés") + ": " + version);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(248, 192, 184));
    setPalette(p);
    resize(520, 380);

    Label1 = new QLabel(QString::fromUtf8("Új verzió megjelenés"), this);
    Label1->setObjectName("Label1");
    QFont f = Label1->font();
    f.setBold(true);
    f.setPixelSize(19);
    Label1->setFont(f);
    Label1->setAlignment(Qt::AlignCenter);
    // The maker's text is shown as it is, never interpreted as markup.
    Label2 = new QLabel(this);
    Label2->setObjectName("Label2");
    Label2->setTextFormat(Qt::PlainText);
    Label2->setWordWrap(true);
    Label2->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label2->setText(history);
    CheckBox1 = new QCheckBox(QString::fromUtf8("Többet ne figyelmeztessen"), this);
    CheckBox1->setObjectName("CheckBox1");
    Button1 = new QPushButton("OK", this);
    Button1->setObjectName("Button1");
    Button1->setDefault(true);
    connect(Button1, &QPushButton::clicked, this, &Tfrm_Verziokovetes::Button1Click);

    // The object name set above is the key of the stored position, and the destructor saves under
    // the same one, so it has to be set before this call.
    int left = x(), top = y();
    LoadFormPos(objectName(), left, top);
    move(left, top);
}

Tfrm_Verziokovetes::~Tfrm_Verziokovetes() { SaveFormPos(objectName(), x(), y()); }

void Tfrm_Verziokovetes::Button1Click()
{
    // The tick counts only when OK is pressed; closing the window another way leaves the accepted
    // version as it was.
    if (CheckBox1->isChecked())
        ExecSql("UPDATE beallit SET verzioelfogadva = " + VarToSqlStr(Version) + ";");
    accept();
}

void Tfrm_Verziokovetes::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    // The children have no layout manager, so their places are worked out from the window size. At
    // a height of 380 the history text runs from 44 to 330 and the button starts at 345.
    const int w = width(), h = height();
    Label1->setGeometry(8, 8, w - 16, 28);
    Label2->setGeometry(8, 44, w - 19, h - 94);
    CheckBox1->setGeometry(8, h - 35, w - 150, 24);
    Button1->setGeometry(w - 128, h - 35, 100, 26);
}

void ShowVersionHistory()
{
    try {
        const QString text = FetchServiceText(MakerServiceAddress("verziokovetes.php?prg=35"), "Verkov.txt");
        // A failed download gives an empty text, which has no bar and ends here like any malformed
        // answer.
        const int bar = text.indexOf('|');
        if (bar < 0)
            return;
        const QString version = text.left(bar).trimmed();
        const QString history = text.mid(bar + 1);
        QString accepted = SelectStr("SELECT verzioelfogadva FROM beallit;", "24.0.0.999");
        // A blank stored value counts like a missing one: build 999 is then taken as accepted.
        if (accepted.trimmed().isEmpty())
            accepted = "24.0.0.999";
        const int offered = BuildNumber(version);
        // Only builds are compared. With 999 accepted and 1100 running, an offered 1200 is shown
        // and 1100 is not; a version without a readable build gives -1 and is never shown.
        if (offered < 0 || offered <= BuildNumber(accepted) || offered <= BuildNumber(ProgramVersion))
            return;
        Tfrm_Verziokovetes f(version, history);
        f.exec();
    } catch (const std::exception &) {
        // Nothing of the maker's services may disturb the work.
    }
}
