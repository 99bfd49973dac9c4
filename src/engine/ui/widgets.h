#pragma once
// Every kind of widget, for code that builds or binds whole screens.

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/colour_picker.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/grow_box.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/pager.h"
#include "engine/ui/particles.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/viewport_3d.h"
