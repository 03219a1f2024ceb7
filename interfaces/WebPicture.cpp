/*
 * Checks a JPEG picture, brings it to its target path and, if the settings ask for it, writes a
 * thumbnail beside it. Errors raised while writing are caught in StoreWebPicture and shown there,
 * so the caller gets only true or false.
 */
#include "interfaces/WebPicture.h"
#include "common/Seged.h"
#include "common/TBeall.h"
#include "platform/AppError.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>

bool IsReadableJpeg(const QString &file)
{
    // The picture is decoded in full, because a file name or a successful open does not show that
    // the image data can be read.
    QImageReader reader(file, "jpeg");
    QImage img;
    return reader.read(&img) && !img.isNull();
}

QString WebPictureThumbnail(const QString &target)
{
    const QFileInfo fi(target);
    const QString suffix = fi.suffix();
    // The suffix is what follows the last point: "shop/a.b.jpg" loses 4 of its 12 characters,
    // leaving "shop/a.b", and becomes "shop/a.b-k.jpg". Without a suffix, "shop/a" becomes
    // "shop/a-k".
    const QString base = suffix.isEmpty() ? target : target.left(target.size() - suffix.size() - 1);
    return base + QStringLiteral("-k") + (suffix.isEmpty() ? QString() : u'.' + suffix);
}

bool StoreWebPicture(const QString &source, const QString &target, QWidget *owner)
{
    if (!IsReadableJpeg(source)) {
        ShowErrorBox(QStringLiteral("A kiválasztott állomány nem olvasható JPEG kép: ") + source, owner);
        return false;
    }
    const TProgramSettings &s = Beall.ProgramSettings;
    QDir().mkpath(QFileInfo(target).absolutePath());
    try {
        if (s.kepkonv) {
            // A picture that already lies at its target needs no copy. Otherwise QSaveFile
            // replaces the target only on commit, so a failed write leaves an earlier picture
            // there intact.
            ResizeJpegFile(source, target, s.kepkonvszeles, s.kepkonvmagas);
        } else if (QFileInfo(source).absoluteFilePath() != QFileInfo(target).absoluteFilePath()) {
            QFile in(source);
            QSaveFile out(target);
            if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly) || out.write(in.readAll()) < 0 ||
                !out.commit())
                throw EAppError(QStringLiteral("A kép nem írható: %1").arg(target));
        }
        if (s.kepkonv2)
            ResizeJpegFile(source, WebPictureThumbnail(target), s.kepkonvszeles2, s.kepkonvmagas2);
    } catch (const EAppError &e) {
        ShowErrorBox(e.message(), owner);
        return false;
    }
    return true;
}
