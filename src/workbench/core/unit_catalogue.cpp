/*
 * Looks up units in the catalogue table by the beginning of a code or name, by id, or by the first
 * bytes of a code. It only reads, and typed text reaches the queries as bound values.
 */
#include "workbench/core/unit_catalogue.h"

#include "data/ado_connection.h"
#include "platform/text_encoding.h"

namespace zorvik {
namespace {

constexpr int CodePrefixBytes = 3;

} // namespace

std::vector<Unit> FindCatalogueUnits(TADOConnection& connection, const QString& text)
{
    // Not LIKE, to which a typed "%" or "_" would be a wildcard.
    return ReadUnits(connection.Query("select objid, forder, objjc from B01 "
                                      "where instr(lower(forder), lower(?)) = 1 or instr(lower(objjc), lower(?)) = 1 "
                                      "order by parentid, forder, objjc",
                                      {text, text}));
}

// Looks the id up and treats several rows like none, so an ambiguous id is not resolved to an
// arbitrary entry.
std::optional<Unit> ReadCatalogueUnit(TADOConnection& connection, int objId)
{
    const std::vector<Unit> units = ReadUnits(connection.Query("select * from B01 where objid = ?", {objId}));
    return units.size() == 1 ? std::optional(units.front()) : std::nullopt;
}

bool IsCatalogueCode(TADOConnection& connection, const QString& code)
{
    // Counted in bytes, not characters: "110105" is reduced to "110", which an entry "110000"
    // confirms, while "11" is too short.
    const QByteArray prefix = EncodeCp936(code.trimmed()).left(CodePrefixBytes);
    if (prefix.size() < CodePrefixBytes)
        return false;
    // Three characters encode to at least three bytes, so fetching that many is enough for the
    // comparison.
    for (Record entry : connection.Query("select distinct substr(forder, 1, ?) from B01", {CodePrefixBytes}))
        if (EncodeCp936(entry[0].AsString()).startsWith(prefix))
            return true;
    return false;
}

} // namespace zorvik
