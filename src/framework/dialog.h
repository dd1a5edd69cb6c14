// The dialog constructors' bookkeeping: Dialog_Update drops the speech
// bubbles whose text is gone. The text boxes and bubbles themselves come
// with the text engine.
#pragma once

namespace halvir {

void Dialog_Update();

}  // namespace halvir
