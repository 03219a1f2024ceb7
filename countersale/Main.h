#pragma once
#include <QMainWindow>

class TMySQLDatabase;

// Sorbel's counter-sale window.
class Tfrm_SorbelMain : public QMainWindow {
    Q_OBJECT
public:
    explicit Tfrm_SorbelMain(QWidget *parent = nullptr);
    TMySQLDatabase *mySQLDatabase1;
    bool StartFailed = false;

protected:
    void changeEvent(QEvent *e) override;

private:
    void formCreate();
};
