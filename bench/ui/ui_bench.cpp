// How long the interface takes on a busy menu: a scrolling list of 300 rows (a sliced picture, a
// wrapped rich-text line and a value each) on a page of the pager, ticked and laid out once per
// frame, painted into a painter that keeps nothing, and hit-tested as the pointer moves. Text is
// measured with a fixed-width stand-in, so the figures are the interface's own, without the fonts.
// Prints "name value" lines.

#include <chrono>
#include <cstdio>
#include <string>

#include "engine/text/utf8.h"
#include "engine/ui/event_system.h"
#include "engine/ui/painter.h"
#include "engine/ui/widgets.h"

namespace {

using Steady = std::chrono::steady_clock;
using namespace ombrel::ui;

class FixedWidth : public TextMeasure {
public:
    float Width(std::string_view, float size, std::string_view text) const override {
        return static_cast<float>(ombrel::text::utf8::Length(text)) * size * 0.5f;
    }
    float LineHeight(std::string_view, float size) const override { return size * 1.25f; }
    bool HasFont(std::string_view) const override { return true; }
};

class NullPainter : public Painter {
public:
    int draws = 0;
    void Image(const ImageDraw&) override { ++draws; }
    void Text(const TextDraw&) override { ++draws; }
    void Texture(const TextureDraw&) override { ++draws; }
    void PushClip(const Rect&, float = 0) override {}
    void PopClip() override {}
};

struct Menu {
    FixedWidth measure;
    Canvas canvas{"Menus", {&measure, nullptr, nullptr, {}}};
    EventSystem events;
    ScrollView* list = nullptr;

    Menu() {
        canvas.SetScreenSize({1920, 1080});
        events.AddCanvas(canvas);
        auto& pager = canvas.Add<Pager>("Pager");
        pager.rect.Stretch();
        auto& pages = pager.Add<Widget>("Content");
        for (int p = 0; p < 5; ++p)
            pages.Add<Widget>("Page" + std::to_string(p));
        list = &pages.Child(2)->Add<ScrollView>("List");
        list->rect.Stretch(200, 100, 200, 100);
        auto& rows = list->Add<Widget>("Content");
        rows.rect.anchorMin = {0, 1};
        rows.rect.anchorMax = {1, 1};
        rows.layout = {LayoutKind::Column, {12, 12, 12, 12}, {0, 12}};
        rows.layout.stretchCross = true;
        rows.fit = Fit::Height;
        for (int i = 0; i < 300; ++i) {
            auto& row = rows.Add<Image>("Row" + std::to_string(i));
            row.sprite = "ui/row";
            row.kind = ImageKind::Sliced;
            row.rect.size = {0, 120};
            auto& line = row.Add<Label>("Line");
            line.rect.Stretch(30, 10, 200, 10);
            line.SetText("<color=#FFB527>Player " + std::to_string(i) +
                         "</color> sent a message that wraps over two lines");
            auto& value = row.Add<Label>("Value");
            value.rect.Pin({1, 0.5f}, {160, 80}, {-100, 0});
            value.SetText(std::to_string(i * 37));
        }
        canvas.Update(0);
    }
};

template <typename F>
double MicrosecondsPer(int count, F step) {
    const auto start = Steady::now();
    for (int i = 0; i < count; ++i)
        step(i);
    return std::chrono::duration<double, std::micro>(Steady::now() - start).count() / count;
}

}  // namespace

int main() {
    Menu menu;
    NullPainter painter;
    const double frame = MicrosecondsPer(300, [&](int i) {
        menu.list->SetVerticalPosition(static_cast<float>(i % 100) / 100.0f);
        menu.canvas.Update(1.0f / 60.0f);
    });
    const double paint = MicrosecondsPer(300, [&](int) { menu.canvas.Draw(painter); });
    const double hover = MicrosecondsPer(300, [&](int i) {
        menu.events.PointerMove({200.0f + static_cast<float>(i), 500.0f});
    });
    std::printf("ui_list_frame_us %.1f\n", frame);
    std::printf("ui_list_paint_us %.1f\n", paint);
    std::printf("ui_pointer_move_us %.1f\n", hover);
    return painter.draws > 0 ? 0 : 1;
}
