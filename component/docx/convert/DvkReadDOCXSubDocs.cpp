// Sub-documents: headers, footers, notes, comment texts and text boxes are read by the body's road into
// paragraph lists of their own. Each is a flow apart: what the flow being read has open (fields,
// bookmarks, comment, move and permission ranges, starts waiting for the next paragraph) is set aside
// while a sub-document is read, so nothing of one flow ever points into another, whose paragraphs and
// binding tree may be gone by then.
#include "component/docx/convert/DvkReadDOCX.h"

#include <utility>

#include "component/common/Exceptions.h"
#include "component/docx/convert/DocxManager.h"
#include "component/docx/convert/DvkReadDOCXTypes.h"
#include "component/docx/wml/WmlBinding.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/model/flow/DvkLogParas.h"

// Sets the state of the current flow aside for as long as it lives, and puts it back.
class TDvkReadDOCX::TFlowScope {
public:
    TFlowScope(TDvkReadDOCX& AReader, TDvkLogDocEditor* ACurrDoc)
        : FReader(AReader), FCurrDoc(std::exchange(AReader.FCurrDoc, ACurrDoc ? ACurrDoc : AReader.FCurrDoc)),
          FInFormField(std::exchange(AReader.FInFormField, false)),
          FBookmarks(std::exchange(AReader.FBookmarks, {})),
          FRevisions(std::exchange(AReader.FRevisions, {})), FComments(std::exchange(AReader.FComments, {})),
          FPermissions(std::exchange(AReader.FPermissions, {})),
          FFieldsStack(std::exchange(AReader.FFieldsStack, {})),
          FPendingMarkup(std::exchange(AReader.FPendingMarkup, nullptr)),
          FCurrRunTrackChange(std::exchange(AReader.FCurrRunTrackChange, nullptr)),
          FTarget(std::exchange(AReader.FTarget, nullptr)),
          FRunOrigin(std::exchange(AReader.FRunOrigin, nullptr)) {}

    ~TFlowScope() {
        FReader.FCurrDoc = FCurrDoc;
        FReader.FInFormField = FInFormField;
        FReader.FBookmarks = std::move(FBookmarks);
        FReader.FRevisions = std::move(FRevisions);
        FReader.FComments = std::move(FComments);
        FReader.FPermissions = std::move(FPermissions);
        FReader.FFieldsStack = std::move(FFieldsStack);
        FReader.FPendingMarkup = FPendingMarkup;
        FReader.FCurrRunTrackChange = FCurrRunTrackChange;
        FReader.FTarget = FTarget;
        FReader.FRunOrigin = FRunOrigin;
    }

    TFlowScope(const TFlowScope&) = delete;
    TFlowScope& operator=(const TFlowScope&) = delete;

private:
    TDvkReadDOCX& FReader;
    TDvkLogDocEditor* FCurrDoc;
    bool FInFormField;
    decltype(TDvkReadDOCX::FBookmarks) FBookmarks;
    decltype(TDvkReadDOCX::FRevisions) FRevisions;
    decltype(TDvkReadDOCX::FComments) FComments;
    decltype(TDvkReadDOCX::FPermissions) FPermissions;
    decltype(TDvkReadDOCX::FFieldsStack) FFieldsStack;
    const TEG_RangeMarkupElements* FPendingMarkup;
    const TCT_RunTrackChange* FCurrRunTrackChange;
    TFieldTarget* FTarget;
    const TCT_R* FRunOrigin;
};

void TDvkReadDOCX::ReadSubDocument(TDvkLogDocEditor& ASubDoc, TCT_BlockContents& ABlocks) {
    ReadSubFlow(ASubDoc.Paras(), ABlocks, &ASubDoc);
}

void TDvkReadDOCX::ReadSubFlow(TDvkLogParas& AParas, TCT_BlockContents& ABlocks, TDvkLogDocEditor* ACurrDoc) {
    TFlowScope scope(*this, ACurrDoc);
    ReadReleasingBlocks(AParas, ABlocks);
    FFieldsStack.GiveInstructions();
}

int32_t TDvkReadDOCX::TextBoxCount() const {
    return FDoc->TextBoxes() ? FDoc->TextBoxes()->Count() : 0;
}

void TDvkReadDOCX::DropTextBoxesFrom(int32_t AFirst) {
    if (FDoc->TextBoxes()) FDoc->TextBoxes()->DeleteFrom(AFirst);
}

void TDvkReadDOCX::ReadPartOrSkip(const UString& APart, const std::function<void()>& AStep,
                                  const std::function<void()>& AUndo) {
    const int32_t textBoxes = TextBoxCount();
    ::ReadPartOrSkip(FDoc->Errors(), APart, AStep, [&] {
        DropTextBoxesFrom(textBoxes); // their anchors go with the undo
        AUndo();
    });
}
