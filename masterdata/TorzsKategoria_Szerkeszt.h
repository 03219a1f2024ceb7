#pragma once
#include "masterdata/TorzsAlap.h"

class QTabWidget;

class Tfrm_TorzsKategoria_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsKategoria_Szerkeszt(QWidget *parent = nullptr);
    QTabWidget *PageControl1;
    QLineEdit *eKod, *eNev, *eNev2;
    TNumberEdit *eBerlet;
    QLabel *lSzulo, *Image1;
    QPushButton *bSzulo, *bSzuloTorol, *bKep;
    QCheckBox *cWeb, *cMobil;
    QWidget *tsArcsokk; // "Ár csökkentés 1. ker. árhoz": kept hidden
    // The parent's name under its key.
    void ShowParent();
    void SzuloClick();
    void SzuloTorolClick();
    // "Háttérkép feltöltés": saves the row, then stores the chosen picture as kat<kat>.jpg.
    void KepClick();
    void ShowPicture();
    // The category's picture file.
    QString PictureFile() const;

protected:
    bool Validate() override;
};

// Edits the category with the code, or with an empty code makes a new one under the parent (0: top
// level). Returns the saved code, empty on cancel.
QString EditCategory(const QString &code, int parent);
