#pragma once

// `nimbrela plan PROJECT --floor NAME`: the planned design of a floor without
// a window. Walls and planned APs are added from the command line or from the
// demo office (`--walls-from-demo`, `--aps-from-demo`), the model is
// calibrated to the floor's survey (`--calibrate`), a design is suggested for
// a requirement profile (`--suggest voice|data`), and a predicted map is
// written (`--map KIND --out FILE.png|.csv`). The design is kept in the
// project; every run prints what it holds.

#include "app/CommandLine.h"

namespace nimbrela {

int runPlanCommand(const CommandLine& commandLine);

// `nimbrela heatmap PROJECT --predicted --floor NAME --map KIND --out FILE`:
// the floor's predicted map, as `plan` writes it.
bool predictedMapRequested(const CommandLine& commandLine);
int runPredictedMapCommand(const CommandLine& commandLine);

}  // namespace nimbrela
