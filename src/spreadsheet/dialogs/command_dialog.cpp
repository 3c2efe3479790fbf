/*
 * Builds the form and button row shared by the small dialogs. "确定" leads to accept, which runs
 * OnConfirm and closes the dialog only if that succeeds.
 */
#include "spreadsheet/dialogs/command_dialog.h"

#include "platform/guard.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zorvik {

CommandDialog::CommandDialog(QWidget* parent, const QString& caption)
    : QDialog(parent), FForm(new QFormLayout), FButtons(new QDialogButtonBox)
{
    setWindowTitle(caption);
    QPushButton* confirm = FButtons->addButton("确定", QDialogButtonBox::AcceptRole);
    confirm->setObjectName("BtnOK");
    FButtons->addButton("取消", QDialogButtonBox::RejectRole)->setObjectName("BtnCancel");
    connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(FForm, 1);
    layout->addWidget(FButtons);
    // The dialog takes note only of a button that it already holds; else Enter would press its leftmost one.
    confirm->setDefault(true);
}

void CommandDialog::AddButton(const QString& caption, const QString& name, std::function<void()> action)
{
    QPushButton* button = FButtons->addButton(caption, QDialogButtonBox::ResetRole);
    button->setObjectName(name);
    OnClick(button, [this, action = std::move(action)] {
        action();
        // Calls the base version, so OnConfirm is skipped. If the action throws, this line is not
        // reached and the dialog stays open.
        QDialog::accept();
    });
}

void CommandDialog::accept()
{
    // Without an OnConfirm the dialog simply closes as accepted.
    if (!OnConfirm || RunGuarded(OnConfirm))
        QDialog::accept();
}

void CommandDialog::AddRow(const QString& label, const QString& name, QWidget* field)
{
    field->setObjectName(name);
    // The first field added gets the focus, so the order of the AddField calls also decides where
    // typing starts.
    if (FForm->rowCount() == 0)
        field->setFocus();
    FForm->addRow(label, field);
}

} // namespace zorvik
