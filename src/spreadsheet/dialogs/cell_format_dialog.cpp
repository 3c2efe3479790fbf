/*
 * Lets the user change the format of the selected cells on five pages of fields. Nothing a page
 * does touches a cell at once: a changed field appends a function over CellStyle to one list, and
 * a border button appends a kind and a line to another. After each such step both lists are
 * replayed on a small scratch document, which is painted as the sample. On confirmation the same
 * replay runs on the real selection, inside a single UserEdit. The fields start from the style of
 * the current cell alone, though the edits reach the whole selection.
 */
#include "platform/guard.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/color_box.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/dialogs/edit_dialogs.h"
#include "spreadsheet/view/border_lines.h"
#include "spreadsheet/view/cell5.h"
#include "spreadsheet/view/sheet_painter.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTabWidget>

#include <utility>

namespace zorvik {
namespace {

constexpr QSize SampleCell(170, 44);
constexpr int SampleMargin = 8;
// Negative, above a thousand and with a fraction, so that the sample shows the effect of the
// negative style, the digit grouping and the decimals.
constexpr double SampleNumber = -1234.5;

using StyleEdit = std::function<void(CellStyle&)>;
using Choices = QList<std::pair<QString, int>>;

// Gives each caption its position as its number: {"-1234", "(1234)"} becomes 0 and 1. Callers cast
// these numbers to enums, so the captions must stand in the order of the enum's values.
Choices Numbered(const QStringList& captions)
{
    Choices choices;
    for (const QString& caption : captions)
        choices.append({caption, static_cast<int>(choices.size())});
    return choices;
}

// Only what the user touches is applied, so cells of a mixed selection keep their other differences.
class CellFormatDialog : public CommandDialog {
public:
    explicit CellFormatDialog(TCell5& control)
        : CommandDialog(&control, "单元格格式"), FDocument(control.Doc()), FAt(control.CurrentAddress()),
          FStyle(FDocument.StyleAt(FAt)), FTabs(AddField<QTabWidget>({}, "Pages")),
          FSample(AddField<QLabel>({}, "Sample"))
    {
        FSample->setAlignment(Qt::AlignCenter);
        BuildNumberPage();
        BuildAlignmentPage();
        BuildFontPage();
        BuildBorderPage();
        BuildFillPage();
        ShowSample();
        // The selection is captured when the dialog opens, and the sheet comes from FAt, so the
        // edit goes to the cells that were selected then.
        OnConfirm = [this, block = control.Selection()] {
            FDocument.UserEdit([&] { Apply(FDocument, FAt.Sheet, block); });
        };
    }

private:
    // Must come before the first Add of a page: FPage is null until then, and Add puts its row on
    // whichever page was begun last.
    void AddPage(const QString& caption)
    {
        auto* page = new QWidget;
        FPage = new QFormLayout(page);
        FTabs->addTab(page, caption);
    }

    template <typename Field>
    Field* Add(const QString& label, const QString& name, Field* field)
    {
        field->setObjectName(name);
        FPage->addRow(label, field);
        return field;
    }

    // Edits are appended and never merged. When the same member is set twice, both run in turn and
    // the later one wins.
    void Record(StyleEdit edit)
    {
        FEdits << std::move(edit);
        ShowSample();
    }

    // A value that is not among the choices shows the first item, as findData then gives -1 and
    // the maximum lifts it to 0. The style itself keeps its value until the user picks something.
    QComboBox* AddChoice(const QString& label, const QString& name, const Choices& choices, int value,
                         const std::function<void(CellStyle&, int)>& set)
    {
        auto* box = Add(label, name, new QComboBox);
        for (const auto& [caption, number] : choices)
            box->addItem(caption, number);
        box->setCurrentIndex(std::max(0, box->findData(value)));
        // Also when the item stays the same: other cells of the selection may differ from the one shown.
        connect(box, &QComboBox::activated, this, Guarded([=, this] {
                    // The choice is read now and stored in the edit. Reading the box during the
                    // replay would give an earlier edit the latest choice.
                    Record([set, chosen = box->currentData().toInt()](CellStyle& style) { set(style, chosen); });
                }));
        return box;
    }

    // For members that hold one enum value. The number is cast straight back to the enum, so the
    // choices must carry its real values.
    template <typename Enum>
    QComboBox* AddChoice(const QString& label, const QString& name, const Choices& choices, Enum CellStyle::*member)
    {
        return AddChoice(label, name, choices, static_cast<int>(FStyle.*member),
                         [member](CellStyle& style, int value) { style.*member = static_cast<Enum>(value); });
    }

    void AddSwitch(const QString& caption, const QString& name, bool on,
                   const std::function<void(CellStyle&, bool)>& set)
    {
        auto* box = Add({}, name, new QCheckBox(caption));
        // Set before the connection is made, because toggled also fires for changes made by code
        // and would record an edit nobody asked for.
        box->setChecked(on);
        connect(box, &QCheckBox::toggled, this, Guarded([=, this](bool checked) {
                    Record([set, checked](CellStyle& style) { set(style, checked); });
                }));
    }

    // The first item of a colour box holds no valid colour and maps to DefaultColor; otherwise the
    // document's own index for the colour is used.
    int IndexOf(const ColorBox& box)
    {
        return box.Color().isValid() ? FDocument.ColorIndex(box.Color().rgb()) : DefaultColor;
    }

    void AddColor(const QString& label, const QString& name, const QString& noneCaption, int CellStyle::*member)
    {
        const ColorTable& colors = FDocument.Structure().Colors;
        const int index = FStyle.*member;
        // An index that the colour table does not have gives an invalid colour, so the box opens
        // on its "none" item.
        auto* box =
            Add(label, name, new ColorBox(noneCaption, colors.Has(index) ? QColor(colors.At(index)) : QColor()));
        box->OnChosen = [=, this] {
            Record([member, chosen = IndexOf(*box)](CellStyle& style) { style.*member = chosen; });
        };
    }

    void BuildNumberPage()
    {
        AddPage("数字");
        auto* kind = AddChoice("分类：", "Kind",
                               Numbered({"常规", "数值", "货币", "日期", "时间", "百分比", "科学记数", "文本"}),
                               &CellStyle::Kind);
        // DefaultDecimals itself stands for "缺省", and the real counts run from 0 to one below it.
        // Were it 3, the list would offer 0, 1 and 2.
        Choices places{{"缺省", DefaultDecimals}};
        for (int count = 0; count < DefaultDecimals; ++count)
            places.append({QString::number(count), count});
        auto* decimals = AddChoice("小数位数：", "Decimals", places, &CellStyle::Decimals);
        auto* negative = AddChoice("负数：", "Negative", Numbered({"-1234", "(1234)"}), &CellStyle::Negative);
        auto* currency = AddChoice("货币符号：", "Currency", Numbered({"¥", "$", "€", "£"}), &CellStyle::Currency);
        auto* date =
            AddChoice("日期样式：", "Date", Numbered({"2024-03-09", "2024年3月9日", "2024年3月"}), &CellStyle::Date);
        AddSwitch(
            "使用千位分隔符", "Grouping", FStyle.Grouping == DigitGrouping::Thousands,
            [](CellStyle& style, bool on) { style.Grouping = on ? DigitGrouping::Thousands : DigitGrouping::None; });
        AddSwitch("不显示零值", "HideZero", FStyle.Zero == ZeroDisplay::Hidden,
                  [](CellStyle& style, bool on) { style.Zero = on ? ZeroDisplay::Hidden : ZeroDisplay::Shown; });
        // Only greys out what the chosen kind does not use: for a date, the decimals, negative and
        // currency boxes go off and the date box comes on. Edits already recorded from those boxes
        // stay in the list. The position in the list serves as the NumberKind, as Numbered made
        // them equal.
        const auto enable = [=] {
            const auto chosen = static_cast<NumberKind>(kind->currentIndex());
            const bool figure = chosen != NumberKind::Date && chosen != NumberKind::Time && chosen != NumberKind::Text;
            decimals->setEnabled(figure);
            negative->setEnabled(figure);
            currency->setEnabled(chosen == NumberKind::Currency);
            date->setEnabled(chosen == NumberKind::Date);
        };
        connect(kind, &QComboBox::currentIndexChanged, this, enable);
        // The kind was selected before the connection existed, so the first state has to be set by
        // hand.
        enable();
    }

    void BuildAlignmentPage()
    {
        using namespace CellAlign;
        AddPage("对齐");
        // Align packs both directions into one integer. Each edit keeps the bits of the other
        // direction and replaces its own: with HCenter | Top, choosing "居右" leaves Top and gives
        // Right | Top.
        AddChoice("水平对齐：", "Horizontal", {{"常规", 0}, {"居左", Left}, {"居中", HCenter}, {"居右", Right}},
                  FStyle.Align & Horizontal,
                  [](CellStyle& style, int bits) { style.Align = (style.Align & Vertical) | bits; });
        AddChoice("垂直对齐：", "Vertical", {{"居中", VCenter}, {"居上", Top}, {"居下", Bottom}},
                  FStyle.Align & Vertical,
                  [](CellStyle& style, int bits) { style.Align = (style.Align & Horizontal) | bits; });
        AddChoice("文字：", "Layout",
                  {{"单行", static_cast<int>(TextLayout::SingleLine)},
                   {"多行（自动换行）", static_cast<int>(TextLayout::Wrap)},
                   {"省略", static_cast<int>(TextLayout::Ellipsis)}},
                  &CellStyle::Layout);
    }

    void BuildFontPage()
    {
        AddPage("字体");
        const QString present = FDocument.Structure().Fonts.At(FStyle.FontIndex);
        // The present font goes first, and removeDuplicates keeps the first of equal names, so the
        // box opens on it even if it is not installed here.
        QStringList names = QStringList{present, "宋体", "黑体", "仿宋", "楷体"} + QFontDatabase::families();
        names.removeDuplicates();
        auto* font = Add("字体：", "Font", new QComboBox);
        font->addItems(names);
        connect(font, &QComboBox::textActivated, this, Guarded([this](const QString& name) {
                    Record([index = FDocument.FontIndex(name)](CellStyle& style) { style.FontIndex = index; });
                }));

        auto* size = Add("字号：", "FontSize", new QDoubleSpinBox);
        size->setDecimals(1);
        // The range has to precede the value, since a spin box clamps a value to the range it has
        // at that moment.
        size->setRange(1, MaxFontSize);
        size->setValue(FStyle.PointSize());
        connect(size, &QDoubleSpinBox::valueChanged, this, Guarded([this](double points) {
                    Record([points](CellStyle& style) { style.FontSize = static_cast<float>(points); });
                }));

        AddColor("颜色：", "TextColor", "自动", &CellStyle::TextColor);
        // Switches one bit and leaves the others, so that making a mixed selection bold does not
        // take away its italics or underlines.
        const auto addBit = [this](const QString& caption, const QString& name, int bit) {
            AddSwitch(caption, name, FStyle.FontStyle & bit, [bit](CellStyle& style, bool on) {
                style.FontStyle = on ? style.FontStyle | bit : style.FontStyle & ~bit;
            });
        };
        addBit("粗体", "Bold", FontBits::Bold);
        addBit("斜体", "Italic", FontBits::Italic);
        addBit("下划线", "Underline", FontBits::Underline);
    }

    void BuildBorderPage()
    {
        AddPage("边框");
        auto* line = Add("线形：", "LineStyle", new QComboBox);
        line->setIconSize(LineSampleSize);
        // Walks the enum from Thin until a value has no weight. The drawable styles must therefore
        // be consecutive; one placed after a gap would not be offered.
        for (int style = static_cast<int>(LineStyle::Thin); LineWeight(LineStyle{style}) > 0; ++style)
            line->addItem(LineSample(LineStyle{style}), LineStyleName(LineStyle{style}), style);
        line->addItem("无（擦除）", static_cast<int>(LineStyle::None));
        // Line style and colour record nothing by themselves. They are read when one of the
        // buttons below is pressed.
        auto* color = Add("颜色：", "LineColor", new ColorBox("自动", {}));

        auto* buttons = new QGridLayout;
        FPage->addRow("画在：", buttons);
        // The number is both the BorderKind and the place in a grid of two columns: "下线" is 5,
        // which puts it in row 2, column 1, counted from 0.
        for (const auto& [caption, kind] :
             Numbered({"网格线", "框线", "左线", "右线", "上线", "下线", "正斜线", "反斜线"})) {
            auto* button = new QPushButton(caption);
            button->setObjectName(QString("Border%1").arg(kind));
            // Otherwise Enter on a focused border button would draw a border instead of confirming
            // the dialog.
            button->setAutoDefault(false);
            buttons->addWidget(button, kind / 2, kind % 2);
            OnClick(button, [=, this, kind = kind] {
                const LineStyle style{line->currentData().toInt()};
                FBorders.append({BorderKind{kind}, {style, style == LineStyle::None ? DefaultColor : IndexOf(*color)}});
                ShowSample();
            });
        }
    }

    void BuildFillPage()
    {
        AddPage("背景与保护");
        AddColor("背景色：", "BackColor", "无", &CellStyle::BackColor);
        // Switching it off sets the type to Normal, whatever type a cell had before.
        AddSwitch("只读", "ReadOnly", FStyle.IsReadOnly(),
                  [](CellStyle& style, bool on) { style.Type = on ? CellType::ReadOnly : CellType::Normal; });
    }

    // Serves the sample and the real selection alike, so the two cannot drift apart. Styles go
    // first, then the borders in the order of the clicks, so that a later line or erasure works on
    // the result of the earlier ones.
    void Apply(Document& document, int sheet, const Block& block) const
    {
        document.EditStyles(sheet, block, [this](CellStyle& style) {
            for (const StyleEdit& edit : FEdits)
                edit(style);
        });
        for (const auto& [kind, line] : FBorders)
            DrawBorders(document, sheet, block, kind, line);
    }

    // Four cells, so that a frame can be told from a grid.
    void ShowSample()
    {
        const Block cells{1, 1, 2, 2};
        // The copy brings along the font and colour tables, which the indices in FStyle and in the
        // edits refer to. It is taken anew each time, so that it also has entries looked up since
        // the last sample.
        Workbook book = FDocument.Structure();
        book.Sheets = {Sheet{}};
        book.Names.clear();
        book.ActiveSheet = 0;
        book.Sheets[0].Cols.DefaultSize = SampleCell.width();
        book.Sheets[0].Rows.DefaultSize = SampleCell.height();
        Document sample;
        sample.Load(std::move(book));
        const CellValue own = FDocument.CellAt(FAt).Content;
        sample.SetValue({1, 1, 0}, own.IsEmpty() ? CellValue(QString("示例")) : own);
        sample.SetValue({2, 2, 0}, SampleNumber);
        // All four cells start from the current cell's style, and the recorded edits then go on
        // top.
        sample.EditStyles(0, cells, [this](CellStyle& style) { style = FStyle; });
        Apply(sample, 0, cells);

        // Two cells and a margin on both sides: 2 * (170 + 8) by 2 * (44 + 8), that is 356 by 104.
        // On a screen with a ratio of 2 the pixmap has 712 by 208 pixels, while the painter still
        // works in the logical size.
        const QSize size = 2 * (SampleCell + QSize(SampleMargin, SampleMargin));
        QPixmap picture(size * devicePixelRatio());
        picture.setDevicePixelRatio(devicePixelRatio());
        picture.fill(Qt::white);
        QPainter painter(&picture);
        SheetPainter(sample.Book(), 0, {.GridLines = true, .OnScreen = true})
            .Paint(painter, cells, {SampleMargin, SampleMargin});
        painter.end();
        FSample->setPixmap(picture);
    }

    // The order of these members matters: FStyle is read from FDocument at FAt, so both must be
    // initialised before it.
    Document& FDocument;
    const CellAddress FAt;
    const CellStyle FStyle;
    QTabWidget* const FTabs;
    QLabel* const FSample;
    QFormLayout* FPage = nullptr;
    // Replayed for every sample and again on confirmation, so an edit may depend only on what it
    // captured.
    QList<StyleEdit> FEdits;
    QList<std::pair<BorderKind, BorderLine>> FBorders;
};

} // namespace

bool ShowCellFormatDialog(TCell5& control)
{
    CellFormatDialog dialog(control);
    return ShowModal(dialog);
}

} // namespace zorvik
