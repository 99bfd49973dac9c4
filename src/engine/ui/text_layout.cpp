/*
 * Breaks styled spans into lines and places them in a box as glyph runs and highlight boxes.
 * Measuring and laying out share one line breaker, Setter, which works at a given size. Laying out
 * goes on from there: it may try smaller sizes, cuts what still does not fit, and only then turns
 * line-relative pieces into positions, working down from the top with y pointing up.
 */
#include "engine/ui/text_layout.h"

#include "engine/text/utf8.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ombrel::ui {
namespace {

constexpr float kSlack = 0.5f;  // rounding room, so that a text measured to fit exactly does
constexpr std::string_view kEllipsis = "\xE2\x80\xA6";

// A stretch of one span on one line. `span` indexes the spans given to Setter, and `x` counts from
// the line's left edge; alignment is added only in LayOutText.
struct Piece {
    std::string text;
    std::size_t span = 0;
    float x = 0, width = 0;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0, height = 0;
};

// Breaks the spans at one trial size. It only refers to the spans, style and measure, so it must
// not outlive them, and trying another size means making another Setter.
struct Setter {
    std::span<const TextSpan> spans;
    const TextStyle& style;
    const TextMeasure& measure;
    float size;

    const std::string& Font(std::size_t span) const {
        return spans[span].font ? *spans[span].font : style.font;
    }
    float Size(std::size_t span) const {
        // A span's own size shrinks in step with the text: a span of 30 in a style of 20, set at
        // 10, comes out at 15.
        return spans[span].size ? *spans[span].size * size / style.size : size;
    }
    float Width(std::size_t span, std::string_view text) const {
        return measure.Width(Font(span), Size(span), text);
    }
    float LineHeight(std::size_t span) const {
        return measure.LineHeight(Font(span), Size(span)) * style.lineSpacing;
    }

    // Text that carries on the same span right where the last piece ends is joined to it, so a
    // line of one span stays one piece and becomes one run. The line grows as tall as its tallest
    // span.
    void Put(Line& line, std::size_t span, std::string_view text, float width) const {
        if (!line.pieces.empty() && line.pieces.back().span == span &&
            std::abs(line.pieces.back().x + line.pieces.back().width - line.width) < 1e-3f) {
            line.pieces.back().text += text;
            line.pieces.back().width += width;
        } else {
            line.pieces.push_back({std::string(text), span, line.width, width});
        }
        line.width += width;
        line.height = std::max(line.height, LineHeight(span));
    }

    // Splits a word that is wider than a whole line into pieces that fit.
    void PutBroken(std::vector<Line>& lines, std::size_t span, std::string_view word, float maxWidth) const {
        std::size_t at = 0;
        while (at < word.size()) {
            // At least one character is taken even if it is wider than the line; otherwise the
            // loop would not move on.
            std::size_t end = at + text::utf8::SequenceLength(word, at);
            while (end < word.size()) {
                const std::size_t next = end + text::utf8::SequenceLength(word, end);
                // The whole stretch is measured anew for each character added, rather than summing
                // single widths.
                if (lines.back().width + Width(span, word.substr(at, next - at)) > maxWidth + kSlack) break;
                end = next;
            }
            // Not even the first character fits behind what is already on the line, so the same
            // stretch is tried again on a fresh one. That line has width 0, so this cannot repeat
            // without progress.
            if (lines.back().width > 0 &&
                lines.back().width + Width(span, word.substr(at, end - at)) > maxWidth + kSlack) {
                lines.emplace_back();
                continue;
            }
            Put(lines.back(), span, word.substr(at, end - at), Width(span, word.substr(at, end - at)));
            at = end;
            if (at < word.size()) lines.emplace_back();
        }
    }

    // Fills each line with as many words as fit. Spaces are held back until the next word shows
    // whether it stays on the line, so they are dropped at a wrap, at the start of a line, before
    // a line break and at the end of the text.
    std::vector<Line> Lines(float maxWidth) const {
        std::vector<Line> lines(1);
        std::string pendingSpace;
        std::size_t pendingSpan = 0;
        for (std::size_t s = 0; s < spans.size(); ++s) {
            std::string_view text = spans[s].text;
            std::size_t at = 0;
            while (at < text.size()) {
                if (text[at] == '\n') {
                    // A blank line has no piece to give it a height, so it takes that of the span
                    // holding the break.
                    if (lines.back().height == 0) lines.back().height = LineHeight(s);
                    lines.emplace_back();
                    pendingSpace.clear();
                    ++at;
                    continue;
                }
                const bool space = text[at] == ' ';
                std::size_t end = at;
                while (end < text.size() && text[end] != '\n' && (text[end] == ' ') == space)
                    ++end;
                const std::string_view token = text.substr(at, end - at);
                at = end;
                if (space) {
                    pendingSpace = token;
                    pendingSpan = s;
                    continue;
                }
                const float w = Width(s, token);
                const float spaceWidth = pendingSpace.empty() ? 0.0f : Width(pendingSpan, pendingSpace);
                Line& line = lines.back();
                // With maxWidth 100, a line of 60 and a space of 5, a word of 35 stays and one of
                // 36 wraps, as 101 is over 100.5. The first word of a line never wraps here.
                if (style.wrap && !line.pieces.empty() && line.width + spaceWidth + w > maxWidth + kSlack) {
                    // Adding a line can move the others in memory, so `line` must not be used
                    // after this; the code below asks for lines.back() again.
                    lines.emplace_back();
                } else if (!pendingSpace.empty() && !line.pieces.empty()) {
                    Put(line, pendingSpan, pendingSpace, spaceWidth);
                }
                pendingSpace.clear();
                if (style.wrap && w > maxWidth + kSlack) {
                    PutBroken(lines, s, token, maxWidth);
                } else {
                    Put(lines.back(), s, token, w);
                }
            }
        }
        // Empty text, or text ending in a line break, still gets a last line of the style's own
        // height.
        if (lines.back().height == 0)
            lines.back().height = measure.LineHeight(style.font, size) * style.lineSpacing;
        return lines;
    }
};

glm::vec2 Extent(const std::vector<Line>& lines) {
    glm::vec2 e{0.0f};
    for (const Line& l : lines)
        e = {std::max(e.x, l.width), e.y + l.height};
    return e;
}

bool Fits(const std::vector<Line>& lines, glm::vec2 box) {
    const glm::vec2 e = Extent(lines);
    return e.x <= box.x + kSlack && e.y <= box.y + kSlack;
}

// Cuts the lines to the box and ends the last one kept with an ellipsis.
void Truncate(std::vector<Line>& lines, const Setter& setter, glm::vec2 box) {
    float height = 0;
    std::size_t keep = 0;
    while (keep < lines.size() && height + lines[keep].height <= box.y + kSlack)
        height += lines[keep++].height;
    // One line is kept even when the box is lower than a single line.
    keep = std::max<std::size_t>(keep, 1);
    lines.resize(keep);
    Line& last = lines.back();
    if (last.pieces.empty()) return;
    // Taken before cutting, since the loop may remove that piece; the ellipsis keeps its font and
    // size.
    const std::size_t span = last.pieces.back().span;
    const float dots = setter.Width(span, kEllipsis);
    while (!last.pieces.empty() && last.width + dots > box.x + kSlack) {
        Piece& p = last.pieces.back();
        std::size_t cut = 0, prev = 0;
        // Walks from the front to find where the last character starts, so that a cut never splits
        // a UTF-8 sequence.
        while (cut < p.text.size()) {
            prev = cut;
            cut += text::utf8::SequenceLength(p.text, cut);
        }
        p.text.resize(prev);
        // The rest is measured again, not reduced by one character's width. An emptied piece
        // leaves the line ending at its own start, where the piece before it stopped.
        last.width = p.x + (p.text.empty() ? 0.0f : setter.Width(p.span, p.text));
        p.width = last.width - p.x;
        if (p.text.empty()) last.pieces.pop_back();
    }
    setter.Put(last, span, kEllipsis, dots);
}

}  // namespace

void TextLayout::Translate(glm::vec2 offset) {
    for (GlyphRun& run : runs)
        run.origin += offset;
    for (auto& [box, colour] : marks) {
        box.min += offset;
        box.max += offset;
    }
}

std::optional<std::string> TextLayout::LinkAt(glm::vec2 point) const {
    for (const GlyphRun& run : runs) {
        if (run.link.empty()) continue;
        // A run's origin is its top-left corner, so the height is taken off to reach the bottom of
        // its box.
        if (Rect::FromSize({run.origin.x, run.origin.y - run.height}, {run.width, run.height})
                .Contains(point))
            return run.link;
    }
    return std::nullopt;
}

// Line breaks and the spaces dropped while breaking lines are in no run, so this can be shorter
// than the source text.
std::string TextLayout::PlainText() const {
    std::string out;
    for (const GlyphRun& run : runs)
        out += run.text;
    return out;
}

glm::vec2 MeasureText(std::span<const TextSpan> spans, const TextStyle& style, float maxWidth,
                      const TextMeasure& measure) {
    const Setter setter{spans, style, measure, style.size};
    // Measures at the style's full size, with neither shrinking nor cutting.
    return Extent(setter.Lines(style.wrap ? maxWidth : std::numeric_limits<float>::max()));
}

TextLayout LayOutText(std::span<const TextSpan> spans, const TextStyle& style, const Rect& box,
                      const TextMeasure& measure) {
    const glm::vec2 room = box.Size();
    const float maxWidth = style.wrap ? room.x : std::numeric_limits<float>::max();
    float size = style.size;
    std::vector<Line> lines = Setter{spans, style, measure, size}.Lines(maxWidth);
    if (style.shrink && !Fits(lines, room)) {
        // The largest whole size that fits, found by halving: shrinking only ever helps.
        int lo = static_cast<int>(std::ceil(std::min(style.minSize, style.size)));
        int hi = static_cast<int>(std::floor(style.size)) - 1;
        // The smallest size is set first as the fallback: if no trial fits, it is used and cut
        // below.
        std::vector<Line> best = Setter{spans, style, measure, static_cast<float>(lo)}.Lines(maxWidth);
        float bestSize = static_cast<float>(lo);
        while (lo <= hi) {
            // Rounds up. From size 20 with minSize 10 the range is 10 to 19: 15 is tried first,
            // then 18 if it fits, then 17 if 18 does not.
            const int mid = (lo + hi + 1) / 2;
            auto trial = Setter{spans, style, measure, static_cast<float>(mid)}.Lines(maxWidth);
            if (Fits(trial, room)) {
                best = std::move(trial);
                bestSize = static_cast<float>(mid);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        lines = std::move(best);
        size = bestSize;
    }
    const Setter setter{spans, style, measure, size};
    TextLayout out;
    if (!Fits(lines, room)) {
        Truncate(lines, setter, room);
        out.truncated = true;
    }
    out.size = size;
    out.extent = Extent(lines);
    out.outline = style.outline * size / style.size;
    out.outlineColor = style.outlineColor;
    // An align.y of 1 puts the text at the top and 0 at the bottom: in a box from 0 to 100, text
    // 40 tall starts at 100, at 40, or at 70 for 0.5.
    float top = box.max.y - (room.y - out.extent.y) * (1.0f - style.align.y);
    // A highlight reaches a little past its first and last letter, as a marker's stroke does, so
    // the letters never touch its edges; a text may set that reach itself (shrinking with the
    // text). The pieces of one run on a line share a single box.
    const float shrunk = style.size > 0 ? size / style.size : 1.0f;
    const auto reachOf = [&](const TextSpan& span) {
        // The order is left, right, top, bottom. Without a padding of its own, a highlight at size
        // 20 reaches 8 units out to each side and none up or down.
        return span.markPadding ? *span.markPadding * shrunk : glm::vec4(0.4f * size, 0.4f * size, 0, 0);
    };
    for (const Line& line : lines) {
        const float left = box.min.x + (room.x - line.width) * style.align.x;
        const TextSpan* lastMarked = nullptr;
        for (const Piece& p : line.pieces) {
            const TextSpan& span = spans[p.span];
            GlyphRun run{p.text,  setter.Font(p.span), setter.Size(p.span),   span.color, {left + p.x, top},
                         p.width, line.height,         span.link.value_or("")};
            if (span.mark) {
                const Rect piece = Rect::FromSize({run.origin.x, top - line.height}, {p.width, line.height});
                const glm::vec4 reach = reachOf(span);
                auto& marks = out.marks;
                // A neighbour with the same colour and padding only moves the box's right edge, so
                // translucent highlights do not overlap and darken between pieces.
                if (lastMarked != nullptr && *lastMarked->mark == *span.mark &&
                    lastMarked->markPadding == span.markPadding) {
                    marks.back().first.max.x = piece.max.x + reach.y;
                } else {
                    marks.push_back({Rect{{piece.min.x - reach.x, piece.min.y - reach.w},
                                          {piece.max.x + reach.y, piece.max.y + reach.z}},
                                     *span.mark});
                }
            }
            // An unmarked piece ends the current box, and so does a new line, where this starts
            // out null.
            lastMarked = span.mark ? &span : nullptr;
            out.runs.push_back(std::move(run));
        }
        top -= line.height;
    }
    return out;
}

}  // namespace ombrel::ui
