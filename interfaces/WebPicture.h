#pragma once
#include <QString>

class QWidget;

// Stores a JPEG picture for the web shop at target: scaled to fit kepkonvszeles x kepkonvmagas
// (aspect kept) when the setting kepkonv is on, otherwise copied over any file there; with kepkonv2
// on also a thumbnail of kepkonvszeles2 x kepkonvmagas2 beside it, "-k" added before the extension.
// A source that is no readable JPEG picture, or a target that cannot be written, is told on the
// owner window and nothing is stored; the result is then false.
bool StoreWebPicture(const QString &source, const QString &target, QWidget *owner);

// The thumbnail's path: "<folder>/<name>-k.<extension>".
QString WebPictureThumbnail(const QString &target);

// True when the file is a picture that can be read as JPEG.
bool IsReadableJpeg(const QString &file);
