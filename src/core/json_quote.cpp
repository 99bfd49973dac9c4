/*
 * Copies text between quotes in one pass: `plain` marks where the pending unescaped run starts,
 * and that run is flushed before an escape is written and once more at the end.
 */
#include "core/json_quote.h"

namespace ombrel {

void AppendQuotedJson(std::string& out, std::string_view text) {
    out += '"';
    // Runs of characters that need no escape, nearly all of every text, go in whole.
    std::size_t plain = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // Without the unsigned cast, bytes from 0x80 up could be negative where char is signed,
        // and would be taken for control characters.
        if (static_cast<unsigned char>(c) >= 0x20 && c != '"' && c != '\\') continue;
        out.append(text.data() + plain, i - plain);
        plain = i + 1;
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default: {
                constexpr char kHex[] = "0123456789abcdef";
                out += "\\u00";
                out += kHex[(c >> 4) & 0xf];
                out += kHex[c & 0xf];
            }
        }
    }
    out.append(text.data() + plain, text.size() - plain);
    out += '"';
}

}  // namespace ombrel
