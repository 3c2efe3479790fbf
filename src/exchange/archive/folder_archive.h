// Packing and unpacking a whole folder the way the data exchange does: all of it, or an error.
#pragma once

#include <QString>

namespace zorvik {

/// Writes a plain one-segment archive at the highest compression. It replaces `archiveName` only when complete.
void PackFolder(const QString& folder, const QString& archiveName);

enum class UnpackQuestions {
    /// A missing segment or key is asked for.
    Ask,
    /// Either is an error, and existing files are overwritten.
    None,
};

/// Extracts every entry. An entry that is damaged or cannot be written ends the extraction at once with an error, and
/// so does a name that occurs twice: nobody is asked whether to go on past it.
void UnpackArchive(const QString& archiveName, const QString& folder, UnpackQuestions questions);

} // namespace zorvik
