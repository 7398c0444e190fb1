#include "component/docx/convert/DocxManager.h"

#include <unordered_set>

#include "component/common/Exceptions.h"
#include "component/common/FileNames.h"
#include "component/docx/package/OpcContainer.h"
#include "component/docx/wml/WmlDocument.h"
#include "component/docx/wml/WmlLeastTreeBytes.h"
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

namespace {

void CollectInto(TXPGDocBase& ADoc, std::vector<UString>* AErrorList) {
    if (AErrorList)
        ADoc.Errors().SetOnError(
            [AErrorList](TXpgPErrors& AErrors) { AErrorList->push_back(AErrors.ErrorText()); });
}

using TLeastTreeBytes = uint64_t (*)(std::string_view APart);

// The part's binding document, its parse messages going to AErrorList and its tree spent from ABudget;
// nil when the package has no such part. The part's bytes go to the document as they were inflated: its
// texts stay views into them. With ALeastTreeBytes, what the tree will take at least is spent before
// the parse, so a part whose tree cannot fit is refused before it is built.
template <class T>
std::unique_ptr<T> Parse(std::unique_ptr<TXpgMemoryStream> AStream, std::vector<UString>* AErrorList,
                         TLoadBudget& ABudget, TLeastTreeBytes ALeastTreeBytes = nullptr) {
    if (!AStream) return nullptr;
    auto doc = std::make_unique<T>();
    CollectInto(*doc, AErrorList);
    doc->SetBudget(&ABudget);
    TXpgBuffer bytes = AStream->TakeBuffer();
    const TSpentAhead ahead(ABudget, ALeastTreeBytes ? ALeastTreeBytes(bytes.View()) : 0);
    doc->LoadFromBuffer(std::move(bytes));
    return doc;
}

} // namespace

void ReadPartOrSkip(TDvkErrorManager* AErrors, const UString& APart, const std::function<void()>& AStep,
                    const std::function<void()>& AUndo) {
    try {
        AStep();
    } catch (const DvkException&) {
        throw; // the document's own error collector asked to stop
    } catch (const TLoadLimitExceeded&) {
        throw; // the load as a whole is too large
    } catch (const Exception& error) {
        if (AUndo) AUndo();
        if (AErrors)
            AErrors->Warning(u"The " + APart + u" can not be read (" + error.Message() +
                                 u"); it was skipped.",
                             kSkippedPartWarning);
    }
}

std::unique_ptr<TDocxDocument> TDocxManager::CreateDocxDocument(std::vector<UString>* AErrorList) {
    auto doc = std::make_unique<TDocxDocument>();
    CollectInto(*doc, AErrorList);
    return doc;
}

void TDocxManager::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}

void TDocxManager::LoadDOM(std::unique_ptr<TXpgMemoryStream> AStream,
                           std::unique_ptr<TXpgSimpleDOM>& ATarget) {
    if (!AStream) return;
    auto dom = std::make_unique<TXpgSimpleDOM>();
    dom->SetBudget(&FBudget);
    dom->LoadFromBuffer(AStream->TakeBuffer()); // scanned where it was inflated, not copied beside it
    ATarget = std::move(dom);
}

TDocxDocument* TDocxManager::ParseDocument() {
    if (FDocumentPart && FOPC->Document()) FBudget.SetPart(FOPC->Document()->AbsoluteTarget());
    if (auto doc = ParsePart(std::move(FDocumentPart))) {
        FDocxDocument = std::move(doc);
        FDocument = FDocxDocument->Document();
    }
    return FDocxDocument.get();
}

std::unique_ptr<TDocxDocument> TDocxManager::ParsePart(std::unique_ptr<TXpgMemoryStream> AStream) {
    return Parse<TDocxDocument>(std::move(AStream), FErrorList, FBudget, &WmlLeastTreeBytes);
}

void TDocxManager::LoadFromStream(TXpgStream& AStream) {
    FBudget.Reset();
    FOPC->SetBudget(&FBudget);
    FOPC->OpenRead(AStream, true);
    FDocumentPart = FOPC->ReadDocument();

    // The targets the picture list holds, so that a picture of headers and footers is made once however
    // many refer to it (found by name, not by a walk of the list for each reference).
    std::unordered_set<UString> targets;
    for (int32_t i = 0; i < FPictures->Count(); ++i)
        targets.insert(FPictures->GetItems(i)->Target());
    if (FOPC->ReadDocImages())
        for (TOPCItem* item : FOPC->ResultList())
            if (TDvkPicture* picture = AddPictureItem(*item, *FPictures)) targets.insert(picture->Target());
    if (FOPC->ReadHeaderFooterImages())
        for (TOPCItem* item : FOPC->ResultList())
            if (!targets.count(item->Target()))
                if (TDvkPicture* picture = AddPictureItem(*item, *FPictures))
                    targets.insert(picture->Target());

    // Only the main document is needed: a side part that cannot be read leaves its defaults.
    const std::pair<const char16_t*, std::function<void()>> sideParts[] = {
        {u"settings part", [this] { ReadSettings(); }},
        {u"theme part", [this] { LoadDOM(FOPC->ReadTheme(), FDocxTheme); }},
        {u"styles part",
         [this] { FDocxStyles = Parse<TDocxStyles>(FOPC->ReadStyles(), FErrorList, FBudget); }},
        {u"numbering part", [this] { ReadNumbering(); }},
        {u"document properties part", [this] { LoadDOM(FOPC->ReadDocPropsCore(), FDocPropsCore); }},
        {u"extended document properties part", [this] { LoadDOM(FOPC->ReadDocPropsApp(), FDocPropsApp); }},
    };
    for (const auto& [part, read] : sideParts)
        ReadPartOrSkip(FErrors, part, read);

    std::vector<UString> links;
    if (FOPC->ReadHyperlinks(links)) FHyperlinks->Add(links);
}

void TDocxManager::ReadSettings() {
    LoadDOM(FOPC->ReadSettings(), FDocxSettings);
    if (!FDocxSettings) return;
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
void TDocxManager::ReadNumbering() {
    FDocxNumbering = Parse<TDocxNumbering>(FOPC->ReadNumbering(), FErrorList, FBudget);
    if (FDocxNumbering && FOPC->ReadNumberingImages())
        for (TOPCItem* item : FOPC->ResultList())
            AddPictureItem(*item, *FNumberings->PictBullets());
}

// A picture that cannot be had (its part missing from the package, or damaged) costs the document that
// picture only: it is reported and skipped, and the text is read as usual.
TDvkPicture* TDocxManager::AddPictureItem(const TOPCItem& AItem, TDvkPictures& APictures) {
    // A linked picture would make the program open a file the document names: never read.
    if (AItem.TargetMode() == opctmExternal) return nullptr;
    TDvkPicture* picture = nullptr;
    try {
        // Inflated once, straight into the picture's own bytes.
        picture = APictures.AddPicture(LowerExtension(AItem.Target()), [&](TDvkPictureData& AData) {
            FOPC->ItemReadInto(const_cast<TOPCItem*>(&AItem), [&](size_t ASize) {
                AData.resize(ASize);
                return reinterpret_cast<char*>(AData.data());
            });
        });
    } catch (const TLoadLimitExceeded&) {
        throw;
    } catch (const Exception& error) {
        ReportSkippedPicture(AItem, error.Message());
        return nullptr;
    }
    if (!picture) return nullptr;
    picture->SetIdName(FileName(AItem.Target()));
    picture->SetRId(AItem.Id());
    picture->SetTarget(AItem.Target());
    return picture;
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
