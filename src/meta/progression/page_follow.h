#pragma once
// A progression widget that lives on one of the hub's pages (the pass slot on the home page, the
// events page) rides along as the pager swipes: it keeps its own place and adds the page's
// offset from the screen.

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
        mine_->rect.position.x = home_ + page_->CanvasBounds().min.x;
    }

private:
    ui::Widget* mine_ = nullptr;
    ui::Widget* page_ = nullptr;
    float home_ = 0;
};

}  // namespace ombrel::progression
