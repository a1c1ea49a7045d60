/*
 * Computes 128-bit digests of data that arrives in pieces, and turns digests into hexadecimal text
 * and back. The pieces go through Add and AddZeros into one library state owned by the object.
 * Result reads that state without changing it, so more can be added afterwards, and Reset must
 * come between two unrelated sums.
 */
#include "platform/system/checksum.h"

#include <algorithm>
#include <cstdio>
#include <new>

#include <xxhash.h>

namespace {
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}
}  // namespace

std::string DigestText(const Digest128& digest) {
  char text[33];
  std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(digest.high),
                static_cast<unsigned long long>(digest.low));
  return text;
}

bool ReadDigest(std::string_view text, Digest128& digest) {
  if (text.size() != 32) return false;
  Digest128 read;
  for (std::size_t i = 0; i < 32; ++i) {
    int value = HexValue(text[i]);
    if (value < 0) return false;
    std::uint64_t& half = i < 16 ? read.high : read.low;
    // Each digit pushes the earlier ones up four bits: "1f" gives 1, then 16 + 15 = 31.
    half = half << 4 | static_cast<std::uint64_t>(value);
  }
  // Assigned only once all 32 digits were good, so a failed read leaves the caller's digest as it
  // was.
  digest = read;
  return true;
}

Checksum::Checksum() : state_(XXH3_createState()) {
  if (!state_) throw std::bad_alloc();  // as any allocation that fails
  Reset();
}

Checksum::~Checksum() { XXH3_freeState(state_); }

void Checksum::Reset() { XXH3_128bits_reset(state_); }

void Checksum::Add(const void* bytes, std::size_t size) {
  if (size > 0) XXH3_128bits_update(state_, bytes, size);
}

void Checksum::AddZeros(std::uint64_t size) {
  static const unsigned char zeros[1 << 16] = {};
  // 150000 zeros go in as 65536, 65536 and 18928.
  while (size > 0) {
    const std::size_t part = static_cast<std::size_t>(std::min<std::uint64_t>(size, sizeof zeros));
    Add(zeros, part);
    size -= part;
  }
}

Digest128 Checksum::Result() const {
  const XXH128_hash_t hash = XXH3_128bits_digest(state_);
  return {hash.high64, hash.low64};
}

Digest128 ChecksumOf(std::string_view bytes) {
  const XXH128_hash_t hash = XXH3_128bits(bytes.data(), bytes.size());
  return {hash.high64, hash.low64};
}
