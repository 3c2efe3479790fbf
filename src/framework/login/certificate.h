// Reading the user's certificate through the signature control.
#pragma once

#include "platform/plugin_library.h"

#include <QString>

#include <memory>
#include <optional>

namespace zorvik {

class TVekConnection;

inline const QString SignatureControlFileName = "QOSIGNX.OCX";

/// The signature control, a plug-in library. A call whose entry point it lacks is an Error.
class TSignX {
public:
    /// Null when the control is not installed.
    static std::unique_ptr<TSignX> Load();

    int UseFileToken() const;
    void SetUseFileToken(int value);
    /// Above 0 when a certificate is present, negative on an error.
    int CertificateCount() const;
    QString SubjectItem(int number) const;
    QString ItemByName(const QString& name) const;
    void Reset();

private:
    template <typename Function>
    Function& Entry(const char* name) const;

    PluginLibrary FLibrary{SignatureControlFileName};
};

/// Which items of a certificate hold its id and its second item.
struct TCAConfigInfo {
    QString Section;
    QString Name;
    QString UserSection;
    QString UserName;
};

struct TCAInfo {
    QString ID;
    QString SecondItem;
};

/// Nothing when the database has no such configuration; an error is shown.
std::optional<TCAConfigInfo> ReadCAConfig(TVekConnection* connection);

/// Without a connection object it uses the session's connection. A missing certificate and errors are shown.
std::optional<TCAInfo> ReadCertificate(TSignX* signX, bool reset, TVekConnection* connection);

} // namespace zorvik
