/*
 * Turns the notes of a page's corner, rows and columns into SQL: the first line can become an
 * aggregate, and the lines after it a condition. Condition lines lose their captions and take in
 * parameter values before they are expanded and joined. The page's first line stays as written,
 * the form in which ParseColumnDefinition takes its default.
 */
#include "reports/statistics/note_definitions.h"

#include "platform/text_encoding.h"
#include "platform/text_file.h"
#include "reports/statistics/sql_templates.h"

namespace zorvik {

PageDefinition ParsePageDefinition(const QString& note, const StatParams& params)
{
    return {SplitLines(note).value(0), ParseRowCondition(note, params)};
}

QString ParseRowCondition(const QString& note, const StatParams& params)
{
    // One line, also where a value has several, since a clause ends at a line that is a keyword.
    return SplitLines(ExpandConditionExpression(PrepareConditionLines(SplitLines(note).mid(1), params))).join(' ');
}

ColumnDefinition ParseColumnDefinition(const QString& note, const StatParams& params, const QString& defaultAggregate)
{
    // A column without a note gets no statistic, even where the page has a default; the default
    // serves a note whose first line is blank.
    if (note.isEmpty())
        return {};
    const QString aggregateLine = SplitLines(note).value(0);
    return {BuildAggregate(aggregateLine.trimmed().isEmpty() ? defaultAggregate : aggregateLine),
            ParseRowCondition(note, params)};
}

QStringList PrepareConditionLines(QStringList lines, const StatParams& params)
{
    constexpr int CommaAndFlags = 3;
    for (QString& line : lines) {
        // "X,01A0107=1" has its comma at 1, so the text from 4 on, "A0107=1", is kept.
        const qsizetype comma = line.indexOf(',');
        line = SubstituteParameterNames(comma < 0 ? line : line.mid(comma + CommaAndFlags), params);
    }
    return lines;
}

QString BuildAggregate(const QString& aggregateLine)
{
    // The line has fixed columns, in which a Chinese character takes two.
    constexpr int FunctionOffset = 13, FunctionWidth = 5;
    if (aggregateLine.trimmed().isEmpty())
        return {};
    const QString function = DecodeCp936(EncodeCp936(aggregateLine).mid(FunctionOffset, FunctionWidth)).trimmed();
    // Without a comma indexOf gives -1, and the whole line becomes the argument.
    const QString argument = aggregateLine.mid(aggregateLine.indexOf(',') + 1);
    return function + (aggregateLine.startsWith('D') ? "(Distinct " : "(All ") + argument + ')';
}

} // namespace zorvik
