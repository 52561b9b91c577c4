#pragma once

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>

// Builds a text from the input so that the words that matter come up often:
// the regular expressions live in Qt, which is not instrumented, so coverage
// alone would never steer the fuzzer towards them. Byte k below the number of
// pieces appends piece k; 0xFF appends the UTF-16 code unit of the next two
// bytes (unpaired surrogates included, as Windows paths may hold them); any
// other byte appends itself as a Latin-1 character.
inline QString fuzzText(const std::uint8_t* data, std::size_t size, std::initializer_list<const char16_t*> pieces)
{
    QString text;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] < pieces.size()) {
            text += QStringView(pieces.begin()[data[i]]);
        } else if (data[i] == 0xFF && i + 2 < size) {
            text += QChar(char16_t(data[i + 1] | data[i + 2] << 8));
            i += 2;
        } else {
            text += QChar(char16_t(data[i]));
        }
    }
    return text;
}

// A property that does not hold ends the run; the fuzzer keeps the input as a finding.
inline void require(bool condition)
{
    if (!condition)
        std::abort();
}
