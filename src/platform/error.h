// The exceptions by which an operation reports that it failed or was given up.
#pragma once

#include <QString>

#include <stdexcept>

namespace zorvik {

/// A failure, with a text fit to show to the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// Ends an operation without a message: the user has cancelled it or has already been told why.
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "操作已取消。"; }
};

inline QString MessageOf(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace zorvik
