/*
 * Asks a plug-in function for a picture's path, with the texts turned into code page 936 for the
 * call and the answer turned back.
 */
#include "reports/query/media_library.h"

#include "platform/plugin_api.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"

#include <map>

namespace zorvik {

QString GetMediaFilePath(const QString& settingsFile, const QString& values, const QString& kind,
                         const QString& libraryName)
{
    static std::map<QString, PluginLibrary> libraries;
    PluginLibrary& library = libraries[libraryName];
    // A library that did not load is tried again on the next call.
    if (!library.IsLoaded())
        library = PluginLibrary(libraryName);
    const auto find = library.Resolve<decltype(GetOneMediaFilePath)>("GetOneMediaFilePath");
    if (!find)
        return {};
    // The encoded temporaries live until the whole expression ends, so their pointers hold
    // throughout the call.
    return DecodeCp936(
        find(EncodeCp936(settingsFile).constData(), EncodeCp936(values).constData(), EncodeCp936(kind).constData()));
}

} // namespace zorvik
