// Text into runs and paragraphs, fields, bookmarks, annotations, styles and pictures.
#include "component/readers/rtf/DvkReadRTF.h"

#include <sstream>

#include "component/common/AsciiCase.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/core/DvkTabStops.h"
#include "component/model/core/DvkText.h"
#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"
#include "component/readers/HeadingStyles.h"
#include "component/readers/rtf/RtfDestinations.h"

namespace {

// Bookmark and annotation ids are found without regard to ASCII case.
UString NameKey(const UString& AName) {
    return AsciiUpperCase(AName);
}

// Styles of one kind by display name, ASCII case ignored.
UString StyleNameKey(TDvkStyleType AType, const UString& AName) {
    return Prefixed(char16_t(u'0' + uint8_t(AType)), AsciiUpperCase(AName));
}

} // namespace

// A run's own properties hold the font name three times (as the name, and for ANSI and ASCII text), and a
// paragraph's may hold its tab stops and four borders: a run or paragraph takes its bag's real cost.
uint64_t TDvkReadRTF::BagCost(const TDvkPropList& ABag) {
    uint64_t cost = 0;
    for (int32_t i = 0; i < ABag.Count(); ++i) {
        cost += kItemCost;
        switch (ABag.ItemKind(i)) {
        case TDvkPropKind::String:
            cost += StringCost(ABag.StringValue(i).size());
            break;
        case TDvkPropKind::OwnedObject:
            cost += kOwnedCost;
            if (const auto* stops = dynamic_cast<const TDvkTabStops*>(ABag.OwnedObjectValue(i)))
                cost += kTabStopCost * uint64_t(stops->Count());
            break;
        case TDvkPropKind::None:
        case TDvkPropKind::Boolean:
        case TDvkPropKind::Integer:
        case TDvkPropKind::Float:
        case TDvkPropKind::Object:
            break;
        }
    }
    return cost;
}

// ---- runs ----

void TDvkReadRTF::Flush() {
    if (FText.Empty()) return;
    UString text = FText.Take(FCodePage);
    if (text.empty()) return;
    // What a run's text takes is its room, not its length.
    FBudget.Spend(kCharCost * text.capacity());
    TDvkLogPara& para = *CurrentPara();
    if (TDvkCharRun* last = para.CRLast(); last && ContinuesRun(*last)) {
        const size_t room = last->RawText().capacity();
        last->Append(text);
        FBudget.Spend(kCharCost * (last->RawText().capacity() - room));
        return;
    }
    TDvkCharRun* run = AddTextRun(para);
    run->SetRawText(std::move(text));
    MarkDeleted(*run);
}

// Text that joining the runs afterwards would add to the paragraph's last run goes there at once, so a
// paragraph of many equal pieces costs no more than one of a single piece.
bool TDvkReadRTF::ContinuesRun(const TDvkCharRun& ALast) const {
    switch (FCharRunType) {
    case TDvkCharRunType::acrtText:
        if (ALast.Type_() != TDvkCharRunType::acrtText) return false;
        break;
    case TDvkCharRunType::acrtHyperlink:
        if (ALast.Type_() != TDvkCharRunType::acrtHyperlink ||
            static_cast<const TDvkCharRunHyperlink&>(ALast).Hyperlink() != FCurrHyperlink)
            return false;
        break;
    case TDvkCharRunType::acrtTab:
    case TDvkCharRunType::acrtBreak:
    case TDvkCharRunType::acrtGraphic:
    case TDvkCharRunType::acrtPicture:
    case TDvkCharRunType::acrtSimpleField:
    case TDvkCharRunType::acrtLinked:
    case TDvkCharRunType::acrtFootnote:
    case TDvkCharRunType::acrtFootnoteRef:
    case TDvkCharRunType::acrtFldChar:
    case TDvkCharRunType::acrtInstrText:
        return false;
    }
    const TDvkRevisionData* revision = ALast.Revision();
    if (FState.Deleted ? !revision || revision->RevType() != TDvkRevisionType::artDelete
                       : revision != nullptr)
        return false;
    if (FCHP->Count() == 0) return !ALast.CHPX() || ALast.CHPX()->Count() == 0;
    return ALast.CHPX() && ALast.CHPX()->Equal(FCHP.get());
}

// A hyperlink or field-result run while a field result is read, else a text run; with the current
// character properties when they hold anything.
TDvkCharRun* TDvkReadRTF::AddTextRun(TDvkLogPara& APara) {
    const TDvkCHPX* chp = FCHP->Count() > 0 ? FCHP.get() : nullptr;
    FBudget.Spend(kRunCost + (chp ? BagCost(*chp) : 0));
    TDvkCharRun* run = nullptr;
    if (FCharRunType == TDvkCharRunType::acrtHyperlink && FCurrHyperlink) {
        run = APara.Runs().AddHyperlink(chp, FCurrHyperlink);
    } else if (FCharRunType == TDvkCharRunType::acrtSimpleField && FCurrSimpField) {
        // The first run of the result owns the field; the others share it.
        const bool owns = FPendingField != nullptr;
        run = APara.Runs().AddSimpleField(chp, FCurrSimpField, owns);
        if (owns) (void)FPendingField.release();
    } else {
        run = APara.Runs().Add(chp);
    }
    // The run's own copy of the bag does not carry the character style; give it back.
    if (TDvkPropRefObj* style = FCHP->StyleRef(); style && run->CHPX()) run->CHPX()->SetStyle(style);
    return run;
}

// Text of a tracked deletion keeps its revision data and is left out of the count.
void TDvkReadRTF::MarkDeleted(TDvkCharRun& ARun) {
    if (!FState.Deleted) return;
    ARun.AddRevision(FDoc->Revision()->FileAdd(0, UString(), TDvkRevisionType::artDelete, 0));
}

void TDvkReadRTF::AppendSpecialRun(TRtfIPROP AProp) {
    FBudget.Spend(kRunCost);
    TDvkLogPara& para = *CurrentPara();
    TDvkCharRun* run = nullptr;
    if (AProp == TRtfIPROP::ipropTab)
        run = para.Runs().AddTab();
    else
        run = para.Runs().AddBreak(AProp == TRtfIPROP::ipropPageBreak ? TDvkCharRunBreakType::acrbtPageBreak
                                                                      : TDvkCharRunBreakType::acrbtLineBreak);
    MarkDeleted(*run);
}

// ---- paragraphs ----

// The list the next paragraph goes to: the current cell's inside a table, else the target list (and any
// open table ends there).
TDvkLogParas& TDvkReadRTF::TargetList() {
    if (FState.InTable) {
        BringTableLevelInLine();
        return FCurrCell->Paras();
    }
    CloseTables();
    return *FParas;
}

TDvkLogPara* TDvkReadRTF::CurrentPara() {
    TDvkLogParas& list = TargetList();
    if (FCurrPara && list.Count() > 0 && list.LastItem()->IsPara()) {
        FCurrPara = static_cast<TDvkLogPara*>(list.LastItem());
        return FCurrPara;
    }
    FBudget.Spend(kParaCost + (FPAP->Count() > 0 ? BagCost(*FPAP) : 0));
    TDvkLogPara* para =
        FInheritPara ? list.AppendPara() : list.AddBare(static_cast<const TDvkPAPX*>(nullptr));
    FInheritPara = true;
    if (FPAP->Count() > 0) {
        TDvkPAPX* own = para->AddPAPX();
        TDvkPropRefObj* numbering = own->NumberingRef();
        own->Assign(FPAP.get(), FDoc->Styles());
        if (numbering) own->SetNumbering(numbering);
    }
    if (TDvkParaStyle* heading = OutlineHeadingStyle()) para->AddPAPX()->SetStyle(heading);
    FCurrPara = para;
    return para;
}

// A paragraph with an outline level and no style of the style sheet is a heading of that level, so the
// document splits into parts where its writer gave no style sheet.
TDvkParaStyle* TDvkReadRTF::OutlineHeadingStyle() {
    const int32_t level = FState.OutlineLevel;
    if (level < 0 || FPAP->StyleRef()) return nullptr;
    TDvkParaStyle*& style = FHeadingStyles[size_t(level)];
    if (!style) style = HeadingParaStyle(*FDoc->Styles(), level + 1);
    return style;
}

void TDvkReadRTF::EndParagraph() {
    CurrentPara()->SetPilcrow(true);
    FCurrPara = nullptr;
}

// ---- styles ----

TDvkStyle* TDvkReadRTF::StoredStyle(int32_t ANumber) const {
    const auto found = FStyles.find(ANumber);
    return found == FStyles.end() ? nullptr : found->second;
}

// A style of the style sheet: the sheet's style of that kind and display name (ASCII case ignored), else a
// new one while the sheet has added fewer than kMaxSheetStyles; its properties are those the entry gave
// (none are kept).
void TDvkReadRTF::SaveStyle(bool AParaStyle, int32_t ANumber, const UString& AName) {
    FBudget.Spend(kRunCost);
    TDvkStyles& styles = *FDoc->Styles();
    const TDvkStyleType type = AParaStyle ? TDvkStyleType::astPara : TDvkStyleType::astCharRun;
    if (FStyleNames.empty())
        for (int i = 0; i < styles.Count(); ++i)
            FStyleNames.emplace(StyleNameKey(styles.GetStyle(i)->Type_(), styles.GetStyle(i)->Name()),
                                styles.GetStyle(i));
    UString key = StyleNameKey(type, AName);
    TDvkStyle* style = nullptr;
    if (const auto found = FStyleNames.find(key); found != FStyleNames.end()) {
        style = found->second;
    } else {
        if (FSheetStyles == kMaxSheetStyles) return;
        ++FSheetStyles;
        // The name is kept three times: the style's name and id, and the key that finds it.
        FBudget.Spend(kStyleCost + 3 * StringCost(AName.size()));
        const UString id = NewStyleId(AName);
        style = AParaStyle ? static_cast<TDvkStyle*>(styles.AddPara(id, AName))
                           : static_cast<TDvkStyle*>(styles.AddChar(id, AName));
        FStyleNames.emplace(std::move(key), style);
    }
    if (TDvkParaStyle* para = style->AsParaStyle()) para->PAPX()->Clear();
    if (TDvkCharStyle* chars = style->AsCharStyle()) chars->CHPX()->Clear();
    FStyles[ANumber] = style;
}

// The id of a style added by display name: the name without spaces, so that the style a user picks by id
// finds the paragraphs whose style name, spaces removed, equals it; a number follows when it is taken.
UString TDvkReadRTF::NewStyleId(const UString& AName) {
    UString id;
    for (char16_t c : AName)
        if (c != u' ') id += c;
    const TDvkStyles& styles = *FDoc->Styles();
    if (!styles.Find(id)) return id;
    int64_t& next = FStyleIdNext[AsciiUpperCase(id)];
    for (;;) {
        UString numbered = id + FromUtf8(std::to_string(++next));
        if (!styles.Find(numbered)) return numbered;
    }
}

// ---- fields ----

// The instruction of a field whose result follows: HYPERLINK with a target gives hyperlink runs, any
// other instruction a field of its kind.
void TDvkReadRTF::StartField(const UString& AInstruction) {
    FBudget.Spend(kRunCost + kCharCost * AInstruction.size());
    UString rest = AInstruction;
    UString name;
    SplitAtChar(u' ', rest, name);
    rest = Trim(rest);
    if (SameIgnoringAsciiCase(name, u"HYPERLINK") && !rest.empty()) {
        const size_t space = rest.find_last_of(u' ');
        UString target = space != UString::npos && space > 0 ? rest.substr(space + 1) : rest;
        StripQuotes(target);
        FCurrHyperlink = FDoc->Hyperlinks()->Add(target, TDvkHyperlinkType::ahtURL);
        FCharRunType = TDvkCharRunType::acrtHyperlink;
        return;
    }
    FPendingField = CreateSimpleField(AInstruction);
    FCurrSimpField = FPendingField.get();
    FCharRunType = TDvkCharRunType::acrtSimpleField;
}

void TDvkReadRTF::EndField() {
    FCharRunType = TDvkCharRunType::acrtText;
    FCurrHyperlink = nullptr;
    FCurrSimpField = nullptr;
    FPendingField.reset();
}

// ---- bookmarks ----

void TDvkReadRTF::StartBookmark(const UString& AName, int32_t AColFirst, int32_t AColLast) {
    // The name is kept four times: the bookmark's, the two keys of the bookmark list that find it, and
    // the key that finds its start.
    FBudget.Spend(kMarkCost + 4 * StringCost(AName.size()));
    TDvkLogPara* para = CurrentPara();
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    TDvkFieldSelectionImpl* sel = selection.get();
    sel->FFirstPara = para;
    TDvkBookmark* bookmark = FDoc->Bookmarks()->Add(AName, std::move(selection));
    bookmark->FFirstCol = AColFirst;
    bookmark->FLastCol = AColLast;
    TDvkCharRunLinked* start =
        para->Runs().AddLinked(nullptr, bookmark, TDvkCharRunLinkedType::acrltBookmark);
    sel->FFirstRun = start;
    FBookmarks[NameKey(AName)] = start;
}

void TDvkReadRTF::EndBookmark(const UString& AName) {
    const auto found = FBookmarks.find(NameKey(AName));
    if (found == FBookmarks.end()) return;
    FBudget.Spend(kRunCost);
    TDvkCharRunLinked* start = found->second;
    FBookmarks.erase(found);
    TDvkLogPara* para = CurrentPara();
    if (para->CRLast() == start) return;
    TDvkCharRunLinked* end = start->AddNext(nullptr, &para->Runs());
    if (TDvkBookmark* bookmark = start->AsBookmark())
        if (auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(bookmark->Selection())) {
            sel->FLastPara = para;
            sel->FLastRun = end;
        }
}

// ---- annotations ----

void TDvkReadRTF::StartComment(const UString& AId) {
    // The marker takes its own copy of the character properties.
    FBudget.Spend(kCommentCost + StringCost(AId.size()) + (FCHP->Count() > 0 ? BagCost(*FCHP) : 0));
    TDvkLogPara* para = CurrentPara();
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    TDvkFieldSelectionImpl* sel = selection.get();
    sel->FFirstPara = para;
    sel->FLastPara = para;
    auto comment = std::make_unique<TDvkComment>(std::move(selection));
    TDvkComment* raw = comment.get();
    // The marker owns the comment from here on.
    TDvkCharRunLinked* marker = para->Runs().AddLinked(
        FCHP->Count() > 0 ? FCHP.get() : nullptr, comment.release(), TDvkCharRunLinkedType::acrltComment);
    sel->FFirstRun = marker;
    sel->FLastRun = marker;
    FDoc->Comments()->Add(raw);
    FComments[NameKey(AId)] = raw;
    FLastComment = raw;
}

void TDvkReadRTF::SetCommentText(const UString& AId, const UString& AText) {
    FBudget.Spend(StringCost(AText.size()));
    const auto found = FComments.find(NameKey(AId));
    if (found != FComments.end()) found->second->SetText(AText);
}

void TDvkReadRTF::EndComment(const UString& AId) {
    const auto found = FComments.find(NameKey(AId));
    if (found == FComments.end()) return;
    FBudget.Spend(kRunCost);
    auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(found->second->Selection());
    if (!sel || !sel->FFirstRun) return;
    TDvkLogPara* para = CurrentPara();
    sel->FLastPara = para;
    sel->FLastRun = sel->FFirstRun->AddNext(nullptr, &para->Runs());
}

// ---- pictures ----

// A type the picture list cannot hold gives no picture.
void TDvkReadRTF::AddPicture(std::string&& ABytes, TDvkPictureType AType, double AWidth, double AHeight) {
    FBudget.Spend(kRunCost + ABytes.size());
    TDvkLogPara* para = CurrentPara();
    std::istringstream data(std::move(ABytes));
    TDvkPicture* picture = FDoc->Pictures()->AddPicture(data, PictureTypeExt(AType));
    if (!picture) return;
    TDvkGraphicObj* graphic = para->AppendPicture(picture);
    if (!graphic) return;
    graphic->SetWidth(AWidth);
    graphic->SetHeight(AHeight);
}
