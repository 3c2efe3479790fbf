/*
 * Reads the settings that a result set carries in its directive columns: which template blocks to
 * copy, which extra queries to run and where the pictures lie. The constructor reads the areas,
 * the key column and the image fields once, from the record the query stands on. The other methods
 * look at the query again when called, so their answers change as it moves. Both extra queries
 * share ExtraQuery, and opening one replaces the result of the other.
 */
#include "reports/frame/special_query.h"

#include "platform/comma_text.h"
#include "platform/error.h"
#include "platform/paths.h"
#include "sheet/sheet_base.h"

#include <QDir>

#include <algorithm>

namespace zorvik {
namespace {

const QString ForceColumn = "ZUDAV_Sta_Force";
const QString ImageColumn = "ZUDAV_Image";

/// Keeps the sums of a directive's numbers far from overflow.
int LineNumber(int value)
{
    return std::clamp(value, 0, MaxRowCount);
}

TemplateArea ReadStatisticsArea(const Directive& directive)
{
    const auto number = [&](const char* name) { return LineNumber(directive.RequiredInteger(name)); };
    const int page = directive.RequiredInteger("Sta_Page");
    const int row = number("Sta_StartRow"), col = number("Sta_StartCol");
    const int height = number("Sta_TotalRowCount"), width = number("Sta_TotalColCount");
    // The counts include the first row and column: start row 3 with 2 rows gives rows 3 to 4.
    return {page, {col, row, col + width - 1, row + height - 1}};
}

/// Unlike the statistics area's, these counts leave out the first row and column.
TemplateArea ReadForcedArea(const Directive& directive, const QString& prefix)
{
    // A missing number counts as 0 here, where the statistics area throws. Start row 3 with a
    // count of 2 gives rows 3 to 5.
    const auto number = [&](const char* name) { return LineNumber(directive.Integer(prefix + name).value_or(0)); };
    const int row = number("startRow"), col = number("startCol");
    return {number("Page"), {col, row, col + number("TotalColCount"), row + number("TotalRowCount")}};
}

QStringList PicturesIn(const QString& folder)
{
    static const QStringList Extensions{".jpg", ".bmp", ".gif"};
    QStringList names = ListFiles(folder);
    names.removeIf([](const QString& name) { return !Extensions.contains(ExtensionOf(name), Qt::CaseInsensitive); });
    return names;
}

} // namespace

bool IsFrameDirective(const QString& fieldName)
{
    // ListFill gives no column to a field found here, so a new directive has to be added or it is
    // printed as data.
    static const QStringList Columns{StatisticsColumn, ForceColumn, ForceBeforeColumn, ImageColumn, LayoutColumn};
    return Columns.contains(fieldName, Qt::CaseInsensitive);
}

// The query is held by reference and must outlive this object.
TSpecialQuery::TSpecialQuery(const TADOQuery& query, const TSheetBase& sheet)
    : ExtraQuery(query.Connection), FQuery(query)
{
    if (query.HasField(StatisticsColumn)) {
        const Directive statistics = Current(StatisticsColumn);
        StatisticsArea = ReadStatisticsArea(statistics);
        RowAreaCount = statistics.RequiredInteger("Sta_RowAreaCount");
    }
    // An area without width would divide by zero and is left out. With a column count of 11, a
    // first column of 1 and a width of 3, at most (11 - 1) / 3 = 3 areas stand side by side.
    if (const Block& area = StatisticsArea.Cells; area.Width() > 0)
        RowAreaCount = std::min(RowAreaCount, (sheet.GetColCount(CurrentSheetIndex) - area.Col1) / area.Width());

    const Directive force = Current(ForceColumn);
    FKeyColumn = force.Text("Sta_ForceReturn");
    ForceArea = ReadForcedArea(force, "Sta_ForceRef");
    ForceBeforeArea = ReadForcedArea(Current(ForceBeforeColumn), "Sta_ForceBefRef");
    // This area is a single row, whatever row count the directive gives.
    ForceBeforeArea.Cells.Row2 = ForceBeforeArea.Cells.Row1;

    const Directive image = Current(ImageColumn);
    ImageDisplayInCell = image.Integer("ImageDisplayInCell") == 1;
    FImageFields = FromCommaText(image.Text("ImageField"));
}

QString TSpecialQuery::ForceKeyValue() const
{
    // Empty both when no key column is named and when the query lacks the one named.
    return !FKeyColumn.isEmpty() && FQuery.HasField(FKeyColumn) ? FQuery.FieldByName(FKeyColumn).AsString() : QString();
}

bool TSpecialQuery::OpenForceQuery()
{
    return OpenExtraQuery(Current(ForceColumn).Text("Sta_ForceData"));
}

bool TSpecialQuery::OpenForceBeforeQuery()
{
    return OpenExtraQuery(Current(ForceBeforeColumn).Text("Sta_ForceBefData"));
}

bool TSpecialQuery::OpenExtraQuery(const QString& sql)
{
    if (sql.isEmpty())
        return false;
    // A missing connection matters only once there is SQL to run, so a record without any does not
    // end up here.
    if (!ExtraQuery.Connection)
        throw Error("查询结果没有数据库连接，无法执行其中的附加查询。");
    // Must be in force before the query is opened, as the SQL comes from the data itself.
    const ReadOnlyScope readOnly(*ExtraQuery.Connection);
    ExtraQuery.Open(sql);
    return true;
}

bool TSpecialQuery::IsImageField(const QString& name) const
{
    return FImageFields.contains(name, Qt::CaseInsensitive);
}

QString TSpecialQuery::ImagePath(const QString& field) const
{
    return Current(ImageColumn).Text("ImagePath_" + field);
}

QString TSpecialQuery::ImageNoneText(const QString& field) const
{
    return Current(ImageColumn).Text("Image_NoneText_" + field);
}

// The value is only compared with the folder's names, so it cannot lead elsewhere or act as a mask.
QString TSpecialQuery::FindImageFile(const QString& field, const QString& value)
{
    const QString path = ImagePath(field).replace('\\', '/');
    // An empty value would match the first picture, which is somebody else's.
    if (path.isEmpty() || value.isEmpty())
        return {};
    const QString folder = QDir::isAbsolutePath(path) ? path : ProgramPath(path);
    // Each folder is listed once for this object's lifetime, so a picture added later is not found
    // by it.
    if (!FPictures.contains(folder))
        FPictures.insert(folder, PicturesIn(folder));
    for (const QString& name : FPictures.value(folder)) {
        // The value need not include the extension: "12" finds "12.jpg", and "123.jpg" begins with
        // it too.
        if (name.startsWith(value, Qt::CaseInsensitive))
            return JoinPath(folder, name);
    }
    return {};
}

} // namespace zorvik
