#pragma once
// The menus' wiring. When the menus scene wakes, the card, chest and shop screens get the stores,
// the backend client, the card portraits and the hub's shared services (toasts, rewarded videos,
// the redraw of every menu, analytics, the tutorial hand, the pager's block); when the scene goes
// they lose them again, so no screen of a later scene reaches a hub that has gone.

#include "data/unit_pictures.h"
#include "engine/scene/component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ombrel::engine {
class ComponentTypes;
}

namespace ombrel::shell {

// The GL texture of a unit's card picture; 0 for none. Empty where nothing draws.
using PortraitTexture = std::function<std::uint32_t(const std::string& unitId)>;

class MenuWiring : public engine::Component {
public:
    explicit MenuWiring(PortraitTexture portraits);

protected:
    void OnWake() override;
    void OnDestroy() override;

private:
    PortraitTexture portraits_;
    data::UnitPictures pictures_;
};

// "MenuWiring", for the menus scene.
void RegisterMenuWiring(engine::ComponentTypes& types, PortraitTexture portraits);

}  // namespace ombrel::shell
