// List definitions of a document: lists of up to nine levels, each with its number format,
// level text and the character and paragraph formatting of its number.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "component/common/UString.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkPropObjects.h"

class TDvkCHP;
class TDvkPAP;
class TDvkCHPX;
class TDvkPAPX;
class TDvkPicture;
class TDvkPictures;
class TDvkGraphicPicture;
class TDvkNumberings;
class TDvkNumberingsList;

enum class TDvkNumberingStyleType : uint8_t {
    anstNone = 0,
    anstBullet = 1,
    anstDecimal = 2,
    anstDecimalParen = 3,
    anstLowerRoman = 4,
    anstUpperRoman = 5,
    anstLowerLetter = 6,
    anstLowerLetterParen = 7,
    anstUpperLetter = 8,
};

enum class TDvkMultilevelListStyle : uint8_t { amls_1_a_i = 0, amls_1_1_1 = 1 };

enum class TDvkNumberingStyleExType : uint8_t {
    anstxDecimal,
    anstxUpperRoman,
    anstxLowerRoman,
    anstxUpperLetter,
    anstxLowerLetter,
    anstxOrdinal,
    anstxCardinalText,
    anstxOrdinalText,
    anstxHex,
    anstxChicago,
    anstxIdeographDigital,
    anstxJapaneseCounting,
    anstxAiueo,
    anstxIroha,
    anstxDecimalFullWidth,
    anstxDecimalHalfWidth,
    anstxJapaneseLegal,
    anstxJapaneseDigitalTenThousand,
    anstxDecimalEnclosedCircle,
    anstxDecimalFullWidth2,
    anstxAiueoFullWidth,
    anstxIrohaFullWidth,
    anstxDecimalZero,
    anstxBullet,
    anstxGanada,
    anstxChosung,
    anstxDecimalEnclosedFullstop,
    anstxDecimalEnclosedParen,
    anstxDecimalEnclosedCircleChinese,
    anstxIdeographEnclosedCircle,
    anstxIdeographTraditional,
    anstxIdeographZodiac,
    anstxIdeographZodiacTraditional,
    anstxTaiwaneseCounting,
    anstxIdeographLegalTraditional,
    anstxTaiwaneseCountingThousand,
    anstxTaiwaneseDigital,
    anstxChineseCounting,
    anstxChineseLegalSimplified,
    anstxChineseCountingThousand,
    anstxKoreanDigital,
    anstxKoreanCounting,
    anstxKoreanLegal,
    anstxKoreanDigital2,
    anstxVietnameseCounting,
    anstxRussianLower,
    anstxRussianUpper,
    anstxNone,
    anstxNumberInDash,
    anstxHebrew1,
    anstxHebrew2,
    anstxArabicAlpha,
    anstxArabicAbjad,
    anstxHindiVowels,
    anstxHindiConsonants,
    anstxHindiNumbers,
    anstxHindiCounting,
    anstxThaiLetters,
    anstxThaiNumbers,
    anstxThaiCounting,
};

// One level of a list.
class TDvkNumbering : public TDvkPropRefObj {
public:
    TDvkNumbering(TDvkNumberings* AOwner, TDvkNumberingsList* ANumList);
    TDvkNumbering(const TDvkNumbering&) = delete;
    TDvkNumbering& operator=(const TDvkNumbering&) = delete;
    ~TDvkNumbering() override;

    // TDvkPropRefObj: a paragraph bag refers to a list level.
    TDvkNumbering* AsNumbering() override { return this; }
    TDvkCHPX* RefCHPX() const override { return FCHPX.get(); }
    TDvkPAPX* RefPAPX() const override { return FPAPX.get(); }

    void InitBullet(int32_t ALevel, const UString& ABulletText);
    void InitNumbering(int32_t ALevel, TDvkNumberingStyleType AStyle);
    void InitMultilevel(TDvkMultilevelListStyle AStyle, int32_t ALevel);
    // Replaces the picture bullet by a new picture shape of APicture without cropping.
    void AddPicture(TDvkPicture* APicture);
    // Level content is not copied between numberings.
    void Assign(const TDvkNumbering&) {}
    void GetDebugList(std::vector<UString>& AList, int32_t AIndent) const;

    int32_t Id() const; // the list's id
    TDvkNumberings* Owner() const { return FOwner; }
    TDvkNumberingsList* NumList() const { return FNumList; }
    int32_t Level() const { return FLevel; }
    void SetLevel(int32_t v) { FLevel = v; }
    TDvkNumberingStyleType Style() const { return FStyle; }
    void SetStyle(TDvkNumberingStyleType v) { FStyle = v; }
    TDvkNumberingStyleExType StyleEx() const { return FStyleEx; }
    void SetStyleEx(TDvkNumberingStyleExType v) { FStyleEx = v; }
    int32_t Suffix() const { return FSuffix; }
    void SetSuffix(int32_t v) { FSuffix = v; }
    const UString& Text() const { return FText; }
    void SetText(const UString& v) { FText = v; }
    TDvkPapTextAlign Align() const { return FAlign; }
    void SetAlign(TDvkPapTextAlign v) { FAlign = v; }
    int32_t StartVal() const { return FStartVal; }
    void SetStartVal(int32_t v) { FStartVal = v; }
    TDvkCHPX* CHPX() const { return FCHPX.get(); }
    TDvkPAPX* PAPX() const { return FPAPX.get(); }
    TDvkGraphicPicture* Picture() const { return FPicture.get(); }

private:
    void SetIndents(double ALeft);

    TDvkNumberings* FOwner;       // the numberings; outlive their levels
    TDvkNumberingsList* FNumList; // the list holding this level
    int32_t FLevel = 0;
    TDvkNumberingStyleType FStyle = TDvkNumberingStyleType::anstBullet;
    TDvkNumberingStyleExType FStyleEx = TDvkNumberingStyleExType::anstxDecimal;
    int32_t FSuffix = 0;
    UString FText;
    TDvkPapTextAlign FAlign = TDvkPapTextAlign::dvxptaLeft;
    int32_t FStartVal = 0;
    std::unique_ptr<TDvkCHPX> FCHPX;
    std::unique_ptr<TDvkPAPX> FPAPX;
    std::unique_ptr<TDvkGraphicPicture> FPicture;
};

// One list definition: its levels in order.
class TDvkNumberingsList {
public:
    // AOwner holds the list at position AIndex under the id AId; neither changes.
    TDvkNumberingsList(TDvkNumberings* AOwner, int32_t AId, int32_t AIndex);
    TDvkNumberingsList(const TDvkNumberingsList&) = delete;
    TDvkNumberingsList& operator=(const TDvkNumberingsList&) = delete;
    ~TDvkNumberingsList();

    // A new level whose Level is the current count.
    TDvkNumbering* Add();
    // Adds levels until level ALevel exists; the last added, or nil when it existed already.
    TDvkNumbering* Add(int32_t ALevel);
    // The level at a position clamped into 0..8; nil when the list has no such level.
    TDvkNumbering* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    int32_t Index() const;
    TDvkNumbering* MakeBullet(const UString& ABulletText);
    TDvkNumbering* MakeNumbering(TDvkNumberingStyleType AStyle);
    TDvkNumbering* MakeMultilevel(TDvkMultilevelListStyle AStyle);

    TDvkNumberings* Owner() const { return FOwner; }
    int32_t Id() const { return FId; }

private:
    void MakeNineLevels();

    TDvkNumberings* FOwner; // owns this list
    int32_t FId;
    int32_t FIndex;
    std::vector<std::unique_ptr<TDvkNumbering>> FItems;
};

class TDvkNumberings {
public:
    TDvkNumberings();
    TDvkNumberings(const TDvkNumberings&) = delete;
    TDvkNumberings& operator=(const TDvkNumberings&) = delete;
    ~TDvkNumberings();

    TDvkNumbering* Add(int32_t AId, int32_t ALevel);
    // Level ALevel of list 0 made a bullet level; nil when list 0 already has it.
    TDvkNumbering* Add(int32_t ALevel);
    TDvkNumbering* AddOrGet(int32_t ALevel);
    TDvkNumbering* AddNewBullet(const UString& ABulletText);
    TDvkNumbering* AddNewNumbering(TDvkNumberingStyleType AStyle);
    TDvkNumbering* AddNewMultilevel(TDvkMultilevelListStyle AStyle);
    TDvkNumbering* Find(int32_t AId, int32_t ALevel) const;
    TDvkNumbering* Find(int32_t ALevel) const { return Find(0, ALevel); }
    TDvkNumberingsList* FindList(int32_t AId) const;
    void Assign(const TDvkNumberings& ANumberings);
    void Clear();

    TDvkNumberingsList* GetItems(int32_t Index) const;
    int32_t Count() const { return static_cast<int32_t>(FItems.size()); }
    int32_t IndexOf(const TDvkNumberingsList* AList) const;

    TDvkCHP* CHP() const { return FCHP.get(); }
    TDvkPAP* PAP() const { return FPAP.get(); }
    double Indent() const { return FIndent; }
    void SetIndent(double v) { FIndent = v; }
    TDvkPictures* PictBullets() const { return FPictBullets.get(); }

private:
    TDvkNumberingsList* AppendList(int32_t AId);

    std::vector<std::unique_ptr<TDvkNumberingsList>> FItems;
    // The first list of each id: a document names its lists by id for every paragraph.
    std::unordered_map<int32_t, TDvkNumberingsList*> FById;
    std::unique_ptr<TDvkCHP> FCHP;
    std::unique_ptr<TDvkPAP> FPAP;
    double FIndent = 18.0;
    std::unique_ptr<TDvkPictures> FPictBullets;
};
