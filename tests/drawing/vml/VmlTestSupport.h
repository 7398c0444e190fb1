// Helpers of the VML binding tests: VML is read where a document holds it, inside the w:pict or
// w:object of a run, so each fixture is a paragraph whose first run holds the VML under test.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "component/drawing/vml/VmlReader.h"
#include "tests/docx/wml/WmlTestSupport.h"

namespace vmltest {

using wmltest::Loaded;

// Loads "<w:p><w:r><w:pict>AContent</w:pict></w:r>AAfter</w:p>".
inline std::unique_ptr<Loaded> LoadPict(std::string_view AContent, std::string_view AAfter = {}) {
    return wmltest::LoadPara("<w:r><w:pict>" + std::string(AContent) + "</w:pict></w:r>" +
                             std::string(AAfter));
}

// Loads "<w:p><w:r><w:object>AContent</w:object></w:r></w:p>".
inline std::unique_ptr<Loaded> LoadObject(std::string_view AContent) {
    return wmltest::LoadPara("<w:r><w:object>" + std::string(AContent) + "</w:object></w:r>");
}

// The inner content of the first run of paragraph content item AItem of the first paragraph.
inline const TEG_RunInnerContent& InnerOf(const Loaded& ALoaded, int AItem = 0) {
    const TEG_PContent& item = *ALoaded.Para(0).FEG_PContents.GetItems(AItem);
    return *wmltest::RunsOf(item)->GetItems(0)->FEG_RunInnerContent;
}

inline const TCT_Picture& PictOf(const Loaded& ALoaded, int AItem = 0) {
    return *InnerOf(ALoaded, AItem).FPict;
}

inline const vml::TVMLReader& VmlOf(const Loaded& ALoaded) {
    return *PictOf(ALoaded).VML();
}

// The last shape of the first picture.
inline const vml::TCT_ShapeStd& ShapeOf(const Loaded& ALoaded) {
    return *VmlOf(ALoaded).ShapeStd();
}

inline std::string Str(const TXpgText& AText) {
    return std::string(AText.Bytes());
}

} // namespace vmltest
