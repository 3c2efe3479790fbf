/*
 * Finds a parameter by name; the pointer it returns leads into the caller's vector and is good
 * only while that stays unchanged.
 */
#include "reports/statistics/run_parameters.h"

#include <algorithm>

namespace zorvik {

const TVekStatParam* FindStatParam(const StatParams& params, const QString& name)
{
    const auto found = std::ranges::find_if(
        params, [&](const TVekStatParam& param) { return param.Name.compare(name, Qt::CaseInsensitive) == 0; });
    return found == params.end() ? nullptr : &*found;
}

} // namespace zorvik
