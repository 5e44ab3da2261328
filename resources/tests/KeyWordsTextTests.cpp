/*
 * Checks the embedded key-word text in three ways: its byte format, the words it holds, and its
 * agreement with the grammar file. Lines decodes the bytes for the last two tests, and IsKeyWord
 * defines what counts as a key word, both for the list and for the quoted texts of the grammar.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "resources/hbKeyWordsText.h"

namespace {

// The text as lines, from UTF-16LE bytes after the byte-order mark (the words are ASCII).
std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string line;
    // Starts after the two bytes of the byte-order mark. The test on i + 1 keeps the read of the
    // high byte inside the text.
    for (std::size_t i = 2; i + 1 < CalvexResources::keyWordsTextSize; i += 2) {
        // The low byte comes first: 0x58 0x00 gives 0x58, the letter X.
        const unsigned unit = CalvexResources::keyWordsText[i] | (CalvexResources::keyWordsText[i + 1] << 8);
        if (unit == '\r')
            continue;
        if (unit == '\n') {
            lines.push_back(line);
            line.clear();
        } else {
            line += static_cast<char>(unit);
        }
    }
    // A word is stored only at its line feed, so anything left over here was not terminated.
    EXPECT_TRUE(line.empty()) << "the last line has no line end";
    return lines;
}

// A capital letter first, then capitals or digits: ARCCUT passes, Line and 2D do not, nor does an
// empty text.
bool IsKeyWord(const std::string& word) {
    if (word.empty() || word[0] < 'A' || word[0] > 'Z')
        return false;
    for (char c : word)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return true;
}

} // namespace

TEST(KeyWordsTextTest, IsUtf16LittleEndianWithByteOrderMarkAndCrLf) {
    ASSERT_GT(CalvexResources::keyWordsTextSize, 2u);
    EXPECT_EQ(CalvexResources::keyWordsText[0], 0xFF);
    EXPECT_EQ(CalvexResources::keyWordsText[1], 0xFE);
    EXPECT_EQ(CalvexResources::keyWordsTextSize % 2, 0u);
    const std::size_t n = CalvexResources::keyWordsTextSize;
    // The last two units fill four bytes, so their low bytes are at n - 4 and n - 2.
    EXPECT_EQ(CalvexResources::keyWordsText[n - 4], '\r');
    EXPECT_EQ(CalvexResources::keyWordsText[n - 2], '\n');
    // High bytes are at the odd positions; starting at 3 leaves out the byte-order mark.
    for (std::size_t i = 3; i < n; i += 2)
        EXPECT_EQ(CalvexResources::keyWordsText[i], 0) << "high byte at " << i;
}

TEST(KeyWordsTextTest, HoldsEveryStatementKeyWordOnceInOrder) {
    const std::vector<std::string> lines = Lines();
    const std::set<std::string> words(lines.begin(), lines.end());
    // The set drops duplicates, so equal sizes mean that each word occurs once.
    EXPECT_EQ(words.size(), lines.size()) << "a key word appears twice";
    EXPECT_TRUE(std::is_sorted(lines.begin(), lines.end()));
    for (const char* expected : {"STOCK", "STOCKFILE", "TOOL", "CUT", "ARCCUT", "RAPID", "MOVE", "SWEEP", "X",
                                 "TARGETFILE", "ADDCOLLISIONMESH", "WIREPLANES", "ENGAGEMENTOUTPUT"})
        EXPECT_TRUE(words.count(expected)) << expected;
    // Mixed-case spellings and words inside comments are not key words of the list.
    EXPECT_FALSE(words.count("Line"));
    for (const std::string& word : lines)
        EXPECT_TRUE(IsKeyWord(word)) << word;
}

TEST(KeyWordsTextTest, MatchesTheQuotedUpperCaseWordsOfTheGrammar) {
    std::ifstream grammar(HB_GRAMMAR_FILE);
    ASSERT_TRUE(grammar) << HB_GRAMMAR_FILE;
    std::set<std::string> quoted;
    std::string line;
    while (std::getline(grammar, line)) {
        const std::size_t comment = line.find('#');
        // A # written as '#' is a grammar symbol and does not start a comment. For a # at the
        // start of the line, comment - 1 would wrap around, so the comparison begins at 0.
        if (comment != std::string::npos && line.compare(comment == 0 ? 0 : comment - 1, 3, "'#'") != 0)
            line.resize(comment);
        // Every quoted text of the line that is an upper-case word.
        for (std::size_t open = line.find('"'); open != std::string::npos;) {
            const std::size_t close = line.find('"', open + 1);
            // A quote without a partner ends the search in this line.
            if (close == std::string::npos)
                break;
            const std::string text = line.substr(open + 1, close - open - 1);
            if (IsKeyWord(text))
                quoted.insert(text);
            // Goes on after the closing quote, so that it is not taken for the next opening one:
            // "CUT" "Line" gives CUT and Line, and only CUT is kept.
            open = line.find('"', close + 1);
        }
    }
    const std::vector<std::string> lines = Lines();
    // Comparing whole sets catches both a word missing from the list and one the grammar does not
    // have.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()), quoted);
}
