#pragma once
// Runs pictures and texts round a list of colours for as long as it is asked to: each step blends
// to the next colour over a second and the following step starts just before the blend ends, so
// the colour never rests. The legendary card backs of the rewards and offers glow this way.
//
// A cycle asked for while its widget is hidden (a row filled before its list opens) starts when
// the widget shows, and one whose widget hides carries on when it shows again: a tile that
// scrolls away and back still glows. One marked `activeOnEnable` instead starts at colour 1 each
// time its widget shows and goes back to plain white when it hides.

#include "engine/ui/widget_behaviour.h"

#include <glm/vec4.hpp>

#include <vector>

namespace ombrel::ui {

class Image;
class Label;

class ColorChanger : public WidgetBehaviour {
public:
    static constexpr float kBlendSeconds = 1.0f;
    static constexpr float kStepSeconds = 0.99f;

    explicit ColorChanger(std::vector<glm::vec4> colours, bool startsWhenShown = false);

    // What it colours; when both are empty, its own widget (a picture or a text).
    std::vector<Image*> images;
    std::vector<Label*> texts;
    std::vector<glm::vec4> colors;
    bool activeOnEnable;

    // Blends to `colors[color]` and goes on from there.
    void ChangeColor(int color);
    // Ends the cycle with the pictures at `colors[color]`, or white for colour 0; texts keep the
    // colour they have reached.
    void Stop(int color);

    bool Cycling() const { return cycling_; }
    int CurrentColor() const { return currentColor_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Tick(float dt) override;

private:
    void TakeOwnerIfUntold();
    void Blend(float t);

    std::vector<glm::vec4> imagesFrom_, textsFrom_;
    glm::vec4 target_{1.0f};
    float blend_ = -1;  // seconds into the blend of the images and texts, below 0 when none
    bool blendImages_ = false;
    float nextStep_ = -1;   // seconds to the next step, below 0 when the cycle rests
    int currentColor_ = 0;  // the colour of the next step
    bool cycling_ = false;
};

// The widget's own changer, when the designers gave it one; nothing otherwise.
void StartColorCycle(Widget& widget, int color);
void StopColorCycle(Widget& widget, int color);

}  // namespace ombrel::ui
