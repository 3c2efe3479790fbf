// A fresh sample installation as the program folder of one test or benchmark.
#pragma once

#include "data/ado_connection.h"
#include "support/temp_program_folder.h"

#include <memory>

namespace zorvik {

namespace Sample {
inline const QString Year = "2026";
/// Pages 人员, 工资, 变动 and 离退休, whose data start at C7; every unit. It is the current set.
inline const QString WageSet = "工资统计年报";
/// Pages 绩效 and 岗位; units 1, 2, 3, 6, 7 and 9. Its database is masked.
inline const QString MeritSet = "绩效工资年报";
/// 白沙岭县 (code 104) and its two units, for the wage set.
inline const QString SubordinateFile = "2026_104_白沙岭县.exd";
/// It holds the set below, with the pages 培训 and 经费.
inline const QString Package = "培训情况年报.EXR";
inline const QString PackageSet = "培训情况年报";

// City (1) > Direct (2): 5, 6, 7; County (3): 8, 9, 10; District (4): 11, 12.
constexpr int City = 1, Direct = 2, County = 3, District = 4, Bureau = 5, School = 6, Hospital = 7;
} // namespace Sample

/// The year is already chosen while it lives.
class SampleInstallation : public TempProgramFolder {
public:
    SampleInstallation();
    /// With the benchmark set of that many units instead.
    explicit SampleInstallation(int benchmarkUnits);
    ~SampleInstallation();

    /// A connection of the test's own, unmasking the database when needed. This must be the active program folder.
    std::unique_ptr<TADOConnection> OpenSet(const QString& set = Sample::WageSet) const;
    std::unique_ptr<TADOConnection> OpenMaster() const;
};

} // namespace zorvik
