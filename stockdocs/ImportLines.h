#pragma once
#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class TImportTextReader;

// One article of a line-import text: its code in search-key form, quantity and price (0: by kind),
// and the number of the text line that named it.
struct TImportItem {
    int Line = 0;
    QString Code;
    double Quantity = 1;
    double Price = 0;
};

// The articles of an import text. layout 0: groups of lines one below the other (the code, then the
// quantity line when quantities are on, then the price line when prices are on), complete groups
// only; layout 1: one article a line, "code;quantity;price".
QList<TImportItem> ParseImportLines(const TImportTextReader &text, int layout, bool quantities, bool prices);

// A loaded file moved into the archive folder under its own name; false when it could not be moved.
bool MoveToArchive(const QString &file, const QString &archiveFolder);

// "Sorok hozzáadása import": collects the text and the five import switches of the workstation.
class Tfrm_SorHozzaImport : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SorHozzaImport(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1;
    QCheckBox *cbMennyiseg, *cbAr, *cbAthelyez;
    QRadioButton *rbEgymasAlatt, *rbEgymasMellett;
    QLineEdit *eArchiv;
    QToolButton *bArchiv;
    QAction *aMegnyit, *aElfogad, *aMegsem;

    // Loads a text file into the editor (and moves it to the archive when that is ticked).
    void LoadFile(const QString &path);
    void OpenClick();
    void ElfogadClick();
    // The switches of the dialog into the workstation settings.
    void StoreSettings() const;
};

// The dialog; the whole text on "Elfogad" (the switches stored), an empty text on "Mégsem".
QString ImportLinesDialog();
