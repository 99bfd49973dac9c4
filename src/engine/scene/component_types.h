#pragma once
// The component types that scene and template files may name. Each layer registers its own when
// the program starts; a file that names an unregistered type fails to load, naming the file.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/component.h"

namespace ombrel::engine {

class ComponentTypes {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    template <class T>
    void Register(std::string name) {
        factories_[std::move(name)] = [] { return std::make_unique<T>(); };
    }
    void Register(std::string name, Factory factory) { factories_[std::move(name)] = std::move(factory); }

    bool Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
    // Nothing for an unknown name.
    std::unique_ptr<Component> Make(std::string_view name) const {
        auto found = factories_.find(name);
        return found == factories_.end() ? nullptr : found->second();
    }

private:
    std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace ombrel::engine
