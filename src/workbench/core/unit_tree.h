// The hierarchy of reporting units, as read from a unit table.
#pragma once

#include <unordered_map>
#include <vector>

#include <QString>

namespace zorvik {

class TADOConnection;
struct Recordset;

// A row of A01, its texts trimmed.
struct Unit {
    int ObjId = 0;
    int ParentId = 0;
    QString Forder; // code
    QString Objjc;  // name
    QString FuZeRen;
    QString TianBaoRen;
    QString Phone;
    QString Address;
    QString ZipCode;
    QString EMail;
    QString DWXZ;
    QString HYFL;
    bool SearchFlag = false;
    bool Visible = true; // takes part in summing

    // What a tree shows: the code, a blank and the name.
    QString Caption() const { return Forder + ' ' + Objjc; }
};

// The units in rows of A01, B01 or a copy of them. Columns that the rows lack keep their defaults.
std::vector<Unit> ReadUnits(const Recordset& rows);

// Always a forest: a unit whose parent is unknown is a root, and so is one unit of every parentid cycle.
class UnitTree {
public:
    UnitTree() = default;
    // Siblings keep the order they have in `units`.
    explicit UnitTree(std::vector<Unit> units);

    // Siblings are ordered by code, then name.
    static UnitTree Read(TADOConnection& connection, const QString& table = QStringLiteral("A01"));

    const Unit* Find(int objId) const;
    const std::vector<int>& Roots() const { return FRoots; }
    const std::vector<int>& Children(int objId) const;

    // A unit followed by all its descendants, each before its own.
    std::vector<int> Subtree(int objId) const;

    // A unit's parent, grandparent and so on.
    std::vector<int> Ancestors(int objId) const;

private:
    struct Node {
        Unit Row;
        bool IsRoot = false;
        std::vector<int> Children;
    };

    void MarkRoots(const std::vector<int>& order);

    std::unordered_map<int, Node> FNodes;
    std::vector<int> FRoots;
};

// Marks or unmarks a unit of A01 with all its descendants; marking also marks its ancestors.
void SetSearchFlag(TADOConnection& connection, int objId, bool flag);

// Marks exactly the units of A01 whose code or name contains `text`.
void MarkUnitsContaining(TADOConnection& connection, const QString& text);

} // namespace zorvik
