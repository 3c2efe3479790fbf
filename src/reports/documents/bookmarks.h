// Finds and fills the bookmarks of a flat OpenDocument text. Bookmark names ignore letter case, as they do in Word.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>

namespace zorvik {

class BookmarkedText {
public:
    explicit BookmarkedText(QByteArray flatDocument);

    // A bookmark that has been filled is gone.
    bool HasBookmark(const QString& name) const;
    void Fill(const QString& name, const QString& text);

    // The document with each filled bookmark's text replaced, in the format of the first character replaced.
    QByteArray Result() const;

private:
    QByteArray FDocument;
    QSet<QString> FUnfilled;
    QHash<QString, QString> FTexts;
};

} // namespace zorvik
