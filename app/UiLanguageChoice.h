#pragma once

// Which language the program speaks, decided before the command line is
// parsed so that its messages and help are in that language too.

#include <string>
#include <string_view>
#include <vector>

#include "base/UiText.h"

namespace nimbrela {

// --lang ja|en when the arguments give it; else the setting "Settings"
// "Language" of the ini file the program would use (--data-dir or the usual
// place beside `executablePath`); else Japanese. A wrong --lang reads as
// Japanese here; the parser then reports it.
UiLanguage chooseUiLanguage(const std::vector<std::string>& args, std::string_view executablePath);

}  // namespace nimbrela
