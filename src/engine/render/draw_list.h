#pragma once
// The 2D draw list: what the interface wants on screen this frame, recorded on the CPU and
// drawn by Renderer2D in as few draw calls as the textures allow.
//
// Coordinates are canvas units with the origin at the bottom-left and y up. Every shape carries
// its own clip rectangle, colour and effects in its vertices, so changing clip, tint, grey or
// group alpha never breaks a batch; only a change of texture does (the atlas is one texture),
// or of whether a rounded clip is in force, which the renderer draws with a costlier shader.
// Shapes are drawn by ascending sort order, and in the order they were added within one order.

#include <cstdint>
#include <glm/mat3x3.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <span>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/rect.h"
#include "engine/render/sprite.h"

namespace ombrel::render {

struct Vertex2D {
    glm::vec2 position{0};
    glm::vec2 uv{0};
    float layer = 0;
    uint32_t color = 0xffffffff;  // straight alpha, bytes R, G, B, A
    glm::vec4 clip{0};            // min x, min y, max x, max y in canvas units
    glm::vec2 effect{0};          // grey amount 0..1, additive 0 or 1
    glm::vec4 roundClip{0};       // a rounded rectangle the shape is cut to as well, when
    float cornerRadius = 0;       // this radius (canvas units) is above 0
};

// A texture outside the atlas, such as a render target showing a 3D stage inside a panel.
// Id 0 stands for the atlas.
struct TextureRef {
    unsigned id = 0;
    friend constexpr bool operator==(const TextureRef&, const TextureRef&) = default;
};

struct ImageStyle {
    Color tint = colors::White;
    float grey = 0;         // 1 shows the picture desaturated, as for a locked or unaffordable item
    bool additive = false;  // adds light instead of covering, for glows and shines
    bool flipX = false;
    bool flipY = false;
};

enum class FillMethod { Horizontal, Vertical, Radial };
// Where the filled part starts: Horizontal uses Left or Right, Vertical Bottom or Top, Radial the
// side at which the sweep begins.
enum class FillOrigin { Left, Right, Bottom, Top };

struct Fill {
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;  // 0..1
    FillOrigin origin = FillOrigin::Left;
    bool clockwise = true;  // radial only

    // The share of `whole` that a straight (not radial) bar fills, from its origin.
    Rect StraightPart(const Rect& whole) const;
};

// Colours of a rectangle's corners, for gradients.
struct CornerColors {
    Color bottomLeft;
    Color bottomRight;
    Color topRight;
    Color topLeft;
};

struct DrawBatch {
    TextureRef texture;
    bool rounded = false;  // its shapes are cut to a rounded clip
    uint32_t firstIndex = 0;
    uint32_t indexCount = 0;
};

class DrawList {
public:
    // The layer value of shapes that use no texture; the shader draws them in plain colour.
    static constexpr float kUntexturedLayer = -1;

    DrawList();

    void Clear();

    void SetSortOrder(int order) { sortOrder_ = order; }
    int SortOrder() const { return sortOrder_; }
    // Clips everything added until the matching pop to `rect` (intersected with the current clip).
    // With a corner radius the rectangle's corners are rounded too, so that a shine on a rounded
    // button stays on the button; the innermost rounded clip is the one that rounds.
    void PushClip(const Rect& rect, float cornerRadius = 0);
    void PopClip();
    const Rect& Clip() const { return clips_.back().rect; }
    // Multiplies the alpha of everything added until the matching pop, as a group fade does.
    void PushAlpha(float alpha);
    void PopAlpha();
    float Alpha() const { return alphas_.back(); }
    // Places what follows through `transform` (applied to canvas points), after the current one.
    void PushTransform(const glm::mat3& transform);
    void PopTransform();

    void FillRect(const Rect& rect, Color color);
    void FillRect(const Rect& rect, const CornerColors& colors);
    void Image(const Sprite& sprite, const Rect& rect, const ImageStyle& style = {});
    // Corners keep their size (border × borderScale); edges and centre stretch.
    void NineSlice(const Sprite& sprite, const Rect& rect, const ImageStyle& style = {},
                   float borderScale = 1);
    // Bars (horizontal and vertical fills) of a sliced picture keep its ends: the share is drawn
    // nine-sliced. Other pictures, and radial fills, show the matching part of the picture.
    void FilledImage(const Sprite& sprite, const Rect& rect, const Fill& fill, const ImageStyle& style = {},
                     float borderScale = 1);
    // `uv` picks part of the texture: (0, 0) its bottom-left, (1, 1) its top-right.
    void TextureImage(TextureRef texture, const Rect& rect, const Rect& uv = {0, 0, 1, 1},
                      const ImageStyle& style = {});
    // One atlas picture over `rect`, its corners coloured separately; the text painter uses it.
    void AtlasQuad(const AtlasRegion& region, const Rect& rect, const CornerColors& colors,
                   const ImageStyle& style = {});

    // What the renderer draws: the vertices as added and the indices in drawing order, cut into
    // batches of one texture. Sorting happens on the first call after a change.
    std::span<const Vertex2D> Vertices() const { return vertices_; }
    std::span<const uint32_t> Indices();
    std::span<const DrawBatch> Batches();
    size_t ShapeCount() const { return shapeCount_; }

private:
    struct Item {
        int sortOrder;
        TextureRef texture;
        bool rounded;
        uint32_t firstIndex;
        uint32_t indexCount;
    };
    struct Corner {
        glm::vec2 position;
        glm::vec2 uv;
        Color color;
    };

    void AddPolygon(std::span<const Corner> corners, TextureRef texture, float layer,
                    const ImageStyle& style);
    void ImageRegion(const Sprite& sprite, const Rect& rect, const Rect& part, const ImageStyle& style);
    bool Culled(std::span<const Corner> corners) const;
    void Sort();

    struct ClipState {
        Rect rect;
        Rect rounded;
        float radius = 0;
    };

    int sortOrder_ = 0;
    std::vector<ClipState> clips_;
    std::vector<float> alphas_;
    std::vector<glm::mat3> transforms_;
    std::vector<Vertex2D> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Item> items_;
    std::vector<uint32_t> sortedIndices_;
    std::vector<DrawBatch> batches_;
    std::vector<Corner> scratch_;
    size_t shapeCount_ = 0;
    bool sorted_ = true;
};

}  // namespace ombrel::render
