/*
 * Finds the sizes of the program in front of an archive, from a file's version strings or the
 * defaults, and tells descendants when the language changes.
 */
#include "exchange/archive/sfx_generator.h"

#include "exchange/archive/archive_files.h"
#include "platform/format.h"

#include <algorithm>

namespace zorvik {

void TCustomSFXGenerator::SetLanguage(TLanguage language)
{
    FLanguage = language;
    LanguageChanged();
}

void TCustomSFXGenerator::ReadSizesFrom(const QString& fileName)
{
    const QStringList lines = ReadVersionStrings(fileName);
    // The first line with the prefix counts. "SFXCodeSize=-5" gives 0, so CheckStartOffset never
    // gets a negative size from a file.
    const auto size = [&](const QString& prefix) {
        const auto line = std::ranges::find_if(lines, [&](const QString& text) { return text.startsWith(prefix); });
        return line == lines.end() ? 0 : std::max(0, ParseInteger(line->mid(prefix.size())).value_or(0));
    };
    SFXCodeSize = size("SFXCodeSize=");
    TagInfoSize = size("TagInfoSize=");
}

void TCustomSFXGenerator::LoadSizes(const QString& fileName)
{
    if (IsFile(fileName)) {
        ReadSizesFrom(fileName);
    } else {
        SFXCodeSize = FDefaultSFXCodeSize;
        TagInfoSize = FDefaultTagInfoSize;
    }
}

} // namespace zorvik
