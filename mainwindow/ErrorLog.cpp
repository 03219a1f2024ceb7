#include "mainwindow/ErrorLog.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

// TODO: the silent messages, the advice for known errors and the error-report offer.
void LogAndReportError(const QString &text)
{
    const QWidget *active = QApplication::activeWindow();
    const QString form = active ? active->objectName() : QString();
    QFile f(DataDir + "/" + QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName() + ".log");
    if (f.open(QIODevice::Append | QIODevice::Text))
        f.write((QDateTime::currentDateTime().toString("yyyy.MM.dd HH:mm:ss") + " : " + form + " - " + text + "\n")
                    .toUtf8());
    ShowErrorBox(text);
}

void HandleAppException(const QString &message)
{
    QString text = message;
    if (!LastAction.isEmpty())
        text = LastAction + ": " + text;
    LogAndReportError(text);
}
