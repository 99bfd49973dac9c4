/*
 * Switches a label's text animation on for pass holders and off for others, reusing one already
 * attached.
 */
#include "social/pass_holder_name.h"

#include "engine/ui/label.h"
#include "engine/ui/rich_text_animation.h"

namespace ombrel::social {

void ShowPassHolderName(ui::Label& name, bool seasonPass) {
    auto* rainbow = ui::FindBehaviour<ui::RichTextAnimation>(name);
    if (!rainbow) {
        // A label that never had the animation keeps its own colour.
        if (!seasonPass) return;
        rainbow = &ui::AddBehaviour<ui::RichTextAnimation>(name);
    }
    name.color = glm::vec4(1.0f);
    rainbow->SetEnabled(seasonPass);
    if (seasonPass) rainbow->RefreshArray();
}

}  // namespace ombrel::social
