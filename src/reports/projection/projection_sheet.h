// A report page turned into the list of a row projection: its column headings stay, its row labels make way for the
// unit and the row's title.
#pragma once

#include "workbench/core/parameter_sheet.h"

#include <QString>

namespace zorvik {

class TCellSheet;
class TSheetBase;

/// Opens a report book and leaves the page alone in it, as sheet 0, with the year in its date markers.
PageGeometry OpenSinglePage(TSheetBase& sheet, const QString& bookPath, int page, const QString& year);

/// The label cells of a data row of that page, joined by "|".
QString ProjectedRowTitle(const TSheetBase& sheet, const PageGeometry& page, int rowNo);

/// Makes the five label columns and leaves one empty data row, whose number it answers.
int ShapeProjectionSheet(TCellSheet& sheet, const PageGeometry& page);

/// Lines, colours and type for the filled rows; the first sheet's begin at `firstRow`.
void DressProjectionRows(TSheetBase& sheet, int firstRow, int recordCount);

} // namespace zorvik
