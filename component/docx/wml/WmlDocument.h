// The binding document of every text-carrying WordprocessingML part (main document, header, footer).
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

// w:body, and the content of w:hdr and w:ftr.
class TCT_Body final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TCT_BlockContents FBlockContents{FOwner};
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

// The root pseudo-element: keeps the attributes of every element it handles and takes the part's top
// element.
class T__ROOT__ final : public TXPGBase {
public:
    explicit T__ROOT__(TXPGDocBase* AOwner);
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    TStringXpgList FRootAttributes;
    std::unique_ptr<TCT_Document> FDocument;
};

class TDocxDocument final : public TXPGDocBase {
public:
    TDocxDocument();
    ~TDocxDocument() override;

    void LoadFromStream(TXpgStream& AStream);
    void LoadFromBytes(std::string_view ABytes);

    T__ROOT__* Root() const { return FRoot.get(); }
    TCT_Document* Document() const { return FRoot->FDocument.get(); }
    TCT_Body* Body() const { return Document() ? Document()->FBody.get() : nullptr; }

private:
    std::unique_ptr<T__ROOT__> FRoot;
    std::unique_ptr<TXPGReader> FReader;
};
