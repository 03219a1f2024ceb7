#pragma once
#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

// Takes every address that would go to the desktop's browser, mail client or file opener.
class LinkCatcher : public QObject {
    Q_OBJECT
public:
    LinkCatcher()
    {
        for (const char *s : schemes)
            QDesktopServices::setUrlHandler(s, this, "open");
    }
    ~LinkCatcher() override
    {
        for (const char *s : schemes)
            QDesktopServices::unsetUrlHandler(s);
    }
    QList<QUrl> urls;
public Q_SLOTS:
    void open(const QUrl &url) { urls << url; }

private:
    static constexpr const char *schemes[] = {"http", "https", "mailto", "file", "ftp", "javascript", "smb"};
};
