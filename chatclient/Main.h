#pragma once
#include <QMainWindow>
#include <QStringList>

class TMySQLDatabase;

// Palvo's main window.
class Tfrm_PalvoMain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_PalvoMain(const QStringList &args, QWidget *parent = nullptr);
    TMySQLDatabase *mySQLDatabase1;
    bool StartFailed = false;
    QString UserName;

private:
    void formCreate(const QStringList &args);
};
