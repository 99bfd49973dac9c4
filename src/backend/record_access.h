#pragma once
// Small checks the request families share while a reply is applied: a record the store must hold,
// and a text twin that must name a member. Each throws before anything changes, so a reply that
// fails them takes the error road whole.

#include "core/enum_names.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ombrel::backend {

template <class T>
T& Require(const std::shared_ptr<T>& record, std::string_view what) {
    if (!record) throw std::logic_error(std::string(what) + " is not loaded");
    return *record;
}

template <class E>
E RequireMember(std::string_view name, std::string_view field) {
    auto member = EnumFromName<E>(name);
    if (!member)
        throw std::invalid_argument(std::string(field) + " \"" + std::string(name) + "\" names no member");
    return *member;
}

}  // namespace ombrel::backend
