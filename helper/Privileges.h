#pragma once

// What both helpers do with their capabilities and their environment: a
// capability raised into the effective set only around the call that needs
// it, and every capability given up as soon as none is needed. Including this
// file's source in a helper also empties its environment before any
// library's initialiser runs.

#include <sys/capability.h>

#include <initializer_list>

namespace nimbrela {

// Sets `capability` in the effective set on or off. Switching it on does
// nothing when the file was not given the capability.
void setCapabilityEffective(cap_value_t capability, bool on);
// Keeps only `kept` in the permitted set (none effective).
void keepOnlyCapabilities(std::initializer_list<cap_value_t> kept);
// Gives up every capability, effective and permitted alike.
void dropAllCapabilities();

}  // namespace nimbrela
