#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSerialPort;

namespace Sorbel {

// Serial settings of the weighing scale, kept in "<DataDir>/Merleg.ini" section ComPort.
struct TScalePortSettings {
    QString Port = QStringLiteral("COM1"); // a device path, e.g. /dev/ttyUSB0
    int BaudRate = 1200;
    int DataBits = 8;
    QString Parity = QStringLiteral("None");    // None, Odd, Even, Mark, Space
    QString StopBits = QStringLiteral("1");     // 1, 1.5, 2
    QString FlowControl = QStringLiteral("None"); // None, Hardware, Software
    bool Dtr = true;
    bool Rts = false;
};

QString ScaleIniPath();
// Each key that is missing or not one of its allowed values takes the design default.
TScalePortSettings ReadScaleSettings(const QString &path);
void WriteScaleSettings(const QString &path, const TScalePortSettings &s);
// Puts the settings on the port (name and line parameters; DTR and RTS apply once open).
void ApplyScaleSettings(QSerialPort *port, const TScalePortSettings &s);
TScalePortSettings ScaleSettingsOf(const QSerialPort *port, const TScalePortSettings &base);
// Opens the port as a serial port only; false with the reason when it cannot be opened.
bool OpenScalePort(QSerialPort *port, const TScalePortSettings &s, QString *reason);

// The scale port's settings dialog: port, baud rate, data bits, parity, stop bits, flow control.
class Tfrm_MerlegBeallit : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_MerlegBeallit(const TScalePortSettings &s, QWidget *parent = nullptr);
    QComboBox *cbPort, *cbBaud, *cbDataBits, *cbParity, *cbStopBits, *cbFlow;
    QPushButton *bOK, *bMegsem;
    TScalePortSettings Settings() const;

private:
    TScalePortSettings m_base;
};

} // namespace Sorbel
