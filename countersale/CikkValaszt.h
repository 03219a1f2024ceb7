#pragma once
#include "masterdata/CikkValaszt.h"

namespace Sorbel {

// The till's article picker: the shared list, pick only (no new, edit, delete or help).
class Tfrm_CikkValaszt : public ::Tfrm_CikkValaszt {
    Q_OBJECT
public:
    explicit Tfrm_CikkValaszt(QWidget *parent = nullptr);
};

// The cashier's search: opens on the code given; the chosen code, empty on cancel.
QString PickArticleCode(const QString &code);
// The size editor's entry, with the main program's parameters and record.
QString PickArticle(const QString &code, TCikk &rec, bool allowFictitious, bool productsOnly);

} // namespace Sorbel
