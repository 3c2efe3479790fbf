/*
 * Asks the user questions in modal dialogs and hands back the answer. The input, overwrite and
 * continue questions each build a body and leave the buttons, the size and the modal run to Run,
 * which answers with a button id; messages and the folder choice use Qt's own dialogs. Strings
 * passed in for editing change only when the user accepts. Captions come from SharedCaptions, and
 * each dialog lives on the stack of the function that shows it.
 */
#include "exchange/archive/archive_dialogs.h"

#include "exchange/archive/archive_files.h"
#include "exchange/archive/archive_messages.h"
#include "platform/format.h"
#include "platform/guard.h"
#include "platform/prompts.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <utility>
#include <vector>

namespace zorvik {
namespace {

constexpr int LongestInput = 511;
// These sizes are lower bounds: Run enlarges a dialog whose contents need more room.
constexpr QSize InputSize(393, 116);
constexpr QSize PasswordSize(366, 87);
constexpr QSize QuestionSize(444, 136);

struct TQueryParams {
    QString Caption;
    QString Prompt;
    // The caller's own string: it supplies the starting text, and RunInput writes to it on OK. It
    // must outlive the dialog.
    QString& Value;
};

/// Stored names come from other organisations and must not be taken for markup.
QLabel* PlainLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

QString SizeAndDate(qint64 size, TDateTime date)
{
    return Format("%.0n bytes  %s", size, QLocale().toString(FromFileDate(date), QLocale::ShortFormat));
}

/// Shows `body` above a row of buttons, the first the default, and answers the id of the one pressed.
int Run(QDialog& dialog, QSize size, QLayout* body, const std::vector<std::pair<ArchiveButtonId, QString>>& buttons)
{
    auto* row = new QHBoxLayout;
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    // The stretch takes up spare height, which keeps the buttons at the bottom; the two in the row
    // centre them.
    layout->addStretch();
    layout->addLayout(row);
    row->addStretch();
    for (const auto& [id, caption] : buttons) {
        auto* button = new QPushButton(caption);
        row->addWidget(button);
        button->setObjectName(QString::number(id));
        // The default is matched by id, so the list must not be empty and its ids must differ, or
        // more than one button would claim it.
        button->setDefault(id == buttons.front().first);
        // The id is captured by value because the click comes after the loop has ended. The dialog
        // can be captured by reference, since it belongs to the caller and outlasts the modal run.
        OnClick(button, [&dialog, id = id] { dialog.done(id); });
    }
    row->addStretch();
    dialog.setMinimumWidth(std::max(size.width(), dialog.sizeHint().width()));
    // Takes the larger of each dimension: 444 x 136 with a hint of 500 x 100 gives 500 x 136, so
    // long captions widen the dialog without making it lower.
    dialog.resize(size.expandedTo(dialog.sizeHint()));
    // Must follow the resize, because the position is worked out from the window's current size.
    CenterOnDesktop(dialog);
    return Prompt().Modal(dialog);
}

bool RunInput(const TQueryParams& params, QLineEdit::EchoMode echo, QSize size)
{
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(params.Caption);
    auto* edit = new QLineEdit(params.Value, &dialog);
    edit->setEchoMode(echo);
    // The limit also holds for the starting text set above.
    edit->setMaxLength(LongestInput);
    edit->setFocus();
    auto* body = new QVBoxLayout;
    body->addWidget(PlainLabel(params.Prompt));
    body->addWidget(edit);
    // Any answer other than idOk counts as a cancel and leaves the caller's value as it was.
    if (Run(dialog, size, body, {{idOk, SharedCaptions().Ok}, {idCancel, SharedCaptions().Cancel}}) != idOk)
        return false;
    params.Value = edit->text();
    return true;
}

/// The question icon beside rows of a label and its text.
QGridLayout* QuestionBody(const std::vector<std::pair<QString, QString>>& rows)
{
    constexpr int IconSize = 32;
    // The widgets made here have no parent yet. They get the dialog as theirs when Run adds the
    // grid to the dialog's layout, so the grid has to be passed on to Run.
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(IconSize));
    auto* grid = new QGridLayout;
    // The icon spans all the rows, so that its height doesn't stretch the first one.
    grid->addWidget(icon, 0, 0, static_cast<int>(rows.size()), 1, Qt::AlignTop);
    // The text column gets the spare width, and its labels wrap, so that a long file name has room
    // without forcing the dialog wider.
    grid->setColumnStretch(2, 1);
    for (int row = 0; const auto& [label, text] : rows) {
        grid->addWidget(PlainLabel(label), row, 1);
        QLabel* value = PlainLabel(text);
        value->setWordWrap(true);
        grid->addWidget(value, row++, 2);
    }
    return grid;
}

QString CaptionOf(QMessageBox::Icon type)
{
    switch (type) {
    case QMessageBox::Warning:
        return SharedCaptions().Warning;
    case QMessageBox::Critical:
        return SharedCaptions().Error;
    case QMessageBox::Question:
        return SharedCaptions().Confirmation;
    default:
        return SharedCaptions().Information;
    }
}

// Reduces any combination of buttons to one of five usual sets, or to Ok alone. Buttons outside
// the chosen set are dropped: Ok | Retry | Cancel becomes Retry | Cancel.
QMessageBox::StandardButtons StandardSet(QMessageBox::StandardButtons wanted)
{
    using Box = QMessageBox;
    // The order matters: Yes | No | Cancel also contains Yes | No, so the larger set has to be
    // tried first or Cancel would be lost.
    for (const auto set : {Box::Abort | Box::Retry | Box::Ignore, Box::Yes | Box::No | Box::Cancel, Box::Yes | Box::No,
                           Box::Retry | Box::Cancel, Box::Ok | Box::Cancel}) {
        if (wanted.testFlags(set))
            return set;
    }
    return Box::Ok;
}

} // namespace

QMessageBox::StandardButton ArchiveMessageBox(const QString& text, QMessageBox::Icon type,
                                              QMessageBox::StandardButtons buttons)
{
    // Without an icon the message is shown as information, which matches the caption that
    // CaptionOf gives for that case.
    QMessageBox box(type == QMessageBox::NoIcon ? QMessageBox::Information : type, CaptionOf(type),
                    QString(text).remove('\r'), StandardSet(buttons), QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    Prompt().Modal(box);
    return box.standardButton(box.clickedButton());
}

bool ShowInputQuery(const QString& caption, const QString& prompt, QString& value)
{
    return RunInput({caption, prompt, value}, QLineEdit::Normal, InputSize);
}

bool ShowPasswordQuery(const QString& caption, const QString& prompt, QString& value)
{
    return RunInput({caption, prompt, value}, QLineEdit::Password, PasswordSize);
}

int QueryOverwrite(const TQueryOverwriteParams& params)
{
    const ArchiveCaptions& captions = SharedCaptions();
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(captions.ConfirmFileOverwrite);
    // An empty label leaves its cell blank, so the size and date line up under the name they
    // belong to.
    QGridLayout* body = QuestionBody({{captions.ReplaceFile, params.ExistingName},
                                      {{}, SizeAndDate(params.ExistingSize, params.ExistingDate)},
                                      {captions.WithFile, params.EntryName},
                                      {{}, SizeAndDate(params.EntrySize, params.EntryDate)}});
    return Run(
        dialog, QuestionSize, body,
        {{idYes, captions.Yes}, {idYesToAll, captions.YesToAll}, {idNo, captions.No}, {idCancel, captions.Cancel}});
}

int QueryContinue(const TQueryContinueParams& params)
{
    const ArchiveCaptions& captions = SharedCaptions();
    QDialog dialog(QApplication::activeWindow());
    dialog.setWindowTitle(captions.Confirmation);
    QGridLayout* body = QuestionBody({{captions.Error + " :", params.ErrorText},
                                      {captions.AFile + " :", params.FileName},
                                      {{}, SizeAndDate(params.Size, params.Date)}});
    // rowCount() is 3 here, so the question goes into a new row below the others, across the label
    // and text columns.
    body->addWidget(PlainLabel(captions.CanContinue), body->rowCount(), 1, 1, 2);
    // The button captioned No answers idCancel, not idNo: here refusing to continue and cancelling
    // are the same answer to the caller.
    return Run(dialog, QuestionSize, body,
               {{idYes, captions.Yes}, {idYesToAll, captions.YesToAll}, {idCancel, captions.No}});
}

bool ShowFolderQuery(const QString& caption, QString& folder)
{
    QFileDialog dialog(QApplication::activeWindow(), caption, LocalPath(folder));
    dialog.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::ShowDirsOnly);
    dialog.setFileMode(QFileDialog::Directory);
    if (!ShowModal(dialog))
        return false;
    // value(0) gives an empty string for an empty selection, where first() would fail.
    folder = dialog.selectedFiles().value(0);
    return true;
}

void CenterOnDesktop(QWidget& window)
{
    // The screen's own origin has to be added, as a second screen doesn't start at 0: for one 1920
    // wide at x = 1920, a window 400 wide goes to 1920 + 760 = 2680.
    const QRect desktop = window.screen()->geometry();
    window.move(desktop.x() + (desktop.width() - window.width()) / 2,
                desktop.y() + (desktop.height() - window.height()) / 2);
}

} // namespace zorvik
