#pragma once
#include <QDialog>

class QAction;
class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;

// "Gyártás fejléc": the header of one production order. A new header takes the database's key
// when it is saved; a booked one is shown read-only.
class Tfrm_Gyartas : public QDialog {
    Q_OBJECT
public:
    Tfrm_Gyartas(bool isNew, int key, QWidget *parent = nullptr);
    bool Booked() const { return m_booked; }
    void SetEmployee(const QString &code);
    void SetCustomer(int key);
    void SetJobNumber(const QString &code);
    // Stores the header; its key.
    int Save();
    int SavedKey = -1;
    QLineEdit *eGyartas, *eAlkalmazott, *eUgyfel, *eSzerzodes, *eMunkaszam;
    QDateEdit *dDatum;
    QCheckBox *cKonyvelve;
    QPushButton *bAlkalmazott, *bUgyfel, *bMunkaszam;
    QAction *aMentes, *aMegsem;

private:
    int m_key;
    bool m_booked = false;
    QString m_employee, m_job;
    int m_customer = -1;
};

int EditProductionHeader(bool isNew, int key);

// "Gyártás nyomtatás választás": period, order and the one key of the production summary.
class Tfrm_NyomGyartValaszt : public QDialog {
    Q_OBJECT
public:
    explicit Tfrm_NyomGyartValaszt(QWidget *parent = nullptr);
    int Order() const;
    void SetOrder(int order);
    // Prints (previews) the summary; false when a picker was cancelled and nothing printed.
    bool NyomtatClick();
    QDateEdit *dTol, *dIg;
    QCheckBox *cCsakEgy;
    QPushButton *bNyomtat, *bBezar;
};
