/*
 * Converts a .docx package into the editor's model document: TDocxManager opens the package and
 * parses its parts, and Convert reads theme fonts, numbering, styles, notes and comments before
 * the main part is parsed, then the body block by block, then headers, footers and properties.
 * Reader state shared across the recursive reads (FTarget for the hyperlink or simple field
 * receiving runs, FCurrRunTrackChange, FRunOrigin, FFieldsStack and the nesting depth) is saved
 * and restored around each nested read, also when it raises. Paragraphs, runs, revisions and text
 * are charged to the manager's load budget through Spend.
 */
#include "component/docx/convert/DvkReadDOCX.h"

#include "component/common/Exceptions.h"
#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlBinding.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/doc/DvkSimpleField.h"
#include "component/model/doc/DvkStyles.h"
#include "component/model/flow/DvkCharRun.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

// ---- driver ----

TDvkReadDOCX::TDvkReadDOCX(TDvkLogDocEditor* ADoc)
    : FManager(std::make_unique<TDocxManager>(ADoc->DOP(), ADoc->Pictures(), ADoc->Hyperlinks(),
                                              ADoc->Numberings(), ADoc->Errors())),
      FDoc(ADoc), FCurrDoc(ADoc) {}

TDvkReadDOCX::~TDvkReadDOCX() = default;

void TDvkReadDOCX::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}

// The limit covers the package parts and their trees as well as what Spend charges for the model,
// as both draw on the manager's one budget.
void TDvkReadDOCX::SetMaxLoadBytes(uint64_t ABytes) {
    FManager->Budget().SetLimit(ABytes);
}

const TLoadBudget& TDvkReadDOCX::Budget() const {
    return FManager->Budget();
}

void TDvkReadDOCX::Spend(uint64_t ABytes) {
    FManager->Budget().Spend(ABytes);
}

std::unique_ptr<TDvkRevisionData> TDvkReadDOCX::FileRevision(int32_t AId, const UString& AAuthor,
                                                           TDvkRevisionType AType, TDateTime ADate) {
    // The charge is made before FileAdd, so a load past its budget raises before the revision
    // exists; an author of 3 code units costs kRevisionCost + 3 * kCharCost.
    static_assert(sizeof(TDvkRevisionDataCHPX) + 64 <= kRevisionCost, "a revision costs more than is spent");
    Spend(kRevisionCost + kCharCost * AAuthor.size());
    return FDoc->Revision()->FileAdd(AId, AAuthor, AType, ADate);
}

void TDvkReadDOCX::LoadFromStream(TXpgStream& AStream) {
    FManager->LoadFromStream(AStream);
    // The package is loaded before BeginUpdate; EndUpdate is reached on both paths so the update
    // stays paired when the conversion raises.
    FDoc->BeginUpdate();
    try {
        Convert();
    } catch (...) {
        FDoc->EndUpdate();
        throw;
    }
    FDoc->EndUpdate();
}

void TDvkReadDOCX::Convert() {
    // The masters start empty so that ApplyDefaultParaStyle, near the end, merges the default
    // paragraph style into nothing left from an earlier load.
    FDoc->MasterPAP()->Clear();
    FDoc->MasterCHP()->Clear();
    if (FManager->DocxTheme()) ReadThemeFonts();
    if (FManager->DocxNumbering()) ReadNumbering();
    if (FManager->DocxStyles()) ReadStyles(*FDoc->Styles(), FManager->DocxStyles()->Styles());
    ReadFootnotesEndnotes();
    ReadComments();
    // Without a main part ParseDocument returns the empty document made in the manager's
    // constructor; a null body then skips the block reading.
    if (TCT_Body* body = FManager->ParseDocument()->Body()) {
        // Before the blocks: a right-to-left final section governs every paragraph.
        if (body->FSectPr) ReadSectPr(*body->FSectPr, *FDoc->SEP());
        ReadReleasingBlocks(FDoc->Paras(), body->FBlockContents);
        // Fields whose end never came still receive the instruction pieces gathered for them.
        FFieldsStack.GiveInstructions();
    }
    ReadHeadersFooters();
    ReadDocProperties();
    ApplyDefaultParaStyle();
    CombineRuns();
    FDoc->Paras().Validate();
    FDoc->Revision()->SetTrackChanges(FManager->TrackRevisions());
}

TDvkReadDOCX::TNesting::TNesting(TDvkReadDOCX& AReader) : FReader(AReader) {
    // The check comes before the count, so a refused level leaves FDepth as it was.
    if (FReader.FDepth >= kMaxNesting)
        throw Exception(std::string_view("The document nests tables, content controls, fields or text boxes "
                                         "more than 64 levels deep and cannot be read."));
    ++FReader.FDepth;
}

// ---- blocks ----

void TDvkReadDOCX::ReadBlockContents(TDvkLogParas& AParas, const TCT_BlockContents& ABlocks) {
    // A range start standing between blocks waits here until the next paragraph takes it.
    const TEG_RangeMarkupElements* waiting = nullptr;
    for (const auto& block : ABlocks)
        ReadBlock(AParas, *block, waiting);
}

// Like ReadBlockContents, but each block's binding objects are released once it is converted: a body's
// arena gives their memory back as it goes, so the tree and the model are not both held whole and the
// model reuses that memory. Blocks stay while range starts inside them still wait.
void TDvkReadDOCX::ReadReleasingBlocks(TDvkLogParas& AParas, TCT_BlockContents& ABlocks) {
    const TEG_RangeMarkupElements* waiting = nullptr;
    // The blocks from the first one still waited on up to the current one; AWaiting or
    // FPendingMarkup may point into them, so they must stay alive. With a range start in block 1
    // and a paragraph in block 2, block 1 is kept after its read and both are freed once block 2
    // takes the start.
    std::vector<xpg::TReleased<TCT_BlockContent>> waitingBlocks;
    for (int i = 0; i < ABlocks.Count(); ++i) {
        xpg::TReleased<TCT_BlockContent> block = ABlocks.Release(i);
        ReadBlock(AParas, *block, waiting);
        if (waiting || FPendingMarkup)
            waitingBlocks.push_back(std::move(block));
        else
            waitingBlocks.clear();
    }
    // Starts still waiting at the end are dropped.
    FPendingMarkup = nullptr;
}

void TDvkReadDOCX::ReadBlock(TDvkLogParas& AParas, const TCT_BlockContent& ABlock,
                             const TEG_RangeMarkupElements*& AWaiting) {
    // Tables, content controls and custom XML each count one nesting level; their inner blocks
    // share AWaiting, so a start waiting outside reaches the first paragraph inside.
    if (ABlock.FP) {
        ReadBlockParagraph(AParas, *ABlock.FP, ABlock.FEG_RunLevelElts.get(), AWaiting);
    } else if (ABlock.FTbl) {
        TNesting nesting(*this);
        ReadTable(*ABlock.FTbl, *AParas.AddTable());
    } else if (ABlock.FSdt) {
        if (!ABlock.FSdt->FSdtContent) return;
        TNesting nesting(*this);
        for (const auto& inner : ABlock.FSdt->FSdtContent->FBlockContents)
            ReadBlock(AParas, *inner, AWaiting);
    } else if (ABlock.FCustomXml) {
        TNesting nesting(*this);
        for (const auto& inner : ABlock.FCustomXml->FBlockContents)
            ReadBlock(AParas, *inner, AWaiting);
    } else if (ABlock.FEG_RunLevelElts && ABlock.FEG_RunLevelElts->FEG_RangeMarkupElements) {
        const TEG_RangeMarkupElements& group = *ABlock.FEG_RunLevelElts->FEG_RangeMarkupElements;
        // A block-level range start waits for the next paragraph; an end goes to the last
        // paragraph read, and is dropped when there is none yet.
        if (group.IsBegin())
            AWaiting = &group;
        else if (TDvkLogPara* last = AParas.Count() > 0 ? AParas.Last() : nullptr)
            ReadRangeMarkup(&group, *last);
    }
}

void TDvkReadDOCX::ReadBlockParagraph(TDvkLogParas& AParas, const TCT_P& AP,
                                      const TEG_RunLevelElts* APermMarks,
                                      const TEG_RangeMarkupElements*& AWaiting) {
    // Charged before the paragraph is added, so a load past its budget adds nothing.
    Spend(kParaCost);
    TDvkLogPara* para = AParas.AddBare();
    if (APermMarks) ReadPermMarks(*APermMarks, para);
    if (AWaiting) {
        // Cleared once attached, so a waiting start goes to one paragraph only.
        ReadRangeMarkup(AWaiting, *para);
        AWaiting = nullptr;
    }
    ReadParagraph(AP, *para);
}

// ---- paragraphs ----

void TDvkReadDOCX::ReadParagraph(const TCT_P& AP, TDvkLogPara& APara) {
    // Contents are read before the properties, so the paragraph's runs exist when its section and
    // PAPX are added.
    ReadParaContents(AP.FEG_PContents, APara);
    if (AP.FPPr && AP.FPPr->FSectPr) ReadParagraphSection(*AP.FPPr->FSectPr, APara);
    if (AP.FPPr) {
        const TCT_PPr& pPr = *AP.FPPr;
        TDvkPAPX* papx = APara.AddPAPX();
        ReadParaProps(pPr, *papx);
        if (pPr.FPPrChange) {
            const TCT_PPrChange& change = *pPr.FPPrChange;
            papx->AddRevision(
                FileRevision(change.FId, change.FAuthor.Name(), TDvkRevisionType::artFormatPAPX, change.FDate));
        }
        if (pPr.FPPrBase && pPr.FPPrBase->FFramePr) ReadFrame(*pPr.FPPrBase->FFramePr, *APara.AddFrame());
    }
    // A paragraph with no runs gets one empty run and returns early, as there is no page break to
    // move.
    if (APara.Count() == 0) {
        APara.Runs().Add();
        return;
    }
    MovePageBreakToPrevious(APara);
}

void TDvkReadDOCX::ReadFrame(const TCT_FramePr& AFrame, TDvkParaFrame& ADest) {
    // The model keeps the frame's enumerations as plain integers.
    ADest.FDropCap = int32_t(AFrame.FDropCap);
    ADest.FLines = AFrame.FLines;
    ADest.FW = AFrame.FW;
    ADest.FH = AFrame.FH;
    ADest.FVSpace = AFrame.FVSpace;
    ADest.FHSpace = AFrame.FHSpace;
    ADest.FWrap = int32_t(AFrame.FWrap);
    ADest.FHAnchor = int32_t(AFrame.FHAnchor);
    ADest.FVAnchor = int32_t(AFrame.FVAnchor);
    ADest.FX = AFrame.FX;
    ADest.FXAlign = int32_t(AFrame.FXAlign);
    ADest.FY = AFrame.FY;
    ADest.FYAlign = int32_t(AFrame.FYAlign);
    ADest.FHRule = int32_t(AFrame.FHRule);
    ADest.FAnchorLock = int32_t(AFrame.FAnchorLock);
}

// A page break that opens a paragraph ends the previous one instead; a lone page break stays.
void TDvkReadDOCX::MovePageBreakToPrevious(TDvkLogPara& APara) {
    // Only when the paragraph has a run after the break, is not the first, and opens with a page
    // break: runs [page break, "Text"] in paragraph 3 lose the break to paragraph 2.
    if (APara.Count() < 2 || APara.Index() == 0 || !APara.GetItems(0)->IsPageBreak()) return;
    TDvkLogPara* prev = APara.Iterator() ? APara.Iterator()->PrevPara(&APara) : nullptr;
    if (!prev) return;
    prev->Runs().Add(APara.Runs().Detach(0));
}

void TDvkReadDOCX::ReadParaContents(const TEG_PContentList& AContents, TDvkLogPara& APara) {
    for (const auto& item : AContents)
        ReadParaContent(*item, APara);
}

void TDvkReadDOCX::ReadParaContent(const TEG_PContent& AContent, TDvkLogPara& APara) {
    // Runs of the content come first, then a simple field, then a hyperlink.
    ReadRunContent(AContent.FEG_ContentRunContent, APara);
    if (AContent.FFldSimple) ReadSimpleField(*AContent.FFldSimple, APara);
    if (AContent.FHyperlink) ReadHyperlink(*AContent.FHyperlink, APara);
}

void TDvkReadDOCX::ReadRunContent(const TEG_ContentRunContent& AContent, TDvkLogPara& APara) {
    const TEG_RunLevelElts* group = AContent.FEG_RunLevelElts.get();
    ReadRangeMarkup(group ? group->FEG_RangeMarkupElements.get() : nullptr, APara);
    if (group) ReadPermMarks(*group, &APara);
    if (AContent.FRuns)
        for (const auto& run : *AContent.FRuns)
            ReadRun(*run, APara);
    if (AContent.FSdtXpgList)
        for (const auto& sdt : *AContent.FSdtXpgList)
            if (sdt->FSdtContent) ReadNestedContents(sdt->FSdtContent->FEG_PContents, APara);
    if (AContent.FSmartTagXpgList)
        for (const auto& tag : *AContent.FSmartTagXpgList)
            ReadNestedContents(tag->FEG_PContents, APara);
    if (AContent.FCustomXmlXpgList)
        for (const auto& xml : *AContent.FCustomXmlXpgList)
            ReadNestedContents(xml->FEG_PContents, APara);
    if (AContent.FDirXpgList)
        for (const auto& dir : *AContent.FDirXpgList)
            ReadNestedContents(dir->FEG_PContents, APara);
    // Tracked changes are read after the group's plain runs and nested controls, so their runs are
    // appended after those.
    if (group) ReadRunTrackChanges(*group, APara);
}

void TDvkReadDOCX::ReadNestedContents(const TEG_PContentList& AContents, TDvkLogPara& APara) {
    TNesting nesting(*this);
    ReadParaContents(AContents, APara);
}

// Every run inside the field (also inside content controls or tracked changes) is a field run; exactly one
// of them owns the field object.
void TDvkReadDOCX::ReadSimpleField(const TCT_SimpleField& AField, TDvkLogPara& APara) {
    TNesting nesting(*this);
    // The target owns the new field object until the first field run takes it; every later run
    // refers to it without owning it.
    TFieldTarget target;
    target.FOwnedField = CreateSimpleField(AField.FInstr);
    target.FField = target.FOwnedField.get();
    TFieldTarget* outer = FTarget;
    FTarget = &target;
    try {
        for (const auto& item : AField.FEG_PContents)
            ReadParaContent(*item, APara);
        // A field with no runs still gets one field run, so its object is not left unused.
        if (target.FOwnedField) AddFieldRun(APara);
    } catch (...) {
        FTarget = outer;
        throw;
    }
    FTarget = outer;
}

void TDvkReadDOCX::ReadHyperlink(const TCT_Hyperlink& ALink, TDvkLogPara& APara) {
    TNesting nesting(*this);
    TFieldTarget target;
    // Looked up by relationship id first; an anchor alone makes or reuses a bookmark hyperlink.
    if (!ALink.FR_Id.empty()) target.FHyperlink = FDoc->Hyperlinks()->FindById(ALink.FR_Id);
    if (!target.FHyperlink && !ALink.FAnchor.empty())
        target.FHyperlink = FDoc->Hyperlinks()->AddUniqueBookmark(ALink.FAnchor);
    TFieldTarget* outer = FTarget;
    // A link that names nothing leaves its runs plain text runs.
    FTarget = target.FHyperlink ? &target : outer;
    try {
        ReadParaContents(ALink.FEG_PContents, APara);
        // A link without runs still stands in the paragraph, as one empty hyperlink run.
        if (target.FHyperlink && target.FRunsMade == 0) AddFieldRun(APara);
    } catch (...) {
        FTarget = outer;
        throw;
    }
    FTarget = outer;
}

// ---- runs ----

TDvkCharRun* TDvkReadDOCX::AddFieldRun(TDvkLogPara& APara) {
    TDvkCharRun* run = nullptr;
    if (FTarget->FHyperlink) {
        run = APara.Runs().AddHyperlink(nullptr, FTarget->FHyperlink);
    } else if (FTarget->FField) {
        const bool owns = FTarget->FOwnedField != nullptr;
        run = APara.Runs().AddSimpleField(nullptr, FTarget->FField, owns);
        // FOwnedField is null from here, so later runs of the same field pass owns = false.
        if (owns) (void)FTarget->FOwnedField.release(); // the run frees it now
    }
    if (run) {
        ++FTarget->FRunsMade;
        ApplyRunTrackChange(*run);
        // Field and hyperlink runs are read-only except inside a form field.
        run->SetReadOnly(!FInFormField);
    }
    return run;
}

TDvkCharRun* TDvkReadDOCX::ReadRun(const TCT_R& AR, TDvkLogPara& APara) {
    Spend(kRunCost);
    const TEG_RunInnerContent* inner = AR.FEG_RunInnerContent.get();
    // The last w:r that is not a split piece; later pieces of it are formatted by it.
    if (!AR.FAssignCHPX) FRunOrigin = &AR;
    const bool hidden = InFieldInstruction(APara);
    // Inside an open field's instruction only field characters and instruction text are read;
    // other runs are dropped.
    if (hidden && !(inner && (inner->FFldChar || inner->FInstrText))) return nullptr;
    // Tabs and breaks become their own run and take no text.
    if (inner && (inner->FTab || inner->FPtab)) {
        TDvkCharRun* tab = APara.Runs().AddTab();
        ReadRunProps(AR, *tab);
        ApplyRunTrackChange(*tab);
        return tab;
    }
    if (inner && (inner->FBr || inner->FCr)) {
        TDvkCharRun* br = APara.Runs().AddBreak(docx_convert::BreakTypeOf(inner->FBr.get()));
        ReadRunProps(AR, *br);
        ApplyRunTrackChange(*br);
        return br;
    }

    TDvkCharRun* made = nullptr;
    bool tookInstr = false;
    if (inner) made = ReadNoteMark(*inner, APara);
    // A field character replaces a note mark read from the same content as the run made.
    if (inner && inner->FFldChar) made = ReadFldChar(*inner->FFldChar, APara);
    if (inner && inner->FInstrText && !FFieldsStack.Empty()) {
        FFieldsStack.AppendInstruction(inner->FInstrText->FContent);
        tookInstr = true;
    }
    // A drawing or VML object is read only when the w:r carries no text; a w:r with text keeps its
    // text and not the object.
    if (inner && inner->FWordDrawing && AR.FEG_RPr.FT.empty())
        return ReadDrawing(*inner->FWordDrawing, APara);
    if (inner && (inner->FPict || inner->FObject) && AR.FEG_RPr.FT.empty()) return ReadVml(*inner, APara);
    if (inner && inner->FRuby) return ReadRubyBase(*inner->FRuby, APara);
    // Nothing was made and no instruction taken: a plain run, or a field run while a field or
    // hyperlink receives runs.
    if (!made && !tookInstr) made = FTarget ? AddFieldRun(APara) : APara.Runs().Add();
    if (!made) return nullptr;

    TDvkCharRun* textRun = made;
    // When the run made is not text-like (a mark or field character), the text gets a second run
    // beside it.
    if (!IsTextLikeType(made->Type_()) && HasRunText(AR)) {
        // Text never lands in a field's marker run.
        textRun = FTarget ? AddFieldRun(APara) : APara.Runs().Add();
    }
    // A piece split off a w:r is formatted by that w:r. When the w:r began with text, copying the
    // formatting of the text before is the same; when it began with a tab, a mark or a break, only the
    // w:r's own properties are right.
    const bool ownOrigin = AR.FAssignCHPX && FRunOrigin && !HasRunText(*FRunOrigin);
    ReadRunProps(ownOrigin ? *FRunOrigin : AR, *textRun);
    SetRunText(AR, *textRun);
    // A run of type acrtLinked takes no track change from here.
    if (textRun->Type_() != TDvkCharRunType::acrtLinked) ApplyRunTrackChange(*textRun);
    textRun->SetReadOnly(!FInFormField);
    // A split piece of a w:r that began with text copies the formatting of the text before it; at
    // least one run must stand before the new one.
    if (AR.FAssignCHPX && !ownOrigin && APara.Count() >= 2) CopyPreviousTextCHPX(APara, *textRun);
    return textRun;
}

// The base text of a phonetic guide is body text a reader sees; the guide above it is left out.
TDvkCharRun* TDvkReadDOCX::ReadRubyBase(const TCT_Ruby& ARuby, TDvkLogPara& APara) {
    // A guide with no base runs gives nothing.
    if (!ARuby.FRubyBase || !ARuby.FRubyBase->FEG_RubyContent.FRXpgList) return nullptr;
    TNesting nesting(*this);
    const TCT_R* origin = FRunOrigin; // the w:r holding the guide; its later pieces still need it
    TDvkCharRun* last = nullptr;
    for (const auto& run : *ARuby.FRubyBase->FEG_RubyContent.FRXpgList)
        if (TDvkCharRun* made = ReadRun(*run, APara)) last = made;
    // Restored because the base runs are w:r elements of their own and reset FRunOrigin.
    FRunOrigin = origin;
    return last;
}

bool TDvkReadDOCX::UsesDelText(const TCT_R& AR) const {
    const TEG_RunInnerContent* inner = AR.FEG_RunInnerContent.get();
    if (!inner || !inner->FDelText || inner->FDelText->FContent.empty()) return false;
    // A whole w:r shows its deleted text whenever it has some.
    if (!AR.FAssignCHPX) return true;
    // A split piece shows deleted text only inside a deletion or move away; inside an insertion it stood
    // beside the run's own text, which alone is shown.
    const TCT_RunTrackChangeType kind =
        FCurrRunTrackChange ? FCurrRunTrackChange->FType : TCT_RunTrackChangeType::ctrtctIns;
    return kind == TCT_RunTrackChangeType::ctrtctDel || kind == TCT_RunTrackChangeType::ctrtctMoveFrom;
}

bool TDvkReadDOCX::HasRunText(const TCT_R& AR) const {
    const TEG_RunInnerContent* inner = AR.FEG_RunInnerContent.get();
    return !AR.FEG_RPr.FT.empty() || (inner && inner->FSym) || UsesDelText(AR);
}

void TDvkReadDOCX::SetRunText(const TCT_R& AR, TDvkCharRun& ARun) {
    const TEG_RunInnerContent* inner = AR.FEG_RunInnerContent.get();
    if (!AR.FEG_RPr.FT.empty()) {
        // Charged per byte of the raw text, before it is set.
        Spend(kCharCost * AR.FEG_RPr.FT.Bytes().size());
        ARun.SetRawText(AR.FEG_RPr.FT);
    } else if (inner && inner->FSym) {
        const TCT_Sym& sym = *inner->FSym;
        // A code outside the basic plane or unset gives no character.
        if (sym.FChar > 0 && sym.FChar <= 0xFFFF) ARun.SetRawText(UString(1, char16_t(sym.FChar)));
        if (!sym.FFont.empty()) ARun.AddCHPX()->SetFontName(sym.FFont.FontName());
    } else if (UsesDelText(AR)) {
        Spend(kCharCost * inner->FDelText->FContent.Bytes().size());
        ARun.SetRawText(inner->FDelText->FContent);
    }
}

// A piece split off a w:r takes the formatting of the nearest earlier run that holds text.
void TDvkReadDOCX::CopyPreviousTextCHPX(TDvkLogPara& APara, TDvkCharRun& ARun) {
    // The run was just appended: search back from the one before the last.
    for (int32_t i = APara.Count() - 2; i >= 0; --i) {
        const TDvkCharRun* prev = APara.GetItems(i);
        // Marks, breaks and empty runs are passed over; the first run with text ends the search,
        // even when it has no CHPX to copy. With runs ["a" with CHPX X, tab, new], the tab is
        // skipped and X is copied.
        if (!IsTextLikeType(prev->Type_()) || prev->RawText().empty()) continue;
        if (prev->CHPX()) ARun.SetCHPX(prev->CHPX());
        return;
    }
}

void TDvkReadDOCX::ReadRunProps(const TCT_R& AR, TDvkCharRun& ARun) {
    // A run without properties keeps whatever CHPX it has.
    if (!AR.FEG_RPr.FRPr) return;
    const TCT_RPr& rPr = *AR.FEG_RPr.FRPr;
    TDvkCHPX* chpx = ARun.AddCHPX();
    ReadRunPropsInto(rPr.FEG_RPrContent.FEG_RPrBase, *chpx);
    if (const TCT_RPrChange* change = rPr.FEG_RPrContent.FRPrChange.get()) {
        // The change's former properties go into the revision, built on the master CHP.
        auto revision =
            FileRevision(change->FId, change->FAuthor.Name(), TDvkRevisionType::artFormatCHPX, change->FDate);
        if (change->FRPr)
            if (TDvkRevisionDataCHPX* former = revision->AsRevisionCHPX())
                ReadRunPropsInto(change->FRPr->FEG_RPrBase, *former->AddCHPX(FDoc->MasterCHP()));
        chpx->AddRevision(std::move(revision));
    }
    // A CHPX that ended up holding nothing is removed.
    ARun.DeleteCHPXIfEmpty();
}

void TDvkReadDOCX::ReadRunTrackChanges(const TEG_RunLevelElts& AGroup, TDvkLogPara& APara) {
    // Changes are read kind by kind (all insertions, then deletions, moves away, moves to), not
    // interleaved in document order.
    for (const auto* list : {AGroup.FInsXpgList.get(), AGroup.FDelXpgList.get(),
                             AGroup.FMoveFromXpgList.get(), AGroup.FMoveToXpgList.get()})
        if (list)
            for (const auto& change : *list)
                ReadTrackChange(*change, APara);
}

namespace {

bool IsRemoval(const TCT_RunTrackChange* AChange) {
    // No change at all is not a removal.
    return AChange && (AChange->FType == TCT_RunTrackChangeType::ctrtctDel ||
                       AChange->FType == TCT_RunTrackChangeType::ctrtctMoveFrom);
}

} // namespace

// What stands directly in a change, in document order; the innermost change marks each run, except that
// text inside a deletion or a move away stays removed however the changes nest in it.
void TDvkReadDOCX::ReadTrackChange(const TCT_RunTrackChange& AChange, TDvkLogPara& APara) {
    TNesting nesting(*this);
    const TCT_RunTrackChange* outer = FCurrRunTrackChange;
    // An insertion inside a deletion is marked by the deletion; a deletion inside an insertion
    // marks its own runs.
    const TCT_RunTrackChange* marking = IsRemoval(outer) && !IsRemoval(&AChange) ? outer : &AChange;
    try {
        for (TXPGBase* item : AChange.FOrder) {
            // Set anew before each item, so every item starts from this change's mark.
            FCurrRunTrackChange = marking;
            if (auto* run = dynamic_cast<TCT_R*>(item))
                ReadRun(*run, APara);
            else if (auto* nested = dynamic_cast<TCT_RunTrackChange*>(item))
                ReadTrackChange(*nested, APara);
            else if (auto* sdt = dynamic_cast<TCT_SdtRun*>(item)) {
                if (sdt->FSdtContent) ReadParaContents(sdt->FSdtContent->FEG_PContents, APara);
            } else if (auto* tag = dynamic_cast<TCT_SmartTagRun*>(item))
                ReadParaContents(tag->FEG_PContents, APara);
            else if (auto* xml = dynamic_cast<TCT_CustomXmlRun*>(item))
                ReadParaContents(xml->FEG_PContents, APara);
            else if (auto* dir = dynamic_cast<TCT_DirContentRun*>(item))
                ReadParaContents(dir->FEG_PContents, APara);
        }
    } catch (...) {
        // Restored on both paths, so a raise leaves no change marking the runs read afterwards.
        FCurrRunTrackChange = outer;
        throw;
    }
    FCurrRunTrackChange = outer;
}

void TDvkReadDOCX::CombineRuns() {
    FDoc->Paras().CombineCharRuns();
}

void TDvkReadDOCX::ApplyDefaultParaStyle() {
    // Without a default paragraph style the masters stay as Convert cleared them.
    TDvkParaStyle* style = FDoc->Styles()->DefaultPara();
    if (!style) return;
    if (style->PAPX()) FDoc->MasterPAP()->Merge(*style->PAPX());
    if (style->CHPX()) FDoc->MasterCHP()->Merge(*style->CHPX());
}

// ---- built-in and stand-alone style sheets ----

void ApplyStylesXml(TDvkLogDocEditor* ADoc, std::string_view AText) {
    // Reads a w:styles text on its own, into the document's style sheet, with a reader whose
    // package is never loaded.
    TDocxStyles styles;
    styles.LoadFromBytes(AText);
    TDvkReadDOCX reader(ADoc);
    reader.ReadStyles(*ADoc->Styles(), styles.Styles());
}
