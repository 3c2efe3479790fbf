/*
 * Turns a template with placeholders into one formula for each line of the data area. 行n fixes a
 * row and is repeated over the columns; 列n fixes a column and is repeated over the rows. Ranges
 * with an ellipsis are written out first, then the text is cut at its placeholders, and each
 * instance is joined from the pieces and cell names. When both kinds occur, rows decide and the
 * column placeholders stay as text, which HasUnresolvedPlaceholder can detect.
 */
#include "workbench/core/formula_template.h"

#include "platform/error.h"
#include "workbench/core/cell_refs.h"

#include <QRegularExpression>

#include <vector>

namespace zorvik {
namespace {

constexpr QChar RowKind = u'行';
constexpr QChar ColumnKind = u'列';
constexpr QChar Ellipsis = u'…';
constexpr int LongestRange = 10000;

const QRegularExpression& Placeholder()
{
    static const QRegularExpression placeholder("([行列])(-?[0-9]+)");
    return placeholder;
}

QChar KindOf(const QString& formulaTemplate)
{
    return HasRowPlaceholder(formulaTemplate) ? RowKind : ColumnKind;
}

/// A template cut at its placeholders: Texts has one more entry than Numbers.
struct Pieces {
    QStringList Texts;
    std::vector<int> Numbers;
};

// "行1+行2" gives the texts "", "+" and "" with the numbers 1 and 2.
Pieces CutAtPlaceholders(const QString& text, QChar kind, int lowest, int highest)
{
    Pieces pieces;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : Placeholder().globalMatch(text)) {
        bool valid = false;
        const int number = match.capturedView(2).toInt(&valid);
        // A placeholder passed over here does not move `done`, so it remains, as written, in the
        // next text.
        if (match.capturedView(1) != kind || !valid || number < lowest || number > highest)
            continue;
        pieces.Texts << text.mid(done, match.capturedStart() - done);
        pieces.Numbers.push_back(number);
        done = match.capturedEnd();
    }
    pieces.Texts << text.mid(done);
    return pieces;
}

} // namespace

bool HasRowPlaceholder(const QString& text)
{
    return text.contains(RowKind);
}

bool IsPlainExpression(const QString& text)
{
    return !text.contains(RowKind) && !text.contains(ColumnKind);
}

bool HasUnresolvedPlaceholder(const QString& instance)
{
    return !IsPlainExpression(instance) && instance.contains(Placeholder());
}

QString ExpandFormulaRanges(const QString& formulaTemplate)
{
    // At most nine digits keep last - first within an int: the widest case, 999999999 -
    // (-999999999), is 1999999998.
    static const QRegularExpression opening(R"([行列](-?[0-9]{1,9})([^0-9])\z)");
    static const QRegularExpression closing(R"(\A([^0-9])[行列](-?[0-9]{1,9})(?![0-9]))");
    const QChar kind = KindOf(formulaTemplate);
    const QStringList parts = formulaTemplate.split(Ellipsis);
    QString text = parts.first();
    for (const QString& after : parts.mid(1)) {
        // Matched against the text expanded so far, so ranges can be chained: in 行1+…+行3+…+行6 the
        // second one starts from the 行3+ just added.
        const QRegularExpressionMatch from = opening.match(text);
        const QRegularExpressionMatch to = closing.match(after);
        const int first = from.captured(1).toInt();
        const int last = to.captured(2).toInt();
        // The sign before the ellipsis must be the one after it, since it is repeated between all
        // the numbers.
        if (!from.hasMatch() || from.captured(2) != to.captured(1) || last - first > LongestRange)
            throw Error("“" + formulaTemplate + "”中的省略写法不正确，应写成“行1+…+行9”的形式。");
        // For 行1+…+行4 this adds 行2+行3+ to 行1+.
        for (int number = first + 1; number < last; ++number)
            text += kind + QString::number(number) + to.captured(1);
        // The leading sign is dropped because the text already ends with one.
        text += after.mid(1);
    }
    return text;
}

QStringList ExpandFormulaTemplate(const PageGeometry& geometry, const QString& formulaTemplate)
{
    const QString text = ExpandFormulaRanges(formulaTemplate);
    const bool ofRows = HasRowPlaceholder(text);
    // Zero and negative numbers reach the lines before the data, as far as the sheet's first: with
    // BeginRow 4 the lowest is -3, which is row 1.
    const Pieces pieces = ofRows ? CutAtPlaceholders(text, RowKind, 1 - geometry.BeginRow, geometry.RowCount)
                                 : CutAtPlaceholders(text, ColumnKind, 1 - geometry.BeginCol, geometry.ColCount);
    QStringList instances;
    // With BeginCol 2 and BeginRow 4, 行1+行2 becomes C5+C6 for the first column and D5+D6 for the
    // next. A template without placeholders is repeated unchanged for each row.
    for (int line = 1; line <= (ofRows ? geometry.ColCount : geometry.RowCount); ++line) {
        QString instance = pieces.Texts.first();
        qsizetype nextText = 1;
        for (const int number : pieces.Numbers) {
            instance += ColumnLetters(geometry.BeginCol + (ofRows ? line : number));
            instance += QString::number(geometry.BeginRow + (ofRows ? number : line));
            instance += pieces.Texts[nextText++];
        }
        instances << instance;
    }
    return instances;
}

} // namespace zorvik
