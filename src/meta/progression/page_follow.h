#pragma once
// A progression widget that lives on one of the hub's pages (the pass slot on the home page, the
// events page) rides along as the pager swipes: it keeps its own place and adds the page's
// offset from the screen.

#include "engine/ui/canvas.h"
#include "engine/ui/widget.h"

namespace ombrel::progression {

class PageFollower {
public:
    void Attach(ui::Widget& mine, ui::Widget* page) {
        mine_ = &mine;
        page_ = page;
        home_ = mine.rect.position.x;
    }
    void Update() {
        if (mine_ == nullptr || page_ == nullptr) return;
        // The page's offset is in canvas space; on a screen wider than the menus' design a canvas
        // lays its widgets out in larger units that are drawn scaled down into that space.
        const ui::Canvas* canvas = mine_->OwningCanvas();
        const float fit = canvas != nullptr ? canvas->FitScale() : 1.0f;
        mine_->rect.position.x = home_ + page_->CanvasBounds().min.x / fit;
    }

private:
    ui::Widget* mine_ = nullptr;
    ui::Widget* page_ = nullptr;
    float home_ = 0;
};

}  // namespace ombrel::progression
