#pragma once
// A button over a text (a player's tag, a squad's code) that copies the text to the clipboard and
// says so. The text is the first label in the button.

#include "engine/ui/click_behaviour.h"

namespace ombrel::ui {

class CopyToClipboard : public ClickBehaviour {
protected:
    void Clicked() override;
};

}  // namespace ombrel::ui
