/*
 * Turns styled UTF-8 spans into lines of placed glyphs. Layout decodes each span, asks the font
 * library for font, advance and kerning, and feeds the glyphs one by one to a LineBuilder, which
 * appends them to the layout and closes a line at a line break or an overflow. Finish has to come
 * last, because it closes the line still open and only then knows the widths that alignment needs.
 * Fit repeats the whole layout at different scales and keeps the largest one it finds to fit.
 */
#include "engine/text/typesetter.h"

#include <algorithm>
#include <cmath>

#include "engine/text/utf8.h"

namespace ombrel::text {

namespace {

// The line break is left out because Add handles it on its own. A no-break space (U+00A0) isn't
// listed either, so it gives no chance to break.
bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// Per-em values when held in spanMetrics_, so they must be multiplied by a glyph's size; EndLine's
// own `m` is already scaled.
struct Metrics {
    float ascent;
    float descent;
    float lineHeight;
};

// Glyphs before lineStart_ belong to closed lines and have their pen and line set. Those from
// lineStart_ on have only their advance until EndLine reaches them.
class LineBuilder {
public:
    // `emptySize` is the em size of a line that holds no glyph, so blank lines keep their height.
    LineBuilder(TextLayout& layout, const std::vector<Metrics>& spanMetrics, const LayoutOptions& options,
                float emptySize)
        : layout_(layout), spanMetrics_(spanMetrics), options_(options), emptySize_(emptySize) {}

    void Add(PlacedGlyph glyph, bool breakAfter, bool breakBefore) {
        auto& glyphs = layout_.glyphs;
        const int index = static_cast<int>(glyphs.size());
        // Noted before the overflow test, so a character that itself overflows can move down whole
        // to the next line.
        if (breakBefore && index > lineStart_) lastBreak_ = index;
        if (glyph.codepoint == '\n') {
            glyphs.push_back(glyph);
            EndLine(index + 1);
            return;
        }
        // Spaces never overflow; they hang past the edge and the next visible glyph wraps. The
        // first glyph of a line never overflows either, so a box narrower than one glyph still
        // gets one per line instead of endless empty lines.
        const bool overflow = options_.wrap && !IsSpace(glyph.codepoint) && index > lineStart_ &&
                              PenAt(index) + glyph.advance > options_.maxWidth + 1e-3f;
        glyphs.push_back(glyph);
        // With advances of 10 and a width of 45, "ab cd" overflows at 'd' (40 + 10). lastBreak_ is
        // 3, so the line keeps "ab " and "cd" opens the next one.
        if (overflow) {
            // Break at the last opportunity; a word longer than the line breaks where it overflows.
            EndLine(lastBreak_ > lineStart_ ? lastBreak_ : index);
        }
        // Has to follow the overflow test: a hyphen that doesn't fit would otherwise count as a
        // break behind itself and stay on the full line.
        if (breakAfter) lastBreak_ = static_cast<int>(glyphs.size());
    }

    void Finish() {
        EndLine(static_cast<int>(layout_.glyphs.size()));
        Align();
    }

private:
    // Summed afresh instead of kept as a running pen, because Layout still adds kerning to the
    // last glyph's advance after it was added here.
    float PenAt(int index) const {
        float pen = 0;
        for (int i = lineStart_; i < index; ++i)
            pen += layout_.glyphs[static_cast<size_t>(i)].advance;
        return pen;
    }

    // Closes the line [lineStart_, end). Glyphs from `end` on, such as a wrapped word, stay behind
    // as the start of the next line.
    void EndLine(int end) {
        auto& glyphs = layout_.glyphs;
        // Only a line without glyphs needs this: empty text, or the line after a final line break,
        // which takes the metrics of that break's span.
        const int spanForEmpty = glyphs.empty() ? 0 : glyphs[static_cast<size_t>(std::max(0, end - 1))].span;
        TextLine line;
        line.firstGlyph = lineStart_;
        line.glyphCount = end - lineStart_;
        Metrics m{0, 0, 0};
        float pen = 0;
        float inkWidth = 0;
        for (int i = lineStart_; i < end; ++i) {
            auto& g = glyphs[static_cast<size_t>(i)];
            g.pen.x = pen;
            g.line = static_cast<int>(layout_.lines.size());
            pen += g.advance;
            // Moves only at non-space glyphs, so spaces inside the line count towards its width
            // and trailing ones don't.
            if (!IsSpace(g.codepoint) && g.codepoint != '\n') inkWidth = pen;
            const Metrics& s = spanMetrics_[static_cast<size_t>(g.span)];
            m = {std::max(m.ascent, s.ascent * g.size), std::max(m.descent, s.descent * g.size),
                 std::max(m.lineHeight, s.lineHeight * g.size)};
        }
        if (m.lineHeight <= 0 && !spanMetrics_.empty()) {
            const Metrics& s = spanMetrics_[static_cast<size_t>(spanForEmpty)];
            m = {s.ascent * emptySize_, s.descent * emptySize_, s.lineHeight * emptySize_};
        }
        line.width = inkWidth;
        line.top = top_;
        line.height = std::max(m.lineHeight, m.ascent + m.descent) * options_.lineSpacing;
        // Spare height is split evenly above and below. Ascent 30, descent 10 and height 50 put
        // the baseline 35 below the line's top.
        line.baseline = top_ + m.ascent + (line.height - m.ascent - m.descent) / 2;
        for (int i = lineStart_; i < end; ++i)
            glyphs[static_cast<size_t>(i)].pen.y = line.baseline;
        top_ += line.height;
        layout_.lines.push_back(line);
        lineStart_ = end;
        // Forgets the used break; Add then breaks at the overflowing glyph unless this line offers
        // a break of its own.
        lastBreak_ = end;
    }

    void Align() {
        float widest = 0;
        for (const auto& line : layout_.lines)
            widest = std::max(widest, line.width);
        layout_.size = {widest, top_};
        if (options_.align == Align::Start) return;
        // Without a finite width the lines align against the widest of them. In a box of 100, a
        // centred line of 60 shifts by 20.
        const float box = std::isfinite(options_.maxWidth) ? options_.maxWidth : widest;
        for (const auto& line : layout_.lines) {
            const float shift = options_.align == Align::Center ? (box - line.width) / 2 : box - line.width;
            for (int i = 0; i < line.glyphCount; ++i)
                layout_.glyphs[static_cast<size_t>(line.firstGlyph + i)].pen.x += shift;
        }
    }

    TextLayout& layout_;
    const std::vector<Metrics>& spanMetrics_;
    const LayoutOptions& options_;
    float emptySize_;
    int lineStart_ = 0;
    int lastBreak_ = 0;
    float top_ = 0;
};

}  // namespace

TextLayout Typesetter::Layout(std::span<const TextSpan> spans, const LayoutOptions& options, float scale) {
    TextLayout layout;
    layout.scale = scale;
    // One entry per span, indexed by PlacedGlyph::span. The builder keeps a reference, so the list
    // is filled first and must outlive it.
    std::vector<Metrics> spanMetrics;
    for (const auto& span : spans) {
        const LineMetrics lines = fonts_.Lines(span.style.face);
        spanMetrics.push_back({lines.ascent, lines.descent, lines.lineHeight});
    }
    LineBuilder builder(layout, spanMetrics, options, spans.empty() ? 0 : spans.front().style.size * scale);
    char32_t previous = 0;
    FontId previousFont = -1;
    for (size_t s = 0; s < spans.size(); ++s) {
        const TextSpan& span = spans[s];
        const float size = span.style.size * scale;
        for (char32_t c : DecodeUtf8(span.text)) {
            // Leaves no glyph, so a CRLF pair ends one line, not two.
            if (c == '\r') continue;
            PlacedGlyph glyph;
            glyph.codepoint = c;
            glyph.span = static_cast<int>(s);
            glyph.size = size;
            glyph.font = fonts_.Resolve(span.style.face, c);
            glyph.visible = c >= 0x20 && !IsSpace(c);
            if (c != '\n') {
                glyph.advance = fonts_.Glyph(glyph.font, c).advance * size;
                if (glyph.font == previousFont && !layout.glyphs.empty()) {
                    // Kerning widens or narrows the glyph before, and must be in place before Add
                    // tests for overflow. That glyph is still on the open line, since wrapping
                    // carries the newest glyph down and previousFont is reset after a line break.
                    layout.glyphs.back().advance += fonts_.Kerning(glyph.font, previous, c) * size;
                }
            }
            builder.Add(glyph, IsSpace(c) || c == '-' || BreaksAnywhere(c), BreaksAnywhere(c));
            previous = c;
            previousFont = c == '\n' ? -1 : glyph.font;
        }
    }
    builder.Finish();
    return layout;
}

TextLayout Typesetter::Layout(std::string_view text, const TextStyle& style, const LayoutOptions& options) {
    const TextSpan span{text, style, 0};
    return Layout(std::span(&span, 1), options);
}

glm::vec2 Typesetter::Measure(std::string_view text, const TextStyle& style, const LayoutOptions& options) {
    return Layout(text, style, options).size;
}

TextLayout Typesetter::Fit(std::span<const TextSpan> spans, glm::vec2 box, LayoutOptions options,
                           float minScale) {
    // Without wrapping, the caller's maxWidth stays and serves only as the alignment box.
    if (options.wrap) options.maxWidth = box.x;
    auto fits = [&](const TextLayout& layout) {
        // The same tolerance as in Add, so a line accepted there isn't refused here.
        return layout.size.x <= box.x + 1e-3f && layout.size.y <= box.y + 1e-3f;
    };
    TextLayout best = Layout(spans, options, 1);
    if (fits(best)) return best;
    float low = std::clamp(minScale, 0.01f, 1.0f);
    TextLayout smallest = Layout(spans, options, low);
    if (!fits(smallest)) {
        smallest.fits = false;
        return smallest;
    }
    // From here on `low` is a scale that fits, `high` one that doesn't, and `best` is the layout
    // made at `low`.
    best = std::move(smallest);
    float high = 1;
    // Ten halvings find the size to within a thousandth of the range.
    for (int step = 0; step < 10; ++step) {
        const float middle = (low + high) / 2;
        TextLayout candidate = Layout(spans, options, middle);
        if (fits(candidate)) {
            low = middle;
            best = std::move(candidate);
        } else {
            high = middle;
        }
    }
    return best;
}

}  // namespace ombrel::text
