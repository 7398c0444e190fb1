/*
 * Builds the selector structures of a style sheet and looks them up by name. A selector keeps a
 * chain of combinator steps to its left and a chain of same-named selectors linked behind it. Both
 * chains are owned through unique_ptr and are torn down in a loop. TDvxCSS owns one head selector
 * per name in a hash map. Selectors of one list share properties with the selector that owns them.
 */
#include "component/docx/css/DvkCSSSelectors.h"

#include "component/common/AsciiCase.h"

namespace {

TDvxCSSCombinatorType CombinatorOf(char16_t AChar) {
    switch (AChar) {
    case u'+':
        return TDvxCSSCombinatorType::acctAdjSibling;
    case u'>':
        return TDvxCSSCombinatorType::acctChild;
    case u'~':
        return TDvxCSSCombinatorType::acctSibling;
    default:
        // Any other character, including a space, means descendant.
        return TDvxCSSCombinatorType::acctDescendant;
    }
}

UStringView Separator(TDvxCSSCombinatorType AType) {
    switch (AType) {
    case TDvxCSSCombinatorType::acctDescendant:
        return u" ";
    case TDvxCSSCombinatorType::acctChild:
        return u" > ";
    case TDvxCSSCombinatorType::acctAdjSibling:
        return u" + ";
    case TDvxCSSCombinatorType::acctSibling:
        return u" ~ ";
    }
    // Reached only for a value outside the enumerators.
    return u" ";
}

// Chains can be as long as a hostile style sheet makes them: unlink them one by one, never recursively.
template <class T> void DestroyChain(std::unique_ptr<T>& AHead, std::unique_ptr<T> T::*ANext) {
    while (AHead) {
        // The next link is moved out before the head is replaced. When the old head is then
        // destroyed, its own link is already empty, so destruction never nests.
        std::unique_ptr<T> next = std::move((*AHead).*ANext);
        AHead = std::move(next);
    }
}

// A selector with properties of its own, or sharing those of APropsOwner when given.
std::unique_ptr<TDvxCSSSelector> NewSelector(const UString& AName, TDvxCSSSelector* APropsOwner) {
    // A sharing selector holds only a pointer, so APropsOwner must outlive it.
    return APropsOwner ? std::make_unique<TDvxCSSSelector>(AName, &APropsOwner->Props())
                       : std::make_unique<TDvxCSSSelector>(AName);
}

} // namespace

// ---- TDvxCSSCombinator ----

TDvxCSSCombinator::TDvxCSSCombinator(char16_t ACombChar) : FType(CombinatorOf(ACombChar)) {}

TDvxCSSCombinator::~TDvxCSSCombinator() {
    DestroyChain(FParent, &TDvxCSSCombinator::FParent);
}

TDvxCSSCombinator* TDvxCSSCombinator::AddParent(char16_t ACombChar) {
    // Any earlier parent chain is dropped; its destructor unlinks it step by step.
    FParent = std::make_unique<TDvxCSSCombinator>(ACombChar);
    return FParent.get();
}

std::string_view TDvxCSSCombinator::TagName() const {
    return FHasTag ? HtmlTagName(FTag) : std::string_view();
}

// ---- TDvxCSSSelector ----

TDvxCSSSelector::TDvxCSSSelector(const UString& AName)
    : FOwnProps(std::make_unique<TDvxCSSProperties>()), FProps(FOwnProps.get()), FName(AName) {}

// FOwnProps stays empty here; the selector never deletes AProps.
TDvxCSSSelector::TDvxCSSSelector(const UString& AName, TDvxCSSProperties* AProps)
    : FProps(AProps), FName(AName) {}

TDvxCSSSelector::~TDvxCSSSelector() {
    // The combinator chain needs no loop here because its own destructor unlinks it.
    DestroyChain(FLinked, &TDvxCSSSelector::FLinked);
}

TDvxCSSCombinator* TDvxCSSSelector::AddCombinator(char16_t ACombChar) {
    FCombinator = std::make_unique<TDvxCSSCombinator>(ACombChar);
    return FCombinator.get();
}

TDvxCSSSelector* TDvxCSSSelector::AddLinked(TDvxCSSSelector* APropsOwner) {
    // The head tracks the tail, so each append is constant time; the second call links behind the
    // first linked selector, not behind the head.
    TDvxCSSSelector* tail = FLastLinked ? FLastLinked : this;
    tail->FLinked = NewSelector(FName, APropsOwner);
    FLastLinked = tail->FLinked.get();
    ++FLinkedCount;
    return FLastLinked;
}

int TDvxCSSSelector::NextPropsAre(TDvxCSSProp AMultiId, int AIndex,
                                  const std::vector<TDvxCSSProp>& AProps) const {
    int count = 0;
    for (size_t k = 0; k < AProps.size(); ++k) {
        const int i = AIndex + static_cast<int>(k);
        // A negative AIndex, or running past the last record, ends the count.
        if (i < 0 || i >= FProps->Count()) break;
        const TDvxCSSPropValue& value = FProps->GetItems(i);
        // Counting stops at the first mismatch: if only the first three of four expected records
        // match, the result is 3.
        if (value.MultiId != AMultiId || value.PropId != AProps[k]) break;
        ++count;
    }
    return count;
}

UString TDvxCSSSelector::WrittenBack() const {
    std::vector<const TDvxCSSCombinator*> steps;
    for (const TDvxCSSCombinator* step = FCombinator.get(); step; step = step->FParent.get())
        steps.push_back(step);
    UString text;
    // The chain is stored nearest step first, so it is written in reverse. A step named "div" of
    // type child before subject "p" gives "div > p".
    for (auto it = steps.rbegin(); it != steps.rend(); ++it) {
        text += (*it)->FName;
        text += Separator((*it)->FType);
    }
    return text + FName;
}

void TDvxCSSSelector::DEBUG_Dump(std::vector<UString>& ALines, int ALevel) const {
    const UString indent(static_cast<size_t>(2 * ALevel), u' ');
    for (const TDvxCSSSelector* selector = this; selector; selector = selector->FLinked.get()) {
        ALines.push_back(indent + u"Name: " + selector->WrittenBack());
        selector->FProps->DEBUG_Dump(ALines, ALevel + 1);
    }
}

// ---- TDvxCSS ----

TDvxCSSSelector* TDvxCSS::AddSelector(const UString& AName, TDvxCSSSelector* APropsOwner) {
    const auto it = FSelectors.find(AName);
    if (it != FSelectors.end()) {
        // The head itself is not counted, so one name holds at most kMaxLinked + 1 selectors.
        if (it->second->LinkedCount() >= kMaxLinked) return nullptr;
        return it->second->AddLinked(APropsOwner);
    }
    // Names are stored as given, while GetSelector lower-cases its key. A name with upper-case
    // letters is therefore never found.
    return FSelectors.emplace(AName, NewSelector(AName, APropsOwner)).first->second.get();
}

TDvxCSSSelector* TDvxCSS::GetSelector(UStringView AId) const {
    const auto it = FSelectors.find(AsciiLowerCase(AId));
    return it == FSelectors.end() ? nullptr : it->second.get();
}

void TDvxCSS::DEBUG_Dump(std::vector<UString>& ALines) const {
    ALines.push_back(u"CSS");
    ALines.push_back(u"  Selectors");
    // The hash map's iteration order is unspecified, so the order of the selectors in the dump can
    // vary.
    for (const auto& [name, selector] : FSelectors)
        selector->DEBUG_Dump(ALines, 2);
    ALines.push_back(UString());
}
