/*
 * Carries the serial settings of the weighing scale between an ini file, a TScalePortSettings
 * value, a QSerialPort and a dialog. Reading swaps unusable values for defaults, so later steps
 * can look names up in the fixed lists below. Those lists work by position: the index of a name
 * also picks the Qt enum value and the dialog entry. OpenScalePort applies the line parameters to
 * a closed port and sets DTR and RTS once it is open. The dialog stores nothing itself; its caller
 * fetches the result with Settings.
 */
#include "countersale/Merleg.h"
#include "common/FormHabits.h"
#include "common/Seged.h"
#include "platform/IniFile.h"
#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>
#include <QSerialPort>
#include <QSerialPortInfo>
#include <QVBoxLayout>

namespace Sorbel {

namespace {
const QString Section = QStringLiteral("ComPort");
// The order is fixed: ApplyScaleSettings and the parity combo use the same positions, so "Even" at
// index 2 must stay in step with EvenParity and "Páros".
const QStringList Parities = {"None", "Odd", "Even", "Mark", "Space"};
const QStringList StopBitsList = {"1", "1.5", "2"};
const QStringList Flows = {"None", "Hardware", "Software"};
// Serves both as the check on the ini value and as the choices of the baud rate combo.
const QList<int> Bauds = {110, 300, 600, 1200, 2400, 4800, 9600, 14400, 19200, 38400, 57600, 115200};

// Returns the spelling of the list, not that of the file: " even " gives "Even". The exact,
// case-sensitive indexOf lookups in ApplyScaleSettings and the dialog depend on this.
QString oneOf(const TIniFile &ini, const QString &key, const QStringList &allowed, const QString &def)
{
    const QString v = ini.ReadString(Section, key, def).trimmed();
    for (const QString &a : allowed)
        if (a.compare(v, Qt::CaseInsensitive) == 0)
            return a;
    return def;
}
} // namespace

QString ScaleIniPath() { return DataDir + "/Merleg.ini"; }

// Starts from the defaults of the struct and overwrites a field only with a usable value, so a
// damaged key costs only its own setting.
TScalePortSettings ReadScaleSettings(const QString &path)
{
    const TIniFile ini(path);
    TScalePortSettings s;
    const QString port = ini.ReadString(Section, "Port", s.Port).trimmed();
    if (!port.isEmpty())
        s.Port = port;
    // A rate outside the list is dropped: 9601 leaves the default 1200 in place.
    const int baud = ini.ReadInteger(Section, "BaudRate", s.BaudRate);
    if (Bauds.contains(baud))
        s.BaudRate = baud;
    const int bits = ini.ReadInteger(Section, "DataBits", s.DataBits);
    if (bits >= 5 && bits <= 8)
        s.DataBits = bits;
    s.Parity = oneOf(ini, "Parity", Parities, s.Parity);
    s.StopBits = oneOf(ini, "StopBits", StopBitsList, s.StopBits);
    s.FlowControl = oneOf(ini, "FlowControl", Flows, s.FlowControl);
    s.Dtr = ini.ReadBool(Section, "DTR", s.Dtr);
    s.Rts = ini.ReadBool(Section, "RTS", s.Rts);
    return s;
}

// Writes the values as they are, without checking them; the check comes when ReadScaleSettings
// loads them again.
void WriteScaleSettings(const QString &path, const TScalePortSettings &s)
{
    TIniFile ini(path);
    ini.WriteString(Section, "Port", s.Port);
    ini.WriteInteger(Section, "BaudRate", s.BaudRate);
    ini.WriteString(Section, "StopBits", s.StopBits);
    ini.WriteInteger(Section, "DataBits", s.DataBits);
    ini.WriteString(Section, "Parity", s.Parity);
    ini.WriteString(Section, "FlowControl", s.FlowControl);
    ini.WriteBool(Section, "DTR", s.Dtr);
    ini.WriteBool(Section, "RTS", s.Rts);
    ini.UpdateFile();
}

void ApplyScaleSettings(QSerialPort *port, const TScalePortSettings &s)
{
    port->setPortName(s.Port);
    // The port keeps only the device's short name; the settings keep the path.
    port->setProperty("devicePath", s.Port);
    port->setBaudRate(s.BaudRate);
    // The Qt enum values equal the bit counts (Data8 is 8), so the number can be cast directly,
    // and ScaleSettingsOf can read it back the same way.
    port->setDataBits(QSerialPort::DataBits(s.DataBits));
    const QSerialPort::Parity parities[] = {QSerialPort::NoParity, QSerialPort::OddParity, QSerialPort::EvenParity,
                                            QSerialPort::MarkParity, QSerialPort::SpaceParity};
    // indexOf gives -1 for an unknown name and qMax turns that into 0, so the port falls back to
    // no parity. "Mark" has index 3 and picks MarkParity. Stop bits and flow control below work
    // alike.
    port->setParity(parities[qMax(0, Parities.indexOf(s.Parity))]);
    const QSerialPort::StopBits stops[] = {QSerialPort::OneStop, QSerialPort::OneAndHalfStop, QSerialPort::TwoStop};
    port->setStopBits(stops[qMax(0, StopBitsList.indexOf(s.StopBits))]);
    const QSerialPort::FlowControl flows[] = {QSerialPort::NoFlowControl, QSerialPort::HardwareControl,
                                              QSerialPort::SoftwareControl};
    port->setFlowControl(flows[qMax(0, Flows.indexOf(s.FlowControl))]);
}

// The reverse of ApplyScaleSettings. DTR and RTS are not read from the port, so they come from
// base unchanged.
TScalePortSettings ScaleSettingsOf(const QSerialPort *port, const TScalePortSettings &base)
{
    TScalePortSettings s = base;
    // The property exists only after ApplyScaleSettings has run on this port; otherwise the port's
    // own name is used.
    const QString path = port->property("devicePath").toString();
    s.Port = path.isEmpty() ? port->portName() : path;
    s.BaudRate = port->baudRate();
    s.DataBits = port->dataBits();
    switch (port->parity()) {
    case QSerialPort::OddParity: s.Parity = "Odd"; break;
    case QSerialPort::EvenParity: s.Parity = "Even"; break;
    case QSerialPort::MarkParity: s.Parity = "Mark"; break;
    case QSerialPort::SpaceParity: s.Parity = "Space"; break;
    default: s.Parity = "None";
    }
    s.StopBits = port->stopBits() == QSerialPort::TwoStop ? "2" : port->stopBits() == QSerialPort::OneAndHalfStop ? "1.5" : "1";
    s.FlowControl = port->flowControl() == QSerialPort::HardwareControl ? "Hardware"
                    : port->flowControl() == QSerialPort::SoftwareControl ? "Software"
                                                                           : "None";
    return s;
}

bool OpenScalePort(QSerialPort *port, const TScalePortSettings &s, QString *reason)
{
    // QSerialPort refuses to open a port that is already open, so a reopen with new settings has
    // to close it first.
    if (port->isOpen())
        port->close();
    ApplyScaleSettings(port, s);
    // QSerialPort sets the line up with terminal calls: anything that is no terminal device fails to open.
    if (!port->open(QIODevice::ReadWrite)) {
        // The reason is optional: a caller that passes null learns only that the opening failed.
        if (reason)
            *reason = port->errorString();
        return false;
    }
    // Qt can drive the DTR and RTS lines only on an open port, hence after open.
    port->setDataTerminalReady(s.Dtr);
    // Under hardware flow control the driver owns RTS, and Qt rejects setting it by hand.
    if (s.FlowControl != "Hardware")
        port->setRequestToSend(s.Rts);
    return true;
}

Tfrm_MerlegBeallit::Tfrm_MerlegBeallit(const TScalePortSettings &s, QWidget *parent) : QDialog(parent), m_base(s)
{
    setObjectName("frm_MerlegBeallit");
    setWindowTitle(QString::fromUtf8("Mérleg beállítása"));
    auto *lay = new QVBoxLayout(this);
    auto *form = new QFormLayout;
    lay->addLayout(form);
    // Adds one labelled row. The items go in before setCurrentText, because a combo that is not
    // editable can only select an entry it already has.
    auto combo = [&](const QString &name, const QString &label, const QStringList &items, const QString &current) {
        auto *c = new QComboBox(this);
        c->setObjectName(name);
        c->addItems(items);
        c->setCurrentText(current);
        form->addRow(label, c);
        return c;
    };
    QStringList ports;
    for (const QSerialPortInfo &i : QSerialPortInfo::availablePorts())
        ports << i.systemLocation();
    // A configured device that is unplugged now is missing from the system's list. It is put first
    // so that opening the dialog and pressing OK does not change the port.
    if (!ports.contains(s.Port))
        ports.prepend(s.Port);
    cbPort = combo("cbPort", QString::fromUtf8("Port"), ports, s.Port);
    cbPort->setEditable(true);
    cbPort->setMinimumWidth(220);
    QStringList bauds;
    for (int b : Bauds)
        bauds << QString::number(b);
    cbBaud = combo("cbBaud", QString::fromUtf8("Átviteli sebesség"), bauds, QString::number(s.BaudRate));
    cbDataBits = combo("cbDataBits", QString::fromUtf8("Adatbitek"), {"5", "6", "7", "8"}, QString::number(s.DataBits));
    cbParity = combo("cbParity", QString::fromUtf8("Paritás"),
                     {QString::fromUtf8("Nincs"), QString::fromUtf8("Páratlan"), QString::fromUtf8("Páros"),
                      QString::fromUtf8("Jelölő"), QString::fromUtf8("Szóköz")},
                     QString());
    // The labels are Hungarian while the setting holds the English name, so the entry is chosen by
    // index and not by text.
    cbParity->setCurrentIndex(qMax(0, Parities.indexOf(s.Parity)));
    cbStopBits = combo("cbStopBits", QString::fromUtf8("Stopbitek"), StopBitsList, s.StopBits);
    cbFlow = combo("cbFlow", QString::fromUtf8("Forgalomvezérlés"),
                   {QString::fromUtf8("Nincs"), QString::fromUtf8("Hardveres (RTS/CTS)"),
                    QString::fromUtf8("Szoftveres (XON/XOFF)")},
                   QString());
    cbFlow->setCurrentIndex(qMax(0, Flows.indexOf(s.FlowControl)));
    CreateOkCancel(this, bOK, bMegsem, TOkEnter::Default);
    connect(bOK, &QPushButton::clicked, this, &QDialog::accept);
    lay->addLayout(OkCancelRow(bOK, bMegsem));
    InstallDialogHabits(this, TFormPlacement::Position);
}

// Starts from m_base, because the dialog has no fields for DTR and RTS and they must survive the
// edit. An emptied port field likewise keeps the earlier port.
TScalePortSettings Tfrm_MerlegBeallit::Settings() const
{
    TScalePortSettings s = m_base;
    const QString port = cbPort->currentText().trimmed();
    if (!port.isEmpty())
        s.Port = port;
    s.BaudRate = cbBaud->currentText().toInt();
    s.DataBits = cbDataBits->currentText().toInt();
    // Translates the entry back by position: index 2, shown as "Páros", gives "Even". With nothing
    // selected the index is -1 and value() returns "None".
    s.Parity = Parities.value(cbParity->currentIndex(), "None");
    s.StopBits = cbStopBits->currentText();
    s.FlowControl = Flows.value(cbFlow->currentIndex(), "None");
    return s;
}

} // namespace Sorbel
