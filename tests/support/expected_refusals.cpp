/*
 * Sorts Qt's log messages in a handler: refusals are stored and, when no test expects them, fail
 * the running one, while other messages go to the previous handler. The handler and the
 * ExpectedRefusals objects share a counter and a list under a mutex, as messages can come from
 * several threads.
 */
#include "support/expected_refusals.h"

#include <gtest/gtest.h>

#include <QMutex>

#include <cstring>

namespace zorvik {
namespace {

QMutex mutex;
int expectedRefusals = 0;
QStringList logged;
QtMessageHandler previousHandler = nullptr;

void FailOnRefusal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The category of the read-only check's refusals, declared with the check in the data library.
    if (context.category == nullptr || std::strcmp(context.category, "zorvik.readonly") != 0) {
        if (previousHandler != nullptr)
            previousHandler(type, context, message);
        return;
    }
    const QMutexLocker lock(&mutex);
    logged.append(message);
    if (expectedRefusals == 0)
        ADD_FAILURE() << "只读检查拒绝了一条没有预期会被拒绝的语句：" << message.toStdString();
}

} // namespace

ExpectedRefusals::ExpectedRefusals(bool expected) : FExpected(expected)
{
    const QMutexLocker lock(&mutex);
    // The shared list only grows, so a start index is enough, and objects may overlap.
    FFirst = logged.size();
    if (FExpected)
        ++expectedRefusals;
}

ExpectedRefusals::~ExpectedRefusals()
{
    const QMutexLocker lock(&mutex);
    if (FExpected)
        --expectedRefusals;
}

QStringList ExpectedRefusals::Logged() const
{
    const QMutexLocker lock(&mutex);
    return logged.mid(FFirst);
}

void FailOnUnexpectedRefusals()
{
    previousHandler = qInstallMessageHandler(FailOnRefusal);
}

} // namespace zorvik
