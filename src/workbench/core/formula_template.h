// The template language of formulas and relations, in which 行n and 列n stand for a page's data rows and columns.
// docs/report-sets.md describes it.
#pragma once

#include <QString>
#include <QStringList>

#include "workbench/core/parameter_sheet.h"

namespace zorvik {

bool HasRowPlaceholder(const QString& text);

// Whether `text` contains neither 行 nor 列.
bool IsPlainExpression(const QString& text);

// Whether a 行n or 列n is left in an instance of a template.
bool HasUnresolvedPlaceholder(const QString& instance);

// Writes out every range such as "行1+…+行9". Throws on a malformed range.
QString ExpandFormulaRanges(const QString& formulaTemplate);

// One instance per data column (row template) or data row (column template).
// A placeholder that points outside the page stays as it is.
QStringList ExpandFormulaTemplate(const PageGeometry& geometry, const QString& formulaTemplate);

} // namespace zorvik
