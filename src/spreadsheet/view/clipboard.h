// Cells on the user's clipboard: whole for this program, as tab-separated text for others.
#pragma once

#include "spreadsheet/model/clip.h"

namespace zorvik {

void PutOnClipboard(const Clip& clip);

// Returns the block written, which is empty when the clipboard holds nothing of use.
Block PasteFromClipboard(Document& document, int sheet, const Block& target, const PasteOptions& options);

} // namespace zorvik
