// The automatic styles of an OpenDocument text (office:automatic-styles in content.xml) that the reader
// keeps: paragraph styles (stored, not applied) and text styles (font name, size and colour of runs).
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "component/common/AsciiCase.h"
#include "component/common/KeptNames.h"
#include "component/common/UString.h"
#include "component/readers/odt/DvkXmlProps.h"

class TXpgDOMNode;

// Base of the style kinds: the properties a style reads from its element.
class TDvkAttributes {
public:
    virtual ~TDvkAttributes() = default;
    TDvkAttributes(const TDvkAttributes&) = delete;
    TDvkAttributes& operator=(const TDvkAttributes&) = delete;

    // Reads the style element's attributes, then those of its style:paragraph-properties and
    // style:text-properties children.
    void Assign(const TXpgDOMNode& AStyle);
    UString Name() const { return FProps.GetString(u"style:name"); }
    const TDvkXmlProps& Props() const { return FProps; }

protected:
    TDvkAttributes();
    TDvkXmlProps FProps;
};

class TDvkAutoParaStyle : public TDvkAttributes {
public:
    TDvkAutoParaStyle();
};

class TDvkAutoTextStyle : public TDvkAttributes {
public:
    TDvkAutoTextStyle();
    UString FontName() const { return FProps.GetString(u"style:font-name"); }
    double FontSize() const { return FProps.GetSize(u"fo:font-size"); } // points, 0 when not set
    int32_t Color() const { return FProps.GetColor(u"fo:color"); }
};

// Styles by name, compared without regard to ASCII case; the first of a name wins. Owns the styles.
template <class TStyle> class TDvkValues {
public:
    void Add(std::unique_ptr<TStyle> AStyle) {
        FIndex.emplace(AsciiUpperCase(AStyle->Name()), AStyle.get());
        FItems.push_back(std::move(AStyle));
    }
    const TStyle* Find(UStringView AName) const {
        // A name is kept cut (TKeptNames): a longer one finds the style its first characters name.
        const auto found = FIndex.find(AsciiUpperCase(TKeptNames::Cut(AName)));
        return found == FIndex.end() ? nullptr : found->second;
    }
    int Count() const { return static_cast<int>(FItems.size()); }
    void Clear() {
        FIndex.clear();
        FItems.clear();
    }

private:
    std::vector<std::unique_ptr<TStyle>> FItems;
    std::unordered_map<UString, TStyle*> FIndex; // upper-cased name -> first style of that name
};
