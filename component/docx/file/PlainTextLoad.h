// Loading a plain text file into a document root within the load's memory budget.
#pragma once

#include <cstdint>

#include "component/common/UString.h"

class TDvkLogDocEditor;
class TLoadBudget;
class TXpgStream;

// Reads the rest of AStream as plain text into ADoc (cleared first): a line becomes a paragraph, a tab a
// tab run. What the document will hold is spent from ABudget before the first paragraph is made, so a
// text whose document would pass the limit raises TLoadLimitExceeded and builds nothing.
void LoadPlainText(TDvkLogDocEditor& ADoc, TXpgStream& AStream, TLoadBudget& ABudget);

// What the paragraphs made of the decoded text AText take, by the cost of each kind of object in the
// model: its paragraphs, its runs and its characters, counted by the rule that makes them. The same text
// costs the same whatever the encoding of its file.
uint64_t PlainTextCost(UStringView AText);
