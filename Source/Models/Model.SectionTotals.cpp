#include "Models/Model.SectionTotals.h"

#include <QtEndian>
#include <optional>

#include "Models/Model.Sections.h"
#include "component/common/AsciiCase.h"

namespace {

// Counts above this many digits lose precision as the full parser reads them (as doubles): left to it.
constexpr int kMaxCountDigits = 15;

// A scan of the stored UTF-16 little-endian JSON that understands exactly the shape the program writes: an
// array of objects whose members are "Checked" (true or false), "Count" (digits) and "Name" (a string), each
// at most once, keys in any ASCII case, any white space between tokens. Anything else ends the scan without
// a result, and the full parser decides (it also raises for text that is not JSON).
class TTotalsScanner {
public:
    explicit TTotalsScanner(const QByteArray& aStored)
        : fData(reinterpret_cast<const uchar*>(aStored.constData())), fSize(aStored.size() / 2),
          fOdd(aStored.size() % 2 != 0) {}

    std::optional<TSectionTotals> Scan() {
        TSectionTotals totals;
        if (fOdd || !Take(u'[')) return std::nullopt;
        if (!Take(u']')) {
            do {
                if (!Part(totals)) return std::nullopt;
            } while (Take(u','));
            if (!Take(u']')) return std::nullopt;
        }
        SkipSpace();
        if (fPos != fSize) return std::nullopt;
        return totals;
    }

private:
    enum class TKey { kChecked, kCount, kName };

    char16_t At(qsizetype aPos) const { return qFromLittleEndian<char16_t>(fData + 2 * aPos); }

    void SkipSpace() {
        while (fPos < fSize) {
            const char16_t c = At(fPos);
            if (c != u' ' && c != u'\t' && c != u'\n' && c != u'\r') return;
            ++fPos;
        }
    }

    // The next token is aToken (consumed) after optional white space.
    bool Take(char16_t aToken) {
        SkipSpace();
        if (fPos >= fSize || At(fPos) != aToken) return false;
        ++fPos;
        return true;
    }

    bool Part(TSectionTotals& aTotals) {
        if (!Take(u'{')) return false;
        bool checked = false;
        uint64_t count = 0;
        bool seen[3] = {false, false, false};
        if (!Take(u'}')) {
            do {
                const std::optional<TKey> key = Key();
                if (!key || seen[int(*key)] || !Take(u':')) return false;
                seen[int(*key)] = true;
                SkipSpace();
                if (*key == TKey::kChecked && !Boolean(checked)) return false;
                if (*key == TKey::kCount && !Digits(count)) return false;
                if (*key == TKey::kName && !String()) return false;
            } while (Take(u','));
            if (!Take(u'}')) return false;
        }
        (checked ? aTotals.Selected : aTotals.Unselected) += count;
        return true;
    }

    // A key without escapes that names one of the three members.
    std::optional<TKey> Key() {
        if (!Take(u'"')) return std::nullopt;
        const qsizetype start = fPos;
        while (fPos < fSize && At(fPos) != u'"') {
            if (At(fPos) == u'\\') return std::nullopt;
            ++fPos;
        }
        if (fPos >= fSize) return std::nullopt;
        const qsizetype length = fPos++ - start;
        if (IsKey(start, length, u"checked")) return TKey::kChecked;
        if (IsKey(start, length, u"count")) return TKey::kCount;
        if (IsKey(start, length, u"name")) return TKey::kName;
        return std::nullopt;
    }

    bool IsKey(qsizetype aStart, qsizetype aLength, std::u16string_view aLowerName) const {
        if (aLength != static_cast<qsizetype>(aLowerName.size())) return false;
        for (qsizetype i = 0; i < aLength; ++i)
            if (AsciiLower(At(aStart + i)) != aLowerName[static_cast<size_t>(i)]) return false;
        return true;
    }

    bool Word(std::u16string_view aWord) {
        if (fPos + static_cast<qsizetype>(aWord.size()) > fSize) return false;
        for (size_t i = 0; i < aWord.size(); ++i)
            if (At(fPos + static_cast<qsizetype>(i)) != aWord[i]) return false;
        fPos += static_cast<qsizetype>(aWord.size());
        return true;
    }

    bool Boolean(bool& aValue) {
        if (Word(u"true")) {
            aValue = true;
            return true;
        }
        aValue = false;
        return Word(u"false");
    }

    // A non-negative integer as JSON writes it (no sign, fraction, exponent or leading zero).
    bool Digits(uint64_t& aValue) {
        const qsizetype start = fPos;
        aValue = 0;
        while (fPos < fSize && At(fPos) >= u'0' && At(fPos) <= u'9')
            aValue = aValue * 10 + (At(fPos++) - u'0');
        const qsizetype digits = fPos - start;
        if (digits == 0 || digits > kMaxCountDigits || (digits > 1 && At(start) == u'0')) return false;
        return fPos >= fSize || (At(fPos) != u'.' && At(fPos) != u'e' && At(fPos) != u'E');
    }

    // A string value with valid escapes and no raw control characters.
    bool String() {
        if (fPos >= fSize || At(fPos) != u'"') return false;
        ++fPos;
        while (fPos < fSize) {
            const char16_t c = At(fPos++);
            if (c == u'"') return true;
            if (c < 0x20) return false;
            if (c == u'\\' && !Escape()) return false;
        }
        return false;
    }

    bool Escape() {
        if (fPos >= fSize) return false;
        const char16_t c = At(fPos++);
        if (std::u16string_view(u"\"\\/bfnrt").find(c) != std::u16string_view::npos) return true;
        if (c != u'u' || fPos + 4 > fSize) return false;
        for (int i = 0; i < 4; ++i) {
            const char16_t h = AsciiLower(At(fPos++));
            if (!((h >= u'0' && h <= u'9') || (h >= u'a' && h <= u'f'))) return false;
        }
        return true;
    }

    const uchar* fData;
    qsizetype fSize; // code units
    bool fOdd;       // a byte short of a whole code unit
    qsizetype fPos = 0;
};

} // namespace

TSectionTotals SectionTotalsFromStored(const QByteArray& aStored) {
    if (const std::optional<TSectionTotals> totals = TTotalsScanner(aStored).Scan()) return *totals;
    TSectionTotals totals;
    for (const TInternalSection& part : SectionsFromStored(aStored))
        (part.Checked() ? totals.Selected : totals.Unselected) += part.Count();
    return totals;
}
