#pragma once
// What the screenshot tests look for in a picture.
#include <string>

#include "engine/render/desktop/Screenshot.h"
#include "engine/ui/ScreenRect.h"

namespace vh::desktop::test {

// Not blank: many colours, none covering nearly everything. `why` says what failed.
bool looksDrawn(const Picture& p, std::string& why);

// The pixels that differ between `with` and `without` (a widget shown, then
// hidden) lie inside `rect` (give or take `margin` pixels) and cover a fair part of it.
bool differenceInside(const Picture& with, const Picture& without, const ScreenRect& rect,
                      float margin, std::string& why);

}  // namespace vh::desktop::test
