// What nearly every test needs: GoogleTest, readable Qt values in its failures, and the common stand-ins.
#pragma once

#include "platform/error.h"
#include "support/scripted_prompts.h"
#include "support/temp_program_folder.h"

#include <QString>
#include <QVariant>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QVariant& value, std::ostream* out)
{
    *out << (value.isNull() ? "null" : value.toString().toStdString());
}

namespace zorvik {

/// The text of the Error that the operation throws; empty when it throws none.
inline QString ErrorOf(const std::function<void()>& operation)
{
    try {
        operation();
    } catch (const Error& error) {
        return MessageOf(error);
    }
    return {};
}

/// Matches a QString that contains the text.
inline auto HasText(const QString& text)
{
    return testing::ResultOf([](const QString& actual) { return actual.toStdString(); },
                             testing::HasSubstr(text.toStdString()));
}

} // namespace zorvik
