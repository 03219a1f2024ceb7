/*
 * Turns quick-search text into an SQL condition and fits a picture into its panel; both functions
 * work from their arguments alone and keep no state.
 */
#include "mainwindow/MainLists.h"
#include "common/Seged.h"
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>
#include <cmath>

QString SearchWordFilter(const QString &columns, const QString &text)
{
    QStringList cols;
    for (const QString &c : columns.split(u';'))
        if (!c.trimmed().isEmpty())
            cols << c.trimmed();
    static const QRegularExpression separators(QStringLiteral("[\\s,;]+"));
    const QStringList words = text.split(separators, Qt::SkipEmptyParts).mid(0, 6);
    if (cols.isEmpty() || words.isEmpty())
        return QString();
    QStringList groups;
    for (const QString &w : words) {
        // Only the word is turned into a literal. The column names go into the SQL as they stand,
        // so callers must pass real column names.
        const QString literal = LikeContainsLiteral(w);
        QStringList conds;
        for (const QString &c : cols)
            conds << u'(' + c + QStringLiteral(" LIKE ") + literal + u')';
        groups << u'(' + conds.join(QStringLiteral(" OR ")) + u')';
    }
    // Columns "a;b" with the text "x y" need x in a or b, and also y in a or b.
    return QStringLiteral(" AND (") + groups.join(QStringLiteral(" AND ")) + u')';
}

TPicturePlace FitPicture(const QSize &picture, const QSize &panel)
{
    TPicturePlace p;
    if (picture.width() < panel.width() && picture.height() < panel.height()) {
        p.Rect = QRect(QPoint(0, 0), panel);
        return p;
    }
    // A 400x200 picture in a 100x100 panel takes min(0.25, 0.5) and becomes 100x50 at (0, 25). The
    // max keeps an empty picture from dividing by zero.
    const double scale = std::min(double(panel.width()) / std::max(1, picture.width()),
                                  double(panel.height()) / std::max(1, picture.height()));
    // Rounded to the nearest integer, a half to the even neighbour.
    const int w = int(std::nearbyint(picture.width() * scale));
    const int h = int(std::nearbyint(picture.height() * scale));
    p.Rect = QRect((panel.width() - w) / 2, (panel.height() - h) / 2, w, h);
    p.Stretch = true;
    return p;
}
