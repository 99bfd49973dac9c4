#pragma once
// Marks an area of the menus whose empty space lets go of whatever is selected: a card picked on
// the deck page, an open context menu, a chest's tooltip. A press on the area, or the start of a
// drag over it, asks the interface's services to clear every selection. It only watches: the
// press and the drag still go where they would have gone, so the pages keep swiping.
//
// Empty space is where nothing nearer under the pointer takes the press or the drag: a tap on a
// card's button selects the card instead, but a swipe that starts on it still clears.

#include "engine/ui/widget_behaviour.h"

namespace ombrel::ui {

class CardDeselecter : public WidgetBehaviour {
public:
    // The event system's call, for a press or drag start on the area's empty space.
    void Pressed();
};

}  // namespace ombrel::ui
