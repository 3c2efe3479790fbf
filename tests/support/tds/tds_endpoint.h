// A SQL Server of the tests' own on loopback, spoken to over TDS 7.4 by the real ODBC driver.
//
// It logs any login in, records every request as it arrived and answers as a server would for what the tests need:
//
//     TdsEndpoint server;
//     server.Answer("select name from A01", TdsAnswer::Rows({"name"}, {{"张三"}}));
//     TADOConnection db(server.ConnectionString("SQLOLEDB.1"));       // or "MSDASQL.1", a DSN-less connection
//     db.Query("select name from A01");
//     EXPECT_EQ(server.Texts(), QStringList{"select name from A01"});
//
// Texts() holds each text that the server ran: a batch as it came, and the statement that sp_executesql,
// sp_prepexec or sp_execute ran, as its parameter held it, also where a text ran "exec sp_executesql @P1, ...". A text
// is run the server's way: comments nest, and its transaction statements (BEGIN, COMMIT, ROLLBACK, SAVE TRANSACTION),
// SET NOCOUNT and SET IMPLICIT_TRANSACTIONS act on the session, with the ENVCHANGEs and error numbers of the real
// server. "select @@TRANCOUNT, @@OPTIONS & 512" answers the session's state, "select <integer>" the number; any other
// text answers what Answer or the script gives it, and otherwise nothing but its DONE. A procedure that the server
// doesn't have is refused as the server refuses it, and so is sp_executesql given a statement that isn't Unicode text.
//
// The server listens on 127.0.0.1 only, on a port that the system picks, and stops with the object.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zorvik {

/// One parameter of a remote procedure call, decoded.
struct TdsParameter {
    /// Empty for a parameter passed by position.
    QString Name;
    /// The TDS type code, such as 0xE7 for NVARCHAR.
    int Type = 0;
    QVariant Value;
    bool Output = false;
};

/// A request as it arrived.
struct TdsRequest {
    enum class Kind { Login, Batch, Call, Transaction, Attention };
    Kind What = Kind::Batch;
    /// The procedure called, by name or by the name of its number; for a transaction request its verb ("BEGIN",
    /// "COMMIT", "ROLLBACK", "SAVE"); for a login the user.
    QString Procedure;
    /// The text that the request ran, if any.
    QString Text;
    std::vector<TdsParameter> Parameters;
};

/// How the server answers one text.
struct TdsAnswer {
    QStringList Columns;
    /// Values may be null, integers, doubles or strings.
    std::vector<QVariantList> Rows;
    /// For a text without a result set: the rows it changed; -1 for a statement that changes none.
    int RowsAffected = -1;
    /// A server's error number and message; 0 for none.
    int ErrorNumber = 0;
    QString ErrorMessage;

    static TdsAnswer Table(QStringList columns, std::vector<QVariantList> rows);
    static TdsAnswer Changed(int rows);
    static TdsAnswer Failure(int number, QString message);
};

class TdsEndpoint {
public:
    /// Answers a text that Answer has not; nullopt for the default.
    using Script = std::function<std::optional<TdsAnswer>(const QString& text)>;

    TdsEndpoint();
    ~TdsEndpoint();
    TdsEndpoint(const TdsEndpoint&) = delete;
    TdsEndpoint& operator=(const TdsEndpoint&) = delete;

    int Port() const;
    /// A connection string of `provider` ("SQLOLEDB.1" or "MSDASQL.1") that reaches this server through FreeTDS.
    QString ConnectionString(const QString& provider) const;

    void Answer(const QString& text, TdsAnswer answer);
    void SetScript(Script script);

    std::vector<TdsRequest> Requests() const;
    /// The texts that the server ran, in order.
    QStringList Texts() const;
    void ClearRequests();

private:
    class Server;
    std::unique_ptr<Server> FServer;
};

} // namespace zorvik
