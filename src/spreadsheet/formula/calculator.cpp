/*
 * Compiles formulas, tracks which results are out of date and recalculates them on demand. Writes
 * to the book arrive through ValueWritten, FormulaWritten and BookReplaced, which mark nodes in a
 * lazily built DependencyGraph. Update and Recalculate then take the stale nodes one by one
 * through Calculate. A running formula reads cells back through the EvaluationContext methods,
 * which share FRunning, FAwaited and the node states with Calculate to discover missing inputs and
 * cycles.
 */
#include "spreadsheet/formula/calculator.h"

#include "spreadsheet/formula/builtins.h"

#include <QScopedValueRollback>

#include <algorithm>
#include <exception>

namespace zorvik {

namespace {

constexpr int MaxCompiled = 30000;

using Node = DependencyGraph::Node;
using State = DependencyGraph::State;

} // namespace

FormulaPtr Calculator::Compile(const QString& text)
{
    // The cache is emptied as a whole when full, and before the lookup, because clearing
    // afterwards would leave the reference below dangling.
    if (FCompiled.size() >= MaxCompiled)
        FCompiled.clear();
    FormulaPtr& formula = FCompiled[text];
    if (!formula)
        formula = Formula::Parse(text);
    return formula;
}

// For a dynamic formula the answer depends on what is registered at the moment, so it is worked
// out on each call rather than taken from the parser.
QString Calculator::Problem(const Formula& formula) const
{
    if (!formula.IsDynamic)
        return formula.Problem;
    for (const Instruction& instruction : formula.Program) {
        if (instruction.Code == OpCode::Custom && !FindCustom(formula.Constants[instruction.Index].Text()))
            return QStringLiteral("未知的函数“%1”").arg(formula.Constants[instruction.Index].Text());
    }
    return {};
}

// The pointer leads into FCustoms and does not survive a call to Register.
const Calculator::Custom* Calculator::FindCustom(const QString& name) const
{
    for (const Custom& custom : FCustoms) {
        if (custom.Info.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &custom;
    }
    return nullptr;
}

void Calculator::Register(const FunctionInfo& info, CustomFunction function)
{
    FCustoms.removeIf([&](const Custom& old) { return old.Info.Name.compare(info.Name, Qt::CaseInsensitive) == 0; });
    FCustoms.append({info, std::move(function)});
}

QList<FunctionInfo> Calculator::Functions() const
{
    QList<FunctionInfo> infos = DescribeBuiltins();
    for (const Custom& custom : FCustoms)
        infos.append(custom.Info);
    return infos;
}

DependencyGraph& Calculator::Graph()
{
    // A new graph takes its nodes from the book as current. FAllStale hands over its meaning here:
    // every formula is marked once, and from then on the node states tell what is stale.
    if (!FGraph) {
        // What a dynamic formula reads is only learnt by running it.
        FGraph.emplace(FBook).MarkWhere([this](const Node& node) { return FAllStale || node.Calculation->IsDynamic; });
        FAllStale = false;
    }
    return *FGraph;
}

void Calculator::ValueWritten(CellAddress at, bool changed)
{
    const bool overFormula = std::as_const(FBook).CellAt(at).HasFormula();
    // While everything is stale without a graph, marking dependents would add nothing. A value
    // written over a formula needs the graph all the same, because that one node has to become
    // current.
    if (changed && (overFormula || !FAllStale))
        Graph().MarkDependents(at);
    // Comes after the marking, which may reach this very cell through a cycle and would otherwise
    // leave it stale and the written value overwritten.
    if (overFormula)
        Graph().MarkCurrent(Graph().Find(at));
}

void Calculator::FormulaWritten(CellAddress at)
{
    // With everything stale there is no graph to correct; the one built later reads the formula
    // from the book.
    if (!FAllStale)
        Graph().SetFormula(at, std::as_const(FBook).CellAt(at).Calculation);
}

void Calculator::BookReplaced(bool resultsAreStale)
{
    FGraph.reset();
    FAllStale = resultsAreStale;
}

void Calculator::Update()
{
    if (!FManual && !FCalculating && (FAllStale || (FGraph && FGraph->HasStale())))
        CalculateStale(std::nullopt);
}

void Calculator::Recalculate(std::optional<int> sheet)
{
    if (FCalculating)
        return;
    Graph().MarkWhere([sheet](const Node& node) { return !sheet || node.At.Sheet == *sheet; });
    // In automatic mode dependents on other sheets were marked as well and are brought up to date
    // at once. In manual mode only the given sheet is calculated, with whatever stale cells it
    // reads elsewhere.
    CalculateStale(FManual ? sheet : std::nullopt);
}

void Calculator::CalculateStale(std::optional<int> sheet)
{
    const QScopedValueRollback calculating(FCalculating, true);
    DependencyGraph& graph = Graph();
    for (const int node : graph.ListStale()) {
        if (!sheet || graph[node].At.Sheet == *sheet)
            Calculate(node);
    }
    graph.ForgetCurrent();
}

// A formula that reads stale cells waits on the agenda beneath them and is run again afterwards. The waiting ones are
// thus the chain that led here, and reading one of them is a cycle.
void Calculator::Calculate(int first)
{
    const QScopedValueRollback running(FRunning);
    for (FAgenda.assign(1, first); !FAgenda.empty();) {
        FRunning = FAgenda.back();
        Node& node = (*FGraph)[FRunning];
        // Finished nodes leave here on the next pass. A node may also stand on the agenda twice,
        // when two formulas wait for it, and the second entry is dropped unrun.
        if (node.Status == State::Current) {
            FAgenda.pop_back();
            continue;
        }
        // Set before the run, so that a formula reading its way back to this cell finds it in this
        // state and gets a failure instead of waiting for ever.
        node.Status = State::Calculating;
        const bool readable = Problem(*node.Calculation).isEmpty();
        const CellValue result = readable ? RunFormula(*node.Calculation, node.At, *this) : CellValue::Failure();
        if (IsWaiting()) {
            // Reversed so that the first cell awaited is on top: A1 waiting for B1 and C1 turns
            // the agenda [A1] into [A1, C1, B1]. A1 is run again once both are done.
            FAgenda.insert(FAgenda.end(), FAwaited.rbegin(), FAwaited.rend());
            FAwaited.clear();
            continue;
        }
        node.Status = State::Current;
        // Writes straight into the cells without going through ValueWritten; the dependents were
        // already marked together with this node.
        if (std::as_const(FBook).CellAt(node.At).Content != result)
            FBook.Sheets[node.At.Sheet].Cells.SetValue(node.At.Pos(), result);
    }
}

CellValue Calculator::Evaluate(const Formula& formula, CellAddress at)
{
    Update();
    return RunFormula(formula, at, *this);
}

void Calculator::PrepareToRead(CellAddress at)
{
    if (FRunning == DependencyGraph::None)
        Update();
    else if (at != (*FGraph)[FRunning].At)
        ReadComputed(at);
}

// Also notes a stale cell as awaited.
bool Calculator::IsInCycle(CellAddress at, const Cell& cell)
{
    if (FRunning == DependencyGraph::None || !cell.HasFormula())
        return false;
    const int node = FGraph->Find(at);
    if ((*FGraph)[node].Status == State::Stale)
        FAwaited.push_back(node);
    return (*FGraph)[node].Status == State::Calculating;
}

CellValue Calculator::Read(CellAddress at)
{
    const Cell& cell = std::as_const(FBook).CellAt(at);
    // A stale cell yields its old content here, which does no harm because Calculate discards the
    // result while IsWaiting is true.
    return !FBook.HasSheet(at.Sheet) || IsInCycle(at, cell) ? CellValue::Failure() : cell.Content;
}

CellValue Calculator::ReadComputed(CellAddress at)
{
    // Recorded on each run, since a dynamic formula may read different cells from one time to the
    // next.
    if (FRunning != DependencyGraph::None && FBook.Has(at))
        FGraph->AddComputed(FRunning, at);
    return Read(at);
}

void Calculator::ReadRange(const Reference& range, const std::function<void(const CellValue&)>& visit)
{
    FBook.SheetAt(range.Sheet).Cells.ForEach(range.Area, [&](CellPos pos, const Cell& cell) {
        if (IsInCycle({pos.Col, pos.Row, range.Sheet}, cell))
            visit(CellValue::Failure());
        else if (!cell.Content.IsEmpty())
            visit(cell.Content);
    });
}

CellValue Calculator::CallCustom(const QString& name, CellAddress at, QList<CellValue> arguments)
{
    // The name must be registered, which Calculate has made sure of through Problem.
    const Custom custom = *FindCustom(name); // a copy, should the function register others
    try {
        return custom.Run({custom.Info, at, std::move(arguments)});
    } catch (const std::exception&) {
        return CellValue::Failure();
    }
}

} // namespace zorvik
