/*
 * Fixes the till's choice dialogs to one column by forwarding to the shared dialogs of the global
 * namespace. The :: before those calls is needed, as the functions here carry the same names.
 */
#include "countersale/Options.h"
#include "common/Radio.h"

namespace Sorbel {

namespace {
// The till's lists are always one column; a cancelled choice keeps the caller's text.
int chooseKeeping(int preselected, const QStringList &items, const QString &caption, QString *chosen)
{
    // The dialog writes into a local text, which is copied out only for an index of 0 or more. A
    // null chosen means that the caller wants just the index.
    QString text;
    const int index = ::ChooseOptionList(preselected, items, caption, 1, text);
    if (chosen && index >= 0)
        *chosen = text;
    return index;
}
} // namespace

int ChooseOption(int preselected, const QString &items, const QString &caption)
{
    return ::ChooseOption(preselected, items, caption, 1);
}

int ChooseOptionListIndex(int preselected, const QStringList &items, const QString &caption)
{
    return chooseKeeping(preselected, items, caption, nullptr);
}

int ChooseOptionText(int preselected, const QString &items, const QString &caption, QString &chosen)
{
    return chooseKeeping(preselected, SplitOptions(items), caption, &chosen);
}

int ChooseOptionList(int preselected, const QStringList &items, const QString &caption, QString &chosen)
{
    return chooseKeeping(preselected, items, caption, &chosen);
}

} // namespace Sorbel
