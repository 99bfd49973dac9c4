/*
 * Loads the shared widget layouts with the real asset files, draws them into an off-screen target
 * and checks both the widget tree and the pixels. The fixture owns the whole chain from texture
 * atlas to layout library. Draw brings a canvas up to date and returns its picture, after which
 * ExpectReadable inspects the labels and pointer targets of that same canvas. Draw has to come
 * first, because it runs the updates on which the checked layout depends.
 */
#include "engine/gl_fixture.h"
#include "engine/render/interface_painter.h"
#include "engine/render/render_target.h"
#include "engine/render/renderer_2d.h"
#include "engine/render/sprite_catalogue.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/widgets.h"

#include <gtest/gtest.h>

namespace ombrel::ui {
namespace {

// The shared widget kit as a player would see it: real fonts, real sprites, the real painter.
class WidgetKit : public ::testing::Test {
protected:
    render::Image Draw(Canvas& canvas) {
        const glm::ivec2 size{1920, 1080};
        canvas.SetScreenSize(size);
        canvas.Update(0);
        canvas.Update(0);  // fitted lists settle once their rows are measured
        render::DrawList list;
        render::InterfacePainter painter(list, sprites, typesetter, glyphs);
        // The painter needs the canvas scale before it draws, and the scale follows from the
        // screen size set above.
        painter.SetPixelScale(canvas.Scale());
        canvas.Draw(painter);
        render::RenderTarget target(size, false);
        target.Bind();
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Draw(list, canvas.Extent(), {{0, 0}, size});
        render::Image image = target.Read();
        // Hands drawing back to the window, so that nothing later lands in the local target, which
        // ends with this call.
        render::RenderTarget::BindWindow(window.DrawableSize());
        return image;
    }

    // Text that shows whole and no smaller than 24, and pointer targets no smaller than 80.
    static void ExpectReadable(const Canvas& canvas) {
        for (const Label* label : canvas.FindAll<Label>()) {
            // Hidden and empty labels show nothing to read, so their layout is not judged.
            if (!label->ActiveInHierarchy() || label->Text().empty()) continue;
            EXPECT_FALSE(label->Laid().truncated) << label->Name() << ": " << label->Text();
            EXPECT_GE(label->Laid().size, 24.0f) << label->Name();
        }
        for (const Widget* w : canvas.FindAll<Widget>()) {
            const bool target = dynamic_cast<const Button*>(w) || dynamic_cast<const Slider*>(w) ||
                                dynamic_cast<const InputField*>(w);
            // The target test comes first, so Parent() is asked only of buttons, sliders and input
            // fields and not of a root. Direct children of a colour picker are exempt from the
            // minimum size.
            if (!target || !w->ActiveInHierarchy() || w->Parent()->Kind() == ColourPicker::kKind) continue;
            const glm::vec2 size = w->CanvasBounds().Size();
            // The shorter side decides: a button of 300 by 60 fails.
            EXPECT_GE(std::min(size.x, size.y), 80.0f) << w->Name();
        }
    }

    // Members are built in this order and destroyed in reverse. Each one takes references or
    // pointers to those above it, so moving a line up can hand out an object that does not exist
    // yet.
    render::Window& window = ombrel::testing::TestWindow();
    render::TextureAtlas atlas;
    render::Renderer2D renderer{atlas};
    render::SpriteLibrary sprites{std::filesystem::path(OMBREL_ASSET_DIR) / "sprites", atlas};
    text::FontLibrary fonts;
    text::Typesetter typesetter{fonts};
    text::GlyphCache glyphs{fonts, atlas};
    text::FontMeasure measure{typesetter};
    render::SpriteCatalogue catalogue{sprites};
    std::shared_ptr<LayoutLibrary> library = LayoutLibrary::Create(
        std::filesystem::path(OMBREL_ASSET_DIR) / "ui", {&measure, &catalogue, nullptr, {}});
};

TEST_F(WidgetKit, EveryPieceLoadsReadsWholeAndDraws) {
    Layout showcase = library->Load("kit_showcase.xml");
    Canvas& canvas = showcase.Root();
    render::Image shot = Draw(canvas);
    ExpectReadable(canvas);
    // The main action is amber where its face is.
    const Rect battle = showcase.Get<Button>("BtnBattle").CanvasBounds();
    // Canvas y grows upwards while image rows count down from the top, hence 1080 minus y. Canvas
    // units serve directly as pixels at this screen size.
    const render::Color face =
        shot.At(static_cast<int>(battle.Center().x - 150), static_cast<int>(1080 - battle.Center().y - 30));
    EXPECT_GT(face.r, 0.85f);
    EXPECT_GT(face.g, 0.5f);
    EXPECT_LT(face.b, 0.45f);
    if (auto dir = ombrel::testing::ScreenshotFolder()) shot.SavePng(*dir / "widget_kit.png");

    // Opened: the drop-down's list over the screen, a pop-up over everything but the toast.
    showcase.Get<Dropdown>("Language").Open();
    std::unique_ptr<Widget> popup = library->Instantiate("PopupFrame");
    popup->Find<Label>("Title")->SetText("Chest unlocked");
    // This reference stays good after the pop-up is moved into the canvas, since only the owning
    // pointer moves and not the widget.
    Widget& body = *popup->Find("Body");
    auto& text = body.Add<Label>("Message");
    text.rect.Stretch(0, 160, 0, 0);
    text.EditStyle().size = 40;
    text.SetText(
        "Your <color=#FFB527>Golden Chest</color> is ready to open. Open it now or keep it for later.");
    std::unique_ptr<Widget> open = library->Instantiate("AmberButton");
    open->rect.Pin({0.5f, 0}, {380, 132}, {0, 10});
    // The label must be set before the move below, which leaves the pointer empty.
    open->Find<Label>("Label")->SetText("Open");
    body.Add(std::move(open));
    canvas.Add(std::move(popup));
    render::Image opened = Draw(canvas);
    ExpectReadable(canvas);
    if (auto dir = ombrel::testing::ScreenshotFolder()) opened.SavePng(*dir / "widget_kit_popup.png");
}

}  // namespace
}  // namespace ombrel::ui
