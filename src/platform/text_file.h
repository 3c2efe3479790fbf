// Text files: code page 936 with CR LF, or UTF-8 where the file already is.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zorvik {

/// The lines of a text whose lines end in CR LF, LF or CR. A final line break adds no empty line.
QStringList SplitLines(const QString& text);

/// The lines, each followed by CR LF.
QString JoinLines(const QStringList& lines);

/// The text of a file's bytes: UTF-8 when they are that and not plain ASCII, else code page 936.
QString DecodeTextFile(const QByteArray& bytes);

/// Throws when the file can't be read.
QString ReadTextFile(const QString& path);

/// Replaces the file whole, with every line break as CR LF. A UTF-8 file stays UTF-8, and a text that code page 936
/// can't hold is written as UTF-8 rather than damaged. Throws when the file can't be written.
void WriteTextFile(const QString& path, const QString& text);

} // namespace zorvik
