/*
 * Checks that model documents turn into one mesh with a node tree, that faulty ones are refused
 * with a useful message, and that the shipped robots meet the needs of the code that shows them.
 * The first two tests hand XML text straight to ParseModel, while the last goes through
 * ModelLibrary and the asset folder.
 */
#include "engine/render/model.h"

#include <gtest/gtest.h>

#include "engine/render/model_library.h"

namespace ombrel::render {
namespace {

TEST(ModelTest, MalformedModelsNameTheFileAndTheElement) {
    struct Case {
        std::string document;
        std::string mentions;
    };
    // Nodes n0 to n32 are 33 in number, one more than the limit of 32.
    std::string crowded = "<model>";
    for (int i = 0; i < 33; ++i)
        crowded += "<node name=\"n" + std::to_string(i) + "\"/>";
    crowded += "</model>";
    const Case cases[] = {
        {"<model><cone/></model>", "<cone>"},
        {R"(<model><box color="blue"/></model>)", "\"blue\" is not a colour"},
        {R"(<model><node name="a"/><node name="a"/></model>)", "second node"},
        {R"(<model><node name="a"/><motion kind="swing" node="b"/></model>)", "names no node \"b\""},
        {R"(<model><node name="a"/><motion kind="recoil" node="a"/></model>)", "needs on="},
        {R"(<model><node name="a"/><motion kind="wobble" node="a"/></model>)", "kind must be"},
        {R"(<model><box size="x"/></model>)", "size is not a number"},
        {crowded, "at most 32 nodes"},
        {"<model><box", "not readable XML"},
        {"<robot/>", "no <model>"},
    };
    for (const auto& c : cases) {
        try {
            // The second argument only names the document in messages; the text itself is the
            // first.
            ParseModel(c.document, "robots/broken.xml");
            ADD_FAILURE() << c.document;
        } catch (const ModelError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("robots/broken.xml"), std::string::npos) << message;
            EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
        }
    }
}

// The document mixes plain, glowing and trimmed parts on nested nodes, so one parse covers
// surfaces, parents, bounds and rest matrices.
TEST(ModelTest, PartsBecomeOneMeshTiedToTheirNodes) {
    const ModelData model = ParseModel(R"(
        <model name="probe" shadow="0.5">
          <box size="2 1 1" at="0 0.5 0"/>
          <node name="head" at="0 1 0" rotate="0 90 0">
            <sphere size="0.5" glow="#00FFFF" segments="8"/>
            <node name="eye" at="0 0 0.3"><wedge size="0.1"/><cylinder radius="0.1" length="0.2" axis="z" trim="true"/></node>
          </node>
        </model>)",
                                       "probe");
    // Two nodes are written but three come out: index 0 is the model's own root, head is 1 and eye
    // is 2, whose parent is therefore 1.
    ASSERT_EQ(model.nodes.size(), 3u);
    EXPECT_EQ(model.nodes[2].parent, 1);
    EXPECT_EQ(model.NodeIndex("eye"), 2);
    EXPECT_FALSE(model.NodeIndex("tail"));
    EXPECT_EQ(model.indices.size() % 3, 0u);
    // One counter for each surface. The plain box and wedge, the glowing sphere and the trimmed
    // cylinder must between them reach all three.
    int perSurface[3] = {};
    for (const auto& v : model.vertices) {
        ASSERT_LT(v.node, 3);
        ++perSurface[static_cast<int>(v.surface)];
        EXPECT_NEAR(glm::length(v.normal), 1, 1e-4f);
    }
    EXPECT_GT(perSurface[0], 0);
    EXPECT_GT(perSurface[1], 0);
    EXPECT_GT(perSurface[2], 0);
    // The box spans x -1..1; the head's node is turned, which the bounds follow.
    EXPECT_NEAR(model.boundsMin.x, -1, 1e-4f);
    // The head sits at height 1 and its sphere of size 0.5 reaches 0.25 above that. The box ends
    // lower, at 0.5 + 0.5 = 1.
    EXPECT_NEAR(model.boundsMax.y, 1.25f, 1e-4f);
    // Column 3 of the matrix holds the translation. A quarter turn about y carries the eye's local
    // z of 0.3 onto x.
    EXPECT_NEAR(model.restMatrices[2][3].x, 0.3f, 1e-4f);  // the eye, pushed forward along the turned head
}

TEST(ModelTest, SampleRobotsHaveWhatTheViewsUse) {
    ModelLibrary library(std::filesystem::path(OMBREL_ASSET_DIR) / "models");
    for (const char* name : {"robots/runner", "robots/sniper", "robots/tank"}) {
        const ModelData& model = library.Get(name).data;
        for (const char* node : {"torso", "gun", "muzzle"})
            EXPECT_TRUE(model.NodeIndex(node)) << name << " " << node;
        EXPECT_GT(model.shadowRadius, 0) << name;
        EXPECT_GT(model.boundsMax.y, 0.5f) << name;
        EXPECT_LT(model.boundsMax.y, 2.5f) << name;
        EXPECT_NEAR(model.boundsMin.y, 0, 0.05f) << name << " stands on the ground";
    }
    EXPECT_THROW(library.Get("robots/none"), ModelError);
    // This path leads back to a model that exists, so it must be refused for leaving the folder,
    // not for a missing file.
    EXPECT_THROW(library.Get("../models/robots/tank"), ModelError);
}

}  // namespace
}  // namespace ombrel::render
