#include "workbench/windows/form_note.h"

#include "platform/guard.h"

#include <QBoxLayout>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>

namespace zorvik {

TFormNote::TFormNote(const QString& note, QWidget* parent) : QDialog(parent), Memo1(new QPlainTextEdit(note))
{
    setObjectName("FormNote");
    setWindowTitle("查看备注内容");
    resize(560, 380);
    Memo1->setObjectName("Memo1");
    Memo1->setReadOnly(true);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* close = new QPushButton("关闭");
    close->setObjectName("Button1");
    OnClick(close, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1);
    layout->addWidget(close, 0, Qt::AlignRight);
}

} // namespace zorvik
