#pragma once
// A season-pass holder's nickname runs with rainbow words wherever it is listed; everyone else's
// is plain white. Rows are reused for other players, so every fill says which it is.

namespace ombrel::ui {
class Label;
}

namespace ombrel::social {

void ShowPassHolderName(ui::Label& name, bool seasonPass);

}  // namespace ombrel::social
