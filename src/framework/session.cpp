#include "framework/session.h"

#include <QHostInfo>

namespace zorvik {

QString GetHostName()
{
    return QHostInfo::localHostName();
}

QString GetLocalComputerName()
{
    constexpr int MaxLength = 15;
    return GetHostName().section('.', 0, 0).left(MaxLength).toUpper();
}

QString GetLocalIPAddress()
{
    for (const QHostAddress& address : QHostInfo::fromName(GetHostName()).addresses()) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol)
            return address.toString();
    }
    return {};
}

} // namespace zorvik
