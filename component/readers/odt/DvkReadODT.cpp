#include "component/readers/odt/DvkReadODT.h"

#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/readers/odt/DvkODT.h"
#include "component/readers/odt/OdtBodyReader.h"

TDvkReadODT::TDvkReadODT(TDvkLogDocEditor* ADoc) : FODT(std::make_unique<TDvkODT>()), FDoc(ADoc) {}

TDvkReadODT::~TDvkReadODT() = default;

void TDvkReadODT::LoadFromStream(TXpgStream& AStream) {
    FDoc->Clear();
    FDoc->BeginUpdate();
    try {
        FODT->OpenRead(AStream);
        FODT->ReadContent();
        if (TXpgDOMNode* text = FODT->Text())
            TOdtBodyReader(*FDoc, *FODT).ReadBlocks(*text, FDoc->Paras());
    } catch (...) {
        FDoc->EndUpdate();
        throw;
    }
    FDoc->EndUpdate();
}

const TLoadBudget& TDvkReadODT::Budget() const {
    return FODT->Budget();
}

void TDvkReadODT::SetMaxLoadBytes(uint64_t ABytes) {
    FODT->Budget().SetLimit(ABytes);
}

void TDvkReadODT::LoadFromFile(const std::string& AFilename) {
    TXpgFileStream stream(AFilename);
    LoadFromStream(stream);
}
