#pragma once

// The layout of a survey project file and its upgrades. The file carries
// SQLite's application id (so any other SQLite file is recognised as foreign)
// and its schema version in `user_version`; each step of `schemaSteps()`
// upgrades one version to the next, and a new file is built by running them
// all from version 0.

#include <cstdint>
#include <span>

#include "survey/project/Sqlite.h"

namespace nimbrela::survey {

// "NmSv" in the file header.
inline constexpr int32_t kProjectApplicationId = 0x4E6D5376;

// Step n (from 0) upgrades version n to n + 1.
std::span<const char* const> schemaSteps();
inline int currentSchemaVersion() { return static_cast<int>(schemaSteps().size()); }

// Runs the steps from `fromVersion` on and sets the version, in one
// transaction: an upgrade either happens whole or not at all.
Status migrate(Database& db, int fromVersion, std::span<const char* const> steps);

// The first object of the file (table, index, view, trigger) that the steps
// up to `version` do not make exactly so, by name; empty when there is none.
// A file that holds more than its own layout is not taken.
std::string foreignObject(Database& db, int version, std::span<const char* const> steps);

}  // namespace nimbrela::survey
