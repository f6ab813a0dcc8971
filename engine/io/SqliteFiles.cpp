#include "engine/io/SqliteFiles.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <system_error>
#include <vector>

namespace engine::sqlite_files {

namespace {

// The file formats (sqlite.org/fileformat.html): a 100-byte database header
// opening with this text and the page size at offset 16; a 32-byte log
// header, then frames of a 24-byte header and one page each.
constexpr char kDatabaseMagic[] = "SQLite format 3";
constexpr std::size_t kDatabaseHeader = 100;
constexpr std::uint32_t kLogMagic = 0x377f0682;
constexpr std::uint32_t kLogVersion = 3007000;
constexpr std::size_t kLogHeader = 32;
constexpr std::size_t kFrameHeader = 24;
constexpr std::uint32_t kMinPage = 512;
constexpr std::uint32_t kMaxPage = 65536;

std::uint32_t Big32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | static_cast<std::uint32_t>(p[1]) << 16 |
           static_cast<std::uint32_t>(p[2]) << 8 | p[3];
}

std::uint32_t Little32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[3]) << 24 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[1]) << 8 | p[0];
}

bool IsPageSize(std::uint32_t size) {
    return size >= kMinPage && size <= kMaxPage && (size & (size - 1)) == 0;
}

// The log's running checksum: pairs of 32-bit words, in the byte order the
// log's magic number names, folded into two sums.
struct Checksum {
    std::uint32_t s1 = 0;
    std::uint32_t s2 = 0;
    bool operator==(const Checksum&) const = default;
};

Checksum Fold(Checksum sum, const unsigned char* data, std::size_t size, bool bigEndian) {
    for (std::size_t i = 0; i + 8 <= size; i += 8) {
        const std::uint32_t a = bigEndian ? Big32(data + i) : Little32(data + i);
        const std::uint32_t b = bigEndian ? Big32(data + i + 4) : Little32(data + i + 4);
        sum.s1 += a + sum.s2;
        sum.s2 += b + sum.s1;
    }
    return sum;
}

Checksum Stored(const unsigned char* p) {
    return {Big32(p), Big32(p + 4)};
}

struct LogHeader {
    bool bigEndian = false;
    std::uint32_t pageSize = 0;
    std::array<unsigned char, 8> salts{};
    Checksum checksum;
};

std::optional<LogHeader> ReadLogHeader(const std::array<unsigned char, kLogHeader>& bytes) {
    const std::uint32_t magic = Big32(bytes.data());
    LogHeader header;
    header.bigEndian = (magic & 1) != 0;
    header.pageSize = Big32(bytes.data() + 8);
    std::memcpy(header.salts.data(), bytes.data() + 16, header.salts.size());
    header.checksum = Stored(bytes.data() + 24);
    if ((magic & ~1u) != kLogMagic || Big32(bytes.data() + 4) != kLogVersion ||
        !IsPageSize(header.pageSize) ||
        Fold({}, bytes.data(), 24, header.bigEndian) != header.checksum) {
        return std::nullopt;
    }
    return header;
}

std::string Bytes(std::uintmax_t size) {
    return std::to_string(size) + (size == 1 ? " byte" : " bytes");
}

}  // namespace

std::optional<std::string> MainFileDamage(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // SQLite would delete the log and start afresh.
        const auto log = std::filesystem::path(file.string() + "-wal");
        return std::filesystem::exists(log, ec) && std::filesystem::file_size(log, ec) > 0 && !ec
                   ? std::optional<std::string>("no database file beside its write-ahead log")
                   : std::nullopt;
    }
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        return std::nullopt;
    }
    if (size == 0) {
        return "an empty file";
    }
    if (size < kDatabaseHeader) {
        return Bytes(size) + ", too short for a database header";
    }
    std::array<unsigned char, kDatabaseHeader> header{};
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size())) {
        return std::nullopt;  // unreadable now: SQLite will say why
    }
    if (std::memcmp(header.data(), kDatabaseMagic, sizeof kDatabaseMagic) != 0) {
        return std::nullopt;  // SQLite says "not a database" itself
    }
    const std::uint32_t field = static_cast<std::uint32_t>(header[16]) << 8 | header[17];
    const std::uint32_t pageSize = field == 1 ? kMaxPage : field;
    if (!IsPageSize(pageSize)) {
        return "a database header with page size " + std::to_string(field);
    }
    if (size < pageSize) {
        return Bytes(size) + ", shorter than its first page";
    }
    return std::nullopt;
}

std::optional<LogProblem> LogDamage(const std::filesystem::path& wal) {
    std::ifstream in(wal, std::ios::binary);
    std::array<unsigned char, kLogHeader> headerBytes{};
    if (!in || !in.read(reinterpret_cast<char*>(headerBytes.data()), headerBytes.size())) {
        return std::nullopt;  // absent, empty, or cut short before its first frame
    }
    const auto header = ReadLogHeader(headerBytes);
    std::vector<unsigned char> frame(kFrameHeader + (header ? header->pageSize : kMinPage));
    if (!header) {
        // SQLite ignores or refuses a log whose header it cannot read.
        if (!in.read(reinterpret_cast<char*>(frame.data()),
                     static_cast<std::streamsize>(frame.size()))) {
            return std::nullopt;
        }
        return LogProblem{"its write-ahead log has an unreadable header", true};
    }
    // SQLite reads frames while their checksums chain; past the first that
    // fails, a committed frame that chains from the stored sums was written
    // whole and synced, so the frame before it was damaged afterwards.
    Checksum running = header->checksum;
    std::optional<std::size_t> broken;
    std::size_t index = 0;
    for (;
         in.read(reinterpret_cast<char*>(frame.data()), static_cast<std::streamsize>(frame.size()));
         ++index) {
        if (std::memcmp(frame.data() + 8, header->salts.data(), header->salts.size()) != 0) {
            break;  // frames of an earlier round of the log
        }
        Checksum sum = Fold(running, frame.data(), 8, header->bigEndian);
        sum = Fold(sum, frame.data() + kFrameHeader, header->pageSize, header->bigEndian);
        const bool intact = Big32(frame.data()) != 0 && sum == Stored(frame.data() + 16);
        const bool commit = Big32(frame.data() + 4) != 0;
        if (!intact && !broken) {
            broken = index;
        } else if (intact && broken && commit) {
            return LogProblem{"its write-ahead log is damaged at frame " +
                                  std::to_string(*broken + 1) + ", so saves after it are lost",
                              false};
        }
        running = Stored(frame.data() + 16);
    }
    return std::nullopt;
}

}  // namespace engine::sqlite_files
