/*
 * Moves references by editing the formula's text and parsing the result again. ShiftFormula and
 * RemapFormula each supply a rule for a mention's new target, and RewriteFormula replaces the
 * mentions whose target changed.
 */
#include "spreadsheet/formula/rewrite.h"

namespace zorvik {

namespace {

QString CornerText(CellPos pos, bool fixedCol, bool fixedRow)
{
    const auto mark = [](bool fixed) { return fixed ? QStringLiteral("$") : QString(); };
    return mark(fixedCol) + ColumnName(pos.Col) + mark(fixedRow) + QString::number(pos.Row);
}

QString MentionText(const Mention& mention, const std::optional<Reference>& target)
{
    if (!target)
        return LostReferenceText.toString();
    const Block& area = target->Area;
    // The original mention decides the form: one that names a sheet stays a CELL call, with the
    // sheet counted from 1.
    if (mention.Target.Sheet != OwnSheet)
        return QStringLiteral("CELL(%1,%2,%3)").arg(area.Col1).arg(area.Row1).arg(target->Sheet + 1);
    // Copying A1 one column to the left would give column 0, which has no name.
    if (!Block{1, 1, MaxColCount - 1, MaxRowCount - 1}.Contains(area))
        return LostReferenceText.toString();

    const QString first = CornerText(area.TopLeft(), mention.FixedCol1, mention.FixedRow1);
    return mention.IsRange ? first + u':' + CornerText(area.BottomRight(), mention.FixedCol2, mention.FixedRow2)
                           : first;
}

} // namespace

// All but the references is left as it was written.
FormulaPtr RewriteFormula(const FormulaPtr& formula,
                          const std::function<std::optional<Reference>(const Mention&)>& newTarget)
{
    if (!formula)
        return formula;
    QString text;
    int copied = 0;
    for (const Mention& mention : formula->Mentions) {
        const std::optional<Reference> target = newTarget(mention);
        // An unchanged mention keeps its spelling, such as small letters or blanks around the
        // colon.
        if (target == mention.Target)
            continue;
        text += QStringView(formula->Text).sliced(copied, mention.Start - copied);
        text += MentionText(mention, target);
        copied = mention.Start + mention.Length;
    }
    // A replaced mention is never empty, so 0 means that nothing changed and the same object can
    // be returned.
    return copied == 0 ? formula : Formula::Parse(text + formula->Text.mid(copied));
}

FormulaPtr ShiftFormula(const FormulaPtr& formula, int cols, int rows)
{
    return RewriteFormula(formula, [=](const Mention& mention) {
        Reference target = mention.Target;
        // A CELL call with constant arguments stays put when copied.
        if (target.Sheet == OwnSheet) {
            target.Area.Col1 += mention.FixedCol1 ? 0 : cols;
            target.Area.Row1 += mention.FixedRow1 ? 0 : rows;
            target.Area.Col2 += mention.FixedCol2 ? 0 : cols;
            target.Area.Row2 += mention.FixedRow2 ? 0 : rows;
        }
        return target;
    });
}

FormulaPtr RemapFormula(const FormulaPtr& formula, int sheet, const ReferenceMap& map)
{
    return RewriteFormula(formula, [&](const Mention& mention) {
        std::optional<Reference> target = map(mention.Target.From(sheet));
        // The map needs the real sheet, but the mention must go back to having none, or it would
        // look changed and fail to match its old target.
        if (target && mention.Target.Sheet == OwnSheet)
            target->Sheet = OwnSheet;
        return target;
    });
}

} // namespace zorvik
