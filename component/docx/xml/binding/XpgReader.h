// The dispatcher of the binding: routes every start tag of a part to the object that stands for the
// enclosing element and hands the attributes to the object it answers.
//
// Invariants: the stack holds one entry per open element (the object that was current when it
// started, or none inside a skipped element, and the document's arena of that moment, put back when
// the element ends), so its depth is bounded by the scanner's nesting limit; the objects on it are
// owned by the tree, never by the stack.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "component/docx/xml/XpgReadXML.h"
#include "component/docx/xml/binding/XpgBinding.h"

// The handler of mc:AlternateContent: content before the first mc:Choice is absorbed silently, the
// content of mc:Choice and of what follows it goes to the holder (the object current when
// mc:AlternateContent started), as if it stood there directly.
class TXPSAlternateContent : public TXPGBase {
public:
    TXPSAlternateContent() : TXPGBase(nullptr) {}
    void BeginHandle(TXPGBase* ACurrent);
    TXPGBase* HandleElement(TXPGReader& AReader) override;

    TXPGBase* FCurrent = nullptr; // the holder; owned by the tree being read
    bool FInChoice = false;
    bool FInFallback = false;
};

class TXPGReader : public TXpgReadXML {
public:
    // ADoc owns the tree under ARoot and keeps every buffer this reader scans.
    TXPGReader(TXPGDocBase& ADoc, TXPGBase* ARoot);
    ~TXPGReader() override;

    // The element's name as the classes see it: the local name, or prefix:local in prefix mode.
    std::string_view Name() const { return QNameBytes(); }
    // Byte sum of Name(), computed once per start tag.
    uint32_t Key() const { return FKey; }
    // The local name whatever prefix the element carries, and its byte sum.
    std::string_view LocalName() const { return TagBytes(); }
    uint32_t LocalKey() const { return FLocalKey; }
    // Called by a handler: the attributes of the current start tag go to nobody (an object that
    // absorbs an element it does not know keeps its own fields).
    void DropAttributes() { FDropAttributes = true; }
    TXPGBase* Current() const { return FCurrent; }
    // Whether AObject stands for an element that is still open (the stack holds it): an object may be
    // freed while the part is read only when it is not.
    bool IsOpen(const TXPGBase* AObject) const;
    // Off: mc:AlternateContent is an element like any other (the package parts read it so).
    void SetAlternateContent(bool AValue) { FAlternateContentOn = AValue; }

protected:
    void BeginTag() override;
    void EndTag() override;
    void BeginScan() override;
    void EndScan(TXpgBuffer& ABuffer) override;

private:
    struct TAlternate {
        TXPGBase* Holder;
        bool InChoice;
        size_t Depth; // stack size while the mc:AlternateContent element is open
    };

    struct TOpen {
        TXPGBase* Current;
        std::pmr::memory_resource* Arena;
    };

    TXPGBase* FCurrent;
    std::vector<TOpen> FStack;
    TXPGDocBase& FDoc; // owns the tree being read
    TXPSAlternateContent FAlternateContent;
    std::vector<TAlternate> FAlternates; // open mc:AlternateContent elements, innermost last
    uint32_t FKey = 0;
    uint32_t FLocalKey = 0;
    bool FDropAttributes = false;
    bool FAlternateContentOn = true;
};

template <auto M> TXPGBase* xpg::HandleOneText(TXPGBase& ASelf, TXPGReader& AReader) {
    TXPGBase* child = HandleOne<M>(ASelf, AReader);
    if (AReader.HasText()) Field<M>(ASelf)->FContent = ASelf.FOwner->KeepText(AReader.TextBytes());
    return child;
}
