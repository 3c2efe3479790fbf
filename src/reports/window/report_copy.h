// The report window's copy of a book: some of its pages under new numbers, and the way back for their figures.
#pragma once

#include "spreadsheet/model/address.h"

#include <QList>
#include <QStringList>

#include <optional>

namespace zorvik {

class TSheetBase;

/// Cuts a copy of a book down to the given pages, which become pages 1 to n, and makes every cell writable. Formulas
/// and relations keep their meaning: what they took from a page that is gone, they now hold as a value. Manual
/// calculation is on afterwards.
void CloneSelectedPages(TSheetBase& copy, QList<int> pages);

/// The page of the source book that a page of the copy stands for.
std::optional<int> SourcePageOf(const TSheetBase& copy, int page);

/// Replaces the formulas that describe the pages by their values, and empties the cells that hold an error.
void CleanParameterSheet(TSheetBase& copy);

/// False when the cell's row, column or page has been moved since the copy was made, as far as their definitions and
/// the page's label tell.
bool StandsAsInSource(const TSheetBase& copy, CellAddress cell, const TSheetBase& source, int sourcePage);

/// Writes a page's texts and numbers, the latter rounded down, from B2 on. False, with nothing written, when the two
/// pages differ in size, in the places of their definitions, or have nothing beside their first column.
bool CopyPageToSource(const TSheetBase& copy, int page, TSheetBase& source, int sourcePage);

/// The same for every page that has a source page. Answers the labels of those that were passed over.
QStringList CopyPagesToSource(const TSheetBase& copy, TSheetBase& source);

/// Makes all the cells of a sheet normal.
void MakeSheetWritable(TSheetBase& sheet, int index);

} // namespace zorvik
