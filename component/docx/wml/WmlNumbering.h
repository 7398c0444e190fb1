// The numbering part: picture bullets, abstract numbering definitions with their levels, and the
// numbering instances that paragraphs refer to.
//
// Loading: TDocxNumbering numbering; numbering.LoadFromBytes(partBytes); numbering.Numbering() is the
// w:numbering object (null when the part had none).
#pragma once

#include <memory>
#include <string_view>

#include "component/docx/wml/WmlPicture.h"
#include "component/docx/xml/XpgStream.h"

class TXPGReader;

QS_XPG_ENUM_LEAF(TCT_MultiLevelType, TST_MultiLevelType);
QS_XPG_ENUM_LEAF(TCT_LevelSuffix, TST_LevelSuffix);

class TCT_LevelText final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXpgText FVal;
    TST_OnOff FNull = TST_OnOff::stooUnset;
    const xpg::TClass& Table() const override;
};

class TCT_LvlLegacy final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TST_OnOff FLegacy = TST_OnOff::stooUnset;
    int32_t FLegacySpace = kXpgUnsetInt;
    int32_t FLegacyIndent = kXpgUnsetInt;
    const xpg::TClass& Table() const override;
};

class TCT_Lvl final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FIlvl = kXpgUnsetInt;
    // Filled by the AttrHex entry in the table; kXpgUnsetHex marks it absent, where the decimal
    // fields use kXpgUnsetInt.
    int32_t FTplc = kXpgUnsetHex;
    TST_OnOff FTentative = TST_OnOff::stooUnset;
    // Each child is optional and owned here. A null pointer means the element did not occur in
    // this level, since only the matching One entry ever sets it.
    std::unique_ptr<TCT_DecimalNumber> FStart;
    std::unique_ptr<TCT_NumFmt> FNumFmt;
    std::unique_ptr<TCT_DecimalNumber> FLvlRestart;
    std::unique_ptr<TCT_String> FPStyle;
    std::unique_ptr<TCT_OnOff> FIsLgl;
    std::unique_ptr<TCT_LevelSuffix> FSuff;
    std::unique_ptr<TCT_LevelText> FLvlText;
    std::unique_ptr<TCT_DecimalNumber> FLvlPicBulletId;
    std::unique_ptr<TCT_LvlLegacy> FLegacy;
    std::unique_ptr<TCT_Jc> FLvlJc;
    std::unique_ptr<TCT_PPr> FPPr;
    std::unique_ptr<TCT_RPr> FRPr;
    const xpg::TClass& Table() const override;
};
using TCT_LvlXpgList = TXpgList<TCT_Lvl>;

class TCT_NumLvl final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FIlvl = kXpgUnsetInt;
    std::unique_ptr<TCT_DecimalNumber> FStartOverride;
    // A complete level given inside the override, owned by the override and separate from the
    // levels of the abstract definition it names.
    std::unique_ptr<TCT_Lvl> FLvl;
    const xpg::TClass& Table() const override;
};
using TCT_NumLvlXpgList = TXpgList<TCT_NumLvl>;

class TCT_Num final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FNumId = kXpgUnsetInt;
    std::unique_ptr<TCT_DecimalNumber> FAbstractNumId;
    // Null until a w:lvlOverride is read. Unlike TCT_Tabs, no constructor makes this list up
    // front, so code walking the overrides must allow for null.
    std::unique_ptr<TCT_NumLvlXpgList> FLvlOverrideXpgList;
    const xpg::TClass& Table() const override;
};
using TCT_NumXpgList = TXpgList<TCT_Num>;

class TCT_AbstractNum final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // Starts at -1 rather than kXpgUnsetInt like the other ids in this header, so a check for a
    // missing abstractNumId attribute must compare with -1.
    int32_t FAbstractNumId = -1;
    std::unique_ptr<TCT_LongHexNumber> FNsid;
    std::unique_ptr<TCT_MultiLevelType> FMultiLevelType;
    std::unique_ptr<TCT_LongHexNumber> FTmpl;
    std::unique_ptr<TCT_String> FName;
    std::unique_ptr<TCT_String> FStyleLink;
    std::unique_ptr<TCT_String> FNumStyleLink;
    std::unique_ptr<TCT_LvlXpgList> FLvlXpgList;
    const xpg::TClass& Table() const override;
};
using TCT_AbstractNumXpgList = TXpgList<TCT_AbstractNum>;

// A picture bullet; its w:pict content is absorbed for now (no relationship id is kept).
class TCT_NumPicBullet final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    int32_t FNumPicBulletId = kXpgUnsetInt;
    std::unique_ptr<TCT_Picture> FPict;
    const xpg::TClass& Table() const override;
};
using TCT_NumPicBulletXpgList = TXpgList<TCT_NumPicBullet>;

class TCT_Numbering final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    // All four children are optional, and each list pointer stays null when its element never
    // occurs in the part.
    std::unique_ptr<TCT_NumPicBulletXpgList> FNumPicBulletXpgList;
    std::unique_ptr<TCT_AbstractNumXpgList> FAbstractNumXpgList;
    std::unique_ptr<TCT_NumXpgList> FNumXpgList;
    std::unique_ptr<TCT_DecimalNumber> FNumIdMacAtCleanup;
    const xpg::TClass& Table() const override;
};

// Root pseudo-element of the numbering part: keeps the document element's attributes.
class T__ROOT_Numbering_ final : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    TXPGBase* HandleElement(TXPGReader& AReader) override;
    // The document element's attributes, namespace declarations included, appended by
    // HandleElement before dispatch.
    TStringXpgList FRootAttributes;
    std::unique_ptr<TCT_Numbering> FNumbering;
    const xpg::TClass& Table() const override;
};

class TDocxNumbering final : public TXPGDocBase {
public:
    TDocxNumbering();
    ~TDocxNumbering() override;

    void LoadFromStream(TXpgStream& AStream);
    void LoadFromBytes(std::string_view ABytes);
    // Scans the part's bytes in place and keeps them: the tree's texts point into them.
    void LoadFromBuffer(TXpgBuffer ABytes);

    T__ROOT_Numbering_* Root() const { return FRoot.get(); }
    // FRoot is made in the constructor and never reset, so this dereference is always on a live
    // root. The result itself is null before a load, or when no w:numbering was read.
    TCT_Numbering* Numbering() const { return FRoot->FNumbering.get(); }

private:
    // Keep this declaration above FReader, because the constructor's FReader initializer reads
    // FRoot.
    std::unique_ptr<T__ROOT_Numbering_> FRoot;
    std::unique_ptr<TXPGReader> FReader;
};
