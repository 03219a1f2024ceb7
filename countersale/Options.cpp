#include "countersale/Options.h"
#include "common/Radio.h"

namespace Sorbel {

namespace {
int run(int preselected, const QStringList &items, const QString &caption, QString *chosen)
{
    Tfrm_Radio f;
    f.Setup(caption, items, 1, preselected);
    if (f.exec() != QDialog::Accepted)
        return -1;
    const int index = f.Selected();
    if (chosen && index >= 0)
        *chosen = f.SelectedText();
    return index;
}
} // namespace

int ChooseOption(int preselected, const QString &items, const QString &caption)
{
    return run(preselected, SplitOptions(items), caption, nullptr);
}

int ChooseOptionListIndex(int preselected, const QStringList &items, const QString &caption)
{
    return run(preselected, items, caption, nullptr);
}

int ChooseOptionText(int preselected, const QString &items, const QString &caption, QString &chosen)
{
    return run(preselected, SplitOptions(items), caption, &chosen);
}

int ChooseOptionList(int preselected, const QStringList &items, const QString &caption, QString &chosen)
{
    return run(preselected, items, caption, &chosen);
}

} // namespace Sorbel
