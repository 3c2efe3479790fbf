// A formula's text together with the program compiled from it. The language is described in docs/formulas.md.
#pragma once

#include "spreadsheet/model/address.h"
#include "spreadsheet/model/value.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zorvik {

constexpr int OwnSheet = -1;
constexpr QStringView LostReferenceText = u"#REF!"; // stands where a reference to deleted cells was

struct Reference {
    int Sheet = OwnSheet;
    Block Area;

    Reference From(int sheet) const { return {Sheet == OwnSheet ? sheet : Sheet, Area}; }
    bool operator==(const Reference&) const = default;
};

// Gives the new place of referenced cells, or nothing when they are gone.
using ReferenceMap = std::function<std::optional<Reference>(const Reference&)>;

// A reference as it stands in the text: in A1 form, or with a sheet as a call of CELL with constant arguments.
struct Mention {
    Reference Target;
    int Start = 0;
    int Length = 0;
    bool IsRange = false;
    bool FixedCol1 = false; // marked with "$"
    bool FixedRow1 = false;
    bool FixedCol2 = false;
    bool FixedRow2 = false;
};

enum class OpCode {
    Constant,   // pushes Constants[Index]
    Reference,  // pushes Mentions[Index]
    Builtin,    // replaces Count arguments by the result of built-in function Index
    Custom,     // the same for the function named Constants[Index]
    CellLookup, // CELL with computed arguments
    JumpUnless, // pops a condition and goes to Index when it is false; on an error, leaves it and goes to Count
    Jump,
    Negate,
    Add,
    Subtract,
    Multiply,
    Divide,
    Power,
    Join,
    Equal,
    NotEqual,
    Less,
    LessOrEqual,
    Greater,
    GreaterOrEqual,
};

struct Instruction {
    OpCode Code = OpCode::Constant;
    int Index = 0;
    int Count = 0;
};

class Formula {
public:
    // Never fails: a text that cannot be read gives a formula with a Problem.
    static std::shared_ptr<const Formula> Parse(const QString& text);

    QString Text;
    QString Problem;
    std::vector<Instruction> Program; // in postfix order
    std::vector<CellValue> Constants;
    std::vector<Mention> Mentions; // in the order of the text
    bool IsDynamic = false;        // it may read cells that it does not mention
};

using FormulaPtr = std::shared_ptr<const Formula>;

// The formula as it reads when copied that far: references move, except their parts marked with "$".
FormulaPtr ShiftFormula(const FormulaPtr& formula, int cols, int rows);
// The formula of a cell on that sheet after the cells it refers to have moved. The same object when nothing changes.
FormulaPtr RemapFormula(const FormulaPtr& formula, int sheet, const ReferenceMap& map);

} // namespace zorvik
