// The line format that the sample's book and database sources share.
#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace zorvik {

struct SourceLine {
    QString Text;
    QString File;
    int Number = 0;

    /// The first word, and what follows it.
    QString Command() const { return Text.section(' ', 0, 0); }
    QString Argument() const { return Text.section(' ', 1); }
};

using Source = QList<SourceLine>;

/// The path of a file below sample/.
QString SampleSource(const QString& name);

/// The lines of a text, trimmed, without blank lines and comments, and with included files in place.
Source ParseSource(const QString& text, const QString& file);
Source ReadSource(const QString& file);

/// Runs `action` on each line, adding the line's place to any error.
void ForEachLine(const Source& source, const std::function<void(const SourceLine&)>& action);

} // namespace zorvik
