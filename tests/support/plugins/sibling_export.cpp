// Exports to other statistics systems that append each call to the file named by ZORVIK_PLUGIN_LOG.

#include "platform/plugin_api.h"

#include <cstdlib>
#include <fstream>

namespace {

void Log(const char* name, std::uintptr_t owner, void* sheet)
{
    std::ofstream(std::getenv("ZORVIK_PLUGIN_LOG"), std::ios::app)
        << name << ' ' << owner << ' ' << reinterpret_cast<std::uintptr_t>(sheet) << '\n';
}

} // namespace

void ExportToFERUSSport(std::uintptr_t owner, void* sheet)
{
    Log("FERUS", owner, sheet);
}

void ExportToWUZ2005(std::uintptr_t owner, void* sheet)
{
    Log("WUZ", owner, sheet);
}
