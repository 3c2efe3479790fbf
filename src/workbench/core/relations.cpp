#include "workbench/core/relations.h"

#include "sheet/sheet_base.h"
#include "workbench/core/formula_template.h"
#include "workbench/core/parameter_sheet.h"

#include <QRegularExpression>

#include <optional>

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

/// Rewrites references of the form 表<page name>列<n>行<m> as calls of CELL.
class CrossReferences {
public:
    explicit CrossReferences(TSheetBase& sheet) : FSheet(sheet) {}

    /// A reference to an unknown page, or to a place outside its data area, stays as it is.
    QString Rewrite(const QString& relation) const
    {
        static const QRegularExpression position("列([0-9]+)行([0-9]+)");
        QString text;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& match : position.globalMatch(relation)) {
            const QString before = relation.mid(done, match.capturedStart() - done);
            const std::optional<Named> named = PageNamedAtEnd(before);
            if (!named)
                continue;
            const PageGeometry geometry = ReadPageGeometry(FSheet, named->Page);
            const int col = match.capturedView(1).toInt();
            const int row = match.capturedView(2).toInt();
            if (col < 1 || col > geometry.ColCount || row < 1 || row > geometry.RowCount)
                continue;
            text += before.chopped(named->Length) + QString("CELL(%1,%2,%3)")
                                                        .arg(geometry.BeginCol + col)
                                                        .arg(geometry.BeginRow + row)
                                                        .arg(named->Page + 1);
            done = match.capturedEnd();
        }
        return text + relation.mid(done);
    }

private:
    struct Named {
        int Page;
        qsizetype Length;
    };

    /// The longest name wins: "表表1" is page "表1" even where there is a page "1".
    std::optional<Named> PageNamedAtEnd(const QString& text) const
    {
        std::optional<Named> found;
        for (int page = 1; page <= LastPage(FSheet); ++page) {
            const QString name = "表" + FSheet.GetSheetLabel(page);
            if (text.endsWith(name, Qt::CaseInsensitive) && (!found || name.size() > found->Length))
                found = Named{page, name.size()};
        }
        return found;
    }

    TSheetBase& FSheet;
};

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
    const CrossReferences references(sheet);
    QStringList failures;
    for (QString relation : ReadCrossPageRelations(sheet)) {
        const Verdict verdict = Evaluate(sheet, references.Rewrite(relation), LastPage(sheet));
        if (verdict == Verdict::Unreadable && style == CheckStyle::ReportWindow)
            relation.remove(' ').remove('\t');
        if (verdict != Verdict::Holds)
            failures << Describe(relation, verdict, style);
    }
    return {failures.isEmpty(), failures.isEmpty() ? QStringList(NoErrors) : failures};
}

} // namespace zorvik
