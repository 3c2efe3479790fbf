/*
 * Runs the modal commands that put a hyperlink, a picture or a barcode into a cell. Each first
 * resolves the cell with EditableCell, fills its fields from what the cell already holds, and
 * offers a remove button if there is something to remove. The document changes only inside
 * UserEdit, when the user confirms or removes. Input is checked before that edit begins, so a
 * refused entry leaves the document as it was.
 */
#include "spreadsheet/dialogs/insert_commands.h"

#include "platform/error.h"
#include "platform/files.h"
#include "platform/prompts.h"
#include "spreadsheet/dialogs/command_dialog.h"
#include "spreadsheet/dialogs/preview_box.h"
#include "spreadsheet/model/hyperlink.h"
#include "spreadsheet/view/barcode_painter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace zorvik {
namespace {

constexpr QSize PreviewSize(300, 130);
constexpr QMargins PreviewMargins(8, 8, 8, 8);

// The cell that is shown at that place. Refuses one that the user may not change.
CellAddress EditableCell(const Document& document, CellAddress at)
{
    // A cell covered by a merge stands for the merge's first cell. With B2:D4 merged, C3 becomes
    // B2, and callers must go on with the returned address.
    if (const std::optional<Block> merge = document.Structure().SheetAt(at.Sheet).MergeAt(at.Pos()))
        at = {merge->Col1, merge->Row1, at.Sheet};
    // Has is tested first, so the style is read only for a cell that exists.
    if (!document.Structure().Has(at) || document.StyleAt(at).IsReadOnly())
        throw Error("该单元格是只读的，不能修改。");
    return at;
}

// Works for different members of CellExtras through the member pointer. A value equal to a
// default-constructed one counts as absent and gets no button.
template <typename Extra>
void AddRemoveButton(CommandDialog& dialog, const QString& caption, Document& document, CellAddress at,
                     Extra CellExtras::*extra)
{
    if (document.CellAt(at).Extras().*extra == Extra{})
        return;
    // The address and the member pointer are captured by value because this function has returned
    // by the time the button is clicked. The document is held by reference and must outlive the
    // dialog.
    dialog.AddButton(caption, "Remove", [&document, at, extra] {
        document.UserEdit([&] { document.EditExtras(at, [extra](CellExtras& extras) { extras.*extra = {}; }); });
    });
}

// Completes an address typed without its beginning, as "www.…", "name@…" or "C5".
QString LinkTarget(const Workbook& book, int sheet, const QString& typed)
{
    if (IsWebOrMailAddress(typed) || LinkedPlace(book, sheet, typed))
        return typed;
    // Places in the book are tried before web and mail forms. "C5" becomes "#C5" if that names a
    // place here.
    if (LinkedPlace(book, sheet, '#' + typed))
        return '#' + typed;
    if (typed.startsWith("www.", Qt::CaseInsensitive))
        return "https://" + typed;
    // A colon or slash rules out a plain mail address, so "name@host" gets the prefix while
    // "name@host/path" is refused.
    if (typed.contains('@') && !typed.contains(':') && !typed.contains('/'))
        return "mailto:" + typed;
    throw Error("请输入网址、电子邮件地址或本文件中的位置。");
}

// A figure or a formula stays what it is unless the user types another text for it.
void StoreLink(Document& document, CellAddress at, const QString& target, const QString& text)
{
    document.UserEdit([&] {
        document.EditExtras(at, [&](CellExtras& extras) { extras.Hyperlink = target; });
        // The comparison is with the displayed text, not the stored value. If 1234.5 is shown as
        // "1,234.50" and the field still says so, the number stays; any other text first empties
        // the formula and then replaces the value.
        if (text != document.Book().DisplayText(at)) {
            document.SetFormula(at, {});
            document.SetValue(at, text);
        }
    });
}

// Returns the file's own bytes, not a re-encoded image. An empty result means that the user
// cancelled, since a file that cannot be decoded, even an empty one, throws instead.
QByteArray ChoosePictureFile()
{
    const std::optional<QString> fileName = Prompt().ChooseFileToOpen(
        {.Caption = "插入图片", .Filter = "图片文件(*.jpg;*.png;*.bmp;*.gif)|*.jpg;*.jpeg;*.png;*.bmp;*.gif"});
    if (!fileName)
        return {};
    QByteArray file = ReadFileBytes(*fileName);
    if (QImage::fromData(file).isNull())
        throw Error(QString("“%1”不是可以识别的图片文件。").arg(*fileName));
    return file;
}

void PaintThumbnail(QPainter& painter, const QRect& box, const QImage& image)
{
    // Bounding the target by the image's own size keeps small pictures from being enlarged. In a
    // 300 by 130 box the margins leave 284 by 114, so a 1000 by 500 image is drawn at 228 by 114
    // and a 100 by 50 one at its own size.
    QRect area({}, image.size().scaled(box.marginsRemoved(PreviewMargins).size().boundedTo(image.size()),
                                       Qt::KeepAspectRatio));
    area.moveCenter(box.center());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(area, image);
}

// A symbol squeezed into an ordinary cell could not be scanned.
void MakeRoomForBarcode(Document& document, CellAddress at, const CellBarcode& barcode)
{
    const Sheet& sheet = document.Structure().SheetAt(at.Sheet);
    if (sheet.MergeAt(at.Pos()))
        return;
    // Only ever enlarges. If 120 by 60 is needed and the cell is 200 by 25, the column stays at
    // 200 and the row grows to 60. A merged cell was left alone above.
    const QSize size = LegibleBarcodeSize(barcode).expandedTo({sheet.Cols.Size(at.Col), sheet.Rows.Size(at.Row)});
    document.SetLineSize(at.Sheet, Lines::Cols, at.Col, size.width());
    document.SetLineSize(at.Sheet, Lines::Rows, at.Row, size.height());
}

QString BarcodeRule(BarcodeKind kind)
{
    switch (kind) {
    case BarcodeKind::Code39:
        return "Code 39 只能包含英文字母、数字、空格和 - . $ / + %，且不能过长。";
    case BarcodeKind::Ean13:
        return "EAN-13 应为12位数字，或带有正确校验位的13位数字。";
    case BarcodeKind::QrCode:
        return "二维码的内容不能为空，也不能过长。";
    default:
        return "Code 128 只能包含英文字母、数字和符号，且不能过长；汉字请使用二维码。";
    }
}

} // namespace

bool RunInsertHyperlink(QWidget* parent, Document& document, CellAddress at)
{
    at = EditableCell(document, at);
    CommandDialog dialog(parent, "超级链接");
    auto* target = dialog.AddField<QLineEdit>("链接到：", "Target");
    auto* text = dialog.AddField<QLineEdit>("显示文字：", "Text");
    dialog.Form().addRow(new QLabel("可以链接到网址、电子邮件地址，\n或本文件中的位置（例如 C5、表页名称!C5）。"));
    target->setMinimumWidth(PreviewSize.width());
    target->setText(document.CellAt(at).Extras().Hyperlink);
    text->setText(document.Book().DisplayText(at));
    AddRemoveButton(dialog, "删除链接", document, at, &CellExtras::Hyperlink);
    dialog.OnConfirm = [&] {
        const QString typed = target->text().trimmed();
        // The arguments are worked out before StoreLink begins its edit, so a refused target
        // changes nothing. A blank cell with no text entered shows the address as typed, so "C5"
        // and not "#C5".
        StoreLink(document, at, LinkTarget(document.Book(), at.Sheet, typed),
                  text->text().isEmpty() && document.CellAt(at).IsBlank() ? typed : text->text());
    };
    return ShowModal(dialog);
}

bool RunInsertPicture(QWidget* parent, Document& document, CellAddress at)
{
    at = EditableCell(document, at);
    const std::optional<CellPicture> present = document.CellAt(at).Extras().Picture;
    // A cell that already has a picture skips the file dialog; the command then changes only how
    // it is displayed, or removes it.
    const QByteArray file = present ? document.Structure().Pictures.value(present->Id) : ChoosePictureFile();
    if (!present && file.isEmpty())
        return false;

    CommandDialog dialog(parent, present ? "图片" : "插入图片");
    auto* fit = dialog.AddField<QComboBox>("显示方式：", "Fit");
    fit->addItem("按比例缩放到单元格", static_cast<int>(PictureFit::Fit));
    fit->addItem("拉伸填满单元格", static_cast<int>(PictureFit::Stretch));
    fit->addItem("原始大小", static_cast<int>(PictureFit::Natural));
    CellPicture picture = present.value_or(CellPicture{});
    // findData gives -1 for a value that is not listed, and the first choice is then taken.
    fit->setCurrentIndex(std::max(fit->findData(static_cast<int>(picture.Fit)), 0));
    auto* preview = dialog.AddField<PreviewBox>("预览：", "Preview");
    preview->setMinimumSize(PreviewSize);
    // The image is decoded once, into the closure, and not at each repaint.
    preview->OnPaint = [image = QImage::fromData(file)](QPainter& painter, const QRect& box) {
        PaintThumbnail(painter, box, image);
    };
    AddRemoveButton(dialog, "删除图片", document, at, &CellExtras::Picture);
    dialog.OnConfirm = [&] {
        document.UserEdit([&] {
            // The picture joins the document only on confirmation, within the same edit as the
            // cell, so cancelling leaves no unused picture behind.
            picture.Id = present ? present->Id : document.AddPicture(file);
            picture.Fit = static_cast<PictureFit>(fit->currentData().toInt());
            document.EditExtras(at, [&](CellExtras& extras) { extras.Picture = picture; });
        });
    };
    return ShowModal(dialog);
}

bool RunInsertBarcode(QWidget* parent, Document& document, CellAddress at)
{
    at = EditableCell(document, at);
    // Without a barcode in the cell, the cell's own content is offered as the text to encode.
    const CellBarcode start =
        document.CellAt(at).Extras().Barcode.value_or(CellBarcode{.Text = document.CellAt(at).Content.Text()});
    CommandDialog dialog(parent, "条形码");
    auto* text = dialog.AddField<QLineEdit>("内容：", "Text");
    text->setText(start.Text);
    auto* kind = dialog.AddField<QComboBox>("类型：", "Kind");
    // The index is cast to and from BarcodeKind, so these entries must keep the order of that
    // enumeration.
    kind->addItems({"Code 128", "Code 39", "EAN-13", "二维码（QR）"});
    kind->setCurrentIndex(static_cast<int>(start.Kind));
    auto* showText = dialog.AddField<QCheckBox>({}, "ShowText");
    showText->setText("在条形码下方显示文字");
    showText->setChecked(start.ShowText);
    // Copies the widget pointers, not their contents, so each call reads the current state of the
    // fields. The preview and the confirmation share it and cannot disagree.
    const auto entered = [=] {
        return CellBarcode{static_cast<BarcodeKind>(kind->currentIndex()), text->text(), showText->isChecked()};
    };

    auto* preview = dialog.AddField<PreviewBox>("预览：", "Preview");
    preview->setMinimumSize(PreviewSize);
    preview->OnPaint = [=](QPainter& painter, const QRect& box) {
        if (!text->text().isEmpty())
            PaintBarcode(painter, box.marginsRemoved(PreviewMargins), entered());
    };
    preview->Follow(text, &QLineEdit::textChanged);
    preview->Follow(kind, &QComboBox::currentIndexChanged);
    preview->Follow(showText, &QCheckBox::toggled);
    AddRemoveButton(dialog, "删除条形码", document, at, &CellExtras::Barcode);
    dialog.OnConfirm = [&] {
        const CellBarcode barcode = entered();
        if (!CanEncodeBarcode(barcode))
            throw Error(barcode.Text.isEmpty() ? "请输入条形码的内容。" : BarcodeRule(barcode.Kind));
        document.UserEdit([&] {
            document.EditExtras(at, [&](CellExtras& extras) { extras.Barcode = barcode; });
            MakeRoomForBarcode(document, at, barcode);
        });
    };
    return ShowModal(dialog);
}

} // namespace zorvik
