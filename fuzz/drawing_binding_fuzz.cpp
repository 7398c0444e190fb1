// libFuzzer target: the drawing binding on arbitrary bytes, read as the content of a w:drawing with
// the prefixes stripped (as inside a run), or, when the input starts with "K", as a pic:pic with the
// prefixes kept, which reaches the classes keyed by "a:" names (fills, effects, geometry, 3D,
// hyperlinks, extension lists).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "component/common/Exceptions.h"
#include "component/docx/xml/binding/XpgReader.h"
#include "component/drawing/wp/WordDrawing.h"

namespace {

// Takes the document element as an object of class T.
template <class T> class TRoot : public TXpgTableObject {
public:
    using TXpgTableObject::TXpgTableObject;
    std::unique_ptr<T> FItem;
    TXPGBase* HandleElement(TXPGReader&) override {
        if (!FItem) FItem = xpg::Make<T>(FOwner);
        return FItem.get();
    }
    const xpg::TClass& Table() const override {
        static constexpr xpg::TClass table{};
        return table;
    }
};

class TDoc : public TXPGDocBase {};

template <class T> void Read(std::string_view ABytes, bool AKeepPrefixes) {
    TDoc doc;
    TRoot<T> root(&doc);
    TXPGReader reader(doc, &root);
    reader.SetIncludeNamespace(AKeepPrefixes);
    try {
        reader.LoadFromBytes(ABytes);
    } catch (const Exception&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!bytes.empty() && bytes.front() == 'K') {
        bytes.remove_prefix(1);
        Read<dml::TCT_DrwPicture>(bytes, true);
    } else {
        Read<wp::TCT_WordDrawing>(bytes, false);
    }
    return 0;
}
