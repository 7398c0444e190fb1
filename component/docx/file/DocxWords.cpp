#include "component/docx/file/DocxWords.h"

#include <array>
#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "component/model/flow/DvkLogPara.h"
#include "component/model/flow/DvkLogParas.h"
#include "component/model/flow/DvkTable.h"

namespace {

// A word starts at every character that is no separator and follows a separator (or the start).
// Counting adds those starts without a branch per character; eight characters at a time where the
// processor allows, as long as none of them is at or above U+1680 (where the rare separators are).
struct TWordStarts {
    uint32_t Words = 0;
    uint32_t PrevSeparator = 1;

    void Add(char16_t c) {
        const uint32_t separator = IsWordSeparator(c);
        Words += PrevSeparator & (separator ^ 1);
        PrevSeparator = separator;
    }
};

#if defined(__SSE2__)
constexpr std::array<uint8_t, 256> MakeBitCounts() {
    std::array<uint8_t, 256> counts{};
    for (int i = 0; i < 256; ++i)
        for (int b = i; b; b >>= 1)
            counts[size_t(i)] = uint8_t(counts[size_t(i)] + (b & 1));
    return counts;
}
constexpr std::array<uint8_t, 256> kBitCounts = MakeBitCounts();

// The separator bits of eight characters below U+1680 (space, tab, line feed to carriage return).
inline uint32_t SeparatorMask(__m128i AChars) {
    const __m128i control = _mm_sub_epi16(AChars, _mm_set1_epi16(0x09));
    const __m128i isControl = _mm_and_si128(_mm_cmplt_epi16(control, _mm_set1_epi16(5)),
                                            _mm_cmpgt_epi16(control, _mm_set1_epi16(-1)));
    const __m128i isSeparator = _mm_or_si128(_mm_cmpeq_epi16(AChars, _mm_set1_epi16(0x20)), isControl);
    return uint32_t(_mm_movemask_epi8(_mm_packs_epi16(isSeparator, _mm_setzero_si128())));
}

// Whether all eight characters are below U+1680.
inline bool AllNarrow(__m128i AChars) {
    const __m128i over = _mm_subs_epu16(AChars, _mm_set1_epi16(0x167F));
    return _mm_movemask_epi8(_mm_cmpeq_epi16(over, _mm_setzero_si128())) == 0xFFFF;
}
#endif

// Words of a text given in pieces: a word may go on from one piece into the next.
class TWordCounter {
public:
    void Add(UStringView aText);
    int32_t Words() const { return static_cast<int32_t>(fStarts.Words); }

private:
    TWordStarts fStarts;
};

void TWordCounter::Add(UStringView aText) {
    TWordStarts& starts = fStarts;
    const char16_t* p = aText.data();
    const size_t n = aText.size();
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 8 <= n; i += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        if (!AllNarrow(chars)) {
            for (size_t k = i; k < i + 8; ++k)
                starts.Add(p[k]);
            continue;
        }
        const uint32_t separators = SeparatorMask(chars);
        starts.Words += kBitCounts[~separators & ((separators << 1) | starts.PrevSeparator) & 0xFF];
        starts.PrevSeparator = (separators >> 7) & 1;
    }
#endif
    for (; i < n; ++i)
        starts.Add(p[i]);
}

} // namespace

int32_t CountWords(UStringView aText) {
    TWordCounter counter;
    counter.Add(aText);
    return counter.Words();
}

int32_t CountParaWords(const TDvkLogPara& aPara) {
    TWordCounter counter;
    aPara.ForEachVisiblePiece([&counter](UStringView aPiece) { counter.Add(aPiece); });
    return counter.Words();
}

UString VisibleParaText(const TDvkLogPara& aPara) {
    return aPara.GetVisibleText();
}

UString VisibleTableText(const TDvkTable& aTable) {
    UString text;
    const int32_t rows = aTable.Count();
    for (int32_t r = 0; r < rows; ++r) {
        const TDvkTableRow& row = *aTable.GetRows(r);
        const int32_t cells = row.Count();
        for (int32_t c = 0; c < cells; ++c) {
            const UString cell = VisibleParasText(row.GetCells(c)->Paras());
            if (cell.empty()) continue;
            if (!text.empty()) text += u' ';
            text += cell;
        }
    }
    return text;
}

UString VisibleParasText(const TDvkLogParas& aParas) {
    UString text;
    const int32_t count = aParas.Count();
    for (int32_t i = 0; i < count; ++i) {
        if (i > 0) text += u"\r\n";
        text += VisibleItemText(*aParas.GetItems(i));
    }
    return text;
}

UString VisibleItemText(const TDvkLogParaItem& aItem) {
    if (aItem.IsTable()) return VisibleTableText(static_cast<const TDvkTable&>(aItem));
    return VisibleParaText(static_cast<const TDvkLogPara&>(aItem));
}

// The words of a table: its cell texts are joined by white space, so no word spans two cells.
int32_t CountTableWords(const TDvkTable& aTable) {
    int64_t words = 0;
    const int32_t rows = aTable.Count();
    for (int32_t r = 0; r < rows; ++r) {
        const TDvkTableRow& row = *aTable.GetRows(r);
        const int32_t cells = row.Count();
        for (int32_t c = 0; c < cells; ++c)
            words += CountParasWords(row.GetCells(c)->Paras());
    }
    return static_cast<int32_t>(words);
}

int32_t CountItemWords(const TDvkLogParaItem& aItem) {
    if (aItem.IsTable()) return CountTableWords(static_cast<const TDvkTable&>(aItem));
    return CountParaWords(static_cast<const TDvkLogPara&>(aItem));
}

int64_t CountParasWords(const TDvkLogParas& aParas) {
    int64_t words = 0;
    const int32_t count = aParas.Count();
    for (int32_t i = 0; i < count; ++i)
        words += CountItemWords(*aParas.GetItems(i));
    return words;
}
