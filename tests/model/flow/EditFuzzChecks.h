// What every edit of the random-edit test must leave right, checked over every flow of a document: run
// positions, marker chains and the ranges of bookmarks, comments and revisions, note links, marks and
// numbers, and the reading order of every flow.
#pragma once

#include <vector>

#include "component/model/flow/DvkLogDocument.h"

namespace edit_fuzz {

// Every paragraph of the list, cells and nested cells included, in item order.
void CollectParas(TDvkLogParas& AList, std::vector<TDvkLogPara*>& AOut);

// A flow of the document with the root that edits it.
struct TFlow {
    TDvkLogDocEditor* Doc;
    const char* Kind; // "body", "footnotes", "endnotes", "header", "footer" or "text box"
};
// The body, the two notes flows, every header and footer and every text box.
std::vector<TFlow> Flows(TDvkLogDocEditor& ADoc);

// What holds after every single edit, before any repair (fatal failures name what broke).
void CheckStep(TDvkLogDocEditor& ADoc);

// The invariants every list keeps after Validate (item indexes and owners, a run in every paragraph),
// besides what CheckStep checks.
void CheckList(TDvkLogParas& AList);

} // namespace edit_fuzz
