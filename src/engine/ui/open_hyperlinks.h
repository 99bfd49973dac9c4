#pragma once
// Makes the links of a text clickable: a click on a link opens its id as a web address. Texts from
// the server may carry links, so whatever is not a web address is refused by the opener.

#include "core/lifetime.h"
#include "engine/ui/widget_behaviour.h"

namespace ombrel::ui {

class OpenHyperlinks : public WidgetBehaviour {
protected:
    void OnEnable() override;

private:
    Lifetime life_;
    bool listening_ = false;
};

}  // namespace ombrel::ui
