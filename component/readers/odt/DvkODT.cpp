#include "component/readers/odt/DvkODT.h"

#include <string>

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/zip/PkgZipArchive.h"
#include "component/readers/odt/OdtTrailingText.h"

namespace {

constexpr UStringView kContent = u"content.xml";
constexpr UStringView kManifest = u"META-INF/manifest.xml";

// The name without its prefix: the manifest's namespace may be bound to any prefix.
UStringView LocalName(UStringView AQName) {
    const size_t colon = AQName.rfind(u':');
    return colon == UStringView::npos ? AQName : AQName.substr(colon + 1);
}

const TXpgDOMNode* ChildNamed(const TXpgDOMNode& AParent, UStringView ALocalName) {
    for (const auto& child : AParent.FChilds)
        if (LocalName(child->FQName) == ALocalName) return child.get();
    return nullptr;
}

// The manifest entry of content.xml carries encryption data when a password encrypts it. A damaged
// manifest fails no load: what was read of it is looked at, and content.xml speaks for itself.
bool ContentIsEncrypted(std::string_view AManifest) {
    TXpgSimpleDOM manifest;
    try {
        manifest.LoadFromBytes(AManifest);
    } catch (const Exception&) {
        // the tree keeps the entries before the damage
    }
    const TXpgDOMNode* root = ChildNamed(manifest.Root(), u"manifest");
    if (!root) return false;
    for (const auto& entry : root->FChilds) {
        if (LocalName(entry->FQName) != u"file-entry") continue;
        for (const auto& attribute : entry->FAttributes.FItems)
            if (LocalName(attribute->FName) == u"full-path" &&
                SameIgnoringAsciiCase(UStringView(attribute->FValue), kContent))
                return ChildNamed(*entry, u"encryption-data") != nullptr;
    }
    return false;
}

template <class TStyle> void AddStyle(TDvkValues<TStyle>& AValues, const TXpgDOMNode& AElement) {
    auto style = std::make_unique<TStyle>();
    style->Assign(AElement);
    AValues.Add(std::move(style));
}

} // namespace

TDvkODT::TDvkODT() : FDOM(std::make_unique<TXpgSimpleDOM>()) {
    // Text as written: "a <span>b</span>" keeps its space, and "&amp;" reads "&".
    FDOM->SetPreserveSpaces(true);
    FDOM->SetDecodeEnteties(true);
    FDOM->SetBudget(&FBudget);
}

TDvkODT::~TDvkODT() = default;

void TDvkODT::OpenRead(TXpgStream& AStream) {
    FZIP.reset();
    FBudget.Reset();
    FZIP = std::make_unique<TPkgZipArchiveIntfStd>();
    FZIP->SetBudget(&FBudget);
    FZIP->LoadFromStream(AStream);
}

void TDvkODT::ReadContent() {
    if (!FZIP || FZIP->Find(UString(kContent)) < 0)
        throw Exception(std::string_view("Can not open file. content.xml is missing"));
    if (FZIP->Find(UString(kManifest)) >= 0 &&
        ContentIsEncrypted(FZIP->ReadStream(UString(kManifest))->Bytes()))
        throw Exception(zip::kPasswordProtectedMessage);
    FText = nullptr;
    FParaStyles.Clear();
    FTextStyles.Clear();
    TXpgBuffer marked = MarkTrailingText(FZIP->ReadStream(UString(kContent))->Bytes(), FBudget);
    FZIP.reset(); // nothing else of the package is read: its bytes go before the tree is built
    FDOM->LoadFromBuffer(std::move(marked));
    const TXpgDOMNode& root = FDOM->Root();
    if (const TXpgDOMNode* styles = root.Find(u"office:document-content/office:automatic-styles"))
        ReadAutomaticStyles(*styles);
    FText = root.Find(u"office:document-content/office:body/office:text");
}

void TDvkODT::ReadAutomaticStyles(const TXpgDOMNode& AStyles) {
    for (const auto& child : AStyles.FChilds) {
        const UString family = child->FAttributes.FindValue(u"style:family");
        if (family == u"paragraph") AddStyle(FParaStyles, *child);
        if (family == u"text") AddStyle(FTextStyles, *child);
    }
}
