// What a cell holds or a formula yields: nothing, a text, a number or an error.
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace zorvik {

enum class ValueKind { Empty = 0, Text = 1, Number = 2, Error = 3 };

class CellValue {
public:
    CellValue() = default;
    CellValue(double number);   // infinity and NaN become the error
    CellValue(QString text);    // the empty text becomes the empty value
    static CellValue Failure(); // shown as "#Error"

    ValueKind Kind() const { return FKind; }
    bool IsEmpty() const { return FKind == ValueKind::Empty; }
    bool IsText() const { return FKind == ValueKind::Text; }
    bool IsNumber() const { return FKind == ValueKind::Number; }
    bool IsError() const { return FKind == ValueKind::Error; }

    // The number, or the number that a text spells; otherwise 0.
    double Number() const { return FKind == ValueKind::Text ? SpelledNumber() : FNumber; }
    // The text, a number unformatted (see NumberText), or "#Error".
    QString Text() const;

    bool operator==(const CellValue&) const = default;

private:
    double SpelledNumber() const;

    ValueKind FKind = ValueKind::Empty;
    double FNumber = 0;
    QString FText;
};

// A number to 15 significant digits, which hides binary rounding: 0.1 + 0.2 gives "0.3".
QString NumberText(double number);

// Reads a number as people type it: blanks around it, full-width digits and signs, commas between groups of three
// digits, an exponent or a closing "%".
std::optional<double> ParseTypedNumber(QStringView text);

// Rounds half away from zero as the number reads in decimal: 2.675 to two places is 2.68.
double RoundDecimal(double number, int places);

} // namespace zorvik

Q_DECLARE_TYPEINFO(zorvik::CellValue, Q_RELOCATABLE_TYPE);
