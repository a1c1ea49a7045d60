// Checksums of file contents: XXH3 with 128 bits (the xxHash library), fast
// enough to be taken while a file is copied, wide enough that two
// different files never meet by chance.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

struct XXH3_state_s;  // the library's

struct Digest128 {
  std::uint64_t high = 0, low = 0;
  bool operator==(const Digest128&) const = default;
};

// Thirty-two lower-case hexadecimal digits, and back (false for anything
// else).
std::string DigestText(const Digest128& digest);
bool ReadDigest(std::string_view text, Digest128& digest);

// A checksum taken in parts: the bytes of a file as they go by.
struct Checksum {
  Checksum();
  ~Checksum();
  Checksum(const Checksum&) = delete;
  Checksum& operator=(const Checksum&) = delete;
  // Starts again, as for a new file.
  void Reset();
  void Add(const void* bytes, std::size_t size);
  // So many zero bytes (a hole of a sparse file).
  void AddZeros(std::uint64_t size);
  Digest128 Result() const;

 private:
  struct XXH3_state_s* state_;
};

Digest128 ChecksumOf(std::string_view bytes);
