// INI settings files.
#pragma once

#include <QString>
#include <QStringList>

namespace zorvik {

/// A handle on an INI file, cheap to make and copy. Every read sees the file as it is now and every write reaches it
/// at once, keeping comments and order. Sections and keys ignore letter case. A missing or unreadable file reads as
/// having no keys; a failed write throws.
class TIniFile {
public:
    explicit TIniFile(QString fileName) : FFileName(std::move(fileName)) {}

    const QString& FileName() const { return FFileName; }

    /// The value without surrounding blanks and without a pair of enclosing quotes.
    QString ReadString(const QString& section, const QString& key, const QString& fallback = {}) const;
    /// `fallback` also when the value is no integer.
    int ReadInteger(const QString& section, const QString& key, int fallback) const;
    /// An integer other than 0, or "true", is true; 0 or "false" is false; anything else is `fallback`.
    bool ReadBool(const QString& section, const QString& key, bool fallback) const;
    /// The key names of a section, in the file's order.
    QStringList ReadSection(const QString& section) const;

    void WriteString(const QString& section, const QString& key, const QString& value) const;
    void WriteInteger(const QString& section, const QString& key, int value) const;

private:
    QString FFileName;
};

} // namespace zorvik
