#include "framework/wait_form.h"

#include "platform/guard.h"
#include "platform/show_at_once.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

namespace zorvik {
namespace {

constexpr QSize LabelSize(294, 49);
constexpr int BorderWidth = 7;
constexpr int BarHeight = 18;
constexpr int SlowAfterMs = 250;

QPointer<TFormWait> sharedForm;
WaitScope* outermostScope = nullptr;

void ShowCentred(TFormWait& form)
{
    form.adjustSize();
    form.move(form.screen()->availableGeometry().center() - form.rect().center());
    ShowAtOnce(form);
}

} // namespace

TFormWait::TFormWait(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus),
      Label1(new QLabel("正在处理数据，请稍候...")), ProgressBar1(new QProgressBar), btnOK(new QPushButton("确定"))
{
    setObjectName("FormWait");
    setWindowTitle("信息");
    // The keyboard stays with the tree or the sheet that the user is working in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);

    Label1->setAlignment(Qt::AlignCenter);
    Label1->setTextFormat(Qt::PlainText);
    Label1->setWordWrap(true);
    Label1->setFixedSize(LabelSize);
    ProgressBar1->setFixedHeight(BarHeight);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    btnOK->setDefault(true);
    OnClick(btnOK, [this] { accept(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(BorderWidth, BorderWidth, BorderWidth, BorderWidth);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(Label1);
    layout->addWidget(ProgressBar1);
    layout->addWidget(btnOK, 0, Qt::AlignHCenter);
}

void TFormWait::StepIt()
{
    ProgressBar1->setValue(std::min(ProgressBar1->value() + Step, ProgressBar1->maximum()));
}

void TFormWait::closeEvent(QCloseEvent* event)
{
    event->setAccepted(!event->spontaneous());
}

TFormWait& FormWait()
{
    if (!sharedForm) {
        sharedForm = new TFormWait;
        qAddPostRoutine([] { delete sharedForm; });
    }
    return *sharedForm;
}

void SetWaitProgress(TFormWait& form, int position, int max, int step)
{
    max = std::max(max, 0);
    form.ProgressBar1->show();
    form.ProgressBar1->setRange(0, max);
    form.ProgressBar1->setValue(std::clamp(position, 0, max));
    form.Step = std::max(step, 0);
    if (form.isVisible())
        ProcessMessages();
}

WaitScope::WaitScope(const QString& text, int steps, Appear appear) : FOuter(outermostScope)
{
    TFormWait& form = FormWait();
    form.Label1->setText(text);
    FElapsed.start();
    if (!FOuter) {
        outermostScope = this;
        form.btnOK->hide();
        SetWaitProgress(form, 0, steps, 1);
        form.ProgressBar1->setHidden(steps == NoProgressBar);
    }
    if (appear == Appear::AtOnce && !form.isVisible())
        ShowCentred(form);
}

WaitScope::~WaitScope()
{
    if (FOuter)
        return;
    outermostScope = nullptr;
    FormWait().hide();
}

void WaitScope::Step(const QString& text)
{
    if (!FOuter)
        FormWait().StepIt();
    SetText(text);
}

void WaitScope::SetText(const QString& text)
{
    TFormWait& form = FormWait();
    form.Label1->setText(text);
    if (form.isVisible())
        ProcessMessagesIfDue();
    else if (outermostScope->FElapsed.hasExpired(SlowAfterMs))
        ShowCentred(form);
}

} // namespace zorvik
