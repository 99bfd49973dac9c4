#pragma once
// A chest on screen. A chest type with a picture of its own shows it; one without is drawn from
// the shared chest shapes, coloured by type, so that no chest is ever an empty box. Opened, the
// lid lifts and the inside glows.

#include "protocol/shared_enums.h"

namespace ombrel::ui {
class Widget;
}

namespace ombrel::cards {

// `holder` carries an image named "ChestSprite" and the shapes named "ChestArt".
void ShowChest(ui::Widget& holder, protocol::E_ChestType type, bool opened);

}  // namespace ombrel::cards
