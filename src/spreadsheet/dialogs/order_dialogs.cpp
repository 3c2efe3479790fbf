// The dialogs that put things in sequence: number series, sorting, and the order of the sheets.
#include "platform/error.h"
#include "platform/guard.h"
#include "platform/icons.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/dialogs/edit_dialogs.h"
#include "spreadsheet/model/fill.h"
#include "spreadsheet/model/sort.h"
#include "spreadsheet/view/cell5.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <array>

namespace zorvik {
namespace {

constexpr int SortKeyCount = 3;
// Limits how many lines a key box lists, as each caption may need a cell's text and a selection
// can be very tall.
constexpr int MostKeysOffered = 1000;

// Nothing for an empty field.
std::optional<double> NumberIn(const QLineEdit& field, const QString& name)
{
    // A field holding only spaces counts as empty too. The caller decides whether a missing number
    // is allowed: the step is required, the start and stop values are not.
    if (field.text().trimmed().isEmpty())
        return {};
    const std::optional<double> number = ParseTypedNumber(field.text());
    if (!number)
        throw Error(QString("%1“%2”不是数值。").arg(name, field.text()));
    return number;
}

// Sorts the block that was selected when the dialog opened, by up to three keys. The direction
// decides whether rows or columns move; the keys are then lines of the other kind, so OfferKeys
// rebuilds the key boxes whenever the direction or the title option changes.
class SortDialog : public CommandDialog {
public:
    SortDialog(TCell5& control, bool ascending)
        : CommandDialog(&control, "排序"), FDocument(control.Doc()), FSheet(control.CurrentSheet()),
          FBlock(control.Selection()), FDirection(AddField<QComboBox>("方向：", "Direction")),
          FHasTitles(AddField<QCheckBox>({}, "HasTitles"))
    {
        FDirection->addItems({"各行上下排序", "各列左右排序"});
        for (int index = 0; index < SortKeyCount; ++index)
            AddKey(index, ascending);
        connect(FDirection, &QComboBox::currentIndexChanged, this, Guarded([this] { OfferKeys(); }));
        connect(FHasTitles, &QCheckBox::toggled, this, Guarded([this] { OfferKeys(); }));
        // The boxes were filled before the signals were connected, so the first list of keys has
        // to be requested here.
        OfferKeys();
        OnConfirm = [this] { Sort(); };
    }

private:
    // Each entry of Line carries its column or row number as item data. The entry for no key
    // carries none, which is how Sort recognises it.
    struct KeyFields {
        QComboBox* Line;
        QComboBox* Order;
    };

    Lines Sorted() const { return FDirection->currentIndex() == 0 ? Lines::Rows : Lines::Cols; }

    void AddKey(int index, bool ascending)
    {
        KeyFields& key = FKeys[index] = {new QComboBox(this), new QComboBox(this)};
        key.Line->setObjectName(QString("Key%1").arg(index + 1));
        // Captions can include cell text of any length; the fixed minimum keeps a long title from
        // widening the dialog.
        key.Line->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        key.Line->setMinimumContentsLength(12);
        key.Order->setObjectName(QString("Order%1").arg(index + 1));
        key.Order->addItems({"升序", "降序"});
        key.Order->setCurrentIndex(ascending ? 0 : 1);
        auto* row = new QHBoxLayout;
        row->addWidget(key.Line, 1);
        row->addWidget(key.Order);
        Form().addRow(QStringList{"主要关键字：", "次要关键字：", "第三关键字："}[index], row);
    }

    QString KeyCaption(int line) const
    {
        const bool rows = Sorted() == Lines::Rows;
        const QString name = rows ? ColumnName(line) + " 列" : QString("第 %1 行").arg(line);
        // The title lies where the key line crosses the first line of the block. When rows of
        // B2:D10 are sorted, column C takes its title from C2; when columns are sorted, row 5
        // takes it from B5.
        const CellAddress title{rows ? line : FBlock.Col1, rows ? FBlock.Row1 : line, FSheet};
        return FHasTitles->isChecked() ? name + "  " + FDocument.Book().DisplayText(title).simplified() : name;
    }

    void OfferKeys()
    {
        FHasTitles->setText(Sorted() == Lines::Rows ? "首行是标题，不参加排序" : "首列是标题，不参加排序");
        const Span lines = FBlock.Along(Sorted() == Lines::Rows ? Lines::Cols : Lines::Rows);
        for (const KeyFields& key : FKeys) {
            // The choice is kept by position, because the captions change with the title option.
            // If a new direction offers fewer entries than that position, the box falls back to
            // its first entry.
            const int chosen = key.Line->currentIndex();
            key.Line->clear();
            // The first key has no empty entry, so a sort has a main key to work with.
            if (&key != &FKeys.front())
                key.Line->addItem("（无）");
            for (int line = lines.First; line <= std::min(lines.Last, lines.First + MostKeysOffered); ++line)
                key.Line->addItem(KeyCaption(line), line);
            key.Line->setCurrentIndex(chosen > 0 && chosen < key.Line->count() ? chosen : 0);
        }
    }

    void Sort()
    {
        QList<SortKey> keys;
        // Unused keys are skipped, so a third key without a second one moves up to second place.
        for (const KeyFields& key : FKeys)
            if (key.Line->currentData().isValid())
                keys << SortKey{key.Line->currentData().toInt(), key.Order->currentIndex() == 0};
        Span lines = FBlock.Along(Sorted());
        // Leaves the title line out of the sort: rows 2 to 10 become 3 to 10.
        lines.First += FHasTitles->isChecked() ? 1 : 0;
        FDocument.UserEdit([&] { SortBlock(FDocument, FSheet, FBlock.With(Sorted(), lines), Sorted(), keys); });
    }

    Document& FDocument;
    const int FSheet;
    const Block FBlock;
    QComboBox* const FDirection;
    QCheckBox* const FHasTitles;
    std::array<KeyFields, SortKeyCount> FKeys{};
};

// Makes a button that moves the current item by step, which is -1 for up and 1 for down. At either
// end of the list, or with no current item, a click does nothing.
QPushButton* MoveButton(QListWidget* list, int step)
{
    auto* button = new QPushButton(Icon(step < 0 ? "go-up" : "go-down"), step < 0 ? "上移(&U)" : "下移(&D)");
    button->setObjectName(step < 0 ? "Up" : "Down");
    button->setAutoDefault(false);
    OnClick(button, [list, step] {
        const int from = list->currentRow();
        if (from < 0 || from + step < 0 || from + step >= list->count())
            return;
        // The item is taken out before the insertion happens, so the target index counts the
        // shortened list. From row 2 with step 1 it goes in at row 3, past exactly one neighbour.
        // The same item moves, so its stored sheet index goes with it.
        list->insertItem(from + step, list->takeItem(from));
        // Selects the moved item again so that repeated clicks carry on with it.
        list->setCurrentRow(from + step);
    });
    return button;
}

} // namespace

bool ShowSeriesDialog(TCell5& control)
{
    Document& document = control.Doc();
    const Block block = control.Selection();
    if (block.IsSingleCell()) {
        ShowInformation("请先选择要填充的单元格区域。");
        return false;
    }
    CommandDialog dialog(&control, "序列填充");
    auto* along = dialog.AddField<QComboBox>("方向：", "Along");
    along->addItems({"沿列向下", "沿行向右"});
    // A selection one row high can only be filled to the right, so that direction is preset.
    along->setCurrentIndex(block.Height() == 1 ? 1 : 0);
    auto* kind = dialog.AddField<QComboBox>("类型：", "Kind");
    kind->addItems({"等差序列", "等比序列"});
    auto* start = dialog.AddField<QLineEdit>("起始值：", "Start");
    start->setPlaceholderText("第一个单元格的值");
    auto* step = dialog.AddField<QLineEdit>("步长：", "Step");
    step->setText("1");
    auto* stop = dialog.AddField<QLineEdit>("终止值：", "Stop");
    stop->setPlaceholderText("填满所选区域");
    dialog.OnConfirm = [&] {
        // All three numbers are read before the edit begins, so a mistyped one throws without
        // touching the cells.
        const std::optional<double> stride = NumberIn(*step, "步长");
        if (!stride)
            throw Error("请输入步长。");
        const Series series{along->currentIndex() == 0 ? Lines::Cols : Lines::Rows, kind->currentIndex() == 1, *stride,
                            NumberIn(*start, "起始值"), NumberIn(*stop, "终止值")};
        document.UserEdit([&] { FillSeries(document, control.CurrentSheet(), block, series); });
    };
    return ShowModal(dialog);
}

bool ShowSortDialog(TCell5& control, bool ascending)
{
    SortDialog dialog(control, ascending);
    return ShowModal(dialog);
}

bool ShowSheetOrderDialog(TCell5& control)
{
    Document& document = control.Doc();
    CommandDialog dialog(&control, "表页排序");
    auto* list = dialog.AddField<QListWidget>({}, "Sheets");
    list->setDragDropMode(QAbstractItemView::InternalMove);
    for (int sheet = 0; sheet < document.Structure().SheetCount(); ++sheet) {
        auto* item = new QListWidgetItem(document.Structure().SheetAt(sheet).Label, list);
        // Remembers the sheet's original index, which still identifies it after dragging and when
        // labels are alike.
        item->setData(Qt::UserRole, sheet);
    }
    list->setCurrentRow(control.CurrentSheet());
    auto* buttons = new QHBoxLayout;
    dialog.Form().addRow(buttons);
    buttons->addWidget(MoveButton(list, -1));
    buttons->addWidget(MoveButton(list, 1));
    dialog.OnConfirm = [&] {
        // Lists the old indexes in their new order. If the last of three sheets was moved to the
        // front, this is 2, 0, 1.
        QList<int> order;
        for (int row = 0; row < list->count(); ++row)
            order << list->item(row)->data(Qt::UserRole).toInt();
        document.UserEdit([&] { document.ReorderSheets(order); });
    };
    return ShowModal(dialog);
}

} // namespace zorvik
