/*
 * Checks which words the lexicon keeps for several languages and which of them become answers.
 * Each test writes small word lists into a temporary folder of its own, loads them through
 * LexiconSources and compares the answers, in order, or looks up single words. A word can be known
 * to the lexicon without being an answer, so Answers and HasWord test two different things.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "tools/levels/Lexicon.h"
#include "tools/levels/Text.h"

namespace {

using namespace wordtool::levels;
namespace fs = std::filesystem;

class LexiconTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir =
            fs::temp_directory_path() / ("lexicon-test-" + std::to_string(std::random_device{}()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // The stream is a temporary that closes at the end of its statement, so the text is written
    // before a loader opens the path. Binary mode keeps the bytes as given. Reusing a name
    // overwrites the earlier file.
    std::string File(const std::string& name, const std::string& text) {
        const fs::path path = m_dir / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    static std::vector<std::string> Answers(const Lexicon& lexicon) {
        std::vector<std::string> out;
        for (const auto& a : lexicon.Answers()) {
            out.push_back(Encode(a.word));
        }
        return out;
    }

    // Words are grouped by their signature, so anagrams share one list; a null list means that no
    // word has these letters.
    static bool HasWord(const Lexicon& lexicon, std::u32string_view word) {
        const auto* words = lexicon.WordsWithLetters(Signature(word));
        return words && std::find(words->begin(), words->end(), word) != words->end();
    }

    // For loads that must succeed. The language has to be a name that FindLanguage knows, since
    // its result is dereferenced.
    Lexicon Load(const char* language, const LexiconSources& sources) {
        std::string error;
        auto lexicon = Lexicon::Load(*FindLanguage(language), sources, error);
        EXPECT_TRUE(lexicon) << error;
        return std::move(*lexicon);
    }

    fs::path m_dir;
};

TEST_F(LexiconTest, EnglishKeepsEverydayWordsAndDropsNamesAbbreviationsAndMarks) {
    LexiconSources sources;
    sources.words = {File("words",
                          "May\nmay\nParis\nNASA\ncan't\nx-ray\nmp3\nhouse\nhorse\n"
                          "xiv\nmix\nbad\nfuck\nhmm\nshe\n")};
    sources.common = {File("common", "the\nhouse\nparis\nmay\nnasa\nmix\nfuck\nhorse\nshe\n")};
    sources.blocklist = {File("block", "# offensive\nfuck\n")};
    const Lexicon lexicon = Load("English", sources);
    // The word list has Paris and NASA only with capitals, so their lower-case entries in the
    // common list do not save them, while may has a lower-case line of its own. The word bad is
    // not in the common list and so is no answer.
    EXPECT_EQ(Answers(lexicon), (std::vector<std::string>{"house", "may", "mix", "horse", "she"}));
    // Ranks start at 0: the, house and paris take 0 to 2, although only house is an answer.
    EXPECT_EQ(lexicon.Answers()[1].rank, 3);  // the rank counts every line of the list
    EXPECT_TRUE(HasWord(lexicon, U"bad"));
    for (auto dropped : {U"paris", U"nasa", U"xiv", U"fuck", U"hmm"}) {
        EXPECT_FALSE(HasWord(lexicon, dropped)) << Encode(dropped);
    }
    EXPECT_TRUE(HasWord(lexicon, U"mix"));  // a numeral, but a common word too
}

TEST_F(LexiconTest, ASecondListConfirmsAnswersAndExtrasAlike) {
    LexiconSources sources;
    sources.words = {File("words", "house\nhorse\nain\nhin\nkaks\nbad\n")};
    sources.common = {File("common", "ain\nhouse\nhin\nhorse\n")};
    sources.checked = {File("checked", "horse\nhouse\nbad\n")};
    const Lexicon lexicon = Load("English", sources);
    // The order is that of the common list, not of the checked one. The words ain and hin are
    // common but unconfirmed; bad is confirmed but not common, so it stays a word without becoming
    // an answer.
    EXPECT_EQ(Answers(lexicon), (std::vector<std::string>{"house", "horse"}));
    EXPECT_TRUE(HasWord(lexicon, U"bad"));
    for (auto dropped : {U"ain", U"hin", U"kaks"}) {
        EXPECT_FALSE(HasWord(lexicon, dropped)) << Encode(dropped);
    }
}

TEST_F(LexiconTest, GermanNounsAreCapitalisedNamesComeFromOtherEvidence) {
    LexiconSources sources;
    sources.words = {File("de", "Haus\nhaus\nStraße\nÄpfel\nAnna\nBerlin\ngehen\nHAUS\n")};
    sources.common = {File("common", "haus\nstraße\näpfel\nanna\nberlin\ngehen\n")};
    // Capitals cannot mark a name in German, where Haus has one too. The names list rules out
    // anna, and the English list, which has Berlin only with a capital, rules out berlin.
    sources.names = {File("names.json", R"(["anna"])")};
    sources.nameCase = {File("en", "Berlin\nhouse\n")};
    const Lexicon lexicon = Load("German", sources);
    EXPECT_EQ(Answers(lexicon), (std::vector<std::string>{"haus", "äpfel", "gehen"}));
}

TEST_F(LexiconTest, FrenchFoldsAccentsAndLatin1ListsAreRead) {
    LexiconSources french;
    french.words = {File("fr", "été\ncœur\nÉcole\nécole\nmaïs\n")};
    french.common = {File("common", "école\nété\ncœur\nmaïs\n")};
    // Loaded before the Swedish part below overwrites the file named common.
    EXPECT_EQ(Answers(Load("French", french)),
              (std::vector<std::string>{"ecole", "ete", "coeur", "mais"}));

    LexiconSources swedish;
    // A hex escape takes in every hex digit that follows it, so the letter after one must not be
    // 0-9 or a-f unless the string is split there.
    swedish.words = {File("sv", "\xe5lder\nb\xe4r\nhus\n")};  // ISO-8859-1
    swedish.common = {File("common", "ålder\nbär\nhus\n")};
    EXPECT_EQ(Answers(Load("Sweden", swedish)), (std::vector<std::string>{"ålder", "bär", "hus"}));
}

TEST_F(LexiconTest, FinnishAnswersLookNativeAndAreWrittenFinnish) {
    LexiconSources sources;
    sources.words = {File("fi.json", R"(["talo","ssa","the","kreikka","auto","tie","äiti","bussi",
                                        "koira","virtanen","kissa"])")};
    // One file serves as word list and common list, so its order also sets the order of the
    // answers.
    sources.common = {sources.words[0]};
    sources.require = {File("wiki", "talo\nssa\nthe\nkreikka\nauto\ntie\näiti\nbussi\nkissa\n")};
    sources.exclude = {File("en", "the\ntie\nauto\n")};
    sources.names = {File("last", "virtanen\n")};
    // The required list lacks koira and virtanen, and the excluded one holds the, tie and auto. No
    // list rules out ssa, kreikka or bussi, so it is their spelling that drops them.
    EXPECT_EQ(Answers(Load("Finland", sources)),
              (std::vector<std::string>{"talo", "äiti", "kissa"}));
}

TEST_F(LexiconTest, AMissingListIsAnError) {
    LexiconSources sources;
    sources.words = {(m_dir / "absent").string()};
    std::string error;
    // Calls the loader directly, because the fixture's Load expects success.
    EXPECT_FALSE(Lexicon::Load(*FindLanguage("English"), sources, error));
    EXPECT_NE(error.find("absent"), std::string::npos);
}

}  // namespace
