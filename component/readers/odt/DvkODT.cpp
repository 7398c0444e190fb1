#include "component/readers/odt/DvkODT.h"

#include <string>

#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/docx/xml/XpgStream.h"
#include "component/docx/xml/zip/PkgZipArchive.h"
#include "component/readers/odt/OdtManifest.h"
#include "component/readers/odt/OdtTrailingText.h"

namespace {

constexpr UStringView kContent = u"content.xml";

// What a password leaves of content.xml holds no markup: refused in words, whatever the manifest says
// (it may be damaged), never read as a document with nothing in it. XML holds no NUL byte, and what it
// holds starts with markup, after a byte-order mark and white space (an empty part is an empty document).
void CheckHoldsXml(std::string_view AContent) {
    const std::string_view xml = AContent.starts_with("\xEF\xBB\xBF") ? AContent.substr(3) : AContent;
    const size_t first = xml.find_first_not_of(" \t\r\n");
    if ((first != std::string_view::npos && xml[first] != '<') || xml.find('\0') != std::string_view::npos)
        throw Exception(
            std::string_view("Can not open file. content.xml holds no XML: the document is damaged "
                             "or password-protected (encrypted)."));
}

// content.xml with its trailing text marked; the inflated bytes go once they are marked.
TXpgBuffer MarkedContent(TPkgZipArchiveIntf& AZip, TLoadBudget& ABudget) {
    const std::unique_ptr<TXpgMemoryStream> content = AZip.ReadStream(UString(kContent));
    CheckHoldsXml(content->Bytes());
    return MarkTrailingText(content->Bytes(), ABudget);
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
    if (OdtContentIsEncrypted(*FZIP)) throw Exception(zip::kPasswordProtectedMessage);
    FText = nullptr;
    FParaStyles.Clear();
    FTextStyles.Clear();
    TXpgBuffer marked = MarkedContent(*FZIP, FBudget);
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
