// A media store that keeps its pictures beside its settings file, each named after the record that it belongs to.

#include "platform/plugin_api.h"

#include <string>

const char* GetOneMediaFilePath(const char* settingsFile, const char* values, const char*)
{
    static std::string answer;
    const std::string settings = settingsFile, record = values;
    answer = settings.substr(0, settings.rfind('/') + 1) + record.substr(0, record.find(',')) + ".bmp,1";
    return answer.c_str();
}
