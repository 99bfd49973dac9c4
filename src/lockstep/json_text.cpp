/*
 * Parses JSON text into a Value tree and writes such a tree back as compact text. Parse runs a
 * recursive-descent Reader over one shared cursor; ParseValue picks a branch by the next character
 * and is called again by ParseArray and ParseObject for what they contain. Errors travel in a
 * stored message rather than in return values, so after a failure the parse methods hand back
 * placeholders and their loops stop. Document turns that message into a failed Result, and the
 * partly built tree is dropped.
 */
#include "lockstep/json_text.h"

#include "core/json_quote.h"

#include <charconv>

namespace ombrel::lockstep::json {
namespace {

// The outermost value has depth 0, so up to 65 values can sit one inside another. The limit bounds
// the recursion and with it the stack.
constexpr int kMaxDepth = 64;

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    Result<Value> Document() {
        Value value = ParseValue(0);
        SkipSpace();
        // Only white space may follow the value: "1 2" fails at offset 2.
        if (error_.empty() && at_ != text_.size()) Fail("unexpected text after the document");
        if (!error_.empty()) return Result<Value>::Failure(error_);
        return value;
    }

private:
    // Only the first failure is kept. Callers unwinding after it may call Fail again, and their
    // messages would hide the cause.
    void Fail(const std::string& what) {
        if (error_.empty()) error_ = "JSON: " + what + " at offset " + std::to_string(at_);
    }
    void SkipSpace() {
        while (at_ < text_.size() &&
               (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
            ++at_;
    }
    bool Consume(std::string_view word) {
        if (text_.substr(at_, word.size()) != word) return false;
        at_ += word.size();
        return true;
    }

    Value ParseValue(int depth) {
        if (depth > kMaxDepth) {
            Fail("nesting too deep");
            return {};
        }
        SkipSpace();
        if (at_ >= text_.size()) {
            Fail("unexpected end");
            return {};
        }
        const char c = text_[at_];
        if (c == '{') return ParseObject(depth);
        if (c == '[') return ParseArray(depth);
        if (c == '"') return Value{ParseString()};
        if (Consume("true")) return Value{true};
        if (Consume("false")) return Value{false};
        if (Consume("null")) return Value{nullptr};
        // Whatever matched no other branch is tried as a number, so "nul" or a stray bracket ends
        // as "expected a value".
        return ParseNumber();
    }

    Value ParseNumber() {
        std::int64_t number = 0;
        const char* begin = text_.data() + at_;
        // from_chars takes a minus but no plus, and it reports a number beyond 64 bits as a
        // failure, so such a number is refused and not wrapped.
        const auto [end, failure] = std::from_chars(begin, text_.data() + text_.size(), number);
        if (failure != std::errc() || end == begin) {
            Fail("expected a value");
            return {};
        }
        at_ += static_cast<std::size_t>(end - begin);
        // from_chars stops at the point in "1.5" after reading 1. Without this check the error
        // would speak only of unexpected text, not of the fraction.
        if (at_ < text_.size() && (text_[at_] == '.' || text_[at_] == 'e' || text_[at_] == 'E')) {
            Fail("only whole numbers are expected");
            return {};
        }
        return Value{number};
    }

    // The high bits of the first byte tell the length, and each later byte carries six bits: 0xE9
    // becomes C3 A9.
    void AppendUtf8(std::string& out, std::uint32_t code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    std::uint32_t ParseHex4() {
        if (text_.size() - at_ < 4) {
            Fail("cut escape");
            return 0;
        }
        std::uint32_t code = 0;
        const auto [end, failure] = std::from_chars(text_.data() + at_, text_.data() + at_ + 4, code, 16);
        // The end is compared as well because digits may stop early: "12G4" yields 0x12 with no
        // error code.
        if (failure != std::errc() || end != text_.data() + at_ + 4) Fail("bad escape");
        at_ += 4;
        return code;
    }

    std::string ParseString() {
        std::string out;
        ++at_;  // the opening quote
        while (error_.empty()) {
            if (at_ >= text_.size()) {
                Fail("unterminated text");
                break;
            }
            const char c = text_[at_++];
            if (c == '"') break;
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative
            // and pass for control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                Fail("control character in text");
                break;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) {
                Fail("cut escape");
                break;
            }
            const char e = text_[at_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    std::uint32_t code = ParseHex4();
                    // The second escape is consumed only after a high surrogate; if none follows,
                    // the next branch reports a lone one.
                    if (code >= 0xD800 && code <= 0xDBFF && Consume("\\u")) {
                        const std::uint32_t low = ParseHex4();
                        if (low >= 0xDC00 && low <= 0xDFFF) {
                            // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 +
                            // 0x200 = 0x1F600.
                            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                        } else {
                            Fail("bad surrogate pair");
                        }
                    } else if (code >= 0xD800 && code <= 0xDFFF) {
                        Fail("lone surrogate");
                    }
                    AppendUtf8(out, code);
                    break;
                }
                default:
                    Fail("unknown escape");
            }
        }
        return out;
    }

    Value ParseArray(int depth) {
        Array items;
        ++at_;
        SkipSpace();
        if (Consume("]")) return Value{std::move(items)};
        while (error_.empty()) {
            // After a comma another item is required, so "[1,]" fails in ParseValue at the
            // bracket.
            items.push_back(ParseValue(depth + 1));
            SkipSpace();
            if (Consume(",")) continue;
            if (Consume("]")) break;
            Fail("expected ',' or ']'");
        }
        return Value{std::move(items)};
    }

    Value ParseObject(int depth) {
        Object members;
        ++at_;
        SkipSpace();
        if (Consume("}")) return Value{std::move(members)};
        while (error_.empty()) {
            SkipSpace();
            if (at_ >= text_.size() || text_[at_] != '"') {
                Fail("expected a member name");
                break;
            }
            std::string key = ParseString();
            SkipSpace();
            if (!Consume(":")) {
                Fail("expected ':'");
                break;
            }
            Value value = ParseValue(depth + 1);
            // emplace keeps the first member and reports the duplicate, so a later value cannot
            // silently replace an earlier one.
            if (!members.emplace(std::move(key), std::move(value)).second) Fail("repeated member name");
            SkipSpace();
            if (Consume(",")) continue;
            if (Consume("}")) break;
            Fail("expected ',' or '}'");
        }
        return Value{std::move(members)};
    }

    std::string_view text_;
    // Never passes the end of text_; substr in Consume and the subtraction in ParseHex4 depend on
    // that.
    std::size_t at_ = 0;
    std::string error_;
};

// Equal trees give identical text, because the map fixes the order of members whatever order they
// were added in.
void WriteValue(std::string& out, const Value& value) {
    if (value.IsNull()) {
        out += "null";
    } else if (const bool* b = value.AsBool()) {
        out += *b ? "true" : "false";
    } else if (const std::int64_t* n = value.AsInt()) {
        out += std::to_string(*n);
    } else if (const std::string* s = value.AsString()) {
        AppendQuotedJson(out, *s);
    } else if (const Array* a = value.AsArray()) {
        out += '[';
        for (std::size_t i = 0; i < a->size(); ++i) {
            if (i > 0) out += ',';
            WriteValue(out, (*a)[i]);
        }
        out += ']';
    } else if (const Object* o = value.AsObject()) {
        out += '{';
        bool first = true;
        for (const auto& [key, member] : *o) {
            if (!first) out += ',';
            first = false;
            AppendQuotedJson(out, key);
            out += ':';
            WriteValue(out, member);
        }
        out += '}';
    }
}

}  // namespace

// The pointer leads into this value, so it holds only while the object lives and keeps that
// member.
const Value* Value::Find(std::string_view key) const {
    const Object* object = AsObject();
    if (object == nullptr) return nullptr;
    // The map's transparent comparator lets the view be looked up without building a std::string.
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &found->second;
}

Result<Value> Parse(std::string_view text) {
    return Reader(text).Document();
}

std::string Write(const Value& value) {
    std::string out;
    WriteValue(out, value);
    return out;
}

}  // namespace ombrel::lockstep::json
