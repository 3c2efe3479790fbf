// A report book with statistics definitions over the stand-in personnel database (support/personnel/).
//
// Parameters: "单位", the beginning of a unit code, with a code list ("01" at first), and "月份" ("01").
// Page 1 "人数", data C3:G7, over the people of that unit.
//   Rows: the total (a formula), men, women, men of at least 45 or at most 22, nobody.
//   Columns: people, their pay of that month, all their allowances, those who took course C1, one without a note.
// Page 2 "名单": a query-out cell at B3 lists the names and ages of that unit's people of at most 23.
// Page 3 "工资", data C3:D4. Rows: pay records above 6000, women's pay records of month "02".
//   Columns: records, women's records.
#pragma once

#include "sheet/sheet_base.h"

#include <QString>

namespace zorvik {

/// With the parameters as they are at first. Worked out by hand: unit "01" holds persons 1 to 28.
inline const QString StatisticsPage1 = "28,124600,909,7,0;"
                                       "19,84100,0,5,;"  // the men's numbers add up to 271
                                       "9,40500,909,2,;" // the women's to 135
                                       "5,23200,0,1,;"   // 1, 2, 25, 26 and 28
                                       "0,0,0,0,";
inline const QString StatisticsPage2 = "赵岚,21;赵峰,22;赵晴,23";
inline const QString StatisticsPage3 = "12,4;12,12";

SheetSnapshot StatisticsBook();

/// The texts of a block such as "C3:G7": "a,b;c,d".
QString BlockText(const TSheetBase& sheet, int page, const QString& block);

} // namespace zorvik
