/*
 * Hands a sheet to entry points of an optional library that are looked up by name at run time, and
 * reads the settings that decide whether the export is offered. Both exports go through
 * CallExport, which opens the library anew each time.
 */
#include "reports/output/sibling_export.h"

#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/plugin_api.h"
#include "platform/plugin_library.h"

namespace zorvik {
namespace {

const QString LibraryName = "LibTAXE.dll";
const QString SettingsName = "System\\NARVTran\\TranConfig.ini";

using SheetExport = decltype(ExportToFERUSSport);

void CallExport(const char* name, std::uintptr_t owner, TCellSheet& sheet)
{
    // The local object spans the call, so the entry pointer is used only while its library object
    // exists.
    const PluginLibrary library(LibraryName);
    if (SheetExport* entry = library.Resolve<SheetExport>(name))
        entry(owner, &sheet);
}

} // namespace

QString ReadTranConfig(const QString& key)
{
    return TIniFile(ProgramPath(SettingsName)).ReadString("SystemConfig", key);
}

bool IsSiblingExportInstalled()
{
    return FileExists(ProgramPath(SettingsName)) && FileExists(ProgramPath(LibraryName));
}

bool IsSiblingExportShown()
{
    // Only the text 1, blanks aside, switches the export on; a missing key reads as empty and
    // leaves it off.
    return IsSiblingExportInstalled() && ReadTranConfig("Show").trimmed() == "1";
}

bool ExportFunctionExists(const QString& name)
{
    return PluginLibrary(LibraryName).Resolve<SheetExport>(name.toUtf8().constData()) != nullptr;
}

void CallExportFERUS(std::uintptr_t owner, TCellSheet& sheet)
{
    CallExport("ExportToFERUSSport", owner, sheet);
}

void CallExportWUZ(std::uintptr_t owner, TCellSheet& sheet)
{
    CallExport("ExportToWUZ2005", owner, sheet);
}

} // namespace zorvik
