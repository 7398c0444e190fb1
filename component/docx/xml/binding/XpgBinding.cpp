/*
 * Implements the shared base of the XML binding: a document's error reports and text keeping, the
 * generic engine that interprets class tables, the attribute conversions, and a string list. When
 * a start tag arrives, HandleByTable looks for a matching child entry, then asks the groups in
 * table order, then applies the class's unknown policy, and marks any new answer as read.
 * AssignByTable finds each attribute by hash and then confirms it by name before calling the
 * entry's converter. A failed conversion leaves the field unchanged and reports name="value".
 * KeepText only returns views while BeginScan's buffer is announced; KeepBuffer ends that scan and
 * restores the document's arena.
 */
#include "component/docx/xml/binding/XpgBinding.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>

#include "component/common/KeptNames.h"
#include "component/docx/xml/binding/XpgReader.h"

// ---- TXPGDocBase ----

TXPGDocBase::TXPGDocBase() : FErrors(std::make_unique<TXpgPErrors>()) {}

TXPGDocBase::~TXPGDocBase() = default;

void TXPGDocBase::ReportUnknownElement(std::string_view AName) {
    FErrors->Error(xemUnknownElement, AName, 0);
}

void TXPGDocBase::ReportUnknownAttribute(std::string_view AName) {
    FErrors->Error(xemUnknownAttribute, AName, 0);
}

void TXPGDocBase::ReportInvalidValue(std::string_view AName, std::string_view AValue) {
    // Only what the report keeps of a long value is copied.
    std::string text(TKeptNames::Cut(AName));
    text += "=\"";
    text += TKeptNames::Cut(AValue);
    text += '"';
    FErrors->Error(xemInvalidValue, FromUtf8(text), 0);
}

// An empty input returns a default text. std::less_equal gives a total order over all pointers, so
// testing a view against an unrelated buffer is defined. For example, with a 100-byte scan at
// address p, bytes from p+10 to p+15 lie inside it and come back as a view, with no copy.
TXpgText TXPGDocBase::KeepText(std::string_view ABytes) {
    if (ABytes.empty()) return {};
    const std::less_equal<const char*> le;
    if (le(FScanning.data(), ABytes.data()) &&
        le(ABytes.data() + ABytes.size(), FScanning.data() + FScanning.size()))
        return TXpgText(ABytes);
    // The copy goes to the current arena, which may be a list item's own arena, so the copy is
    // freed along with that item.
    auto* copy = static_cast<char*>(FCurrentArena->allocate(ABytes.size(), 1));
    std::memcpy(copy, ABytes.data(), ABytes.size());
    return TXpgText(std::string_view(copy, ABytes.size()));
}

// Clearing FScanning makes every later KeepText copy, since this buffer may now be moved into
// FBuffers. Resetting the arena drops any item arena left open by a scan that raised. An empty
// buffer has nothing to point into, so it is not kept.
void TXPGDocBase::KeepBuffer(TXpgBuffer ABuffer) {
    FScanning = {};
    FCurrentArena = &FArena;
    if (!ABuffer.Empty()) FBuffers.push_back(std::move(ABuffer));
}

// ---- TXPGBase ----

TXPGBase* TXPGBase::HandleElement(TXPGReader&) {
    return this;
}

void TXPGBase::AssignAttributes(TXpgXMLAttributeList&) {}

void TXPGBase::BeforeTag(TXPGReader&) {}

// ---- TStringXpgList ----

void TStringXpgList::AddNameValue(const UString& AName, const UString& AValue) {
    FItems.push_back(AName + u"=\"" + AValue + u"\" ");
}

void TStringXpgList::AddAttributes(TXpgXMLAttributeList& AAttributes) {
    for (int i = 0; i < AAttributes.Count(); ++i)
        FItems.push_back(AAttributes.AsXmlText2(i));
}

int TStringXpgList::IndexOf(const UString& AValue) const {
    // This is an exact comparison that returns the first match, or -1 when there is none.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i] == AValue) return int(i);
    return -1;
}

UString TStringXpgList::GetDelimitedText() const {
    UString text;
    // The delimiter goes between items only: "a" and "b" with ' ' give "a b", and an empty list
    // gives "".
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i > 0) text += FDelimiter;
        text += FItems[i];
    }
    return text;
}

UString TStringXpgList::Text() const {
    UString text;
    for (const UString& item : FItems) {
        text += item;
        // Unlike GetDelimitedText, every item is followed by CRLF, including the last one.
        text += u"\r\n";
    }
    return text;
}

// ---- engine ----

namespace xpg {

// The first matching entry wins. The key is only a quick filter and the name confirms it. In Name
// mode the full presented name (prefix:local where prefixes are kept) is compared; in LocalName
// mode only the local key and name are.
TXPGBase* DispatchChildren(TXPGBase& ASelf, const TClass& AClass, TXPGReader& AReader) {
    const uint32_t key = AReader.Key();
    for (const TChild& child : AClass.Children) {
        const bool match = child.Match == TMatch::Name
                               ? child.Key == key && child.Name == AReader.Name()
                               : child.Key == AReader.LocalKey() && child.Name == AReader.LocalName();
        if (match) return child.Handle(ASelf, AReader);
    }
    return nullptr;
}

TXPGBase* Dispatch(TXPGBase& ASelf, const TClass& AClass, TXPGReader& AReader) {
    if (TXPGBase* result = DispatchChildren(ASelf, AClass, AReader)) return result;
    // Groups are asked only after all own children have failed. A group answering null passes the
    // element on to the next group.
    for (THandleFn group : AClass.Groups)
        if (TXPGBase* result = group(ASelf, AReader)) return result;
    return nullptr;
}

// An answer of the object itself means it absorbs the element's attributes and children; null
// means the element is skipped with its content.
TXPGBase* Unknown(TXPGBase& ASelf, TUnknown APolicy, TXPGReader& AReader) {
    switch (APolicy) {
    case TUnknown::ReportAbsorb:
        ASelf.FOwner->ReportUnknownElement(AReader.Name());
        return &ASelf;
    case TUnknown::ReportSkip:
        ASelf.FOwner->ReportUnknownElement(AReader.Name());
        return nullptr;
    case TUnknown::Absorb:
        return &ASelf;
    case TUnknown::None:
        return nullptr;
    }
    // Reached only by a value outside the named enumerators.
    return nullptr;
}

TXPGBase* MarkRead(TXPGBase* ASelf, TXPGBase* AResult) {
    // This assigns rather than ORs, so the answer's flags become exactly xaRead. An absorbed
    // element (the answer is the object itself) leaves the object's flags as they were.
    if (AResult && AResult != ASelf) AResult->FAssigneds = XpgFlag(xaRead);
    return AResult;
}

TXPGBase* HandleByTable(TXPGBase& ASelf, const TClass& AClass, TXPGReader& AReader) {
    // A class without children takes whatever comes silently, like the base.
    if (AClass.Children.empty() && AClass.Groups.empty()) return &ASelf;
    TXPGBase* result = Dispatch(ASelf, AClass, AReader);
    if (!result) result = Unknown(ASelf, AClass.Unknown, AReader);
    return MarkRead(&ASelf, result);
}

namespace {

const TAttr* FindAttr(const TClass& AClass, TXpgXMLAttributeList& AAttributes, int AIndex) {
    const std::string_view name = AAttributes.NameBytes(AIndex);
    // In RS mode only KeyRS is compared; otherwise only Key is. Either way the name must match
    // too, and the first matching entry is taken.
    if (AClass.AttrKey == TAttrKey::RS) {
        const uint32_t key = AAttributes.GetHashB(AIndex);
        for (const TAttr& attr : AClass.Attributes)
            if (attr.KeyRS == key && attr.Name == name) return &attr;
        return nullptr;
    }
    const uint32_t key = AAttributes.GetHashA(AIndex);
    for (const TAttr& attr : AClass.Attributes)
        if (attr.Key == key && attr.Name == name) return &attr;
    return nullptr;
}

} // namespace

void AssignByTable(TXPGBase& ASelf, const TClass& AClass, TXpgXMLAttributeList& AAttributes) {
    // A class without attributes ignores them, like the base.
    if (AClass.Attributes.empty()) return;
    // FirstOnly reads at most one attribute: of three attributes only index 0 is read, and of
    // none, none are.
    const int count =
        AClass.AttrMode == TAttrMode::FirstOnly ? std::min(AAttributes.Count(), 1) : AAttributes.Count();
    for (int i = 0; i < count; ++i) {
        if (const TAttr* attr = FindAttr(AClass, AAttributes, i))
            attr->Assign(ASelf, AAttributes, i);
        else if (AClass.AttrMode != TAttrMode::EverySilent)
            ASelf.FOwner->ReportUnknownAttribute(AAttributes.NameBytes(i));
    }
}

void ReportInvalid(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    ASelf.FOwner->ReportInvalidValue(AAttributes.NameBytes(AIndex), AAttributes.ValueBytes(AIndex));
}

void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TXpgText& AField) {
    // Text never fails to convert: it becomes a view into the scanned buffer or a copy in the
    // arena.
    AField = ASelf.FOwner->KeepText(AAttributes.ValueBytes(AIndex));
}

void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, int32_t& AField) {
    // On a parse failure the field keeps its previous value.
    if (!XpgTryReadDecimal(AAttributes.ValueBytes(AIndex), AField)) ReportInvalid(ASelf, AAttributes, AIndex);
}

void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TXpgDateTime& AField) {
    if (!XpgTryReadDateTime(AAttributes.ValueBytes(AIndex), AField))
        ReportInvalid(ASelf, AAttributes, AIndex);
}

void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TST_Lang& AField) {
    if (!StrToLang(AAttributes.ValueBytes(AIndex), AField)) ReportInvalid(ASelf, AAttributes, AIndex);
}

void ConvertValue(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, TST_HexColor& AField) {
    if (!StrToHexColor(AAttributes.ValueBytes(AIndex), AField)) ReportInvalid(ASelf, AAttributes, AIndex);
}

void ConvertHex(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex, int32_t& AField) {
    if (!XpgTryReadHex(AAttributes.ValueBytes(AIndex), AField)) ReportInvalid(ASelf, AAttributes, AIndex);
}

} // namespace xpg

// ---- TXpgTableObject ----

TXPGBase* TXpgTableObject::HandleElement(TXPGReader& AReader) {
    return xpg::HandleByTable(*this, Table(), AReader);
}

void TXpgTableObject::AssignAttributes(TXpgXMLAttributeList& AAttributes) {
    xpg::AssignByTable(*this, Table(), AAttributes);
}

int TXpgTableObject::ElementCount() const {
    // This counts table entries (children plus groups), not the elements actually read.
    return int(Table().Children.size() + Table().Groups.size());
}

int TXpgTableObject::AttributeCount() const {
    return int(Table().Attributes.size());
}

// ---- TXpgStrictTableObject ----

TXPGBase* xpg::Strict(TXPGBase& ASelf, TXPGReader& AReader, TXPGBase* AResult) {
    // Only an absorbing answer drops the attributes. A child object, or a null answer, leaves them
    // for the reader to handle as usual.
    if (AResult == &ASelf) AReader.DropAttributes();
    return AResult;
}

TXPGBase* TXpgStrictTableObject::HandleElement(TXPGReader& AReader) {
    return xpg::Strict(*this, AReader, xpg::HandleByTable(*this, Table(), AReader));
}
