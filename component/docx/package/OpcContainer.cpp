/*
 * Reads an OPC package: a zip archive whose "[Content_Types].xml" fills a table of defaults by
 * extension and overrides by part name, and whose relationships parts build a tree of TOPCItem
 * objects under a "__ROOT__" item. OpenRead must come first. It loads the archive, then the
 * content types, then every relationships part reachable from "_rels/.rels", depth first. Items
 * that resolve to the same part share one set of children, and the walk stops at cycles, at
 * kMaxDepth and at kMaxItems. Each item keeps its target split into path and name and resolves it
 * against its ancestors into a cached name inside the package. TOPC_DOCX finds the main document
 * and the parts it links to by relationship type.
 */
#include "component/docx/package/OpcContainer.h"

#include <algorithm>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/package/OpcContentTypes.h"
#include "component/docx/package/OpcRelationships.h"
#include "component/docx/xml/XpgConvert.h"

namespace {

// Relationship types share a long namespace and differ in their last segment: compared from the end, a
// type that differs is told apart at once (a package may name a thousand pictures).
bool SameType(const UString& AType, const UString& AOther) {
    // Sizes are compared first, so std::equal never runs past the end of the shorter string.
    return AType.size() == AOther.size() && std::equal(AType.rbegin(), AType.rend(), AOther.rbegin());
}

// One leading and one trailing "/" removed.
UString TrimSlashes(UStringView AText) {
    // The trailing slash goes first, so "/" alone ends up empty. Example: "/word/" gives "word".
    if (!AText.empty() && AText.back() == u'/') AText.remove_suffix(1);
    if (!AText.empty() && AText.front() == u'/') AText.remove_prefix(1);
    return UString(AText);
}

// "a/b/../c" -> "a/c"; a "../" at the very start stays (no such member exists).
UString FoldParentSteps(UString AText) {
    // Trace of "word/media/../x.png": "../" is found at 11, left is "word/media", right is
    // "/x.png", the last slash of left is at 4, so left becomes "word" and the text becomes
    // "word/x.png".
    for (;;) {
        const size_t i = AText.find(u"../");
        // find returns the first occurrence, so a leading "../" also stops the folding of any
        // later one.
        if (i == UString::npos || i == 0) break;
        UString left = AText.substr(0, i - 1);
        const UString right = AText.substr(i + 2);
        const size_t slash = left.rfind(u'/');
        // When the removed segment was the first one, left becomes empty and right keeps its
        // leading "/". Example: "a/../b" gives "/b", which the line after the loop turns into "b".
        left = (slash == UString::npos || slash == 0) ? UString() : left.substr(0, slash);
        AText = left + right;
    }
    if (!AText.empty() && AText.front() == u'/') AText.erase(0, 1);
    return AText;
}

// Name of the relationships part of a part: "word/_rels/document.xml.rels".
UString RelationshipsPartName(const UString& AFolder, const UString& AName) {
    // Example: folder "word" and name "document.xml" give "word/_rels/document.xml.rels". An empty
    // folder gives "/_rels/…", and its leading slash is dropped.
    UString name = AFolder + u"/_rels/" + AName + u".rels";
    if (name.size() > 1 && name.front() == u'/') name.erase(0, 1);
    return name;
}

// Keys of fExpanded are ASCII lower case, so two relationships that name one part in different
// letter case share one expansion.
UString FoldKey(const UString& AName) {
    return AsciiLowerCase(AName);
}

// The Strict form of the format names its relationship types under a root of its own; they are read
// as the transitional types they stand for, so the parts are found either way.
UString TransitionalType(const UString& AType) {
    static const UString kStrictNs = u"http://purl.oclc.org/ooxml/officeDocument/relationships/";
    // Only a type that starts with the Strict root and has more after it is mapped. Any other type
    // comes back unchanged. Example: the Strict root followed by "styles" becomes
    // kOfficeDocumentNs followed by "styles".
    if (AType.size() <= kStrictNs.size() || AType.compare(0, kStrictNs.size(), kStrictNs) != 0) return AType;
    UString name = AType.substr(kStrictNs.size());
    if (name == u"extendedProperties") name = u"extended-properties";
    return opc_types::kOfficeDocumentNs + name;
}

} // namespace

// ---- TOPCItem ----

TOPCItem::TOPCItem(TOPCContainer* AOwner, TOPCItem* AParent, int AIndex)
    : fOwner(AOwner), fParent(AParent), fIndex(AIndex), fDepth(AParent ? AParent->fDepth + 1 : 0) {}

// Rebuilds the target exactly as SetTarget split it, with no resolution against the parents.
UString TOPCItem::Target() const {
    return fPath.empty() ? fName : fPath + u"/" + fName;
}

// Drops the cached absolute target. An external target keeps its whole value in fName, so its
// slashes are not split. This is why the target mode must be set before the target. Example:
// "media/image1.png" gives path "media" and name "image1.png".
void TOPCItem::SetTarget(const UString& AValue) {
    fHaveAbsoluteTarget = false;
    const size_t slash = AValue.rfind(u'/');
    if (fTargetMode == opctmExternal || slash == UString::npos) {
        fPath.clear();
        fName = AValue;
    } else {
        fPath = AValue.substr(0, slash);
        fName = AValue.substr(slash + 1);
    }
}

// Only SetTarget clears the cache, so a change to a parent's target is not seen here afterwards.
UString TOPCItem::AbsoluteTarget() const {
    if (fHaveAbsoluteTarget) return fAbsoluteTarget;
    UString result;
    // A path that starts with "/" is taken from the package root, and the parents are not
    // consulted.
    if (!fPath.empty() && fPath.front() == u'/') {
        result = fPath.substr(1) + u"/" + fName;
    } else {
        result = TrimSlashes(fName);
        // Prepends each item's path, walking up until the root (empty name) or an absolute path.
        // Example: an image "media/image1.png" under a document "word/document.xml" gives
        // "image1.png", then "media/image1.png", then "word/media/image1.png", and the root ends
        // the walk.
        for (const TOPCItem* item = this; item && !item->fName.empty(); item = item->fParent) {
            if (!item->fPath.empty()) result = TrimSlashes(item->fPath) + u"/" + result;
            if (!item->fPath.empty() && item->fPath.front() == u'/') break;
        }
    }
    fAbsoluteTarget = FoldParentSteps(result);
    fHaveAbsoluteTarget = true;
    return fAbsoluteTarget;
}

// The folder of the absolute target. A part at the package root gives an empty string.
UString TOPCItem::AbsolutePath() const {
    const UString target = AbsoluteTarget();
    const size_t slash = target.rfind(u'/');
    return slash == UString::npos ? UString() : target.substr(0, slash);
}

// Children are read through ChildHolder() and not from this item's own fChilds, and the lookups
// below do the same.
int TOPCItem::Count() const {
    return static_cast<int>(ChildHolder().fChilds.size());
}

TOPCItem* TOPCItem::GetItems(int AIndex) const {
    return ChildHolder().fChilds.at(static_cast<size_t>(AIndex)).get();
}

TOPCItem* TOPCItem::FindById(const UString& AId) const {
    const TOPCItem& holder = ChildHolder();
    // Keys are upper-cased both here and in AddChild, so ids match whatever their ASCII letter
    // case. For a repeated id this finds the first child only.
    const auto it = holder.fChildIndex.find(AsciiUpperCase(AId));
    return it == holder.fChildIndex.end() ? nullptr : holder.fChilds[it->second].get();
}

// Matching children are appended. With AClearList false, results gather over several calls. The
// return value tells whether the list is non-empty, not whether this call added anything.
bool TOPCItem::FindByType(const UString& ATypeName, std::vector<TOPCItem*>& AList, bool AClearList) const {
    if (AClearList) AList.clear();
    for (const auto& child : ChildHolder().fChilds)
        if (SameType(child->fType, ATypeName)) AList.push_back(child.get());
    return !AList.empty();
}

// Throws when two or more children have the type. Returns nullptr when none has it.
TOPCItem* TOPCItem::FindByType(const UString& ATypeName) const {
    TOPCItem* found = nullptr;
    for (const auto& child : ChildHolder().fChilds) {
        if (!SameType(child->fType, ATypeName)) continue;
        if (found) throw Exception(u"OPC: only one item of type " + ATypeName + u" excpected");
        found = child.get();
    }
    return found;
}

UString TOPCItem::FindTarget(const UString& AId) const {
    const TOPCItem* item = FindById(AId);
    return item ? item->Target() : UString();
}

TOPCItem* TOPCItem::AddChild(const UString& AId) {
    // A child's index is its position in fChilds. For a repeated id, emplace keeps the first
    // index, while every child still counts in Count.
    auto child = std::make_unique<TOPCItem>(fOwner, this, static_cast<int>(fChilds.size()));
    child->fId = AId;
    fChildIndex.emplace(AsciiUpperCase(AId), fChilds.size());
    fChilds.push_back(std::move(child));
    return fChilds.back().get();
}

// Clearing also drops the link to shared children.
void TOPCItem::Clear() {
    fChilds.clear();
    fChildIndex.clear();
    fSharedChilds = nullptr;
}

// ---- TOPC_ContentTypes ----

namespace {

// Returns -1 when the name is absent, otherwise the entry's position in fItems.
int PositionOf(const std::unordered_map<UString, int>& AIndex, const UString& AName) {
    const auto it = AIndex.find(AName);
    return it == AIndex.end() ? -1 : it->second;
}

} // namespace

void TOPC_ContentTypes::AddDefault(const UString& AExtension, const UString& AContentType) {
    // The first default for an extension wins. A repeat is ignored, and the stored position is
    // fItems' size before the push.
    if (!fDefaults.try_emplace(AExtension, Count()).second) return;
    auto item = std::make_unique<TOPC_ContentTypeDefault>();
    item->Extension = AExtension;
    item->ContentType = AContentType;
    fItems.push_back(std::move(item));
}

void TOPC_ContentTypes::AddOverride(const UString& APartName, const UString& AContentType) {
    // Part names are stored with a leading "/", so "word/document.xml" and "/word/document.xml"
    // are one override. FindOverride adds no slash, so callers must pass the slash form.
    const UString name = (!APartName.empty() && APartName.front() == u'/') ? APartName : u"/" + APartName;
    if (!fOverrides.try_emplace(name, Count()).second) return;
    auto item = std::make_unique<TOPC_ContentTypeOverride>();
    item->PartName = name;
    item->ContentType = AContentType;
    fItems.push_back(std::move(item));
}

int TOPC_ContentTypes::FindDefault(const UString& AExtension) const {
    return PositionOf(fDefaults, AExtension);
}

int TOPC_ContentTypes::FindOverride(const UString& APartName) const {
    return PositionOf(fOverrides, APartName);
}

void TOPC_ContentTypes::Clear() {
    fItems.clear();
    fDefaults.clear();
    fOverrides.clear();
}

// ---- TOPCContainer ----

TOPCContainer::TOPCContainer() : fRoot(std::make_unique<TOPCItem>(this, nullptr, -1)) {
    // The root has no parent, index -1 and an empty name. Its empty name is what ends the upward
    // walk in AbsoluteTarget.
    fRoot->SetType_(u"__ROOT__");
}

TOPCContainer::~TOPCContainer() = default;

void TOPCContainer::Clear() {
    // Resets the relationship count checked against kMaxItems and forgets the expanded parts, so
    // each open starts fresh.
    fItemCount = 0;
    fRoot->Clear();
    fContentTypes.Clear();
    fExpanded.clear();
}

void TOPCContainer::OpenRead(TXpgStream& AStream, bool /*AUseAlternateZip*/) {
    if (fState != opcsClosed) throw Exception("OPC is allready open");
    // Our zip reader serves both choices.
    fZIP = std::make_unique<TPkgZipArchiveIntfStd>();
    fZIP->SetBudget(fBudget);
    Clear();
    fState = opcsRead;
    fZIP->LoadFromStream(AStream);
    // Content types are read before the relationships, and both read from the archive loaded just
    // above.
    ReadContentTypes();
    LoadRelationships(fRoot.get());
}

void TOPCContainer::ReadContentTypes() {
    xpgDvkParseContentType::TXPGDocContentType doc;
    doc.SetBudget(fBudget);
    doc.LoadFromBuffer(fZIP->ReadStream(u"[Content_Types].xml")->TakeBuffer());
    const xpgDvkParseContentType::TCT_Types* types = doc.Types();
    // A content-types part without a Types element leaves the table empty.
    if (!types) return;
    for (int i = 0; i < types->DefaultXpgList.Count(); ++i) {
        const auto* d = types->DefaultXpgList.GetItems(i);
        fContentTypes.AddDefault(d->Extension, d->ContentType);
    }
    for (int i = 0; i < types->OverrideXpgList.Count(); ++i) {
        const auto* o = types->OverrideXpgList.GetItems(i);
        fContentTypes.AddOverride(o->PartName, o->ContentType);
    }
}

bool TOPCContainer::IsAncestorTarget(const TOPCItem* AItem, const UString& ATarget) const {
    // Checks the ancestors, leaving out the root, ignoring ASCII case. Example: document.xml links
    // x.xml, and x.xml links document.xml back. The second document.xml matches an ancestor and is
    // not expanded.
    for (const TOPCItem* a = AItem->Parent(); a && a->Parent(); a = a->Parent())
        if (SameIgnoringAsciiCase(a->AbsoluteTarget(), ATarget)) return true;
    return false;
}

// Depth first with an explicit stack, so a long chain of parts cannot exhaust the call stack.
// Each relationships part is read once: later items of the same part share the first one's children.
void TOPCContainer::LoadRelationships(TOPCItem* AItem) {
    std::vector<TOPCItem*> pending{AItem};
    while (!pending.empty()) {
        TOPCItem* item = pending.back();
        pending.pop_back();
        // External items and items at kMaxDepth or deeper keep no children.
        if (item->TargetMode() == opctmExternal) continue; // never a member of the package
        if (item->Depth() >= kMaxDepth) continue;
        const bool isRoot = item->Parent() == nullptr;
        UString target;
        if (!isRoot) {
            target = item->AbsoluteTarget();
            if (IsAncestorTarget(item, target)) continue; // a cycle ends here
        }
        // The root's relationships are in "_rels/.rels". Any other item's are found from the
        // folder and file name of its absolute target, for example "word/_rels/document.xml.rels".
        const UString partName =
            isRoot ? UString(u"_rels/.rels") : RelationshipsPartName(item->AbsolutePath(), [&] {
                const size_t slash = target.rfind(u'/');
                return slash == UString::npos ? target : target.substr(slash + 1);
            }());
        const UString key = FoldKey(partName);
        // A second item that resolves to an already-seen relationships part takes the first item's
        // children instead of reading the part again.
        if (const auto it = fExpanded.find(key); it != fExpanded.end()) {
            item->ShareChildsOf(it->second);
            continue;
        }
        // The part is recorded before the archive lookup, so a part that has no relationships is
        // looked up only once.
        fExpanded.emplace(key, item);
        if (fZIP->Find(partName) < 0) continue; // no relationships part: no children
        xpgDvkParseOPC::TXPGDocOPC doc;
        doc.SetBudget(fBudget);
        doc.LoadFromBuffer(fZIP->ReadStream(partName)->TakeBuffer());
        const xpgDvkParseOPC::TCT_Relationships* rels = doc.Relationships();
        if (!rels) continue;
        // The count covers the whole package. Passing kMaxItems throws after the part is parsed
        // but before any of its children are added.
        fItemCount += static_cast<size_t>(rels->RelationshipXpgList.Count());
        if (fItemCount > kMaxItems)
            throw Exception("OPC: more than " + std::to_string(kMaxItems) + " relationships in the package");
        const size_t firstNew = pending.size();
        for (int i = 0; i < rels->RelationshipXpgList.Count(); ++i) {
            const auto* rel = rels->RelationshipXpgList.GetItems(i);
            TOPCItem* child = item->AddChild(rel->Id);
            // An unset mode leaves the child's default mode in place.
            if (rel->TargetMode != xpgDvkParseOPC::kTargetModeUnset)
                child->SetTargetMode(rel->TargetMode == xpgDvkParseOPC::sttmInternal ? opctmInternal
                                                                                     : opctmExternal);
            child->SetType_(TransitionalType(rel->Type_));
            child->SetTarget(rel->Target);
            child->SetText(rel->Content);
            // Children are pushed in document order. For children A, B, C, the stack ends with A,
            // B, C.
            pending.push_back(child);
        }
        // The first relationship is expanded first, as a recursive walk would.
        std::reverse(pending.begin() + static_cast<ptrdiff_t>(firstNew), pending.end());
    }
}

// The id matches ignoring case, but the type must match exactly, or this throws. Returns nullptr
// when there is no owner or no such id.
TOPCItem* TOPCContainer::ItemOpenRead(TOPCItem* AOwner, const UString& AType, const UString& AId) {
    if (!AOwner) return nullptr;
    TOPCItem* item = AOwner->FindById(AId);
    if (!item) return nullptr;
    if (item->Type_() != AType) throw Exception(u"OPC Item is not of excpected type \"" + AType + u"\"");
    item->SetState(opcsRead);
    return item;
}

// Returns nullptr when no child has the type. Throws through FindByType when several do.
TOPCItem* TOPCContainer::ItemOpenRead(TOPCItem* AOwner, const UString& AType) {
    if (!AOwner) return nullptr;
    TOPCItem* item = AOwner->FindByType(AType);
    if (item) item->SetState(opcsRead);
    return item;
}

void TOPCContainer::RequireInternal(const TOPCItem* AItem) const {
    // Throws when no archive is loaded, and for an external target, before anything is read.
    if (!fZIP) throw Exception("OPC is not open");
    // External targets are never opened: they name nothing inside the package.
    if (AItem->TargetMode() == opctmExternal)
        throw Exception(u"Can not find file " + AItem->Target() + u" in ZIP");
}

std::unique_ptr<TXpgMemoryStream> TOPCContainer::ItemOpenStream(TOPCItem* AItem) {
    return ItemReadStream(AItem);
}

// Reads by the resolved absolute target. An item is checked out only when fAutoCheckout is set,
// and TOPC_DOCX turns that off.
std::unique_ptr<TXpgMemoryStream> TOPCContainer::ItemReadStream(TOPCItem* AItem) {
    RequireInternal(AItem);
    std::unique_ptr<TXpgMemoryStream> stream = fZIP->ReadStream(AItem->AbsoluteTarget());
    if (fAutoCheckout) AItem->Checkout();
    return stream;
}

// Runs the same checks as ItemReadStream, but hands the part to the buffer AAllocate returns
// instead of making a stream.
void TOPCContainer::ItemReadInto(TOPCItem* AItem, const std::function<char*(size_t)>& AAllocate) {
    RequireInternal(AItem);
    fZIP->ReadInto(AItem->AbsoluteTarget(), AAllocate);
    if (fAutoCheckout) AItem->Checkout();
}

void TOPCContainer::ItemClose(TOPCItem* AItem) {
    // Only an item in the read or write state can be closed. Any other item, or nullptr, throws.
    if (!AItem || (AItem->State() != opcsRead && AItem->State() != opcsWrite))
        throw Exception("Close on not open OPC Item.");
    AItem->SetState(opcsClosed);
}

void TOPCContainer::Close() {
    // Only the state changes. The archive and the tree stay until the next OpenRead replaces the
    // archive and clears the tree.
    fState = opcsClosed;
}

// ---- TOPC_DOCX ----

TOPC_DOCX::TOPC_DOCX() {
    // Without automatic checkout, reading a part leaves the item as it was.
    SetAutoCheckout(false);
    SetXmlns(u"http://schemas.openxmlformats.org/package/2006/relationships");
    // Defaults for writing a package; reading replaces them with the package's own table.
    fContentTypes.AddDefault(u"rels", u"application/vnd.openxmlformats-package.relationships+xml");
    fContentTypes.AddDefault(u"xml", u"application/xml");
    fContentTypes.AddDefault(u"jpeg", u"image/jpeg");
    fContentTypes.AddDefault(u"png", u"image/png");
    fContentTypes.AddDefault(u"bmp", u"image/bmp");
    fContentTypes.AddDefault(u"wmf", u"image/x-wmf");
    fContentTypes.AddDefault(u"emf", u"image/x-emf");
    fContentTypes.AddDefault(u"gif", u"image/gif");
    fContentTypes.AddDefault(u"tiff", u"image/tiff");
}

TOPC_DOCX::~TOPC_DOCX() = default;

// The pointers are cleared before the base opens, so a failed open leaves none pointing into the
// cleared tree.
void TOPC_DOCX::OpenRead(TXpgStream& AStream, bool AUseAlternateZip) {
    if (State() != opcsClosed) throw Exception("OPC is allready open");
    // The tree is about to be rebuilt: nothing may point into the old one.
    fDocument = fCurrItem = fNumbering = fStyles = nullptr;
    fResultList.clear();
    TOPCContainer::OpenRead(AStream, AUseAlternateZip);
    // Exactly one office-document relationship at the root is required. None or several throws
    // after the search.
    Root()->FindByType(opc_types::kOfficeDocument, fResultList, true);
    const size_t found = fResultList.size();
    if (found == 1) fDocument = fResultList.front();
    fResultList.clear();
    if (found == 0) throw Exception("Can not find document in OPC");
    if (found > 1) throw Exception("More than one document in OPC");
}

void TOPC_DOCX::Close() {
    TOPCContainer::Close();
    fDocument = nullptr;
    fNumbering = nullptr;
}

void TOPC_DOCX::ItemClose(TOPCItem* AItem) {
    // Closing an item in the write state forgets it as the current item.
    if (AItem && AItem->State() == opcsWrite) fCurrItem = nullptr;
    TOPCContainer::ItemClose(AItem);
}

// Opens the one child of AType, reads it whole and closes it. AFound receives the item, or nullptr
// when there is none.
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadSingle(TOPCItem* AOwner, const UString& AType,
                                                        TOPCItem** AFound) {
    TOPCItem* item = ItemOpenRead(AOwner, AType);
    if (AFound) *AFound = item;
    if (!item) return nullptr;
    std::unique_ptr<TXpgMemoryStream> stream = ItemOpenStream(item);
    ItemClose(item);
    return stream;
}

// Styles, numbering and the other document parts are found under fDocument, so they need a
// successful OpenRead or ReadDocument first.
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadDocument() {
    return ReadSingle(Root(), opc_types::kOfficeDocument, &fDocument);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadStyles() {
    return ReadSingle(fDocument, opc_types::kStyles, &fStyles);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadNumbering() {
    // fNumbering is set here, and ReadNumberingImages uses it, so this call must come before that
    // one.
    return ReadSingle(fDocument, opc_types::kNumbering, &fNumbering);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadSettings() {
    return ReadSingle(fDocument, opc_types::kSettings, nullptr);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadTheme() {
    return ReadSingle(fDocument, opc_types::kTheme, nullptr);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadFootnotes() {
    return ReadSingle(fDocument, opc_types::kFootnotes, nullptr);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadEndnotes() {
    return ReadSingle(fDocument, opc_types::kEndnotes, nullptr);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadComments() {
    return ReadSingle(fDocument, opc_types::kComments, nullptr);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadDocPropsApp() {
    return ReadSingle(Root(), opc_types::kExtendedProperties, nullptr);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadDocPropsCore() {
    return ReadSingle(Root(), opc_types::kCoreProperties, nullptr);
}

std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadById(const UString& AType, const UString& ArId) {
    // fCurrItem is cleared first, so a throw leaves it null. It then stays on the found item after
    // the close, because only closing a written item clears it.
    fCurrItem = nullptr;
    TOPCItem* item = ItemOpenRead(fDocument, AType, ArId);
    fCurrItem = item;
    if (!item) return nullptr;
    std::unique_ptr<TXpgMemoryStream> stream = ItemOpenStream(item);
    ItemClose(item);
    return stream;
}

std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadHeader(const UString& ArId) {
    return ReadById(opc_types::kHeader, ArId);
}
std::unique_ptr<TXpgMemoryStream> TOPC_DOCX::ReadFooter(const UString& ArId) {
    return ReadById(opc_types::kFooter, ArId);
}

// Only images linked directly from the main document are listed.
bool TOPC_DOCX::ReadDocImages() {
    fResultList.clear();
    if (fDocument) fDocument->FindByType(opc_types::kImage, fResultList, true);
    return !fResultList.empty();
}

// Header images come first, then footer images, gathered into one list because each FindByType
// call leaves the list uncleared.
bool TOPC_DOCX::ReadHeaderFooterImages() {
    fResultList.clear();
    if (!fDocument) return false;
    for (const UString* type : {&opc_types::kHeader, &opc_types::kFooter})
        for (int i = 0; i < fDocument->Count(); ++i)
            if (SameType(fDocument->GetItems(i)->Type_(), *type))
                fDocument->GetItems(i)->FindByType(opc_types::kImage, fResultList, false);
    return !fResultList.empty();
}

// Finds nothing until ReadNumbering has set fNumbering.
bool TOPC_DOCX::ReadNumberingImages() {
    fResultList.clear();
    if (fNumbering) fNumbering->FindByType(opc_types::kImage, fResultList, true);
    return !fResultList.empty();
}

// AList is not cleared, so the result is true if AList already held entries. Each hyperlink adds
// "id;target", with the type compared exactly.
bool TOPC_DOCX::ReadHyperlinks(std::vector<UString>& AList) {
    if (fDocument)
        for (int i = 0; i < fDocument->Count(); ++i) {
            const TOPCItem* item = fDocument->GetItems(i);
            if (item->Type_() == opc_types::kHyperlink) AList.push_back(item->Id() + u";" + item->Target());
        }
    return !AList.empty();
}
