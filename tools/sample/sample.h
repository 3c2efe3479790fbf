// Writes program folders to try, test and measure the program with, from the sources in sample/.
#pragma once

#include <QString>

namespace zorvik {

/// The sample installation. The folder must be missing or empty; it is filled completely or not at all.
void WriteSample(const QString& folder);
/// A step of its own, since LibreOffice takes seconds over it; does nothing where that is not installed.
void AddSampleWordTemplates(const QString& folder);

namespace BenchmarkSet {
inline const QString Name = "基准测试";
inline const QString Year = "2026";
constexpr int Pages = 12;
constexpr int Rows = 30;
constexpr int Columns = 12;
constexpr int ChildrenPerUnit = 10;

constexpr int ParentOf(int unit)
{
    return unit == 1 ? 0 : (unit - 2) / ChildrenPerUnit + 1;
}
} // namespace BenchmarkSet

/// An installation whose one report set is the benchmark set, with units 1 to `units`. On every page row 1 and
/// column 1 are totals, and a parent holds the sums of its children.
void WriteBenchmarkSample(const QString& folder, int units);

} // namespace zorvik
