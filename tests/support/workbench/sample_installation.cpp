/*
 * Writes a sample into the program folder that the base class has already activated and sets the
 * shared StatYear to match. The destructor empties that year before the base class restores the
 * previous folder. Each call to open a database makes a new connection.
 */
#include "support/workbench/sample_installation.h"

#include "sample/sample.h"
#include "workbench/core/program_settings.h"
#include "workbench/core/report_sets.h"

namespace zorvik {

SampleInstallation::SampleInstallation()
{
    WriteSample(Path());
    StatYear = Sample::Year;
}

SampleInstallation::SampleInstallation(int benchmarkUnits)
{
    WriteBenchmarkSample(Path(), benchmarkUnits);
    StatYear = BenchmarkSet::Year;
}

SampleInstallation::~SampleInstallation()
{
    StatYear.clear();
}

std::unique_ptr<TADOConnection> SampleInstallation::OpenSet(const QString& set) const
{
    return std::make_unique<TADOConnection>(BuildConnectionString(ReportSetFolder(set)));
}

std::unique_ptr<TADOConnection> SampleInstallation::OpenMaster() const
{
    return std::make_unique<TADOConnection>(UnitDataConnectionString());
}

} // namespace zorvik
