/*
 * Passes a SELECT and its captions to a preview library as CP936 text. The library and the
 * statement are checked before the connection is made read-only and the module is called.
 */
#include "reports/window/data_preview.h"

#include "data/ado_connection.h"
#include "platform/application.h"
#include "platform/busy.h"
#include "platform/error.h"
#include "platform/plugin_api.h"
#include "platform/plugin_library.h"
#include "platform/text_encoding.h"
#include "reports/statistics/report_cell_info.h"

#include <QWidget>

namespace zorvik {
namespace {

constexpr int StatisticsDisplayKind = 5;

} // namespace

void CallDataPreview(std::uintptr_t owner, TADOConnection& connection, const QString& sql, const QStringList& tables)
{
    const CursorScope busy;
    const PluginLibrary library(PreviewLibraryName);
    auto* preview = library.Resolve<decltype(DataPreview)>("DataPreview");
    if (!preview)
        throw Error("无法加载数据反查模块“" + PreviewLibraryName + "”。");
    // A character lost from the statement could change a literal and so select other rows.
    if (!FitsCp936(sql))
        throw Error("统计条件中含有数据反查模块不能处理的字符。");

    // The module gets bare pointers into these arrays, so they must outlive the call; the array
    // for the SQL is a temporary that lasts until the call returns.
    const QByteArray tableList = EncodeCp936(tables.join(','));
    const QByteArray caption = EncodeCp936(MainForm() ? MainForm()->windowTitle() : QString());
    const QByteArray title = EncodeCp936("统计报表数据反查结果...");
    // What the module runs on the connection only reads: the view that it looks at has been made before.
    const ReadOnlyScope readOnly(connection);
    preview(owner, &connection, EncodeCp936(sql).constData(),
            {1, StatisticsDisplayKind, tableList.constData(), 1, caption.constData(), title.constData(), 1});
}

} // namespace zorvik
