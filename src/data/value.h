// One database value: null, a Boolean, a number, a text, a moment in time or bytes.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include <concepts>
#include <variant>
#include <vector>

namespace zorvik {

class Value {
public:
    enum class Kind { Null, Boolean, Integer, Float, Text, DateTime, Bytes };

    Value() = default;
    Value(std::nullptr_t) {}
    template <std::same_as<bool> B>
    Value(B value) : FData(value)
    {
    }
    template <std::integral I>
    requires(!std::same_as<I, bool>) Value(I value) : FData(static_cast<qint64>(value)) {}
    Value(double value) : FData(value) {}
    /// Any QString is a text, the empty and the default-constructed one too.
    Value(QString value) : FData(std::move(value)) {}
    Value(const char* utf8) : FData(QString::fromUtf8(utf8)) {}
    Value(QDateTime value) : FData(std::move(value)) {}
    Value(QByteArray value) : FData(std::move(value)) {}
    static Value FromVariant(const QVariant& variant);

    Kind GetKind() const { return static_cast<Kind>(FData.index()); }
    bool IsNull() const { return GetKind() == Kind::Null; }

    // Null reads as empty, 0 or false, and so does a blank text. A value that has no such reading throws Error.
    QString AsString() const;
    QString AsTrimmed() const { return AsString().trimmed(); }
    int AsInteger() const;
    qint64 AsLargeInt() const;
    double AsFloat() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;
    QByteArray AsBytes() const;
    /// Null gives the invalid QVariant.
    QVariant AsVariant() const;

    /// Same kind and same content.
    bool operator==(const Value&) const = default;

private:
    std::variant<std::monostate, bool, qint64, double, QString, QDateTime, QByteArray> FData;
};

using Values = std::vector<Value>;

} // namespace zorvik
