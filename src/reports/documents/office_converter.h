// Converts Word documents to and from flat OpenDocument text by running LibreOffice as a child process.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace zorvik {

// Each converter has a throw-away profile with macros off, so a document from outside runs nothing and the user's own
// LibreOffice, open or not, is left alone.
class OfficeConverter {
public:
    OfficeConverter();

    static bool IsInstalled();

    // Both give nothing when LibreOffice cannot read the document.
    std::optional<QByteArray> WordToFlat(const QByteArray& word) const;
    std::optional<QByteArray> FlatToWord(const QByteArray& flat) const;

private:
    struct Format;
    static const Format Word;
    static const Format Flat;

    std::optional<QByteArray> Convert(const QByteArray& content, const Format& from, const Format& to) const;

    QTemporaryDir FFolder;
};

} // namespace zorvik
