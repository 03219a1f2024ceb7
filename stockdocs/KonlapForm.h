/*
 * Declares a dialog that keeps two queries, each paired with its own model and grid. Widgets,
 * actions and click handlers are public, while the current product, the computed cost, the sort
 * fields and the m_syncing flag are private and reached through the methods. The query, model and
 * grid types are forward declared, which is enough because the class holds pointers to them.
 */
#pragma once
#include <QDialog>
#include <QSet>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QWidget;
class TQuery;
class TDataSetModel;
class TThemeDBGrid;

// The bill-of-materials window of products: the product list on the left, the current product's lines
// with their computed cost on the right.
class Tfrm_Konlap : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Konlap(QWidget *parent = nullptr);
    void SetProduct(const QString &code);
    QString Product() const { return m_product; }
    // The line grid's sort column (a field name).
    void SortLines(const QString &field);
    void ReadLines();
    void ReadList();
    // The result is kept in m_cost, which Cost() hands out without computing anything.
    void ReadCost();
    int CurrentLine() const;
    double Cost() const { return m_cost; }

    void UjClick();
    void ImportClick();
    void BetoltClick();
    void SzerkesztClick();
    void TorolClick();
    void NyomtatClick();
    void Nyomtat2Click();
    void ModositClick();
    void FelClick();
    void LeClick();
    void MasolClick();

    TQuery *QryTermek = nullptr, *QryLista = nullptr;
    TDataSetModel *DsTermek = nullptr, *DsLista = nullptr;
    TThemeDBGrid *DBGrid1 = nullptr, *DBGrid2 = nullptr;
    QLineEdit *eKeres = nullptr, *eTermekKeres = nullptr;
    QLabel *lCikkszam = nullptr, *lNev = nullptr, *lBekerul = nullptr, *lMegjegyzes = nullptr;
    QWidget *pTermek = nullptr;
    QAction *aUj = nullptr, *aImport = nullptr, *aBetolt = nullptr, *aSzerkeszt = nullptr, *aTorol = nullptr,
            *aNyomtat = nullptr, *aNyomtat2 = nullptr, *aModosit = nullptr, *aTermek = nullptr, *aFel = nullptr,
            *aLe = nullptr, *aMasol = nullptr, *aBezar = nullptr;

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void moveLine(bool up);
    void gotoLine(int line);
    void listRowChanged(int row);
    QString m_product;
    // A field name, starting with the line number that MoveSpecLine swaps and DeleteSpecLine
    // renumbers.
    QString m_sort = "sor";
    QString m_listSort = "cikkszam";
    double m_cost = 0;
    bool m_syncing = false;
    QSet<int> m_fictitious;
};
