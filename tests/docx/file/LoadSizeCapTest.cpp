// A file whose size alone is over the limit of every load is refused from that size before any of it is
// read, at every entry: the component's, and the stream readers the readers stand on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>

#include "component/common/LoadBudget.h"
#include "component/common/StreamBytes.h"
#include "component/docx/file/DocxFile.h"
#include "component/docx/xml/XpgStream.h"
#include "component/model/flow/DvkLogDocument.h"
#include "component/readers/rtf/DvkReadRTF.h"
#include "tests/fixtures/ErrorMessage.h"

using qs_test::MessageOf;

namespace {

constexpr const char* kRefusedCap = "The document would take more than 1000 MB of memory and can not be read.";

// A stream that says it holds ASize bytes of x and keeps its word.
class TAnnouncedStream : public TXpgStream {
public:
    explicit TAnnouncedStream(uint64_t ASize) : FSize(ASize) {}
    size_t Read(void* ABuffer, size_t ACount) override {
        const size_t n = static_cast<size_t>(std::min<uint64_t>(ACount, FSize - FPosition));
        std::memset(ABuffer, 'x', n);
        FPosition += n;
        return n;
    }
    uint64_t Size() const override { return FSize; }
    uint64_t Position() const override { return FPosition; }
    void Seek(uint64_t APosition) override { FPosition = std::min(APosition, FSize); }

private:
    uint64_t FSize;
    uint64_t FPosition = 0;
};

// A standard stream that can tell its size (by seeking to its end) of ASize bytes, and counts the times
// it is asked for bytes (it has none to give).
class TAnnouncedBuffer : public std::streambuf {
public:
    explicit TAnnouncedBuffer(uint64_t ASize) : FSize(ASize) {}
    int Reads = 0;

protected:
    pos_type seekoff(off_type AOffset, std::ios_base::seekdir AFrom, std::ios_base::openmode) override {
        const off_type base = AFrom == std::ios_base::beg ? 0 : AFrom == std::ios_base::end ? off_type(FSize) : FPos;
        FPos = base + AOffset;
        return pos_type(FPos);
    }
    pos_type seekpos(pos_type APos, std::ios_base::openmode) override {
        FPos = off_type(APos);
        return APos;
    }
    int_type underflow() override {
        ++Reads;
        return traits_type::eof();
    }

private:
    uint64_t FSize;
    off_type FPos = 0;
};

// A file whose size is over the limit of every load is refused from that size, before a byte of it is
// read: at the component's stream entries for every format that reads, and by the readers' own entries.
TEST(LoadSizeCap, AStreamOverTheCapIsRefusedBeforeItIsRead) {
    const uint64_t over = TLoadBudget::kMaxLoadBytes + 1;
    for (const TDvkFileType type : {TDvkFileType::aftDOCX, TDvkFileType::aftRTF, TDvkFileType::aftHTML,
                                    TDvkFileType::aftODT, TDvkFileType::aftTXT}) {
        SCOPED_TRACE(int(type));
        TDocxFileVcl file;
        TAnnouncedStream stream(over);
        EXPECT_EQ(MessageOf([&] { file.LoadFromStream(stream, type); }), kRefusedCap);
        EXPECT_EQ(stream.Position(), 0u);
        TAnnouncedBuffer buffer(over);
        std::istream standard(&buffer);
        EXPECT_EQ(MessageOf([&] { file.LoadFromStream(standard, type); }), kRefusedCap);
        EXPECT_EQ(buffer.Reads, 0);
    }
}

// The stream readers under a limit: a stream that says it holds more is not read at all; one that holds
// exactly the limit is read whole; a standard stream that can tell its size likewise.
TEST(LoadSizeCap, ReadersRefuseFromTheSizeAndReadUpToTheLimit) {
    constexpr uint64_t kLimit = 4096;
    constexpr const char* kRefused = "The document would take more than 4 KB of memory and can not be read.";
    TAnnouncedStream over(kLimit + 1);
    EXPECT_EQ(MessageOf([&] { XpgReadBuffer(over, kLimit); }), kRefused);
    EXPECT_EQ(over.Position(), 0u);
    TAnnouncedStream at(kLimit);
    EXPECT_EQ(XpgReadBuffer(at, kLimit).Size(), kLimit);

    std::istringstream overStd(std::string(kLimit + 1, 'x'));
    EXPECT_EQ(MessageOf([&] { ReadStreamWithin(overStd, kLimit); }), kRefused);
    EXPECT_EQ(overStd.tellg(), 0);
    std::istringstream atStd(std::string(kLimit, 'x'));
    EXPECT_EQ(ReadStreamWithin(atStd, kLimit).size(), kLimit);

    // The RTF reader's own stream entry reads under its budget's limit.
    TDvkLogDocEditor doc(TDvkLogDocType::aldtMain, nullptr, nullptr);
    TDvkReadRTF reader(&doc);
    reader.SetMaxLoadBytes(kLimit);
    std::istringstream rtf("{\\rtf1 " + std::string(kLimit, 'x') + "}");
    EXPECT_EQ(MessageOf([&] { reader.LoadFromStream(rtf, false); }), kRefused);
    EXPECT_EQ(rtf.tellg(), 0);
}

} // namespace
