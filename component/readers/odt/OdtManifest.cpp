#include "component/readers/odt/OdtManifest.h"

#include "component/common/AsciiCase.h"
#include "component/common/Exceptions.h"
#include "component/common/LoadBudget.h"
#include "component/docx/xml/XpgConvert.h"
#include "component/docx/xml/XpgReadXML.h"
#include "component/docx/xml/zip/PkgZipArchive.h"

namespace {

constexpr UStringView kManifest = u"META-INF/manifest.xml";
constexpr UStringView kContent = u"content.xml";

// The name without its prefix: the manifest's namespace may be bound to any prefix.
std::string_view LocalName(std::string_view AQName) {
    const size_t colon = AQName.rfind(':');
    return colon == std::string_view::npos ? AQName : AQName.substr(colon + 1);
}

// Follows the manifest's elements down to the first entry of content.xml and stops the scan once that
// entry has told whether it carries encryption data.
class TManifestScan : public TXpgReadXML {
public:
    bool Encrypted() const { return fEncrypted; }

protected:
    void BeginTag() override {
        switch (Depth()) {
        case 1:
            fInManifest = CmpTag(std::string_view("manifest"));
            break;
        case 2:
            fInContentEntry = fInManifest && CmpTag(std::string_view("file-entry")) && NamesContent();
            break;
        case 3:
            if (fInContentEntry && CmpTag(std::string_view("encryption-data"))) {
                fEncrypted = true;
                Abort();
            }
            break;
        default:
            break;
        }
    }

    void EndTag() override {
        // The content's entry, or the manifest, ends: nothing after it decides.
        if ((Depth() == 1 && fInContentEntry) || (Depth() == 0 && fInManifest)) Abort();
    }

private:
    bool NamesContent() {
        TXpgXMLAttributeList& attributes = AttrList();
        for (int i = 0; i < attributes.Count(); ++i) {
            if (LocalName(attributes.NameBytes(i)) != "full-path") continue;
            UString path = attributes.GetValues(i);
            XpgCollapseWhiteSpace(path);
            return SameIgnoringAsciiCase(UStringView(path), kContent);
        }
        return false;
    }

    bool fInManifest = false;     // inside the document element named manifest
    bool fInContentEntry = false; // inside the first file entry of content.xml
    bool fEncrypted = false;
};

} // namespace

bool OdtContentIsEncrypted(TPkgZipArchiveIntf& AZip) {
    const UString manifest(kManifest);
    if (AZip.Find(manifest) < 0) return false;
    TManifestScan scan;
    try {
        scan.LoadFromBuffer(AZip.ReadStream(manifest)->TakeBuffer());
    } catch (const TLoadLimitExceeded&) {
        throw; // the load as a whole is too large
    } catch (const Exception&) {
        // a damaged manifest: what was scanned before the damage stands
    }
    return scan.Encrypted();
}
