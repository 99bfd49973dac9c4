#pragma once
// Writes text as a quoted JSON string. Quotes, backslashes and control characters are escaped;
// every other byte is copied as it stands, so text that is valid UTF-8 stays valid UTF-8. Both the
// document writer and the replay writer use it, so the two spell every string alike.

#include <string>
#include <string_view>

namespace ombrel {

void AppendQuotedJson(std::string& out, std::string_view text);

}  // namespace ombrel
