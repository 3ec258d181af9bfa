#pragma once
// gzip packing for answers that tests send compressed (a transfer-coding bomb is a few
// hundred bytes: 256 MiB of zeros packed twice).
#include <cstddef>
#include <string>

namespace testsupport {

// `zeros` zero bytes followed by `input`, packed by gzip.
std::string Gzip(const std::string& input, std::size_t zeros = 0);

// 256 MiB of zeros packed by gzip twice.
std::string GzipBomb();

}  // namespace testsupport
