#pragma once
// Reads a designer value that names a member of a described enumeration (a sound, an effect),
// failing the load, with file and line, for a name that is no member.

#include <string>
#include <string_view>

#include "core/enum_names.h"
#include "engine/scene/fields.h"

namespace ombrel::battleview {

template <class E>
E EnumField(const engine::Fields& fields, std::string_view name, E fallback) {
    if (!fields.Has(name)) return fallback;
    const std::string text = fields.Text(name);
    const auto value = EnumFromName<E>(text);
    if (!value) fields.Fail("'" + text + "' names nothing of its kind");
    return *value;
}

}  // namespace ombrel::battleview
