/*
 * Sets the default locale to Hungarian and installs two translators on the application: a small
 * built-in table and Qt's own catalogue. Qt asks the translator installed last first, so the table
 * only fills gaps.
 */
#include "platform/ToolkitLanguage.h"
#include <QCoreApplication>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {
// Standard texts that Debian's Hungarian catalogue leaves untranslated.
class MissingTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    // No catalogue file is loaded into this object, so the base class would report it as empty.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        static const QHash<QByteArray, QString> texts = {
            {"QPlatformTheme|&Cancel", QStringLiteral("&Mégse")},
            {"QCalendarWidget|Week", QStringLiteral("Hét")},
            {"QCalendarWidget|Previous Month", QStringLiteral("Előző hónap")},
            {"QCalendarWidget|Next Month", QStringLiteral("Következő hónap")},
            {"QAbstractFileIconProvider|Drive", QStringLiteral("Meghajtó")},
            {"QAbstractFileIconProvider|Folder", QStringLiteral("Mappa")},
            {"QAbstractFileIconProvider|File", QStringLiteral("Fájl")},
            {"QAbstractFileIconProvider|%1 File", QStringLiteral("%1 fájl")},
        };
        // A text missing from the table gives a null QString, which tells Qt that this translator
        // has no answer.
        return texts.value(QByteArray(context) + '|' + sourceText);
    }
};
} // namespace

void InstallHungarianToolkit()
{
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    auto *app = QCoreApplication::instance();
    // Installed first, so it is asked last: Qt's own catalogue has the word wherever it has one.
    app->installTranslator(new MissingTexts(app));
    auto *qt = new QTranslator(app);
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The name is built from prefix, "_" and locale, for example qtbase_hu; the qt catalogue is
    // tried only when no qtbase one loads.
    if (qt->load(QLocale(QLocale::Hungarian, QLocale::Hungary), "qtbase", "_", dir) ||
        qt->load(QLocale(QLocale::Hungarian, QLocale::Hungary), "qt", "_", dir))
        app->installTranslator(qt);
    else
        delete qt;
}
