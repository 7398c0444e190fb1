// Document options (default tab, protection, layout flags) and the document's properties.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "component/common/UString.h"
#include "component/model/doc/DvkDateTime.h"

class TDvkTabStop;

enum class TDvkDOPProtectionEditing : uint8_t {
    adpeNone = 0,
    adpeReadOnly = 1,
    adpeComments = 2,
    adpeForms = 3,
    adpeTrackChanges = 4,
};

enum class TDvkDopHLinkSelMode : uint8_t { adhsmCtrl = 0, adhsmAlways = 1 };

// Protection settings as a document stores them; no password is ever checked.
class TDvkDOPProtection {
public:
    void Clear();
    void Protect(TDvkDOPProtectionEditing AEditing);
    bool FormEnabled() const;
    // True: forms editing, enforced. False: protection cleared when it was forms editing.
    void SetFormEnabled(bool Value);

    TDvkDOPProtectionEditing FEditing = TDvkDOPProtectionEditing::adpeNone;
    bool FEnforcement = false;
    UString FCryptProviderType;
    UString FCryptAlgorithmClass;
    UString FCryptAlgorithmType;
    UString FCryptAlgorithmSid;
    int32_t FCryptSpinCount = 0;
    UString FHash;
    UString FSalt;
};

class TDvkDOP {
public:
    TDvkDOP();
    TDvkDOP(const TDvkDOP&) = delete;
    TDvkDOP& operator=(const TDvkDOP&) = delete;
    ~TDvkDOP();

    void Clear();

    double TabWidth() const { return FTabWidth; }
    void SetTabWidth(double Value); // only a value above 0
    double InterpageSpace() const { return FWebLayout ? 0.0 : FInterpageSpace; }
    void SetInterpageSpace(double v) { FInterpageSpace = v; }
    TDvkTabStop* DefTab() const { return FDefTab.get(); }
    TDvkDOPProtection* Protection() const { return FProtection.get(); }

    bool FIsPrinting = false;
    uint32_t FColor = 0xFFFFFF;
    TDvkDopHLinkSelMode FHyperlinkMode = TDvkDopHLinkSelMode::adhsmCtrl;
    bool FShowTableOutline = false;
    bool FWebLayout = false;
    double FScreenWidth = 0;
    double FWebHeight = 0;
    // Every header and footer is the default one until the document says even and odd pages have
    // their own (a .docx's w:evenAndOddHeaders).
    bool FDefaultHdrsFtrs = true;

private:
    double FTabWidth = 65.2;
    std::unique_ptr<TDvkTabStop> FDefTab;
    std::unique_ptr<TDvkDOPProtection> FProtection;
    double FInterpageSpace = 20.0;
};

class TDvkDocumentProperties {
public:
    void Clear();

    UString FTitle;
    UString FAuthor;
    UString FLastModifiedBy;
    UString FRevision;
    TDateTime FLastPrinted = 0;
    TDateTime FCreated = 0;
    TDateTime FLastModified = 0;
    UString FTemplate;
    UString FCompany;
    UString FComment;
    UString FTags;
    UString FSubject;
    UString FCategories;
    UString FStatus;
    UString FHyperlinkBase;
    UString FApplication;
    UString FAppVersion;
    UString FFilename;
    std::function<void(TDvkDocumentProperties*)> FOnChange1;
    std::function<void(TDvkDocumentProperties*)> FOnChange2;
};
