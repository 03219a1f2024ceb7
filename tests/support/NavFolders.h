#pragma once
#include "FakeNav.h"
#include "TestFolders.h"
#include "common/TBeall.h"
#include "interfaces/Nuvec.h"
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

// Temporary program and data folders with the fake's request templates in "XML", and an online-invoice
// work folder (In, Out, Tmp) the engine is pointed at with the machine's curl. Returns the work folder.
inline QString UseTempNavFolders(const QTemporaryDir &dir, const QString &workName = QStringLiteral("nav"))
{
    UseTempProgramFolders(dir);
    QDir().mkpath(ProgramDir + "/XML");
    for (const QString &f : QDir(TFakeNav::TemplateDir()).entryList({"*.xml"}))
        QFile::copy(TFakeNav::TemplateDir() + '/' + f, ProgramDir + "/XML/" + f);
    const QString work = dir.filePath(workName);
    for (const char *sub : {"In", "Out", "Tmp"})
        QDir().mkpath(work + '/' + sub);
    Beall.ProgramSettings.nuvecexe = QStandardPaths::findExecutable("curl");
    Beall.ProgramSettings.nuvecutvonal = work;
    Beall.ConnectionNo = 1;
    NavHost = TNavHost();
    NavAnswerWaitMs = 70 * 333;
    return work;
}
