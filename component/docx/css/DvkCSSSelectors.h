// Selectors and style sheets of the CSS parser.
//
// A selector is named by its subject ("p", "p.note", ".note", "#top", "a:link" without the pseudo part);
// the steps to its left ("div > p") form a chain of combinators, nearest step first. Rules whose
// subjects share a name are linked behind the first selector of that name, in the order they were
// read, so a later rule is applied after an earlier one. Selectors of one selector list ("p, div")
// share the properties of the first of them.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"
#include "component/docx/css/DvkCSSProperties.h"
#include "component/docx/css/DvkHTMLTypes.h"

// One step to the left of a selector; FParent is the next step further left.
class TDvxCSSCombinator {
public:
    explicit TDvxCSSCombinator(char16_t ACombChar);
    ~TDvxCSSCombinator();
    TDvxCSSCombinator(const TDvxCSSCombinator&) = delete;
    TDvxCSSCombinator& operator=(const TDvxCSSCombinator&) = delete;

    // Adds the next step to the left of this one and returns it.
    TDvxCSSCombinator* AddParent(char16_t ACombChar);
    // The step's element name (empty without a tag id).
    std::string_view TagName() const;

    std::unique_ptr<TDvxCSSCombinator> FParent;
    TDvxCSSCombinatorType FType;
    TDvxCSSSelectorType FSelType = TDvxCSSSelectorType::acstElement;
    UString FName;
    bool FHasTag = false;
    TDvkHTagId FTag = TDvkHTagId::dvxtUNKNOWN;
};

class TDvxCSSSelector {
public:
    // With its own properties.
    explicit TDvxCSSSelector(const UString& AName);
    // Sharing AProps, which another selector of the same style sheet owns.
    TDvxCSSSelector(const UString& AName, TDvxCSSProperties* AProps);
    ~TDvxCSSSelector();
    TDvxCSSSelector(const TDvxCSSSelector&) = delete;
    TDvxCSSSelector& operator=(const TDvxCSSSelector&) = delete;

    // Replaces the combinator chain with a first step and returns it.
    TDvxCSSCombinator* AddCombinator(char16_t ACombChar);
    // Appends a selector of the same name behind the last linked one, sharing APropsOwner's properties
    // when given; returns it.
    TDvxCSSSelector* AddLinked(TDvxCSSSelector* APropsOwner);
    // How many records from AIndex on came from shorthand AMultiId and set AProps in that order.
    int NextPropsAre(TDvxCSSProp AMultiId, int AIndex, const std::vector<TDvxCSSProp>& AProps) const;
    // "Name: " and the selector with its steps, then its properties; the same for each linked selector.
    void DEBUG_Dump(std::vector<UString>& ALines, int ALevel) const;

    TDvxCSSProperties& Props() const { return *FProps; }
    const UString& Name() const { return FName; }
    TDvxCSSCombinator* Combinator() const { return FCombinator.get(); }
    TDvxCSSSelector* Linked() const { return FLinked.get(); }
    int LinkedCount() const { return FLinkedCount; }

    TDvxCSSPropType FPropType = TDvxCSSPropType::dvxcptUNKNOWN; // of the last property parsed into it
    int32_t FTag = 0;
    TDvxCSSPseudoType FPseudo = TDvxCSSPseudoType::acptNone;
    UString FArgument;

private:
    UString WrittenBack() const;

    std::unique_ptr<TDvxCSSProperties> FOwnProps;
    TDvxCSSProperties* FProps; // FOwnProps, or the properties of another selector of the same sheet
    UString FName;
    std::unique_ptr<TDvxCSSCombinator> FCombinator;
    std::unique_ptr<TDvxCSSSelector> FLinked;
    TDvxCSSSelector* FLastLinked = nullptr; // end of the chain behind this selector
    int FLinkedCount = 0;
};

// Selectors that another object owns.
using TDvxCSSSelectorList = std::vector<TDvxCSSSelector*>;

// A style sheet: its selectors by name.
class TDvxCSS {
public:
    // Rules beyond this many for one name are dropped, so matching an element stays cheap.
    static constexpr int kMaxLinked = 1000;

    // A new selector under AName, or one linked behind the selector of that name; nullptr when that
    // name already has kMaxLinked rules.
    TDvxCSSSelector* AddSelector(const UString& AName, TDvxCSSSelector* APropsOwner);
    TDvxCSSSelector* AddElementSelector(const UString& AName, TDvxCSSSelector* APropsOwner) {
        return AddSelector(AName, APropsOwner);
    }
    // The first selector of the (lower-cased) name, nullptr when none.
    TDvxCSSSelector* GetSelector(UStringView AId) const;
    int Count() const { return static_cast<int>(FSelectors.size()); }
    void Clear() { FSelectors.clear(); }
    void DEBUG_Dump(std::vector<UString>& ALines) const;

private:
    std::unordered_map<UString, std::unique_ptr<TDvxCSSSelector>> FSelectors;
};
