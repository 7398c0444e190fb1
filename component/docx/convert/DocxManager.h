// Opens a .docx package and parses the parts the conversion reads.
//
//   part                 parsed into                         when absent, missing or damaged
//   main document        TDocxDocument (binding tree) when    the container raises: the load ends
//                        the body is read (ParseDocument)
//   settings             simple DOM; track-changes flag,     flag false, options unchanged
//                        default tab, protection, headers
//   theme                simple DOM                          nil
//   styles               TDocxStyles (binding tree)          nil
//   numbering            TDocxNumbering (binding tree);      nil
//                        its pictures the bullet pictures
//   core / app props     simple DOMs                         empty DOMs
//   images (main, hdr)   the document's picture list         nothing added; a missing or damaged
//                                                            picture part is reported to the error
//                                                            collector and skipped
//   hyperlinks (main)    the document's hyperlink list       nothing added
//
// A side part (settings to properties) that the package names but cannot give, or that is not XML, is
// reported to the error collector and skipped, as if the package had none. Header and footer parts, notes
// and comments are parsed on request, each into a new TDocxDocument owned by the caller. Linked (external)
// pictures are never read: a document cannot make the program open files.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"

class TDocxDocument;
class TDocxNumbering;
class TDocxStyles;
class TCT_Document;
class TDvkDOP;
class TDvkErrorManager;
class TDvkHyperlinks;
class TDvkNumberings;
class TDvkPicture;
class TDvkPictures;
class TOPCItem;
class TOPC_DOCX;
class TXpgMemoryStream;
class TXpgSimpleDOM;
class TXpgStream;

// A part that cannot be had is reported with this warning number (its text as given) and skipped.
inline constexpr int32_t kSkippedPartWarning = 3519;

// Runs AStep, which reads a part the document can do without. When it raises, AUndo takes back what it
// made and the part is reported to AErrors (when set): "The <APart> can not be read (<why>); it was
// skipped." The error collector's own request to stop, and a load past its budget, end the load.
void ReadPartOrSkip(TDvkErrorManager* AErrors, const UString& APart, const std::function<void()>& AStep,
                    const std::function<void()>& AUndo = {});

class TDocxManager {
public:
    // The four model lists and the error collector are the document root's; they outlive the manager.
    TDocxManager(TDvkDOP* ADOP, TDvkPictures* APictures, TDvkHyperlinks* AHyperlinks,
                 TDvkNumberings* ANumberings, TDvkErrorManager* AErrors);
    ~TDocxManager();
    TDocxManager(const TDocxManager&) = delete;
    TDocxManager& operator=(const TDocxManager&) = delete;

    void LoadFromFile(const std::string& AFilename);
    void LoadFromStream(TXpgStream& AStream);

    // The part behind the main document's relationship of that id, or nil.
    std::unique_ptr<TDocxDocument> ReadHeader(const UString& ArId);
    std::unique_ptr<TDocxDocument> ReadFooter(const UString& ArId);
    std::unique_ptr<TDocxDocument> ReadFootnotes();
    std::unique_ptr<TDocxDocument> ReadEndnotes();
    std::unique_ptr<TDocxDocument> ReadComments();
    void SaveCurrOPCItem();
    void ClearCurrOPCItem() { FCurrOPCItem = nullptr; }
    // Target of a picture relationship of the current header or footer, else of the main document.
    UString FindPictTargetByRId(const UString& ARId) const;
    // The package member that the main document's relationship of that id names; empty when none.
    UString PartNameOf(const UString& ARId) const;

    // The main document part, parsed on the first call: its tree is not held while the parts read before
    // the body (notes, comments) are converted. Raises when the part is not XML.
    TDocxDocument* ParseDocument();
    TDocxDocument* DocxDocument() const { return FDocxDocument.get(); }
    TCT_Document* Document() const { return FDocument; }
    TDocxStyles* DocxStyles() const { return FDocxStyles.get(); }
    TDocxNumbering* DocxNumbering() const { return FDocxNumbering.get(); }
    TXpgSimpleDOM* DocxSettings() const { return FDocxSettings.get(); }
    TXpgSimpleDOM* DocxTheme() const { return FDocxTheme.get(); }
    TXpgSimpleDOM* DocPropsCore() const { return FDocPropsCore.get(); }
    TXpgSimpleDOM* DocPropsApp() const { return FDocPropsApp.get(); }
    bool TrackRevisions() const { return FTrackRevisions; }
    // What the load may take: the parts read, their trees and (spent by the conversion) the model.
    TLoadBudget& Budget() { return FBudget; }
    const TLoadBudget& Budget() const { return FBudget; }
    // Parse messages go here when set; the reading road sets nothing.
    void SetErrorList(std::vector<UString>* AList) { FErrorList = AList; }

    static std::unique_ptr<TDocxDocument> CreateDocxDocument(std::vector<UString>* AErrorList);

private:
    // Side parts: each field is set only once its part is read whole.
    void ReadSettings();
    void ReadNumbering();
    // Adds the picture of an image relationship to APictures, unless it cannot be had: the picture made,
    // or nil.
    TDvkPicture* AddPictureItem(const TOPCItem& AItem, TDvkPictures& APictures);
    void ReportSkippedPicture(const TOPCItem& AItem, const UString& AReason);
    std::unique_ptr<TDocxDocument> ParsePart(std::unique_ptr<TXpgMemoryStream> AStream);
    // The part's DOM into ATarget, once it is read whole; ATarget is kept when the package has no such part.
    void LoadDOM(std::unique_ptr<TXpgMemoryStream> AStream, std::unique_ptr<TXpgSimpleDOM>& ATarget);

    std::vector<UString>* FErrorList = nullptr;
    TLoadBudget FBudget; // before everything that spends from it
    std::unique_ptr<TXpgSimpleDOM> FDocPropsCore;
    std::unique_ptr<TXpgSimpleDOM> FDocPropsApp;
    std::unique_ptr<TXpgMemoryStream> FDocumentPart; // the main document's bytes until ParseDocument
    std::unique_ptr<TDocxDocument> FDocxDocument;
    TCT_Document* FDocument = nullptr; // inside FDocxDocument
    std::unique_ptr<TXpgSimpleDOM> FDocxSettings;
    std::unique_ptr<TXpgSimpleDOM> FDocxTheme;
    std::unique_ptr<TDocxStyles> FDocxStyles;
    std::unique_ptr<TDocxNumbering> FDocxNumbering;
    TDvkDOP* FDOP;               // the root's; outlives the manager
    TDvkNumberings* FNumberings; // the root's
    TDvkHyperlinks* FHyperlinks; // the root's
    TDvkPictures* FPictures;     // the root's
    TDvkErrorManager* FErrors;   // the root's collector; nil reports nothing
    std::unique_ptr<TOPC_DOCX> FOPC;
    TOPCItem* FCurrOPCItem = nullptr; // a header or footer item of FOPC's tree while it is converted
    bool FTrackRevisions = false;
};
