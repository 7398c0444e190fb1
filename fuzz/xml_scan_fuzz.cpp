// libFuzzer target: the XML scanner (XML and HTML modes) and the simple DOM on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "component/common/Exceptions.h"
#include "component/docx/xml/XpgReadXML.h"
#include "component/docx/xml/XpgSimpleDOM.h"

namespace {

// Touches everything a handler can ask for, so every lazy conversion runs on hostile input.
class Toucher : public TXpgReadXML {
protected:
    void BeginTag() override {
        (void)QName();
        (void)QNameHashB();
        (void)NameHashA("w:");
        (void)Text();
        (void)Text();
        TXpgXMLAttributeList& a = AttrList();
        for (int i = 0; i < a.Count(); ++i) {
            (void)a.GetValues(i);
            (void)a.GetHashD(i);
        }
        a.ClearNamespace();
        UString v;
        a.Find(std::string_view("val"), v);
        (void)Row();
    }
    void EndTag() override { (void)Tag(); }
    void Comment() override { (void)CommentText(); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    try {
        Toucher t;
        t.LoadFromBytes(bytes);
    } catch (const Exception&) {
    }
    try {
        Toucher t;
        t.LoadFromBytesHtml(bytes);
    } catch (const Exception&) {
    }
    try {
        TXpgSimpleDOM dom;
        TXpgMemoryStream s{std::string(bytes)};
        dom.LoadFromStream(s);
        (void)dom.Root().FindAll(u"a/b");
        (void)dom.SaveToString();
    } catch (const Exception&) {
    }
    return 0;
}
