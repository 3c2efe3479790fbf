#include "workbench/core/relations.h"

#include "sheet/sheet_base.h"
#include "workbench/core/cross_references.h"
#include "workbench/core/formula_template.h"
#include "workbench/core/parameter_sheet.h"

namespace zorvik {
namespace {

const QString NoErrors = "没有错误";

enum class Verdict { Holds, Fails, Unreadable };

Verdict Evaluate(TSheetBase& sheet, const QString& relation, int page)
{
    EvaluationStatus status = EvaluationStatus::Invalid;
    const double result = sheet.EvaluateNumber(relation, sheet.GetCurrentCol(), sheet.GetCurrentRow(), page, status);
    if (status == EvaluationStatus::Invalid)
        return Verdict::Unreadable;
    return result != 0 ? Verdict::Holds : Verdict::Fails;
}

QString Describe(const QString& relation, Verdict verdict, CheckStyle style)
{
    return verdict == Verdict::Unreadable && style == CheckStyle::Workbench ? relation + " （语法错）" : relation;
}

/// The error lines of one relation of a page; none when it holds.
QStringList CheckRelation(TSheetBase& sheet, int page, const QString& relation, CheckStyle style)
{
    if (IsPlainExpression(relation)) {
        const Verdict verdict = Evaluate(sheet, relation, page);
        return verdict == Verdict::Holds ? QStringList() : QStringList('\t' + Describe(relation, verdict, style));
    }
    QStringList lines;
    for (const QString& instance : ExpandFormulaTemplate(ReadPageGeometry(sheet, page), relation)) {
        const Verdict verdict = Evaluate(sheet, instance, page);
        if (verdict != Verdict::Holds)
            lines << "\t\t" + Describe(instance, verdict, style);
    }
    if (!lines.isEmpty())
        lines.prepend('\t' + relation);
    return lines;
}

} // namespace

CheckResult CheckPageRelations(TSheetBase& sheet, int page, CheckStyle style)
{
    QStringList failures;
    if (page != ParameterSheet) {
        for (const QString& relation : ReadPageRelations(sheet, page))
            failures += CheckRelation(sheet, page, relation, style);
    }
    const bool ok = failures.isEmpty();
    return {ok, QStringList(sheet.GetSheetLabel(page)) + (ok ? QStringList('\t' + NoErrors) : failures)};
}

CheckResult CheckAllPageRelations(TSheetBase& sheet, CheckStyle style)
{
    CheckResult all;
    for (int page = 1; page <= LastPage(sheet); ++page) {
        const CheckResult result = CheckPageRelations(sheet, page, style);
        all.Ok = all.Ok && result.Ok;
        all.Lines += result.Lines;
    }
    return all;
}

CheckResult CheckCrossPageRelations(TSheetBase& sheet, CheckStyle style)
{
    QStringList failures;
    for (QString relation : ReadCrossPageRelations(sheet)) {
        const Verdict verdict = Evaluate(sheet, RewriteCrossReferences(sheet, relation), LastPage(sheet));
        if (verdict == Verdict::Unreadable && style == CheckStyle::ReportWindow)
            relation.remove(' ').remove('\t');
        if (verdict != Verdict::Holds)
            failures << Describe(relation, verdict, style);
    }
    return {failures.isEmpty(), failures.isEmpty() ? QStringList(NoErrors) : failures};
}

} // namespace zorvik
