/*
 * Turns comma-separated node names into links between scene objects, in two stages. Configure
 * splits the text fields into names, and OnWake looks those names up in the world and keeps
 * handles to what it finds, so Configure has to run first. GetNextNode and GetChild then read only
 * the resolved lists, one for each owner.
 */
#include "match/path_node.h"

#include <sstream>

#include "core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/world.h"

namespace ombrel::match {

namespace {

// Spaces around a name are trimmed and blank entries dropped: "a, b,,c" gives a, b and c.
std::vector<std::string> Names(const std::string& list) {
    std::vector<std::string> names;
    std::stringstream stream(list);
    for (std::string name; std::getline(stream, name, ',');) {
        const auto first = name.find_first_not_of(' ');
        const auto last = name.find_last_not_of(' ');
        if (first != std::string::npos) names.push_back(name.substr(first, last - first + 1));
    }
    return names;
}

}  // namespace

void PathNode::Configure(const engine::Fields& fields) {
    localNames_ = Names(fields.Text("nextLocal"));
    rivalNames_ = Names(fields.Text("nextRival"));
}

void PathNode::OnWake() {
    auto resolve = [this](const std::vector<std::string>& names,
                          std::vector<engine::Handle<engine::SceneObject>>& out) {
        out.clear();
        for (const std::string& name : names) {
            engine::SceneObject* node = GetWorld().Find(name, engine::Include::Hidden);
            // A missing node is skipped, so later entries move up: "A,B" without A leaves B as
            // entry 0, which GetChild returns whatever isSwitched says.
            if (node == nullptr) {
                log::Warning("The lane node " + Object().Name() + " names a missing next node " + name);
                continue;
            }
            out.emplace_back(node);
        }
    };
    resolve(localNames_, nextLocal_);
    resolve(rivalNames_, nextRival_);
}

engine::SceneObject* PathNode::GetNextNode(E_Owner owner) const {
    return ListFor(owner).empty() ? nullptr : GetChild(owner);
}

engine::SceneObject* PathNode::GetChild(E_Owner owner) const {
    const auto& list = ListFor(owner);
    if (list.empty()) return nullptr;
    if (list.size() == 1) return list.front().Get();
    return list[isSwitched ? 1 : 0].Get();
}

}  // namespace ombrel::match
