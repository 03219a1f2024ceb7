/*
 * Checks a dataset export from the lines it builds to the two places they can go, the clipboard
 * and a file. Each test builds its own TRows, so no test depends on another's data. The tests that
 * export create a MessageBoxScript first to collect the message boxes, and a handler that answers
 * a modal dialog is registered with OnModal before the call that opens it.
 */
#include "Dialogs.h"
#include "common/Seged.h"
#include "interfaces/Hatarolt.h"
#include "platform/dataset/MemTable.h"
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// Readable values in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
struct TRows {
    TMemTable mem;
    TRows()
    {
        mem.AddField("kod", TFieldType::String, 10);
        // Only this field gets a label. The expected headers show kod and ar by field name, so the
        // name stands in where no label is set.
        mem.AddField("nev", TFieldType::String, 50)->DisplayLabel = "Név";
        mem.AddField("ar", TFieldType::Float);
        mem.CreateTable();
        // The rows carry what an export can trip over: a ";" and a fraction here, a line break, a
        // backslash and a whole float below. 1.5 comes out as "1,5" and 20.0 as "20".
        mem.AppendRecord({"A1", "Kés; villa", 1.5});
        mem.AppendRecord({"B2", "Őrölt\r\nkávé \\ bab", 20.0});
    }
};
} // namespace

TEST(ExportDataSet, RowsAsDelimitedLines)
{
    TRows rows;
    // the header keeps its last separator; breaks and backslashes are escaped; ";" inside a value
    // of a ";"-separated file becomes ","
    EXPECT_EQ(DelimitedLines(rows.mem, u';'),
              QStringList({"kod;Név;ar;", "A1;Kés, villa;1,5", "B2;Őrölt\\nkávé \\\\ bab;20"}));
    // With a tab between the values the ";" in "Kés; villa" no longer collides with the separator,
    // so it stays.
    EXPECT_EQ(DelimitedLines(rows.mem, u'\t'),
              QStringList({"kod\tNév\tar\t", "A1\tKés; villa\t1,5", "B2\tŐrölt\\nkávé \\\\ bab\t20"}));
}

TEST(ExportDataSet, ClipboardAtOnceWithoutAWindow)
{
    TRows rows;
    MessageBoxScript boxes;
    ExportDataSet(rows.mem, QString(), true);
    EXPECT_EQ(QApplication::clipboard()->text(), "kod\tNév\tar\t\r\nA1\tKés; villa\t1,5\r\nB2\tŐrölt\\nkávé \\\\ bab\t20\r\n");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST(ExportDataSet, FileInWindowsCodePageAndCancelWritesNothing)
{
    QTemporaryDir dir;
    TRows rows;
    const QString file = dir.filePath("ki.csv");
    MessageBoxScript boxes;
    // Registered first because ExportDataSet blocks in its dialog until something answers it.
    OnModal([](QDialog *d) { d->reject(); });
    ExportDataSet(rows.mem, QString(), false);
    EXPECT_TRUE(boxes.texts().isEmpty());

    QString proposed;
    OnModal([&](QDialog *d) {
        auto *fd = qobject_cast<QFileDialog *>(d);
        ASSERT_NE(fd, nullptr);
        proposed = fd->selectedFiles().value(0);
        // "fileNameEdit" is the object name inside Qt's own file dialog. A native dialog has no
        // such child, and findChild would return null.
        fd->findChild<QLineEdit *>("fileNameEdit")->setText(file);
        d->accept();
    });
    ExportDataSet(rows.mem, QString(), false);
    EXPECT_EQ(proposed, GetMyDocumentsFolder() + "/File001.csv");
    EXPECT_EQ(boxes.texts(), QStringList{file + " file kész."});
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Compared as bytes, so the encoding is tested too: "ő" is one byte in windows-1250 but two in
    // UTF-8.
    EXPECT_EQ(f.readAll(), TextToCodePage("kod;Név;ar;\r\nA1;Kés, villa;1,5\r\nB2;Őrölt\\nkávé \\\\ bab;20\r\n",
                                          "windows-1250"));
}
