#pragma once
// How layout attributes become widget state: one table of attribute names per kind of widget.
// An attribute unknown to the widget's kind, or a value that does not read, is an error message.

#include "engine/ui/services.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrel::ui {

class LayoutLibrary;
class Widget;

struct AttributeContext {
    const UiServices& services;
    const std::map<std::string, std::string, std::less<>>& palette;
    std::shared_ptr<const LayoutLibrary> library;  // for attributes that name templates
};

// Sets one attribute; the error, if any, reads as the rest of "file:line: ...".
std::optional<std::string> SetAttribute(Widget& widget, std::string_view key, std::string_view value,
                                        const AttributeContext& context);

std::optional<float> ParseNumber(std::string_view text);

}  // namespace ombrel::ui
