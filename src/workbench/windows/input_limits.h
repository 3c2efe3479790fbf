// Limits on what can be typed into an edit.
#pragma once

class QLineEdit;

namespace zorvik {

/// Unlike QLineEdit::setMaxLength, this never cuts a longer text that the program puts in, which would then be
/// stored back cut.
void LimitTyping(QLineEdit* edit, int characters);

void AllowDigitsOnly(QLineEdit* edit);

} // namespace zorvik
