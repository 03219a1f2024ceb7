#pragma once
#include <QRect>
#include <QSize>
#include <QString>

// The word filter of the quick search: " AND (...)" with one group per word (at most six; blanks,
// commas and semicolons separate words), each word LIKE-matched anywhere in any of the
// ";"-separated columns. Quotes, backslashes, "%" and "_" match themselves. Empty for no word.
QString SearchWordFilter(const QString &columns, const QString &text);

// Where a picture goes in its panel: natural size centred in the whole panel when it is smaller
// in both directions, else scaled to fit and centred.
struct TPicturePlace {
    QRect Rect;
    bool Stretch = false;
};
TPicturePlace FitPicture(const QSize &picture, const QSize &panel);

// The column title of an article field shown in the articles grid.
QString ArticleFieldTitle(const QString &field);
