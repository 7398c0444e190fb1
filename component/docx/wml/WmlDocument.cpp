#include "component/docx/wml/WmlDocument.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

const TClass& TCT_Body::Table() const {
    static constexpr TChild children[] = {One<&TCT_Body::FSectPr>("sectPr")};
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_Body::FBlockContents>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

TCT_Body& TCT_Document::Body() {
    if (!FBody) FBody = std::make_unique<TCT_Body>(FOwner);
    return *FBody;
}

TXPGBase* TCT_Document::HandleElement(TXPGReader& AReader) {
    if (AReader.Name() == "body") return MarkRead(this, &Body());
    // w:hdr and w:ftr hold their blocks directly.
    return MarkRead(this, Body().HandleElement(AReader));
}

T__ROOT__::T__ROOT__(TXPGDocBase* AOwner)
    : TXPGBase(AOwner), FDocument(std::make_unique<TCT_Document>(AOwner)) {}

TXPGBase* T__ROOT__::HandleElement(TXPGReader& AReader) {
    // Namespace declarations and compatibility attributes are kept, never reported.
    TXpgXMLAttributeList& attributes = AReader.AttrList();
    for (int i = 0; i < attributes.Count(); ++i)
        FRootAttributes.Add(attributes.AsXmlText2(i));
    const std::string_view name = AReader.Name();
    if (name == "document" || name == "hdr" || name == "ftr") return MarkRead(this, FDocument.get());
    FOwner->ReportUnknownElement(name);
    return this;
}

TDocxDocument::TDocxDocument()
    : FRoot(std::make_unique<T__ROOT__>(this)), FReader(std::make_unique<TXPGReader>(Errors(), FRoot.get())) {
}

TDocxDocument::~TDocxDocument() = default;

void TDocxDocument::LoadFromStream(TXpgStream& AStream) {
    FReader->LoadFromStream(AStream);
}

void TDocxDocument::LoadFromBytes(std::string_view ABytes) {
    FReader->LoadFromBytes(ABytes);
}
