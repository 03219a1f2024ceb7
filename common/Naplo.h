#pragma once
#include <QDialog>

class QAction;
class TDataSetModel;
class TTable;
class TThemeDBGrid;

// The login log of the administrators: every login attempt with its workstation and time.
class Tfrm_Naplo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Naplo(QWidget *parent = nullptr);

    TTable *TblNaplo;
    TDataSetModel *DsNaplo;
    TThemeDBGrid *DBGrid1;
    QAction *aNyomtat, *aRegiTorol, *aBezar;

    void OpenList();
    void NyomtatClick();
    // Removes the entries recorded more than 30 days ago.
    void RegiTorolClick();

protected:
    void showEvent(QShowEvent *e) override;

private:
    void setUpColumns();
};

// Shows the login log modally (administrators only; anyone else is told
// "Nincs jogosultság a művelethez.").
void ShowLoginLog();
