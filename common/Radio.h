#pragma once
#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

// One choice among a few options, laid out in columns.
class Tfrm_Radio : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Radio(QWidget *parent = nullptr);
    QGroupBox *rgValasztas;
    QButtonGroup *Options;
    QLabel *Image1;
    QPushButton *bOK, *bMegsem;

    void Setup(const QString &caption, const QStringList &options, int columns, int preselected);
    int Count() const { return m_count; }
    // Index of the selected option, -1 when none is.
    int Selected() const;
    QString SelectedText() const;
    // The window height the option count asks for.
    int WantedHeight() const;
    // The window width at which every option's text shows whole.
    int WantedWidth() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    int m_count = 0;
    int m_columns = 1;
};

// Options split at "," and ";" (at most 20 fields, each trimmed; empty fields take no index).
QStringList SplitOptions(const QString &options);
// Index of the chosen option, -1 when none is chosen or on cancel.
int ChooseOption(int preselected, const QString &options, const QString &caption, int columns);
int ChooseOptionList(int preselected, const QStringList &options, const QString &caption, int columns,
                     QString &chosen);
