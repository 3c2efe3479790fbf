// Hands a new document to the desktop's own program for it, where the user reads it and decides where to keep it.
#pragma once

#include <QString>

#include <functional>

namespace zorvik {

// `write` gets the path of `fileName` in a new temporary folder that only the user can read. The folder stays once the
// document has been opened, since there is no telling when the other program is done with it.
void OpenNewDocument(const QString& fileName, const std::function<void(const QString& path)>& write);

} // namespace zorvik
