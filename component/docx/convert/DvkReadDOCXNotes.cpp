// Footnotes and endnotes with their note lists, comment texts and the comment ranges that take them, and
// the document properties. Notes and comments are read before the body, so the body's note references
// and comment ranges find them.
#include "component/docx/convert/DvkReadDOCX.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlBinding.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkMarkup.h"
#include "component/model/flow/DvkCharRuns.h"
#include "component/model/flow/DvkFieldSelectionImpl.h"
#include "component/model/flow/DvkFootnotes.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"

namespace {

// The first paragraph from AFirst on that holds the note's own mark (w:footnoteRef or w:endnoteRef).
TDvkLogPara* FirstNoteMarkPara(const TDvkLogParas& AParas, int32_t AFirst, bool AEndnote) {
    for (int32_t i = AFirst; i < AParas.Count(); ++i)
        if (AParas.GetItems(i)->IsPara() && AParas.GetParas(i)->Runs().FindFootnoteEndnote(AEndnote))
            return AParas.GetParas(i);
    return nullptr;
}

TDvkCharRunFootnote* AddNoteRun(TDvkLogPara& APara, bool AIsRef, bool AEndnote, TDvkFootnoteItem* AItem) {
    TDvkCharRunFootnote* run = AIsRef ? APara.Runs().AddFootnoteRef() : APara.Runs().AddFootnote();
    run->MakeEndnote(AEndnote);
    run->SetFootnote(AItem);
    if (!AIsRef && AItem && !AItem->CharRun()) AItem->SetCharRun(run);
    if (AIsRef && AItem && !AItem->Reference()) AItem->SetReference(run);
    return run;
}

} // namespace

// ---- notes ----

void TDvkReadDOCX::ReadFootnotesEndnotes() {
    for (const bool endnote : {false, true}) {
        TDvkLogDocEditor& subDoc = endnote ? *FDoc->Endnotes() : *FDoc->Footnotes();
        TDvkFootnotesList& list = endnote ? *FDoc->EndnotesList() : *FDoc->FootnotesList();
        ReadPartOrSkip(
            endnote ? u"endnotes part" : u"footnotes part",
            [&] {
                std::unique_ptr<TDocxDocument> part =
                    endnote ? FManager->ReadEndnotes() : FManager->ReadFootnotes();
                TCT_Footnotes* notes = !part ? nullptr : endnote ? part->Endnotes() : part->Footnotes();
                if (notes) ReadNotes(*notes, subDoc, endnote, list);
            },
            [&] {
                subDoc.Paras().Clear();
                list.Clear();
                FNotesById[endnote].clear();
            });
    }
}

// Separator notes and notes of id 0 or below are page furniture, not text. Each note's binding memory
// goes back once the note is converted.
void TDvkReadDOCX::ReadNotes(TCT_Footnotes& ANotes, TDvkLogDocEditor& ASubDoc, bool AEndnote,
                             TDvkFootnotesList& AList) {
    if (std::none_of(ANotes.begin(), ANotes.end(), [](const auto& ANote) { return ANote->FId > 0; })) return;
    for (int i = 0; i < ANotes.Count(); ++i) {
        const xpg::TReleased<TCT_Footnote> note = ANotes.Release(i);
        if (note->FId <= 0 || note->FType != TST_FootnoteType::stftNormal) continue;
        TDvkFootnoteItem* item = AList.Add();
        item->SetFileId(note->FId);
        // A reference inside a later note finds this one, as one in the body does.
        FNotesById[AEndnote].try_emplace(note->FId, item);
        const int32_t first = ASubDoc.Paras().Count();
        if (note->FBody) ReadSubDocument(ASubDoc, note->FBody->FBlockContents);
        // A note without its own mark keeps its text but has no note paragraph.
        if (TDvkLogPara* para = FirstNoteMarkPara(ASubDoc.Paras(), first, AEndnote)) {
            item->SetFNotePara(para);
            item->CalcLimits();
        }
    }
    AList.Reindex();
}

TDvkFootnoteItem* TDvkReadDOCX::FindNote(bool AEndnote, int32_t AId) const {
    const auto found = FNotesById[AEndnote].find(AId);
    return found == FNotesById[AEndnote].end() ? nullptr : found->second;
}

// The note marks of a run: a reference in the text to a converted note, or a note's own mark.
TDvkCharRun* TDvkReadDOCX::ReadNoteMark(const TEG_RunInnerContent& AInner, TDvkLogPara& APara) {
    TDvkCharRun* made = nullptr;
    if (AInner.FFootnoteReference)
        if (TDvkFootnoteItem* note = FindNote(false, AInner.FFootnoteReference->FId))
            made = AddNoteRun(APara, true, false, note);
    if (AInner.FFootnoteRef) made = AddNoteRun(APara, false, false, FDoc->FootnotesList()->LastAdded());
    if (AInner.FEndnoteReference)
        if (TDvkFootnoteItem* note = FindNote(true, AInner.FEndnoteReference->FId))
            made = AddNoteRun(APara, true, true, note);
    if (AInner.FEndnoteRef) made = AddNoteRun(APara, false, true, FDoc->EndnotesList()->LastAdded());
    return made;
}

// ---- comments ----

void TDvkReadDOCX::ReadComments() {
    ReadPartOrSkip(
        u"comments part",
        [&] {
            std::unique_ptr<TDocxDocument> part = FManager->ReadComments();
            if (part && part->Comments()) ReadCommentTexts(*part->Comments());
        },
        [&] { FCommentTexts.clear(); });
}

// Each comment's text as its reader sees it, one line per paragraph (tables, deleted and moved-away text
// left out), without an empty first line. Each comment's binding memory goes back once it is read.
void TDvkReadDOCX::ReadCommentTexts(TCT_Comments& AComments) {
    for (int i = 0; i < AComments.Count(); ++i) {
        const xpg::TReleased<TCT_Comment> comment = AComments.Release(i);
        if (!comment->FBody) continue;
        TTransientTextBoxes textBoxes(*this);
        TDvkLogParas paras(nullptr, FDoc->ParaManager());
        ReadSubFlow(paras, comment->FBody->FBlockContents, nullptr);
        std::vector<UString> lines = paras.GetVisibleStrings();
        if (!lines.empty() && lines.front().empty()) lines.erase(lines.begin());
        // The first comment of an id keeps it.
        FCommentTexts.try_emplace(comment->FId, std::move(lines));
    }
}

void TDvkReadDOCX::ReadCommentRangeStart(const TCT_MarkupRange& AStart, TDvkLogPara& APara) {
    auto texts = FCommentTexts.find(AStart.FId);
    if (texts == FCommentTexts.end()) return;
    auto selection = std::make_unique<TDvkFieldSelectionImpl>();
    TDvkFieldSelectionImpl* sel = selection.get();
    auto comment = std::make_unique<TDvkComment>(std::move(selection));
    comment->FText = std::move(texts->second);
    FCommentTexts.erase(texts);
    // The start run owns the comment from here on.
    FComments[AStart.FId] = StartRange(comment.release(), *sel, TDvkCharRunLinkedType::acrltComment, APara);
}

// A comment whose range never ends is not in the document's comment list.
void TDvkReadDOCX::ReadCommentRangeEnd(int32_t AId, TDvkLogPara& APara) {
    TDvkCharRunLinked* start = docx_convert::TakeOpenRange(FComments, AId);
    if (!start) return;
    start->InheritNextCHPXIfNil();
    TDvkComment* comment = start->AsComment();
    FDoc->Comments()->Add(comment);
    EndRange(*start, comment, APara);
}

// ---- document properties ----

namespace {

using TTextProperty = std::pair<const char16_t*, UString TDvkDocumentProperties::*>;

// The content of each named child element (empty when absent) into its field.
void CopyContents(const TXpgDOMNode& ANode, std::initializer_list<TTextProperty> AFields,
                  TDvkDocumentProperties& AProps) {
    for (const auto& [name, field] : AFields)
        AProps.*field = ANode.GetContent(name);
}

} // namespace

void TDvkReadDOCX::ReadDocProperties() {
    using P = TDvkDocumentProperties;
    P& props = *FDoc->DocumentProps();
    props.Clear();
    if (const TXpgDOMNode* core = FManager->DocPropsCore()->Root().Find(u"cp:coreProperties")) {
        CopyContents(*core,
                     {{u"dc:title", &P::FTitle},
                      {u"dc:subject", &P::FSubject},
                      {u"dc:creator", &P::FAuthor},
                      {u"cp:keywords", &P::FTags},
                      {u"dc:description", &P::FComment},
                      {u"cp:lastModifiedBy", &P::FLastModifiedBy},
                      {u"cp:revision", &P::FRevision},
                      {u"cp:category", &P::FCategories},
                      {u"cp:contentStatus", &P::FStatus}},
                     props);
        for (const auto& [name, field] :
             {std::pair{u"cp:lastPrinted", &P::FLastPrinted}, std::pair{u"dcterms:created", &P::FCreated},
              std::pair{u"dcterms:modified", &P::FLastModified}})
            if (const UString text = core->GetContent(name); !text.empty())
                props.*field = XpgStrToDateTime(text);
    }
    if (const TXpgDOMNode* app = FManager->DocPropsApp()->Root().Find(u"Properties"))
        CopyContents(*app,
                     {{u"Template", &P::FTemplate},
                      {u"Application", &P::FApplication},
                      {u"Company", &P::FCompany},
                      {u"HyperlinkBase", &P::FHyperlinkBase},
                      {u"AppVersion", &P::FAppVersion}},
                     props);
}
