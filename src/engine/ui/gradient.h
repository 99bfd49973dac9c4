#pragma once
// A colour gradient over 0..1: colour keys at positions, blended linearly between them and held
// beyond the first and last. Designers give one as "0 #FF0000, 0.5 #00FF00, 1 #0000FF".

#include <glm/vec4.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace ombrel::ui {

class Gradient {
public:
    struct Key {
        float at = 0;
        glm::vec4 color{1.0f};
    };

    Gradient() = default;
    explicit Gradient(std::vector<Key> keys);
    // Red, yellow, green, cyan, blue, magenta and back to red: a rainbow that loops seamlessly.
    static Gradient Rainbow();
    // None when the text does not read as comma-separated "position colour" pairs.
    static std::optional<Gradient> Parse(std::string_view text);

    glm::vec4 Evaluate(float at) const;
    const std::vector<Key>& Keys() const { return keys_; }

private:
    std::vector<Key> keys_;
};

}  // namespace ombrel::ui
