// A signature control whose certificate is named by ZORVIK_CERTIFICATE: none when that is empty, and a broken token
// when it is "error". Each reset is appended to the file named by ZORVIK_PLUGIN_LOG.

#include "platform/plugin_api.h"

#include <cstdlib>
#include <fstream>
#include <string_view>

namespace {

int useFileToken = 0;

const char* Certificate()
{
    const char* const id = std::getenv("ZORVIK_CERTIFICATE");
    return id ? id : "";
}

} // namespace

int SignXGetUseFileToken()
{
    return useFileToken;
}

void SignXSetUseFileToken(int value)
{
    useFileToken = value != 0;
}

int SignXCertificateCount()
{
    const std::string_view id = Certificate();
    return id == "error" ? -2 : !id.empty();
}

const char* SignXSubjectItem(int number)
{
    return number == 3 ? Certificate() : nullptr;
}

const char* SignXItemByName(const char* name, int* index)
{
    return *index == 0 ? name : nullptr;
}

void SignXReset()
{
    if (const char* log = std::getenv("ZORVIK_PLUGIN_LOG"))
        std::ofstream(log, std::ios::app) << "reset\n";
}
