#pragma once
// A layout that cannot be built. The message starts with the file (and line) at fault, so a
// designer's typo points at itself.

#include <stdexcept>

namespace ombrel::ui {

class LayoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace ombrel::ui
