// Keeps the results of a book's formulas up to date. Writes only mark formulas; Update calculates them.
#pragma once

#include "spreadsheet/formula/dependency_graph.h"
#include "spreadsheet/formula/evaluator.h"
#include "spreadsheet/formula/function_info.h"
#include "spreadsheet/model/workbook.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace zorvik {

class Calculator : private EvaluationContext {
public:
    explicit Calculator(Workbook& book) : FBook(book) {}

    // Remembers what it has compiled: the same texts come again for every unit.
    FormulaPtr Compile(const QString& text);
    QString Problem(const Formula& formula) const;

    void Register(const FunctionInfo& info, CustomFunction function);
    QList<FunctionInfo> Functions() const;

    // To be told after the book has changed.
    void ValueWritten(CellAddress at, bool changed);
    void FormulaWritten(CellAddress at);
    void BookReplaced(bool resultsAreStale);

    bool IsManual() const { return FManual; }
    void SetManual(bool manual) { FManual = manual; }
    bool IsCalculating() const { return FCalculating; }

    void Update();
    void Recalculate(std::optional<int> sheet); // every sheet when none is given
    CellValue Evaluate(const Formula& formula, CellAddress at);
    // Before a cell is handed out: to a custom function, which then depends on it, or to anyone else.
    void PrepareToRead(CellAddress at);

private:
    struct Custom {
        FunctionInfo Info;
        CustomFunction Run;
    };

    CellValue Read(CellAddress at) override;
    CellValue ReadComputed(CellAddress at) override;
    void ReadRange(const Reference& range, const std::function<void(const CellValue&)>& visit) override;
    CellValue CallCustom(const QString& name, CellAddress at, QList<CellValue> arguments) override;
    bool IsWaiting() const override { return !FAwaited.empty(); }

    const Custom* FindCustom(const QString& name) const;
    DependencyGraph& Graph();
    bool IsInCycle(CellAddress at, const Cell& cell);
    void CalculateStale(std::optional<int> sheet);
    void Calculate(int node);

    Workbook& FBook;
    QHash<QString, FormulaPtr> FCompiled;
    QList<Custom> FCustoms;
    std::optional<DependencyGraph> FGraph; // built when first needed, so that loading a snapshot costs nothing
    bool FAllStale = false;                // only while there is no graph
    bool FManual = false;
    bool FCalculating = false;
    int FRunning = DependencyGraph::None;
    std::vector<int> FAwaited; // stale nodes that the running formula has read
    std::vector<int> FAgenda;  // an explicit stack: chains are too long for recursion
};

} // namespace zorvik
