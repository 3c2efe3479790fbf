#include "workbench/windows/input_limits.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace zorvik {
namespace {

void Restrict(QLineEdit* edit, const QString& pattern)
{
    delete edit->validator();
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), edit));
}

} // namespace

void LimitTyping(QLineEdit* edit, int characters)
{
    Restrict(edit, characters > 0 ? QString("(?s).{0,%1}").arg(characters) : "(?s).*");
}

void AllowDigitsOnly(QLineEdit* edit)
{
    Restrict(edit, "[0-9]*");
}

} // namespace zorvik
