#pragma once

// A floor's planned network, before the APs are bought: the walls drawn on
// the plan with their materials, the planned APs with their radios, and the
// propagation model that predicts what a client would hear.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "floor/PlanPoint.h"
#include "wlan/Band.h"
#include "wlan/MacAddress.h"

namespace nimbrela::survey {

// A wall material and its loss per band (2.4, 5 and 6 GHz); the user may edit
// the losses, and calibration fits them to a survey.
struct WallMaterial {
    std::string name;  // as the user reads it
    std::array<double, kBandCount> lossDb{};
    bool operator==(const WallMaterial&) const = default;
};

// The program's table: concrete, brick, plasterboard, glass, wood, metal,
// lift shaft, door, window.
const std::vector<WallMaterial>& defaultMaterials();

struct PlanWall {
    PlanPoint a;
    PlanPoint b;
    uint32_t material = 0;  // index into FloorDesign::materials
    bool operator==(const PlanWall&) const = default;
};

struct PlannedRadio {
    Band band = Band::Ghz5;
    int32_t ch = 36;
    int32_t widthMhz = 20;
    double txPowerDbm = 17;
    double antennaGainDbi = 3;
    double eirpDbm() const { return txPowerDbm + antennaGainDbi; }
    bool operator==(const PlannedRadio&) const = default;
};

struct PlannedAp {
    std::string name;
    PlanPoint at;
    double heightM = 2.7;  // mounting height above the floor
    std::vector<PlannedRadio> radios;
    // The AP installed here, once there is one: its readings in a survey are
    // compared with the prediction and calibrate the model.
    std::optional<MacAddress> installed;
    bool operator==(const PlannedAp&) const = default;
};

// Log-distance path loss: free space over the first metre, then `exponent`,
// plus the loss of every wall crossed; an AP on another floor reaches through
// the slabs instead of this floor's walls.
struct PropagationModel {
    double exponent = 2.2;
    std::array<double, kBandCount> floorLossDb{15, 18, 20};
    double clientHeightM = 1.0;  // where the client is held
    double storeyM = 3.5;        // floor to floor
    bool operator==(const PropagationModel&) const = default;
};

struct FloorDesign {
    std::vector<WallMaterial> materials = defaultMaterials();
    std::vector<PlanWall> walls;
    std::vector<PlannedAp> aps;
    PropagationModel model;
    bool operator==(const FloorDesign&) const = default;
};

// The centre frequency of a channel, MHz (0 for an unknown band).
uint32_t channelCentreMhz(Band band, int32_t ch);

}  // namespace nimbrela::survey
