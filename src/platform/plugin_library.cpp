#include "platform/plugin_library.h"

#include "platform/paths.h"

#include <QFile>

#include <dlfcn.h>

namespace zorvik {

PluginLibrary::PluginLibrary(const QString& fileName)
{
    if (IsPlainFileName(fileName))
        FHandle.reset(dlopen(QFile::encodeName(ProgramPath(fileName)).constData(), RTLD_NOW | RTLD_LOCAL));
}

void* PluginLibrary::Address(const char* name) const
{
    return FHandle ? dlsym(FHandle.get(), name) : nullptr;
}

void PluginLibrary::Unloader::operator()(void* handle) const
{
    dlclose(handle);
}

} // namespace zorvik
