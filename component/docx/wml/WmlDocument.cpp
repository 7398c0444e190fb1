/*
 * Binds the elements of a text-carrying WordprocessingML part to a tree of objects. The reader
 * hands each top-level element to T__ROOT__. The root sends a document, header or footer to its
 * one TCT_Document, and sends each note or comment to a list that is made at the first entry.
 * TCT_Document makes its body on first need and passes every child other than w:body to that body.
 * Notes and comments do the same with a body of their own. TDocxDocument owns the root and the
 * reader built over it, and its three Load methods only forward to that reader.
 */
#include "component/docx/wml/WmlDocument.h"

#include "component/docx/xml/binding/XpgReader.h"

using namespace xpg;

const TClass& TCT_Body::Table() const {
    // A w:sectPr child fills the single FSectPr; every other child is offered to the
    // FBlockContents group, one item per child.
    static constexpr TChild children[] = {One<&TCT_Body::FSectPr>("sectPr")};
    static constexpr THandleFn groups[] = {PerChildItem<&TCT_Body::FBlockContents>()};
    static constexpr TClass table{.Children = children, .Groups = groups};
    return table;
}

TCT_Body& TCT_Document::Body() {
    // The body is made with the default kArenaPerItem, so each block has its own hold. A top
    // element with no children leaves FBody null, and TDocxDocument::Body() then returns null.
    if (!FBody) FBody = Make<TCT_Body>(FOwner);
    return *FBody;
}

TXPGBase* TCT_Document::HandleElement(TXPGReader& AReader) {
    // For w:body the body itself handles the children; any other child goes straight to the body,
    // which also creates it.
    if (AReader.Name() == "body") return MarkRead(this, &Body());
    // w:hdr and w:ftr hold their blocks directly.
    return MarkRead(this, Body().HandleElement(AReader));
}

namespace {

// The platform's integer reading: a sign, and "$" or "0x" for hexadecimal, are allowed; an id that is no
// number ("12a") is -1.
template <auto M> void AssignNoteId(TXPGBase& ASelf, TXpgXMLAttributeList& AAttributes, int AIndex) {
    // An id that does not parse becomes -1, also for a comment, whose field otherwise starts at 0.
    int32_t value = 0;
    Field<M>(ASelf) = XpgTryStrToInt(AAttributes.GetValues(AIndex), value) ? value : -1;
}

template <class T> TXPGBase* HandleInBody(T& ANote, TXPGReader& AReader) {
    // Made at the note's first child with kArenaOfOwner, so the blocks live in the note's hold; a
    // childless note keeps FBody null.
    if (!ANote.FBody) ANote.FBody = Make<TCT_Body>(ANote.FOwner, kArenaOfOwner);
    return MarkRead(&ANote, ANote.FBody->HandleElement(AReader));
}

template <class L> TXPGBase* AddTo(std::unique_ptr<L>& AList, TXPGDocBase* AOwner) {
    // The list appears at the first note, with kArenaPerItem giving each note its own hold; the
    // new item handles that note's element.
    if (!AList) AList = Make<L>(AOwner, kArenaPerItem);
    return AList->Add();
}

} // namespace

TXPGBase* TCT_Footnote::HandleElement(TXPGReader& AReader) {
    return HandleInBody(*this, AReader);
}

const TClass& TCT_Footnote::Table() const {
    static constexpr TAttr attrs[] = {AttrFn("id", &AssignNoteId<&TCT_Footnote::FId>),
                                      Attr<&TCT_Footnote::FType>("type")};
    // EverySilent: all attributes are looked at, and unknown ones are dropped without a report.
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::EverySilent};
    return table;
}

TXPGBase* TCT_Comment::HandleElement(TXPGReader& AReader) {
    return HandleInBody(*this, AReader);
}

const TClass& TCT_Comment::Table() const {
    static constexpr TAttr attrs[] = {AttrFn("id", &AssignNoteId<&TCT_Comment::FId>),
                                      Attr<&TCT_Comment::FAuthor>("author"),
                                      Attr<&TCT_Comment::FInitials>("initials")};
    static constexpr TClass table{.Attributes = attrs, .AttrMode = TAttrMode::EverySilent};
    return table;
}

// The document is made here, so Document() is non-null from construction on, while Body() can
// still be null.
T__ROOT__::T__ROOT__(TXPGDocBase* AOwner) : TXPGBase(AOwner), FDocument(Make<TCT_Document>(AOwner)) {}

TXPGBase* T__ROOT__::HandleElement(TXPGReader& AReader) {
    // Namespace declarations and compatibility attributes are kept, never reported.
    FRootAttributes.AddAttributes(AReader.AttrList());
    const std::string_view name = AReader.Name();
    // Footnotes and endnotes are the same type but go to separate lists.
    if (name == "footnote") return MarkRead(this, AddTo(FFootnotes, FOwner));
    if (name == "comment") return MarkRead(this, AddTo(FComments, FOwner));
    if (name == "endnote") return MarkRead(this, AddTo(FEndnotes, FOwner));
    // A document, header and footer all fill the same single TCT_Document.
    if (name == "document" || name == "hdr" || name == "ftr") return MarkRead(this, FDocument.get());
    // Also "footnotes", "endnotes" and "comments": their notes then reach the root.
    FOwner->ReportUnknownElement(name);
    // Returning the root keeps it as handler for the unknown element's children.
    return this;
}

TDocxDocument::TDocxDocument()
    : FRoot(xpg::Make<T__ROOT__>(this)), FReader(std::make_unique<TXPGReader>(*this, FRoot.get())) {}

TDocxDocument::~TDocxDocument() = default;

void TDocxDocument::LoadFromStream(TXpgStream& AStream) {
    FReader->LoadFromStream(AStream);
}

void TDocxDocument::LoadFromBytes(std::string_view ABytes) {
    FReader->LoadFromBytes(ABytes);
}

void TDocxDocument::LoadFromBuffer(TXpgBuffer ABytes) {
    FReader->LoadFromBuffer(std::move(ABytes));
}
