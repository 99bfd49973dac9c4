/*
 * Turns 2D drawing calls into vertices, indices and batches. Shapes all end in AddPolygon, which
 * applies the tops of the transform, clip and alpha stacks, drops what cannot show and appends the
 * rest. Clip, tint and alpha are written into the vertices, so popping a stack later does not
 * alter shapes already added. Items record runs of indices that share sort order, texture and
 * rounding; Sort arranges them when Indices or Batches is asked for after a change. Clear empties
 * the list and resets the stacks for reuse.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace ombrel::render {

namespace {

// The base clip reaches this far each way. It has to be finite: with infinity, x plus width would
// be NaN.
constexpr float kUnbounded = 1e9f;

// Nothing is clamped here, so an over-bright tint can still lift a dark colour: 0.25 times 2 gives
// 0.5. ToRgba8 clamps the product.
Color Multiply(Color a, const Color& b, float alpha) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a * alpha};
}

glm::vec2 Lerp(glm::vec2 a, glm::vec2 b, glm::vec2 t) {
    return a + (b - a) * t;
}

// The point where a ray from the centre of the unit square at `angle` leaves it.
glm::vec2 SquareEdgePoint(float angle) {
    // Scaling by the larger component stops the ray at the first side it meets. At 45 degrees both
    // components are about 0.707, so reach is 0.707 and the point is the corner (1, 1). The larger
    // one cannot fall below 0.707, so the division holds.
    const glm::vec2 direction{std::cos(angle), std::sin(angle)};
    const float reach = 0.5f / std::max(std::abs(direction.x), std::abs(direction.y));
    return glm::vec2(0.5f) + direction * reach;
}

// Angles run counterclockwise from the right with y up, which is why a clockwise fill needs a sign
// of -1 in RadialSector.
float StartAngle(FillOrigin origin) {
    constexpr float pi = std::numbers::pi_v<float>;
    switch (origin) {
        case FillOrigin::Right:
            return 0;
        case FillOrigin::Top:
            return pi / 2;
        case FillOrigin::Left:
            return pi;
        case FillOrigin::Bottom:
            return -pi / 2;
    }
    return 0;
}

// The filled sector of the unit square as a fan around its centre.
std::vector<glm::vec2> RadialSector(const Fill& fill) {
    constexpr float pi = std::numbers::pi_v<float>;
    const float sweep = std::clamp(fill.amount, 0.0f, 1.0f) * 2 * pi;
    const float sign = fill.clockwise ? -1.0f : 1.0f;
    const float start = StartAngle(fill.origin);
    // The centre comes first because AddPolygon fans its triangles out from the first point, and a
    // sector beyond half a turn is not convex. The sort below skips these two points.
    std::vector<glm::vec2> points{glm::vec2(0.5f), SquareEdgePoint(start)};
    // The square's corners sit at odd multiples of 45 degrees; each one inside the sweep is a
    // vertex of the sector's outline.
    for (int k = -8; k <= 8; ++k) {
        // The range of k spans two turns either way, enough for each start angle and direction
        // with a sweep of up to one turn.
        const float corner = pi / 4 + static_cast<float>(k) * pi / 2;
        const float travelled = (corner - start) * sign;
        // Until they are sorted, x holds the angle travelled from the start, not a position. A
        // clockwise quarter from the top keeps just the corner at 45 degrees, giving the centre,
        // (0.5, 1), (1, 1) and (1, 0.5).
        if (travelled > 0 && travelled < sweep) points.push_back({travelled, 0});
    }
    std::sort(points.begin() + 2, points.end(), [](glm::vec2 a, glm::vec2 b) { return a.x < b.x; });
    for (auto it = points.begin() + 2; it != points.end(); ++it)
        *it = SquareEdgePoint(start + sign * it->x);
    points.push_back(SquareEdgePoint(start + sign * sweep));
    return points;
}

}  // namespace

DrawList::DrawList() {
    Clear();
}

void DrawList::Clear() {
    sortOrder_ = 0;
    // Each stack starts with one base entry that the Pop methods refuse to remove, so back() has
    // something to return even after an unmatched pop.
    clips_.assign(1, ClipState{Rect{-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded}});
    alphas_.assign(1, 1.0f);
    transforms_.assign(1, glm::mat3(1.0f));
    vertices_.clear();
    indices_.clear();
    items_.clear();
    sortedIndices_.clear();
    batches_.clear();
    shapeCount_ = 0;
    // An empty list needs no sorting, as its empty batches already match it.
    sorted_ = true;
}

void DrawList::PushClip(const Rect& rect, float cornerRadius) {
    // A clip is given in the current transform's space; the stored one is on the canvas, as the
    // axis-aligned bounds of the transformed rectangle.
    const glm::mat3& t = transforms_.back();
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    for (glm::vec2 corner :
         {rect.Min(), glm::vec2{rect.Right(), rect.y}, rect.Max(), glm::vec2{rect.x, rect.Top()}}) {
        const glm::vec2 p = glm::vec2(t * glm::vec3(corner, 1));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    const Rect bounds = Rect::FromMinMax(min, max);
    ClipState next = clips_.back();
    // Intersecting with the clip below means a nested clip can narrow the visible area but not
    // widen it.
    next.rect = next.rect.Intersect(bounds);
    if (cornerRadius > 0) {
        // The radius scales with the transform, as the rectangle does.
        const float scale = std::sqrt(std::abs(t[0][0] * t[1][1] - t[0][1] * t[1][0]));
        // The bounds are stored before intersection, so the corners stay where the rectangle has
        // them even if an outer clip cuts it. A clip pushed without a radius keeps the rounding it
        // copied from the one below.
        next.rounded = bounds;
        // Half the shorter side is the limit: a radius of 40 on 100 by 60 becomes 30.
        next.radius = std::min(cornerRadius * scale, std::min(bounds.width, bounds.height) / 2);
    }
    clips_.push_back(next);
}

void DrawList::PopClip() {
    if (clips_.size() > 1) clips_.pop_back();
}

void DrawList::PushAlpha(float alpha) {
    // Alphas multiply down the stack, so 0.5 inside 0.5 draws at 0.25.
    alphas_.push_back(alphas_.back() * std::clamp(alpha, 0.0f, 1.0f));
}

void DrawList::PopAlpha() {
    if (alphas_.size() > 1) alphas_.pop_back();
}

void DrawList::PushTransform(const glm::mat3& transform) {
    // With the new matrix on the right, points pass through it first and then through the
    // transforms below it.
    transforms_.push_back(transforms_.back() * transform);
}

void DrawList::PopTransform() {
    if (transforms_.size() > 1) transforms_.pop_back();
}

// Expects corners already on the canvas, where the clip lives. It compares bounds, so a turned
// shape may be kept although it misses the clip; one that merely touches the clip's edge is
// dropped.
bool DrawList::Culled(std::span<const Corner> corners) const {
    const Rect& clip = clips_.back().rect;
    if (clip.Empty()) return true;
    glm::vec2 min{std::numeric_limits<float>::max()};
    glm::vec2 max{std::numeric_limits<float>::lowest()};
    for (const auto& c : corners) {
        min = glm::min(min, c.position);
        max = glm::max(max, c.position);
    }
    return max.x <= clip.Left() || min.x >= clip.Right() || max.y <= clip.Bottom() || min.y >= clip.Top();
}

void DrawList::AddPolygon(std::span<const Corner> corners, TextureRef texture, float layer,
                          const ImageStyle& style) {
    if (corners.size() < 3 || alphas_.back() <= 0) return;
    const glm::mat3& t = transforms_.back();
    // The scratch buffer is reused between calls to save an allocation per shape, so its contents
    // last until the next call.
    std::vector<Corner>& out = scratch_;
    out.assign(corners.begin(), corners.end());
    for (auto& c : out)
        c.position = glm::vec2(t * glm::vec3(c.position, 1));
    if (Culled(out)) return;
    const ClipState& clip = clips_.back();
    const glm::vec4 clipBounds{clip.rect.Left(), clip.rect.Bottom(), clip.rect.Right(), clip.rect.Top()};
    const glm::vec4 rounded{clip.rounded.Left(), clip.rounded.Bottom(), clip.rounded.Right(),
                            clip.rounded.Top()};
    const glm::vec2 effect{std::clamp(style.grey, 0.0f, 1.0f), style.additive ? 1.0f : 0.0f};
    // Taken before the vertices are appended, this is the offset that turns corner numbers into
    // positions in the shared array.
    const auto first = static_cast<uint32_t>(vertices_.size());
    for (const auto& c : out) {
        const Color color = Multiply(c.color, style.tint, alphas_.back());
        vertices_.push_back(
            {c.position, c.uv, layer, color.ToRgba8(), clipBounds, effect, rounded, clip.radius});
    }
    const auto firstIndex = static_cast<uint32_t>(indices_.size());
    // A fan from the first corner: four corners give triangles 0, 1, 2 and 0, 2, 3. The corners
    // must therefore run around the outline, with the whole shape visible from the first one.
    for (uint32_t i = 1; i + 1 < out.size(); ++i) {
        indices_.insert(indices_.end(), {first, first + i, first + i + 1});
    }
    const bool roundedClip = clip.radius > 0;
    // Only the last item can grow, because its indices end where the new ones begin. Grey, tint
    // and the additive flag sit in the vertices, so a change in them does not split an item.
    if (!items_.empty() && items_.back().sortOrder == sortOrder_ && items_.back().texture == texture &&
        items_.back().rounded == roundedClip) {
        items_.back().indexCount += static_cast<uint32_t>(indices_.size()) - firstIndex;
    } else {
        items_.push_back({sortOrder_, texture, roundedClip, firstIndex,
                          static_cast<uint32_t>(indices_.size()) - firstIndex});
    }
    ++shapeCount_;
    // Marks the sorted indices and batches as out of date; the next read rebuilds them.
    sorted_ = false;
}

void DrawList::FillRect(const Rect& rect, Color color) {
    FillRect(rect, CornerColors{color, color, color, color});
}

void DrawList::FillRect(const Rect& rect, const CornerColors& colors) {
    const glm::vec2 none{0};
    const Corner corners[] = {{rect.Min(), none, colors.bottomLeft},
                              {{rect.Right(), rect.y}, none, colors.bottomRight},
                              {rect.Max(), none, colors.topRight},
                              {{rect.x, rect.Top()}, none, colors.topLeft}};
    AddPolygon(corners, {}, kUntexturedLayer, {});
}

void DrawList::AtlasQuad(const AtlasRegion& region, const Rect& rect, const CornerColors& colors,
                         const ImageStyle& style) {
    const glm::vec4& uv = region.uv;
    // The region's uv holds left, top, right and bottom edges in that order, while the rectangle
    // has y up, so the lower corners take w.
    const Corner corners[] = {{rect.Min(), {uv.x, uv.w}, colors.bottomLeft},
                              {{rect.Right(), rect.y}, {uv.z, uv.w}, colors.bottomRight},
                              {rect.Max(), {uv.z, uv.y}, colors.topRight},
                              {{rect.x, rect.Top()}, {uv.x, uv.y}, colors.topLeft}};
    AddPolygon(corners, {}, static_cast<float>(region.layer), style);
}

// `part` is the piece of the sprite to show, as fractions of its size with y up.
void DrawList::ImageRegion(const Sprite& sprite, const Rect& rect, const Rect& part,
                           const ImageStyle& style) {
    // NineSlice relies on this to drop pieces that a missing border leaves without width or
    // height.
    if (rect.Empty()) return;
    const glm::vec4& uv = sprite.region.uv;
    auto uvAt = [&](glm::vec2 f) {
        // The flip mirrors within the whole sprite, not within the part: a part from 0 to 0.25
        // reads from 1 down to 0.75.
        if (style.flipX) f.x = 1 - f.x;
        if (style.flipY) f.y = 1 - f.y;
        return glm::vec2{uv.x + (uv.z - uv.x) * f.x, uv.w + (uv.y - uv.w) * f.y};
    };
    const Color c = colors::White;
    const Corner corners[] = {{rect.Min(), uvAt(part.Min()), c},
                              {{rect.Right(), rect.y}, uvAt({part.Right(), part.y}), c},
                              {rect.Max(), uvAt(part.Max()), c},
                              {{rect.x, rect.Top()}, uvAt({part.x, part.Top()}), c}};
    AddPolygon(corners, {}, static_cast<float>(sprite.region.layer), style);
}

void DrawList::Image(const Sprite& sprite, const Rect& rect, const ImageStyle& style) {
    ImageRegion(sprite, rect, {0, 0, 1, 1}, style);
}

void DrawList::NineSlice(const Sprite& sprite, const Rect& rect, const ImageStyle& style, float borderScale) {
    const SliceBorder& b = sprite.border;
    // The size divides the borders below, so a sprite without a usable one is drawn as a plain
    // image.
    if (b.Empty() || sprite.designSize.x <= 0 || sprite.designSize.y <= 0) {
        Image(sprite, rect, style);
        return;
    }
    // Corners shrink together when the rectangle is smaller than the two borders.
    glm::vec2 low{b.left * borderScale, b.bottom * borderScale};
    glm::vec2 high{b.right * borderScale, b.top * borderScale};
    // Borders of 20 and 20 in a width of 30 give a fit of 0.75, so each becomes 15. Taking the
    // smaller fit of the two axes keeps the corners' proportions, and the tiny minimum avoids
    // dividing by zero borders.
    const glm::vec2 fit = rect.Size() / glm::max(low + high, glm::vec2(1e-6f));
    const float shrink = std::min({1.0f, fit.x, fit.y});
    low *= shrink;
    high *= shrink;
    const float xs[] = {rect.x, rect.x + low.x, rect.Right() - high.x, rect.Right()};
    const float ys[] = {rect.y, rect.y + low.y, rect.Top() - high.y, rect.Top()};
    const glm::vec2 size = sprite.designSize;
    // The picture is cut at its unscaled borders, whatever borderScale and shrink did to the
    // positions, so corners are resized and not cropped. A left border of 20 on a width of 100
    // cuts at 0.2.
    const float us[] = {0, b.left / size.x, 1 - b.right / size.x, 1};
    const float vs[] = {0, b.bottom / size.y, 1 - b.top / size.y, 1};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            const Rect piece = Rect::FromMinMax({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            const Rect part = Rect::FromMinMax({us[column], vs[row]}, {us[column + 1], vs[row + 1]});
            ImageRegion(sprite, piece, part, style);
        }
    }
}

// Anything but Horizontal is treated as vertical, so radial fills have to be kept away, as
// FilledImage does. A quarter of a bar 200 wide filled from the right is 50 wide and starts at x +
// 150.
Rect Fill::StraightPart(const Rect& whole) const {
    const float share = std::clamp(amount, 0.0f, 1.0f);
    Rect part = whole;
    if (method == FillMethod::Horizontal) {
        part.width *= share;
        if (origin == FillOrigin::Right) part.x = whole.Right() - part.width;
    } else {
        part.height *= share;
        if (origin == FillOrigin::Top) part.y = whole.Top() - part.height;
    }
    return part;
}

void DrawList::FilledImage(const Sprite& sprite, const Rect& rect, const Fill& fill, const ImageStyle& style,
                           float borderScale) {
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0) return;
    if (fill.method != FillMethod::Radial && !sprite.border.Empty()) {
        // A bar with rounded or bevelled ends keeps them at every length: the share is the
        // picture sliced into it, not a cut of the picture stretched over the whole bar.
        NineSlice(sprite, fill.StraightPart(rect), style, borderScale);
        return;
    }
    if (fill.method == FillMethod::Horizontal) {
        const bool fromRight = fill.origin == FillOrigin::Right;
        // The same part places the piece and picks its texture, so the picture stays still while
        // the fill grows. At 0.25 from the right, both are the last quarter, starting at 0.75.
        const Rect part{fromRight ? 1 - amount : 0, 0, amount, 1};
        ImageRegion(sprite, {rect.x + part.x * rect.width, rect.y, amount * rect.width, rect.height}, part,
                    style);
        return;
    }
    if (fill.method == FillMethod::Vertical) {
        const bool fromTop = fill.origin == FillOrigin::Top;
        const Rect part{0, fromTop ? 1 - amount : 0, 1, amount};
        ImageRegion(sprite, {rect.x, rect.y + part.y * rect.height, rect.width, amount * rect.height}, part,
                    style);
        return;
    }
    // A full turn covers the whole rectangle, so one quad replaces a fan whose first and last edge
    // points would coincide.
    if (amount >= 1) {
        Image(sprite, rect, style);
        return;
    }
    const glm::vec4& uv = sprite.region.uv;
    std::vector<Corner> corners;
    for (glm::vec2 f : RadialSector(fill)) {
        // f places the vertex and g samples the sprite, so flipping mirrors the picture but not
        // the direction of the fill.
        glm::vec2 g = f;
        if (style.flipX) g.x = 1 - g.x;
        if (style.flipY) g.y = 1 - g.y;
        corners.push_back({Lerp(rect.Min(), rect.Max(), f),
                           {uv.x + (uv.z - uv.x) * g.x, uv.w + (uv.y - uv.w) * g.y},
                           colors::White});
    }
    AddPolygon(corners, {}, static_cast<float>(sprite.region.layer), style);
}

void DrawList::TextureImage(TextureRef texture, const Rect& rect, const Rect& uv, const ImageStyle& style) {
    const Color c = colors::White;
    const Corner corners[] = {{rect.Min(), uv.Min(), c},
                              {{rect.Right(), rect.y}, {uv.Right(), uv.y}, c},
                              {rect.Max(), uv.Max(), c},
                              {{rect.x, rect.Top()}, {uv.x, uv.Top()}, c}};
    AddPolygon(corners, texture, 0, style);
}

void DrawList::Sort() {
    if (sorted_) return;
    std::vector<const Item*> order;
    order.reserve(items_.size());
    for (const auto& item : items_)
        order.push_back(&item);
    // Stability matters: shapes of equal sort order must keep the order of their calls, so that
    // later ones cover earlier ones.
    std::stable_sort(order.begin(), order.end(),
                     [](const Item* a, const Item* b) { return a->sortOrder < b->sortOrder; });
    sortedIndices_.clear();
    sortedIndices_.reserve(indices_.size());
    batches_.clear();
    for (const Item* item : order) {
        const auto start = static_cast<uint32_t>(sortedIndices_.size());
        // Only indices are copied into order. The vertices stay put, so the index values remain
        // right without adjusting.
        sortedIndices_.insert(sortedIndices_.end(), indices_.begin() + item->firstIndex,
                              indices_.begin() + item->firstIndex + item->indexCount);
        // Sorting can bring matching items together: orders 0, 1, 0 with one texture make three
        // items but a single batch.
        if (!batches_.empty() && batches_.back().texture == item->texture &&
            batches_.back().rounded == item->rounded) {
            batches_.back().indexCount += item->indexCount;
        } else {
            batches_.push_back({item->texture, item->rounded, start, item->indexCount});
        }
    }
    sorted_ = true;
}

// The span looks into this list's own storage, so it must be used before the list is cleared or
// sorted again.
std::span<const uint32_t> DrawList::Indices() {
    Sort();
    return sortedIndices_;
}

std::span<const DrawBatch> DrawList::Batches() {
    Sort();
    return batches_;
}

}  // namespace ombrel::render
