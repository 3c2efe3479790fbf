// Turns a page's formula templates into cell formulas and calculates them.
#pragma once

namespace zorvik {

class TSheetBase;

// Throws, before it changes a cell, when a template is malformed or points outside the page.
void InstallPageFormulas(TSheetBase& sheet, int page);

// Installs and calculates one page; a data cell that cannot be calculated becomes 0.
// A page number outside the book means the current sheet.
void CalculatePageFormulas(TSheetBase& sheet, int page);

} // namespace zorvik
