/*
 * Writes scene and template XML into a temporary asset folder, loads it by name and checks the
 * objects, the order of their callbacks and the errors. A loaded scene replaces the current one
 * only at the end of a frame, so tests run frames before they look for its objects, whereas an
 * instantiated template is there at once. Recorder components report to a journal shared by all
 * tests. A direct load throws AssetError, while a background load reports failure through its
 * SceneLoad and the log.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/log.h"
#include "engine/asset_error.h"
#include "engine/scene/fields.h"
#include "engine/scene/world.h"
#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using testing::FileJournal;
using testing::Recorder;
using testing::TempAssets;
using testing::VirtualRuntime;

class Speed : public Component {
public:
    float speed = 0;
    glm::vec4 colour{0};
    // Missing attributes fall back to a speed of 1 and to white. These two names are all the type
    // accepts: the broken-file test expects the misspelt "sped" to be refused.
    void Configure(const Fields& fields) override {
        speed = fields.Float("speed", 1);
        colour = fields.Colour("colour", glm::vec4(1));
    }
};

class SceneFiles : public ::testing::Test {
protected:
    SceneFiles() {
        // The journal outlives a single test, so entries from the test before have to go first.
        FileJournal().clear();
        // Scene files name components by these strings, so the types must be registered before
        // anything is loaded.
        runtime.GetWorld().Types().Register<Recorder>("Recorder");
        runtime.GetWorld().Types().Register<Speed>("Speed");
    }

    // The message of the load failure.
    std::string LoadError(const std::string& text) {
        // Overwrites the same file on every call, so several broken texts can be tried in one
        // test. Only AssetError is caught; another exception fails the test.
        assets.Write("scenes/Broken.xml", text);
        try {
            runtime.GetWorld().LoadScene("Broken");
        } catch (const AssetError& error) {
            return error.what();
        }
        return "";
    }

    TempAssets assets;
    VirtualRuntime runtime;
};

TEST_F(SceneFiles, BuildsObjectsComponentsAndTemplatesAndWakesAllBeforeAnyStarts) {
    // The name "units/Runner" maps to this path below scenes/templates. The colour's last two
    // digits are its alpha: 80 in hex is 128, giving 128/255.
    assets.Write("scenes/templates/units/Runner.xml", R"(<template>
        <object name="Runner" tag="Unit" layer="8" scale="2 2 2">
            <component type="Speed" speed="3.5" colour="#FF800080"/>
            <object name="Torso" position="0 1 0"/>
        </object></template>)");
    // The template instance takes a new name and position from the scene but keeps the template's
    // tag, layer and scale. Hud is inactive, so its recorder must not appear in the journal at
    // all.
    assets.Write("scenes/Arena0.xml", R"(<scene>
        <object name="Board" position="1 2 3" rotation="0 180 0">
            <component type="Recorder" label="board"/>
            <template name="units/Runner" as="LocalRunner" position="5 0 0"/>
        </object>
        <object name="Hud" active="false"><component type="Recorder" label="hud"/></object>
        <object name="Camera" tag="MainCamera"><component type="Recorder" label="camera"/></object>
    </scene>)");
    World& world = runtime.GetWorld();
    world.LoadScene("Arena0");
    EXPECT_EQ(world.Find("Board"), nullptr);  // the swap waits for the end of the frame
    runtime.Frames(1);
    // Every object wakes before the first one is enabled, in file order, and no start is recorded
    // until the next frame.
    EXPECT_EQ(FileJournal(),
              (std::vector<std::string>{"board:wake", "camera:wake", "board:enable", "camera:enable"}));
    runtime.Frames(1);
    EXPECT_EQ(FileJournal()[4], "board:start");
    EXPECT_EQ(FileJournal()[5], "camera:start");

    SceneObject* runner = world.Find("Board/LocalRunner");
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->Tag(), "Unit");
    EXPECT_EQ(runner->Layer(), 8);
    // Relative to Board, so the parent's own position and half turn do not show here.
    EXPECT_EQ(runner->LocalPosition(), glm::vec3(5, 0, 0));
    EXPECT_EQ(runner->LocalScale(), glm::vec3(2));
    EXPECT_FLOAT_EQ(runner->Get<Speed>()->speed, 3.5f);
    EXPECT_NEAR(runner->Get<Speed>()->colour.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NE(runner->FindChild("Torso"), nullptr);
    // Inactive objects are found only when hidden ones are asked for.
    EXPECT_NE(world.Find("Hud", Include::Hidden), nullptr);
    EXPECT_EQ(world.FindWithTag("MainCamera")->Name(), "Camera");
}

TEST_F(SceneFiles, BrokenFilesNameTheFileAndLine) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"<scene><object name=\"A\">", "Broken.xml:1: not well-formed XML"},
        {"<layout/>", "Broken.xml: the document must be a <scene>"},
        {"<scene>\n<object name=\"A\">\n<component type=\"Nope\"/></object></scene>",
         "Broken.xml:3: unknown component type \"Nope\""},
        {"<scene>\n\n<object name=\"A\"><component type=\"Speed\" sped=\"2\"/></object></scene>",
         "Broken.xml:3: \"Speed\" has no field \"sped\""},
        {"<scene><object name=\"A\"><component type=\"Speed\" speed=\"fast\"/></object></scene>",
         "the field \"speed\" is not a number"},
        {"<scene><object name=\"A\" position=\"1 2\"/></scene>", "\"position\" needs three numbers"},
        {"<scene><object/></scene>", "an <object> needs a name"},
        {"<scene><object name=\"A\" colour=\"red\"/></scene>", "unknown attribute \"colour\""},
        {"<scene><template name=\"Missing\"/></scene>", "templates/Missing.xml: the file is missing"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadError(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
    EXPECT_NE(LoadError("").find("Broken.xml"), std::string::npos);
}

TEST_F(SceneFiles, AFailedLoadLeavesTheCurrentSceneAsItWas) {
    World& world = runtime.GetWorld();
    world.Create("Survivor");
    // The first component is valid and the second is not, so the load fails with the object
    // already half built.
    LoadError(
        "<scene><object name=\"A\"><component type=\"Recorder\"/><component "
        "type=\"Nope\"/></object></scene>");
    // Gives a swap that was queued by mistake the chance to happen before the checks.
    runtime.Frames(1);
    EXPECT_NE(world.Find("Survivor"), nullptr);
    EXPECT_EQ(world.Find("A", Include::Hidden), nullptr);
    EXPECT_TRUE(FileJournal().empty());  // the half-built object never woke
}

TEST_F(SceneFiles, MissingSceneAndTemplateNameTheirFiles) {
    World& world = runtime.GetWorld();
    try {
        // The file is read during the call, so a missing one throws here and not at the swap.
        world.LoadScene("Nowhere");
        FAIL();
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/Nowhere.xml"), std::string::npos);
    }
    try {
        world.Instantiate("PREFABS/unit99");
        FAIL();
    } catch (const AssetError& error) {
        EXPECT_NE(std::string(error.what()).find("scenes/templates/PREFABS/unit99.xml"), std::string::npos);
    }
    EXPECT_THROW(world.Instantiate("../../etc/passwd"), AssetError);
}

TEST_F(SceneFiles, TemplateThatContainsItselfFails) {
    // The template asks for itself again inside its own object; loading has to end in an error
    // instead of recursing without end.
    assets.Write("scenes/templates/Loop.xml",
                 "<template><object name=\"L\"><template name=\"Loop\"/></object></template>");
    EXPECT_THROW(runtime.GetWorld().Instantiate("Loop"), AssetError);
}

TEST_F(SceneFiles, CodeTemplatesAndInstancesWakeAtOnce) {
    World& world = runtime.GetWorld();
    // A template can also be a function that fills in the root object. The instance is named after
    // the last part of the path, here "Spark".
    world.DefineTemplate("fx/Spark", [](SceneObject& root) { root.Add<Recorder>(&FileJournal(), "spark"); });
    SceneObject& parent = world.Create("Effects");
    SceneObject& spark = world.Instantiate("fx/Spark", &parent);
    EXPECT_EQ(spark.Name(), "Spark");
    EXPECT_EQ(spark.Parent(), &parent);
    // No frame has run yet: unlike a scene load, Instantiate wakes and enables within the call,
    // and only the start is still to come.
    EXPECT_EQ(FileJournal(), (std::vector<std::string>{"spark:wake", "spark:enable"}));
}

TEST_F(SceneFiles, BackgroundLoadHoldsAtNineTenthsUntilAllowed) {
    assets.Write("scenes/Menus.xml",
                 "<scene><object name=\"Hub\"><component type=\"Recorder\" label=\"hub\"/></object></scene>");
    World& world = runtime.GetWorld();
    std::shared_ptr<SceneLoad> load = world.LoadSceneInBackground("Menus");
    // Has to come before the first frame, or the scene could be swapped in before the hold
    // applies.
    load->AllowActivation(false);
    runtime.Frames(3);
    // The file has been read and the last tenth stands for the swap, so progress stays here
    // however many frames pass.
    EXPECT_FLOAT_EQ(load->Progress(), 0.9f);
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.Find("Hub"), nullptr);
    EXPECT_TRUE(FileJournal().empty());
    load->AllowActivation(true);
    runtime.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_FLOAT_EQ(load->Progress(), 1.0f);
    EXPECT_NE(world.Find("Hub"), nullptr);
}

TEST_F(SceneFiles, BackgroundLoadOfABrokenSceneReportsAndLogs) {
    log::Capture capture;
    World& world = runtime.GetWorld();
    // The call itself does not throw, because the file is not read until a frame runs.
    std::shared_ptr<SceneLoad> load = world.LoadSceneInBackground("Missing");
    runtime.Frames(1);
    EXPECT_TRUE(load->IsDone());
    EXPECT_TRUE(load->Failed());
    EXPECT_TRUE(capture.Contains("scenes/Missing.xml"));
}

TEST_F(SceneFiles, ClearingTheWorldDropsABackgroundLoadNotYetRead) {
    assets.Write("scenes/Menus.xml", "<scene><object name=\"Hub\"/></scene>");
    World& world = runtime.GetWorld();
    std::shared_ptr<SceneLoad> load = world.LoadSceneInBackground("Menus");
    // No frame has run since the request, so the file is still unread when the world is cleared.
    world.Clear();
    runtime.Frames(2);
    // A dropped load never becomes done, so code that waits for IsDone alone would wait for ever.
    EXPECT_FALSE(load->IsDone());
    EXPECT_EQ(world.Find("Hub"), nullptr);
}

}  // namespace
}  // namespace ombrel::engine
