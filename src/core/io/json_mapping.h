#pragma once
// Records and their JSON form, from one list of fields. A record is a plain struct described with
// BOOST_DESCRIBE_STRUCT; each described field's name is its JSON key, spelled and cased exactly.
//
//   int32/int64/float/double/bool/string   JSON integer, number, boolean, text
//   std::vector<T>                          JSON array; an absent key is an empty list
//   std::optional<T>                        absent key (or null) is nothing; nothing is not written
//   described struct                        JSON object, nested
//   described enum                          its member's name; an unknown name is an error
//
// A key with no field is ignored; a field with no key keeps its default. A field whose name ends
// in "Enum" is derived from the text field of the same stem (`ChestTypeEnum` from `ChestType`):
// it is never read from or written to JSON, and FillTwins sets it from the text afterwards by
// exact member name. Any fault throws a JsonError naming the field's path; the record being
// read is then half-filled, so callers read into a fresh record and keep it only on success.

#include "core/enum_names.h"
#include "core/io/json_value.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>

#include <algorithm>
#include <charconv>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace ombrel::io {

template <class T>
concept JsonRecord = std::is_class_v<T> && boost::describe::has_describe_members<T>::value;

template <class T>
using RecordMembers =
    boost::describe::describe_members<T, boost::describe::mod_public | boost::describe::mod_inherited>;

constexpr bool IsDerivedFieldName(std::string_view name) {
    return name.size() > 4 && name.substr(name.size() - 4) == "Enum";
}

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};
}  // namespace detail

template <class T>
void ReadJson(const JsonIn& in, T& out);

template <class T>
void ReadJson(const JsonIn& in, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        out = in.Bool();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        out = in.Int32();
    } else if constexpr (std::is_same_v<T, std::int64_t>) {
        out = in.Int64();
    } else if constexpr (std::is_same_v<T, float>) {
        out = in.Float();
    } else if constexpr (std::is_same_v<T, double>) {
        out = in.Double();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out = in.String();
    } else if constexpr (DescribedEnum<T>) {
        std::string name = in.String();
        auto value = EnumFromName<T>(name);
        if (!value) in.Fail(QuoteForMessage(name) + " is not a known name");
        out = *value;
    } else if constexpr (detail::IsOptional<T>::value) {
        typename T::value_type value{};
        ReadJson(in, value);
        out = std::move(value);
    } else if constexpr (detail::IsVector<T>::value) {
        std::size_t size = in.Size();
        out.clear();
        out.resize(size);
        for (std::size_t i = 0; i < size; ++i)
            ReadJson(in.At(i), out[i]);
    } else {
        static_assert(JsonRecord<T>, "this type has no JSON form; describe it with BOOST_DESCRIBE_STRUCT");
        if (!in.IsObject()) in.Fail("expected an object");
        boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) {
            using D = decltype(member);
            if constexpr (!IsDerivedFieldName(D::name)) {
                if (auto field = in.Find(D::name)) ReadJson(*field, out.*D::pointer);
            }
        });
    }
}

template <class T>
void WriteJson(JsonOut out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out.Set(value);
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        out.Set(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        out.Set(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        out.Set(std::string_view(value));
    } else if constexpr (DescribedEnum<T>) {
        out.Set(EnumName(value));
    } else if constexpr (detail::IsOptional<T>::value) {
        if (value)
            WriteJson(out, *value);
        else
            out.SetNull();
    } else if constexpr (detail::IsVector<T>::value) {
        out.MakeArray();
        for (const auto& item : value)
            WriteJson(out.Append(), item);
    } else {
        static_assert(JsonRecord<T>, "this type has no JSON form; describe it with BOOST_DESCRIBE_STRUCT");
        out.MakeObject();
        boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) {
            using D = decltype(member);
            if constexpr (!IsDerivedFieldName(D::name)) {
                using Field = std::remove_cvref_t<decltype(value.*D::pointer)>;
                if constexpr (detail::IsOptional<Field>::value) {
                    if (!(value.*D::pointer)) return;
                }
                WriteJson(out.Member(D::name), value.*D::pointer);
            }
        });
    }
}

// Reads a whole record from a JSON value into a fresh record.
template <class T>
T ReadRecord(const JsonIn& in) {
    T record{};
    ReadJson(in, record);
    return record;
}

// Parses a JSON text as one record; `what` names it in errors.
template <class T>
T ParseRecord(std::string_view text, std::string_view what) {
    JsonDocument document = JsonDocument::Parse(text, what);
    return ReadRecord<T>(document.Root());
}

template <class T>
JsonDocument RecordToDocument(const T& record) {
    JsonDocument document;
    WriteJson(document.Out(), record);
    return document;
}

// The text form, appended value by value. It is the very text RecordToDocument(...).Text() makes,
// byte for byte (keys in the same sorted order, numbers and escapes the same), written without
// building the document first: stored player states are written on every request, and the tree
// costs several times the text.
void AppendJsonText(std::string& out, std::string_view text);
void AppendJsonNumber(std::string& out, double value);
void AppendJsonNumber(std::string& out, float value);

namespace detail {

template <class T>
void AppendJson(std::string& out, const T& value);

template <class T>
struct TextMember {
    std::string key;  // the quoted name and its colon
    bool (*present)(const T&);
    void (*write)(std::string&, const T&);
};

// A record's written members in the order a document keeps its keys: sorted by name.
template <class T>
const std::vector<TextMember<T>>& TextMembers() {
    static const std::vector<TextMember<T>> members = [] {
        std::vector<TextMember<T>> list;
        boost::mp11::mp_for_each<RecordMembers<T>>([&](auto member) {
            using D = decltype(member);
            if constexpr (!IsDerivedFieldName(D::name)) {
                using Field = std::remove_cvref_t<decltype(std::declval<const T&>().*D::pointer)>;
                TextMember<T> entry;
                entry.key = std::string("\"") + D::name + "\":";
                entry.present = [](const T& value) {
                    if constexpr (IsOptional<Field>::value)
                        return (value.*D::pointer).has_value();
                    else
                        return true;
                };
                entry.write = [](std::string& out, const T& value) { AppendJson(out, value.*D::pointer); };
                list.push_back(std::move(entry));
            }
        });
        std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
        return list;
    }();
    return members;
}

template <class T>
void AppendJson(std::string& out, const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::int32_t> || std::is_same_v<T, std::int64_t>) {
        char digits[24];
        auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        out.append(digits, end);
    } else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>) {
        AppendJsonNumber(out, value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        AppendJsonText(out, value);
    } else if constexpr (DescribedEnum<T>) {
        AppendJsonText(out, EnumName(value));
    } else if constexpr (IsOptional<T>::value) {
        if (value)
            AppendJson(out, *value);
        else
            out += "null";
    } else if constexpr (IsVector<T>::value) {
        out += '[';
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ',';
            first = false;
            AppendJson(out, item);
        }
        out += ']';
    } else {
        static_assert(JsonRecord<T>, "this type has no JSON form; describe it with BOOST_DESCRIBE_STRUCT");
        out += '{';
        bool first = true;
        for (const auto& member : TextMembers<T>()) {
            if (!member.present(value)) continue;
            if (!first) out += ',';
            first = false;
            out += member.key;
            member.write(out, value);
        }
        out += '}';
    }
}

}  // namespace detail

template <class T>
std::string RecordToText(const T& record) {
    std::string text;
    detail::AppendJson(text, record);
    return text;
}

// Sets one derived field from its text by exact member name; `where` names the text field.
template <DescribedEnum E>
void FillTwin(E& twin, std::string_view text, std::string_view where) {
    auto value = EnumFromName<E>(text);
    if (!value) throw JsonError(std::string(where) + ": " + QuoteForMessage(text) + " is not a known name");
    twin = *value;
}

template <DescribedEnum E>
void FillTwinFromOptional(E& twin, const std::optional<std::string>& text, std::string_view where) {
    if (!text) throw JsonError(std::string(where) + ": the name is missing");
    FillTwin(twin, *text, where);
}

// Fills every derived field of this one record (not of nested records) whose stem names a text
// field of the same record. `where` is the record's path, for errors.
template <JsonRecord T>
void FillTwins(T& record, std::string_view where) {
    boost::mp11::mp_for_each<RecordMembers<T>>([&](auto twin) {
        using TwinD = decltype(twin);
        using Twin = std::remove_cvref_t<decltype(record.*TwinD::pointer)>;
        if constexpr (IsDerivedFieldName(TwinD::name) && DescribedEnum<Twin>) {
            constexpr std::string_view twinName = TwinD::name;
            constexpr std::string_view stem = twinName.substr(0, twinName.size() - 4);
            boost::mp11::mp_for_each<RecordMembers<T>>([&](auto text) {
                using TextD = decltype(text);
                using Text = std::remove_cvref_t<decltype(record.*TextD::pointer)>;
                if constexpr (std::is_same_v<Text, std::string> ||
                              std::is_same_v<Text, std::optional<std::string>>) {
                    if (stem == std::string_view(TextD::name)) {
                        std::string path(where);
                        path += '.';
                        path += stem;
                        if constexpr (std::is_same_v<Text, std::string>)
                            FillTwin(record.*TwinD::pointer, std::string_view(record.*TextD::pointer), path);
                        else
                            FillTwinFromOptional(record.*TwinD::pointer, record.*TextD::pointer, path);
                    }
                }
            });
        }
    });
}

template <JsonRecord T>
void FillTwins(std::vector<T>& records, std::string_view where) {
    for (std::size_t i = 0; i < records.size(); ++i)
        FillTwins(records[i], std::string(where) + "[" + std::to_string(i) + "]");
}

}  // namespace ombrel::io
