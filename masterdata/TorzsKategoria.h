#pragma once
#include "masterdata/TorzsAlap.h"

class QPlainTextEdit;

// Article categories (table kategoria, a tree by parent key), list and picker.
class Tfrm_TorzsKategoria : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_TorzsKategoria(bool pick, QWidget *parent = nullptr);
    QAction *aUj2;
    QPlainTextEdit *DBMemo1 = nullptr;
    // "Új gyermek": a new category under the current one.
    void Uj2Click();

protected:
    QVariant EditRecord(const QVariant &key) override;
    void AfterChange() override;

private:
    int m_parent = 0;
};

// Opens the categories on the first code that begins with the text (case ignored); in pick mode
// returns the chosen code, otherwise and on cancel an empty text.
QString PickCategory(const QString &code, bool pick);
