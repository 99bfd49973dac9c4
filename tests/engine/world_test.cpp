/*
 * Drives a world frame by frame and checks the life of its objects: hooks, activation,
 * destruction, lookup and scene loading. Recorder components append their hooks to a journal, and
 * comparing the whole journal proves both the order and that nothing else ran. Destruction takes
 * effect when a frame ends, so the tests destroy first, run a frame and only then expect a handle
 * to be empty. Handles are used wherever an object may be gone, since a plain reference would
 * dangle.
 */
#include "engine/scene/world.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace ombrel::engine {
namespace {

using testing::Recorder;
using testing::VirtualRuntime;
using Journal = std::vector<std::string>;

TEST(World, HooksRunInOrderAndStartComesBeforeTheFirstUpdate) {
    Journal journal;  // before the runtime, whose teardown still writes to it
    VirtualRuntime runtime;
    SceneObject& object = runtime.GetWorld().Create("A");
    object.Add<Recorder>(&journal, "a");
    // Wake and enable run inside Add itself, before any frame. Start waits for the first frame and
    // does not repeat in the second.
    EXPECT_EQ(journal, (Journal{"a:wake", "a:enable"}));
    runtime.Frames(2);
    EXPECT_EQ(journal,
              (Journal{"a:wake", "a:enable", "a:start", "a:update", "a:late", "a:update", "a:late"}));
}

TEST(World, InactiveObjectsNeitherWakeNorUpdateUntilActivated) {
    Journal journal;  // before the runtime, whose teardown still writes to it
    VirtualRuntime runtime;
    SceneObject& parent = runtime.GetWorld().Create("Parent");
    parent.SetActive(false);
    SceneObject& child = runtime.GetWorld().Create("Child", &parent);
    child.Add<Recorder>(&journal, "c");
    runtime.Frames(1);
    // The child is active itself, but its inactive parent holds back even the wake hook.
    EXPECT_TRUE(journal.empty());
    parent.SetActive(true);
    runtime.Frames(1);
    parent.SetActive(false);
    // No frame follows the last SetActive, so the disable hook must have run within that call.
    EXPECT_EQ(journal, (Journal{"c:wake", "c:enable", "c:start", "c:update", "c:late", "c:disable"}));
}

TEST(World, DisabledComponentWakesButDoesNotEnable) {
    Journal journal;  // before the runtime, whose teardown still writes to it
    VirtualRuntime runtime;
    SceneObject& object = runtime.GetWorld().Create("A");
    // With the object inactive, the recorder can be disabled before its wake hook would run.
    object.SetActive(false);
    Recorder& recorder = object.Add<Recorder>(&journal, "a");
    recorder.SetEnabled(false);
    object.SetActive(true);
    runtime.Frames(1);
    recorder.SetEnabled(true);
    runtime.Frames(1);
    // Two frames ran but only one update is recorded: the frame spent disabled gave neither start
    // nor update. The single enable belongs to SetEnabled(true), not to the activation.
    EXPECT_EQ(journal, (Journal{"a:wake", "a:enable", "a:start", "a:update", "a:late"}));
}

TEST(World, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesThenResolveToNothing) {
    Journal journal;  // before the runtime, whose teardown still writes to it
    VirtualRuntime runtime;
    SceneObject& parent = runtime.GetWorld().Create("Parent");
    SceneObject& child = runtime.GetWorld().Create("Child", &parent);
    child.Add<Recorder>(&journal, "child");
    Handle<SceneObject> parentHandle(parent);
    Handle<Recorder> recorderHandle(child.Get<Recorder>());
    runtime.Frames(1);
    // Drops the hooks of the first frame, so the comparison below covers just what follows
    // Destroy.
    journal.clear();

    parent.Destroy();
    EXPECT_TRUE(parentHandle);  // still there for the rest of the frame
    EXPECT_TRUE(parent.DestroyPending());
    runtime.Frames(1);
    EXPECT_FALSE(parentHandle);
    EXPECT_FALSE(recorderHandle);
    // The child still gets its update and late update in the frame its parent was destroyed in,
    // and only then the closing hooks.
    EXPECT_EQ(journal, (Journal{"child:update", "child:late", "child:disable", "child:destroy"}));
    // Hidden objects are included, so a child that was merely deactivated would be found and fail
    // the test.
    EXPECT_EQ(runtime.GetWorld().Find("Child", Include::Hidden), nullptr);
}

TEST(World, TimedDestroyFollowsScaledTime) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    Handle<SceneObject> object(world.Create("Shot"));
    object->Destroy(1.0f);
    runtime.Play(0.9);
    EXPECT_TRUE(object);
    world.SetTimeScale(0);
    runtime.Play(5);
    EXPECT_TRUE(object);  // paused time holds it
    world.SetTimeScale(1);
    // Scaled time now stands at 0.9 + 0 + 0.2 = 1.1 s, past the delay of 1 s.
    runtime.Play(0.2);
    EXPECT_FALSE(object);
}

// A component that destroys its own object from its update and then keeps using it.
class SelfDestroyer : public Component {
protected:
    void OnUpdate() override {
        Object().Destroy();
        Object().SetLocalPosition(glm::vec3(1));  // still safe within the frame
    }
};

TEST(World, ObjectDestroyingItselfInItsOwnUpdateIsSafe) {
    VirtualRuntime runtime;
    Handle<SelfDestroyer> component(runtime.GetWorld().Create("Row").Add<SelfDestroyer>());
    runtime.Frames(3);
    EXPECT_FALSE(component);
}

TEST(World, DestroyHooksMayDestroyAndCreateMore) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    // Changes the world from inside a destroy hook: it destroys another object and creates a new
    // one while the world is still removing this one. The handle may be empty, so it is tested
    // before use.
    struct Chain : Component {
        Handle<SceneObject> next;
        void OnDestroy() override {
            if (next) next->Destroy();
            Object().GetWorld().Create("Debris");
        }
    };
    SceneObject& first = world.Create("First");
    SceneObject& second = world.Create("Second");
    first.Add<Chain>().next = second;
    runtime.Frames(1);
    first.Destroy();
    // This one frame must remove both objects: the second is destroyed only by the hook of the
    // first, yet it does not wait for another frame.
    runtime.Frames(1);
    EXPECT_EQ(world.Find("First"), nullptr);
    EXPECT_EQ(world.Find("Second"), nullptr);
    EXPECT_NE(world.Find("Debris"), nullptr);
}

TEST(World, DestroyingOneComponentLeavesTheObject) {
    Journal journal;  // before the runtime, whose teardown still writes to it
    VirtualRuntime runtime;
    SceneObject& object = runtime.GetWorld().Create("A");
    Recorder& recorder = object.Add<Recorder>(&journal, "a");
    Handle<Recorder> handle(recorder);
    object.DestroyComponent(recorder);
    // Until the frame ends the component can still be looked up on its object.
    EXPECT_NE(object.Get<Recorder>(), nullptr);
    runtime.Frames(1);
    EXPECT_FALSE(handle);
    EXPECT_EQ(object.Get<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "a:destroy");
}

TEST(World, FindsByNamePathTagAndTypeWithOrWithoutHiddenObjects) {
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& canvas = world.Create("Canvas");
    SceneObject& panel = world.Create("Panel", &canvas);
    SceneObject& button = world.Create("Button", &panel);
    button.SetTag("CancelDrop");
    button.Add<Recorder>();
    panel.SetActive(false);

    // The button is active itself but sits under an inactive panel, which is enough to hide it
    // from a plain search.
    EXPECT_EQ(world.Find("Button"), nullptr);
    EXPECT_EQ(world.Find("Button", Include::Hidden), &button);
    EXPECT_EQ(world.Find("Canvas/Panel/Button", Include::Hidden), &button);
    // A path has to name every level, so leaving out the panel finds nothing, whereas a bare name
    // matches at any depth.
    EXPECT_EQ(world.Find("Canvas/Button", Include::Hidden), nullptr);
    EXPECT_EQ(world.FindWithTag("CancelDrop"), nullptr);
    EXPECT_EQ(world.FindWithTag("CancelDrop", Include::Hidden), &button);
    EXPECT_EQ(world.FindFirst<Recorder>(), nullptr);
    EXPECT_EQ(world.FindAll<Recorder>(Include::Hidden).size(), 1u);
    panel.SetActive(true);
    EXPECT_EQ(world.Find("Button"), &button);
    EXPECT_EQ(canvas.GetInChildren<Recorder>(), button.Get<Recorder>());
    // The search upwards starts at the object itself, so the button's own recorder is the answer.
    EXPECT_EQ(button.GetInParent<Recorder>(), button.Get<Recorder>());
}

TEST(World, KeptObjectsSurviveASceneLoadAndOthersDoNot) {
    testing::TempAssets assets;
    assets.Write("scenes/Menus.xml", "<scene><object name=\"Hub\"/></scene>");
    Journal journal;
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    SceneObject& launcher = world.Create("MatchLauncher");
    launcher.Add<Recorder>(&journal, "launcher");
    world.KeepAcrossScenes(launcher);
    Handle<SceneObject> battleOnly(world.Create("Hud"));
    runtime.Frames(1);

    world.LoadScene("Menus");
    runtime.Frames(1);
    EXPECT_FALSE(battleOnly);
    // The address is compared too: the kept object is the same one, not a copy made for the new
    // scene.
    EXPECT_EQ(world.Find("MatchLauncher"), &launcher);
    EXPECT_NE(world.Find("Hub"), nullptr);
    EXPECT_EQ(world.ActiveScene().Name(), "Menus");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "launcher:destroy"), 0);
}

TEST(World, SceneTeardownIsVisibleToDestroyHooks) {
    testing::TempAssets assets;
    assets.Write("scenes/Menus.xml", "<scene/>");
    VirtualRuntime runtime;
    World& world = runtime.GetWorld();
    struct Unit : Component {
        bool* exploded = nullptr;
        void OnDestroy() override {
            // During a scene load the scene reports that it is unloading, which lets a hook tell
            // teardown from a destruction in play and skip its effects.
            if (!Object().GetScene().Unloading()) *exploded = true;
        }
    };
    bool exploded = false;
    world.Create("Unit").Add<Unit>().exploded = &exploded;
    world.LoadScene("Menus");
    runtime.Frames(1);
    EXPECT_FALSE(exploded);
}

}  // namespace
}  // namespace ombrel::engine
