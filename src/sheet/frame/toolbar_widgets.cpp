// FrameToolbars: the combo boxes and the spin edit, and how the items follow the current cell and sheet.
#include "sheet/frame/frame_toolbars.h"

#include "platform/format.h"
#include "platform/guard.h"
#include "sheet/frame/frame_cell5.h"
#include "sheet/frame/image_combo_box.h"
#include "spreadsheet/view/border_lines.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>

namespace zorvik {
namespace {

// Builds the editing widgets of the toolbars and copies the state of a cell or sheet into them.
// Control runs both ways: a choice or a keystroke by the user goes through DoOperator on the
// frame, while ShowCell and ShowSheet read the sheet and set the widgets. The second path must not
// set off the first, so the command connections use signals that only the user raises, and the
// spin edit, which has no such signal, is blocked while it is set. The widgets have to be built
// before either Show method runs.
constexpr int FontNameWidth = 150;
constexpr int FontListWidth = 260;
constexpr int FontSizeWidth = 62;
constexpr int VisibleListItems = 16;
// Lies one below zero decimals, so it can be the spin edit's minimum, the value at which Qt shows
// the special text.
constexpr int DefaultDecimalsShown = -1;

QStringList FontNames()
{
    // The fonts of report books come first; where they are not installed, others stand in for them.
    QStringList names{"宋体", "黑体", "仿宋", "楷体"};
    // removeDuplicates keeps the first occurrence, so an installed font that is also named above
    // stays at the head of the list.
    names += QFontDatabase::families();
    names.removeDuplicates();
    return names;
}

} // namespace

QWidget* FrameToolbars::BuildWidget(Command tag)
{
    switch (tag) {
    case Command::Scale:
        return CmbScale = BuildList(tag, "CmbScale",
                                    QString("200% 150% 120% 100% 90% 80% 70% 60% 50% 20% 10% 5% 3%").split(' '));
    case Command::FontName:
        CmbFontName = BuildList(tag, "CmbFontName", FontNames());
        CmbFontName->setFixedWidth(FontNameWidth);
        CmbFontName->view()->setMinimumWidth(FontListWidth);
        return CmbFontName;
    case Command::FontSize:
        return CmbFontSize = BuildFontSizeBox();
    case Command::Decimals:
        return SpinDecimals = BuildDecimalsSpin();
    default:
        // The line-style picker arrives here with Command::None. A new widget command needs its
        // own case, or it would get a second picker and CmbBorderLineType would point to that one.
        return CmbBorderLineType = BuildLinePicker();
    }
}

QComboBox* FrameToolbars::BuildList(Command tag, const char* name, const QStringList& items)
{
    auto* list = new QComboBox(&FFrame);
    list->setObjectName(name);
    list->setFocusPolicy(Qt::ClickFocus);
    list->setMaxVisibleItems(VisibleListItems);
    list->addItems(items);
    // activated comes only from the user, also when the current entry is chosen again;
    // setCurrentIndex in ShowCell and ShowSheet does not raise it. The grid gets the focus before
    // the command runs.
    QObject::connect(list, &QComboBox::activated, list, Guarded([this, tag] {
                         FFrame.Cell5->setFocus();
                         FFrame.DoOperator(tag);
                     }));
    return list;
}

QComboBox* FrameToolbars::BuildFontSizeBox()
{
    QComboBox* box = BuildList(
        Command::FontSize, "CmbFontSize",
        QString("5 6 7 8 9 10 11 12 14 16 18 20 22 24 26 28 30 36 42 48 72 100 150 300 500 800 1200 2000").split(' '));
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    // Qt's own completer would extend typed text to a listed entry, such as 1 to 10, while each
    // keystroke already runs the command.
    box->setCompleter(nullptr);
    box->setFixedWidth(FontSizeWidth);
    // Limits the characters, not the number: empty text and 1.2.3 pass too, and the command runs
    // with them.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9.]*"), box));
    // textEdited, unlike textChanged, stays silent when ShowCell calls setEditText.
    QObject::connect(box->lineEdit(), &QLineEdit::textEdited, box,
                     Guarded([this] { FFrame.DoOperator(Command::FontSize); }));
    QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, Guarded([this] {
                         FFrame.DoOperator(Command::FontSize);
                         FFrame.Cell5->setFocus();
                     }));
    return box;
}

QSpinBox* FrameToolbars::BuildDecimalsSpin()
{
    auto* spin = new QSpinBox(&FFrame);
    spin->setObjectName("SpinDecimals");
    spin->setFocusPolicy(Qt::ClickFocus);
    spin->setRange(DefaultDecimalsShown, DefaultDecimals);
    spin->setSpecialValueText("缺省");
    // valueChanged is also raised by setValue, so code that only displays a value must block the
    // signals, as ShowCell does.
    QObject::connect(spin, &QSpinBox::valueChanged, spin, Guarded([this] { FFrame.DoOperator(Command::Decimals); }));
    return spin;
}

TImageComboBox* FrameToolbars::BuildLinePicker()
{
    auto* picker = new TImageComboBox(&FFrame);
    picker->setObjectName("CmbBorderLineType");
    picker->setFocusPolicy(Qt::NoFocus);
    // Needs the styles from Thin to HeavyDashDotDot to be consecutive. count() is read before the
    // entry is added, so Thin gets picture 0 and the next style 1.
    for (int style = static_cast<int>(LineStyle::Thin); style <= static_cast<int>(LineStyle::HeavyDashDotDot); ++style)
        picker->AddItem(LineStyleName(static_cast<LineStyle>(style)), picker->count());
    return picker;
}

void FrameToolbars::ShowCell(const TCellSheet& sheet, int col, int row)
{
    TCellInfo info;
    // Only the fields named in the mask are requested; a field newly read below needs its bit
    // here.
    sheet.GetCellInfo(sheet.GetCurrentSheet(), col, row,
                      CellMask::FontIndex | CellMask::FontSize | CellMask::FontStyle | CellMask::Align |
                          CellMask::TextLayout | CellMask::CellType | CellMask::NumberKind | CellMask::Decimals,
                      info);

    CmbFontName->setCurrentIndex(CmbFontName->findText(sheet.GetFontName(info.FontIndex)));
    const QString size = QString::number(info.FontSize > 0 ? info.FontSize : DefaultFontSize);
    CmbFontSize->setCurrentIndex(CmbFontSize->findText(size));
    // Must follow setCurrentIndex, which replaces the edit text. For size 13, findText gives -1,
    // the index change empties the box, and this line then writes 13.
    CmbFontSize->setEditText(size);

    const std::pair<Command, bool> checks[] = {
        {Command::Bold, info.FontStyle & FontBits::Bold},
        {Command::Italic, info.FontStyle & FontBits::Italic},
        {Command::Underline, info.FontStyle & FontBits::Underline},
        {Command::AlignLeft, info.Align & CellAlign::Left},
        {Command::AlignCenter, info.Align & CellAlign::HCenter},
        {Command::AlignRight, info.Align & CellAlign::Right},
        {Command::AlignTop, info.Align & CellAlign::Top},
        {Command::AlignMiddle, info.Align & CellAlign::VCenter},
        {Command::AlignBottom, info.Align & CellAlign::Bottom},
        {Command::SingleLine, info.TextLayout == TextLayout::Default || info.TextLayout == TextLayout::SingleLine},
        {Command::WrapText, info.TextLayout == TextLayout::Wrap},
        {Command::Ellipsis, info.TextLayout == TextLayout::Ellipsis},
        {Command::ReadOnly, info.CellType == CellType::ReadOnly},
        {Command::ColPageBreak, sheet.HasColPageBreak(col)},
        {Command::RowPageBreak, sheet.HasRowPageBreak(row)},
        {Command::ShowPageBreaks, sheet.GetPageBreaksShown()},
    };
    for (const auto& [tag, checked] : checks)
        Item(tag).setChecked(checked);

    // Holds until the method returns; without it, moving to another cell would run the Decimals
    // command on that cell.
    const QSignalBlocker quiet(SpinDecimals);
    if (info.NumberKind == NumberKind::General || info.NumberKind == NumberKind::Text)
        SpinDecimals->setValue(DefaultDecimalsShown);
    else if (info.NumberKind == NumberKind::Number)
        SpinDecimals->setValue(info.Decimals == DefaultDecimals ? DefaultDecimalsShown : info.Decimals);
}

bool FrameToolbars::IsBeingTypedIn() const
{
    // ShowCell does not ask this itself and would overwrite a half-typed entry. Both widgets are
    // the focus proxies of their inner line edits, so testing the outer widget is enough.
    return CmbFontSize->hasFocus() || SpinDecimals->hasFocus();
}

void FrameToolbars::ShowSheet(const TCellSheet& sheet, int index)
{
    // The mouse wheel also reaches scales that are not listed.
    const QString scale = FloatToStr(sheet.GetScreenScale(index) * 100) + '%';
    // The placeholder shows only while no entry is current: a scale of 1.25 gives 125%, findText
    // answers -1, and the box still reads 125%.
    CmbScale->setPlaceholderText(scale);
    CmbScale->setCurrentIndex(CmbScale->findText(scale));
    Item(Command::GridLines).setChecked(sheet.GetGridLines(index));
    // Even one frozen line, a header row alone or a first column alone, checks the button: its next click then
    // takes the freeze off instead of freezing again at the current cell.
    int first = 0;
    int last = 0;
    Item(Command::Freeze).setChecked(sheet.GetFrozenCols(first, last) > 0 || sheet.GetFrozenRows(first, last) > 0);
}

} // namespace zorvik
