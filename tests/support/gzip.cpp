/*
 * Packs zeros and input into one gzip stream through a fixed output buffer, so the unpacked zeros
 * never sit in memory all at once.
 */
#include "support/gzip.h"

#include <zlib.h>

#include <vector>

namespace testsupport {

std::string Gzip(const std::string& input, std::size_t zeros) {
    constexpr std::size_t kZeroPiece = std::size_t{1} << 20;
    z_stream stream{};
    // Adding 16 to the window size of 15 bits asks zlib for a gzip wrapper instead of a zlib one.
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    auto feed = [&](const std::string& piece, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(piece.data()));
        stream.avail_in = static_cast<uInt>(piece.size());
        // A full output buffer means deflate may have more to give, so it is called again.
        do {
            stream.next_out = buffer.data();
            stream.avail_out = static_cast<uInt>(buffer.size());
            deflate(&stream, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    const std::string zeroPiece(kZeroPiece, '\0');
    for (std::size_t fed = 0; fed < zeros; fed += kZeroPiece) feed(zeroPiece, Z_NO_FLUSH);
    feed(input, Z_FINISH);
    deflateEnd(&stream);
    return out;
}

std::string GzipBomb() { return Gzip(Gzip("", std::size_t{256} << 20)); }

}  // namespace testsupport
