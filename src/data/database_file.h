// Embedded databases as files: creating, copying, and masking the header of one that is not in use.
// Never touch a database file with plain file calls: closing any descriptor drops this process's locks on it.
#pragma once

#include <QString>

namespace zorvik {

/// Makes an empty database that opens only with the password. Throws Error when the file exists.
void CreateDatabase(const QString& path, const QString& password = {});

/// Copies an unmasked database, open or not, with its password. The target is replaced whole and must not be open.
void CopyDatabase(const QString& source, const QString& target);

/// Whether a connection of this process has the file open.
bool IsDatabaseOpen(const QString& path);

/// Throws Error while this or another process has the file open. A missing file is unused.
void RequireDatabaseUnused(const QString& path);

/// False too for a missing or foreign file.
bool IsDatabaseMasked(const QString& path);

/// Writes the idle marker over the engine's signature; a masked file is left as it is.
/// Throws Error, writing nothing, for a file that is missing, foreign, or open in this or another process.
void MaskDatabase(const QString& path);

/// Puts the signature back; a file without the marker is not written to. Throws Error for a missing file.
void UnmaskDatabase(const QString& path);

} // namespace zorvik
