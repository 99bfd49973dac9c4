#pragma once
// A development tool: with `debugging` on, every press of the pointer logs the interface widget
// under it and the scene object a ray from the main camera meets within 100 units, to find out
// what is catching a tap. Its lines go to the development log only.

#include "engine/scene/component.h"

namespace ombrel::render {
class Graphics;
}

namespace ombrel::shell {

class DebugShowClickedItem : public engine::Component {
public:
    static constexpr float kRayLength = 100.0f;

    explicit DebugShowClickedItem(render::Graphics& graphics) : graphics_(graphics) {}
    bool debugging = false;

protected:
    void Configure(const engine::Fields& fields) override;
    void OnUpdate() override;

private:
    render::Graphics& graphics_;
};

}  // namespace ombrel::shell
