#pragma once
// Part of the utility unit; include common/Seged.h.
#include "platform/report/Report.h"
#include <QByteArray>
#include <QImage>
#include <QString>

// ---- Raw printing ----

// Sends the bytes unchanged to the named printer as one raw job "Ardeno". The caller converts text
// to the printer's code page first. No printer, or one that cannot be opened or written, is told to
// the user in an error box, and the result is false.
bool PrintRaw(const QString &printerName, const QByteArray &data);

// ---- Downloads ----
// Plain HTTP(S) through Qt Network on the user-interface thread; the file is written only when the
// whole answer arrived. Nothing downloaded is ever run.

// Default time-out of one download.
inline constexpr int DownloadTimeoutMs = 30000;

// True when the URL was downloaded into the file; false on any failure (error answer, time-out,
// unsupported address, file not writable).
bool DownloadUrlToFile(const QString &url, const QString &fileName, int timeoutMs = DownloadTimeoutMs);
// Downloads, then waits (up to about ten seconds, 100 ms steps) for the file; with deleteFile set the
// file is removed once seen. False with the reason in errorText when the download failed.
bool DownloadUrlWait(const QString &url, const QString &fileName, bool deleteFile, QString &errorText,
                     int timeoutMs = DownloadTimeoutMs);

// ---- Pictures and files ----

// Shrinks or enlarges the JPEG to fit w x h keeping its aspect ratio, saves it as JPEG quality 99
// (target may be the source). Throws EAppError when the source is not a readable JPEG or the target
// cannot be written; the target is then unchanged.
void ResizeJpegFile(const QString &source, const QString &target, int w, int h);
// Bilinear resampling of source into target's size (both become 24-bit); same size copies.
void ResampleBitmap(const QImage &source, QImage &target);
// Size in bytes; 0 when the file does not exist or cannot be examined.
qint64 FileSizeOf(const QString &fileName);
// The whole file as text (UTF-8, or Windows-1250 when it is not valid UTF-8); empty when missing.
QString LoadTextFile(const QString &fileName);

// ---- Printouts ----

// The program's display formats for the report engine (number and date formats).
TReportFormatters ProgramReportFormatters();
