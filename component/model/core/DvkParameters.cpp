/*
 * Parses text into an ordered list of name/value TDvkParameter entries and looks them up by name.
 * AssignField reads a field instruction, keeping plain arguments as nameless entries and the \@
 * and \* switches as named ones. Assign reads name:value pairs set off by a start marker. Find and
 * FindAsteriks search the list front to back.
 */
#include "component/model/core/DvkParameters.h"

#include "component/model/core/DvkIndexList.h"
#include "component/model/core/DvkText.h"

namespace {

// The next non-empty token of S cut at a blank outside quotes; empty when S runs out.
UString NextToken(UString& S) {
    // Empty tokens from runs of blanks are skipped.
    UString token;
    while (token.empty() && !S.empty())
        SplitAtCharOutsideQuotes(u' ', S, token);
    return token;
}

bool IsValueSwitch(const UString& token) {
    return token.size() > 1 && token[0] == u'\\' && (token[1] == u'@' || token[1] == u'*');
}

} // namespace

TDvkParameterList::TDvkParameterList() : fParamStart1(u"\\*"), fParamStart2(u"\\\\*"), fValueSep(u":") {}

TDvkParameter* TDvkParameterList::GetItems(int32_t AIndex) const {
    if (AIndex < 0 || AIndex >= Count()) RaiseListIndexError(AIndex);
    return fItems[static_cast<size_t>(AIndex)].get();
}

// Quotes are stripped from the value only; the list owns the new entry.
TDvkParameter* TDvkParameterList::Add(UString AParam, UString AValue) {
    StripQuotes(AValue);
    fItems.push_back(std::make_unique<TDvkParameter>(std::move(AParam), std::move(AValue)));
    return fItems.back().get();
}

void TDvkParameterList::AssignField(UStringView AText) {
    UString rest(AText);
    UString keyword;
    // The first word, the field keyword, is discarded.
    SplitAtChar(u' ', rest, keyword);
    for (UString token = NextToken(rest); !token.empty(); token = NextToken(rest)) {
        if (token.size() > 1 && token[0] == u'\\') {
            // A value switch names its entry without the backslash, so MERGEFIELD Name \* Upper
            // gives a nameless Name entry and a * entry with value Upper.
            if (IsValueSwitch(token)) Add(token.substr(1), NextToken(rest));
            continue; // other switches are dropped
        }
        Add(UString(), std::move(token));
    }
}

void TDvkParameterList::Assign(UStringView AText) {
    UString rest = Trim(AText);
    StripQuotes(rest);
    while (!rest.empty()) {
        UString marker;
        int32_t at = -1;
        // The doubled marker is tried first because the single marker is contained in it and would
        // otherwise match one character into it.
        if (!fParamStart2.empty() && (at = FindStr(fParamStart2, rest)) > 0)
            marker = fParamStart2;
        else if (!fParamStart1.empty() && (at = FindStr(fParamStart1, rest)) > 0)
            marker = fParamStart1;
        else
            break;
        UString after = CopyFrom(rest, at + static_cast<int32_t>(marker.size()));
        int32_t next = FindStr(marker, after);
        UString pair = next > 0 ? CopyStr(after, 1, next - 1) : after;
        rest = next > 0 ? Trim(CopyFrom(after, next)) : UString();
        int32_t sep = fValueSep.empty() ? -1 : FindStr(fValueSep, pair);
        // A pair runs up to the next occurrence of the same marker; a pair with no separator, or
        // with the separator at its start and so no name, is skipped.
        if (sep <= 1) continue;
        Add(Trim(CopyStr(pair, 1, sep - 1)),
            Trim(CopyFrom(pair, sep + static_cast<int32_t>(fValueSep.size()))));
    }
}

bool TDvkParameterList::Find(UStringView AParam, UString& AValue) const {
    for (const auto& p : fItems) {
        if (SameText(p->Param(), AParam)) {
            // Names match case-insensitively and the first match wins; the value comes back
            // lowercased, and a miss clears AValue.
            AValue = LowerCase(p->Value());
            return true;
        }
    }
    AValue.clear();
    return false;
}

bool TDvkParameterList::FindAsteriks(UStringView AValue) const {
    for (const auto& p : fItems)
        if (p->Param() == u"*" && SameText(p->Value(), AValue)) return true;
    return false;
}
