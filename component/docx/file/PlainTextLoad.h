// Loading a plain text file into a document root within the load's memory budget.
#pragma once

#include <cstdint>
#include <string_view>

class TDvkLogDocEditor;
class TLoadBudget;
class TXpgStream;

// Reads the rest of AStream as plain text into ADoc (cleared first): a line becomes a paragraph, a tab a
// tab run. What the document will hold is spent from ABudget before the first paragraph is made, so a
// text whose document would pass the limit raises TLoadLimitExceeded and builds nothing.
void LoadPlainText(TDvkLogDocEditor& ADoc, TXpgStream& AStream, TLoadBudget& ABudget);

// What the document of the plain text ABytes takes, by the cost of each kind of object in the model:
// its paragraphs, its runs, its characters, and the text decoded on the way.
uint64_t PlainTextCost(std::string_view ABytes);
