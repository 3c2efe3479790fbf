// Opens topics of the framework's help file through the help viewer library.
#pragma once

#include <QString>

#include <cstdint>

namespace zorvik {

/// Forwards to the viewer's HtmlHelpA, loading the viewer on first use. Throws when it is missing or broken.
std::intptr_t CallHtmlHelp(std::uintptr_t owner, const QString& fileName, unsigned command, std::uintptr_t data);

void ShowHelpTopic(const QString& topic);

} // namespace zorvik
