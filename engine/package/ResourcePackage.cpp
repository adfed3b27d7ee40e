/*
 * Writes and reads the package format: a 12-byte header (magic, format version, entry count), a
 * table of names and sizes, the entries' data in table order, and a CRC-32 of everything before
 * it. Numbers are little-endian. writePackage() builds these bytes in memory and parsePackage()
 * checks them in the same order before it creates a ResourcePackage; the two must change together.
 * The file functions wrap them with disk access. One entry "a" holding 3 bytes makes 12 + (2 + 1 +
 * 8) + 3 + 4 = 30 bytes.
 */
#include "engine/package/ResourcePackage.h"

#include <array>
#include <cstring>
#include <fstream>
#include <set>
#include <system_error>

namespace engine {

std::vector<std::string> ResourcePackage::names() const {
  std::vector<std::string> out;
  for (const auto& [name, data] : entries_) out.push_back(name);
  return out;
}

// The pointer leads into the package's own storage, so the caller must keep the package alive
// while using it. An entry without data gives a pointer to an empty vector, not nullptr.
const std::vector<std::uint8_t>* ResourcePackage::find(std::string_view name) const {
  auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

// The common reflected CRC-32: the nine characters "123456789" give 0xCBF43926. Stored packages
// depend on this exact result.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t c = i;
      // Eight single-bit steps, low bit first, worked out once per byte value so that the loop
      // below needs one lookup per byte.
      for (int k = 0; k < 8; ++k) c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFFu] ^ (crc >> 8);
  return crc ^ 0xFFFFFFFFu;
}

namespace {

// Lowest byte first, whatever the machine's own order: 0x0102 in 2 bytes becomes 02 01. Bits above
// the given width are dropped.
void putLE(std::vector<std::uint8_t>& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Reads little-endian numbers and byte runs without ever running past the end.
class Reader {
 public:
  Reader(const std::vector<std::uint8_t>& bytes, std::size_t end) : bytes_(bytes), end_(end) {}
  bool number(std::uint64_t& out, int size) {
    // Compares with what is left instead of adding to pos_, so a huge size cannot wrap around. A
    // failed read leaves the position unchanged.
    if (end_ - pos_ < static_cast<std::size_t>(size)) return false;
    out = 0;
    for (int i = 0; i < size; ++i) out |= static_cast<std::uint64_t>(bytes_[pos_ + i]) << (8 * i);
    pos_ += static_cast<std::size_t>(size);
    return true;
  }
  // Hands out a pointer into the source bytes without copying; it is valid only as long as that
  // vector is.
  bool run(std::uint64_t size, const std::uint8_t*& out) {
    if (static_cast<std::uint64_t>(end_ - pos_) < size) return false;
    out = bytes_.data() + pos_;
    pos_ += static_cast<std::size_t>(size);
    return true;
  }
  std::size_t remaining() const { return end_ - pos_; }

 private:
  const std::vector<std::uint8_t>& bytes_;
  std::size_t end_;
  std::size_t pos_ = 0;
};

}  // namespace

// An empty result means failure and cannot be confused with a package without entries, which still
// takes 16 bytes.
std::vector<std::uint8_t> writePackage(const std::vector<PackageEntry>& entries, std::string& error) {
  std::set<std::string> seen;
  std::vector<std::uint8_t> out = {'C', 'D', 'P', 'K'};
  putLE(out, kPackageFormatVersion, 4);
  putLE(out, entries.size(), 4);
  for (const PackageEntry& e : entries) {
    // The name length is stored in 2 bytes, hence the limit of 0xFFFF. Names must be unique
    // because the parser refuses repeats.
    if (e.name.empty() || e.name.size() > 0xFFFFu || !seen.insert(e.name).second) {
      error = "package entry name \"" + e.name.substr(0, 64) + "\" is empty, too long or repeated";
      return {};
    }
    putLE(out, e.name.size(), 2);
    out.insert(out.end(), e.name.begin(), e.name.end());
    putLE(out, e.data.size(), 8);
  }
  // The table holds no offsets: data is matched to names by order alone, so both loops must go
  // through the entries in the same order.
  for (const PackageEntry& e : entries) out.insert(out.end(), e.data.begin(), e.data.end());
  // The checksum is computed before its own 4 bytes are appended, so it covers the magic, header,
  // table and data.
  putLE(out, crc32(out.data(), out.size()), 4);
  return out;
}

bool writePackageFile(const std::filesystem::path& file, const std::vector<PackageEntry>& entries, std::string& error) {
  const auto bytes = writePackage(entries, error);
  if (bytes.empty()) return false;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    error = "cannot write the package file " + file.string();
    return false;
  }
  return true;
}

std::shared_ptr<ResourcePackage> parsePackage(const std::vector<std::uint8_t>& bytes, const std::string& source,
                                              int version, std::string& error) {
  auto fail = [&](const std::string& what) {
    error = "resource package " + source + ": " + what;
    return nullptr;
  };
  if (bytes.size() < 4 || std::memcmp(bytes.data(), "CDPK", 4) != 0) return fail("not a resource package (wrong magic)");
  // 16 bytes is the smallest package: the 12-byte header and the checksum. It also keeps the
  // header reads below from failing.
  if (bytes.size() < 16) return fail("the file is cut short");
  const std::size_t bodyEnd = bytes.size() - 4;
  // The reader ends before the checksum, so no entry can claim those last 4 bytes.
  Reader r(bytes, bodyEnd);
  std::uint64_t magic = 0, format = 0, count = 0;
  r.number(magic, 4);
  r.number(format, 4);
  // Tested before the checksum, so a package in another format version is reported as that and not
  // as damaged.
  if (format != kPackageFormatVersion)
    return fail("format version " + std::to_string(format) + " is not the supported " +
                std::to_string(kPackageFormatVersion));
  r.number(count, 4);
  // The checksum first: a cut or damaged file then fails with one clear reason.
  std::uint64_t stored = 0;
  for (int i = 0; i < 4; ++i) stored |= static_cast<std::uint64_t>(bytes[bodyEnd + static_cast<std::size_t>(i)]) << (8 * i);
  if (crc32(bytes.data(), bodyEnd) != stored) return fail("the checksum does not match (the file is cut short or damaged)");
  // Each entry needs at least 11 bytes of table; a count beyond that is a lie.
  if (count > r.remaining() / 11) return fail("the entry count " + std::to_string(count) + " does not fit the file");

  struct Pending {
    std::string name;
    std::uint64_t size;
  };
  std::vector<Pending> table;
  // The count was checked against the file size above, so this reservation stays in proportion to
  // the file.
  table.reserve(static_cast<std::size_t>(count));
  std::uint64_t total = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    std::uint64_t nameLength = 0, size = 0;
    const std::uint8_t* name = nullptr;
    if (!r.number(nameLength, 2) || !r.run(nameLength, name) || !r.number(size, 8))
      return fail("the entry table is cut short at entry " + std::to_string(i));
    if (nameLength == 0) return fail("entry " + std::to_string(i) + " has an empty name");
    // With size and total each within the limit, their sum cannot wrap around 64 bits.
    if (size > kMaxPackageBytes || total + size > kMaxPackageBytes) return fail("entry sizes exceed the package limit");
    total += size;
    table.push_back({std::string(reinterpret_cast<const char*>(name), static_cast<std::size_t>(nameLength)), size});
  }
  // The sizes must use up the rest exactly. In the 30-byte example 3 bytes remain here; after this
  // test the reads below cannot run short.
  if (total != r.remaining())
    return fail("the entries hold " + std::to_string(total) + " bytes but the file has " +
                std::to_string(r.remaining()));
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> entries;
  for (const Pending& p : table) {
    const std::uint8_t* data = nullptr;
    r.run(p.size, data);
    if (!entries.emplace(p.name, std::vector<std::uint8_t>(data, data + p.size)).second)
      return fail("entry \"" + p.name + "\" appears twice");
  }
  return std::make_shared<ResourcePackage>(source, version, std::move(entries));
}

// Refuses a missing or oversized file before allocating memory for it; the contents are judged by
// parsePackage(), which also reports an empty file as having the wrong magic.
std::shared_ptr<ResourcePackage> readPackageFile(const std::filesystem::path& file, int version, std::string& error) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    error = "resource package " + file.string() + ": no such file";
    return nullptr;
  }
  const auto size = std::filesystem::file_size(file, ec);
  // ec comes first because file_size() returns the largest possible value on failure. The extra
  // 4096 bytes leave room for the header, table and checksum beside the entry data.
  if (ec || size > kMaxPackageBytes + 4096) {
    error = "resource package " + file.string() + ": " + (ec ? "cannot read its size" : "larger than the package limit");
    return nullptr;
  }
  std::ifstream in(file, std::ios::binary);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  // A file that became shorter since its size was taken fails here instead of being parsed with
  // zeros at the end.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    error = "resource package " + file.string() + ": cannot read the file";
    return nullptr;
  }
  return parsePackage(bytes, file.string(), version, error);
}

}  // namespace engine
