// Copies of runs for range copies and pastes. Copies are made by the destination list, so they belong
// to its document (hyperlinks, fields and styles resolved there). Bookmark markers copied together are
// tied into a new bookmark of the same name when the destination document has none of that name;
// otherwise they stay plain markers without bookmark, as single copied markers do. Runs of one field
// copied together hold one copy of the field.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

class TDvkCharRun;
class TDvkCharRuns;
class TDvkCharRunLinked;
class TDvkCharRunSimpleField;
class TDvkSimpleField;

class TDvkRunCopier {
public:
    // A copy of ASrc holding its characters from ACP1 up to, not including, ACP2 (clipped to the run).
    std::unique_ptr<TDvkCharRun> Copy(TDvkCharRuns& ADest, const TDvkCharRun& ASrc, int32_t ACP1,
                                      int32_t ACP2);
    std::unique_ptr<TDvkCharRun> Copy(TDvkCharRuns& ADest, const TDvkCharRun& ASrc);
    // Once every copy is in its paragraph: ties the copied bookmark markers.
    void Finish();

private:
    // ACopy goes on with the copy of its source's field when a run of that field was copied before.
    void KeepFieldTogether(const TDvkCharRunSimpleField& ASrc, TDvkCharRunSimpleField& ACopy);

    std::vector<std::pair<TDvkCharRunLinked*, TDvkCharRunLinked*>> FMarkers;                // source, copy
    std::vector<std::pair<const TDvkSimpleField*, std::weak_ptr<TDvkSimpleField>>> FFields; // source, copy
};
