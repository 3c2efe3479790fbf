#include "support/expected_refusals.h"

#include <gtest/gtest.h>

#include <QString>

#include <atomic>
#include <cstring>

namespace zorvik {
namespace {

std::atomic<int> expectedRefusals = 0;
QtMessageHandler previousHandler = nullptr;

void FailOnRefusal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category of the read-only check's refusals, declared with the check in the data library.
    const bool refusal = context.category != nullptr && std::strcmp(context.category, "zorvik.readonly") == 0;
    if (!refusal) {
        if (previousHandler != nullptr)
            previousHandler(type, context, message);
    } else if (expectedRefusals == 0) {
        ADD_FAILURE() << "只读检查拒绝了一条没有预期会被拒绝的语句：" << message.toStdString();
    }
}

} // namespace

ExpectedRefusals::ExpectedRefusals(bool expected) : FExpected(expected)
{
    if (FExpected)
        ++expectedRefusals;
}

ExpectedRefusals::~ExpectedRefusals()
{
    if (FExpected)
        --expectedRefusals;
}

void FailOnUnexpectedRefusals()
{
    previousHandler = qInstallMessageHandler(FailOnRefusal);
}

} // namespace zorvik
