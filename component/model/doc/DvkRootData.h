// The shared objects every paragraph list of one document reaches in one step: master
// defaults, pending properties, the error sink and the document-wide tables.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class TDvkDOP;
class TDvkTAP;
class TDvkPAP;
class TDvkCHP;
class TDvkSEP;
class TDvkCHPX;
class TDvkPAPX;
class TDvkErrorManager;
class TDvkHyperlinks;
class TDvkNumberings;
class TDvkBookmarks;
class TDvkStyles;
class TDvkPictures;
class TDvkShapeTypes;
class TDvkCharRun;

class TDvkRootData {
public:
    using TDeleteCREvent = std::function<void(TDvkCharRun* ARun)>;

    // Every reference is kept, not owned; the document root outlives the root data's users.
    TDvkRootData(TDvkTAP* AMasterTAP, TDvkErrorManager* AErrors, TDvkShapeTypes* AShapeTypes,
                 TDvkPictures* APictures, TDvkStyles* AStyles, TDvkBookmarks* ABookmarks,
                 TDvkNumberings* ANumberings, TDvkHyperlinks* AHyperlinks, TDvkSEP* AMasterSEP,
                 TDvkCHP* AMasterCHP, TDvkPAP* AMasterPAP);
    TDvkRootData(const TDvkRootData&) = delete;
    TDvkRootData& operator=(const TDvkRootData&) = delete;
    ~TDvkRootData();

    int32_t PPIX() const { return FPPIX; }
    void SetPPIX(int32_t v) { FPPIX = v; }
    int32_t PPIY() const { return FPPIY; }
    void SetPPIY(int32_t v) { FPPIY = v; }
    TDvkDOP* DOP() const { return FDOP; }
    void SetDOP(TDvkDOP* v) { FDOP = v; }
    TDvkTAP* MasterTAP() const { return FMasterTAP; }
    TDvkPAP* MasterPAP() const { return FMasterPAP; }
    TDvkCHP* MasterCHP() const { return FMasterCHP; }
    TDvkSEP* MasterSEP() const { return FMasterSEP; }
    TDvkCHPX* TempCHPX() const { return FTempCHPX.get(); }
    TDvkPAPX* TempPAPX() const { return FTempPAPX.get(); }
    TDvkErrorManager* Errors() const { return FErrors; }
    TDvkHyperlinks* Hyperlinks() const { return FHyperlinks; }
    TDvkNumberings* Numberings() const { return FNumberings; }
    TDvkBookmarks* Bookmarks() const { return FBookmarks; }
    TDvkStyles* Styles() const { return FStyles; }
    TDvkPictures* Pictures() const { return FPictures; }
    TDvkShapeTypes* ShapeTypes() const { return FShapeTypes; }
    bool InheritCHPX() const { return FInheritCHPX; }
    void SetInheritCHPX(bool v) { FInheritCHPX = v; }
    const TDeleteCREvent& DeleteCREvent() const { return FDeleteCREvent; }
    // Raised whenever a run or a paragraph item joins or leaves a list in any flow of the document, a run
    // list is freed, or revision data of a run or its property set changes or goes: whoever keeps run,
    // paragraph or revision pointers gathered earlier compares it to know whether they may be stale.
    uint64_t StructureStamp() const { return FStructureStamp; }
    void StructureChanged() { ++FStructureStamp; }
    void SetDeleteCREvent(TDeleteCREvent ev) { FDeleteCREvent = std::move(ev); }

private:
    int32_t FPPIX = 0;
    int32_t FPPIY = 0;
    TDvkDOP* FDOP = nullptr;
    TDvkTAP* FMasterTAP;
    TDvkPAP* FMasterPAP;
    TDvkCHP* FMasterCHP;
    TDvkSEP* FMasterSEP;
    std::unique_ptr<TDvkCHPX> FTempCHPX;
    std::unique_ptr<TDvkPAPX> FTempPAPX;
    TDvkErrorManager* FErrors;
    TDvkHyperlinks* FHyperlinks;
    TDvkNumberings* FNumberings;
    TDvkBookmarks* FBookmarks;
    TDvkStyles* FStyles;
    TDvkPictures* FPictures;
    TDvkShapeTypes* FShapeTypes;
    bool FInheritCHPX = true;
    TDeleteCREvent FDeleteCREvent;
    uint64_t FStructureStamp = 0;
};
