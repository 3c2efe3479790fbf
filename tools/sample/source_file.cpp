/*
 * Reads sources into a flat list of lines, each carrying its own file and number. ParseSource and
 * ReadSource call each other to put included files in place, and ForEachLine uses the stored
 * origin to locate errors.
 */
#include "sample/source_file.h"

#include "platform/error.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace zorvik {

QString SampleSource(const QString& name)
{
    return JoinPath(ZORVIK_SAMPLE_SOURCES, name);
}

Source ParseSource(const QString& text, const QString& file)
{
    Source source;
    int number = 0;
    for (const QString& raw : SplitLines(text)) {
        // Blank lines and comments are counted too, so the number matches the file.
        const SourceLine line{raw.trimmed(), file, ++number};
        // The path is relative to the including file.
        if (line.Command() == "include")
            source += ReadSource(JoinPath(FolderOf(file), line.Argument()));
        else if (!line.Text.isEmpty() && !line.Text.startsWith('#'))
            source += line;
    }
    return source;
}

Source ReadSource(const QString& file)
{
    return ParseSource(ReadTextFile(file), file);
}

void ForEachLine(const Source& source, const std::function<void(const SourceLine&)>& action)
{
    for (const SourceLine& line : source) {
        try {
            action(line);
        } catch (const Error& error) {
            throw Error(QString("%1:%2: %3").arg(line.File, QString::number(line.Number), MessageOf(error)));
        }
    }
}

} // namespace zorvik
