/*
 * Stores the given document-wide objects without owning them and builds two scratch bags, one over
 * the master character defaults and one over the master paragraph defaults. Those two bags are the
 * only members freed with the root data.
 */
#include "component/model/doc/DvkRootData.h"

#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"

TDvkRootData::TDvkRootData(TDvkTAP* AMasterTAP, TDvkErrorManager* AErrors, TDvkShapeTypes* AShapeTypes,
                           TDvkPictures* APictures, TDvkStyles* AStyles, TDvkBookmarks* ABookmarks,
                           TDvkNumberings* ANumberings, TDvkHyperlinks* AHyperlinks, TDvkSEP* AMasterSEP,
                           TDvkCHP* AMasterCHP, TDvkPAP* AMasterPAP)
    : FMasterTAP(AMasterTAP), FMasterPAP(AMasterPAP), FMasterCHP(AMasterCHP), FMasterSEP(AMasterSEP),
      FTempCHPX(std::make_unique<TDvkCHPX>(AMasterCHP)), FTempPAPX(std::make_unique<TDvkPAPX>(AMasterPAP)),
      FErrors(AErrors), FHyperlinks(AHyperlinks), FNumberings(ANumberings), FBookmarks(ABookmarks),
      FStyles(AStyles), FPictures(APictures), FShapeTypes(AShapeTypes) {}

TDvkRootData::~TDvkRootData() = default;
