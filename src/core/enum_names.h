#pragma once
// Names of described enumerations. Whenever an enumeration value leaves the program (a document,
// a request, a resource path) it travels as its member's name, spelled exactly as declared, and
// reading a name back is an exact, case-sensitive lookup. The enumeration lists its members once,
// with BOOST_DESCRIBE_ENUM, and these functions take both directions from that list.

#include <boost/describe/enum.hpp>
#include <boost/describe/enumerators.hpp>
#include <boost/mp11/algorithm.hpp>

#include <cstddef>
#include <optional>
#include <string_view>
#include <type_traits>

namespace ombrel {

template <class E>
concept DescribedEnum = std::is_enum_v<E> && boost::describe::has_describe_enumerators<E>::value;

// The member's name, or an empty view for a value that is no member.
template <DescribedEnum E>
constexpr std::string_view EnumName(E value) {
    std::string_view name;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (member.value == value) name = member.name;
    });
    return name;
}

// The member of exactly that name; nothing when no member bears it.
template <DescribedEnum E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    std::optional<E> found;
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto member) {
        if (!found && name == member.name) found = member.value;
    });
    return found;
}

template <DescribedEnum E>
constexpr std::size_t EnumCount() {
    return boost::mp11::mp_size<boost::describe::describe_enumerators<E>>::value;
}

// Calls fn(value, name) for every member in declaration order.
template <DescribedEnum E, class Fn>
constexpr void ForEachEnumMember(Fn&& fn) {
    boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>(
        [&](auto member) { fn(E{member.value}, std::string_view{member.name}); });
}

}  // namespace ombrel
