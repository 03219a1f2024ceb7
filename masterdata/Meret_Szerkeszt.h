#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// Edits the size (code, size) or, with an empty size, creates a new size of the article (with an
// empty code the article is asked first). The saved size, or empty.
QString EditArticleSize(const QString &code, const QString &size);

// The owner ("<barcode>: <article> / <size>") of a barcode that another size row already carries;
// empty when the barcode is free. The row (code, oldSize) itself does not count.
QString BarcodeOwner(const QString &barcode, const QString &code, const QString &oldSize);

class Tfrm_Meret_Szerkeszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Meret_Szerkeszt(QWidget *parent = nullptr);

    QLineEdit *eMeret, *eVonalkod, *eDb;
    QPushButton *bOK, *bMegsem;
    QString Cikkszam;
    QString OldMeret; // empty for a new row
    bool IsNew = true;

    // Loads the row (code, size); a new row when size is empty.
    void Load(const QString &code, const QString &size);
    // The checks of OK; true when the dialog may close.
    bool CheckOk();
    void OKClick();
    // Writes the row; the saved size.
    QString Save();
};
