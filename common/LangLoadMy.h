#pragma once
#include <QString>
class QWidget;

QString TranslateText(const QString &text);
// Translates the captions of a form and of its children into the program language.
void TranslateForm(QWidget *form);
// Loads the translation table for the workstation's languages (nothing for language 0).
void LoadTranslationTable();
