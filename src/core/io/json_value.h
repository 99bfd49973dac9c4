#pragma once
// A small window onto JSON documents. `JsonIn` reads one value of a parsed document and knows
// its path ("PlayerChestsData.Slots[2].ChestType"), so that every complaint names the field;
// `JsonOut` writes one value of a document under construction; `JsonDocument` owns a whole
// tree. The JSON library itself stays in json_value.cpp and json_access.h: including this header
// costs little, so record headers and their users compile quickly.
//
// Numbers keep their exact kind: a 64-bit integer reads back unchanged, an integer is accepted
// where a float is expected, and a float with a fraction is refused where an integer is.
// A JSON null counts as an absent key.

#include "core/io/io_error.h"

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrel::io {

// Outside text quoted in an error message: at most 64 bytes, control characters shown as '?', so
// that a hostile value can neither flood the log nor forge a line of it.
std::string QuoteForMessage(std::string_view text);

class JsonIn {
public:
    JsonIn(const nlohmann::json& node, std::string path);

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;

    // The member of that key, or nothing when the key is absent or null. Fails on a non-object.
    std::optional<JsonIn> Find(std::string_view key) const;
    // The member of that key; an absent or null member is an error.
    JsonIn Get(std::string_view key) const;
    std::vector<std::string> Keys() const;

    std::size_t Size() const;  // of an array; fails on anything else
    JsonIn At(std::size_t index) const;

    std::int32_t Int32() const;
    std::int64_t Int64() const;
    double Double() const;
    float Float() const;
    bool Bool() const;
    std::string String() const;

    std::string Text() const;  // this value written back as compact JSON
    const std::string& Path() const { return path_; }
    const nlohmann::json& Raw() const { return *node_; }

    [[noreturn]] void Fail(std::string_view problem) const;

private:
    const nlohmann::json* node_;
    std::string path_;
};

// Writes into a node owned by a JsonDocument (or any nlohmann value). A handle to an array
// element stays valid only until the next Append on that array: fill one element, then the next.
class JsonOut {
public:
    explicit JsonOut(nlohmann::json& node) : node_(&node) {}

    JsonOut Member(std::string_view key);  // turns the node into an object if it is null
    JsonOut Append();                      // turns the node into an array if it is null
    void MakeObject();
    void MakeArray();

    void Set(std::int64_t value);
    void Set(double value);
    void Set(float value);  // written with the fewest digits that read back as the same float
    void Set(bool value);
    void Set(std::string_view value);
    void SetNull();
    void SetRawText(std::string_view jsonText);  // parses the text; a fault is a JsonError

    nlohmann::json& Raw() { return *node_; }

private:
    nlohmann::json* node_;
};

class JsonDocument {
public:
    JsonDocument();  // a null document
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;
    JsonDocument(const JsonDocument& other);
    JsonDocument& operator=(const JsonDocument& other);

    // `what` names the document in errors ("player data", "reply of GET_SQUAD_INFO").
    static JsonDocument Parse(std::string_view text, std::string_view what);

    JsonIn Root() const;
    JsonOut Out();
    std::string Text() const;

    const nlohmann::json& Raw() const { return *json_; }
    nlohmann::json& Raw() { return *json_; }

private:
    std::unique_ptr<nlohmann::json> json_;
    std::string name_;
};

}  // namespace ombrel::io
