#pragma once
#include <QString>
#include <QStringList>

namespace Sorbel {

// The till's option dialogs: one column of radio buttons. Each returns the chosen index, -1 on
// cancel; the text variants then leave the text as it was.
int ChooseOption(int preselected, const QString &items, const QString &caption);
int ChooseOptionListIndex(int preselected, const QStringList &items, const QString &caption);
int ChooseOptionText(int preselected, const QString &items, const QString &caption, QString &chosen);
int ChooseOptionList(int preselected, const QStringList &items, const QString &caption, QString &chosen);

} // namespace Sorbel
