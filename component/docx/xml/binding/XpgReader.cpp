/*
 * Turns the scanner's tag events into the binding's tree. Each start tag pushes the current object
 * and the document's arena, lets the current object answer with the object for the new element,
 * and hands that object the attributes. Each end tag pops both back. mc:AlternateContent goes to
 * one shared handler.
 */
#include "component/docx/xml/binding/XpgReader.h"

namespace {

bool IsAlternateContent(std::string_view ALocalName) {
    // Four bytes first: almost every element fails there.
    return ALocalName.size() == 16 && ALocalName.substr(0, 4) == "Alte" && ALocalName == "AlternateContent";
}

} // namespace

void TXPSAlternateContent::BeginHandle(TXPGBase* ACurrent) {
    FCurrent = ACurrent;
    FInChoice = false;
    FInFallback = false;
}

// Before any Choice, each child is absorbed here, and only a Choice sets the state. Once it is
// set, later children go straight to the holder.
TXPGBase* TXPSAlternateContent::HandleElement(TXPGReader& AReader) {
    if (FInChoice || FInFallback) return FCurrent->HandleElement(AReader);
    FInChoice = AReader.TagBytes() == "Choice";
    return this;
}

TXPGReader::TXPGReader(TXPGDocBase& ADoc, TXPGBase* ARoot) : FCurrent(ARoot), FDoc(ADoc) {
    FDoc.Errors().SetNoDuplicates(true);
}

TXPGReader::~TXPGReader() = default;

bool TXPGReader::IsOpen(const TXPGBase* AObject) const {
    if (FCurrent == AObject) return true;
    for (auto open = FStack.rbegin(); open != FStack.rend(); ++open)
        if (open->Current == AObject) return true;
    return false;
}

void TXPGReader::BeginScan() {
    FDoc.BeginScan(ScannedBytes());
}

// Texts and attribute values of the tree are views into the buffer: the document keeps it.
void TXPGReader::EndScan(TXpgBuffer& ABuffer) {
    FDoc.KeepBuffer(std::move(ABuffer));
}

void TXPGReader::BeginTag() {
    // Skipped content still pushes an entry, so each EndTag pops exactly one.
    if (!FCurrent) {
        // Inside an element dispatched to none: its whole content is skipped.
        FStack.push_back({nullptr, FDoc.Arena()});
        return;
    }
    FCurrent->BeforeTag(*this);
    if (!IncludeNamespace()) ClearNamespace();
    FKey = XpgHashA(QNameBytes());
    FLocalKey = HasNamespace() ? XpgHashA(TagBytes()) : FKey;
    FDropAttributes = false;
    FStack.push_back({FCurrent, FDoc.Arena()});

    // The outer alternate's holder and choice state are saved into its entry before the single
    // shared handler is reset for the inner one. Depth is the stack size just pushed, which EndTag
    // compares before popping.
    if (FAlternateContentOn && FCurrent != &FAlternateContent && IsAlternateContent(TagBytes())) {
        if (!FAlternates.empty()) {
            // Keep the outer element's state: it comes back when this one ends.
            FAlternates.back().Holder = FAlternateContent.FCurrent;
            FAlternates.back().InChoice = FAlternateContent.FInChoice;
        }
        FAlternates.push_back({FCurrent, false, FStack.size()});
        FAlternateContent.BeginHandle(FCurrent);
        FCurrent = &FAlternateContent;
    }

    TXPGBase* result = FCurrent->HandleElement(*this);
    FCurrent = result;
    TXpgXMLAttributeList& attributes = AttrList();
    if (result && !FDropAttributes && attributes.Count() > 0) {
        if (!IncludeNamespace()) attributes.ClearNamespace();
        result->AssignAttributes(attributes);
    }
}

void TXPGReader::EndTag() {
    if (FStack.empty()) return;
    if (!FAlternates.empty() && FAlternates.back().Depth == FStack.size()) {
        FAlternates.pop_back();
        if (!FAlternates.empty()) {
            FAlternateContent.FCurrent = FAlternates.back().Holder;
            FAlternateContent.FInChoice = FAlternates.back().InChoice;
        }
    }
    FCurrent = FStack.back().Current;
    // Puts back the arena of the element's start, so memory switched inside the element, such as a
    // last child's own memory, stops receiving allocations.
    FDoc.SetArena(FStack.back().Arena);
    FStack.pop_back();
    if (FCurrent) FCurrent->AfterTag();
}
