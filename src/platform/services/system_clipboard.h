#pragma once
// The desktop's clipboard for the interface's text fields and the copy buttons.

#include "engine/ui/services.h"

namespace ombrel::platform::services {

class SystemClipboard final : public ui::Clipboard {
public:
    std::string Text() const override;
    void SetText(std::string_view text) override;
};

}  // namespace ombrel::platform::services
