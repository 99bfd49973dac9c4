// Rainbow words, chosen words, the colour cycle and the button shine, driven the way the canvas
// drives them: shown, ticked, hidden, switched off.

#include "engine/ui/button_shine.h"
#include "engine/ui/gradient.h"
#include "engine/ui/layout_library.h"
#include "engine/ui/letter_colours.h"
#include "engine/ui/rainbow_color_cycle.h"
#include "engine/ui/rich_text_animation1.h"
#include "engine/ui/widgets.h"
#include "fake_services.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace ombrel::ui {
namespace {

class TextEffects : public ::testing::Test {
protected:
    TextEffects() {
        canvas.referenceSize = {1920, 1080};
        canvas.SetScreenSize({1920, 1080});
        label = &canvas.Add<Label>("Name");
        label->rect.size = {1200, 60};
        label->EditStyle().shrink = false;
        label->EditStyle().wrap = false;
        canvas.Update(0);  // laid out, as a label on screen is
    }
    // The colour the painter would give a letter, when the effect colours it.
    std::optional<glm::vec4> LetterColour(int letter) {
        canvas.Update(0);
        testing::RecordingPainter painter;
        label->Paint(painter, 1);
        if (painter.texts.empty()) return std::nullopt;
        const LetterColours* letters = LetterColoursOf(painter.texts[0].layout);
        if (!letters) return std::nullopt;
        glm::vec4 left, right;
        if (!(*letters)(letter, 10.0f * letter, 10.0f * letter + 8, left, right)) return std::nullopt;
        return left;
    }

    testing::MonospaceMeasure measure;
    Canvas canvas{"Canvas", UiServices{.text = &measure,
                                       .findText = [](std::string_view term) -> std::optional<std::string> {
                                           if (term == "ClansTexts/leader") return std::string("Leader");
                                           return std::nullopt;
                                       }}};
    Label* label = nullptr;
};

TEST(GradientTest, BlendsBetweenKeysAndReadsDesignerText) {
    const Gradient rainbow = Gradient::Rainbow();
    EXPECT_EQ(rainbow.Evaluate(0), glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(rainbow.Evaluate(1), glm::vec4(1, 0, 0, 1));  // loops without a seam
    const glm::vec4 orange = rainbow.Evaluate(1.0f / 12);
    EXPECT_NEAR(orange.g, 0.5f, 1e-4f);
    EXPECT_EQ(rainbow.Evaluate(-3), glm::vec4(1, 0, 0, 1));

    const auto parsed = Gradient::Parse("1 #0000FF, 0 #FF0000");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->Evaluate(0.5f), glm::vec4(0.5f, 0, 0.5f, 1));
    for (const char* bad : {"", "0 red", "0 #FF0000 1", "x #FF0000", "0 #FF0000,"})
        EXPECT_FALSE(Gradient::Parse(bad)) << bad;
}

TEST_F(TextEffects, RainbowColoursEveryWordAndTravelsLeftToRight) {
    label->SetText("Ada  Lovelace");
    auto& rainbow = AddBehaviour<RichTextAnimation>(*label);
    canvas.Update(0);
    ASSERT_EQ(rainbow.Words().size(), 2u);
    EXPECT_EQ(rainbow.Words()[1].start, 5);
    EXPECT_EQ(rainbow.Words()[1].length, 8);
    EXPECT_TRUE(LetterColour(0));
    EXPECT_FALSE(LetterColour(3));  // the blanks keep the label's colour
    EXPECT_FALSE(LetterColour(4));
    EXPECT_TRUE(LetterColour(12));
    EXPECT_FALSE(LetterColour(13));

    // With the default multiplier a colour seen at one x shows further right a moment later.
    const float dt = 0.05f;
    EXPECT_LT(glm::distance(rainbow.ColourAt(1.0f + dt, 0.05f / 0.006f), rainbow.ColourAt(1.0f, 0)), 1e-4f);
    // And every point runs through the whole gradient once a second.
    EXPECT_LT(glm::distance(rainbow.ColourAt(2.25f, 300), rainbow.ColourAt(1.25f, 300)), 1e-4f);
    EXPECT_NE(rainbow.ColourAt(1.5f, 300), rainbow.ColourAt(1.0f, 300));
}

TEST_F(TextEffects, RainbowFollowsShowingSwitchingAndNewText) {
    label->SetText("Ada");
    auto& rainbow = AddBehaviour<RichTextAnimation>(*label);
    EXPECT_TRUE(LetterColoursOf(&label->Laid()));
    rainbow.SetEnabled(false);  // a player without the pass
    EXPECT_FALSE(LetterColoursOf(&label->Laid()));
    EXPECT_FALSE(LetterColour(0));
    rainbow.SetEnabled(true);
    label->SetActive(false);
    EXPECT_FALSE(LetterColoursOf(&label->Laid()));
    label->SetActive(true);
    EXPECT_TRUE(LetterColour(0));

    // A reused row shows a longer name: the words follow on the next tick even without a refresh.
    label->SetText("Grace Hopper");
    canvas.Update(0.016f);
    ASSERT_EQ(rainbow.Words().size(), 2u);
    EXPECT_TRUE(LetterColour(10));
}

TEST_F(TextEffects, ChosenWordsAreFoundTranslatedOrLeftOut) {
    label->SetText("Ada is now Leader of the squad");
    auto& words = AddBehaviour<RichTextAnimation1>(*label);
    words.SetEnabled(false);
    words.WordsToFind = {"Ada", "ClansTexts/leader", "Elder", "ClansTexts/unknown"};
    words.translating = true;
    words.SetEnabled(true);
    EXPECT_TRUE(words.Translated());
    EXPECT_EQ(words.WordsToFind[1], "Leader");
    EXPECT_EQ(words.WordsToFind[3], "ClansTexts/unknown");  // a term without a text stays as it is
    ASSERT_EQ(words.Words().size(), 2u);                    // "Elder" does not occur: left out
    EXPECT_TRUE(LetterColour(0));
    EXPECT_FALSE(LetterColour(4));
    EXPECT_TRUE(LetterColour(11));
    EXPECT_FALSE(LetterColour(18));

    // Translation happens once: refreshing again does not look the texts up as terms.
    words.WordsToFind = {"ClansTexts/leader"};
    words.RefreshText();
    EXPECT_TRUE(words.Words().empty());
}

TEST_F(TextEffects, ChosenWordsRefreshAgainThreeFramesAfterShowing) {
    auto& words = AddBehaviour<RichTextAnimation1>(*label);
    words.SetEnabled(false);
    words.WordsToFind = {"Bob"};
    words.SetEnabled(true);
    EXPECT_TRUE(words.Words().empty());
    // The notice's text arrives in the same frame; the late refresh picks it up.
    label->SetText("Bob joined");
    for (int frame = 0; frame < 3; ++frame)
        canvas.Update(0.016f);
    ASSERT_EQ(words.Words().size(), 1u);
    EXPECT_EQ(words.Words()[0].length, 3);
}

TEST_F(TextEffects, ColourCycleStartsRedAndStepsEverySecond) {
    label->color = {1, 1, 1, 0.5f};
    AddBehaviour<RainbowColorCycle>(*label);
    const glm::vec4 expected[] = {{1, 0, 0, 0.5f}, {1, 1, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 1, 1, 0.5f},
                                  {0, 0, 1, 0.5f}, {1, 0, 1, 0.5f}, {1, 0, 0, 0.5f}, {1, 1, 0, 0.5f}};
    for (const glm::vec4& colour : expected) {
        EXPECT_LT(glm::distance(label->color, colour), 1e-3f);
        for (int i = 0; i < 4; ++i)
            canvas.Update(0.25f);
    }
    label->SetActive(false);
    label->SetActive(true);  // shown again it starts from red
    EXPECT_LT(glm::distance(label->color, glm::vec4(1, 0, 0, 0.5f)), 1e-3f);
}

TEST_F(TextEffects, ShineSweepsOnceThenWaitsAndFollowsTheSharedFactor) {
    auto& button = canvas.Add<Button>("Buy");
    auto& glint = button.Add<Image>("Shine");
    glint.rect.position = {-200, 0};
    auto& shine = AddBehaviour<ButtonShine>(glint, glm::vec2(200, 0));
    shine.SetFactor(0.5f);
    EXPECT_EQ(glint.rect.position, glm::vec2(0, 0));
    shine.SetFactor(0);
    shine.PlayAnimation();
    canvas.Update(0.5f);
    EXPECT_NEAR(glint.rect.position.x, 0, 1e-3f);  // in-out: half way at half time
    shine.SetFactor(0.9f);                         // the clock does not fight a running sweep
    EXPECT_NEAR(glint.rect.position.x, 0, 1e-3f);
    canvas.Update(0.25f);
    EXPECT_GT(glint.rect.position.x, 150);
    canvas.Update(0.3f);
    EXPECT_FALSE(shine.Playing());
    EXPECT_EQ(glint.rect.position, glm::vec2(-200, 0));  // back at once

    // Hidden mid-sweep, it comes back waiting.
    shine.PlayAnimation();
    canvas.Update(0.4f);
    button.SetActive(false);
    EXPECT_EQ(glint.rect.position, glm::vec2(-200, 0));
    button.SetActive(true);
    canvas.Update(0.4f);
    EXPECT_EQ(glint.rect.position, glm::vec2(-200, 0));
}

TEST_F(TextEffects, LayoutsPutEffectsOnTheirWidgets) {
    const auto root = std::filesystem::temp_directory_path() / ("effects-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root);
    std::ofstream(root / "effects.xml") << R"(<layout><canvas name="C">
        <label name="Title" text="SEASON" rainbow="cycle"/>
        <label name="Name" text="Ada" rainbow="words"/>
        <button name="Buy" size="300 100" mask="true"><image name="Shine" pos="-250 0" shineTo="250 0"/></button>
    </canvas></layout>)";
    auto library = LayoutLibrary::Create(root, canvas.services);
    Layout built = library->Load("effects.xml");
    std::filesystem::remove_all(root);
    EXPECT_TRUE(FindBehaviour<RainbowColorCycle>(built.Get<Label>("Title")));
    EXPECT_TRUE(FindBehaviour<RichTextAnimation>(built.Get<Label>("Name")));
    auto& glint = built.Get<Image>("Shine");
    auto* shine = FindBehaviour<ButtonShine>(glint);
    ASSERT_TRUE(shine);
    shine->SetFactor(1);
    EXPECT_EQ(glint.rect.position, glm::vec2(250, 0));
    shine->SetFactor(0);
    EXPECT_EQ(glint.rect.position, glm::vec2(-250, 0));  // waits where the layout put it
}

}  // namespace
}  // namespace ombrel::ui
