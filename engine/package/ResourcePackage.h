#pragma once
// A resource package: named blobs (pictures, clips, scene files...) in one file.
//
// File layout, little-endian:
//   "CDPK"                      magic
//   u32 format version          1
//   u32 entry count
//   per entry: u16 name length, name bytes (UTF-8, not empty, unique), u64 data size
//   the entries' data, in entry order
//   u32 CRC-32 of every byte before it
// A file that is missing, cut short, foreign or damaged is an error text, never a crash.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr std::uint32_t kPackageFormatVersion = 1;
inline constexpr std::uint64_t kMaxPackageBytes = 512ull * 1024ull * 1024ull;

struct PackageEntry {
  std::string name;
  std::vector<std::uint8_t> data;
};

class ResourcePackage {
 public:
  ResourcePackage(std::string path, int version, std::map<std::string, std::vector<std::uint8_t>, std::less<>> entries)
      : path_(std::move(path)), version_(version), entries_(std::move(entries)) {}

  const std::string& path() const { return path_; }
  int version() const { return version_; }
  std::vector<std::string> names() const;
  bool contains(std::string_view name) const { return entries_.find(name) != entries_.end(); }
  // The entry's bytes, or nullptr when the package has no such entry.
  const std::vector<std::uint8_t>* find(std::string_view name) const;
  std::size_t size() const { return entries_.size(); }

 private:
  std::string path_;
  int version_;
  std::map<std::string, std::vector<std::uint8_t>, std::less<>> entries_;
};

// The bytes of a package holding `entries`; empty with `error` set when a name is empty,
// longer than 65535 bytes or repeated.
std::vector<std::uint8_t> writePackage(const std::vector<PackageEntry>& entries, std::string& error);
bool writePackageFile(const std::filesystem::path& file, const std::vector<PackageEntry>& entries, std::string& error);

// Reads and checks a package; nullptr with `error` naming `source` and what was wrong.
std::shared_ptr<ResourcePackage> parsePackage(const std::vector<std::uint8_t>& bytes, const std::string& source,
                                              int version, std::string& error);
std::shared_ptr<ResourcePackage> readPackageFile(const std::filesystem::path& file, int version, std::string& error);

std::uint32_t crc32(const std::uint8_t* data, std::size_t size);

}  // namespace engine
