#pragma once
// A development tool: one turntable of the unit showcase reel. It turns its object about the
// vertical axis and shows or hides the model standing on it. Nothing in the game uses it.

#include "engine/scene/component.h"

#include <string>

namespace ombrel::shell {

class DemoRotator : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 50.0f;

    void Show();
    void Hide();
    // The model: the child named by the designers' `Unit`, else the first child.
    engine::SceneObject* Unit() const;

protected:
    void Configure(const engine::Fields& fields) override;
    void OnUpdate() override;

private:
    std::string unit_;
};

}  // namespace ombrel::shell
