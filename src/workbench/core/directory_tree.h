// Empties folders, such as the work folder of an exchange.
#pragma once

#include <QString>

namespace zorvik {

// Deletes everything in `folder`, and the folder too when asked. A symbolic link is removed, never followed.
// Entries that cannot be deleted stay. False when the folder cannot be listed; throws when it is missing or a link.
bool DeleteDirectoryTree(const QString& folder, bool removeFolder);

// Empties `folder` and keeps it. False for an empty name.
bool ClearDirectory(const QString& folder);

} // namespace zorvik
