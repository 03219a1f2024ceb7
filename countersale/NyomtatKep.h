#pragma once
#include <QDialog>
#include <QPlainTextEdit>

class QButtonGroup;
class QPushButton;

namespace Sorbel {

struct TNyomtato;

// Read-only receipt view: line numbers on the left, a marker at the paper's right edge.
class TReceiptView : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TReceiptView(QWidget *parent = nullptr);
    int RightEdge = 0; // characters; 0: no marker
    void paintGutter(QPaintEvent *e);
    int gutterWidth() const;

protected:
    void resizeEvent(QResizeEvent *e) override;
    void paintEvent(QPaintEvent *e) override;

private:
    QWidget *m_gutter;
};

// The receipt preview: the cashier may pick another printer of the list before printing.
class Tfrm_NyomtatKep : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_NyomtatKep(QWidget *parent = nullptr);
    // printer: row n of the list, null when there is none (then "Nyomtat" is hidden).
    void Setup(int n, const TNyomtato *printer, const QStringList &lines);
    int SelectedPrinter() const;

    QButtonGroup *RadioGroup1;
    TReceiptView *Memo1;
    QPushButton *bNyomtat, *bBezar;
};

} // namespace Sorbel
