// A log library that appends each record to the file named by ZORVIK_PLUGIN_LOG, and refuses it when it can't.

#include "platform/plugin_api.h"

#include <cstdlib>
#include <fstream>

bool InsertLogRec(void* connection, const char* userId, int operaType, const char* operatorId, const char* content,
                  const char* programName, const char* computerName, int contentKind, int reserved,
                  const char* attachedFile, const char* remark)
{
    const auto text = [](const char* argument) { return argument ? argument : "nil"; };
    std::ofstream log(text(std::getenv("ZORVIK_PLUGIN_LOG")), std::ios::app);
    log << (connection ? "connection" : "nil") << '|' << userId << '|' << operaType << '|' << operatorId << '|'
        << text(content) << '|' << programName << '|' << computerName << '|' << contentKind << '|' << reserved << '|'
        << text(attachedFile) << (attachedFile && !std::ifstream(attachedFile) ? " (missing)" : "") << '|'
        << text(remark) << '\n';
    return log.good();
}
