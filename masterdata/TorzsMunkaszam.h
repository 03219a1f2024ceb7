#pragma once
#include "masterdata/TorzsAlap.h"
#include "common/ReportFrame.h"

class QToolButton;

// Job numbers of customers' jobs (table munkaszam, soft delete), listed through vw_munkaszam.
class Tfrm_TorzsMunkaszam : public TTorzsLista {
    Q_OBJECT
public:
    // customer: -1 lists every customer's jobs.
    Tfrm_TorzsMunkaszam(bool pick, int customer, QWidget *parent = nullptr);
    QAction *aSzur, *aLezar, *aCsatolt, *aNyomtat, *aNyomtatKep, *aExcelbe, *aHtml;
    // "Csak élő": only the open jobs.
    void SetOnlyOpen(bool on);
    void LezarClick();
    void CsatoltClick();

protected:
    QVariant EditRecord(const QVariant &key) override;

private:
    QString m_customerCondition;
};

class Tfrm_TorzsMunkaszam_Szerkeszt : public TTorzsSzerkeszt {
    Q_OBJECT
public:
    explicit Tfrm_TorzsMunkaszam_Szerkeszt(const QString &jobNumber, QWidget *parent = nullptr);
    QLineEdit *eMunkaszam, *eUgyfel, *eSzerzodes;
    QToolButton *bUgyfel;
    // The customer picker of the customer field.
    void UgyfelClick();
    // Puts the customer into the row and its name into the field.
    void SetCustomer(int customer, const QString &name);

protected:
    bool Validate() override;
    void BeforeSave() override;
};

// Files attached to a job number; only their paths are kept.
class Tfrm_MSzamDok : public TTorzsLista {
    Q_OBJECT
public:
    explicit Tfrm_MSzamDok(const QString &jobNumber, QWidget *parent = nullptr);
    ~Tfrm_MSzamDok() override;
    QAction *aMegnyit;
    QString JobNumber;
    // Attaches a file: one row per attachment, even of the same file.
    QVariant Attach(const QString &path);
    void MegnyitClick();

protected:
    QVariant EditRecord(const QVariant &key) override;
};

// The printed list of job numbers, grouped by status.
class TqrMunkaszam : public TReportFrame {
public:
    TqrMunkaszam();
    ~TqrMunkaszam();
    TQuery *Qry;
    void OpenJobs(bool openOnly);
};

// Opens the list with the open jobs of the customer (-1: all), standing on the current job number;
// the chosen job number when picked, else an empty text.
QString PickJobNumber(const QString &current, bool pick, int customer);
// Edits the job number (empty: a new one); the saved job number, or an empty text when cancelled.
QString EditJobNumber(const QString &jobNumber);
void ShowJobDocuments(const QString &jobNumber);
void PrintJobNumbers(bool openOnly, bool print);
