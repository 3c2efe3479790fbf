#include "framework/session.h"

#include <QHostInfo>
#include <QNetworkInterface>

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
    return FirstOutwardAddress(QHostInfo::fromName(GetHostName()).addresses() + QNetworkInterface::allAddresses());
}

QString FirstOutwardAddress(const QList<QHostAddress>& addresses)
{
    for (const QHostAddress& address : addresses) {
        if (address.protocol() == QAbstractSocket::IPv4Protocol && !address.isLoopback())
            return address.toString();
    }
    return {};
}

} // namespace zorvik
