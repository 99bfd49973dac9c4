/*
 * Keeps one program-wide pointer to the table in use, with a shared default table behind it while
 * the pointer is null.
 */
#include "battleview/hud/hud_services.h"

namespace ombrel::battleview::hud {
namespace {

HudServices*& Installed() {
    static HudServices* installed = nullptr;
    return installed;
}

}  // namespace

HudServices& HudServices::Current() {
    static HudServices empty;
    HudServices* installed = Installed();
    return installed ? *installed : empty;
}

// Takes no ownership: the table must outlive its use, and null brings back the empty one.
void HudServices::Install(HudServices* services) {
    Installed() = services;
}

}  // namespace ombrel::battleview::hud
