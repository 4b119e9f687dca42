#pragma once

// A survey project: one SQLite file (`*.nimsurvey`) in WAL mode, mirrored in
// memory. Every change is one transaction written through before the mirror
// changes, so a crash or a pulled battery loses at most the change being made.
// A file that is not a project, comes from a newer version or is damaged is
// refused with a message and left exactly as it was.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "survey/project/Sqlite.h"
#include "survey/project/SurveyData.h"

namespace nimbrela::survey {

class ProjectStore;

struct OpenResult {
    std::unique_ptr<ProjectStore> store;
    std::string error;  // for the user, when store is null
};

class ProjectStore {
public:
    // An existing project; it is upgraded when it comes from an older version.
    static OpenResult open(const std::string& path);
    // A new, empty project; an existing file is refused.
    static OpenResult create(const std::string& path);
    // `open` when the file exists, else `create`.
    static OpenResult openOrCreate(const std::string& path);

    const Project& project() const { return project_; }
    const std::string& path() const { return path_; }
    // Opened from a read-only file or folder: shown, never changed.
    bool readOnly() const { return readOnly_; }

    // Sets `floor.id`. Floor names are unique.
    Status addFloor(Floor& floor);
    Status updateFloor(const Floor& floor);
    // Stores a new point with what was heard there; sets `point.id` and
    // `point.readings`.
    Status recordPoint(SurveyPoint& point, const std::vector<HeardBss>& heard);
    Status movePoint(int64_t pointId, PlanPoint at);
    Status setPointEnabled(int64_t pointId, bool enabled);
    Status deletePoint(int64_t pointId);
    // Puts a deleted point back under its own id (undo of a deletion).
    Status restorePoint(const SurveyPoint& point);
    // Makes the floor an outdoor area, or moves an area's georeference.
    Status setOutdoorArea(const OutdoorArea& area);
    // Appends receiver reports to the track of an outdoor area.
    Status recordFixes(int64_t floorId, const std::vector<gps::Fix>& fixes);

    // The file's connection, for the parts of a project read and written
    // apart from the survey's mirror (the planned design of each floor).
    Database& database() { return *db_; }
    // Replaces the names of the APs with `names`.
    Status setApNames(const ApNames& names);
    // Stores the active tests run at a recorded point; a test already stored
    // there is replaced. Its radio readings stay as they are.
    Status recordActive(int64_t pointId, const std::vector<ActiveResult>& results);
    // Adds or changes the term of `term.metric` in `term.profile`.
    Status setRequirementTerm(const RequirementTerm& term);

private:
    ProjectStore(std::unique_ptr<Database> db, std::string path);
    Status load();
    // The outdoor areas and the track into `p`, whose floors are read (ProjectStoreOutdoor.cpp).
    Status loadOutdoor(Project& p);
    Status configure();
    // Index of the BSS in the mirror, appending to `added` (and giving it the
    // next index) when it is new.
    uint32_t bssIndex(const BssInfo& bss, std::vector<BssInfo>& added) const;
    // Inside a transaction; a point without an id (0) gets the next one.
    Status insertPoint(SurveyPoint& point, const std::vector<BssInfo>& addedBsses);
    SurveyPoint* findPoint(int64_t pointId);
    Status writeFailed() const;
    // A change refused before it starts: the file is read-only, or the floor
    // (when given) holds a value out of bounds.
    Status refuseChange(const Floor* floor) const;
    Status refusePlace(const Floor& floor, PlanPoint at) const;
    // Reads the file again when another connection changed it since.
    Status catchUp();
    // The active results and requirement terms into `p` (ProjectStoreActive.cpp).
    Status loadActive(Project& p);
    // Inside a transaction: the point's active results.
    Status insertActive(int64_t pointId, const std::vector<ActiveResult>& results);

    std::unique_ptr<Database> db_;
    std::string path_;
    Project project_;
    std::unordered_map<std::string, uint32_t> bssByKey_;
    int64_t dataVersion_ = 0;
    bool readOnly_ = false;
};

}  // namespace nimbrela::survey
