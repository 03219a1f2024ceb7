#pragma once
#include <QLabel>
#include <QPointer>

class TDataSet;
class TField;

// A label that shows one field of a dataset's current row (display format applied) and follows the
// row. A hidden label reads nothing; it catches up when it is shown.
class TDBText : public QLabel {
    Q_OBJECT
public:
    TDBText(TDataSet *dataSet, const QString &field, QWidget *parent);
    TDataSet *DataSet() const { return m_ds; }
    QString DataField() const { return m_field; }
    // Clicks come as Clicked only when set (with the hand cursor).
    void SetClickable(bool on);
    bool Clickable() const { return m_clickable; }
    // Reads the current row again.
    void Refresh();

Q_SIGNALS:
    void Clicked();

protected:
    void showEvent(QShowEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;

private:
    QPointer<TDataSet> m_ds;
    QString m_field;
    TField *m_cached = nullptr; // the field of the open dataset; fields are made anew at each open
    bool m_clickable = false;
};

// The link the e-mail address of the customer pane opens: "mailto:" with the address as the only
// recipient; whatever the stored text holds cannot add a subject, a copy or an attachment.
QString MailtoLink(const QString &address);
