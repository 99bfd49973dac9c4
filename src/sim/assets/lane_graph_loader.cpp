/*
 * Reads a text description of a map's lanes, one statement per line, into assets for the
 * simulation. LoadLaneGraph feeds each line to a Reader, which checks it and keeps the resulting
 * assets to itself; Finish then checks what only the whole graph can show and hands the assets to
 * the database. The first failure ends the load and is returned as text. Numbers are parsed into
 * fixed point with integer arithmetic alone, so no floating-point rounding enters the simulation's
 * data.
 */
#include "sim/assets/lane_graph_loader.h"

#include <charconv>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <boost/describe.hpp>

#include "core/file_text.h"
#include "sim/assets/map_nodes_asset.h"

namespace ombrel::sim {

namespace {

using lockstep::Done;
using lockstep::FP;
using lockstep::Result;

// Splits at spaces, tabs and carriage returns, so files with Windows line ends read the same. The
// words are views into the line and are valid only as long as its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at < line.size()) {
        while (at < line.size() && (line[at] == ' ' || line[at] == '\t' || line[at] == '\r'))
            ++at;
        std::size_t end = at;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r')
            ++end;
        if (end > at) words.push_back(line.substr(at, end - at));
        at = end;
    }
    return words;
}

// Splits at commas and drops empty pieces: "a,,b" gives a and b. A lone "-" stands for no links.
// The strings are copies, because the links are kept until Finish.
std::vector<std::string> Links(std::string_view list) {
    std::vector<std::string> links;
    if (list == "-") return links;
    std::size_t at = 0;
    while (at <= list.size()) {
        const std::size_t comma = std::min(list.find(',', at), list.size());
        if (comma > at) links.emplace_back(list.substr(at, comma - at));
        at = comma + 1;
    }
    return links;
}

class Reader {
public:
    explicit Reader(lockstep::AssetDatabase& db) : db_(db) {}

    Result<Done> Line(int number, std::string_view line) {
        line_ = number;
        // A "#" starts a comment anywhere in a line, so it cannot be part of an identifier.
        if (const auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
        const std::vector<std::string_view> w = Words(line);
        if (w.empty()) return lockstep::Success();
        if (w[0] == "map") return Map(w);
        // The statements below write into the map through map_, which is null until the map
        // statement has run.
        if (map_ == nullptr) return Fail("the map statement must come first");
        if (w[0] == "board") return Area(w, 1, map_->Board);
        if (w[0] == "droparea") return DropArea(w);
        if (w[0] == "base") return Base(w);
        if (w[0] == "node") return Node(w);
        if (w[0] == "turret") return Turret(w);
        return Fail("unknown statement \"" + std::string(w[0]) + "\"");
    }

    Result<Done> Finish() {
        if (map_ == nullptr) return Result<Done>::Failure("lane graph: no map statement");
        // Links are checked only now, so that a node may name one that is defined further down.
        for (const auto& [from, to] : links_) {
            if (!nodes_.contains(to))
                return Result<Done>::Failure("lane graph: node " + from + " links to unknown " + to);
        }
        // Both spawn points are looked up among the nodes by fixed identifiers, so a turret or
        // base of that name does not count.
        for (const char* spawn : {MapNodesAsset::kLocalSpawnPoint, MapNodesAsset::kRivalSpawnPoint}) {
            if (!nodes_.contains(spawn))
                return Result<Done>::Failure(std::string("lane graph: no node ") + spawn);
        }
        // Nothing reaches the database before the whole graph has been read and checked.
        pending_.push_back(std::move(owned_));
        for (auto& asset : pending_) {
            if (auto added = db_.Add(std::move(asset)); !added)
                return Result<Done>::Failure("lane graph: " + added.Error());
        }
        pending_.clear();
        return lockstep::Success();
    }

private:
    Result<Done> Fail(const std::string& what) const {
        return Result<Done>::Failure("lane graph line " + std::to_string(line_) + ": " + what);
    }
    std::optional<FP> Number(std::string_view w) const { return ParseFixedDecimal(w); }

    Result<Done> Map(const std::vector<std::string_view>& w) {
        if (map_ != nullptr) return Fail("a second map statement");
        if (w.size() != 2) return Fail("map takes one identifier");
        owned_ = std::make_unique<MapNodesAsset>(std::string(w[1]));
        map_ = owned_.get();
        return lockstep::Success();
    }

    // Here first is the index of the first number: 1 for "board", 2 for "droparea", where the
    // player comes before it. The order is minimum x, minimum y, maximum x, maximum y. Equal
    // bounds are accepted, and out is written only after every check has passed.
    Result<Done> Area(const std::vector<std::string_view>& w, std::size_t first, BoardArea& out) const {
        if (w.size() != first + 4) return Fail("an area takes four numbers");
        std::optional<FP> v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            v[i] = Number(w[first + i]);
            if (!v[i]) return Fail("\"" + std::string(w[first + i]) + "\" is not a number");
        }
        if (*v[2] < *v[0] || *v[3] < *v[1]) return Fail("an area's maximum lies below its minimum");
        out = BoardArea{{*v[0], *v[1]}, {*v[2], *v[3]}};
        return lockstep::Success();
    }

    Result<Done> DropArea(const std::vector<std::string_view>& w) {
        if (w.size() != 6 || (w[1] != "0" && w[1] != "1"))
            return Fail("droparea takes a player (0 or 1) and four numbers");
        return Area(w, 2, map_->DropAreas[w[1] == "0" ? 0 : 1]);
    }

    Result<Done> Base(const std::vector<std::string_view>& w) {
        if (w.size() != 6) return Fail("base takes a tag and four numbers");
        BoardArea box;
        std::optional<FP> v[4];
        for (std::size_t i = 0; i < 4; ++i) {
            v[i] = Number(w[2 + i]);
            // The first two numbers are the centre and may be negative; the last two are half
            // sizes and must be above zero. A size of 10 by 4 is therefore written as 5 2.
            if (!v[i] || (i >= 2 && *v[i] <= FP{}))
                return Fail("base needs a centre and positive half sizes");
        }
        lockstep::StaticCollider collider;
        collider.Kind = lockstep::StaticCollider::Shape::Box;
        collider.Center = {*v[0], *v[1]};
        collider.HalfExtents = {*v[2], *v[3]};
        collider.Tag = std::string(w[1]);
        map_->StaticColliders.push_back(std::move(collider));
        return lockstep::Success();
    }

    Result<Done> Node(const std::vector<std::string_view>& w) {
        // Nine words exactly, as in "node a 1.5 -2 - local b rival c,d". A link list is one word,
        // so a space after a comma makes the statement fail.
        if (w.size() != 9 || w[5] != "local" || w[7] != "rival") {
            return Fail("node takes: guid x y switch local links rival links");
        }
        const std::string guid(w[1]);
        // The insert doubles as the duplicate test, and the set it fills is what Finish checks
        // links and spawn points against.
        if (!nodes_.insert(guid).second) return Fail("node " + guid + " is given twice");
        auto x = Number(w[2]);
        auto y = Number(w[3]);
        if (!x || !y) return Fail("node " + guid + " needs a position");
        auto node = std::make_unique<PathNodeAsset>(guid);
        node->Position = {*x, *y};
        if (w[4] != "-") {
            int id = -1;
            const auto r = std::from_chars(w[4].data(), w[4].data() + w[4].size(), id);
            // The end pointer must reach the end of the word, otherwise "3x" would pass as 3. A
            // "-" skips this block and leaves the node's DirectableNodeID at its default.
            if (r.ec != std::errc{} || r.ptr != w[4].data() + w[4].size() || id < 0 || id > 5) {
                return Fail("node " + guid + ": a switch is a number from 0 to 5");
            }
            node->DirectableNodeID = id;
        }
        for (auto& link : Links(w[6])) {
            // Each link is stored twice: in links_ for the check in Finish, and in the node for
            // the simulation.
            links_.emplace_back(guid, link);
            node->LocalChildNodesLinks.push_back({link});
        }
        for (auto& link : Links(w[8])) {
            links_.emplace_back(guid, link);
            node->RivalChildNodesLinks.push_back({link});
        }
        // Each side needs at least one link, so "-" is refused here even for the last node of a
        // lane. A node may name itself, since nothing compares the two ends.
        if (node->LocalChildNodesLinks.empty() || node->RivalChildNodesLinks.empty()) {
            return Fail("node " + guid + " needs a next node for each side");
        }
        map_->PathNodesLinks.push_back({guid});
        pending_.push_back(std::move(node));
        return lockstep::Success();
    }

    Result<Done> Turret(const std::vector<std::string_view>& w) {
        if (w.size() != 5) return Fail("turret takes: guid location x y");
        E_TurretLoc loc = E_TurretLoc::NONE;
        // NONE is tested separately because it is itself an enumerator, so its name would convert
        // successfully.
        if (!boost::describe::enum_from_string(std::string(w[2]).c_str(), loc) || loc == E_TurretLoc::NONE) {
            return Fail("unknown turret location \"" + std::string(w[2]) + "\"");
        }
        auto x = Number(w[3]);
        auto y = Number(w[4]);
        if (!x || !y) return Fail("turret needs a position");
        auto spot = std::make_unique<TurretSpawnPointAsset>(std::string(w[1]));
        spot->Location = loc;
        spot->Position = {*x, *y};
        map_->TurretSpawnPointLinks.push_back({std::string(w[1])});
        pending_.push_back(std::move(spot));
        return lockstep::Success();
    }

    lockstep::AssetDatabase& db_;
    std::unique_ptr<MapNodesAsset> owned_;
    std::vector<std::unique_ptr<lockstep::Asset>> pending_;
    // Points at the map held by owned_ without owning it. Null also means that no map statement
    // has been read, which Line, Map and Finish rely on.
    MapNodesAsset* map_ = nullptr;
    std::set<std::string> nodes_;
    std::vector<std::pair<std::string, std::string>> links_;
    int line_ = 0;
};

}  // namespace

// Accepts an optional sign, digits and one point. "5." and ".5" are valid; an empty text, "-" and
// "." have no digit and give none, as do exponents and blanks.
std::optional<FP> ParseFixedDecimal(std::string_view text) {
    bool negative = false;
    std::size_t at = 0;
    if (at < text.size() && (text[at] == '-' || text[at] == '+')) negative = text[at++] == '-';
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    std::int64_t scale = 1;
    bool digits = false;
    for (; at < text.size() && text[at] != '.'; ++at) {
        // The limit is tested before the multiplication, so the largest whole part that passes is
        // 1000000009 and whole cannot overflow.
        if (text[at] < '0' || text[at] > '9' || whole > 100000000) return std::nullopt;
        whole = whole * 10 + (text[at] - '0');
        digits = true;
    }
    if (at < text.size()) {
        for (++at; at < text.size(); ++at) {
            // Nine decimals are the most allowed: the ninth brings scale to 1000000000, and a
            // tenth is refused rather than rounded.
            if (text[at] < '0' || text[at] > '9' || scale >= 1000000000) return std::nullopt;
            fraction = fraction * 10 + (text[at] - '0');
            scale *= 10;
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    // For "2.75" this is 2 * kOne + 75 * kOne / 100. Multiplying before dividing keeps the
    // fraction, and the remainder is cut off. The sign comes last, so "-0.5" keeps it although its
    // whole part is 0, and both signs are cut towards zero.
    const std::int64_t raw = whole * FP::kOne + fraction * FP::kOne / scale;
    return FP::FromRaw(negative ? -raw : raw);
}

Result<Done> LoadLaneGraph(std::string_view text, lockstep::AssetDatabase& database) {
    Reader reader(database);
    int number = 0;
    std::size_t at = 0;
    // The test includes the end of the text, so a last line without a line break is read too.
    // After a final line break it yields one empty line, which Line ignores. Empty text thus gets
    // as far as Finish and fails there for lack of a map.
    while (at <= text.size()) {
        const std::size_t end = std::min(text.find('\n', at), text.size());
        if (auto r = reader.Line(++number, text.substr(at, end - at)); !r) return r;
        at = end + 1;
    }
    return reader.Finish();
}

Result<Done> LoadLaneGraphFile(const std::filesystem::path& path, lockstep::AssetDatabase& database) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) return Result<Done>::Failure("cannot read the lane graph " + path.string());
    return LoadLaneGraph(*text, database);
}

}  // namespace ombrel::sim
