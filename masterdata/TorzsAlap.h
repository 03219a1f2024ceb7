#pragma once
#include "common/NumberEdit.h"
#include <QDialog>
#include <QIcon>
#include <QVariant>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QToolBar;
class QVBoxLayout;
class TDataSet;
class TDataSetModel;
class TQuery;
class TTable;
class TThemeDBGrid;

// The list-and-edit pattern of the code tables: a list form with a search field that filters while
// the user types, a grid sorted on a title click, new/edit/delete/choose actions with the rights
// checks, and an edit dialog for one row. The tables configure it; none of them copies it.

// Rights an action needs (bits).
enum TRightNeed { rnNone = 0, rnNotReadOnly = 1, rnCanWrite = 2, rnBoth = 3 };

// How a switch column ('I'/'N') is drawn.
// TickCross: 32 pixels from the cell's left edge; EuFlag and TickCrossMiddle: 8 pixels left of the middle.
enum class TSwitchDraw { Letter, TickCross, EuFlag, TickCrossMiddle };

struct TListColumn {
    TListColumn(const QString &field, const QString &title, int percent, int fixed = 0,
                TSwitchDraw draw = TSwitchDraw::Letter, const QString &format = QString())
        : Field(field), Title(title), Percent(percent), Fixed(fixed), Draw(draw), DisplayFormat(format)
    {
    }
    QString Field;
    QString Title;
    int Percent = 0; // share of the grid width less the margin
    int Fixed = 0;   // fixed width in pixels (when Percent is 0)
    TSwitchDraw Draw = TSwitchDraw::Letter;
    QString DisplayFormat;
};

// A table name or column name that goes into SQL text: letters, digits and "_" only.
bool IsSqlName(const QString &name);

class TTorzsLista : public QDialog {
    Q_OBJECT
public:
    TTorzsLista(const QString &formName, const QString &caption, QWidget *parent = nullptr);
    ~TTorzsLista() override;

    // ---- configuration (set before Open) ----
    QString TableName;          // table of the delete statement
    QString KeyField;           // key column
    bool TextKey = false;       // the key is a typed text
    bool SoftDelete = false;    // delete sets torolve = 'I'
    bool TableList = false;     // the dataset is a whole table: no filtering, delete through it
    QString BaseCondition = QStringLiteral("(1 = 1)");
    QString SearchColumns;      // ";"-list of the word filter (empty: no filter)
    bool SearchWholeText = false; // one pattern of the whole text instead of words
    bool SearchLiteral = false;   // "%" and "_" of the search text match themselves
    QString SearchField;        // fixed column the search text is located in (else the sort column)
    QString SortColumn;
    bool TitleSorts = true;     // a title click sorts; otherwise it only focuses the search field
    int RightsNew = rnBoth, RightsEdit = rnBoth, RightsDelete = rnBoth;
    int ShowNeed = rnNone;          // new, edit and delete are shown only to users with these rights
    int EnableNewDeleteNeed = rnNone; // new and delete are enabled only for users with these rights
    bool TranslatedMessages = false;
    bool ClearSearchAfterSave = false;
    bool HasNew = true, HasEdit = true, HasDelete = true; // the table offers these actions at all
    bool CopyFollowsClick = true; // copy the last clicked column (else always the sort column)
    bool ReadOnlyView = false;
    bool PickMode = false;
    QString NoChooseRowText = QStringLiteral("Nincs sor kiválasztva.");
    std::vector<TListColumn> Columns;
    int ColumnMargin = 44;

    // ---- components ----
    TQuery *Qry = nullptr;      // the list's dataset (a TTable for table lists)
    TTable *Tbl = nullptr;      // the same, when it is a table
    TDataSetModel *Model = nullptr;
    TThemeDBGrid *DBGrid1;
    QLabel *Panel1;
    QLineEdit *Edit1;
    QStatusBar *StatusBar1;
    QToolBar *ToolBar1;
    QTabBar *Pages = nullptr;   // lists with more than one table
    QAction *aUj, *aSzerkeszt, *aTorol, *aKeres, *aElfogad, *aBezar, *aMasol, *SepElfogad;
    QVBoxLayout *MainLayout;

    // ---- the pattern ----
    // Opens the dataset (SQL set up by the table) and positions on the current key.
    void OpenList(const QVariant &currentKey, int locateOptions = 0);
    // Opens, positions and shows modally; true when closed by choosing.
    bool Run(const QVariant &currentKey, int locateOptions = 0);
    void Search(const QString &text);
    void SortBy(const QString &column);
    void TitleClicked(int column);
    void UjClick();
    void SzerkesztClick();
    virtual void TorolClick();
    virtual void ElfogadClick();
    void MasolClick();
    void SearchFocus();
    void ResizeColumns();
    // Re-reads the list and stands on the key.
    void Reload(const QVariant &key);
    bool HasRow() const;
    QVariant CurrentKey() const;
    QVariant CurrentValue(const QString &field) const;
    // The column last clicked in the grid (copy column), else the sort column.
    QString CopyColumn;
    // Sets the actions' visibility from the pick mode, the read-only view and the user's rights.
    void ApplyModes();
    // Puts another table behind the grid (lists with pages).
    void BindDataSet(TQuery *ds);

protected:
    // Opens the edit dialog: key null for a new row. Returns the saved key, null on cancel.
    virtual QVariant EditRecord(const QVariant &key) = 0;
    // Table-specific refusals after the rights checks (edit and delete).
    virtual bool AllowChange(const QVariant &) { return true; }
    // Runs after every saved new row, edit or delete.
    virtual void AfterChange() {}
    // Deletes the row (after the question); false when it was refused.
    virtual bool DeleteRecord(const QVariant &key);
    bool CheckNeed(int need);
    void ShowError(const QString &text);
    QIcon m_tick, m_cross, m_flag;

    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    // The current row's key when the user may change it under the need: a row is chosen, the rights
    // are met and AllowChange agrees.
    bool changeableKey(int need, QVariant &key);
    // After the edit dialog: a saved key clears the search (when asked), runs AfterChange and re-reads
    // the list on it.
    void showSaved(const QVariant &saved);
    void setUpColumns();
    void syncGrid();
    void updateStatus();
    void locateSearch(const QString &text);
    bool m_syncing = false;
};

// The edit dialog of one row. The fields are bound to a column of the edited dataset: the dialog's
// own table (own-table dialogs) or the list's table (bound dialogs).
class TTorzsSzerkeszt : public QDialog {
    Q_OBJECT
public:
    TTorzsSzerkeszt(const QString &formName, const QString &caption, QWidget *parent = nullptr);

    QFormLayout *Form;
    QPushButton *bOK, *bMegsem;
    TDataSet *Data = nullptr; // the row being edited
    TTable *Tbl = nullptr;    // own table, when the dialog has one
    bool SaveInOk = false;    // the row is saved by OK (errors keep the dialog open)
    QString SaveErrorPrefix;  // shown before the database's message
    bool SaveErrorTr = false;

    QLineEdit *AddEdit(const QString &label, const QString &field, const QString &name, bool upperFirst = false,
                       bool capitals = false);
    QCheckBox *AddCheck(const QString &text, const QString &field, const QString &name);
    QComboBox *AddCombo(const QString &label, const QString &field, const QStringList &items, const QString &name);
    // Number fields (the common numeric input); an empty one stores 0.
    TNumberEdit *AddInt(const QString &label, const QString &field, const QString &name, int min = -999999999,
                        int max = 999999999);
    TNumberEdit *AddFloat(const QString &label, const QString &field, const QString &name, double min = -1e12,
                          double max = 1e12);
    QLabel *AddShow(const QString &label, const QString &field, const QString &name);
    QPlainTextEdit *AddMemo(const QString &label, const QString &field, const QString &name);

    // Own table: opens the table on the key (null or an empty text: a new row).
    void OpenOwn(const QString &table, const QString &keyField, const QVariant &key,
                 const QString &extraWhere = QString());
    // A new row's default.
    void SetDefault(const QString &field, const QVariant &value);
    void LoadFields();
    // Refuses a number field whose text is no number or out of its range (message, focus); OK runs it
    // before anything else.
    bool CheckNumbers();
    // Refuses a text field holding a character that its column cannot hold, naming the field's caption
    // (message, focus); OK runs it before any check that reads the database.
    bool CheckTexts();
    void StoreFields();
    // Shows modally; on OK the row is saved (unless OK saved it) and its key returned; otherwise the
    // change is cancelled and null returned.
    QVariant Run(const QString &keyField);
    void OkClick();
    bool IsNew() const;

protected:
    // Checks before the row is stored; false keeps the dialog open.
    virtual bool Validate() { return true; }
    // Changes just before the row is stored.
    virtual void BeforeSave() {}
    void showEvent(QShowEvent *e) override;

private:
    struct TBinding {
        QWidget *w;
        QString field;
        QString label;
    };
    std::vector<TBinding> m_bindings;
    void bind(QWidget *w, const QString &field, const QString &label);
};
