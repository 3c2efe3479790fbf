/*
 * Edits a sheet's print settings in a tabbed dialog and stores them in the document as one user
 * edit. Each Add helper creates a field, fills it from a member of the dialog's own copy of the
 * settings, and queues a closure that writes the field back. Entered runs those closures on
 * confirmation, and RunPageSetup then checks the result and compares it with the sheet. A closure
 * or the check may throw, which happens before the document is touched.
 */
#include "spreadsheet/dialogs/output_commands.h"

#include "platform/error.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/io/pagination.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>

#include <vector>

namespace zorvik {
namespace {

// Gives the form that ParseSpanName reads back: columns 1 to 3 become "A:C", row 2 alone "2:2",
// and an empty span an empty text.
QString SpanName(Lines lines, Span span)
{
    const auto name = [lines](int line) { return lines == Lines::Cols ? ColumnName(line) : QString::number(line); };
    return span.IsEmpty() ? QString() : name(span.First) + ':' + name(span.Last);
}

// Reads "1:3" or "2" for rows, "A:C" or "B" for columns.
std::optional<Span> ParseSpanName(Lines lines, const QString& text)
{
    QStringList ends = text.split(':');
    // Completes each end to a cell name so that ParseBlockName can do the work: columns "A:C"
    // become "A1:C1", rows "1:3" become "A1:A3".
    for (QString& end : ends)
        end = lines == Lines::Cols ? end.trimmed() + '1' : 'A' + end.trimmed();
    const std::optional<Block> block = ParseBlockName(ends.join(':'));
    const Lines other = lines == Lines::Cols ? Lines::Rows : Lines::Cols;
    return block && block->Along(other) == Span{1, 1} ? std::optional(block->Along(lines)) : std::nullopt;
}

// Each field is bound to the member of FSettings that it edits.
class PageSetupDialog final : public CommandDialog {
public:
    PageSetupDialog(QWidget* parent, const Sheet& sheet)
        : CommandDialog(parent, "页面设置"), FSheet(sheet), FSettings(sheet.Print)
    {
        Form().addRow(FTabs);
        AddPaperTab();
        AddMarginsTab();
        AddCaptionsTab();
        AddSheetTab();
        FTabs->setFocus();
    }

    PrintSettings Entered()
    {
        // Runs in the order in which the fields were added, so the first invalid one is reported.
        // Fields before it are already written, but only to FSettings, and the next attempt writes
        // them all again.
        for (const auto& store : FStores)
            store();
        return FSettings;
    }

private:
    void AddPaperTab()
    {
        AddTab("页面");
        QComboBox* paper = AddChoice("纸张大小：", "Paper", FSettings.Paper,
                                     {"A4", "A3", "A5", "B4", "B5", "Letter", "Legal", "自定义"});
        const auto custom = static_cast<int>(PaperKind::Custom);
        EnableFor(paper, custom, AddLength("自定义宽度：", "PaperWidth", FSettings.PaperWidth, MinPaperSide));
        EnableFor(paper, custom, AddLength("自定义高度：", "PaperHeight", FSettings.PaperHeight, MinPaperSide));
        AddChoice("方向：", "Orientation", FSettings.Orientation, {"纵向", "横向"});
        QComboBox* fit = AddChoice("缩放：", "Fit", FSettings.Fit, {"按比例", "调整为一页宽", "调整为一页"});
        auto* scale = Add<QSpinBox>("比例：", "Scale");
        scale->setRange(qRound(MinPrintScale * 100), qRound(MaxPrintScale * 100));
        scale->setSuffix(" %");
        // Shows the scale that PrintScaleOf works out from the settings. Rounding is needed
        // because a fraction such as 0.29 times 100 can come out just below 29.
        scale->setValue(qRound(PrintScaleOf(FSettings) * 100));
        FStores.emplace_back([this, scale] { FSettings.Scale = scale->value() / 100.0; });
        // The percentage can be edited only while no fitting to pages is chosen.
        EnableFor(fit, static_cast<int>(PageFit::None), scale);
        AddCount("起始页码：", "FirstPageNumber", FSettings.FirstPageNumber, 9999);
        AddCount("打印份数：", "Copies", FSettings.Copies, 999);
    }

    void AddMarginsTab()
    {
        AddTab("页边距");
        AddLength("上：", "MarginTop", FSettings.MarginTop);
        AddLength("下：", "MarginBottom", FSettings.MarginBottom);
        AddLength("左：", "MarginLeft", FSettings.MarginLeft);
        AddLength("右：", "MarginRight", FSettings.MarginRight);
        AddLength("页眉：", "HeaderMargin", FSettings.HeaderMargin);
        AddLength("页脚：", "FooterMargin", FSettings.FooterMargin);
        AddOption("居中：", "水平居中", "CenterHorizontally", FSettings.CenterHorizontally);
        AddOption({}, "垂直居中", "CenterVertically", FSettings.CenterVertically);
    }

    void AddCaptionsTab()
    {
        AddTab("页眉/页脚");
        AddText("页眉左：", "HeaderLeft", FSettings.Header.Left);
        AddText("页眉中：", "HeaderCenter", FSettings.Header.Center);
        AddText("页眉右：", "HeaderRight", FSettings.Header.Right);
        AddText("页脚左：", "FooterLeft", FSettings.Footer.Left);
        AddText("页脚中：", "FooterCenter", FSettings.Footer.Center);
        AddText("页脚右：", "FooterRight", FSettings.Footer.Right);
        // The label has no buddy, so its ampersands appear as typed and are not taken for shortcut
        // keys.
        FTab->addRow(new QLabel("&P 页码　&N 总页数　&D 日期　&T 时间　&A 表页名称\n例如：第&P页 共&N页"));
    }

    void AddSheetTab()
    {
        AddTab("表页");
        AddArea();
        // The label is passed without its colon because the error message uses it as well;
        // AddRepeated appends the colon for the form.
        AddRepeated("顶端标题行", "TopRows", Lines::Rows, FSettings.TopRows);
        AddRepeated("底端重复行", "BottomRows", Lines::Rows, FSettings.BottomRows);
        AddRepeated("左端标题列", "LeftCols", Lines::Cols, FSettings.LeftCols);
        AddRepeated("右端重复列", "RightCols", Lines::Cols, FSettings.RightCols);
        AddChoice("打印顺序：", "Order", FSettings.Order, {"先向下，再向右", "先向右，再向下"});
        AddOption("打印：", "网格线", "GridLines", FSettings.GridLines);
        AddOption({}, "行号", "RowHeaders", FSettings.RowHeaders);
        AddOption({}, "列标", "ColHeaders", FSettings.ColHeaders);
        AddOption({}, "颜色", "Colors", FSettings.Colors);
    }

    // Makes the new page the target of the Add calls that follow. It must run before the first of
    // them, as FTab starts out null.
    void AddTab(const QString& caption)
    {
        auto* page = new QWidget;
        FTab = new QFormLayout(page);
        FTabs->addTab(page, caption);
    }

    template <typename Field>
    Field* Add(const QString& label, const QString& name)
    {
        auto* field = new Field;
        field->setObjectName(name);
        FTab->addRow(label, field);
        return field;
    }

    // The choices stand in the order of the enumeration.
    template <typename Enum>
    QComboBox* AddChoice(const QString& label, const QString& name, Enum& setting, const QStringList& choices)
    {
        auto* field = Add<QComboBox>(label, name);
        field->addItems(choices);
        // A setting outside the list leaves the first choice selected, and confirming then stores
        // that choice.
        if (const auto index = static_cast<int>(setting); index >= 0 && index < choices.size())
            field->setCurrentIndex(index);
        // The closure keeps a reference to the setting beyond this call, so the setting must live
        // as long as the dialog, as the members of FSettings do.
        FStores.emplace_back([field, &setting] { setting = static_cast<Enum>(field->currentIndex()); });
        return field;
    }

    static void EnableFor(QComboBox* choice, int index, QWidget* field)
    {
        // Sets the initial state by hand, since the signal reports only later changes.
        field->setEnabled(choice->currentIndex() == index);
        connect(choice, &QComboBox::currentIndexChanged, field, [=](int now) { field->setEnabled(now == index); });
    }

    QWidget* AddLength(const QString& label, const QString& name, int& tenths, int least = 0)
    {
        auto* field = Add<QDoubleSpinBox>(label, name);
        field->setDecimals(1);
        // Settings hold tenths of a millimetre and the field shows millimetres, so 2100 appears as
        // 210.0. A stored value outside the range is clamped by the field and saved clamped on
        // confirmation.
        field->setRange(least / 10.0, MaxPaperSide / 10.0);
        field->setSuffix(" 毫米");
        field->setValue(tenths / 10.0);
        FStores.emplace_back([field, &tenths] { tenths = qRound(field->value() * 10); });
        return field;
    }

    void AddCount(const QString& label, const QString& name, int& setting, int most)
    {
        auto* field = Add<QSpinBox>(label, name);
        field->setRange(1, most);
        field->setValue(setting);
        FStores.emplace_back([field, &setting] { setting = field->value(); });
    }

    void AddOption(const QString& label, const QString& caption, const QString& name, bool& setting)
    {
        auto* field = Add<QCheckBox>(label, name);
        field->setText(caption);
        field->setChecked(setting);
        FStores.emplace_back([field, &setting] { setting = field->isChecked(); });
    }

    void AddText(const QString& label, const QString& name, QString& setting)
    {
        auto* field = Add<QLineEdit>(label, name);
        field->setText(setting);
        FStores.emplace_back([field, &setting] { setting = field->text(); });
    }

    // Accepts the full-width colon that Chinese input methods produce, so "A1：H30" reads like
    // "A1:H30".
    static QString TypedReference(const QLineEdit* field) { return field->text().trimmed().replace("：", ":"); }

    void AddArea()
    {
        auto* field = Add<QLineEdit>("打印区域：", "Area");
        field->setPlaceholderText("例如 A1:H30，不填则打印全部");
        field->setText(FSettings.Area.IsEmpty() ? QString() : BlockName(FSettings.Area));
        FStores.emplace_back([this, field] {
            const QString text = TypedReference(field);
            const std::optional<Block> area = text.isEmpty() ? Block{} : ParseBlockName(text);
            // The area may reach beyond the sheet as long as part of it lies within. An empty
            // field passes and stores an empty block.
            if (!area || (!text.isEmpty() && !area->Intersects(FSheet.Body())))
                throw Error(QString("打印区域“%1”无效，请输入表页内的区域，例如 A1:H30。").arg(text));
            FSettings.Area = *area;
        });
    }

    void AddRepeated(const QString& label, const QString& name, Lines lines, Span& setting)
    {
        const QString example = "例如 " + SpanName(lines, {1, 2});
        auto* field = Add<QLineEdit>(label + "：", name);
        field->setPlaceholderText(example);
        field->setText(SpanName(lines, setting));
        FStores.emplace_back([=, this, &setting] {
            const QString text = TypedReference(field);
            const std::optional<Span> span = text.isEmpty() ? Span{} : ParseSpanName(lines, text);
            // The last line must exist on the sheet, so "1:3" needs a row 3.
            if (!span || !FSheet.Along(lines).Has(span->Last))
                throw Error(QString("%1“%2”无效，请输入表页内的范围，%3。").arg(label, text, example));
            setting = *span;
        });
    }

    // A copy of the sheet, used to check the typed ranges.
    const Sheet FSheet;
    PrintSettings FSettings;
    QTabWidget* const FTabs = new QTabWidget;
    QFormLayout* FTab = nullptr;
    std::vector<std::function<void()>> FStores;
};

} // namespace

bool RunPageSetup(QWidget* parent, Document& document, int sheet)
{
    PageSetupDialog dialog(parent, document.Structure().SheetAt(sheet));
    dialog.OnConfirm = [&] {
        const PrintSettings settings = dialog.Entered();
        // Called only for its check; the pages it returns are not used.
        BlankPages(settings); // refuses margins that leave no room
        // Unchanged settings start no edit, so confirming without a change adds no undo step.
        if (settings != document.Structure().SheetAt(sheet).Print)
            document.UserEdit([&] { document.SetPrintSettings(sheet, settings); });
    };
    return ShowModal(dialog);
}

} // namespace zorvik
