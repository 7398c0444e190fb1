// What every edit of the random-edit test must leave right, checked over every flow of a document: run
// positions, marker chains and the ranges of bookmarks, comments and revisions, note links, marks and
// numbers, and the reading order of every flow.
#pragma once

#include "component/model/flow/DvkLogDocument.h"

namespace edit_fuzz {

// What holds after every single edit, before any repair (fatal failures name what broke).
void CheckStep(TDvkLogDocEditor& ADoc);

// The invariants every list keeps after Validate (item indexes and owners, a run in every paragraph),
// besides what CheckStep checks.
void CheckList(TDvkLogParas& AList);

} // namespace edit_fuzz
