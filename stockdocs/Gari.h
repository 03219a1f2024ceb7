#pragma once
#include <QByteArray>
#include <QColor>
#include <QDialog>

class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QWidget;
class TDataSet;
class TDataSetModel;
class TQuery;
class TThemeDBGrid;

// The serial numbers of a booked stock document's lines, with the warranty certificate and the label
// of one serial number; modal.
void EditSerialNumbers(int MovementId);

// The raw label of one serial number: the template by its extension (".gpl" and ".xpml" lose their
// accents, ".epl" gets the line "P1", any other extension gives nothing), its placeholders filled from
// the row with values that cannot carry printer commands.
QByteArray SerialLabelBytes(const QString &templateFile, const TDataSet &row);

class Tfrm_Gari : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_Gari(int movementId, QWidget *parent = nullptr);
    ~Tfrm_Gari() override;

    TQuery *QrySor, *QryGyszam;
    TDataSetModel *DsSor, *DsGyszam;
    TThemeDBGrid *DBGridSor, *DBGridGyszam;
    QLabel *StatusBar1;
    QWidget *PanelBeallit;
    QComboBox *cNyomtato;
    QLineEdit *eFile;
    QAction *aHozzaad, *aTorol, *aNyomtatKep, *aNyomtat, *aVonalkod, *aBeallit, *aBezar;

    // Adds the non-empty lines as serial numbers of the current line.
    void AddSerialNumbers(const QStringList &lines);
    void HozzaadClick();
    void TorolClick();
    void VonalkodClick();
    // The background a line is painted with: light red while its count of serial numbers differs from
    // its quantity, else none.
    QColor LineBackground(int row) const;

protected:
    void done(int r) override;
    void resizeEvent(QResizeEvent *e) override;
    void showEvent(QShowEvent *e) override;

private:
    void openLines();
    void openSerials();
    void setUpLineColumns();
    void refresh();
    void fitColumns();
    int m_movementId;
    bool m_syncing = false;
};
