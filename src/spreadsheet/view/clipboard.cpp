#include "spreadsheet/view/clipboard.h"

#include "spreadsheet/model/tab_text.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <utility>

namespace zorvik {
namespace {

// The clipboard hands back this very object for as long as no other program has replaced its content.
class CellsData : public QMimeData {
public:
    explicit CellsData(Clip clip) : Cells(std::move(clip))
    {
        setText(BlockToTabText(Cells.Source, Cells.Sheet, Cells.Area));
    }

    const Clip Cells;
};

} // namespace

void PutOnClipboard(const Clip& clip)
{
    QGuiApplication::clipboard()->setMimeData(new CellsData(clip));
}

Block PasteFromClipboard(Document& document, int sheet, const Block& target, const PasteOptions& options)
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    if (const auto* own = dynamic_cast<const CellsData*>(data))
        return PasteClip(document, own->Cells, sheet, target, options);
    if (!data || !data->hasText())
        return {};
    return PasteTabText(document, data->text(), {target.Col1, target.Row1, sheet}, options);
}

} // namespace zorvik
