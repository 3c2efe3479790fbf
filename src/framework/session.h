// The process-wide values of the framework's login, and the facts about this machine that its log records.
#pragma once

#include <QList>
#include <QString>

class QHostAddress;

namespace zorvik {

class TADOConnection;
class TVEKLoginDlg;

/// The connection of the framework session; null until a login. Not owned.
inline TADOConnection* SessionConnection = nullptr;
/// The login object whose login is current; null until a login. Not owned.
inline TVEKLoginDlg* ActiveLoginDlg = nullptr;
/// The certificate login's temporary table, once it exists.
inline QString CaTempTableName;

QString GetHostName();
/// The host name as Windows networks know it: up to its first dot, in upper case, at most 15 characters.
QString GetLocalComputerName();
/// The address that the host name resolves to, or else that of a network interface; empty when there is none.
QString GetLocalIPAddress();
/// The first IPv4 address that is no loopback address. Many systems resolve their own name to 127.0.1.1, which would
/// make every computer the one that an account is bound to.
QString FirstOutwardAddress(const QList<QHostAddress>& addresses);

} // namespace zorvik
