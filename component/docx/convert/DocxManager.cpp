#include "component/docx/convert/DocxManager.h"

#include "component/common/Exceptions.h"
#include "component/common/FileNames.h"
#include "component/docx/package/OpcContainer.h"
#include "component/docx/wml/WmlDocument.h"
#include "component/docx/wml/WmlNumbering.h"
#include "component/docx/wml/WmlStyles.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgSimpleDOM.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/core/DvkErrorManager.h"
#include "component/model/doc/DvkDocOptions.h"
#include "component/model/doc/DvkHyperlinks.h"
#include "component/model/doc/DvkNumbering.h"
#include "component/model/doc/DvkPictures.h"

namespace {

UString FileName(const UString& ATarget) {
    const size_t slash = ATarget.rfind(u'/');
    return slash == UString::npos ? ATarget : ATarget.substr(slash + 1);
}

std::unique_ptr<TXpgSimpleDOM> LoadDOM(TXpgStream& AStream) {
    auto dom = std::make_unique<TXpgSimpleDOM>();
    dom->LoadFromStream(AStream);
    return dom;
}

TDvkDOPProtectionEditing EditingOf(const UString& AValue) {
    if (AValue == u"comments") return TDvkDOPProtectionEditing::adpeComments;
    if (AValue == u"forms") return TDvkDOPProtectionEditing::adpeForms;
    if (AValue == u"trackChanges") return TDvkDOPProtectionEditing::adpeTrackChanges;
    return TDvkDOPProtectionEditing::adpeReadOnly;
}

} // namespace

TDocxManager::TDocxManager(TDvkDOP* ADOP, TDvkPictures* APictures, TDvkHyperlinks* AHyperlinks,
                           TDvkNumberings* ANumberings, TDvkErrorManager* AErrors)
    : FDocPropsCore(std::make_unique<TXpgSimpleDOM>()), FDocPropsApp(std::make_unique<TXpgSimpleDOM>()),
      FDocxDocument(CreateDocxDocument(nullptr)), FDOP(ADOP), FNumberings(ANumberings),
      FHyperlinks(AHyperlinks), FPictures(APictures), FErrors(AErrors), FOPC(std::make_unique<TOPC_DOCX>()) {
    FDocument = FDocxDocument->Document();
}

TDocxManager::~TDocxManager() {
    if (FOPC) FOPC->Close();
}

std::unique_ptr<TDocxDocument> TDocxManager::CreateDocxDocument(std::vector<UString>* AErrorList) {
    auto doc = std::make_unique<TDocxDocument>();
    if (AErrorList)
        doc->Errors().SetOnError(
            [AErrorList](TXpgPErrors& AErrors) { AErrorList->push_back(AErrors.ErrorText()); });
    return doc;
}

void TDocxManager::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}

// The part's bytes go to the binding document as they were inflated: its texts stay views into them.
std::unique_ptr<TDocxDocument> TDocxManager::ParsePart(std::unique_ptr<TXpgMemoryStream> AStream) {
    if (!AStream) return nullptr;
    auto doc = CreateDocxDocument(FErrorList);
    doc->LoadFromBuffer(AStream->TakeBuffer());
    return doc;
}

void TDocxManager::LoadFromStream(TXpgStream& AStream) {
    FOPC->OpenRead(AStream, true);

    if (auto doc = ParsePart(FOPC->ReadDocument())) {
        FDocxDocument = std::move(doc);
        FDocument = FDocxDocument->Document();
    }

    if (FOPC->ReadDocImages())
        for (TOPCItem* item : FOPC->ResultList())
            AddPictureItem(*item, *FPictures);
    if (FOPC->ReadHeaderFooterImages())
        for (TOPCItem* item : FOPC->ResultList())
            if (!FPictures->FindByTarget(item->Target())) AddPictureItem(*item, *FPictures);

    if (auto stream = FOPC->ReadSettings()) ReadSettings(*stream);
    if (auto stream = FOPC->ReadTheme()) FDocxTheme = LoadDOM(*stream);
    if (auto stream = FOPC->ReadStyles()) {
        FDocxStyles = std::make_unique<TDocxStyles>();
        if (FErrorList)
            FDocxStyles->Errors().SetOnError(
                [list = FErrorList](TXpgPErrors& AErrors) { list->push_back(AErrors.ErrorText()); });
        FDocxStyles->LoadFromBuffer(stream->TakeBuffer());
    }
    if (auto stream = FOPC->ReadNumbering()) ReadNumbering(*stream);
    if (auto stream = FOPC->ReadDocPropsCore()) FDocPropsCore->LoadFromStream(*stream);
    if (auto stream = FOPC->ReadDocPropsApp()) FDocPropsApp->LoadFromStream(*stream);

    std::vector<UString> links;
    if (FOPC->ReadHyperlinks(links)) FHyperlinks->Add(links);
}

void TDocxManager::ReadSettings(TXpgStream& AStream) {
    FDocxSettings = LoadDOM(AStream);
    const TXpgDOMNode& root = FDocxSettings->Root();
    FTrackRevisions = root.Find(u"w:settings/w:trackRevisions") != nullptr;
    if (TXpgDOMNode* tab = root.Find(u"w:settings/w:defaultTabStop"))
        FDOP->SetTabWidth(tab->FAttributes.FindValueInt(u"w:val") / 20.0);
    if (TXpgDOMNode* prot = root.Find(u"w:settings/w:documentProtection")) {
        TDvkDOPProtection& p = *FDOP->Protection();
        const TXpgDOMAttributes& a = prot->FAttributes;
        const UString edit = a.FindValue(u"w:edit");
        if (edit != u"none") p.FEditing = EditingOf(edit);
        p.FEnforcement = a.FindValueBool(u"w:enforcement");
        p.FCryptProviderType = a.FindValue(u"w:cryptProviderType");
        p.FCryptAlgorithmClass = a.FindValue(u"w:cryptAlgorithmClass");
        p.FCryptAlgorithmType = a.FindValue(u"w:cryptAlgorithmType");
        p.FCryptAlgorithmSid = a.FindValue(u"w:cryptAlgorithmSid");
        p.FHash = a.FindValue(u"w:hash");
        p.FSalt = a.FindValue(u"w:salt");
        p.FCryptSpinCount = a.FindValueInt(u"w:cryptSpinCount");
    }
    if (FDOP->FDefaultHdrsFtrs && root.Find(u"w:settings/w:evenAndOddHeaders"))
        FDOP->FDefaultHdrsFtrs = false;
}

// The numbering part, and the pictures of its picture bullets (they are found by relationship id).
void TDocxManager::ReadNumbering(TXpgMemoryStream& AStream) {
    FDocxNumbering = std::make_unique<TDocxNumbering>();
    if (FErrorList)
        FDocxNumbering->Errors().SetOnError(
            [list = FErrorList](TXpgPErrors& AErrors) { list->push_back(AErrors.ErrorText()); });
    FDocxNumbering->LoadFromBuffer(AStream.TakeBuffer());
    if (FOPC->ReadNumberingImages())
        for (TOPCItem* item : FOPC->ResultList())
            AddPictureItem(*item, *FNumberings->PictBullets());
}

// A picture that cannot be had (its part missing from the package, or damaged) costs the document that
// picture only: it is reported and skipped, and the text is read as usual.
void TDocxManager::AddPictureItem(const TOPCItem& AItem, TDvkPictures& APictures) {
    // A linked picture would make the program open a file the document names: never read.
    if (AItem.TargetMode() == opctmExternal) return;
    TDvkPicture* picture = nullptr;
    try {
        // Inflated once, straight into the picture's own bytes.
        picture = APictures.AddPicture(LowerExtension(AItem.Target()), [&](TDvkPictureData& AData) {
            FOPC->ItemReadInto(const_cast<TOPCItem*>(&AItem), [&](size_t ASize) {
                AData.resize(ASize);
                return reinterpret_cast<char*>(AData.data());
            });
        });
    } catch (const Exception& error) {
        ReportSkippedPicture(AItem, error.Message());
        return;
    }
    if (!picture) return;
    picture->SetIdName(FileName(AItem.Target()));
    picture->SetRId(AItem.Id());
    picture->SetTarget(AItem.Target());
}

void TDocxManager::ReportSkippedPicture(const TOPCItem& AItem, const UString& AReason) {
    if (!FErrors) return;
    const UString part = FOPC->Zip() && FOPC->Zip()->Find(AItem.AbsoluteTarget()) < 0
                             ? u"is missing from the package"
                             : u"can not be read (" + AReason + u")";
    FErrors->Warning(u"The picture \"" + AItem.AbsoluteTarget() + u"\" (relationship " + AItem.Id() + u") " +
                         part + u"; it was skipped.",
                     kSkippedPartWarning);
}

std::unique_ptr<TDocxDocument> TDocxManager::ReadHeader(const UString& ArId) {
    return ParsePart(FOPC->ReadHeader(ArId));
}

std::unique_ptr<TDocxDocument> TDocxManager::ReadFooter(const UString& ArId) {
    return ParsePart(FOPC->ReadFooter(ArId));
}

std::unique_ptr<TDocxDocument> TDocxManager::ReadFootnotes() {
    return ParsePart(FOPC->ReadFootnotes());
}

std::unique_ptr<TDocxDocument> TDocxManager::ReadEndnotes() {
    return ParsePart(FOPC->ReadEndnotes());
}

std::unique_ptr<TDocxDocument> TDocxManager::ReadComments() {
    return ParsePart(FOPC->ReadComments());
}

void TDocxManager::SaveCurrOPCItem() {
    FCurrOPCItem = FOPC->CurrItem();
}

UString TDocxManager::FindPictTargetByRId(const UString& ARId) const {
    const TOPCItem* owner = FCurrOPCItem ? FCurrOPCItem : FOPC->Document();
    return owner ? owner->FindTarget(ARId) : UString();
}

UString TDocxManager::PartNameOf(const UString& ARId) const {
    const TOPCItem* item = FOPC->Document() ? FOPC->Document()->FindById(ARId) : nullptr;
    return item && item->TargetMode() == opctmInternal ? item->AbsoluteTarget() : UString();
}
