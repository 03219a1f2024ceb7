#pragma once
#include "Dialogs.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPreview.h"
#include <functional>
#include <QFile>
#include <QSet>
#include <gtest/gtest.h>

// The page model as text, one line per printed text: page, element, position (whole report units
// from the paper's corner) and text. The print date and time read "#".
inline QString PageModelText(const TReportDocument &doc)
{
    static const QSet<QString> clock{"qrDatum", "qrDatumIdo"};
    QString out;
    for (int p = 0; p < doc.PageCount(); ++p)
        for (const TRenderItem &it : doc.Pages[p].Items) {
            if (it.ItemKind != TRenderItem::TextItem)
                continue;
            const bool time = clock.contains(it.Name);
            out += QStringLiteral("%1 %2 %3,%4 %5\n")
                       .arg(p + 1)
                       .arg(it.Name)
                       .arg(qRound(it.Rect.left()))
                       .arg(qRound(it.Rect.top()))
                       .arg(time ? QStringLiteral("#") : it.Text);
        }
    return out;
}

#ifdef GOLDEN_DIR
// The text equals the golden file of that name; TARNIX_UPDATE_GOLDEN=1 writes the file instead.
inline ::testing::AssertionResult MatchesGolden(const QString &name, const QString &text)
{
    const QString path = QStringLiteral(GOLDEN_DIR "/") + name + QStringLiteral(".txt");
    QFile f(path);
    if (qEnvironmentVariableIntValue("TARNIX_UPDATE_GOLDEN") == 1) {
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        f.write(text.toUtf8());
        return ::testing::AssertionSuccess();
    }
    if (!f.open(QIODevice::ReadOnly))
        return ::testing::AssertionFailure() << "no golden file " << path.toStdString() << "; the text is:\n"
                                             << text.toStdString();
    const QString golden = QString::fromUtf8(f.readAll());
    if (golden == text)
        return ::testing::AssertionSuccess();
    const QStringList a = golden.split('\n'), b = text.split('\n');
    int i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i])
        ++i;
    return ::testing::AssertionFailure() << name.toStdString() << " differs at line " << i + 1 << ":\n  golden: "
                                         << a.value(i).toStdString() << "\n  actual: " << b.value(i).toStdString();
}
#endif

// The document of the preview that open() shows; the preview is closed again.
inline TReportDocument PreviewedDocument(const std::function<void()> &open)
{
    TReportDocument shown;
    OnModal([&](QDialog *d) {
        auto *p = qobject_cast<TReportPreview *>(d);
        ASSERT_NE(p, nullptr) << d->objectName().toStdString();
        shown = p->Document();
        d->reject();
    });
    open();
    return shown;
}
