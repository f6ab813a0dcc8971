/*
 * Parses a dictionary in .NET's binary serialization format into a StringTable without creating
 * any of the classes the stream names. Parser::Run checks the header, then reads records up to the
 * end marker and files each string, class instance and array under its id in m_objects. A
 * reference may come before its object, so links are resolved only afterwards, when BuildTable
 * walks from the root id to the key and value texts. Bad input throws FormatError at the point
 * where it is found, and ReadStringTable turns that into an error text.
 */
#include "localisation/NrbfReader.h"

#include <utf8proc.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nrbf {
namespace {

// The values are the type bytes of the stream and must not be renumbered. A byte outside the list
// may still be cast to this type; ReadRecord refuses it in its default branch.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembers = 2,
    ClassWithMembers = 3,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberPrimitiveTyped = 8,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
    ArraySingleObject = 16,
    ArraySingleString = 17,
};

// Also stream values. The range checks before a cast compare with PrimitiveArray, so it has to
// remain the largest one.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    Object = 2,
    SystemClass = 3,
    Class = 4,
    ObjectArray = 5,
    StringArray = 6,
    PrimitiveArray = 7,
};

// Primitive type codes whose values have a fixed size; the others are read
// specially (Char is one UTF-8 sequence, Decimal and String are
// length-prefixed) and 0, 4 and 17 are not valid where a value is stored.
constexpr std::uint8_t kPrimitiveChar = 3;
constexpr std::uint8_t kPrimitiveDecimal = 5;
constexpr std::uint8_t kPrimitiveString = 18;
// Indexed by type code, so code 8 skips 4 bytes. A zero belongs to a code that SkipPrimitive
// handles separately or CheckPrimitive refuses.
constexpr std::uint8_t kPrimitiveSizes[19] = {0, 1, 1, 0, 0, 0, 8, 2, 4, 8,
                                              1, 4, 8, 8, 2, 4, 8, 0, 0};

// Deeper nesting than any dictionary needs is refused before the stack is.
constexpr int kMaxDepth = 64;
constexpr int kMaxRank = 32;

// Compared as a prefix because the type arguments follow it in the serialized name. They are not
// examined; ReadText enforces strings when the entries are read.
constexpr std::string_view kDictionaryPrefix = "System.Collections.Generic.Dictionary`2";

// The one exception type ReadStringTable catches, so each complaint about the input has to be
// thrown as this type to reach the caller as an error text.
struct FormatError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A member or array slot. Objects that stand inline are stored in the object
// table like any other and referenced by id, so resolution has one path.
struct Value {
    // Primitive only records that the slot was occupied; the value's bytes have been skipped and
    // are not kept.
    enum class Kind : std::uint8_t { Null, Primitive, Reference };
    Kind kind = Kind::Null;
    std::int32_t id = 0;
    std::int64_t nullCount = 1;  // consecutive null slots, for arrays
};

// The primitive code is filled for Primitive and PrimitiveArray and stays 0 for the other types.
struct MemberType {
    BinaryType type = BinaryType::Object;
    std::uint8_t primitive = 0;
};

// Shared by all instances of a class, since ClassWithId records reuse the description of an
// earlier object.
struct ClassMeta {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<MemberType> memberTypes;  // empty: every member is a record
};

// The kind tells which fields count: text for String, meta and values for Class, values alone for
// Array. An array of primitives keeps no values.
struct Object {
    enum class Kind : std::uint8_t { String, Class, Array };
    Kind kind = Kind::String;
    std::string text;
    std::shared_ptr<const ClassMeta> meta;
    // For a class this runs parallel to the member names, which Member relies on. For an array an
    // index here is not the element index once nulls were merged.
    std::vector<Value> values;  // members, or array slots with null runs merged
};

// Tells ReadRecord what may stand at this place: a top-level record must define an object, a
// member takes exactly one value, and only an array element may be a run of nulls.
enum class Context { TopLevel, Member, Element };

// Works on bytes it does not own, which must outlive it. Meant for a single Run, since the
// position and the tables are not reset.
class Parser {
public:
    explicit Parser(std::span<const std::uint8_t> bytes) : m_bytes(bytes) {}

    StringTable Run() {
        ReadHeader();
        for (;;) {
            // Peeks because ReadRecord consumes the type byte itself. Libraries are handled in
            // this loop since the end marker may follow one directly, and ReadRecord would refuse
            // it there.
            auto type = static_cast<RecordType>(PeekByte());
            if (type == RecordType::MessageEnd) {
                break;
            }
            if (type == RecordType::BinaryLibrary) {
                ++m_pos;
                SkipLibrary();
            } else {
                ReadRecord(0, Context::TopLevel);
            }
        }
        ++m_pos;
        // Checked after the last record because references may point forward. This also covers
        // objects outside the dictionary, which BuildTable would never visit.
        for (std::int32_t id : m_references) {
            if (!m_objects.contains(id)) {
                throw FormatError("reference to missing object " + std::to_string(id));
            }
        }
        return BuildTable();
    }

private:
    // The subtraction cannot wrap, because each advance of m_pos comes after a Need for the same
    // number of bytes. New reading code must keep to that.
    std::size_t Left() const { return m_bytes.size() - m_pos; }

    void Need(std::size_t count, const char* what) const {
        // Compares with what is left instead of adding count to the position, so a huge count
        // cannot overflow.
        if (count > Left()) {
            throw FormatError(std::string("truncated ") + what);
        }
    }

    std::uint8_t PeekByte() const {
        Need(1, "record");
        return m_bytes[m_pos];
    }

    std::uint8_t ReadByte(const char* what) {
        Need(1, what);
        return m_bytes[m_pos++];
    }

    std::int32_t ReadInt32(const char* what) {
        Need(4, what);
        // Builds the number from its lowest byte up, whatever the host's byte order: 2C 01 00 00
        // gives 44 + 256 = 300. The copy below keeps the bit pattern, so FF FF FF FF becomes -1.
        std::uint32_t raw = 0;
        for (int i = 0; i < 4; ++i) {
            raw |= static_cast<std::uint32_t>(m_bytes[m_pos + static_cast<std::size_t>(i)])
                   << (8 * i);
        }
        m_pos += 4;
        std::int32_t value = 0;
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }

    // A count or length that must be non-negative and, at `minBytesEach`
    // bytes per item, fit in what is left of the stream.
    std::size_t ReadCount(const char* what, std::size_t minBytesEach) {
        std::int32_t count = ReadInt32(what);
        if (count < 0) {
            throw FormatError(std::string("negative ") + what);
        }
        auto result = static_cast<std::size_t>(count);
        // Dividing avoids the overflow that a product could cause. Array lengths pass 0 and skip
        // this check, because one short null run can stand for many elements.
        if (minBytesEach > 0 && result > Left() / minBytesEach) {
            throw FormatError(std::string(what) + " runs past the end");
        }
        return result;
    }

    // Length-prefixed string: a 7-bit encoded byte count of UTF-8 text.
    std::string_view ReadStringView(const char* what) {
        std::uint32_t length = 0;
        // Each byte adds seven bits, lowest first, and its top bit says that another follows: AC
        // 02 gives 44 + (2 << 7) = 300. The shifts 0 to 28 allow five bytes; a sixth is refused.
        for (int shift = 0;; shift += 7) {
            if (shift > 28) {
                throw FormatError(std::string("bad length of ") + what);
            }
            std::uint8_t byte = ReadByte(what);
            length |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if ((byte & 0x80) == 0) {
                break;
            }
        }
        if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) {
            throw FormatError(std::string("bad length of ") + what);
        }
        Need(length, what);
        // The view points into the input buffer. Text that has to be kept goes through ReadString,
        // which copies it.
        std::string_view text(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
        m_pos += length;
        return text;
    }

    std::string ReadString(const char* what) { return std::string(ReadStringView(what)); }

    // Expects the record's type byte to be consumed already; both fields are read just to move
    // past them.
    void SkipLibrary() {
        ReadInt32("library id");
        ReadStringView("library name");
    }

    void ReadHeader() {
        if (ReadByte("header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            throw FormatError("missing stream header");
        }
        // Kept for BuildTable, which starts there. The number after it is read only to reach the
        // version.
        m_rootId = ReadInt32("header");
        ReadInt32("header");
        std::int32_t major = ReadInt32("header");
        std::int32_t minor = ReadInt32("header");
        if (major != 1 || minor != 0) {
            throw FormatError("unsupported format version");
        }
    }

    // Has to run before a code gets to SkipPrimitive, which indexes the size table without a check
    // of its own.
    static std::uint8_t CheckPrimitive(std::uint8_t code) {
        if (code == 0 || code == 4 || code > kPrimitiveString || code == 17) {
            throw FormatError("bad primitive type " + std::to_string(code));
        }
        return code;
    }

    void SkipPrimitive(std::uint8_t code) {
        if (code == kPrimitiveDecimal || code == kPrimitiveString) {
            ReadStringView("primitive text");
        } else if (code == kPrimitiveChar) {
            std::uint8_t lead = ReadByte("char");
            // The lead byte gives the length of the sequence: 0x41 has no further bytes, 0xC3 has
            // one, 0xE2 two and 0xF0 three.
            std::size_t extra = lead < 0x80 ? 0 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
            Need(extra, "char");
            m_pos += extra;
        } else {
            Need(kPrimitiveSizes[code], "primitive");
            m_pos += kPrimitiveSizes[code];
        }
    }

    MemberType ReadTypeInfo(BinaryType type) {
        MemberType member{type, 0};
        // Consumes exactly the extra data each type carries; one byte too many or too few would
        // misplace everything read after it. Strings, plain objects and their arrays carry none.
        switch (type) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray:
                member.primitive = CheckPrimitive(ReadByte("type info"));
                break;
            case BinaryType::SystemClass:
                ReadStringView("class name");
                break;
            case BinaryType::Class:
                ReadStringView("class name");
                ReadInt32("library id");
                break;
            default:
                break;
        }
        return member;
    }

    std::shared_ptr<ClassMeta> ReadClassInfo(std::int32_t& objectId) {
        objectId = ReadInt32("object id");
        auto meta = std::make_shared<ClassMeta>();
        meta->name = ReadString("class name");
        // A name takes at least its length byte, so a count larger than the bytes left is refused
        // before memory is reserved for it.
        std::size_t count = ReadCount("member count", 1);
        meta->memberNames.reserve(count);
        for (std::size_t i = 0; i < count; ++i) {
            meta->memberNames.push_back(ReadString("member name"));
        }
        return meta;
    }

    void ReadMemberTypes(ClassMeta& meta) {
        std::size_t count = meta.memberNames.size();
        Need(count, "member types");
        std::vector<BinaryType> types(count);
        // Two passes are needed because the stream holds all type bytes first and then the extra
        // data for them, in the same order.
        for (auto& type : types) {
            std::uint8_t code = ReadByte("member type");
            if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
                throw FormatError("bad member type " + std::to_string(code));
            }
            type = static_cast<BinaryType>(code);
        }
        meta.memberTypes.reserve(count);
        for (BinaryType type : types) {
            meta.memberTypes.push_back(ReadTypeInfo(type));
        }
    }

    Object& Define(std::int32_t id, Object::Kind kind) {
        // Refusing a second definition keeps an id unambiguous for the references. The returned
        // reference stays valid while the map grows, as unordered_map does not move its elements.
        auto [it, added] = m_objects.try_emplace(id);
        if (!added) {
            throw FormatError("object id " + std::to_string(id) + " defined twice");
        }
        it->second.kind = kind;
        return it->second;
    }

    Value ReadClassMembers(std::int32_t id, std::shared_ptr<const ClassMeta> meta, int depth) {
        std::vector<Value> values;
        // The count comes from a description that may have been read much earlier, so the
        // reservation is limited by the bytes that remain.
        values.reserve(std::min(meta->memberNames.size(), Left()));
        for (std::size_t i = 0; i < meta->memberNames.size(); ++i) {
            // A member declared primitive stands as bare bytes without a record type. Without type
            // information, or with another type, a full record follows. Either way one value is
            // added per member, which keeps values aligned with the names.
            if (!meta->memberTypes.empty() && meta->memberTypes[i].type == BinaryType::Primitive) {
                SkipPrimitive(meta->memberTypes[i].primitive);
                values.push_back({Value::Kind::Primitive});
            } else {
                values.push_back(ReadRecord(depth + 1, Context::Member));
            }
        }
        // Defined only after its members were read. A member may still refer to this id, because
        // references are checked at the end.
        Object& object = Define(id, Object::Kind::Class);
        object.meta = std::move(meta);
        object.values = std::move(values);
        return {Value::Kind::Reference, id};
    }

    Value ReadClass(RecordType type, int depth) {
        std::int32_t id = 0;
        std::shared_ptr<ClassMeta> meta = ReadClassInfo(id);
        bool typed = type == RecordType::SystemClassWithMembersAndTypes ||
                     type == RecordType::ClassWithMembersAndTypes;
        if (typed) {
            ReadMemberTypes(*meta);
        }
        // The library id stands after the member types and before the first member value, so this
        // order of reads is fixed by the format.
        if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes) {
            ReadInt32("library id");
        }
        // Stored before the members are read, since an object nested in them may already name this
        // id as its metadata.
        m_metas[id] = meta;
        return ReadClassMembers(id, std::move(meta), depth);
    }

    Value ReadClassWithId(int depth) {
        std::int32_t id = ReadInt32("object id");
        std::int32_t metadataId = ReadInt32("metadata id");
        // The metadata id must belong to an earlier object that carried its own description:
        // object 7 with metadata 3 takes over the names and types of object 3. The shared pointer
        // is passed as a copy, so entries added by nested objects do not affect it.
        auto found = m_metas.find(metadataId);
        if (found == m_metas.end()) {
            throw FormatError("class metadata " + std::to_string(metadataId) + " not seen");
        }
        return ReadClassMembers(id, found->second, depth);
    }

    // Reads `count` slots of an array whose items are records.
    std::vector<Value> ReadElements(std::size_t count, int depth) {
        std::vector<Value> values;
        // The count has not been compared with the stream, so the reservation is capped by the
        // bytes left.
        values.reserve(std::min(count, Left()));
        std::size_t filled = 0;
        while (filled < count) {
            Value value = ReadRecord(depth + 1, Context::Element);
            // Counts covered slots, not records: for five slots, a string, a run of three nulls
            // and a string cover 1 + 3 + 1 and leave three values.
            auto covers = static_cast<std::size_t>(value.nullCount);
            if (value.kind != Value::Kind::Null) {
                covers = 1;
            }
            if (covers > count - filled) {
                throw FormatError("null run past the end of an array");
            }
            filled += covers;
            // Neighbouring nulls are merged, so a long stretch of them takes one entry. The sum
            // cannot exceed count, because each run was checked against the slots still open.
            if (value.kind == Value::Kind::Null && !values.empty() &&
                values.back().kind == Value::Kind::Null) {
                values.back().nullCount += value.nullCount;
            } else {
                values.push_back(value);
            }
        }
        return values;
    }

    void SkipPrimitives(std::size_t count, std::uint8_t code) {
        // Each primitive takes at least one byte, so a larger count is refused before the loop
        // starts.
        if (count > Left()) {
            throw FormatError("array runs past the end");
        }
        for (std::size_t i = 0; i < count; ++i) {
            SkipPrimitive(code);
        }
    }

    Value DefineArray(std::int32_t id, std::vector<Value> values) {
        Object& object = Define(id, Object::Kind::Array);
        object.values = std::move(values);
        return {Value::Kind::Reference, id};
    }

    Value ReadBinaryArray(int depth) {
        std::int32_t id = ReadInt32("object id");
        std::uint8_t shape = ReadByte("array shape");
        if (shape > 5) {
            throw FormatError("bad array shape " + std::to_string(shape));
        }
        std::int32_t rank = ReadInt32("array rank");
        if (rank < 1 || rank > kMaxRank) {
            throw FormatError("bad array rank");
        }
        std::uint64_t total = 1;
        for (std::int32_t i = 0; i < rank; ++i) {
            total *= ReadCount("array length", 0);
            // Checked after each factor: total and the next length both stay below 2^31, so their
            // product fits 64 bits. Lengths 3 and 4 give 12 elements, read as one flat list.
            if (total > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
                throw FormatError("array too large");
            }
        }
        // Shapes 3 to 5 store one lower bound per dimension after the lengths. They are skipped,
        // as element positions are not needed here.
        bool hasLowerBounds = shape >= 3;
        if (hasLowerBounds) {
            for (std::int32_t i = 0; i < rank; ++i) {
                ReadInt32("lower bound");
            }
        }
        std::uint8_t code = ReadByte("element type");
        if (code > static_cast<std::uint8_t>(BinaryType::PrimitiveArray)) {
            throw FormatError("bad element type " + std::to_string(code));
        }
        MemberType element = ReadTypeInfo(static_cast<BinaryType>(code));
        auto count = static_cast<std::size_t>(total);
        if (element.type == BinaryType::Primitive) {
            SkipPrimitives(count, element.primitive);
            return DefineArray(id, {});
        }
        return DefineArray(id, ReadElements(count, depth));
    }

    Value ReadSingleArray(RecordType type, int depth) {
        std::int32_t id = ReadInt32("object id");
        std::size_t count = ReadCount("array length", 0);
        if (type == RecordType::ArraySinglePrimitive) {
            SkipPrimitives(count, CheckPrimitive(ReadByte("element type")));
            return DefineArray(id, {});
        }
        // Object and string arrays are read alike; whether an element has the expected kind is
        // checked by Follow when it is used.
        return DefineArray(id, ReadElements(count, depth));
    }

    Value ReadNullRun(Context context, std::int64_t count) {
        // A member slot holds one value, so a run there would shift the members after it. A run of
        // zero would keep ReadElements from advancing, and a negative one would turn into a huge
        // unsigned number.
        if (context != Context::Element || count < 1) {
            throw FormatError("misplaced null run");
        }
        return {Value::Kind::Null, 0, count};
    }

    // One record where a value may stand, with any library records before
    // it. Top-level records must define an object.
    Value ReadRecord(int depth, Context context) {
        // Depth grows by one for each member or element record inside another, and since the
        // readers call each other recursively this also bounds the stack: 64 is accepted, 65
        // refused.
        if (depth > kMaxDepth) {
            throw FormatError("nesting too deep");
        }
        auto type = static_cast<RecordType>(ReadByte("record"));
        while (type == RecordType::BinaryLibrary) {
            SkipLibrary();
            type = static_cast<RecordType>(ReadByte("record"));
        }
        bool topLevel = context == Context::TopLevel;
        switch (type) {
            case RecordType::ClassWithId:
                return ReadClassWithId(depth);
            case RecordType::SystemClassWithMembers:
            case RecordType::ClassWithMembers:
            case RecordType::SystemClassWithMembersAndTypes:
            case RecordType::ClassWithMembersAndTypes:
                return ReadClass(type, depth);
            case RecordType::BinaryObjectString: {
                std::int32_t id = ReadInt32("object id");
                std::string text = ReadString("string");
                Define(id, Object::Kind::String).text = std::move(text);
                return {Value::Kind::Reference, id};
            }
            case RecordType::BinaryArray:
                return ReadBinaryArray(depth);
            case RecordType::ArraySinglePrimitive:
            case RecordType::ArraySingleObject:
            case RecordType::ArraySingleString:
                return ReadSingleArray(type, depth);
            case RecordType::MemberPrimitiveTyped:
                // At top level this case, like the reference and the single null below, breaks out
                // of the switch to the throw at the end, because it defines no object.
                if (!topLevel) {
                    SkipPrimitive(CheckPrimitive(ReadByte("primitive type")));
                    return {Value::Kind::Primitive};
                }
                break;
            case RecordType::MemberReference:
                if (!topLevel) {
                    std::int32_t id = ReadInt32("reference");
                    // Remembered for the check in Run. Objects that stand inline need no entry, as
                    // they have been defined by the time their id is returned.
                    m_references.push_back(id);
                    return {Value::Kind::Reference, id};
                }
                break;
            case RecordType::ObjectNull:
                if (!topLevel) {
                    return {Value::Kind::Null};
                }
                break;
            case RecordType::ObjectNullMultiple256:
                return ReadNullRun(context, ReadByte("null count"));
            case RecordType::ObjectNullMultiple:
                return ReadNullRun(context, ReadInt32("null count"));
            default:
                break;
        }
        throw FormatError("unexpected record type " + std::to_string(static_cast<int>(type)));
    }

    // Nulls, primitives, unknown ids and objects of another kind all end in the same error, so a
    // caller can use the fields of the requested kind without testing.
    const Object& Follow(const Value& value, Object::Kind kind, const char* what) const {
        if (value.kind == Value::Kind::Reference) {
            auto found = m_objects.find(value.id);
            if (found != m_objects.end() && found->second.kind == kind) {
                return found->second;
            }
        }
        throw FormatError(std::string("bad ") + what);
    }

    // Needs an object of kind Class, since other kinds have no description. The result points into
    // that object's values and is null when no member has the name.
    static const Value* Member(const Object& object, std::string_view name) {
        const auto& names = object.meta->memberNames;
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (names[i] == name) {
                return &object.values[i];
            }
        }
        return nullptr;
    }

    static void CheckText(const std::string& text) {
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        auto left = static_cast<utf8proc_ssize_t>(text.size());
        while (left > 0) {
            utf8proc_int32_t codePoint = 0;
            // utf8proc_iterate returns the number of bytes it used, or a negative value for an
            // invalid sequence. Empty text never enters the loop and passes.
            utf8proc_ssize_t used = utf8proc_iterate(bytes, left, &codePoint);
            if (used <= 0) {
                throw FormatError("text is not UTF-8");
            }
            bytes += used;
            left -= used;
        }
    }

    const std::string& ReadText(const Value* value, const char* what) const {
        // A missing member is treated as a null value, so Follow reports it with the same message
        // as a value of the wrong kind.
        const std::string& text = Follow(value ? *value : Value{}, Object::Kind::String, what).text;
        CheckText(text);
        return text;
    }

    StringTable BuildTable() const {
        const Object& root =
            Follow({Value::Kind::Reference, m_rootId}, Object::Kind::Class, "root object");
        if (!root.meta->name.starts_with(kDictionaryPrefix)) {
            throw FormatError("root is not a dictionary");
        }
        StringTable table;
        const Value* pairs = Member(root, "KeyValuePairs");
        // Only an absent member means an empty dictionary; one that is present but null fails in
        // Follow as a bad entry list.
        if (pairs == nullptr) {
            return table;  // a dictionary that was never filled
        }
        static const std::string kEmpty;
        for (const Value& slot : Follow(*pairs, Object::Kind::Array, "entry list").values) {
            const Object& entry = Follow(slot, Object::Kind::Class, "entry");
            const std::string& key = ReadText(Member(entry, "key"), "key");
            const Value* value = Member(entry, "value");
            // A null value is accepted and becomes an empty text, while an entry without a value
            // member fails in ReadText. Keys have no such exception.
            bool isNull = value != nullptr && value->kind == Value::Kind::Null;
            const std::string& text = isNull ? kEmpty : ReadText(value, "value");
            // A repeated key fails the whole read instead of letting one of the two texts win.
            if (!table.emplace(key, text).second) {
                throw FormatError("duplicate key " + key);
            }
        }
        return table;
    }

    std::span<const std::uint8_t> m_bytes;
    std::size_t m_pos = 0;
    std::int32_t m_rootId = 0;
    std::unordered_map<std::int32_t, Object> m_objects;
    // Holds descriptions under the id of the object that introduced them; objects read through
    // ClassWithId add none.
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> m_metas;
    std::vector<std::int32_t> m_references;
};

}  // namespace

ReadResult ReadStringTable(std::span<const std::uint8_t> bytes) {
    ReadResult result;
    try {
        // Assigned only once Run has returned, so after an error the table is still empty. Callers
        // tell success by the empty error text, since an empty table can be a valid result.
        result.table = Parser(bytes).Run();
    } catch (const FormatError& error) {
        result.error = error.what();
    }
    return result;
}

}  // namespace nrbf
