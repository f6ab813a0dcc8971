// The string-table format, checked against tables a real .NET runtime (Mono)
// wrote, against hand-built streams for what it never writes, and against
// Mono's reader for what we write.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/io/Files.h"
#include "localisation/NrbfReader.h"
#include "localisation/NrbfWriter.h"
#include "tests/localisation/RunProgram.h"

namespace {

namespace fs = std::filesystem;
using testing_support::FindProgram;
using testing_support::RunProgram;
using Bytes = std::vector<std::uint8_t>;

const fs::path kFixtures = fs::path(WORDGAME_SOURCE_DIR) / "tests/fixtures/nrbf";

// A missing fixture is reported here and yields no bytes. EXPECT_TRUE is used because ASSERT_TRUE
// cannot leave a function that returns a value.
Bytes Fixture(const std::string& name) {
    auto bytes = engine::ReadBinaryFile(kFixtures / (name + ".bytes"));
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or(Bytes{});
}

// An empty error in the result means success; a failed read carries a message and an empty table.
nrbf::ReadResult Read(const Bytes& bytes) {
    return nrbf::ReadStringTable(bytes);
}

TEST(NrbfReader, ReadsTablesMonoWrote) {
    // The reader keeps a backslash followed by n as two characters; turning them into a line break
    // is left to the lookup. Two keys with the same text must each get it, however the stream
    // shares the string.
    const StringTable mixed = {
        {"level", "Niveau"},
        {"its_useful_to_ shuffle", "Æbleskiver på Øen, Straße, Hyvää päivää!"},
        {"two_lines", "First line\\nSecond line"},
        {"empty", ""},
        {"long",
         [] {
             // The letter takes two bytes in UTF-8, so the text is 200 bytes long. That is above
             // 127, so its length prefix needs two bytes, C8 01.
             std::string text;
             for (int i = 0; i < 100; ++i) {
                 text += "é";
             }
             return text;
         }()},
        {"shared_a", "Shared text"},
        {"shared_b", "Shared text"},
        {"nothing", ""},
        {"no_word_length_is_x", "Current level doesn't contain word which length is {0}."},
    };
    struct Case {
        const char* file;
        StringTable expected;
    };
    const Case cases[] = {
        {"mixed", mixed},
        {"plain", {{"a key", "første"}, {"b", "Zweite\\nZeile"}, {"c", ""}}},
        {"empty", {}},
        {"cleared", {}},
        {"ignorecase", {{"Key", "ordinal"}}},
        {"culture", {{"Key", "culture"}}},
        {"custom", {{"Key", "custom"}, {"Other", "Key"}}},
    };
    for (const Case& c : cases) {
        nrbf::ReadResult result = Read(Fixture(c.file));
        EXPECT_EQ(result.error, "") << c.file;
        EXPECT_EQ(result.table, c.expected) << c.file;
    }
}

// Two length bytes reach 16383, so 17000 needs a third: it is written as E8 84 01, that is 104 + 4
// * 128 + 1 * 16384.
TEST(NrbfReader, ReadsThreeByteStringLength) {
    nrbf::ReadResult result = Read(Fixture("huge"));
    ASSERT_EQ(result.error, "");
    // Checked first because at() throws on a missing key.
    ASSERT_EQ(result.table.count("huge"), 1u);
    const std::string& text = result.table.at("huge");
    EXPECT_EQ(text.size(), 17000u);
    // Four bytes are two letters here, as each takes two in UTF-8.
    EXPECT_EQ(text.substr(0, 4), "øø");
}

// Stricter than a round trip: object ids, record order and type names must match too, not just the
// texts that come back.
TEST(NrbfWriter, MatchesMonoByteForByte) {
    EXPECT_EQ(nrbf::WriteStringTable({{"a key", "første"}, {"b", "Zweite\\nZeile"}, {"c", ""}}),
              Fixture("plain"));
    EXPECT_EQ(nrbf::WriteStringTable({}), Fixture("empty"));
}

TEST(NrbfWriter, RoundTripsThroughReader) {
    // The third table uses "same" both as a value of two keys and as a key itself, so mixed-up
    // string references would show. Its 20000-byte text also needs a three-byte length.
    const StringTable tables[] = {
        {},
        {{"only", "one"}},
        {{"a", "same"}, {"b", "same"}, {"same", "a"}, {"z", std::string(20000, 'x')}},
        {{"its_useful_to_ shuffle", "Det er smart at blande\\nbogstaverne"}, {"æøå", "ÆØÅ"}},
    };
    for (const StringTable& table : tables) {
        nrbf::ReadResult result = Read(nrbf::WriteStringTable(table));
        EXPECT_EQ(result.error, "");
        EXPECT_EQ(result.table, table);
    }
}

// Hand-built streams, for layouts the formatter can write but rarely does
// and for the malformed ones.
class Stream {
public:
    Stream& Byte(std::uint8_t value) {
        m_bytes.push_back(value);
        return *this;
    }
    Stream& Int32(std::int32_t value) {
        // Shifting the unsigned form is well defined for negative ids as well. The low byte goes
        // first, so -4 becomes FC FF FF FF.
        auto raw = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(raw >> (8 * i)));
        }
        return *this;
    }
    // The length counts bytes and is written seven bits at a time, low group first, with the top
    // bit set while more follow: 200 gives C8 and then 01. The do loop runs at least once, so an
    // empty text still writes its zero length.
    Stream& Text(const std::string& text) {
        auto length = static_cast<std::uint32_t>(text.size());
        do {
            auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (length != 0);
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
        return *this;
    }
    // Record 6 defines a string under an id, which record 9 can then refer to from anywhere in the
    // stream, even before the definition.
    Stream& String(std::int32_t id, const std::string& text) {
        return Byte(6).Int32(id).Text(text);
    }
    Stream& Ref(std::int32_t id) { return Byte(9).Int32(id); }
    // The first number after the record type is the root's id, 1, which the dictionary record must
    // carry. Then come the header id and the major and minor version.
    Stream& Header() { return Byte(0).Int32(1).Int32(-1).Int32(1).Int32(0); }

    // The dictionary record with untyped members: Version and HashSize as
    // typed primitives, the comparer null, the pairs a reference to `pairsId`.
    Stream& UntypedDictionary(std::int32_t pairsId) {
        // Record 2 lists member names without types, so each of the four values below has to be a
        // full record of its own, in the order of the names.
        Byte(2).Int32(1).Text("System.Collections.Generic.Dictionary`2[[String],[String]]");
        Int32(4).Text("Version").Text("Comparer").Text("HashSize").Text("KeyValuePairs");
        // Record 8 states its own primitive type, here 8 for Int32, before the value.
        Byte(8).Byte(8).Int32(1);
        Byte(10);
        Byte(8).Byte(8).Int32(3);
        return Ref(pairsId);
    }
    // A typed pair record with string members; the caller writes the two values.
    Stream& PairHead(std::int32_t id) {
        // After the names comes one type byte per member, 1 for a string. The key and value
        // records must follow directly, in that order, before anything else is appended.
        return Byte(4).Int32(id).Text("Pair").Int32(2).Text("key").Text("value").Byte(1).Byte(1);
    }
    Stream& End() { return Byte(11); }
    const Bytes& Get() const { return m_bytes; }

private:
    Bytes m_bytes;
};

// Builds a valid stream in which two pairs reach their texts by different routes. The expected
// table holds only if references are resolved after the whole stream has been read.
TEST(NrbfReader, ResolvesForwardReferencesAndUntypedRecords) {
    Stream s;
    s.Header().Byte(12).Int32(2).Text("SomeLibrary, Version=1.0").UntypedDictionary(3);
    s.Byte(16).Int32(3).Int32(2);           // ArraySingleObject of two pairs
    // The value "v" gets id 5 here and is used again by the second pair.
    s.PairHead(-4).Ref(10).String(5, "v");  // key defined later
    s.Byte(1).Int32(-6).Int32(-4);          // ClassWithId reusing the pair's metadata
    // A library record stands between the class record and its first member value, so it must be
    // passed over without being taken for the key.
    s.Byte(12).Int32(7).Text("Another").String(8, "k2").Ref(5);
    // The string behind the first pair's key arrives only now, as a record of its own at the top
    // level.
    s.String(10, "k1").Byte(12).Int32(9).Text("Unused").End();
    nrbf::ReadResult result = Read(s.Get());
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.table, (StringTable{{"k1", "v"}, {"k2", "v"}}));
}

TEST(NrbfReader, RejectsMalformedStreams) {
    // Wraps a body in a valid header, dictionary and end record, so that the flaw lies in the
    // body. The dictionary looks for its pairs under id 3, so a body that defines none leaves that
    // reference open.
    auto withPairs = [](auto&& pairs) {
        Stream s;
        s.Header().UntypedDictionary(3);
        pairs(s);
        return s.End().Get();
    };
    // Narrows this to an array with one pair, of id -4, for which the body supplies the key and
    // the value.
    auto onePair = [&](auto&& values) {
        return withPairs([&](Stream& s) {
            s.Byte(16).Int32(3).Int32(1).PairHead(-4);
            values(s);
        });
    };
    struct Case {
        const char* name;
        Bytes bytes;
    };
    Stream noHeader;
    noHeader.Byte(11);
    Stream badVersion;
    // Differs from a good header only in the major version, 2 instead of 1.
    badVersion.Byte(0).Int32(1).Int32(-1).Int32(2).Int32(0).End();
    Stream notDictionary;
    // The object has the root's id but another class name.
    notDictionary.Header().Byte(4).Int32(1).Text("System.Object").Int32(0).End();
    Stream noRoot;
    // The header names id 1 as root, but only id 2 is defined.
    noRoot.Header().String(2, "orphan").End();
    Stream topLevelReference;
    topLevelReference.Header().Ref(1).End();

    const Case cases[] = {
        {"empty input", {}},
        {"no header", noHeader.Get()},
        {"bad version", badVersion.Get()},
        {"root not a dictionary", notDictionary.Get()},
        {"root missing", noRoot.Get()},
        {"reference at top level", topLevelReference.Get()},
        {"unknown record type", withPairs([](Stream& s) { s.Byte(0x20); })},
        {"method call record", withPairs([](Stream& s) { s.Byte(21); })},
        {"no message end",
         [] {
             // A complete dictionary with an empty pair array, lacking only the final record. Its
             // table would be empty anyway, so the error is what tells.
             Stream s;
             s.Header().UntypedDictionary(3).Byte(16).Int32(3).Int32(0);
             return s.Get();
         }()},
        {"pairs never defined", withPairs([](Stream&) {})},
        {"pairs not an array", withPairs([](Stream& s) { s.String(3, "x"); })},
        {"string length past the end",
         onePair([](Stream& s) { s.Byte(6).Int32(5).Byte(0xFF).Byte(0x7F).Text("k"); })},
        {"string length over five bytes", onePair([](Stream& s) {
             // Each FF asks for another byte. Five bytes already carry 35 bits, more than a 32-bit
             // length needs, so the sixth is refused.
             s.Byte(6).Int32(5).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(0xFF).Byte(1);
         })},
        {"huge member count",
         [] {
             // No member names follow, so the count promises far more than the stream holds.
             Stream s;
             s.Header()
                 .Byte(4)
                 .Int32(1)
                 .Text("System.Collections.Generic.Dictionary`2")
                 .Int32(0x7FFFFFFF)
                 .End();
             return s.Get();
         }()},
        {"huge array length",
         withPairs([](Stream& s) { s.Byte(16).Int32(3).Int32(0x7FFFFFFF).Byte(10); })},
        {"huge array of nulls", withPairs([](Stream& s) {
             // Record 14 stands for a whole run of nulls in five bytes. The run matches the array
             // length exactly, so comparing the length with the bytes left would not be a fair
             // test of it.
             s.Byte(16).Int32(3).Int32(0x7FFFFFFF).Byte(14).Int32(0x7FFFFFFF);
         })},
        {"null run past the array",
         withPairs([](Stream& s) { s.Byte(16).Int32(3).Int32(2).Byte(13).Byte(3); })},
        {"null run outside an array",
         onePair([](Stream& s) { s.Byte(13).Byte(1).String(5, "v"); })},
        {"huge primitive array",
         withPairs([](Stream& s) { s.Byte(15).Int32(3).Int32(0x7FFFFFFF).Byte(8).Int32(1); })},
        {"negative array length", withPairs([](Stream& s) { s.Byte(16).Int32(3).Int32(-1); })},
        {"rectangular array too large", withPairs([](Stream& s) {
             // Two dimensions of 0x10000 each make 0x100000000 elements, which wraps to 0 in 32
             // bits. The product has to be checked in a wider type or before multiplying.
             s.Byte(7).Int32(3).Byte(2).Int32(2).Int32(0x10000).Int32(0x10000).Byte(2);
         })},
        {"bad primitive type", withPairs([](Stream& s) { s.Byte(15).Int32(3).Int32(1).Byte(17); })},
        {"null entry", withPairs([](Stream& s) { s.Byte(16).Int32(3).Int32(1).Byte(10); })},
        {"null key", onePair([](Stream& s) { s.Byte(10).String(5, "v"); })},
        {"key not a string", onePair([](Stream& s) { s.Ref(3).String(5, "v"); })},
        {"entry refers to itself", onePair([](Stream& s) { s.Ref(-4).Ref(-4); })},
        {"pairs refer to the root",
         withPairs([](Stream& s) { s.Byte(16).Int32(3).Int32(1).Ref(1); })},
        {"dangling reference", onePair([](Stream& s) { s.String(5, "k").Ref(99); })},
        {"object id twice", onePair([](Stream& s) { s.String(5, "k").String(5, "v"); })},
        {"unknown metadata",
         withPairs([](Stream& s) { s.Byte(16).Int32(3).Int32(1).Byte(1).Int32(-4).Int32(-9); })},
        {"duplicate key", withPairs([](Stream& s) {
             // The second pair reuses the metadata of the first and refers to its key, so "k"
             // comes up with both "a" and "b".
             s.Byte(16).Int32(3).Int32(2).PairHead(-4).String(5, "k").String(6, "a");
             s.Byte(1).Int32(-7).Int32(-4).Ref(5).String(8, "b");
         })},
        {"value not UTF-8", onePair([](Stream& s) { s.String(5, "k").String(6, "\xC3\x28"); })},
        {"nesting too deep", withPairs([](Stream& s) {
             // Each array has one element, which is the next array, so the records nest 100 deep
             // under ids 100 to 199.
             for (int i = 0; i < 100; ++i) {
                 s.Byte(16).Int32(100 + i).Int32(1);
             }
         })},
    };
    for (const Case& c : cases) {
        nrbf::ReadResult result = Read(c.bytes);
        // Any message will do. The table must be empty even when good pairs came before the flaw,
        // as with the duplicate key.
        EXPECT_NE(result.error, "") << c.name;
        EXPECT_TRUE(result.table.empty()) << c.name;
    }
}

TEST(NrbfReader, RejectsEveryTruncation) {
    for (const char* name : {"mixed", "custom", "culture"}) {
        Bytes whole = Fixture(name);
        // Runs from no bytes to one byte short of the whole, so even a stream that lacks only its
        // last byte must fail. The full size is left out because it is valid.
        for (std::size_t size = 0; size < whole.size(); ++size) {
            Bytes part(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(size));
            ASSERT_NE(Read(part).error, "") << name << " cut at " << size;
        }
    }
}

// Mono's own reader must accept what we write.
std::string Hex(const std::string& text) {
    // Hex keeps keys with spaces and texts with any bytes unambiguous in line-based output. The
    // loop variable is unsigned because a negative char from UTF-8 would index before the digits:
    // the bytes C3 86 must give "C386".
    static const char* kDigits = "0123456789ABCDEF";
    std::string hex;
    for (unsigned char c : text) {
        hex += kDigits[c >> 4];
        hex += kDigits[c & 15];
    }
    return hex;
}

TEST(NrbfWriter, MonoReadsWhatWeWrite) {
    // RunProgram starts its first argument as a path and does not search PATH, so both programs
    // are located first.
    std::string mcs = FindProgram("mcs");
    std::string mono = FindProgram("mono");
    if (mcs.empty() || mono.empty()) {
        GTEST_SKIP() << "mono and mcs are needed to check our tables with .NET's reader";
    }
    fs::path dir = fs::temp_directory_path() / ("nrbf_mono_" + std::to_string(getpid()));
    fs::create_directories(dir);
    fs::path exe = dir / "ReadTable.exe";
    // Compiled once; the same program then reads each table.
    ASSERT_EQ(RunProgram({mcs, "-out:" + exe.string(), (kFixtures / "ReadTable.cs").string()},
                         dir / "mcs.txt"),
              0);

    const StringTable tables[] = {
        {},
        {{"a", "same"},
         {"b", "same"},
         {"its_useful_to_ shuffle", "Bland\\nbogstaverne"},
         {"Ærø", "Hyvää päivää"},
         {"big", std::string(17000, 'y')},
         {"empty", ""}},
    };
    for (const StringTable& table : tables) {
        fs::path file = dir / "table.bytes";
        Bytes bytes = nrbf::WriteStringTable(table);
        ASSERT_TRUE(engine::ReplaceFileAtomically(
            file, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
        // The output file is truncated on each run, so it holds this table alone. Standard error
        // lands there too, so a warning would also show up as a difference.
        ASSERT_EQ(RunProgram({mono, exe.string(), file.string()}, dir / "out.txt"), 0);
        std::ifstream out(dir / "out.txt");
        std::string expected;
        // One line per entry in table order: key "a" with text "same" gives "61 73616D65". An
        // empty text leaves just the space after the key.
        for (const auto& [key, value] : table) {
            expected += Hex(key) + " " + Hex(value) + "\n";
        }
        std::stringstream actual;
        actual << out.rdbuf();
        EXPECT_EQ(actual.str(), expected);
    }
    fs::remove_all(dir);
}

}  // namespace
