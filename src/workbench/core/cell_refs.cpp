#include "workbench/core/cell_refs.h"

#include "platform/error.h"
#include "spreadsheet/model/address.h"

#include <QRegularExpression>
#include <QStringList>

namespace zorvik {

QString ColumnLetters(int column)
{
    return ColumnName(column);
}

bool IsCellRef(const QString& token)
{
    static const QRegularExpression reference(R"(\A[A-Za-z]+[0-9]+\z)");
    return reference.match(token).hasMatch();
}

CellRef ParseCellRef(const QString& reference)
{
    const std::optional<CellPos> cell = ParseCellName(reference.trimmed());
    if (!cell)
        throw Error("“" + reference + "”不是有效的单元格位置。");
    return {cell->Col, cell->Row};
}

QString ExtractCellRefs(const QString& expression)
{
    // Quoted texts and numbers are tokens too, so that neither "A1" in quotes nor the E5 of 1E5 is taken for a cell.
    static const QRegularExpression token(R"("[^"]*"|'[^']*'|[0-9][0-9.]*(?:[Ee][+-]?[0-9]+)?|[A-Za-z_][A-Za-z0-9_]*)");
    QStringList references;
    for (const QRegularExpressionMatch& match : token.globalMatch(expression)) {
        if (IsCellRef(match.captured()))
            references << match.captured();
    }
    return references.join(',');
}

} // namespace zorvik
