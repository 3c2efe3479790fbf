// A detail viewer that hands each call to a function of the test, which keeps the library loaded meanwhile.

#include "platform/plugin_api.h"

#include <functional>

extern "C" {
std::function<decltype(DataPreview)> DataPreviewHook;
}

int DataPreview(std::uintptr_t owner, void* connection, const char* sql, TDataStyleRec style)
{
    return DataPreviewHook(owner, connection, sql, style);
}
