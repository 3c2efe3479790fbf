// The translation tables behind the archive's message classes.
#pragma once

#include "exchange/archive/archive_messages.h"

#include <array>
#include <span>

namespace zorvik {

template <typename Messages>
struct MessageText {
    QString Messages::*Key;
    /// In the order of TLanguage: English, French, Chinese, Portuguese, German, Italian, Russian, Spanish.
    std::array<const char*, lgSpanish> Texts;
};

std::span<const MessageText<TMessages>> CommonTexts();
std::span<const MessageText<TExtrMessages>> ReaderTexts();
std::span<const MessageText<TArchMessages>> WriterTexts();

} // namespace zorvik
