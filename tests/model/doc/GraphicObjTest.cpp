/*
 * Exercises drawing objects: the defaults of each shape kind, running object numbers, and the use
 * counts that shapes hold on shape types and pictures. It covers picture sizing and image
 * settings, and parsing of arc sizes, lengths, margins and alt text. It also tests text boxes,
 * barcodes, and copying a whole object list between documents that each have their own picture and
 * shape-type stores. Pictures come from a small in-memory header built by AddPng, so a store can
 * read a size without a file.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "component/model/doc/DvkGraphicObj.h"
#include "component/model/doc/DvkPictures.h"
#include "component/model/doc/DvkShapeTypes.h"

namespace {

// Width and height go in as four bytes each, most significant first, after the fixed start. The
// rest is padded with zeros to 33 bytes.
TDvkPicture* AddPng(TDvkPictures& store, uint32_t w, uint32_t h) {
    std::string png = {'\x89', 'P', 'N', 'G', '\r', '\n', '\x1A', '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    for (uint32_t v : {w, h})
        for (int i = 3; i >= 0; --i)
            png.push_back(char((v >> (8 * i)) & 0xFF));
    png.resize(33, '\0');
    std::istringstream in(png);
    return store.AddPicture(in);
}

TEST(DocGraphicObj, RectangleDefaults) {
    TDvkGraphicRectangle rect;
    // A new rectangle is 150 by 100 with 9-point side margins, and its total width adds both
    // margins: 150 + 9 + 9 = 168.
    EXPECT_EQ(rect.Type_(), 6);
    EXPECT_DOUBLE_EQ(rect.Width(), 150);
    EXPECT_DOUBLE_EQ(rect.Height(), 100);
    EXPECT_EQ(rect.FWrap, TDvkGrObjWrap::agowInFront);
    EXPECT_DOUBLE_EQ(rect.FOMargLeft, 9);
    EXPECT_DOUBLE_EQ(rect.FOMargRight, 9);
    EXPECT_EQ(rect.FFillColor, 0xFFFFFFu);
    EXPECT_DOUBLE_EQ(rect.FStrokeWeight, 0.75);
    EXPECT_TRUE(rect.FStroked);
    EXPECT_EQ(rect.EditPointCount(), 13);
    EXPECT_DOUBLE_EQ(rect.TotWidth(), 168);
    EXPECT_TRUE(rect.Valid());
}

TEST(DocGraphicObj, RunningNumbersOfObjectsAndShapeNames) {
    // The counter is read before any object exists here. The shape takes start as its id and start
    // + 1 in its name, and the next object gets start + 2, so nothing else may build objects in
    // between.
    const int32_t start = GraphicObjCounter();
    TDvkGraphicShape shape(nullptr);
    TDvkGraphicEllipse next;
    EXPECT_EQ(shape.Id(), start);
    EXPECT_EQ(shape.Name(), u"Shape " + FromUtf8(std::to_string(start + 1)));
    EXPECT_EQ(next.Id(), start + 2);
    EXPECT_EQ(shape.EditPointCount(), 9);
}

TEST(DocGraphicObj, ShapesCountTheirShapeType) {
    TDvkShapeTypes types;
    TDvkShapeType* type = types.Add({});
    {
        TDvkGraphicShape a(type);
        auto b = a.CreateSame(nullptr);
        // The shape and its copy each hold one use of the shared type, and leaving the scope gives
        // both back.
        EXPECT_EQ(type->RefCount(), 2);
    }
    EXPECT_EQ(type->RefCount(), 0);
    // A count of zero does not remove the type from its store.
    EXPECT_EQ(types.Count(), 1); // 0 frees nothing
}

TEST(DocGraphicObj, PictureShapeSizesAndUseCount) {
    TDvkPictures store;
    TDvkPicture* pic = AddPng(store, 640, 480);
    {
        TDvkGraphicPicture shape(pic);
        // A picture shape takes the picture's pixel size and starts unfilled and unstroked.
        EXPECT_DOUBLE_EQ(shape.Width(), 640);
        EXPECT_DOUBLE_EQ(shape.Height(), 480);
        EXPECT_FALSE(shape.FFilled);
        EXPECT_FALSE(shape.FStroked);
        EXPECT_FLOAT_EQ(shape.Saturation(), 0.25f);
        EXPECT_EQ(pic->RefCount(), 1);
        shape.SetWidthAutoHeight(320);
        // Fitting to one side keeps the aspect ratio: 320 wide gives 240 high, and 48 high then
        // gives 64 wide.
        EXPECT_DOUBLE_EQ(shape.Height(), 240);
        shape.SetHeightAutoWidth(48);
        EXPECT_DOUBLE_EQ(shape.Width(), 64);
        // Scale works from the picture's own size, not the current one: half of 640 is 320,
        // although the shape was 64 wide.
        shape.Scale(0.5);
        EXPECT_DOUBLE_EQ(shape.Width(), 320);
        shape.SetAlpha(3);
        shape.SetBrightness(-2);
        // Alpha is clamped to at most 1, and brightness to at least -1.
        EXPECT_FLOAT_EQ(shape.Alpha(), 1);
        EXPECT_FLOAT_EQ(shape.Brightness(), -1);
        shape.FCropLeft = 0.1;
        EXPECT_TRUE(shape.HasCrop());
        auto clone = shape.Clone();
        EXPECT_EQ(clone->Picture(), pic);
        EXPECT_DOUBLE_EQ(clone->FCropLeft, 0.1);
        // The clone shares the picture and copies the crop, adding a second use. Both uses are
        // given back when the scope ends, while the store keeps the picture.
        EXPECT_EQ(pic->RefCount(), 2);
    }
    EXPECT_EQ(pic->RefCount(), 0);
    EXPECT_EQ(store.Count(), 1);
}

TEST(DocGraphicObj, PictureWithoutStoreGoesWithItsLastShape) {
    // With no store the picture belongs to its shapes together: each shape adds a use, and the
    // last one to go frees it.
    auto* loose = new TDvkPictureBMP(nullptr);
    auto shape = std::make_unique<TDvkGraphicPicture>(loose);
    std::unique_ptr<TDvkGraphicPicture> clone = shape->Clone();
    EXPECT_EQ(loose->RefCount(), 2);
    EXPECT_EQ(loose->Owner(), nullptr);
    shape.reset(); // the clone still shows it: not freed twice (sanitizers check)
    EXPECT_EQ(clone->Picture(), loose);
    EXPECT_EQ(loose->RefCount(), 1);
    clone.reset(); // the last user frees it
}

TEST(DocGraphicObj, RoundRectArcSizeTexts) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    const Case cases[] = {{u"25%", 0.25}, {u"32768f", 0.5}, {u"150%", 1.0},
                          {u"-5%", 0.0},  {u"0.3", 0.5},    {u"x%", 0.0}};
    TDvkGraphicRoundRect rr;
    rr.SetArcSize(0.5);
    for (const Case& c : cases) {
        // Cases expecting 0.5 reset to it first, so a value left unchanged is told apart from the
        // previous case's result.
        if (c.expected == 0.5) rr.SetArcSize(0.5); // an unknown unit keeps the current value
        // Percentages are clamped to 0..1. A number with no known unit leaves the value as it was,
        // and a bad number gives 0.
        rr.SetStrArcSize(c.text);
        EXPECT_DOUBLE_EQ(rr.ArcSize(), c.expected) << ToUtf8(c.text);
    }
    rr.SetArcSize(0.25);
    // The string form writes the fraction back as a percentage.
    EXPECT_EQ(rr.StrArcSize(), u"25%");
}

TEST(DocGraphicObj, AltTextSplitsTitleAndDescription) {
    TDvkGraphicShape shape(nullptr);
    // The text is split at the title and description labels. Without a title label the title is
    // empty, and text with neither label leaves the description as it was.
    shape.SetAlt(u"Title: Logo - Description: A red square");
    EXPECT_EQ(shape.FTitle, u"Logo");
    EXPECT_EQ(shape.FDescription, u"A red square");
    TDvkGraphicShape other(nullptr);
    other.SetAlt(u"Chart - Description: Sales");
    EXPECT_EQ(other.FTitle, u"");
    EXPECT_EQ(other.FDescription, u"Sales");
    other.SetAlt(u"plain");
    EXPECT_EQ(other.FDescription, u"Sales");
}

TEST(DocGraphicObj, LengthsInPoints) {
    struct Case {
        const char16_t* text;
        double expected;
    };
    // At 72 points per inch, 0.1in is 7.2 and 1mm is 72/25.4 = 360/127. A bare number is read at
    // 12700 per point, so 91440 gives 7.2, and px divides the same way. Text that does not parse
    // answers the default passed in.
    const Case cases[] = {{u"0.1in", 7.2}, {u"2mm", 2 * 360.0 / 127}, {u"1cm", 3600.0 / 127}, {u"1pc", 12},
                          {u"3.5pt", 3.5}, {u"91440", 7.2},           {u"12700px", 1},        {u"abc", 42},
                          {u"", 42}};
    for (const Case& c : cases)
        EXPECT_NEAR(LengthToPoints(c.text, 42), c.expected, 1e-9) << ToUtf8(c.text);
}

TEST(DocGraphicObj, TextBoxMarginsAndGeometry) {
    TDvkGraphicRectangle rect;
    TDvkGrTextBox* box = rect.AddTextBox();
    // Adding a text box changes the edit point count from 13 to 8.
    EXPECT_EQ(rect.EditPointCount(), 8);
    // The default left inner margin is 7.2 points, which is 0.1 inch.
    EXPECT_DOUBLE_EQ(box->FMargLeft, 7.2);
    // The list runs left, top, right, bottom, so the second entry, 0.05in, sets the top to 3.6.
    box->SetMargsAsString(u"0.1in, 0.05in, 0.1in, 0.05in");
    EXPECT_DOUBLE_EQ(box->FMargTop, 3.6);
    box->SetMargsAsString(u"91440,2mm");
    EXPECT_DOUBLE_EQ(box->FMargLeft, 7.2);
    EXPECT_DOUBLE_EQ(box->FMargTop, 2 * 360.0 / 127);
    EXPECT_DOUBLE_EQ(box->FMargRight, 7.2); // missing parts keep their value
    // A part that does not parse keeps its old value, and parts beyond four are ignored. The
    // string form writes every margin in points.
    box->SetMargsAsString(u"x,1pt,2pt,3pt,4pt");
    EXPECT_DOUBLE_EQ(box->FMargLeft, 7.2);
    EXPECT_DOUBLE_EQ(box->FMargBottom, 3);
    EXPECT_EQ(box->MargsAsString(), u"7.2pt,1pt,2pt,3pt");

    rect.SetWidth(100);
    rect.FStrokeWeight = 1;
    box->FMargLeft = 7.2;
    box->SetAdjDimension(0.1, 0, 1, 1);
    // The adjusted margin depends on the shape width and stroke set just above, which is why both
    // are set first.
    EXPECT_DOUBLE_EQ(box->RealMargLeft(), 17.7);
    box->SetType(TDvkGrTextBoxType::atbtTable);
    // A table text box has no inner margins.
    EXPECT_DOUBLE_EQ(box->FMargLeft + box->FMargTop + box->FMargRight + box->FMargBottom, 0);
}

TEST(DocGraphicObj, BarcodesAndNames) {
    EXPECT_EQ(BarcodeTypeFromName(u"ean13"), TDvkBarcodeType::abctEAN13);
    EXPECT_EQ(BarcodeTypeFromName(u"qr"), TDvkBarcodeType::abctQR);
    EXPECT_EQ(BarcodeTypeFromName(u"nope"), TDvkBarcodeType::abctUnknown);
    TDvkPictures store;
    TDvkGraphicBarcode code(store.AddCanvas(u"bc", 120, 40), TDvkBarcodeType::abctUnknown);
    // An unknown type given to the constructor becomes EAN13 with a default text, and an empty
    // text does not replace that text.
    EXPECT_EQ(code.FBarcodeType, TDvkBarcodeType::abctEAN13);
    EXPECT_EQ(code.Text(), u"12345678");
    code.SetText(u"");
    EXPECT_EQ(code.Text(), u"12345678");
    EXPECT_EQ(code.GetCanvas(), store.FindByIdName(u"bc"));
    EXPECT_EQ(code.FFillColor, 0u);
    // A barcode yields no copy, which is why the list copy below ends with two objects.
    EXPECT_EQ(code.CreateSame(nullptr), nullptr);
}

TEST(DocGraphicObj, AdjustValuesUpdateInPlace) {
    TDvkGraphicShape shape(nullptr);
    EXPECT_EQ(shape.Adjust(), nullptr);
    shape.UpdateAdjust(u"1,2,3");
    shape.UpdateAdjust(u"9,,");
    ASSERT_NE(shape.Adjust(), nullptr);
    // The first update creates the values and the second sets the first to 9 while keeping 3 last.
    // The expected string pins all three positions.
    EXPECT_EQ(shape.Adjust()->AsString(), u"9,1879048192,3");
}

TEST(DocGraphicObj, AssignCopiesOnlySharedLevels) {
    TDvkGraphicRoundRect src;
    src.SetArcSize(0.3);
    src.SetAngle(90);
    src.FFillColor = 0x123456;
    src.FURL = u"http://x";
    src.AddTextBox()->FMargLeft = 1;
    TDvkGraphicShape dst(nullptr);
    // Assigning into a plain shape copies the properties both kinds share, including a text box
    // that then points at the target.
    dst.Assign(src);
    EXPECT_DOUBLE_EQ(dst.Angle(), 90);
    EXPECT_EQ(dst.FFillColor, 0x123456u);
    EXPECT_EQ(dst.FURL, u"http://x");
    ASSERT_NE(dst.TextBox(), nullptr);
    EXPECT_DOUBLE_EQ(dst.TextBox()->FMargLeft, 1);
    EXPECT_EQ(dst.TextBox()->GrObj(), &dst);
    TDvkGraphicRoundRect rr;
    // Between two round rectangles the arc size is copied too, but each keeps its own id.
    rr.Assign(src);
    EXPECT_DOUBLE_EQ(rr.ArcSize(), 0.3);
    EXPECT_NE(rr.Id(), src.Id());
    // Turned 90 degrees, the 150 by 100 rectangle's rotated width is its height.
    EXPECT_DOUBLE_EQ(src.RotWidth(), 100); // 150 x 100 turned a quarter
}

TEST(DocGraphicObjList, CopiesRegisterStoresAndSkipDoNotCopy) {
    TDvkPictures srcPictures;
    TDvkShapeTypes srcTypes;
    TDvkShapeType* type = srcTypes.Add({});
    type->SetId(u"_x0000_t202");
    TDvkGraphicShape shape(type);
    shape.AddTextBox();
    TDvkGraphicPicture picture(AddPng(srcPictures, 10, 10));
    TDvkGraphicEllipse hidden;
    hidden.FDoNotCopy = true;
    TDvkGraphicBarcode code(srcPictures.AddCanvas(u"bc", 1, 1), TDvkBarcodeType::abctQR);
    TDvkGraphicObjList src(&srcPictures, &srcTypes);
    for (TDvkGraphicObj* obj : std::initializer_list<TDvkGraphicObj*>{&shape, &picture, &hidden, &code})
        src.Add(obj);

    TDvkPictures dstPictures;
    TDvkShapeTypes dstTypes;
    {
        TDvkGraphicObjList dst(&dstPictures, &dstTypes);
        std::vector<std::unique_ptr<TDvkGraphicObj>> owned;
        // Assign builds copies against the target stores. The ellipse is skipped for FDoNotCopy
        // and the barcode yields no copy, which leaves two. It answers true because something was
        // copied.
        EXPECT_TRUE(dst.Assign(src, owned));
        ASSERT_EQ(dst.Count(), 2);
        auto* copyShape = dynamic_cast<TDvkGraphicShape*>(dst.GetItems(0));
        ASSERT_NE(copyShape, nullptr);
        // The copied shape's type is looked up by id in the target store and takes its use there,
        // while the source type keeps only the original shape's use.
        EXPECT_EQ(copyShape->ShapeType(), dstTypes.Find(u"_x0000_t202")); // never the other document's
        auto* copyPicture = dynamic_cast<TDvkGraphicPicture*>(dst.GetItems(1));
        EXPECT_EQ(copyPicture->Picture()->Owner(), &dstPictures);
        EXPECT_EQ(type->RefCount(), 1);
        EXPECT_EQ(dstTypes.Find(u"_x0000_t202")->RefCount(), 1);
        // Snatch succeeds once for an object in the list and fails the second time.
        EXPECT_TRUE(dst.Snatch(copyPicture));
        EXPECT_FALSE(dst.Snatch(copyPicture));
    }
    TDvkGraphicObjList onlyHidden(&srcPictures, &srcTypes);
    onlyHidden.Add(&hidden);
    TDvkGraphicObjList dst2(&dstPictures, &dstTypes);
    std::vector<std::unique_ptr<TDvkGraphicObj>> owned2;
    // With nothing to copy, Assign answers false and leaves the target empty.
    EXPECT_FALSE(dst2.Assign(onlyHidden, owned2));
    EXPECT_EQ(dst2.Count(), 0);
}

TEST(DocGraphicObjList, FindsAndHits) {
    TDvkGraphicShape a(nullptr), b(nullptr);
    a.FShapeId = u"s1";
    b.FIsWatermark = true;
    b.FWrap = TDvkGrObjWrap::agow_ParaLeft;
    b.FPixAbsX = 100;
    b.FPixRotWidth = 50;
    b.FPixRotHeight = 50;
    // Only b is a watermark, selected, and wrapped beside the paragraph; it is placed by its pixel
    // position and rotated size.
    b.FState = TDvkGrObjState::agosSelected;
    TDvkGraphicObjList list(nullptr, nullptr);
    list.Add(&a);
    list.Add(&b);
    EXPECT_EQ(list.FindShapeById(u"s1"), &a);
    EXPECT_EQ(list.FindWatermark(), &b);
    EXPECT_EQ(list.Selected(), &b);
    // The hits at 154 and 156 pin the edge of b's area.
    EXPECT_EQ(list.Hit(10, 154), &b);
    EXPECT_EQ(list.Hit(10, 156), nullptr);
    // HitPara considers only objects wrapped beside the paragraph, so a, which Hit finds at the
    // same point, is ignored.
    EXPECT_EQ(list.HitPara(2, 2), nullptr); // a is hit but not wrapped beside the paragraph
    EXPECT_EQ(list.Hit(2, 2), &a);
}

} // namespace
