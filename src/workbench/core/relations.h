// Checks the in-page and cross-page relations of any report book. No check changes the book or its current sheet.
#pragma once

#include <QString>
#include <QStringList>

namespace zorvik {

class TSheetBase;

struct CheckResult {
    bool Ok = true;
    // The lines for an error list; each leading tab is one level of depth.
    QStringList Lines;
};

// How a relation that cannot be evaluated is listed.
enum class CheckStyle {
    Workbench,   // followed by " （语法错）"
    ReportWindow // unmarked; a cross-page relation loses its blanks and tabs
};

// The page's name, then its failing relations or "没有错误".
CheckResult CheckPageRelations(TSheetBase& sheet, int page, CheckStyle style = CheckStyle::Workbench);

// The same for every page in turn.
CheckResult CheckAllPageRelations(TSheetBase& sheet, CheckStyle style = CheckStyle::Workbench);

// The failing cross-page relations, or "没有错误".
CheckResult CheckCrossPageRelations(TSheetBase& sheet, CheckStyle style = CheckStyle::Workbench);

} // namespace zorvik
