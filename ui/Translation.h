#pragma once

// The English interface: the translations built from translations/*.ts are
// embedded in the program, so it finds them installed or in its build folder.

#include "base/UiText.h"

namespace nimbrela {

// Makes uiText answer in `language`; false (texts stay Japanese) when the
// translations cannot be loaded.
bool installUiLanguage(UiLanguage language);

}  // namespace nimbrela
