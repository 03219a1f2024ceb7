#pragma once
#include <QDialog>
#include <QPlainTextEdit>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class QToolBar;

// Plain-text editor with an optional line-number gutter.
class TMemoEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TMemoEditor(QWidget *parent = nullptr);
    void SetLineNumbers(bool on);
    bool LineNumbers() const { return m_lineNumbers; }
    int GutterWidth() const;
    void PaintGutter(QPaintEvent *e);

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void updateGutterWidth();
    QWidget *m_gutter;
    bool m_lineNumbers = false;
};

// Multi-line text with open and save, and optionally a generator of number ranges.
class Tfrm_Memo : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Memo(QWidget *parent = nullptr);

    QToolBar *ToolBar1, *ToolBar2;
    QLabel *pHint;
    TMemoEditor *Memo1;
    QGroupBox *pTartomany;
    QLineEdit *eTol, *eIg;
    QPushButton *bGeneral;
    QStatusBar *StatusBar1;
    QLabel *lPozicio, *lHossz;
    QAction *aMegnyit, *aMentes, *aRendben, *aMegsem, *aKivag, *aMasol, *aBeilleszt, *aVisszavon, *aMindetKijelol;

    int MaxLength = 0; // 0 or less: no limit
    void SetHint(const QString &hint);
    void SetText(const QString &text);
    // The text with CR LF line breaks.
    QString Text() const;
    // "Rendben": closes with OK unless the text is longer than the maximum.
    bool Rendben();
    // Appends a line for every whole number from..to when to >= from.
    void Generate();
    // Replace the text with a file's, or write it to a file; EAppError when that fails.
    void LoadFile(const QString &path);
    void SaveFile(const QString &path) const;
    void UpdateStatus();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QAction *makeAction(const char *name, const QString &text, const QList<QKeySequence> &keys);
    void trace(QAction *a);
};

bool EditMemoText(const QString &caption, QString &text, const QString &hint, bool lineNumbers, int maxLength);
bool EditMemoLines(const QString &caption, QStringList &lines, const QString &hint, bool lineNumbers,
                   bool rangePanel);
