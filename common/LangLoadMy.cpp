#include "common/LangLoadMy.h"

// TODO: the translation table from sp_nyelv and its lookups.
QString TranslateText(const QString &text) { return text; }
void TranslateForm(QWidget *) {}
void LoadTranslationTable() {}
