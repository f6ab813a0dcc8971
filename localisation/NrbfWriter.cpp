/*
 * Serialises a string table as a sequence of tagged records: stream header, dictionary, comparer,
 * then the array of pairs unless the table is empty. Records refer to one another by id, so the
 * dictionary can name its comparer and pairs before they are written. One Writer builds one
 * stream, appending each field to a single buffer, so the order of the calls is the format itself.
 */
#include "localisation/NrbfWriter.h"

#include <string_view>
#include <unordered_map>

namespace nrbf {
namespace {

constexpr std::string_view kStringType =
    "System.String, mscorlib, Version=4.0.0.0, Culture=neutral, "
    "PublicKeyToken=b77a5c561934e089";

// Each type argument gets its own brackets because its assembly-qualified name contains commas:
// arity 2 gives "Name[[System.String, ...],[System.String, ...]]".
std::string Generic(std::string_view name, int arity) {
    std::string text(name);
    text += '[';
    for (int i = 0; i < arity; ++i) {
        text += i == 0 ? "[" : ",[";
        text += kStringType;
        text += ']';
    }
    text += ']';
    return text;
}

class Writer {
public:
    std::vector<std::uint8_t> Write(const StringTable& table) {
        const std::string dictionary = Generic("System.Collections.Generic.Dictionary`2", 2);
        const std::string comparer =
            Generic("System.Collections.Generic.GenericEqualityComparer`1", 1);
        const std::string pair = Generic("System.Collections.Generic.KeyValuePair`2", 2);
        const bool filled = !table.empty();

        Byte(0);  // stream header: root 1, header -1, version 1.0
        Int32(1);
        Int32(-1);
        Int32(1);
        Int32(0);

        Byte(4);  // the dictionary, a system class with member types
        Int32(kDictionaryId);
        String(dictionary);
        Int32(filled ? 4 : 3);
        String("Version");
        String("Comparer");
        String("HashSize");
        if (filled) {
            String("KeyValuePairs");
        }
        // Type codes for all members come first, 0 for a primitive and 3 for a system class. The
        // details each code needs follow in the same member order: a primitive's type or a class
        // name.
        Bytes({0, 3, 0});
        if (filled) {
            Byte(3);
        }
        Byte(8);  // Int32
        String(comparer);
        Byte(8);
        if (filled) {
            String(pair + "[]");
        }
        // Member values, in the order the names were declared. An empty table records hash size 0
        // and has no fourth member.
        Int32(static_cast<std::int32_t>(table.size()));
        Reference(kComparerId);
        Int32(filled ? HashSizeFor(table.size()) : 0);
        if (filled) {
            Reference(kPairsId);
        }

        Byte(4);  // the default comparer has no members
        Int32(kComparerId);
        String(comparer);
        Int32(0);

        if (filled) {
            WritePairs(table, pair);
        }
        Byte(11);  // message end
        // A member is not moved from implicitly, hence the explicit move. It leaves this Writer
        // spent.
        return std::move(m_out);
    }

private:
    static constexpr std::int32_t kDictionaryId = 1;
    static constexpr std::int32_t kComparerId = 2;
    static constexpr std::int32_t kPairsId = 3;

    void WritePairs(const StringTable& table, const std::string& pair) {
        Byte(7);  // binary array, single dimension, of a system class
        Int32(kPairsId);
        Byte(0);
        Int32(1);
        Int32(static_cast<std::int32_t>(table.size()));
        Byte(3);
        String(pair);

        // Pairs are value types: like .NET, they get negative ids from the
        // same counter as the strings.
        std::int32_t nextId = kPairsId + 1;
        std::int32_t pairMetadataId = 0;
        for (const auto& [key, value] : table) {
            // Pairs and new strings draw on one counter. The first pair is -4, its key 5 and its
            // value 6, so the next pair is -7; had the value equalled the key, no id would be used
            // for it and the next pair would be -6.
            std::int32_t pairId = -nextId++;
            if (pairMetadataId == 0) {
                pairMetadataId = pairId;
                Byte(4);
                Int32(pairId);
                String(pair);
                Int32(2);
                String("key");
                String("value");
                Bytes({1, 1});
            } else {
                Byte(1);  // class with id, reusing the first pair's metadata
                Int32(pairId);
                Int32(pairMetadataId);
            }
            Text(key, nextId);
            Text(value, nextId);
        }
    }

    // Equal texts are written once and referenced afterwards, as .NET does
    // for one string instance.
    void Text(const std::string& text, std::int32_t& nextId) {
        // The counter advances only when a new string is written, so a repeated text costs a
        // reference and no id.
        auto [it, added] = m_written.try_emplace(text, nextId);
        if (!added) {
            Reference(it->second);
            return;
        }
        Byte(6);
        Int32(nextId++);
        String(text);
    }

    void Reference(std::int32_t id) {
        Byte(9);
        Int32(id);
    }

    void Byte(std::uint8_t value) { m_out.push_back(value); }

    void Bytes(std::initializer_list<std::uint8_t> values) {
        m_out.insert(m_out.end(), values.begin(), values.end());
    }

    void Int32(std::int32_t value) {
        // Shifting the unsigned form gives the two's complement bytes, lowest first: -1 becomes FF
        // FF FF FF.
        auto raw = static_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i) {
            Byte(static_cast<std::uint8_t>(raw >> (8 * i)));
        }
    }

    void String(std::string_view text) {
        auto length = static_cast<std::uint32_t>(text.size());
        // The length goes out seven bits at a time, lowest first, with the high bit set while more
        // follow: 300 becomes AC 02. Testing at the end lets an empty text still write its one
        // zero byte.
        do {
            auto low = static_cast<std::uint8_t>(length & 0x7F);
            length >>= 7;
            Byte(length != 0 ? static_cast<std::uint8_t>(low | 0x80) : low);
        } while (length != 0);
        m_out.insert(m_out.end(), text.begin(), text.end());
    }

    std::vector<std::uint8_t> m_out;
    // The keys view the table's own strings, so the table must stay alive and unchanged during
    // Write, and Text must not be given a temporary.
    std::unordered_map<std::string_view, std::int32_t> m_written;
};

bool IsPrime(std::size_t n) {
    if (n < 2) {
        return false;
    }
    // A composite number has a divisor no larger than its square root, so the search can stop
    // there.
    for (std::size_t d = 2; d * d <= n; ++d) {
        if (n % d == 0) {
            return false;
        }
    }
    return true;
}

}  // namespace

// A count that is already prime is kept: 0 gives 3, 7 gives 7 and 8 gives 11.
std::int32_t HashSizeFor(std::size_t count) {
    std::size_t size = count < 3 ? 3 : count;
    while (!IsPrime(size)) {
        ++size;
    }
    return static_cast<std::int32_t>(size);
}

std::vector<std::uint8_t> WriteStringTable(const StringTable& table) {
    return Writer().Write(table);
}

}  // namespace nrbf
