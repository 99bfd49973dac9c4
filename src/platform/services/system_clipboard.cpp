/*
 * Passes clipboard text between the interface and SDL as copies.
 */
#include "platform/services/system_clipboard.h"

#include <SDL2/SDL_clipboard.h>
#include <SDL2/SDL_stdinc.h>

namespace ombrel::platform::services {

std::string SystemClipboard::Text() const {
    char* text = SDL_GetClipboardText();
    if (!text) return {};
    std::string copy(text);
    // SDL hands this buffer over to the caller, who must release it.
    SDL_free(text);
    return copy;
}

void SystemClipboard::SetText(std::string_view text) {
    SDL_SetClipboardText(std::string(text).c_str());
}

}  // namespace ombrel::platform::services
