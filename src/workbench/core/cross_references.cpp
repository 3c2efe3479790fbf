/*
 * Finds each 列n行m in a relation, takes the page from the name that stands directly before it, and
 * turns the place in that page's data area into a sheet cell. RewriteCrossReferences then replaces
 * the spans found with calls of CELL.
 */
#include "workbench/core/cross_references.h"

#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"

#include <QRegularExpression>

#include <optional>

namespace zorvik {
namespace {

struct NamedPage {
    int Page;
    qsizetype Length;
};

/// The longest name wins: "表表1" is page "表1" even where there is a page "1".
std::optional<NamedPage> PageNamedAtEnd(TSheetBase& sheet, QStringView text)
{
    std::optional<NamedPage> found;
    for (int page = 1; page <= LastPage(sheet); ++page) {
        const QString name = "表" + sheet.GetSheetLabel(page);
        // Only a longer name replaces the one found, so among equally long names the first page
        // stays.
        if (text.endsWith(name, Qt::CaseInsensitive) && (!found || name.size() > found->Length))
            found = NamedPage{page, name.size()};
    }
    return found;
}

} // namespace

std::vector<CrossReference> FindCrossReferences(TSheetBase& sheet, const QString& relation)
{
    static const QRegularExpression position("列([0-9]+)行([0-9]+)");
    std::vector<CrossReference> references;
    for (const QRegularExpressionMatch& match : position.globalMatch(relation)) {
        // The search for a name starts after the last accepted reference, which keeps spans from
        // overlapping. One that was passed over does not move this start.
        const qsizetype done = references.empty() ? 0 : references.back().End;
        const auto named = PageNamedAtEnd(sheet, QStringView(relation).mid(done, match.capturedStart() - done));
        if (!named)
            continue;
        const PageGeometry geometry = ReadPageGeometry(sheet, named->Page);
        const int col = match.capturedView(1).toInt();
        const int row = match.capturedView(2).toInt();
        // A number too large for an int is read as 0 and so fails the lower bound.
        if (col >= 1 && col <= geometry.ColCount && row >= 1 && row <= geometry.RowCount) {
            // BeginCol and BeginRow lie just before the data: with 2 and 4, 列1行3 is column 3, row
            // 7. The span includes the page's name.
            references.push_back({match.capturedStart() - named->Length,
                                  match.capturedEnd(),
                                  {geometry.BeginCol + col, geometry.BeginRow + row, named->Page}});
        }
    }
    return references;
}

QString RewriteCrossReferences(TSheetBase& sheet, QString relation)
{
    const std::vector<CrossReference> references = FindCrossReferences(sheet, relation);
    // From back to front, since a replacement changes the length of the text and would shift the
    // positions of references after it.
    for (auto reference = references.rbegin(); reference != references.rend(); ++reference) {
        const auto [col, row, page] = reference->Cell;
        // CELL counts pages one higher than the sheet does: column 3, row 7 on page 2 becomes
        // CELL(3,7,3).
        relation.replace(reference->Start, reference->End - reference->Start,
                         QString("CELL(%1,%2,%3)").arg(col).arg(row).arg(page + 1));
    }
    return relation;
}

} // namespace zorvik
