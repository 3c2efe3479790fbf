#include "workbench/windows/form_about.h"

#include "platform/files.h"
#include "platform/guard.h"
#include "platform/paths.h"
#include "reports/output/sibling_export.h"

#include <QBoxLayout>
#include <QLabel>

namespace zorvik {
namespace {

constexpr QSize EmptySize(320, 160);

} // namespace

TFormAbout::TFormAbout(QWidget* parent) : QDialog(parent)
{
    setObjectName("FormAbout");
    setWindowTitle("关于Zorvik");
    auto* image = new QLabel;
    image->setObjectName("Image1");
    image->setMinimumSize(EmptySize);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins({});
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(image);
    RunGuarded([&] {
        const QImage picture = QImage::fromData(ReadFileBytes(ProgramPath("qelmorav.jpg")));
        image->setPixmap(QPixmap::fromImage(picture));
        image->setMinimumSize(picture.size());
        if (const QString caption = ReadTranConfig("关于标题"); !caption.trimmed().isEmpty())
            setWindowTitle(caption);
    });
}

} // namespace zorvik
