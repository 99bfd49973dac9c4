#pragma once
// Motes drifting over a screen's backdrop: small sprites born at random inside an emission area
// centred on the widget, drifting at a steady speed with a little wander, fading in and out over
// their life. They live in a pool sized in the layout, so a busy frame never allocates; they move
// only while the widget is shown and are drawn with its alpha. The randomness is the engine's own,
// so a seeded picture repeats.

#include "engine/ui/widget.h"

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <span>
#include <string>
#include <vector>

namespace ombrel::ui {

class Particles : public Widget {
public:
    // The element name of this kind in layout files.
    static constexpr std::string_view kKind = "particles";
    std::string_view Kind() const override { return kKind; }
    explicit Particles(std::string name = {});

    struct Mote {
        glm::vec2 position{0.0f};  // from the centre of the widget's rectangle
        glm::vec2 velocity{0.0f};
        float size = 0;
        float age = 0;
        float life = 0;  // 0 when the slot is free
    };

    std::string sprite;
    glm::vec4 color{1.0f};
    float rate = 10;                   // born per second
    glm::vec2 life{3.0f, 5.0f};        // seconds, lowest and highest
    glm::vec2 drift{0.0f, 30.0f};      // every mote's steady velocity, units per second
    float wander = 10;                 // each axis of the velocity varies by up to this
    glm::vec2 moteSize{16.0f, 32.0f};  // lowest and highest
    float fade = 1;                    // seconds of fading in after birth and out before death
    // Fill the area with motes of every age as soon as it is sized, so the screen opens alive.
    bool prewarm = true;

    // A backdrop needs far fewer; the cap keeps a slip in a layout from eating the frame.
    static constexpr std::size_t kMostCapacity = 1000;
    // How many motes can be alive at once; frees the ones alive.
    void SetCapacity(std::size_t count);
    std::size_t Capacity() const { return pool_.size(); }
    // The area motes are born in, centred on the widget; zero births them at the centre.
    void SetEmissionArea(glm::vec2 size);
    glm::vec2 EmissionArea() const { return area_; }
    // The furthest a mote can travel from where it was born.
    float MaxDrift() const;

    std::size_t AliveCount() const;
    std::span<const Mote> Pool() const { return pool_; }
    void Clear();
    // Moves the motes on and gives birth to new ones, as a shown frame does.
    void Advance(float seconds);

    void Tick(float dt) override;
    void Paint(Painter& painter, float opacity) const override;

private:
    void Spawn();
    float Opacity(const Mote& mote) const;

    std::vector<Mote> pool_;
    glm::vec2 area_{0.0f};
    float owed_ = 0;  // births carried over to the next frame
};

}  // namespace ombrel::ui
