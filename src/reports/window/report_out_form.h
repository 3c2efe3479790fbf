// The window in which statistics are computed on a copy of the book.
#pragma once

#include "reports/statistics/run_parameters.h"

namespace zorvik {

void ShowStatisticsReport(const TCellPageParamRec& rec, const StatParams& params);

} // namespace zorvik
