#pragma once
#include <QDialog>
#include <QMap>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TDataSet;

// Edits the current row of the user list (already in insert or edit state). The dialog never shows
// a password.
class Tfrm_FelhasznaloSzerkeszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_FelhasznaloSzerkeszt(TDataSet *users, QWidget *parent = nullptr);

    QLineEdit *eFelhasznalo, *eFelhasznaloNev;
    QPushButton *bVisszaallitas, *bOK, *bMegsem;
    // The check boxes by the column they store ('I' checked, 'N' not).
    QMap<QString, QCheckBox *> Switches;

    // Sets the row's digest to the installation's initial password (saved with OK).
    void VisszaallitasClick();
    // Writes the fields and posts the row; on failure "Hiányos adat megadás" and stays open.
    void OKClick();

private:
    TDataSet *m_users;
};

// Shows the edit dialog on the current row; cancels the row's changes unless it ended with OK.
// True when the row was saved.
bool EditUser(TDataSet *users, QWidget *parent = nullptr);
