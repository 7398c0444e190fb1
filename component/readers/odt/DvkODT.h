// The package of an OpenDocument text and what the reader takes from it: the DOM of content.xml, its
// body node (office:text) and its automatic paragraph and text styles. Of the other members only the
// manifest is read, to tell whether content.xml is encrypted (OdtManifest.h).
//
// The package goes through the same zip reader as a .docx, with the same limits on member sizes, total
// size and member count, and the CRC of content.xml is checked. Like a .docx load, a load keeps a budget
// of what the manifest, content.xml, its marked copy and its tree take (TLoadBudget::kMaxLoadBytes unless
// set otherwise) and ends with TLoadLimitExceeded past it. content.xml is read with entities decoded and
// spaces kept, and with every stretch of text after an inline element marked (OdtTrailingText.h), so the
// DOM holds a paragraph's text whole and in order; a content.xml that holds no XML (what a password
// leaves) is refused in words.
#pragma once

#include <memory>

#include "component/common/LoadBudget.h"
#include "component/common/UString.h"
#include "component/readers/odt/DvkOdtStyles.h"

class TPkgZipArchiveIntf;
class TXpgDOMNode;
class TXpgSimpleDOM;
class TXpgStream;

class TDvkODT {
public:
    TDvkODT();
    ~TDvkODT();
    TDvkODT(const TDvkODT&) = delete;
    TDvkODT& operator=(const TDvkODT&) = delete;

    // Opens the package held in the rest of AStream, replacing an earlier one; a new load of the budget.
    void OpenRead(TXpgStream& AStream);
    // Reads content.xml into the DOM, the automatic styles and the body node, and lets the package go.
    // Raises "Can not open file. content.xml is missing" when the package has no such member (names
    // compared as the zip reader does), zip::kPasswordProtectedMessage when the manifest says it is
    // encrypted, and "Can not open file. content.xml holds no XML: ..." when it holds something else.
    void ReadContent();

    // office:document-content/office:body/office:text, nullptr when absent. Lives as long as the DOM;
    // the body reader frees what it has read.
    TXpgDOMNode* Text() const { return FText; }
    const TDvkAutoTextStyle* FindTextStyle(UStringView AName) const { return FTextStyles.Find(AName); }
    const TDvkValues<TDvkAutoParaStyle>& ParaStyles() const { return FParaStyles; }
    const TDvkValues<TDvkAutoTextStyle>& TextStyles() const { return FTextStyles; }
    TLoadBudget& Budget() { return FBudget; }
    const TLoadBudget& Budget() const { return FBudget; }

private:
    void ReadAutomaticStyles(const TXpgDOMNode& AStyles);

    TLoadBudget FBudget; // before what spends from it
    std::unique_ptr<TPkgZipArchiveIntf> FZIP;
    std::unique_ptr<TXpgSimpleDOM> FDOM;
    TXpgDOMNode* FText = nullptr; // a node of FDOM
    TDvkValues<TDvkAutoParaStyle> FParaStyles;
    TDvkValues<TDvkAutoTextStyle> FTextStyles;
};
