/*
 * Holds int32 values with index-checked access and a comma-separated text form; SetAsString
 * rebuilds the list from that text, AsString writes it back.
 */
#include "component/model/core/DvkIntegerList.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkNumbers.h"
#include "component/model/core/DvkText.h"

int32_t TDvkIntegerList::Add(int32_t AValue) {
    fItems.push_back(AValue);
    return Count() - 1;
}

int32_t TDvkIntegerList::GetItems(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)];
}

void TDvkIntegerList::SetItems(int32_t AIndex, int32_t AValue) {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    fItems[static_cast<size_t>(AIndex)] = AValue;
}

void TDvkIntegerList::Assign(const TDvkIntegerList& AList) {
    // Skipping self-assignment leaves the items untouched.
    if (&AList != this) fItems = AList.fItems;
}

void TDvkIntegerList::SetMinSize(int32_t ASize, int32_t AValue) {
    // Only grows; a list already at ASize or longer is unchanged.
    while (Count() < ASize)
        fItems.push_back(AValue);
}

UString TDvkIntegerList::AsString() const {
    UString text;
    for (size_t i = 0; i < fItems.size(); ++i) {
        if (i > 0) text.push_back(u',');
        text += IntToStr(fItems[i]);
    }
    return text;
}

void TDvkIntegerList::SetAsString(UStringView AValue) {
    fItems.clear();
    UString rest(AValue);
    while (!rest.empty()) {
        UString piece;
        SplitAtChar(u',', rest, piece);
        // An empty piece becomes kNoValue and a piece StrToIntDef cannot read becomes 0, so
        // unreadable values are not told apart from a written 0.
        fItems.push_back(piece.empty() ? kNoValue : StrToIntDef(piece, 0));
    }
}
