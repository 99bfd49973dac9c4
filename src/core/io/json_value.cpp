/*
 * Wraps the JSON library in two light handles, one for reading and one for writing, over a tree
 * that JsonDocument owns. Reading starts at Root and goes down through Find, Get and At, each step
 * extending a path that Fail puts in front of its message. Writing starts at Out, where Member and
 * Append create the nodes that Set then fills. The Append functions for text and numbers produce
 * the same text as the tree would, without needing a whole document. Handles point into the tree,
 * so the tree must outlive them.
 */
#include "core/io/json_value.h"

#include "core/json_quote.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace ombrel::io {
namespace {

// An empty parent adds no leading dot. With a document named "save", nested steps give paths such
// as save.items[2].id.
std::string ChildPath(const std::string& parent, std::string_view key) {
    std::string path = parent;
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

const char* KindName(const nlohmann::json& node) {
    switch (node.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::object:
            return "an object";
        case nlohmann::json::value_t::array:
            return "an array";
        case nlohmann::json::value_t::string:
            return "a text";
        case nlohmann::json::value_t::boolean:
            return "a boolean";
        case nlohmann::json::value_t::number_integer:
        case nlohmann::json::value_t::number_unsigned:
            return "an integer";
        case nlohmann::json::value_t::number_float:
            return "a number with a fraction";
        default:
            return "binary data";
    }
}

}  // namespace

// Keeps foreign text from flooding or breaking up a message: control bytes become question marks,
// and of a 70-byte text the first 64 bytes are shown, followed by dots.
std::string QuoteForMessage(std::string_view text) {
    constexpr std::size_t kLongest = 64;
    std::string quoted = "\"";
    for (std::size_t i = 0; i < text.size() && i < kLongest; ++i) {
        auto byte = static_cast<unsigned char>(text[i]);
        quoted += byte < 0x20 || byte == 0x7f ? '?' : text[i];
    }
    if (text.size() > kLongest) quoted += "...";
    quoted += '"';
    return quoted;
}

// Keeps the node's address, not a copy. Moving a JsonDocument leaves its heap-held tree in place,
// but destroying it or assigning to it ends the handle's use.
JsonIn::JsonIn(const nlohmann::json& node, std::string path) : node_(&node), path_(std::move(path)) {}

bool JsonIn::IsNull() const {
    return node_->is_null();
}
bool JsonIn::IsObject() const {
    return node_->is_object();
}
bool JsonIn::IsArray() const {
    return node_->is_array();
}
bool JsonIn::IsString() const {
    return node_->is_string();
}

// Always throws; the checks below rely on that and go straight on to use the value.
void JsonIn::Fail(std::string_view problem) const {
    std::string message = path_.empty() ? std::string("document") : path_;
    message += ": ";
    message += problem;
    throw JsonError(message);
}

// A null member counts as absent, which is why Get reports it as missing and a record's field
// keeps its default. Calling this on anything but an object is an error, not an empty result.
std::optional<JsonIn> JsonIn::Find(std::string_view key) const {
    if (!node_->is_object()) Fail(std::string("expected an object, found ") + KindName(*node_));
    auto it = node_->find(key);
    if (it == node_->end() || it->is_null()) return std::nullopt;
    return JsonIn(*it, ChildPath(path_, key));
}

JsonIn JsonIn::Get(std::string_view key) const {
    auto member = Find(key);
    if (!member) Fail("the key " + QuoteForMessage(key) + " is missing");
    return *member;
}

// The names come in sorted order, not in that of the text, and include members whose value is
// null, for which Find returns nothing.
std::vector<std::string> JsonIn::Keys() const {
    if (!node_->is_object()) Fail(std::string("expected an object, found ") + KindName(*node_));
    std::vector<std::string> keys;
    for (const auto& item : node_->items())
        keys.push_back(item.key());
    return keys;
}

std::size_t JsonIn::Size() const {
    if (!node_->is_array()) Fail(std::string("expected an array, found ") + KindName(*node_));
    return node_->size();
}

// Size also checks that the node is an array, so it has to run before the indexing.
JsonIn JsonIn::At(std::size_t index) const {
    if (index >= Size()) Fail("no entry at position " + std::to_string(index));
    return JsonIn((*node_)[index], path_ + "[" + std::to_string(index) + "]");
}

// The parser stores non-negative integers as unsigned and negative ones as signed, so both cases
// occur in ordinary documents. Only the unsigned kind can exceed the signed range.
std::int64_t JsonIn::Int64() const {
    switch (node_->type()) {
        case nlohmann::json::value_t::number_integer:
            return node_->get<std::int64_t>();
        case nlohmann::json::value_t::number_unsigned: {
            auto value = node_->get<std::uint64_t>();
            if (value > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
                Fail("the integer is too large");
            return static_cast<std::int64_t>(value);
        }
        case nlohmann::json::value_t::number_float: {
            // Some writers put whole numbers as 5.0; those are still integers.
            double value = node_->get<double>();
            // The limit lies just under 2^63, about 9.223e18, so the cast below stays in range.
            // 5.0 passes as 5, while 5.5 and 1e19 fail; an infinity passes the first test but not
            // the second.
            if (std::trunc(value) != value || !(std::fabs(value) < 9.2e18))
                Fail("expected an integer, found a number with a fraction");
            return static_cast<std::int64_t>(value);
        }
        default:
            Fail(std::string("expected an integer, found ") + KindName(*node_));
    }
}

// Goes through Int64 and so accepts 5.0 as well. The range is checked before narrowing: 2147483647
// passes and 2147483648 fails.
std::int32_t JsonIn::Int32() const {
    std::int64_t value = Int64();
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        Fail("the integer " + std::to_string(value) + " does not fit in 32 bits");
    return static_cast<std::int32_t>(value);
}

// Integers are accepted too, so 5 reads as 5.0.
double JsonIn::Double() const {
    if (!node_->is_number()) Fail(std::string("expected a number, found ") + KindName(*node_));
    return node_->get<double>();
}

// Checks the size before narrowing, so 1e39 is an error. Lost precision is not: the value is
// rounded to a float.
float JsonIn::Float() const {
    double value = Double();
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max())
        Fail("the number does not fit in single precision");
    return static_cast<float>(value);
}

bool JsonIn::Bool() const {
    if (!node_->is_boolean()) Fail(std::string("expected true or false, found ") + KindName(*node_));
    return node_->get<bool>();
}

std::string JsonIn::String() const {
    if (!node_->is_string()) Fail(std::string("expected a text, found ") + KindName(*node_));
    return node_->get<std::string>();
}

namespace {
// Text that is not UTF-8 is written with replacement characters rather than refused: a stray
// byte in a player's name must not make a whole reply impossible to send.
std::string Dump(const nlohmann::json& node) {
    // The indent of -1 gives compact text on one line, and the false leaves valid characters
    // beyond ASCII unescaped.
    return node.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

std::string JsonIn::Text() const {
    return Dump(*node_);
}

void AppendJsonText(std::string& out, std::string_view text) {
    // Anything beyond ASCII goes through the library, whose handling of stray bytes the text
    // must share; plain text, nearly all of it, is escaped here.
    for (unsigned char c : text)
        if (c >= 0x80) {
            out += Dump(nlohmann::json(std::string(text)));
            return;
        }
    AppendQuotedJson(out, text);
}

void AppendJsonNumber(std::string& out, double value) {
    out += Dump(nlohmann::json(value));
}

// Goes through JsonOut::Set so that the shortening of floats is shared, and the text matches what
// a document would print.
void AppendJsonNumber(std::string& out, float value) {
    nlohmann::json node;
    JsonOut(node).Set(value);
    out += Dump(node);
}

// A new key starts as null; a key already present gives back its existing node, so a later Set
// overwrites it rather than adding a duplicate.
JsonOut JsonOut::Member(std::string_view key) {
    MakeObject();
    return JsonOut((*node_)[std::string(key)]);
}

// The handle points into the array's storage, which a further Append may move. Fill each entry
// before appending the next, as WriteJson does.
JsonOut JsonOut::Append() {
    MakeArray();
    node_->push_back(nullptr);
    return JsonOut(node_->back());
}

// An existing object is kept, so that repeated Member calls add to it; a node of any other kind
// loses its value. Called by itself, it makes an empty record come out as {} and not null.
void JsonOut::MakeObject() {
    if (!node_->is_object()) *node_ = nlohmann::json::object();
}

void JsonOut::MakeArray() {
    if (!node_->is_array()) *node_ = nlohmann::json::array();
}

void JsonOut::Set(std::int64_t value) {
    *node_ = value;
}
void JsonOut::Set(double value) {
    *node_ = value;
}
void JsonOut::Set(bool value) {
    *node_ = value;
}
void JsonOut::Set(std::string_view value) {
    *node_ = std::string(value);
}
void JsonOut::SetNull() {
    *node_ = nullptr;
}

void JsonOut::Set(float value) {
    // A float widened to double prints as 0.30000001192092896; the shortest form that reads back
    // as the same float prints as 0.3.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    double widened = static_cast<double>(value);
    // The plainly widened value set above stays in place if the conversion to text failed.
    if (result.ec == std::errc{}) std::from_chars(buffer, result.ptr, widened);
    *node_ = widened;
}

// With exceptions switched off, the parser marks bad input as discarded. The throw comes before
// the assignment, so a failure leaves the node as it was.
void JsonOut::SetRawText(std::string_view jsonText) {
    auto parsed = nlohmann::json::parse(jsonText, nullptr, false);
    if (parsed.is_discarded()) throw JsonError("embedded JSON text is malformed");
    *node_ = std::move(parsed);
}

JsonDocument::JsonDocument() : json_(std::make_unique<nlohmann::json>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;
// Copies the whole tree, so the two documents share no nodes. The source must still hold its tree,
// that is, not have been moved from.
JsonDocument::JsonDocument(const JsonDocument& other)
    : json_(std::make_unique<nlohmann::json>(*other.json_)), name_(other.name_) {}
JsonDocument& JsonDocument::operator=(const JsonDocument& other) {
    if (this != &other) {
        // The new tree is complete before the old one is freed; handles into the old tree end
        // here.
        json_ = std::make_unique<nlohmann::json>(*other.json_);
        name_ = other.name_;
    }
    return *this;
}

// The name is stored as well as used for syntax errors, because Root makes it the start of each
// path.
JsonDocument JsonDocument::Parse(std::string_view text, std::string_view what) {
    JsonDocument document;
    document.name_ = std::string(what);
    try {
        *document.json_ = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        // The library's message carries the byte offset, which is what a reader of the log needs.
        throw JsonError(std::string(what) + ": malformed JSON (" + error.what() + ")");
    }
    return document;
}

JsonIn JsonDocument::Root() const {
    if (!json_) throw JsonError(name_ + ": the document was moved away");
    return JsonIn(*json_, name_);
}

// Unlike Root, this makes no check, so call it only on a document that has not been moved from.
JsonOut JsonDocument::Out() {
    return JsonOut(*json_);
}

std::string JsonDocument::Text() const {
    return Dump(*json_);
}

}  // namespace ombrel::io
