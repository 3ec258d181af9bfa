/*
 * Draws a code into an RGB pixel buffer and wraps the pixels as a PNG without any image or
 * compression library. CaptchaPng paints background, noise and digits in that order, then writes
 * the rows out as raw bytes. StoredZlib frames those bytes as a zlib stream, and PutChunk adds the
 * length and checksum that each PNG chunk needs. The same seed drives the noise dots and the
 * vertical shift of each digit.
 */
#include "sampleweb/captcha_picture.h"

#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace sampleweb {
namespace {

// 5 x 7 digits, one row a byte, the left column the highest of five bits.
constexpr std::array<std::array<std::uint8_t, 7>, 10> kDigits = {{
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E},  // 0
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E},  // 1
    {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F},  // 2
    {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E},  // 3
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02},  // 4
    {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E},  // 5
    {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E},  // 6
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08},  // 7
    {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E},  // 8
    {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C},  // 9
}};
// A digit covers 5 * 2 = 10 by 7 * 3 = 21 pixels. The fourth starts at x = 5 + 3 * 15 = 50 and
// ends at 59; with the lowest possible top, 4, its last row is 24. So four digits fit into 67 x
// 28, and larger values here need that sum done again.
constexpr int kScaleX = 2;
constexpr int kScaleY = 3;
constexpr int kLeft = 5;
constexpr int kTop = 3;
constexpr int kAdvance = 15;

struct Rgb {
    std::uint8_t r, g, b;
};

std::uint32_t Crc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : bytes) {
        crc ^= byte;
        // 0u - (crc & 1u) is either all ones or zero, so the polynomial is applied just when the
        // bit shifted out is 1.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t Adler32(const std::string& bytes) {
    std::uint32_t a = 1, b = 0;
    for (unsigned char byte : bytes) {
        a = (a + byte) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

void PutBigEndian(std::string& out, std::uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xFF);
}

void PutChunk(std::string& png, const char* type, const std::string& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data, whereas the length written before counts the data alone.
    const std::string typed = std::string(type) + data;
    png += typed;
    PutBigEndian(png, Crc32(typed));
}

// A zlib stream of stored (uncompressed) deflate blocks: no compressor needed.
std::string StoredZlib(const std::string& raw) {
    std::string out = "\x78\x01";
    std::size_t at = 0;
    // Runs once even for empty input, because the stream needs a block marked as the last.
    do {
        // A stored block's length field has 16 bits. The captcha gives 28 * (1 + 67 * 3) = 5656
        // bytes, which is a single block.
        const std::size_t length = std::min<std::size_t>(raw.size() - at, 65535);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);
        out += static_cast<char>(length & 0xFF);
        out += static_cast<char>(length >> 8);
        // The format wants the length again with its bits inverted, low byte first like the length
        // itself. The Adler-32 at the end is big-endian instead.
        out += static_cast<char>(~length & 0xFF);
        out += static_cast<char>((~length >> 8) & 0xFF);
        out.append(raw, at, length);
        at += length;
    } while (at < raw.size());
    PutBigEndian(out, Adler32(raw));
    return out;
}

}  // namespace

std::string CaptchaPng(const std::string& digits, unsigned seed) {
    std::vector<Rgb> pixels(kCaptchaWidth * kCaptchaHeight, Rgb{236, 242, 250});
    auto set = [&](int x, int y, Rgb colour) {
        if (x >= 0 && x < kCaptchaWidth && y >= 0 && y < kCaptchaHeight)
            pixels[static_cast<std::size_t>(y * kCaptchaWidth + x)] = colour;
    };
    std::mt19937 random(seed);
    // The dots come before the digits, so a digit paints over them and stays legible.
    for (int dot = 0; dot < 60; ++dot)
        set(static_cast<int>(random() % kCaptchaWidth), static_cast<int>(random() % kCaptchaHeight),
            Rgb{150, 170, 200});
    for (std::size_t n = 0; n < digits.size() && n < 4; ++n) {
        // A character that is no digit leaves its place blank; those after it keep their
        // positions.
        if (digits[n] < '0' || digits[n] > '9') continue;
        const auto& glyph = kDigits[static_cast<std::size_t>(digits[n] - '0')];
        const int left = kLeft + static_cast<int>(n) * kAdvance;
        const int top = kTop + static_cast<int>(random() % 3) - 1;
        for (int row = 0; row < 7; ++row)
            for (int column = 0; column < 5; ++column)
                if (glyph[static_cast<std::size_t>(row)] & (0x10 >> column))
                    for (int dy = 0; dy < kScaleY; ++dy)
                        for (int dx = 0; dx < kScaleX; ++dx)
                            set(left + column * kScaleX + dx, top + row * kScaleY + dy,
                                Rgb{30, 60, 140});
    }

    std::string raw;
    for (int y = 0; y < kCaptchaHeight; ++y) {
        raw += '\0';  // no filter
        for (int x = 0; x < kCaptchaWidth; ++x) {
            const Rgb& p = pixels[static_cast<std::size_t>(y * kCaptchaWidth + x)];
            raw += static_cast<char>(p.r);
            raw += static_cast<char>(p.g);
            raw += static_cast<char>(p.b);
        }
    }
    std::string header;
    PutBigEndian(header, kCaptchaWidth);
    PutBigEndian(header, kCaptchaHeight);
    // The explicit length keeps the zero bytes, at which a string made from the plain literal
    // would end.
    header += std::string("\x08\x02\x00\x00\x00", 5);  // 8-bit RGB, no interlace
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", StoredZlib(raw));
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace sampleweb
