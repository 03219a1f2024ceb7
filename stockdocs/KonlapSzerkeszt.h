/*
 * Declares two dialogs, an editor for one line that reports the stored key in SavedKey and a
 * window that loads lines from text. The component and process codes are private because the
 * setters change them together with the names shown.
 */
#pragma once
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QWidget;
class TNumberEdit;

// One bill-of-materials line: component, quantity, process, remark.
class Tfrm_TorzsKonlap_Szerkeszt : public QDialog {
    Q_OBJECT
public:
    Tfrm_TorzsKonlap_Szerkeszt(const QString &product, int key, const QString &component, QWidget *parent = nullptr);
    void SetComponent(const QString &code);
    void SetProcess(const QString &code);
    // Stores the line; the saved key, or -1 with the error shown.
    int Save();
    QLineEdit *eAlapanyag = nullptr, *eFolyamat = nullptr, *eMegjegyzes = nullptr;
    TNumberEdit *eMennyiseg = nullptr;
    QPushButton *bAlapanyag = nullptr, *bFolyamat = nullptr, *bFolyamatTorol = nullptr, *bOK = nullptr,
                *bMegsem = nullptr;
    // EditProductionSpecLine returns this after the dialog was accepted; -1 until a save succeeds.
    int SavedKey = -1;

private:
    QString m_product, m_component, m_process;
    // Above 0 for a stored line, otherwise the line is new and Save inserts it.
    int m_key;
};

// Bill-of-materials lines loaded from text.
class Tfrm_KonlapBetolt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_KonlapBetolt(const QString &product, QWidget *parent = nullptr);
    void MegnyitClick();
    void BetoltesClick();
    QPlainTextEdit *Memo1 = nullptr;
    QWidget *pSegitseg = nullptr;
    QProgressBar *ProgressBar1 = nullptr;

private:
    QString m_product;
};
