#include "component/readers/odt/DvkOdtStyles.h"

#include "component/docx/xml/XpgSimpleDOM.h"

TDvkAttributes::TDvkAttributes() {
    FProps.Add<TDvkXmlPropString>(u"style:name");
}

void TDvkAttributes::Assign(const TXpgDOMNode& AStyle) {
    FProps.Assign(AStyle.FAttributes);
    for (const UStringView child : {u"style:paragraph-properties", u"style:text-properties"})
        if (const TXpgDOMNode* properties = AStyle.Find(child)) FProps.Assign(properties->FAttributes);
}

TDvkAutoParaStyle::TDvkAutoParaStyle() {
    for (const char16_t* name :
         {u"fo:margin-top", u"fo:margin-left", u"fo:margin-right", u"fo:margin-bottom", u"fo:padding-top",
          u"fo:padding-left", u"fo:padding-right", u"fo:padding-bottom"})
        FProps.Add<TDvkXmlPropSize>(name);
}

TDvkAutoTextStyle::TDvkAutoTextStyle() {
    FProps.Add<TDvkXmlPropString>(u"style:font-name");
    FProps.Add<TDvkXmlPropSize>(u"fo:font-size");
    FProps.Add<TDvkXmlPropColor>(u"fo:color");
    FProps.Add<TDvkXmlPropString>(u"fo:font-weight");
}
