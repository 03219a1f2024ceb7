/*
 * Shows two tables as two pages of one list by swapping the dataset, key and columns of the base
 * list. ShowPage does the swap and keeps a sort column for each page; EditRecord then opens the
 * dialog that belongs to the page shown. PickTariffCode chooses the starting page by looking the
 * code up.
 */
#include "masterdata/TorzsVtsz.h"
#include "common/LangLoadMy.h"
#include "masterdata/TorzsSzj_Szerkeszt.h"
#include "masterdata/TorzsVtsz_Szerkeszt.h"
#include "platform/dataset/Query.h"
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

Tfrm_TorzsVtsz::Tfrm_TorzsVtsz(bool pick, QWidget *parent)
    : TTorzsLista("frm_TorzsVtsz", "VTSZ - KN / SZJ", parent)
{
    TableList = true;
    TextKey = true;
    RightsNew = RightsEdit = RightsDelete = rnCanWrite;
    ShowNeed = rnCanWrite;
    TranslatedMessages = true;
    PickMode = pick;
    ColumnMargin = 40;
    m_sort[0] = "vtsz";
    m_sort[1] = "szj";
    TblVtsz = new TTable(this);
    TblVtsz->setObjectName("TblVtsz");
    TblVtsz->TableName = "vtsz";
    TblVtsz->KeyField = "vtsz";
    TblVtsz->OrderBy = "vtsz";
    TblSzj = new TTable(this);
    TblSzj->setObjectName("TblSzj");
    TblSzj->TableName = "szj";
    TblSzj->KeyField = "szj";
    TblSzj->OrderBy = "szj";
    Pages = new QTabBar(this);
    Pages->setObjectName("PageControl1");
    Pages->addTab("Vámtarifaszámok");
    Pages->addTab("SZJ");
    MainLayout->insertWidget(2, Pages);
    // Sets up the first page directly; the signal is connected only afterwards.
    ShowPage(0);
    connect(Pages, &QTabBar::currentChanged, this, &Tfrm_TorzsVtsz::ShowPage);
    TranslateForm(this);
}

void Tfrm_TorzsVtsz::ShowPage(int page)
{
    if (page == m_page)
        return;
    // Keeps the sort of the page being left. On the first call m_page is -1 and there is nothing
    // to keep.
    if (m_page >= 0)
        m_sort[m_page] = SortColumn;
    // Set before the tab is moved: setCurrentIndex can signal back into ShowPage with the same
    // number, and that inner call then returns at once.
    m_page = page;
    Pages->setCurrentIndex(page);
    if (page == 0) {
        TableName = KeyField = "vtsz";
        Columns = {{"vtsz", "VTSZ / KN", 33}, {"vtsz_nev", "Megnevezés", 67}};
    } else {
        TableName = KeyField = "szj";
        Columns = {{"szj", "SZJ", 33}, {"szj_nev", "Megnevezés", 67}};
    }
    SortColumn = m_sort[page];
    BindDataSet(page == 0 ? TblVtsz : TblSzj);
}

QVariant Tfrm_TorzsVtsz::EditRecord(const QVariant &key)
{
    if (key.isNull())
        Tbl->Append();
    else
        Tbl->Edit();
    if (m_page == 0) {
        Tfrm_TorzsVtsz_Szerkeszt f(this);
        f.Data = Tbl;
        return f.Run("vtsz");
    }
    Tfrm_TorzsSzj_Szerkeszt f(this);
    f.Data = Tbl;
    return f.Run("szj");
}

void PickTariffCode(const QString &current, bool pick, QString &chosen)
{
    Tfrm_TorzsVtsz f(pick);
    // Page 0 is the bound one here, so the other table is opened by hand for the lookup below.
    f.TblSzj->Open();
    f.OpenList(QVariant());
    // The tariff page wins: 12345678AB is looked up there as 12345678, and only a miss leads to
    // the second lookup with the full code. If both miss, page 0 stays.
    if (!current.isEmpty() && !f.TblVtsz->Locate("vtsz", current.left(8), loCaseInsensitive) &&
        f.TblSzj->Locate("szj", current, loCaseInsensitive))
        f.ShowPage(1);
    if (f.exec() != QDialog::Accepted) {
        chosen.clear();
        return;
    }
    chosen = f.CurrentKey().toString();
}
