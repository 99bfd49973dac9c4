/*
 * Checks that an asset database gives the same ids whatever order assets arrive in, runs load
 * hooks once all assets are known, and refuses entries it cannot identify. A small asset type that
 * links to another by identifier drives the tests: Add and the providers fill the database, Load
 * resolves the links, and lookups follow.
 */
#include "lockstep/asset_database.h"

#include <gtest/gtest.h>

namespace ombrel::lockstep {
namespace {

class LaneNode : public Asset {
public:
    // The base is initialised before next_, so the path is built from `next` before it is moved
    // away.
    LaneNode(std::string guid, std::string next)
        : Asset(std::move(guid), "lanes/" + next), next_(std::move(next)) {}
    const LaneNode* Next() const { return nextNode_; }

protected:
    // An empty next_ ends the lane and succeeds; an identifier that finds no LaneNode fails the
    // load.
    Result<Done> OnLoaded(const AssetDatabase& database) override {
        if (next_.empty()) return Success();
        nextNode_ = database.GetByGuid<LaneNode>(next_);
        if (nextNode_ == nullptr) return Result<Done>::Failure("no lane node '" + next_ + "'");
        return Success();
    }

private:
    std::string next_;
    const LaneNode* nextNode_ = nullptr;
};

TEST(AssetDatabase, IdsComeFromIdentifiersAndHooksSeeEveryAsset) {
    AssetDatabase first;
    AssetDatabase second;
    // The hook of "a" refers to "b", which a provider adds later: hooks run once all are known.
    ASSERT_TRUE(first.Add(std::make_unique<LaneNode>("a", "b")));
    const AssetDatabase::Provider addB = [](AssetDatabase& db) -> Result<Done> {
        if (auto added = db.Add(std::make_unique<LaneNode>("b", "")); !added)
            return Result<Done>::Failure(added.Error());
        return Success();
    };
    ASSERT_TRUE(first.Load(std::span(&addB, 1)));
    // Another device adding in another order agrees on every id.
    ASSERT_TRUE(second.Add(std::make_unique<LaneNode>("b", "")));
    ASSERT_TRUE(second.Add(std::make_unique<LaneNode>("a", "b")));
    ASSERT_TRUE(second.Load());
    for (const char* guid : {"a", "b"})
        EXPECT_EQ(first.FindByGuid(guid)->Id(), second.FindByGuid(guid)->Id());

    const auto* a = first.GetByGuid<LaneNode>("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Next(), first.GetByGuid<LaneNode>("b"));
    EXPECT_EQ(first.Get(first.RefOf(*a)), a);
    // The path comes from the successor, not the node's own identifier: "a" leads to "b", so "a"
    // sits at "lanes/b".
    EXPECT_EQ(first.FindByPath("lanes/b"), a);
    EXPECT_EQ(first.Get(AssetRef<LaneNode>{}), nullptr);
    EXPECT_EQ(first.FindByGuid("missing"), nullptr);
}

TEST(AssetDatabase, RefusesWhatWouldMakeIdsAmbiguous) {
    AssetDatabase db;
    ASSERT_TRUE(db.Add(std::make_unique<LaneNode>("a", "")));
    EXPECT_FALSE(db.Add(std::make_unique<LaneNode>("a", "")));
    EXPECT_FALSE(db.Add(std::make_unique<LaneNode>("", "")));
    ASSERT_TRUE(db.Load());
    const auto late = db.Add(std::make_unique<LaneNode>("late", ""));
    ASSERT_FALSE(late);
    // The text is checked too, since "late" shares the path "lanes/" with "a" and a bare refusal
    // would not show its reason.
    EXPECT_NE(late.Error().find("after loading"), std::string::npos);
}

TEST(AssetDatabase, AFailingHookNamesTheAsset) {
    AssetDatabase db;
    ASSERT_TRUE(db.Add(std::make_unique<LaneNode>("start", "nowhere")));
    const Result<Done> loaded = db.Load();
    ASSERT_FALSE(loaded);
    EXPECT_EQ(loaded.Error(), "asset 'start': no lane node 'nowhere'");
}

}  // namespace
}  // namespace ombrel::lockstep
