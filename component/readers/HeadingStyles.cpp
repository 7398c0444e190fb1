/*
 * Looks up the paragraph style "HeadingN" for heading level N, adding it with the name "heading N"
 * when AStyles lacks it. Level 2 gives "Heading2".
 */
#include "component/readers/HeadingStyles.h"

#include "component/docx/xml/XpgConvert.h"
#include "component/model/doc/DvkStyles.h"

TDvkParaStyle* HeadingParaStyle(TDvkStyles& AStyles, int32_t ALevel) {
    const UString number = XpgIntToStr(ALevel);
    if (TDvkParaStyle* style = AStyles.GetParas(u"Heading" + number)) return style;
    return AStyles.AddPara(u"Heading" + number, u"heading " + number);
}
