#pragma once

// A survey of the demo floor for the tests: the demo source's adapter carried
// to each place, two scans per point, into a project kept in memory.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/Clock.h"
#include "survey/project/ProjectStore.h"
#include "survey/recording/StopAndGo.h"
#include "wlan/WlanClient.h"
#include "wlan/demo/DemoFloor.h"
#include "wlan/demo/DemoService.h"

namespace nimbrela::survey {

class DemoSurvey {
public:
    explicit DemoSurvey(uint64_t seed = 7) : demo_(seed), client_(demo_) {
        client_.pickBestInterface();
        store_ = std::move(ProjectStore::create(":memory:").store);
        Floor floor;
        floor.name = "demo";
        floor.planKind = PlanKind::Demo;
        floor.widthM = demoOffice().widthM;
        floor.heightM = demoOffice().heightM;
        EXPECT_TRUE(store_->addFloor(floor).ok());
        floorId_ = floor.id;
    }

    int64_t recordAt(PlanPoint at) {
        demo_.placeAdapter(at);
        clock_.advance(std::chrono::seconds(10));
        const std::vector<HeardBss> heard = StopAndGo().takeAll(client_, at, {});
        SurveyPoint point;
        EXPECT_TRUE(storePoint(*store_, floorId_, at, surveyTimeOf(clock_.wallTime()), heard, point).ok());
        return point.id;
    }

    // Points every `stepM` metres over the floor, half a step in from its walls.
    void recordGrid(double stepM) {
        for (double y = stepM / 2; y < demoOffice().heightM; y += stepM) {
            for (double x = stepM / 2; x < demoOffice().widthM; x += stepM) recordAt({x, y});
        }
    }

    const Project& project() const { return store_->project(); }
    ProjectStore& store() { return *store_; }
    int64_t floorId() const { return floorId_; }

private:
    DemoService demo_;
    WlanClient client_;
    std::unique_ptr<ProjectStore> store_;
    int64_t floorId_ = 0;
    FakeClock clock_{WallTime(std::chrono::seconds(1'760'000'000))};
};

}  // namespace nimbrela::survey
