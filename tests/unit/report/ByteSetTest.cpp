// The writers' byte search against a plain byte-by-byte one, with the wanted
// byte at every place around the 16-byte steps of the fast search.
#include "report/ByteSet.h"

#include <gtest/gtest.h>

#include <string>

namespace {

size_t PlainFind(const CByteSet& set, std::string_view text, size_t from) {
    for (size_t at = from; at < text.size(); ++at)
        if (set.Has(text[at]))
            return at;
    return std::string_view::npos;
}

TEST(byte_set, FindsTheFirstByteOfTheSetWhereverItIs) {
    const CByteSet html{'&', '<', '>', '"', '\''};
    const CByteSet xml({'&', '<', '>'}, true);
    // Bytes on both sides of the signed and control edges, in and out of the sets.
    const char probes[] = {'&', '\'', '>',    'a',    '/',    '\x1F',
                           ' ', '~',  '\x7F', '\x80', '\xFF', '\0'};
    // More bytes than the 16-byte search compares at once.
    const CByteSet many{'0', '1', '2', '3', '4', '5', '6', '7', '>'};
    for (const CByteSet* set : {&html, &xml, &many}) {
        for (const char probe : probes) {
            for (size_t length = 0; length <= 50; ++length) {
                for (size_t place = 0; place <= length; ++place) {
                    std::string text(length, 'x');
                    if (place < length)
                        text[place] = probe;
                    for (const size_t from : {size_t(0), size_t(1), size_t(17)}) {
                        ASSERT_EQ(set->FindIn(text, from), PlainFind(*set, text, from))
                            << "byte " << int(static_cast<unsigned char>(probe)) << " at " << place
                            << " of " << length << " from " << from;
                    }
                }
            }
        }
    }
    EXPECT_TRUE(xml.Has('\x05'));
    EXPECT_TRUE(xml.Has('\xC3'));
    EXPECT_FALSE(xml.Has('~'));
    EXPECT_FALSE(html.Has('\x05'));
}

} // namespace
