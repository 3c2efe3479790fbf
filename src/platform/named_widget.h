// Creating a form's widget together with the name by which it can be found.
#pragma once

#include <QWidget>

namespace zorvik {

/// The arguments are those that the widget's constructor takes before its parent.
template <typename Widget, typename... Arguments>
Widget* NewNamed(const char* name, QWidget* parent, const Arguments&... arguments)
{
    auto* widget = new Widget(arguments..., parent);
    widget->setObjectName(name);
    return widget;
}

} // namespace zorvik
