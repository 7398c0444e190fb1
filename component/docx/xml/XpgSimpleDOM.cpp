/*
 * Builds an in-memory element tree from the events of the TXpgReadXML scanner, and lets callers
 * look nodes up, edit them and write them back out. Each load goes through LoadInto, which opens
 * the root on FStack. Each BeginTag event first counts and pays for its node, then appends it
 * under the node on top of FStack and pushes it; EndTag pops back toward the root. Nodes own their
 * children and attributes through vectors of unique_ptr, so deleting, detaching or clearing
 * releases whole subtrees. Path lookups take the first exact-name child at each step, while
 * FindAll keeps every match. SaveToString writes only the root's first child, escaping attribute
 * values and leaf text.
 */
#include "component/docx/xml/XpgSimpleDOM.h"

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"

namespace {

// Escapes &, <, > and double quotes; apostrophes pass through, since WriteNode always wraps
// attribute values in double quotes. Example: a<b & "c" becomes a&lt;b &amp; &quot;c&quot;.
UString EscapeXml(const UString& AText) {
    UString out;
    // Escaping only lengthens text, so the input size is a lower bound for the output.
    out.reserve(AText.size());
    for (char16_t c : AText) {
        switch (c) {
        case u'&':
            out += u"&amp;";
            break;
        case u'<':
            out += u"&lt;";
            break;
        case u'>':
            out += u"&gt;";
            break;
        case u'"':
            out += u"&quot;";
            break;
        default:
            out.push_back(c);
        }
    }
    return out;
}

// Writes recursively in child order; names are written as stored, and only values and content are
// escaped.
void WriteNode(const TXpgDOMNode& ANode, UString& AOut) {
    AOut += u"<" + ANode.FQName;
    for (const auto& a : ANode.FAttributes.FItems)
        AOut += u" " + a->FName + u"=\"" + EscapeXml(a->FValue) + u"\"";
    // A childless node is self-closed when its content is empty, else written with its content; a
    // node with children is written without its FContent.
    if (ANode.FChilds.empty()) {
        if (ANode.FContent.empty()) {
            AOut += u"/>";
        } else {
            AOut += u">" + EscapeXml(ANode.FContent) + u"</" + ANode.FQName + u">";
        }
        return;
    }
    AOut += u">";
    for (const auto& child : ANode.FChilds)
        WriteNode(*child, AOut);
    AOut += u"</" + ANode.FQName + u">";
}

// Only the word true in any ASCII case; "1" is not accepted here.
bool IsTrueText(const UString& AValue) {
    return SameIgnoringAsciiCase(AValue, u"true");
}

} // namespace

// ---- TXpgDOMAttribute ----

int32_t TXpgDOMAttribute::GetAsInteger() const {
    // Text that does not parse as an integer gives 0.
    return XpgStrToIntDef(FValue, 0);
}

std::string TXpgDOMAttribute::AsBase64() const {
    std::string bytes;
    bytes.reserve(FValue.size());
    // Each UTF-16 unit is cut to its low byte; Base64 text is ASCII, so valid input reaches the
    // decoder unchanged.
    for (char16_t c : FValue)
        bytes.push_back(static_cast<char>(c & 0xFF));
    return XpgBase64Decode(std::string_view(bytes));
}

// ---- TXpgDOMAttributes ----

TXpgDOMAttribute& TXpgDOMAttributes::Add(const UString& AName, const UString& AValue, int32_t AId) {
    auto a = std::make_unique<TXpgDOMAttribute>();
    a->FName = AName;
    a->FValue = AValue;
    a->FId = AId;
    // Add always appends, even under an existing name, so duplicates can exist and Find sees only
    // the first.
    FItems.push_back(std::move(a));
    // The attribute lives on the heap, so this reference survives later growth of FItems.
    return *FItems.back();
}

TXpgDOMAttribute& TXpgDOMAttributes::Add(const UString& AName, int64_t AValue) {
    return Add(AName, XpgIntToStr(AValue));
}
TXpgDOMAttribute& TXpgDOMAttributes::Add(const UString& AName, bool AValue) {
    return Add(AName, XpgBoolToStr(AValue));
}
TXpgDOMAttribute& TXpgDOMAttributes::Add(const UString& AName, double AValue) {
    return Add(AName, XpgFloatToStr(AValue));
}

// Linear scan with exact, case-sensitive comparison; the earliest attribute of that name wins.
TXpgDOMAttribute* TXpgDOMAttributes::Find(UStringView AName) const {
    for (const auto& a : FItems)
        if (a->FName == AName) return a.get();
    return nullptr;
}

UString TXpgDOMAttributes::FindValue(UStringView AName) const {
    return FindDef(AName, UString());
}

UString TXpgDOMAttributes::FindDef(UStringView AName, const UString& ADefault) const {
    const TXpgDOMAttribute* a = Find(AName);
    return a ? a->FValue : ADefault;
}

int32_t TXpgDOMAttributes::FindValueInt(UStringView AName) const {
    return FindValueIntDef(AName, 0);
}

int32_t TXpgDOMAttributes::FindValueIntDef(UStringView AName, int32_t ADefault) const {
    const TXpgDOMAttribute* a = Find(AName);
    // ADefault applies only when the attribute is missing; a present but non-numeric value gives
    // 0.
    return a ? XpgStrToIntDef(a->FValue, 0) : ADefault;
}

double TXpgDOMAttributes::FindValueFloat(UStringView AName) const {
    return FindValueFloatDef(AName, 0);
}

double TXpgDOMAttributes::FindValueFloatDef(UStringView AName, double ADefault) const {
    const TXpgDOMAttribute* a = Find(AName);
    // As with integers, a present attribute is always parsed, and the default covers only a
    // missing one.
    return a ? XpgStrToFloat(a->FValue) : ADefault;
}

bool TXpgDOMAttributes::FindValueBool(UStringView AName) const {
    const TXpgDOMAttribute* a = Find(AName);
    // Accepts "TRUE" or "1"; unlike FindValueBoolDef, "t" reads as false here.
    return a && (IsTrueText(a->FValue) || a->FValue == u"1");
}

bool TXpgDOMAttributes::FindValueBoolDef(UStringView AName, bool ADefault) const {
    const TXpgDOMAttribute* a = Find(AName);
    if (!a) return ADefault;
    // Lower-casing lets "T" or "FALSE" match; any other text, such as "yes", falls back to
    // ADefault.
    const UString v = AsciiLowerCase(a->FValue);
    if (v == u"true" || v == u"1" || v == u"t") return true;
    if (v == u"false" || v == u"0" || v == u"f") return false;
    return ADefault;
}

bool TXpgDOMAttributes::EqualValue(UStringView AName, UStringView AMatchPrefix, UStringView AValue) const {
    const TXpgDOMAttribute* a = Find(AName);
    if (!a) return false;
    // Walks the value item by item, splitting at single spaces; the empty items left by repeated
    // spaces are skipped. Example: value "x y", prefix "w:" and AValue "w:y" fail on "w:x" and
    // match on "w:y".
    UStringView rest = a->FValue;
    while (!rest.empty()) {
        const size_t space = rest.find(u' ');
        const UStringView item = rest.substr(0, space);
        if (!item.empty() && UString(AMatchPrefix) + UString(item) == AValue) return true;
        if (space == UStringView::npos) break;
        rest.remove_prefix(space + 1);
    }
    return false;
}

// Replaces the value of the first attribute with this name, or appends a new attribute when there
// is none.
void TXpgDOMAttributes::Update(const UString& AName, const UString& AValue) {
    if (TXpgDOMAttribute* a = Find(AName))
        a->FValue = AValue;
    else
        Add(AName, AValue);
}
void TXpgDOMAttributes::Update(const UString& AName, int64_t AValue) {
    Update(AName, XpgIntToStr(AValue));
}
void TXpgDOMAttributes::Update(const UString& AName, bool AValue) {
    Update(AName, XpgBoolToStr(AValue));
}

void TXpgDOMAttributes::Assign(const TXpgDOMAttributes& ASource) {
    // Without this guard, clearing FItems would also empty the source before it is copied.
    if (&ASource == this) return;
    FItems.clear();
    for (const auto& a : ASource.FItems)
        Add(a->FName, a->FValue);
}

// Appends to the existing attributes without clearing them. Example: a="x y" b=2 c= adds a with x
// y and b with 2, and skips c because its value is empty.
void TXpgDOMAttributes::Assign(UStringView AText) {
    size_t i = 0;
    while (i < AText.size()) {
        // Skips the run of spaces before each item.
        while (i < AText.size() && AText[i] == u' ')
            ++i;
        const size_t start = i;
        char16_t quote = 0;
        // Ends an item at the first space outside quotes; a quote opened by ' or " closes only on
        // the same character.
        for (; i < AText.size(); ++i) {
            const char16_t c = AText[i];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == u'"' || c == u'\'') {
                quote = c;
            } else if (c == u' ') {
                break;
            }
        }
        const UStringView item = AText.substr(start, i - start);
        const size_t eq = item.find(u'=');
        // An item with no '=' or with an empty name is dropped.
        if (eq == UStringView::npos || eq == 0) continue;
        UString value(item.substr(eq + 1));
        // Strips only a matching pair of outer quotes, so 'x" is kept as written.
        if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
            value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (value.empty()) continue;
        Add(UString(item.substr(0, eq)), value);
    }
}

UString TXpgDOMAttributes::AsText() const {
    UString out;
    for (const auto& a : FItems)
        out += a->FName + u"=\"" + a->FValue + u"\" ";
    return out;
}

std::unique_ptr<TXpgDOMAttributes> TXpgDOMAttributes::Clone() const {
    auto copy = std::make_unique<TXpgDOMAttributes>();
    for (const auto& a : FItems)
        copy->Add(a->FName, a->FValue, a->FId);
    return copy;
}

// ---- TXpgDOMNode ----

std::unique_ptr<TXpgDOMNode> TXpgDOMNode::CreateChild(TXpgDOMNode* AParent) const {
    // Virtual, so AddChild and Clone produce nodes of the subclass's own type.
    return std::make_unique<TXpgDOMNode>(AParent);
}

TXpgDOMNode& TXpgDOMNode::AddChild(const UString& AQName) {
    std::unique_ptr<TXpgDOMNode> node = CreateChild(this);
    node->FQName = AQName;
    FChilds.push_back(std::move(node));
    return *FChilds.back();
}

TXpgDOMNode& TXpgDOMNode::AddChild(const UString& AQName, const UString& AContent) {
    TXpgDOMNode& node = AddChild(AQName);
    node.FContent = AContent;
    return node;
}
TXpgDOMNode& TXpgDOMNode::AddChild(const UString& AQName, bool AContent) {
    return AddChild(AQName, UString(AContent ? u"true" : u"false"));
}
TXpgDOMNode& TXpgDOMNode::AddChild(const UString& AQName, double AContent) {
    return AddChild(AQName, XpgFloatToStr(AContent));
}

TXpgDOMAttribute& TXpgDOMNode::AddAttribute(const UString& AQName, const UString& AValue) {
    return FAttributes.Add(AQName, AValue);
}
TXpgDOMAttribute& TXpgDOMNode::AddAttribute(const UString& AQName, int64_t AValue) {
    return FAttributes.Add(AQName, AValue);
}
TXpgDOMAttribute& TXpgDOMNode::AddAttribute(const UString& AQName, bool AValue) {
    return FAttributes.Add(AQName, AValue);
}
TXpgDOMAttribute& TXpgDOMNode::AddAttribute(const UString& AQName, double AValue) {
    return FAttributes.Add(AQName, AValue);
}

TXpgDOMNode& TXpgDOMNode::AddOrGetChild(const UString& AQName) {
    // Find treats the name as a path and returns the first match; AddChild is called only when
    // nothing matches.
    TXpgDOMNode* node = Find(AQName);
    return node ? *node : AddChild(AQName);
}

TXpgDOMAttribute& TXpgDOMNode::CheckAttribute(const UString& AName, const UString& ADefaultValue) {
    TXpgDOMAttribute* a = FAttributes.Find(AName);
    // Returns the existing attribute unchanged; ADefaultValue is used only when the attribute is
    // created.
    return a ? *a : FAttributes.Add(AName, ADefaultValue);
}

TXpgDOMNode* TXpgDOMNode::FirstChildNamed(UStringView AName) const {
    for (const auto& child : FChilds)
        if (child->FQName == AName) return child.get();
    return nullptr;
}

// Example: for "a/b", the first child named a is found, then its first child named b. A missing
// step leaves node null and ends the loop.
TXpgDOMNode* TXpgDOMNode::Find(UStringView APathName, bool ARequired) const {
    const TXpgDOMNode* node = this;
    UStringView rest = APathName;
    while (node) {
        const size_t slash = rest.find(u'/');
        node = node->FirstChildNamed(rest.substr(0, slash));
        if (slash == UStringView::npos) break;
        rest.remove_prefix(slash + 1);
    }
    if (!node && ARequired)
        throw Exception(u"XML error: Can not find expected node \"" + UString(APathName) + u"\"");
    return const_cast<TXpgDOMNode*>(node);
}

bool TXpgDOMNode::Find(UStringView APathName, TXpgDOMNode*& ANode) const {
    ANode = Find(APathName, false);
    return ANode != nullptr;
}

// The order of ANames sets the priority, not the order of the children. Example: with names {x, y}
// and children y then x, the result is 0 and ANode is the x child.
int TXpgDOMNode::Find(const std::vector<UString>& ANames, TXpgDOMNode*& ANode, bool ARequired) const {
    for (size_t i = 0; i < ANames.size(); ++i) {
        if (TXpgDOMNode* node = FirstChildNamed(ANames[i])) {
            ANode = node;
            return static_cast<int>(i);
        }
    }
    ANode = nullptr;
    if (ARequired) throw Exception("Can not find expected node");
    return -1;
}

// Widens at every step: for "a/b" with two a children, the result holds all b children of both, in
// document order. The walk stops early once a level is empty.
TXpgDOMNodeList TXpgDOMNode::FindAll(UStringView APathName) const {
    TXpgDOMNodeList level{const_cast<TXpgDOMNode*>(this)};
    UStringView rest = APathName;
    for (;;) {
        const size_t slash = rest.find(u'/');
        const UStringView name = rest.substr(0, slash);
        TXpgDOMNodeList next;
        for (TXpgDOMNode* node : level)
            for (const auto& child : node->FChilds)
                if (child->FQName == name) next.push_back(child.get());
        level = std::move(next);
        if (slash == UStringView::npos || level.empty()) break;
        rest.remove_prefix(slash + 1);
    }
    return level;
}

TXpgDOMNode* TXpgDOMNode::FindChildWithAttrValue(UStringView AAttribute, UStringView AValue) const {
    for (const auto& child : FChilds) {
        const TXpgDOMAttribute* a = child->FAttributes.Find(AAttribute);
        if (a && a->FValue == AValue) return child.get();
    }
    return nullptr;
}

// A missing node and an empty content both give an empty string.
UString TXpgDOMNode::GetContent(UStringView AName) const {
    const TXpgDOMNode* node = Find(AName);
    return node ? node->FContent : UString();
}

int32_t TXpgDOMNode::AsInteger() const {
    return XpgStrToIntDef(FContent, 0);
}
double TXpgDOMNode::AsFloat() const {
    return XpgStrToFloat(FContent);
}
bool TXpgDOMNode::AsBoolean() const {
    return IsTrueText(FContent);
}

TXpgDateTime TXpgDOMNode::AsDateTime() const {
    TXpgDateTime value = 0;
    // Content that does not parse as an ISO date-time gives 0.
    return XpgTryISOStrToDateTime(FContent, value) ? value : 0;
}

void TXpgDOMNode::SetAsInteger(int64_t AValue) {
    FContent = XpgIntToStr(AValue);
}
void TXpgDOMNode::SetAsFloat(double AValue) {
    FContent = XpgFloatToStr(AValue);
}
void TXpgDOMNode::SetAsBoolean(bool AValue) {
    FContent = XpgBoolToStr(AValue);
}
void TXpgDOMNode::SetAsDateTime(TXpgDateTime AValue) {
    FContent = XpgDateTimeToISOStr(AValue);
}

// Compares child pointers one by one; a root or a node not held by its FParent gives -1.
int TXpgDOMNode::FindIndex() const {
    if (!FParent) return -1;
    for (size_t i = 0; i < FParent->FChilds.size(); ++i)
        if (FParent->FChilds[i].get() == this) return static_cast<int>(i);
    return -1;
}

TXpgDOMNode* TXpgDOMNode::NextSibling() const {
    const int i = FindIndex();
    // FindIndex returns i >= 0 only when FParent is set, so FParent is never dereferenced when
    // null.
    return (i >= 0 && i + 1 < FParent->Count()) ? FParent->GetItems(i + 1) : nullptr;
}

TXpgDOMNode* TXpgDOMNode::PrevSibling() const {
    const int i = FindIndex();
    return i > 0 ? FParent->GetItems(i - 1) : nullptr;
}

void TXpgDOMNode::Insert(std::unique_ptr<TXpgDOMNode> ANode) {
    // ANode must not be null; it goes to the end of the child list.
    ANode->FParent = this;
    FChilds.push_back(std::move(ANode));
}

void TXpgDOMNode::Delete(int AIndex) {
    Detach(AIndex);
}

std::unique_ptr<TXpgDOMNode> TXpgDOMNode::Detach(int AIndex) {
    // at() throws std::out_of_range before anything changes; a negative index converts to a huge
    // size_t and throws as well.
    std::unique_ptr<TXpgDOMNode> node = std::move(FChilds.at(static_cast<size_t>(AIndex)));
    FChilds.erase(FChilds.begin() + AIndex);
    node->FParent = nullptr;
    return node;
}

int TXpgDOMNode::DeleteChildAll(UStringView AName) {
    const size_t before = FChilds.size();
    // The removed subtrees are destroyed here; the return value is how many were removed.
    std::erase_if(FChilds, [&](const auto& child) { return child->FQName == AName; });
    return static_cast<int>(before - FChilds.size());
}

bool TXpgDOMNode::DeleteChildFirst(UStringView AName) {
    for (size_t i = 0; i < FChilds.size(); ++i) {
        if (FChilds[i]->FQName == AName) {
            FChilds.erase(FChilds.begin() + static_cast<ptrdiff_t>(i));
            return true;
        }
    }
    return false;
}

bool TXpgDOMNode::DeleteChildFirst(const std::vector<UString>& ANames) {
    bool any = false;
    for (const UString& name : ANames)
        any = DeleteChildFirst(name) || any;
    return any;
}

std::unique_ptr<TXpgDOMNode> TXpgDOMNode::Clone() const {
    // CreateChild keeps the subclass type. Attribute ids are reset to 0 by Assign, and every
    // copied child is re-parented to the copy.
    std::unique_ptr<TXpgDOMNode> copy = CreateChild(FParent);
    copy->FQName = FQName;
    copy->FContent = FContent;
    copy->FAttributes.Assign(FAttributes);
    for (const auto& child : FChilds) {
        std::unique_ptr<TXpgDOMNode> c = child->Clone();
        c->FParent = copy.get();
        copy->FChilds.push_back(std::move(c));
    }
    return copy;
}

// ---- TXpgSimpleDOM ----

TXpgSimpleDOM::TXpgSimpleDOM() {
    FRoot = CreateRootNode();
    // The document element becomes a child of this root, which SaveToString and Empty rely on.
    FRoot->FQName = u"__ROOT__";
    SetDecodeEnteties(false);
}

TXpgSimpleDOM::~TXpgSimpleDOM() = default;

std::unique_ptr<TXpgDOMNode> TXpgSimpleDOM::CreateRootNode() {
    return std::make_unique<TXpgDOMNode>(nullptr);
}

void TXpgSimpleDOM::Clear() {
    TXpgReadXML::Clear();
    FStack.clear();
    // A budget shared through SetBudget is not reset here; only the DOM's own budget is.
    FRoot->Clear();
    fNodeCount = 0;
    FOwnBudget.Reset();
}

// Every load starts from an empty tree with the root open, and leaves the stack empty even when the
// scan raises (the tree keeps what was built before the failure).
template <class Load> void TXpgSimpleDOM::LoadInto(Load ALoad) {
    Clear();
    // Gives the first BeginTag a parent; BeginTag ignores events when the stack is empty.
    FStack.push_back(FRoot.get());
    try {
        ALoad();
    } catch (...) {
        FStack.clear();
        throw;
    }
    FStack.clear();
}

void TXpgSimpleDOM::LoadFromStream(TXpgStream& AStream) {
    LoadInto([&] { TXpgReadXML::LoadFromStream(AStream); });
}

void TXpgSimpleDOM::LoadFromStreamHtml(TXpgStream& AStream) {
    LoadInto([&] { TXpgReadXML::LoadFromStreamHtml(AStream); });
}

void TXpgSimpleDOM::LoadFromBytes(std::string_view ABytes) {
    LoadInto([&] { TXpgReadXML::LoadFromBytes(ABytes); });
}

void TXpgSimpleDOM::LoadFromBytesHtml(std::string_view ABytes) {
    LoadInto([&] { TXpgReadXML::LoadFromBytesHtml(ABytes); });
}

void TXpgSimpleDOM::LoadFromBuffer(TXpgBuffer ABytes) {
    LoadInto([&] { TXpgReadXML::LoadFromBuffer(std::move(ABytes)); });
}

void TXpgSimpleDOM::LoadFromBufferHtml(TXpgBuffer ABytes) {
    LoadInto([&] { TXpgReadXML::LoadFromBufferHtml(std::move(ABytes)); });
}

void TXpgSimpleDOM::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}

void TXpgSimpleDOM::LoadFromString(const UString& AStr) {
    // The text is re-encoded to UTF-8 and scanned through the stream path.
    TXpgMemoryStream stream(ToUtf8(AStr));
    LoadFromStream(stream);
}

// Example: the bytes <a/> followed by a 0 give n = 4. A tab or any byte of 127 or above also stops
// the scan.
size_t TXpgSimpleDOM::LoadFromBuffer(const char* ABuf, size_t AMaxSize) {
    size_t n = 0;
    while (n < AMaxSize) {
        const auto b = static_cast<uint8_t>(ABuf[n]);
        if (!(b == '\n' || b == '\r' || (b >= 32 && b <= 126))) break;
        ++n;
    }
    LoadFromString(XpgLatin1ToString(std::string_view(ABuf, n)));
    return n;
}

UString TXpgSimpleDOM::SaveToString() const {
    // The declaration ends with a lone CR; with an empty root, only the declaration is returned.
    UString out = u"<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r";
    if (FRoot->Count() > 0) WriteNode(*FRoot->GetItems(0), out);
    return out;
}

void TXpgSimpleDOM::BeginTag() {
    if (FStack.empty()) return;
    // Counting and paying come before the node is built, so a limit or budget failure leaves no
    // partial node.
    CountNode();
    const UString qname = QName();
    BeforeAddNode(qname);
    TXpgDOMNode& node = FStack.back()->AddChild(qname);
    // The text is trimmed unless the scanner reports that spaces are preserved.
    if (HasText()) node.FContent = PreserveSpaces() ? Text() : XpgTrim(Text());
    AddAttributes(node);
    // The new node becomes the parent of later tags until its EndTag.
    FStack.push_back(&node);
}

void TXpgSimpleDOM::AddAttributes(TXpgDOMNode& ANode) {
    TXpgXMLAttributeList& attributes = AttrList();
    for (int i = 0; i < attributes.Count(); ++i) {
        UString value = attributes.GetValues(i);
        // White space in each value is collapsed before it is stored.
        XpgCollapseWhiteSpace(value);
        const UString& name = attributes.GetAttributes(i);
        ANode.FAttributes.Add(name, value, GetAttributeId(name));
    }
}

void TXpgSimpleDOM::CountNode() {
    // The count is incremented before the comparison, so node 1000001 raises the error.
    if (++fNodeCount > kMaxNodes) [[unlikely]]
        throw Exception(NodeLimitMessage());
    uint64_t bytes = QNameBytes().size() + (HasText() ? TextBytes().size() : 0);
    TXpgXMLAttributeList& attributes = AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        bytes += attributes.NameBytes(i).size() + attributes.ValueBytes(i).size();
    // Example: a node with a 3-byte name, no text and one attribute with a 2-byte name and a
    // 4-byte value gives bytes = 9, so it spends kNodeCost + kAttributeCost + 18.
    FBudget->Spend(kNodeCost + kAttributeCost * uint64_t(attributes.Count()) + 2 * bytes);
}

std::string TXpgSimpleDOM::NodeLimitMessage() const {
    return "XML error: more than " + std::to_string(kMaxNodes) + " elements";
}

void TXpgSimpleDOM::EndTag() {
    // The root is never popped, so stray end tags leave the root as the parent of later nodes.
    if (FStack.size() > 1) FStack.pop_back();
}
