#pragma once
// The keys that edit a focused text field; the input layer maps the keyboard onto them.

namespace ombrel::ui {

enum class EditKey { Backspace, Delete, Left, Right, Home, End, Return, Paste, Copy };

}  // namespace ombrel::ui
