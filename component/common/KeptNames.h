// How much of a name a file gives the model keeps: the one rule of every reader.
//
// A name or label (a style's id or name, a bookmark's, a comment's id, author or initials, a value an
// attribute names, a value quoted in a report) keeps its first kMaxName characters, and a font name its
// first kMaxFontName: the model copies a name several times (a font name into the properties of every
// run in that font), and no document needs more. Cut where a reader first takes it, a name of any length
// costs what a name of these lengths costs.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "component/common/UString.h"

struct TKeptNames {
    static constexpr size_t kMaxName = 255;
    static constexpr size_t kMaxFontName = 128;

    // How many more units a name of AKept units may take before it holds AMax.
    static constexpr size_t Room(size_t AKept, size_t AMax) { return AMax - std::min(AMax, AKept); }
    // The first AMax characters of AText; a pair of surrogates is kept whole or not at all.
    static UStringView Cut(UStringView AText, size_t AMax = kMaxName);
    // The first AMax bytes of the UTF-8 AText; a character's bytes are kept whole or not at all.
    static std::string_view Cut(std::string_view AText, size_t AMax = kMaxName);
    static UStringView Font(UStringView AText) { return Cut(AText, kMaxFontName); }
    static std::string_view Font(std::string_view AText) { return Cut(AText, kMaxFontName); }
    // The UTF-16 text of the first AMax characters of the UTF-8 AText: a name of any length is decoded
    // no further than the part kept.
    static UString Name(std::string_view AText, size_t AMax = kMaxName);
};
