#include "Privileges.h"

#include <cstdlib>
#include <memory>
#include <type_traits>
#include <vector>

namespace nimbrela {

namespace {

struct CapDeleter {
    void operator()(cap_t caps) const { cap_free(caps); }
};
using CapPtr = std::unique_ptr<std::remove_pointer_t<cap_t>, CapDeleter>;

// libnl reads NLDBG and NLCB in its initialisers, which run before main: a
// caller could make it print its debug dumps with the capability in hand.
// The dynamic linker runs the executable's pre-initialisers before those of
// every library, so the environment is emptied there: the array itself,
// since the C library's own initialiser sets `environ` to it again.
void clearEnvironmentFirst(int, char**, char** environment) {
    if (environment != nullptr) environment[0] = nullptr;
    clearenv();
}
[[gnu::used, gnu::section(".preinit_array")]] void (*const kClearEnvironmentFirst)(int, char**, char**) =
    &clearEnvironmentFirst;

}  // namespace

void setCapabilityEffective(cap_value_t capability, bool on) {
    const CapPtr caps(cap_get_proc());
    if (!caps) return;
    if (cap_set_flag(caps.get(), CAP_EFFECTIVE, 1, &capability, on ? CAP_SET : CAP_CLEAR) == 0) cap_set_proc(caps.get());
}

void keepOnlyCapabilities(std::initializer_list<cap_value_t> kept) {
    const CapPtr now(cap_get_proc());
    const CapPtr next(cap_init());
    if (!now || !next) return;
    std::vector<cap_value_t> held;
    for (const cap_value_t c : kept) {
        cap_flag_value_t permitted = CAP_CLEAR;
        if (cap_get_flag(now.get(), c, CAP_PERMITTED, &permitted) == 0 && permitted == CAP_SET) held.push_back(c);
    }
    if (!held.empty()) cap_set_flag(next.get(), CAP_PERMITTED, static_cast<int>(held.size()), held.data(), CAP_SET);
    cap_set_proc(next.get());
}

void dropAllCapabilities() {
    const CapPtr none(cap_init());
    if (none) cap_set_proc(none.get());
}

}  // namespace nimbrela
