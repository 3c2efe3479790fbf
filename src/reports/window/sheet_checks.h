// The checks of any report book, listed in an error window. None changes the book's current sheet.
#pragma once

namespace zorvik {

class ErrorWindow;
class TSheetBase;

/// The relations of the current page.
void CheckSheetPage(TSheetBase& sheet, ErrorWindow& errors, bool clearFirst);
void CheckSheetAllPages(TSheetBase& sheet, ErrorWindow& errors);
void CheckSheetCrossTable(TSheetBase& sheet, ErrorWindow& errors);

/// Makes the current page black on white, and its data area black on blue.
void ColourDataArea(TSheetBase& sheet);

} // namespace zorvik
