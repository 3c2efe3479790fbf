/*
 * Turns the text values of a set's configuration into page numbers, lists and cell positions. Page
 * names are resolved against the labels of the book that is in the sheet at that moment, so a page
 * order holds for that book alone. Names and positions that cannot be used are dropped rather than
 * reported.
 */
#include "workbench/core/set_config.h"

#include "platform/comma_text.h"
#include "platform/format.h"
#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"
#include "workbench/core/report_sets.h"

#include <algorithm>

namespace zorvik {
namespace {

std::vector<int> WithOmittedPages(std::vector<int> pages, TSheetBase& sheet)
{
    for (int page = 1; page <= LastPage(sheet); ++page) {
        if (std::ranges::find(pages, page) == pages.end())
            pages.push_back(page);
    }
    return pages;
}

} // namespace

TIniFile SetConfigIni(const QString& setName)
{
    return TIniFile(ReportSetFile(setName, SetFile::Config));
}

std::vector<int> ListedPageOrder(const TIniFile& config, TSheetBase& sheet)
{
    const QString names = config.ReadString("system", "sort");
    if (names.trimmed().isEmpty())
        return WithOmittedPages({}, sheet);
    std::vector<int> pages;
    for (const QString& name : names.split(',', Qt::SkipEmptyParts)) {
        // Tries the name as written and without its outer blanks, and takes the higher index: in
        // "A, B" the second name also finds a page labelled "B". A name listed twice yields its
        // page twice.
        const int page = std::max(sheet.IndexOfSheetLabel(name), sheet.IndexOfSheetLabel(name.trimmed()));
        if (page > ParameterSheet)
            pages.push_back(page);
    }
    return pages;
}

std::vector<int> CompletePageOrder(const TIniFile& config, TSheetBase& sheet)
{
    return WithOmittedPages(ListedPageOrder(config, sheet), sheet);
}

QStringList ReadPickList(const TIniFile& config, const QString& key)
{
    return FromCommaText(config.ReadString("system", key));
}

std::optional<CellRef> ReadYearCell(const TIniFile& config, const QString& key)
{
    const QString position = config.ReadString("year", key);
    // The value is written row first, while CellRef takes the column first: "5,3" becomes column
    // 3, row 5.
    const std::optional<int> row = ParseInteger(position.section(',', 0, 0));
    const std::optional<int> col = ParseInteger(position.section(',', 1));
    if (!row || !col)
        return std::nullopt;
    return CellRef{*col, *row};
}

} // namespace zorvik
