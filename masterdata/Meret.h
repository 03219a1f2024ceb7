#pragma once
#include <QDialog>
#include <QString>

class QAction;
class QLabel;
class QLineEdit;
class QStatusBar;
class QToolBar;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// One size row of an article.
struct TMeret {
    QString cikkszam;
    QString meret;
    QString vonalkod;
    double db = 0;
};

// The size list of one article (or of all with an empty code). With pick on, the chosen size and the
// record filled; otherwise, and on cancel, an empty text and the record untouched.
QString PickArticleSize(const QString &code, TMeret &rec, bool pick);
QString PickArticleSizeText(const QString &code, bool pick);

class Tfrm_Meret : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Meret(QWidget *parent = nullptr);

    TQuery *Qry;
    TDataSetModel *Model;
    TThemeDBGrid *DBGrid1;
    QLineEdit *Edit1;
    QToolBar *ToolBar1;
    QStatusBar *StatusBar1;
    QLabel *Panel0;
    QAction *aFrissit, *aMasol, *aUj, *aSzerkeszt, *aTorol, *aOK, *aMegsem;

    QString BaseCondition = QStringLiteral("(1 = 1)");
    QString SortField = QStringLiteral("cikkszam, meret");
    QString CopyColumn;
    bool Pick = false;

    void Setup(const QString &code, bool pick);
    void OpenList();
    void SearchChanged(const QString &text);
    void SortBy(const QString &field);
    void FrissitClick();
    void MasolClick();
    void UjClick();
    void SzerkesztClick();
    void TorolClick();
    void OKClick();
    bool HasRow() const;
    QString Current(const QString &field) const;

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void afterOpen();
    void reloadOn(const QString &code, const QString &size);
    void record(const char *action);
};
