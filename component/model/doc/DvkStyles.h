// The style sheet of a document: styles keyed case-insensitively by id (the first added wins
// when ids repeat), the master defaults every bag falls back to, and the theme font names.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkPropObjects.h"

class TDvkCHP;
class TDvkPAP;
class TDvkTAP;
class TDvkCHPX;
class TDvkPAPX;
class TDvkTAPX;
class TDvkTableStyleProps;
class TDvkTableCellProps;
class TDvkStyles;

class TDvkStyle : public TDvkPropRefObj {
public:
    explicit TDvkStyle(TDvkStyles* AStyles);
    TDvkStyle(const TDvkStyle&) = delete;
    TDvkStyle& operator=(const TDvkStyle&) = delete;
    ~TDvkStyle() override;

    virtual TDvkStyleType Type_() const = 0;

    // TDvkPropRefObj: what the bags ask of a style.
    TDvkStyle* AsStyle() override { return this; }
    bool IsStyle() const override { return true; }
    TDvkStyleType StyleType() const override { return Type_(); }
    UString StyleId() const override { return FId; }
    UString StyleName() const override { return FName; }
    TDvkPropRefObj* BasedOnRef() const override { return FBasedOn; }

    TDvkStyles* Styles() const { return FStyles; }
    const UString& Id() const { return FId; }
    const UString& Name() const { return FName; }
    void SetName(const UString& v) { FName = v; }
    TDvkStyle* BasedOn() const { return FBasedOn; }
    void SetBasedOn(TDvkStyle* v) { FBasedOn = v; }
    bool Default() const { return FDefault; }
    int32_t Priority() const { return FPriority; }
    void SetPriority(int32_t v) { FPriority = v; }
    bool Hidden() const { return FHidden; }
    void SetHidden(bool v) { FHidden = v; }

    // A bag refers to this style: it is not hidden.
    void Use() override { FHidden = false; }

    // Copies based-on (resolved in this sheet), default, priority and hidden, then the kind's part.
    void Assign(const TDvkStyle& AStyle, const TDvkStyles* AStyles);

protected:
    // Copies the kind-specific parts; AStyles is the source's sheet.
    virtual void AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) = 0;

private:
    friend class TDvkStyles;
    TDvkStyles* FStyles; // the owning sheet; outlives its styles
    UString FId;
    UString FName;
    TDvkStyle* FBasedOn = nullptr; // not owned; may form cycles as a document carries them
    bool FDefault = false;
    int32_t FPriority = 0;
    bool FHidden = false;
};

class TDvkParaStyle : public TDvkStyle {
public:
    explicit TDvkParaStyle(TDvkStyles* AStyles);
    ~TDvkParaStyle() override;
    TDvkStyleType Type_() const override { return TDvkStyleType::astPara; }
    TDvkParaStyle* AsParaStyle() override { return this; }
    TDvkCHPX* RefCHPX() const override { return FCHPX.get(); }
    TDvkPAPX* RefPAPX() const override { return FPAPX.get(); }

    TDvkStyle* Next() const { return FNext; }
    void SetNext(TDvkStyle* v) { FNext = v; }
    // The linked style: for a paragraph style, its character style.
    TDvkStyle* Link() const { return FLink; }
    void SetLink(TDvkStyle* v) { FLink = v; }
    TDvkPAPX* PAPX() const { return FPAPX.get(); }
    TDvkCHPX* CHPX() const { return FCHPX.get(); }

    // Not supported: raises "__TODO__".
    [[noreturn]] void CreateSame() const;

protected:
    void AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) override;

private:
    TDvkStyle* FNext = nullptr; // not owned
    TDvkStyle* FLink = nullptr; // not owned
    std::unique_ptr<TDvkPAPX> FPAPX;
    std::unique_ptr<TDvkCHPX> FCHPX;
};

class TDvkCharStyle : public TDvkStyle {
public:
    explicit TDvkCharStyle(TDvkStyles* AStyles);
    ~TDvkCharStyle() override;
    TDvkStyleType Type_() const override { return TDvkStyleType::astCharRun; }
    TDvkCharStyle* AsCharStyle() override { return this; }
    TDvkCHPX* RefCHPX() const override { return FCHPX.get(); }
    TDvkCHPX* CHPX() const { return FCHPX.get(); }

protected:
    void AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) override;

private:
    std::unique_ptr<TDvkCHPX> FCHPX;
};

class TDvkTableStyle : public TDvkStyle {
public:
    explicit TDvkTableStyle(TDvkStyles* AStyles);
    ~TDvkTableStyle() override;
    TDvkStyleType Type_() const override { return TDvkStyleType::astTable; }
    TDvkTableStyle* AsTableStyle() override { return this; }
    TDvkCHPX* RefCHPX() const override { return FCHPX.get(); }
    TDvkPAPX* RefPAPX() const override { return FPAPX.get(); }
    TDvkTAPX* RefTAPX() const override { return FTAPX.get(); }

    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    TDvkPAPX* PAPX() const { return FPAPX.get(); }
    TDvkTAPX* TAPX() const { return FTAPX.get(); }
    TDvkTableStyleProps* Props() const { return FProps.get(); }
    TDvkTableCellProps* CellProps() const { return FCellProps.get(); }
    // Create the conditional formats and the cell properties when missing.
    TDvkTableStyleProps* AddProps();
    TDvkTableCellProps* AddCellProps();

protected:
    void AssignProps(const TDvkStyle& AStyle, const TDvkStyles* AStyles) override;

private:
    std::unique_ptr<TDvkCHPX> FCHPX;
    std::unique_ptr<TDvkPAPX> FPAPX;
    std::unique_ptr<TDvkTAPX> FTAPX;
    std::unique_ptr<TDvkTableStyleProps> FProps;
    std::unique_ptr<TDvkTableCellProps> FCellProps;
};

class TDvkNumberingStyle : public TDvkStyle {
public:
    explicit TDvkNumberingStyle(TDvkStyles* AStyles);
    TDvkStyleType Type_() const override { return TDvkStyleType::astNumbering; }

protected:
    void AssignProps(const TDvkStyle&, const TDvkStyles*) override {}
};

// One entry of GetAllStyles: a style id with its style.
struct TDvkStyleEntry {
    UString Id;
    TDvkStyle* Style;
};
using TDvkStyleList = std::vector<TDvkStyleEntry>;

class TDvkStyles : public TDvkStyleSheetLink {
public:
    TDvkStyles();
    TDvkStyles(const TDvkStyles&) = delete;
    TDvkStyles& operator=(const TDvkStyles&) = delete;
    ~TDvkStyles() override;

    // TDvkStyleSheetLink: what a bag copy needs of the sheet.
    TDvkPropRefObj* FindStyleRef(UStringView AId) override;
    TDvkPropRefObj* AddIfNotHasRef(TDvkPropRefObj* AStyle, TDvkStyleSheetLink* ASrcStyles) override;

    // Frees every style and resets the masters; the theme fonts stay.
    void Clear();

    TDvkParaStyle* AddPara(const UString& AId, const UString& AName);
    TDvkCharStyle* AddChar(const UString& AId, const UString& AName);
    TDvkTableStyle* AddTable(const UString& AId, const UString& AName);
    TDvkNumberingStyle* AddNumbering(const UString& AId, const UString& AName);
    // By display name: the id is the name, made unique in the sheet when taken.
    TDvkParaStyle* AddPara(const UString& AName);
    TDvkCharStyle* AddChar(const UString& AName);
    TDvkTableStyle* AddTable(const UString& AName);
    TDvkNumberingStyle* AddNumbering(const UString& AName);
    // A new style of AType added by id and name.
    TDvkStyle* AddStyle(TDvkStyleType AType, const UString& AId, const UString& AName);

    // The first style added under AId (ids compared without case), or nil.
    TDvkStyle* Find(const UString& AId) const;
    // The first style under AId of the named kind, or nil: a style of another kind that shares
    // the id is never handed out as the wrong class.
    TDvkParaStyle* GetParas(const UString& AId) const;
    TDvkCharStyle* GetCharRuns(const UString& AId) const;
    TDvkTableStyle* GetTables(const UString& AId) const;
    TDvkNumberingStyle* GetNumbering(const UString& AId) const;
    // First style in sheet order of that kind whose name equals AName, ASCII case folded.
    TDvkStyle* FindByName(const UString& AName, TDvkStyleType AType) const;

    TDvkParaStyle* DefaultPara() const;
    TDvkCharStyle* DefaultChar() const;
    TDvkTableStyle* DefaultTable() const;
    void SetDefault(TDvkStyle* AStyle);

    int Count() const { return static_cast<int>(FItems.size()); }
    TDvkStyle* GetStyle(int Index) const;
    // Replaces AList with every id in sheet order (duplicates included) and its style.
    void GetAllStyles(TDvkStyleList& AList) const;

    // This sheet's style with AStyle's id, else a new copy of AStyle added to this sheet.
    TDvkStyle* AddIfNotHas(const TDvkStyle& AStyle, const TDvkStyles* AStyles);
    // Adds copies of the styles of AStyles whose kind and display name this sheet lacks.
    void Append(const TDvkStyles& AStyles);
    void Assign(const TDvkStyles& AStyles);

    TDvkTAP* MasterTAP() const { return FMasterTAP.get(); }
    TDvkPAP* MasterPAP() const { return FMasterPAP.get(); }
    TDvkCHP* MasterCHP() const { return FMasterCHP.get(); }
    const UString& MajorFont() const { return FMajorFont; }
    void SetMajorFont(const UString& v) { FMajorFont = v; }
    const UString& MinorFont() const { return FMinorFont; }
    void SetMinorFont(const UString& v) { FMinorFont = v; }

private:
    friend class TDvkStyle;
    TDvkStyle* Append(std::unique_ptr<TDvkStyle> AStyle, const UString& AId, const UString& AName);
    TDvkStyle* FindOfKind(const UString& AId, TDvkStyleType AType) const;
    TDvkStyle* DefaultOf(TDvkStyleType AType) const;
    UString UniqueId(const UString& AName) const;
    void FreeStyles();

    std::vector<std::unique_ptr<TDvkStyle>> FItems; // sheet order
    // Folded id -> styles under it in sheet order (first wins in lookups).
    std::unordered_map<UString, std::vector<TDvkStyle*>> FIndex;
    std::unique_ptr<TDvkTAP> FMasterTAP;
    std::unique_ptr<TDvkPAP> FMasterPAP;
    std::unique_ptr<TDvkCHP> FMasterCHP;
    UString FMajorFont;
    UString FMinorFont;
};
