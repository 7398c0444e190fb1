// The OpenDocument text reader: fills a document root from the body of an .odt file's content.xml.
//
// The root is cleared first; what the reader built before an error stays in it. Errors are exceptions:
// the zip reader's and the XML scanner's, the memory budget's (TLoadLimitExceeded), and "Can not open
// file. content.xml is missing".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

class TDvkLogDocEditor;
class TDvkODT;
class TLoadBudget;
class TXpgStream;

class TDvkReadODT {
public:
    explicit TDvkReadODT(TDvkLogDocEditor* ADoc);
    ~TDvkReadODT();
    TDvkReadODT(const TDvkReadODT&) = delete;
    TDvkReadODT& operator=(const TDvkReadODT&) = delete;

    // Reads the package held in the rest of AStream.
    void LoadFromStream(TXpgStream& AStream);
    // Another memory limit than TLoadBudget::kMaxLoadBytes for the loads that follow, in bytes.
    void SetMaxLoadBytes(uint64_t ABytes);
    // The limit, and what the last load spent of it.
    const TLoadBudget& Budget() const;
    void LoadFromFile(const std::string& AFilename);

private:
    std::unique_ptr<TDvkODT> FODT;
    TDvkLogDocEditor* FDoc; // the root being filled; the caller keeps it alive while reading
};
