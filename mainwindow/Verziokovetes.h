#pragma once
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;

// Tarnix.ini [Services]: the base address of the maker's version-history and news services; empty:
// nothing is fetched.
inline constexpr const char *MakerServiceSection = "Services";
inline constexpr const char *MakerServiceKey = "MakerServiceUrl";
// The address of a page of the maker's services ("verziokovetes.php?prg=35"); empty when no base is set.
QString MakerServiceAddress(const QString &page);
// Downloads a service page into a file of the data folder and reads it back as text; empty on any
// failure. The old file is removed first, so a stale answer is never read.
QString FetchServiceText(const QString &address, const QString &fileName);

// The build number of a version text: its fourth "."-separated part, -1 when there is none.
int BuildNumber(const QString &version);

// Tells about a newer build than the accepted one.
class Tfrm_Verziokovetes : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Verziokovetes(const QString &version, const QString &history, QWidget *parent = nullptr);
    ~Tfrm_Verziokovetes() override;
    QString Version;
    QLabel *Label1;  // heading
    QLabel *Label2;  // the history text
    QCheckBox *CheckBox1;
    QPushButton *Button1;
    void Button1Click();

protected:
    void resizeEvent(QResizeEvent *e) override;
};

// Fetches the version history; shows it modally when the answer names a newer build than both the
// accepted one and the running program. Silent on every failure.
void ShowVersionHistory();
