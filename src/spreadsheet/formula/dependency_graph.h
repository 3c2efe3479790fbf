// Knows the formula cells of a book, what each refers to, and which of them are out of date.
#pragma once

#include "spreadsheet/formula/formula.h"
#include "spreadsheet/formula/watch_index.h"
#include "spreadsheet/model/workbook.h"

#include <utility>
#include <vector>

namespace zorvik {

// It is good for as long as the book's sheets, columns and rows stay where they are.
class DependencyGraph {
public:
    enum class State { Current, Stale, Calculating };

    struct Node {
        CellAddress At;
        State Status = State::Current;
        int Generation = 0;
        int MarkedIn = 0;                  // the round in which its dependents were last marked
        FormulaPtr Calculation;            // null once the cell has lost its formula
        std::vector<CellAddress> Computed; // cells it was seen to read without mentioning them
    };

    static constexpr int None = -1;

    explicit DependencyGraph(const Workbook& book);

    int Find(CellAddress at) const;
    Node& operator[](int node) { return FNodes[node]; }

    void SetFormula(CellAddress at, const FormulaPtr& formula);
    void AddComputed(int node, CellAddress read);

    // Marking spreads to everything that depends on what is marked.
    void MarkDependents(CellAddress at);
    void MarkWhere(const std::function<bool(const Node&)>& test);
    void MarkCurrent(int node);

    bool HasStale() const { return !FStale.empty(); }
    // In reading order; a node may have become current since it was listed.
    std::vector<int> ListStale();
    void ForgetCurrent();

private:
    struct SheetIndex {
        Block Bounds;
        std::vector<std::vector<std::pair<int, int>>> Rows; // (column, node), ordered by column
        WatchIndex Watches;
    };

    int Add(CellAddress at);
    void AddWatch(int node, const Reference& target);
    void AddWatches(int node);
    void RebuildWatches();
    void Mark(int node);
    void Spread();

    std::vector<SheetIndex> FSheets;
    std::vector<Node> FNodes;
    std::vector<int> FStale;
    std::vector<CellAddress> FFrontier; // an explicit stack: chains are too long for recursion
    int FRound = 1;
    size_t FWatchCount = 0;
    size_t FVoidWatchCount = 0;
};

} // namespace zorvik
