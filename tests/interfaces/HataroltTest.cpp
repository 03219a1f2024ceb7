/*
 * Drives the Tfrm_Hatarolt dialog through its widgets and checks each target it can write:
 * delimited text, XML, XLS and the clipboard. Most tests fill a table, construct the dialog on it,
 * set the options and call exportTo, which clicks the export button and returns the messages
 * shown. The dialog stays usable after an export, so several tests run it repeatedly with changed
 * options. Expected text is compared as windows-1250 bytes where accents matter. Only the last
 * test goes through ExportDataSet and a dialog shown modally.
 */
#include "Dialogs.h"
#include "TestFolders.h"
#include "common/Seged.h"
#include "interfaces/ExportDataSet.h"
#include "interfaces/Hatarolt.h"
#include "platform/dataset/MemTable.h"
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace {
// Three fields with labels; rows as given.
void fill(TMemTable &m, const QList<QVariantList> &rows)
{
    m.AddField("kod", TFieldType::String, 10)->DisplayLabel = "Kód";
    m.AddField("nev", TFieldType::String, 50)->DisplayLabel = "Név";
    m.AddField("db", TFieldType::Integer)->DisplayLabel = "Darab";
    m.CreateTable();
    // A row may be shorter than the field list. In {"A2"} the other two fields get no value and
    // are exported as empty.
    for (const QVariantList &r : rows)
        m.AppendRecord(r);
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Lets expected file contents be written as readable literals and compared byte for byte.
QByteArray cp1250(const char *utf8) { return TextToCodePage(QString::fromUtf8(utf8), "windows-1250"); }

// Runs "Export indítás" on the file; returns the boxes shown.
QStringList exportTo(Tfrm_Hatarolt &d, const QString &file)
{
    // Local to the call, so the returned list holds the messages of this one export.
    MessageBoxScript boxes;
    d.eFile->setText(file);
    d.bExport->click();
    return boxes.texts();
}
} // namespace

TEST(Hatarolt, DelimitedTextAsTheDialogSetsIt)
{
    QTemporaryDir dir;
    struct Case {
        const char *name;
        int delimiter, qualifier;
        bool fieldNames, noHeader;
        QByteArray expected;
    };
    // By index, delimiters are 0 ";", 1 tab and 3 "|"; qualifiers are 0 quotation mark, 1
    // apostrophe and 2 none. The header ends with an extra separator but the rows do not. Leaving
    // the header out still leaves its empty line. With a qualifier, empty values are wrapped as
    // well.
    const Case cases[] = {
        {"defaults", 0, 2, false, false, cp1250("Kód;Név;Darab;\r\nA1;Fúró ő;3\r\nA2;;\r\n")},
        {"field names, quotes", 0, 0, true, false, cp1250("\"kod\";\"nev\";\"db\";\r\n\"A1\";\"Fúró ő\";\"3\"\r\n\"A2\";\"\";\"\"\r\n")},
        {"tab, apostrophe", 1, 1, false, false, cp1250("'Kód'\t'Név'\t'Darab'\t\r\n'A1'\t'Fúró ő'\t'3'\r\n'A2'\t''\t''\r\n")},
        {"no header, bar", 3, 2, false, true, cp1250("\r\nA1|Fúró ő|3\r\nA2||\r\n")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TMemTable m;
        fill(m, {{"A1", "Fúró ő", 3}, {"A2"}});
        Tfrm_Hatarolt d(m);
        d.rgDelimiter->button(c.delimiter)->setChecked(true);
        d.rgQualifier->button(c.qualifier)->setChecked(true);
        d.cbFieldNames->setChecked(c.fieldNames);
        d.cbNoHeader->setChecked(c.noHeader);
        // The upper-case extension still leads to delimited text.
        const QString file = dir.filePath("ki.TXT");
        EXPECT_EQ(exportTo(d, file), QStringList{file + " file kész."});
        // Hex on both sides makes a wrong byte or line end readable in the failure message.
        EXPECT_EQ(readAll(file).toHex(' ').toStdString(), c.expected.toHex(' ').toStdString());
        // The export walks through all rows, so it has to return to the row that was current
        // before.
        EXPECT_EQ(m.RecNo(), 2) << "the current row stays";
    }
}

TEST(Hatarolt, ValuesHoldingTheDelimiterOrTheQualifierKeepTheirColumns)
{
    struct Case {
        int delimiter, qualifier;
        const char *value, *written;
    };
    // A qualifier inside a value is doubled: with the apostrophe, "it's, ok" becomes 'it''s, ok'.
    // With no qualifier chosen, quotation marks are added only around a value that holds the
    // delimiter.
    const Case cases[] = {
        {0, 2, "a;b", "\"a;b\""},            // no qualifier: the quotation mark around it
        {0, 2, "x\"y", "x\"y"},              // nothing to protect
        {0, 0, "say \"hi\"", "\"say \"\"hi\"\"\""},
        {2, 1, "it's, ok", "'it''s, ok'"},
        {1, 2, "a\tb", "\"a\tb\""},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        TMemTable m;
        fill(m, {{c.value}});
        Tfrm_Hatarolt d(m);
        d.rgDelimiter->button(c.delimiter)->setChecked(true);
        d.rgQualifier->button(c.qualifier)->setChecked(true);
        // With no header and a single ticked field, the file is an empty line followed by the one
        // value under test.
        d.cbNoHeader->setChecked(true);
        d.clbFields->item(1)->setCheckState(Qt::Unchecked);
        d.clbFields->item(2)->setCheckState(Qt::Unchecked);
        exportTo(d, dir.filePath("x.csv"));
        EXPECT_EQ(QString::fromLatin1(readAll(dir.filePath("x.csv"))), QString("\r\n") + c.written + "\r\n");
    }
}

TEST(Hatarolt, MemosUntickedFieldsAndTheEmptyDataset)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("x.csv");
    {
        TMemTable m;
        m.AddField("kod", TFieldType::String, 10);
        m.AddField("megj", TFieldType::Memo);
        m.AddField("kep", TFieldType::Blob);
        m.CreateTable();
        // In a memo the backslash is doubled, the line break becomes "\n" and ";" becomes ",", so
        // no quotes are needed. The blob is written as the word BLOB.
        m.AppendRecord({"K", "a\\b\r\nc;d", QByteArray("\x01\x02")});
        Tfrm_Hatarolt d(m);
        exportTo(d, file);
        EXPECT_EQ(readAll(file), QByteArray("kod;megj;kep;\r\nK;a\\\\b\\nc,d;BLOB\r\n"));
        // Without this tick a memo is treated like a blob, and only BLOB is written for it.
        d.cbMemo->setChecked(false);
        exportTo(d, file);
        EXPECT_EQ(readAll(file), QByteArray("kod;megj;kep;\r\nK;BLOB;BLOB\r\n"));
        d.bNone->click();
        exportTo(d, file);
        // With no field ticked the header and the single row are still written, each as an empty
        // line.
        EXPECT_EQ(readAll(file), QByteArray("\r\n\r\n"));
        d.bAll->click();
        d.cbMemo->setChecked(true);
        d.cbNoHeader->setChecked(true);
        exportTo(d, file);
        EXPECT_EQ(readAll(file), QByteArray("\r\nK;a\\\\b\\nc,d;BLOB\r\n"));
    }
    TMemTable empty;
    // No rows at all: delimited text and the clipboard still get their header line, while XLS ends
    // with an error and leaves no file.
    fill(empty, {});
    Tfrm_Hatarolt d(empty);
    exportTo(d, file);
    EXPECT_EQ(readAll(file), cp1250("Kód;Név;Darab;\r\n"));
    MessageBoxScript boxes;
    d.bClipboard->click();
    EXPECT_EQ(QApplication::clipboard()->text(), "Kód\tNév\tDarab\t\r\n");
    const QStringList shown = exportTo(d, dir.filePath("ures.xls"));
    EXPECT_EQ(shown, QStringList{"Hiba: Cannot perform this operation on an empty dataset"});
    EXPECT_FALSE(QFile::exists(dir.filePath("ures.xls")));
}

TEST(Hatarolt, StopAfterTenOfAHundredRecordsWritesWhatWasBuilt)
{
    TMemTable m;
    QList<QVariantList> rows;
    // Counted from 1, so record K10 stands at index 10 of the file's lines, after the header at
    // index 0.
    for (int i = 1; i <= 100; ++i)
        rows << QVariantList{QString("K%1").arg(i), "x", i};
    fill(m, rows);
    Tfrm_Hatarolt d(m);
    EXPECT_FALSE(d.bStop->isEnabled());
    // Stop is clicked from inside the export loop, by the progress signal itself. That fixes the
    // moment without a timer: with 100 records, value 10 is the tenth record whether it counts
    // records or percent.
    QObject::connect(d.Progress, &QProgressBar::valueChanged, [&](int v) {
        if (v == 10) {
            EXPECT_TRUE(d.bStop->isEnabled());
            d.bStop->click();
        }
    });
    QTemporaryDir dir;
    const QString file = dir.filePath("x.csv");
    // A stopped export ends like a full one, with the file written and the usual message.
    EXPECT_EQ(exportTo(d, file), QStringList{file + " file kész."});
    const QList<QByteArray> lines = readAll(file).split('\n');
    EXPECT_EQ(lines.size(), 12) << "11 lines and what follows the last line end";
    // The text is split at the line feed only, so each line keeps its carriage return.
    EXPECT_EQ(lines[10], "K10;x;10\r");
    EXPECT_FALSE(d.bStop->isEnabled());
    EXPECT_EQ(d.Progress->value(), 0);
}

TEST(Hatarolt, TheTargetFollowsTheExtension)
{
    TMemTable m;
    fill(m, {{"A1", "Fúró <ő> & \"x\"", 3}, {"A2", QVariant(), -7}});
    // Hidden here and unticked below, kod still has to appear in the XML packet.
    m.Fields(0)->Visible = false; // the packet holds every field all the same
    QTemporaryDir dir;
    Tfrm_Hatarolt d(m);
    d.clbFields->item(0)->setCheckState(Qt::Unchecked);
    // The upper-case extension has to be recognised as XML.
    EXPECT_TRUE(exportTo(d, dir.filePath("csomag.XML")).isEmpty()) << "no completion message";
    // The packet uses field names, not labels. A null is left out altogether, so the A2 row has no
    // nev attribute.
    EXPECT_EQ(QString::fromUtf8(readAll(dir.filePath("csomag.XML"))),
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?><DATAPACKET Version=\"2.0\"><METADATA>"
              "<FIELDS><FIELD attrname=\"kod\" fieldtype=\"string\" WIDTH=\"10\"/><FIELD attrname=\"nev\" "
              "fieldtype=\"string\" WIDTH=\"50\"/><FIELD attrname=\"db\" fieldtype=\"i4\"/></FIELDS><PARAMS/>"
              "</METADATA><ROWDATA><ROW kod=\"A1\" nev=\"Fúró &lt;ő&gt; &amp; &quot;x&quot;\" db=\"3\"/>"
              "<ROW kod=\"A2\" db=\"-7\"/></ROWDATA></DATAPACKET>");
    // An extension with no format of its own falls back to delimited text with the options as set,
    // so even .tsv is separated by ";". The second row begins with ";" because its nev is null.
    exportTo(d, dir.filePath("lista.tsv"));
    EXPECT_EQ(readAll(dir.filePath("lista.tsv")), cp1250("Név;Darab;\r\nFúró <ő> & \"x\";3\r\n;-7\r\n"));

    // XLS: only the ticked fields become columns.
    d.clbFields->item(0)->setCheckState(Qt::Checked);
    // Visible again, so that only the missing tick can keep kod out of the sheet.
    m.Fields(0)->Visible = true;
    d.clbFields->item(2)->setCheckState(Qt::Unchecked);
    d.clbFields->item(0)->setCheckState(Qt::Unchecked);
    exportTo(d, dir.filePath("lap.xls"));
    QProcess p;
    // Needs Gnumeric's ssconvert on the machine. If it can't be started, waitForFinished returns
    // false and the test stops at the assertion.
    p.start("ssconvert", {dir.filePath("lap.xls"), dir.filePath("lap.csv")});
    ASSERT_TRUE(p.waitForFinished(60000));
    // One column; gnumeric reads BIFF2 text as Windows-1252, hence "õ".
    EXPECT_EQ(readAll(dir.filePath("lap.csv")), QByteArray("Név\n\"Fúró <õ> & \"\"x\"\"\"\n"));
}

TEST(Hatarolt, ClipboardUsesTabNoQualifierAndTheHeader)
{
    TMemTable m;
    // The letter λ does not exist in windows-1250, so finding it on the clipboard shows that the
    // text did not pass through that code page.
    fill(m, {{"A1", "a;b λ", 3}});
    Tfrm_Hatarolt d(m);
    // Comma and quotation mark are chosen on purpose; the clipboard has to ignore both.
    d.rgDelimiter->button(2)->setChecked(true);
    d.rgQualifier->button(0)->setChecked(true);
    MessageBoxScript boxes;
    d.bClipboard->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Adatok vágólapra másolása kész."});
    EXPECT_EQ(QApplication::clipboard()->text(), "Kód\tNév\tDarab\t\r\nA1\ta;b λ\t3\r\n");
}

TEST(Hatarolt, BadTargetsChangeNothing)
{
    TMemTable m;
    fill(m, {{"A1", "x", 1}});
    QTemporaryDir dir;
    Tfrm_Hatarolt d(m);
    // A cancelled save dialog does nothing.
    OnModal([](QDialog *fd) {
        EXPECT_TRUE(qobject_cast<QFileDialog *>(fd));
        fd->reject();
    });
    // An empty file name makes the export ask for one through the save dialog, which the handler
    // above rejects.
    EXPECT_TRUE(exportTo(d, QString()).isEmpty());
    // A folder that does not exist: the reason, and no file.
    for (const char *name : {"nincs/x.csv", "nincs/x.xml", "nincs/x.xls"}) {
        // The three extensions lead to three different writers, and each has to report the failure
        // by itself.
        const QStringList shown = exportTo(d, dir.filePath(name));
        ASSERT_EQ(shown.size(), 1);
        EXPECT_TRUE(shown[0].startsWith("Hiba: ")) << shown[0].toStdString();
    }
    // Neither the missing folder nor a partial file may have been created.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

TEST(Hatarolt, ExportDataSetProposesTheFileAndShowsTheDialog)
{
    QTemporaryDir dir;
    UseTempDataFolder(dir);
    TMemTable m;
    fill(m, {{"A1", "x", 1}});
    struct Case {
        QString given, proposed;
    };
    // A bare name is placed in DataDir, an empty one becomes File001.csv in the documents folder,
    // and a full path is kept even though its folder does not exist. DataDir is read here, so the
    // temporary folder has to be set up before this table.
    const Case cases[] = {
        {"Munkaszámok.csv", DataDir + "/Munkaszámok.csv"},
        {"", GetMyDocumentsFolder() + "/File001.csv"},
        {dir.filePath("a/b.csv"), dir.filePath("a/b.csv")},
    };
    for (const Case &c : cases) {
        // Declared inside the loop, so a dialog that failed to open would leave these empty
        // instead of showing the last case's values.
        QString shown, title;
        QStringList fields;
        OnModal([&](QDialog *dlg) {
            auto *d = qobject_cast<Tfrm_Hatarolt *>(dlg);
            ASSERT_TRUE(d);
            title = d->windowTitle();
            shown = d->eFile->text();
            for (int i = 0; i < d->clbFields->count(); ++i)
                if (d->clbFields->item(i)->checkState() == Qt::Checked)
                    fields << d->clbFields->item(i)->text();
            d->bClose->click();
        });
        ExportDataSet(m, c.given, false);
        EXPECT_EQ(title, "Határolt szöveg export");
        EXPECT_EQ(shown, c.proposed);
        // The list shows field names rather than labels, and every field starts ticked.
        EXPECT_EQ(fields, QStringList({"kod", "nev", "db"}));
    }
}
