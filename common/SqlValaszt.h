#pragma once
#include <QDialog>
#include <QStringList>
#include <vector>

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class TQuery;
class TThemeDBGrid;
class TPickColumnsModel;

// One column of the pick list: "<field>,<caption>,<width in per cent>".
struct TPickColumn {
    QString field;
    QString caption;
    int width = 0;
};
// Up to 20 ";"-separated entries; an entry without a width above 0 is left out.
std::vector<TPickColumn> ParsePickColumns(const QString &columns);

// Picks one row of any query; the search field filters it by words.
class Tfrm_SqlValaszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_SqlValaszt(QWidget *parent = nullptr);
    ~Tfrm_SqlValaszt() override;

    TQuery *QrySql;
    TThemeDBGrid *DBGrid1;
    QLabel *lCim;
    QLineEdit *eKeres;
    QStatusBar *StatusBar1;
    QLabel *lRekord;
    QAction *aElfogad, *aBezar;

    QString KeyField, BaseCondition, SearchFields;

    // Opens the query; the row count decides whether the dialog is needed at all.
    void OpenQuery(const QStringList &sql);
    void SetColumns(const QString &columns);
    void SetCaption(const QString &caption);
    // Filters by the words of the text over the search fields and goes to the first row that
    // begins with it.
    void Search(const QString &text);
    // The key of the current row.
    int CurrentKey() const;
    // Closes with OK on a current row.
    void Elfogad();
    // Widths in per cent of the grid width.
    void ApplyColumnWidths();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void trace(QAction *a);
    void syncGridToDataSet();
    void updateStatus();
    TPickColumnsModel *m_model;
    std::vector<TPickColumn> m_columns;
};

// The key field's integer value of the chosen row; -1 on cancel. A query of at most one row returns
// that row's key (0 without a row) without showing anything.
int PickFromSql(const QString &sql, const QString &columns, const QString &keyField, const QString &baseCondition,
                const QString &caption, const QString &searchFields);
int PickFromSqlList(const QStringList &sql, const QString &columns, const QString &keyField,
                    const QString &baseCondition, const QString &caption, const QString &searchFields);
