#pragma once

// Which installed fonts can draw Japanese, as fontconfig knows them. Plain C++:
// the windows turn the answer into Qt font substitutions.

#include <string>
#include <vector>

#include <fontconfig/fontconfig.h>

namespace nimbrela {

// The families that cover Japanese, in the order fontconfig (with the user's
// configuration) prefers them for `generic` ("sans-serif" or "monospace").
// `config` null: the current configuration.
std::vector<std::string> japaneseFamilies(const char* generic, FcConfig* config = nullptr);

// The `preferred` families that are `installed`, in their order, then the other
// installed ones in theirs. Names match without regard to case, as fontconfig's do.
std::vector<std::string> preferInstalled(const std::vector<std::string>& preferred,
                                         const std::vector<std::string>& installed);

}  // namespace nimbrela
