// Fields, range markup (bookmarks, move ranges, permissions) and the revision data of tracked changes.
#include "component/docx/convert/DvkReadDOCX.h"

#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlBlocks.h"
#include "component/model/core/DvkCHP.h"
#include "component/model/core/DvkPAP.h"
#include "component/model/doc/DvkComplexField.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/doc/DvkRevision.h"
#include "component/model/doc/DvkRevisionData.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkTable.h"

namespace {

// Maps the four run track change kinds to revision types; any other value of the enumeration falls
// past the switch and becomes artUnknown.
TDvkRevisionType RevisionTypeOf(TCT_RunTrackChangeType AType) {
    switch (AType) {
    case TCT_RunTrackChangeType::ctrtctIns:
        return TDvkRevisionType::artInsert;
    case TCT_RunTrackChangeType::ctrtctDel:
        return TDvkRevisionType::artDelete;
    case TCT_RunTrackChangeType::ctrtctMoveFrom:
        return TDvkRevisionType::artMoveFrom;
    case TCT_RunTrackChangeType::ctrtctMoveTo:
        return TDvkRevisionType::artMoveTo;
    }
    return TDvkRevisionType::artUnknown;
}

} // namespace

// When a run track change is current, the run gets a file revision built from its id, author,
// mapped type and date. Runs made while none is current stay unrevised.
void TDvkReadDOCX::ApplyRunTrackChange(TDvkCharRun& ARun) {
    if (!FCurrRunTrackChange) return;
    const TCT_RunTrackChange& change = *FCurrRunTrackChange;
    ARun.AddRevision(FileRevision(change.FId, change.FAuthor.Name(), RevisionTypeOf(change.FType), change.FDate));
}

// ---- complex fields ----

TDvkCharRun* TDvkReadDOCX::ReadFldChar(const TCT_FldChar& AFldChar, TDvkLogPara& APara) {
    // Begin, separate and end arrive as separate calls: begin opens a field on FFieldsStack,
    // separate and end find it there, and each returns the field's start run, the folded run, or
    // null.
    TDvkCharRun* made = nullptr;
    switch (AFldChar.FFldCharType) {
    case TST_FldCharType::stfctBegin: {
        // The selection starts and ends in this paragraph until the end character moves FLastPara
        // to the paragraph it is read in.
        auto selection = std::make_unique<TDvkFieldSelectionImpl>();
        TDvkFieldSelectionImpl* sel = selection.get();
        sel->FFirstPara = &APara;
        sel->FLastPara = &APara;
        auto field = std::make_unique<TDvkComplexField>(std::move(selection));
        // Form data is read before the start run is added. For a text input this sets
        // FInFormField, which leaves this start run editable further down.
        if (AFldChar.FFfData) ReadFormField(*AFldChar.FFfData, *field);
        TDvkCharRunLinked* start =
            APara.Runs().AddLinked(nullptr, field.release(), TDvkCharRunLinkedType::acrltComplexField);
        FFieldsStack.Open(start, &APara.Runs());
        made = start;
        break;
    }
    case TST_FldCharType::stfctSeparate: {
        // Separate returns null when no field is open; then nothing is made or marked.
        TDvkCharRunLinked* start = FFieldsStack.Separate();
        if (!start) break;
        // The separator run is inserted after the start, and the field's result begins at it.
        TDvkCharRunLinked* separator = start->AddNext(nullptr, &APara.Runs());
        if (TDvkComplexField* field = start->AsComplex())
            if (auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(field->Selection()))
                sel->FFirstRun = separator;
        made = start;
        break;
    }
    case TST_FldCharType::stfctEnd: {
        // An end with no open field is ignored, though FInFormField is still cleared below.
        TDvkCharRunLinked* start = FFieldsStack.Close();
        if (!start) break;
        TDvkCharRunLinked* end = start->AddNext(nullptr, &APara.Runs());
        TDvkComplexField* field = start->AsComplex();
        auto* sel = field ? dynamic_cast<TDvkFieldSelectionImpl*>(field->Selection()) : nullptr;
        if (sel) {
            sel->FLastRun = end;
            sel->FLastPara = &APara;
            // Without a separator the first run is the end run itself, so FoldField collects no
            // result text.
            if (!sel->FFirstRun) sel->FFirstRun = end;
        }
        made = start;
        // Folding indexes this paragraph's runs between separator and end. It is done only when
        // the start run sits in this paragraph's run list and the field says it can be simple.
        if (field && field->CanBeSimpleField() && start->Parent() == &APara.Runs())
            made = FoldField(*start, *end, APara);
        break;
    }
    case TST_FldCharType::stfctUnset:
        break;
    }
    // FInFormField is cleared before marking, so the run returned for an end character is made
    // read-only even for a text form field.
    if (AFldChar.FFldCharType == TST_FldCharType::stfctEnd) FInFormField = false;
    if (made) {
        made->SetReadOnly(!FInFormField);
        ApplyRunTrackChange(*made);
    }
    return made;
}

// Copies each property the form data gives and leaves the rest as they were. The first of text
// input, check box and drop-down list that is present sets the field's type.
void TDvkReadDOCX::ReadFormField(const TCT_FFData& AData, TDvkComplexField& AField) {
    if (AData.FName) AField.FName = AData.FName->FVal.Name();
    if (AData.FCalcOnExit) AField.FCalcOnExit = AData.FCalcOnExit->IsOn();
    if (AData.FEnabled) AField.FEnabled = AData.FEnabled->IsOn();
    if (AData.FEntryMacro) AField.FEntryMacro = AData.FEntryMacro->FVal;
    if (AData.FExitMacro) AField.FExitMacro = AData.FExitMacro->FVal;
    if (AData.FHelpText) AField.FHelpText = AData.FHelpText->FVal;
    if (AData.FStatusText) AField.FStatusText = AData.FStatusText->FVal;
    if (const TCT_FFTextInput* input = AData.FTextInput.get()) {
        AField.SetType(TDvkComplexFieldType::acftFormText);
        TDvkComplexFieldText& data = *AField.AsText();
        if (input->FDefault) data.FDefault = input->FDefault->FVal;
        if (input->FFormat) data.FFormat = input->FFormat->FVal;
        // The unset marker means no maximum was given, and then the field keeps its own.
        if (input->FMaxLength && input->FMaxLength->FVal != kXpgUnsetInt)
            data.FMaxLength = input->FMaxLength->FVal;
        // The unsigned cast also rejects negative values. Any type beyond acfttCalculated leaves
        // the field's text type unchanged.
        if (input->FType &&
            uint32_t(input->FType->FVal) <= uint32_t(TDvkComplexFieldTextType::acfttCalculated))
            data.FTextType = TDvkComplexFieldTextType(uint8_t(input->FType->FVal));
        FInFormField = true;
    } else if (const TCT_FFCheckBox* box = AData.FCheckBox.get()) {
        AField.SetType(TDvkComplexFieldType::acftFormCheckBox);
        TDvkComplexFieldCheckBox& data = *AField.AsCheckBox();
        // An absent checked or default element reads as off, not as unchanged.
        data.FChecked = box->FChecked && box->FChecked->IsOn();
        data.FDefault = box->FDefault && box->FDefault->IsOn();
        // The size is halved, for example 20 becomes 10.
        if (box->FSize && box->FSize->FVal != kXpgUnsetInt) data.FSize = box->FSize->FVal / 2.0;
        data.FAutoSize = box->FSizeAuto && box->FSizeAuto->IsOn();
    } else if (const TCT_FFDDList* list = AData.FDdList.get()) {
        AField.SetType(TDvkComplexFieldType::acftFormList);
        TDvkComplexFieldList& data = *AField.AsComboBox();
        if (list->FDefault) data.FDefault = list->FDefault->FVal;
        if (list->FResult) data.FResult = list->FResult->FVal;
        // List entries are appended in document order after any values the field already holds.
        if (list->FListEntryXpgList)
            for (const auto& entry : *list->FListEntryXpgList)
                data.FValues.push_back(entry->FVal);
    }
}

// Asks the field stack whether an instruction is in progress for this paragraph's run list.
bool TDvkReadDOCX::InFieldInstruction(const TDvkLogPara& APara) const {
    return FFieldsStack.InInstruction(&APara.Runs());
}

// The field becomes one run showing its result: the text between separator and end (deleted text left out,
// as it is not shown), with the formatting of the first text run of the result.
TDvkCharRun* TDvkReadDOCX::FoldField(TDvkCharRunLinked& AStart, TDvkCharRunLinked& AEnd, TDvkLogPara& APara) {
    // Requires a complex field whose selection is a TDvkFieldSelectionImpl. The static_cast does
    // not check this; the end-character path only calls it after its dynamic_cast has found one.
    TDvkComplexField& field = *AStart.AsComplex();
    auto* sel = static_cast<TDvkFieldSelectionImpl*>(field.Selection());
    UString result;
    // The result is the runs strictly between separator and end. For example, with the separator
    // at index 5 and the end at 9, runs 6, 7 and 8 are read.
    if (sel->FFirstRun != sel->FLastRun)
        for (int32_t i = sel->FFirstRun->Index() + 1; i < AEnd.Index(); ++i) {
            const TDvkCharRun* run = APara.GetItems(i);
            if (!run->IsRemoved()) result += run->GetPlainText();
        }
    const TDvkCHPX* textCHPX = AStart.TextCHPX();

    TDvkCharRun* folded = nullptr;
    // A hyperlink field becomes a URL hyperlink keyed by the field's name. Any other field becomes
    // a simple field built from its instruction text.
    if (field.Type_() == TDvkComplexFieldType::acftHyperlink) {
        TDvkHyperlink* link = FDoc->Hyperlinks()->Add(field.FName, TDvkHyperlinkType::ahtURL);
        folded = APara.Runs().AddHyperlink(textCHPX, link);
    } else {
        folded = APara.Runs().AddSimpleField(textCHPX, CreateSimpleField(field.InstrText()).release(), true);
    }
    // With an empty result the folded run keeps whatever text its constructor gave it.
    if (!result.empty()) folded->SetRawText(result);
    // The linked field runs starting at the start run's index are deleted, and the caller gets the
    // folded run in their place.
    APara.Runs().DeleteLinkedAndContent(AStart.Index());
    return folded;
}

// ---- range markup ----

void TDvkReadDOCX::ReadRangeMarkup(const TEG_RangeMarkupElements* AGroup, TDvkLogPara& APara) {
    // Ends of a group are applied at once, while its starts wait until range markup is next read.
    if (AGroup) ReadRangeEnds(*AGroup, APara);
    ReadRangeStarts(AGroup, APara);
}

void TDvkReadDOCX::ReadRangeEnds(const TEG_RangeMarkupElements& AGroup, TDvkLogPara& APara) {
    if (AGroup.FBookmarkEnd) ReadBookmarkEnd(AGroup.FBookmarkEnd->FId, APara);
    if (AGroup.FCommentRangeEnd) ReadCommentRangeEnd(AGroup.FCommentRangeEnd->FId, APara);
    if (AGroup.FMoveFromRangeEnd) ReadMoveRangeEnd(AGroup.FMoveFromRangeEnd->FId, APara);
    if (AGroup.FMoveToRangeEnd) ReadMoveRangeEnd(AGroup.FMoveToRangeEnd->FId, APara);
}

// Starts take effect where range markup is next read: the next content item, paragraph or cell.
void TDvkReadDOCX::ReadRangeStarts(const TEG_RangeMarkupElements* AGroup, TDvkLogPara& APara) {
    // The group saved by the previous call has its starts applied now, against the paragraph of
    // this call.
    if (const TEG_RangeMarkupElements* pending = FPendingMarkup) {
        FPendingMarkup = nullptr;
        if (pending->FBookmarkStart) ReadBookmarkStart(*pending->FBookmarkStart, APara);
        if (pending->FCommentRangeStart) ReadCommentRangeStart(*pending->FCommentRangeStart, APara);
        if (pending->FMoveFromRangeStart)
            ReadMoveRangeStart(TDvkRevisionType::artMoveFrom, *pending->FMoveFromRangeStart, APara);
        if (pending->FMoveToRangeStart)
            ReadMoveRangeStart(TDvkRevisionType::artMoveTo, *pending->FMoveToRangeStart, APara);
    }
    if (!AGroup) return;
    // A group whose only start is a "_GoBack" bookmark is not kept pending. ReadBookmarkStart
    // skips that name too.
    const bool opens = (AGroup->FBookmarkStart && AGroup->FBookmarkStart->FName != u"_GoBack") ||
                       AGroup->FCommentRangeStart || AGroup->FMoveFromRangeStart || AGroup->FMoveToRangeStart;
    // Only the pointer is kept, so the group must stay alive until the next call.
    if (opens) FPendingMarkup = AGroup;
}

// Ends of a still-pending group take effect now; its starts keep waiting.
void TDvkReadDOCX::ApplyPendingEnds(TDvkLogPara& APara) {
    if (FPendingMarkup) ReadRangeEnds(*FPendingMarkup, APara);
}

void TDvkReadDOCX::ReadBookmarkStart(const TCT_Bookmark& AStart, TDvkLogPara& APara) {
    if (AStart.FName == u"_GoBack") return;
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    TDvkFieldSelectionImpl* sel = selection.get();
    TDvkBookmark* bookmark = FDoc->Bookmarks()->Add(AStart.FName.Name(), std::move(selection));
    // Column bounds are copied as given, negative values included.
    bookmark->FFirstCol = AStart.FColFirst;
    bookmark->FLastCol = AStart.FColLast;
    // A repeated id replaces the earlier open range; its runs stay as they are.
    FBookmarks[AStart.FId] = StartRange(bookmark, *sel, TDvkCharRunLinkedType::acrltBookmark, APara);
}

// The start run of a range, owning its object; the range's selection begins there.
TDvkCharRunLinked* TDvkReadDOCX::StartRange(TDvkMarkup* AMarkup, TDvkFieldSelectionImpl& ASelection,
                                            TDvkCharRunLinkedType AType, TDvkLogPara& APara) {
    Spend(kRunCost);
    ASelection.FFirstPara = &APara;
    TDvkCharRunLinked* start = APara.Runs().AddLinked(nullptr, AMarkup, AType);
    ASelection.FFirstRun = start;
    ApplyRunTrackChange(*start);
    return start;
}

void TDvkReadDOCX::ReadBookmarkEnd(int32_t AId, TDvkLogPara& APara) {
    // An end whose id has no open range is ignored.
    TDvkCharRunLinked* start = docx_convert::TakeOpenRange(FBookmarks, AId);
    if (!start) return;
    EndRange(*start, start->AsBookmark(), APara);
}

// Unless the range's start run is the paragraph's last run, an end run follows in the paragraph and the
// range's selection ends with it.
void TDvkReadDOCX::EndRange(TDvkCharRunLinked& AStart, TDvkMarkup* AMarkup, TDvkLogPara& APara) {
    // When the start run is still the paragraph's last run, no end run is added and the
    // selection's last run stays unset.
    if (APara.CRLast() == &AStart) return;
    TDvkCharRunLinked* end = AStart.AddNext(nullptr, &APara.Runs());
    if (auto* sel = AMarkup ? dynamic_cast<TDvkFieldSelectionImpl*>(AMarkup->Selection()) : nullptr) {
        sel->FLastPara = &APara;
        sel->FLastRun = end;
    }
}

void TDvkReadDOCX::ReadMoveRangeStart(TDvkRevisionType AType, const TCT_MoveBookmark& AStart,
                                      TDvkLogPara& APara) {
    // The move range's start run carries a named revision of the given kind and is filed by id. A
    // repeated id replaces the earlier entry.
    TDvkCharRunLinked* start = APara.Runs().AddLinked(nullptr, &APara);
    auto revision = FileRevision(AStart.FId, AStart.FAuthor.Name(), AType, AStart.FDate);
    revision->SetName(AStart.FName.Name());
    start->AddRevision(std::move(revision));
    FRevisions[AStart.FId] = start;
}

void TDvkReadDOCX::ReadMoveRangeEnd(int32_t AId, TDvkLogPara& APara) {
    TDvkCharRunLinked* start = docx_convert::TakeOpenRange(FRevisions, AId);
    if (!start) return;
    // The start takes the next run's formatting if it has none, even when no end run is added
    // after it.
    start->InheritNextCHPXIfNil();
    if (APara.CRLast() == start) return;
    TDvkCharRunLinked* end = start->AddNext(nullptr, &APara.Runs(), &APara);
    // The end run gets its own clone of the start's revision, so both runs carry it.
    if (start->Revision()) end->AddRevision(start->Revision()->Clone());
}

// ---- permissions ----

void TDvkReadDOCX::ReadPermMarks(const TEG_RunLevelElts& AGroup, TDvkLogPara* APara) {
    // Starts are read only with a paragraph, but ends are read without one too. A row permission
    // needs no paragraph to end.
    if (APara && AGroup.FPermStartXpgList)
        for (const auto& start : *AGroup.FPermStartXpgList)
            ReadPermStart(*start, APara);
    if (AGroup.FPermEndXpgList)
        for (const auto& end : *AGroup.FPermEndXpgList)
            ReadPermEnd(end->FId, APara);
}

void TDvkReadDOCX::ReadPermStart(const TCT_PermStart& AStart, TDvkLogPara* APara) {
    auto perm = std::make_unique<TPermission>();
    // Both column bounds negative means a text range permission with its own start run. Otherwise
    // it covers columns of the row holding this paragraph's cell.
    if (AStart.FColFirst < 0 && AStart.FColLast < 0) {
        auto selection = std::make_unique<TDvkFieldSelectionImpl>();
        TDvkFieldSelectionImpl* sel = selection.get();
        TDvkPermission* permission = FDoc->Permissions()->Add(AStart.FId, std::move(selection));
        permission->FEditBy = AStart.FEd;
        permission->FEditGroup = TDvkPermEditGrp(uint8_t(AStart.FEdGrp));
        permission->FFirstCol = AStart.FColFirst;
        permission->FLastCol = AStart.FColLast;
        perm->FStartRun = StartRange(permission, *sel, TDvkCharRunLinkedType::acrltPermission, *APara);
    } else {
        TDvkTableCell* cell = APara->Cell();
        // Outside a table cell the column permission is dropped, and its later end finds nothing.
        if (!cell) return;
        perm->FRow = cell->Row();
        // Bounds out of range are kept to the row (an index past the end means its last cell).
        perm->FCol1 = std::max(AStart.FColFirst, 0);
        perm->FCol2 = std::max(AStart.FColLast, perm->FCol1);
    }
    // A repeated id replaces the earlier pending permission.
    FPermissions[AStart.FId] = std::move(perm);
}

void TDvkReadDOCX::ReadPermEnd(const UString& AId, TDvkLogPara* APara) {
    auto it = FPermissions.find(AId);
    if (it == FPermissions.end()) return;
    TPermission& perm = *it->second;
    if (perm.FRow) {
        TDvkTableRow& row = *perm.FRow;
        // The last column is kept inside the row. For example, FCol2 of 5 on a row of three cells
        // stops at index 2.
        const int32_t last = std::min(perm.FCol2, row.Count() - 1);
        for (int32_t col = perm.FCol1; col <= last; ++col) {
            TDvkTableCell* cell = row.GetCells(col);
            cell->SetReadOnly(false);
            TDvkLogParas& paras = cell->Paras();
            for (int32_t p = 0; p < paras.Count(); ++p) {
                if (!paras.GetItems(p)->IsPara()) continue;
                TDvkLogPara* para = paras.GetParas(p);
                for (int32_t r = 0; r < para->Count(); ++r) {
                    TDvkCharRun* run = para->GetItems(r);
                    run->SetReadOnly(false);
                    // Empty text runs in covered cells get two spaces. They also take the
                    // paragraph's formatting when they have none of their own.
                    if (run->RawText().empty() && run->Type_() == TDvkCharRunType::acrtText) {
                        run->SetRawText(u"  ");
                        if (!run->CHPX() && para->PAPX() && para->PAPX()->CHPX())
                            run->SetCHPX(para->PAPX()->CHPX());
                    }
                }
            }
        }
        // The row is flagged as holding a permission once all covered cells are made editable.
        row.SetPermission(true);
    } else if (APara && perm.FStartRun) {
        TDvkCharRunLinked* start = perm.FStartRun;
        start->SetReadOnly(true);
        // When the start is the paragraph's last run, no end run is added and the selection's end
        // stays unset.
        if (APara->CRLast() != start) {
            if (TDvkCharRun* next = start->Next(); next && next->Type_() == TDvkCharRunType::acrtText)
                next->SetReadOnly(false);
            TDvkCharRunLinked* end = start->AddNext(nullptr, &APara->Runs());
            end->SetReadOnly(true);
            if (TDvkPermission* permission = start->AsPermission())
                if (auto* sel = dynamic_cast<TDvkFieldSelectionImpl*>(permission->Selection())) {
                    sel->FLastPara = APara;
                    sel->FLastRun = end;
                }
        }
    }
    // The pending entry is removed in every case where one was found, so a second end with the
    // same id does nothing.
    FPermissions.erase(it);
}
