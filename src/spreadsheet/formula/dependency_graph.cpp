/*
 * Stores one node per formula cell and, for each sheet, an index of watches that tells which nodes
 * read a given cell. Changing a cell marks its readers stale, and Spread carries the marks on
 * through their own readers by way of FFrontier. Replaced formulas leave void watches behind,
 * recognised by an outdated Generation. Rounds keep marking from walking the same chain twice, so
 * whoever makes nodes current must see to it that a new round begins.
 */
#include "spreadsheet/formula/dependency_graph.h"

#include <algorithm>
#include <tuple>

namespace zorvik {

DependencyGraph::DependencyGraph(const Workbook& book) : FSheets(book.Sheets.size())
{
    for (int sheet = 0; sheet < book.SheetCount(); ++sheet)
        FSheets[sheet].Bounds = book.Sheets[sheet].Bounds();

    for (int sheet = 0; sheet < book.SheetCount(); ++sheet) {
        if (!book.Sheets[sheet].Cells.HasFormulas())
            continue;
        book.Sheets[sheet].Cells.ForEach(FSheets[sheet].Bounds, [&](CellPos pos, const Cell& cell) {
            if (cell.HasFormula())
                FNodes[Add({pos.Col, pos.Row, sheet})].Calculation = cell.Calculation;
        });
    }
    RebuildWatches();
}

int DependencyGraph::Find(CellAddress at) const
{
    const auto& rows = FSheets[at.Sheet].Rows;
    if (at.Row >= std::ssize(rows))
        return None;
    // Node ids are never negative, so the pair (column, 0) sorts no later than the real entry of
    // that column.
    const auto found = std::ranges::lower_bound(rows[at.Row], std::pair(at.Col, 0));
    return found != rows[at.Row].end() && found->first == at.Col ? found->second : None;
}

// The cell must not have a node yet. The id is the index in FNodes, and nodes are never removed,
// so ids stay valid for the life of the graph.
int DependencyGraph::Add(CellAddress at)
{
    auto& rows = FSheets[at.Sheet].Rows;
    if (at.Row >= std::ssize(rows))
        rows.resize(at.Row + 1);
    const std::pair entry(at.Col, static_cast<int>(FNodes.size()));
    rows[at.Row].insert(std::ranges::lower_bound(rows[at.Row], entry), entry);
    FNodes.emplace_back().At = at;
    return entry.second;
}

void DependencyGraph::SetFormula(CellAddress at, const FormulaPtr& formula)
{
    int id = Find(at);
    if (id == None)
        id = Add(at);

    if (Node& node = FNodes[id]; node.Calculation != formula) {
        // Raising the generation voids the node's old watches at once, wherever they are stored.
        // Their number must be taken before Calculation and Computed change: three mentions and
        // two computed cells make five.
        FVoidWatchCount += node.Computed.size() + (node.Calculation ? node.Calculation->Mentions.size() : 0);
        ++node.Generation;
        node.Calculation = formula;
        node.Computed.clear();
        AddWatches(id);
    }
    // Void watches are left in place, since finding them is slow, until they outweigh the rest.
    if (FVoidWatchCount > FWatchCount / 2 + FNodes.size())
        RebuildWatches();

    if (formula) {
        Mark(id);
        Spread();
    } else {
        // The node stays without a formula. Being current, it is skipped by Calculate, which would
        // otherwise dereference the null Calculation.
        MarkCurrent(id);
    }
}

void DependencyGraph::AddComputed(int node, CellAddress read)
{
    std::vector<CellAddress>& computed = FNodes[node].Computed;
    // A formula that had to wait is run again and repeats its reads, which must not pile up as
    // further watches.
    if (std::ranges::find(computed, read) != computed.end())
        return;
    computed.push_back(read);
    AddWatch(node, {read.Sheet, Block::Of(read.Pos())});
}

void DependencyGraph::AddWatch(int node, const Reference& target)
{
    // Counted even if nothing is stored below, because SetFormula counts void watches by mentions
    // and computed cells alike, without regard to bounds.
    ++FWatchCount;
    if (target.Sheet >= std::ssize(FSheets))
        return;
    SheetIndex& sheet = FSheets[target.Sheet];
    if (const Block area = target.Area.Intersected(sheet.Bounds); !area.IsEmpty())
        sheet.Watches.Add({area, node, FNodes[node].Generation});
}

void DependencyGraph::AddWatches(int id)
{
    const Node& node = FNodes[id];
    if (!node.Calculation)
        return;
    for (const Mention& mention : node.Calculation->Mentions)
        AddWatch(id, mention.Target.From(node.At.Sheet));
    for (const CellAddress& read : node.Computed)
        AddWatch(id, {read.Sheet, Block::Of(read.Pos())});
}

void DependencyGraph::RebuildWatches()
{
    for (SheetIndex& sheet : FSheets)
        sheet.Watches = {};
    FWatchCount = FVoidWatchCount = 0;
    for (int id = 0; id < std::ssize(FNodes); ++id)
        AddWatches(id);
}

void DependencyGraph::Mark(int id)
{
    Node& node = FNodes[id];
    // Only a current node is added, as a stale or calculating one is listed already. One made
    // current and marked again before ForgetCurrent appears twice, which Calculate tolerates.
    if (node.Status == State::Current)
        FStale.push_back(id);
    node.Status = State::Stale;
    // Queues the node only on its first marking in this round, which is also what ends the walk in
    // a cycle.
    if (std::exchange(node.MarkedIn, FRound) != FRound)
        FFrontier.push_back(node.At);
}

void DependencyGraph::Spread()
{
    while (!FFrontier.empty()) {
        // Copied, since the entry is popped and Mark pushes new ones while the watches are
        // visited.
        const CellAddress at = FFrontier.back();
        FFrontier.pop_back();
        FSheets[at.Sheet].Watches.ForEachOn(at.Pos(), [this](const Watch& watch) {
            if (watch.Generation == FNodes[watch.Node].Generation)
                Mark(watch.Node);
        });
    }
}

void DependencyGraph::MarkDependents(CellAddress at)
{
    FFrontier.push_back(at);
    Spread();
}

void DependencyGraph::MarkWhere(const std::function<bool(const Node&)>& test)
{
    for (int id = 0; id < std::ssize(FNodes); ++id) {
        // Nodes that lost their formula are passed over, so the test may rely on Calculation being
        // set.
        if (FNodes[id].Calculation && test(FNodes[id])) {
            Mark(id);
            Spread();
        }
    }
}

// Marking stops at a node already marked in this round, trusting that all behind it is still stale. That no longer
// holds once a stale node is made current, so a new round begins.
void DependencyGraph::MarkCurrent(int id)
{
    if (std::exchange(FNodes[id].Status, State::Current) == State::Stale)
        ++FRound;
}

std::vector<int> DependencyGraph::ListStale()
{
    const auto place = [this](int id) {
        const CellAddress& at = FNodes[id].At;
        return std::tuple(at.Sheet, at.Row, at.Col);
    };
    if (!std::ranges::is_sorted(FStale, {}, place))
        std::ranges::stable_sort(FStale, {}, place);
    // Returns a copy, so the caller can go through it whatever happens to FStale meanwhile.
    return FStale;
}

void DependencyGraph::ForgetCurrent()
{
    std::erase_if(FStale, [this](int id) { return FNodes[id].Status == State::Current; });
    // Calculate sets nodes to Current directly, without MarkCurrent, so the new round they call
    // for is started here.
    ++FRound;
}

} // namespace zorvik
