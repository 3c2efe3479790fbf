// Packing and unpacking a whole folder the way the data exchange does: all of it, or an error.
#pragma once

#include <QString>

namespace zorvik {

/// Writes a plain one-segment archive at the highest compression. It replaces `archiveName` only when complete.
void PackFolder(const QString& folder, const QString& archiveName);

enum class UnpackQuestions {
    /// Damage shows the continue question, and a missing segment or key is asked for.
    Ask,
    /// Each of those is an error, and existing files are overwritten.
    None,
};

/// Extracts every entry. Whatever is answered to the continue question, an entry that is damaged is an error in the
/// end, as is a name that occurs twice.
void UnpackArchive(const QString& archiveName, const QString& folder, UnpackQuestions questions);

} // namespace zorvik
