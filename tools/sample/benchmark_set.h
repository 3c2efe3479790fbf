// The generated report set on which speed is measured.
#pragma once

#include <QString>

namespace zorvik {

/// Writes the master database and the benchmark set into the program folder, and makes that set the current one.
void WriteBenchmarkSet(int units, const QString& password);

} // namespace zorvik
