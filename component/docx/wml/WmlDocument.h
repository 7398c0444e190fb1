// The binding document of every text-carrying WordprocessingML part (main document, header, footer,
// footnotes, endnotes, comments).
//
// Loading: TDocxDocument doc; doc.LoadFromBytes(partBytes) (or LoadFromStream); scanner errors raise
// an Exception; unknown elements and attributes go to doc.Errors() (attach a handler with
// Errors().SetOnError). Walking: doc.Body() is the body (null when the part had none), its
// FBlockContents the blocks in document order (see WmlBlocks.h, WmlContent.h).
#pragma once

#include <memory>
#include <string_view>

#include "component/docx/wml/WmlBlocks.h"
#include "component/docx/xml/XpgStream.h"

class TXPGReader;

// w:body, the content of w:hdr and w:ftr, and the blocks of a note or comment. In a part's body every
// block has its hold on the arena, so a walker can free the blocks it has converted (TXpgList::Release);
// the body of a note or comment (ABlocks kArenaOfOwner) lives in its note's hold, which the part's list of
// notes gives back the same way: a note costs no arena of its own.
class TCT_Body final : public TXpgTableObject {
public:
    explicit TCT_Body(TXPGDocBase* AOwner, xpg::TArenaMode ABlocks = xpg::kArenaPerItem)
        : TXpgTableObject(AOwner), FBlockContents(AOwner, ABlocks) {}
    TCT_BlockContents FBlockContents;
    std::unique_ptr<TCT_SectPr> FSectPr;
    const xpg::TClass& Table() const override;
};

// w:document, w:hdr or w:ftr: a child other than w:body is read as a child of the body.
class TCT_Document final : public TXPGBase {
public:
    using TXPGBase::TXPGBase;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    std::unique_ptr<TCT_Body> FBody;

private:
    TCT_Body& Body();
};

// w:footnote and w:endnote of a notes part: the note's blocks in a body of its own (null until the
// first child). Unknown attributes are ignored silently. Each note has its hold on the arena of the
// part's list of notes, as a block of a body has (TXpgList::Release gives it back).
class TCT_Footnote final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    int32_t FId = -1;
    TST_FootnoteType FType = TST_FootnoteType::stftNormal;
    std::unique_ptr<TCT_Body> FBody;
};
using TCT_Footnotes = TXpgList<TCT_Footnote>;

// w:comment of the comments part.
class TCT_Comment final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    const xpg::TClass& Table() const override;
    int32_t FId = 0;
    TXpgText FAuthor;
    TXpgText FInitials;
    std::unique_ptr<TCT_Body> FBody;
};
using TCT_Comments = TXpgList<TCT_Comment>;

// The root pseudo-element: keeps the attributes of every element it handles and takes the part's top
// element (a document, header or footer), or each note or comment of a notes or comments part.
class T__ROOT__ final : public TXPGBase {
public:
    explicit T__ROOT__(TXPGDocBase* AOwner);
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    TStringXpgList FRootAttributes;
    std::unique_ptr<TCT_Document> FDocument;
    std::unique_ptr<TCT_Footnotes> FFootnotes; // made at the first note
    std::unique_ptr<TCT_Footnotes> FEndnotes;
    std::unique_ptr<TCT_Comments> FComments;
};

class TDocxDocument final : public TXPGDocBase {
public:
    TDocxDocument();
    ~TDocxDocument() override;

    void LoadFromStream(TXpgStream& AStream);
    void LoadFromBytes(std::string_view ABytes);
    // Scans the part's bytes in place and keeps them: the tree's texts point into them.
    void LoadFromBuffer(TXpgBuffer ABytes);

    T__ROOT__* Root() const { return FRoot.get(); }
    TCT_Document* Document() const { return FRoot->FDocument.get(); }
    TCT_Body* Body() const { return Document() ? Document()->FBody.get() : nullptr; }
    // Null unless the part held notes or comments.
    TCT_Footnotes* Footnotes() const { return FRoot->FFootnotes.get(); }
    TCT_Footnotes* Endnotes() const { return FRoot->FEndnotes.get(); }
    TCT_Comments* Comments() const { return FRoot->FComments.get(); }

private:
    std::unique_ptr<T__ROOT__> FRoot;
    std::unique_ptr<TXPGReader> FReader;
};
