// The styles part: document defaults, latent styles and every style with its properties.
//
// Loading: TDocxStyles styles; styles.LoadFromBytes(partBytes); styles.Styles() is the w:styles
// object (null when the part had none): FDocDefaults, FLatentStyles, FStyleXpgList.
#pragma once

#include <memory>
#include <string_view>

#include "component/docx/wml/WmlParaProps.h"
#include "component/docx/wml/WmlTableProps.h"
#include "component/docx/xml/XpgStream.h"

class TXPGReader;

// Holds the run properties given as document defaults; FRPr is an owned pointer that starts null,
// so code reading it must check it before use.
class TCT_RPrDefault final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_RPr> FRPr;
    const xpg::TClass& Table() const override;
};

// Same shape as TCT_RPrDefault, for a paragraph property block.
class TCT_PPrDefault final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_PPr> FPPr;
    const xpg::TClass& Table() const override;
};

// Groups both default blocks; either pointer may be null, so resolving a default takes two null
// checks, one here and one inside the wrapper.
class TCT_DocDefaults final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_RPrDefault> FRPrDefault;
    std::unique_ptr<TCT_PPrDefault> FPPrDefault;
    const xpg::TClass& Table() const override;
};

// One latent-style exception; its attributes start at stooUnset or kXpgUnsetInt, so a value that
// was never given stays distinct from an explicit off or zero.
class TCT_LsdException final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // FName is a TXpgText; after LoadFromBuffer it points into the bytes that TDocxStyles keeps,
    // so it must not be used after that object is destroyed.
    TXpgText FName;
    TST_OnOff FLocked = TST_OnOff::stooUnset;
    int32_t FUiPriority = kXpgUnsetInt;
    TST_OnOff FSemiHidden = TST_OnOff::stooUnset;
    TST_OnOff FUnhideWhenUsed = TST_OnOff::stooUnset;
    TST_OnOff FQFormat = TST_OnOff::stooUnset;
    const xpg::TClass& Table() const override;
};
using TCT_LsdExceptionXpgList = TXpgList<TCT_LsdException>;

// The Def* attribute fields pair with the same-named fields of TCT_LsdException, which each entry
// of the owned, possibly null FLsdExceptionXpgList may give per style.
class TCT_LatentStyles final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_OnOff FDefLockedState = TST_OnOff::stooUnset;
    int32_t FDefUIPriority = kXpgUnsetInt;
    TST_OnOff FDefSemiHidden = TST_OnOff::stooUnset;
    TST_OnOff FDefUnhideWhenUsed = TST_OnOff::stooUnset;
    TST_OnOff FDefQFormat = TST_OnOff::stooUnset;
    // FCount is kept as read, an int32_t starting at kXpgUnsetInt; nothing in this header ties it
    // to the length of FLsdExceptionXpgList.
    int32_t FCount = kXpgUnsetInt;
    std::unique_ptr<TCT_LsdExceptionXpgList> FLsdExceptionXpgList;
    const xpg::TClass& Table() const override;
};

// A table-style condition (first row, banded columns, ...).
class TCT_TblStylePr final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // FType picks the condition these blocks belong to and starts at sttsotUnset; each of the five
    // property blocks is optional and owned.
    TST_TblStyleOverrideType FType = TST_TblStyleOverrideType::sttsotUnset;
    std::unique_ptr<TCT_PPr> FPPr;
    std::unique_ptr<TCT_RPr> FRPr;
    std::unique_ptr<TCT_TblPrBase> FTblPr;
    std::unique_ptr<TCT_TrPr> FTrPr;
    std::unique_ptr<TCT_TcPr> FTcPr;
    const xpg::TClass& Table() const override;
};
using TCT_TblStylePrXpgList = TXpgList<TCT_TblStylePr>;

class TCT_Style final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // The first four fields are attributes held by value; every member from FName on is a child
    // element held as an owned pointer that starts null. FStyleId is a TXpgText and, like FName
    // above, lives only as long as the owning TDocxStyles.
    TST_StyleType FType = TST_StyleType::ststUnset;
    TXpgText FStyleId;
    TST_OnOff FDefault = TST_OnOff::stooUnset;
    TST_OnOff FCustomStyle = TST_OnOff::stooUnset;
    std::unique_ptr<TCT_String> FName;
    std::unique_ptr<TCT_String> FAliases;
    std::unique_ptr<TCT_String> FBasedOn;
    std::unique_ptr<TCT_String> FNext;
    std::unique_ptr<TCT_String> FLink;
    std::unique_ptr<TCT_OnOff> FAutoRedefine;
    std::unique_ptr<TCT_OnOff> FHidden;
    std::unique_ptr<TCT_DecimalNumber> FUiPriority;
    std::unique_ptr<TCT_OnOff> FSemiHidden;
    std::unique_ptr<TCT_OnOff> FUnhideWhenUsed;
    std::unique_ptr<TCT_OnOff> FQFormat;
    std::unique_ptr<TCT_OnOff> FLocked;
    std::unique_ptr<TCT_OnOff> FPersonal;
    std::unique_ptr<TCT_OnOff> FPersonalCompose;
    std::unique_ptr<TCT_OnOff> FPersonalReply;
    std::unique_ptr<TCT_LongHexNumber> FRsid;
    std::unique_ptr<TCT_PPr> FPPr;
    std::unique_ptr<TCT_RPr> FRPr;
    std::unique_ptr<TCT_TblPrBase> FTblPr;
    std::unique_ptr<TCT_TrPr> FTrPr;
    std::unique_ptr<TCT_TcPr> FTcPr;
    // Each table-style condition of the style becomes one TCT_TblStylePr in this list; the list
    // pointer itself may be null.
    std::unique_ptr<TCT_TblStylePrXpgList> FTblStylePrXpgList;
    const xpg::TClass& Table() const override;
};
using TCT_StyleXpgList = TXpgList<TCT_Style>;

class TCT_Styles final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<TCT_DocDefaults> FDocDefaults;
    std::unique_ptr<TCT_LatentStyles> FLatentStyles;
    std::unique_ptr<TCT_StyleXpgList> FStyleXpgList;
    const xpg::TClass& Table() const override;
};

// Root pseudo-element of the styles part: keeps the document element's attributes.
class T__ROOT_Styles_ final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // HandleElement is the override that receives the reader; FStyles, the only typed child, is
    // what TDocxStyles::Styles() hands out.
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    TStringXpgList FRootAttributes;
    std::unique_ptr<TCT_Styles> FStyles;
    const xpg::TClass& Table() const override;
};

class TDocxStyles final : public TXPGDocBase {
public:
    TDocxStyles();
    // The destructor is only declared here: FReader is a unique_ptr to TXPGReader, which this
    // header leaves incomplete, and unique_ptr needs the complete type where it deletes.
    ~TDocxStyles() override;

    // Three ways to load the same part: a stream, a byte view, or a buffer that is kept; only the
    // buffer form is documented as keeping the bytes that TXpgText fields view.
    void LoadFromStream(TXpgStream& AStream);
    void LoadFromBytes(std::string_view ABytes);
    // Scans the part's bytes in place and keeps them: the tree's texts point into them.
    void LoadFromBuffer(TXpgBuffer ABytes);

    T__ROOT_Styles_* Root() const { return FRoot.get(); }
    // Styles() reads through FRoot without a check, so it may only be called while FRoot holds an
    // object; even then it can return null.
    TCT_Styles* Styles() const { return FRoot->FStyles.get(); }

private:
    // FRoot owns the whole parsed tree, so every object that Root() and Styles() return dies with
    // this TDocxStyles.
    std::unique_ptr<T__ROOT_Styles_> FRoot;
    std::unique_ptr<TXPGReader> FReader;
};
