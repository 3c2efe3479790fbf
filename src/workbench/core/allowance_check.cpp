/*
 * Reads each category's total from the cell that the configuration gives for a page, and compares
 * it with a database sum of the items for the same category, unit and page. Pages are taken from 1
 * upwards, and the first difference ends the search.
 */
#include "workbench/core/allowance_check.h"

#include "data/ado_connection.h"
#include "platform/format.h"
#include "sheet/sheet_base.h"
#include "workbench/core/parameter_sheet.h"

#include <cmath>

namespace zorvik {
namespace {

struct Category {
    const char* Name;
    const char* WhenDifferent;
    const char* WhenUnexplained;
};

constexpr Category Categories[] = {
    {"津补贴", "表津补贴说明的数额与测算表中填写的数目不相符。", "表存在津补贴项目,津补贴说明的数额没有维护。"},
    {"其它", "其它项填写不正确，不能保存或上报。", "其它项填写不正确，不能保存或上报。"},
};

/// Amounts count to four decimals, a half going to the even neighbour.
double CurrencyUnits(double amount)
{
    constexpr double UnitsPerOne = 10000;
    // Comparing whole units hides the noise of binary fractions: 0.1 + 0.2 and 0.3 differ as
    // doubles, but both become 3000.
    return std::nearbyint(amount * UnitsPerOne);
}

} // namespace

std::optional<QString> FindAllowanceMismatch(TSheetBase& sheet, TADOConnection& connection, TableSet tables,
                                             const TIniFile& config, int unitId)
{
    for (int page = 1; page <= LastPage(sheet); ++page) {
        const QString name = sheet.GetSheetLabel(page);
        for (const Category& category : Categories) {
            const QStringList position = config.ReadString("system", category.Name + name).split(',');
            // An entry that is not two parts around one comma, such as an empty one, leaves this
            // category unchecked on the page.
            if (position.size() != 2)
                continue;
            const double total = sheet.GetCellNumber(StrToInt(position[0]), StrToInt(position[1]), page);
            const Value items = connection.Scalar("select sum(statsum) from " + tables.Allowances() +
                                                      " where X004=? and statunit=? and X002=?",
                                                  {category.Name, unitId, name});
            // In SQL a sum over no rows is null, which tells items that were never entered from
            // items that add up to another amount.
            if (CurrencyUnits(items.AsFloat()) != CurrencyUnits(total))
                return name + (items.IsNull() ? category.WhenUnexplained : category.WhenDifferent);
        }
    }
    return std::nullopt;
}

} // namespace zorvik
