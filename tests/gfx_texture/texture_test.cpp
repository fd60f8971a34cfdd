/*
 * Checks colour conversion, the texture's pixel store, its PNG reading and writing, and the
 * packing of pictures into atlas pages. The helpers make inputs whose right answer is known
 * beforehand: textures coded by position, and PNG files written or read through libspng directly,
 * so that a mistake shared by the engine's encoder and decoder would still show. Texture rows run
 * bottom first and PNG rows top first, and several expected values rest on that flip. Tests of
 * refusals create their LogCapture just before the failing calls, so that its entry count covers
 * those calls alone.
 */
#include "engine/core/Log.h"
#include "engine/gfx/Color.h"
#include "engine/gfx/Sprite.h"
#include "engine/gfx/SpriteAtlas.h"
#include "engine/gfx/Texture.h"

#include <gtest/gtest.h>
#include <spng.h>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace eng;

namespace {

// A small texture whose every texel differs, alpha included.
std::shared_ptr<Texture> pattern(int w, int h, TextureFormat f = TextureFormat::RGBA32) {
    auto t = std::make_shared<Texture>(w, h, f);
    // The casts wrap modulo 256: x * 40 repeats after 32 columns and y * 50 after 128 rows, so
    // texels stay distinct at the 16 x 16 used below. Alpha drops by 17 a step, from 255 at the
    // origin to 0 at x + y = 15; an RGB24 texture stores 255 instead.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            t->SetPixel32(x, y,
                          Color32{uint8_t(x * 40), uint8_t(y * 50), uint8_t(x + y),
                                  uint8_t(255 - 17 * (x + y))});
    return t;
}

// Decodes with libspng directly, so orientation is checked without our own decoder.
std::vector<uint8_t> rawRgba(const std::vector<uint8_t>& png, uint32_t* w, uint32_t* h) {
    spng_ctx* ctx = spng_ctx_new(0);
    // libspng reads from the caller's bytes, not from a copy, so png has to live until decoding is
    // done. A temporary passed as the argument does.
    spng_set_png_buffer(ctx, png.data(), png.size());
    spng_ihdr ihdr{};
    EXPECT_EQ(spng_get_ihdr(ctx, &ihdr), 0);
    size_t len = 0;
    // The size is that of the requested output, not of the file's own pixels: width * height * 4,
    // so 16 bytes for a 2 x 2 picture.
    spng_decoded_image_size(ctx, SPNG_FMT_RGBA8, &len);
    std::vector<uint8_t> out(len);
    EXPECT_EQ(spng_decode_image(ctx, out.data(), len, SPNG_FMT_RGBA8, 0), 0);
    spng_ctx_free(ctx);
    *w = ihdr.width;
    *h = ihdr.height;
    return out;
}

// A grey PNG made by libspng from packed rows (to check that other colour types decode).
std::vector<uint8_t> encodeGreyPng(const std::vector<uint8_t>& img, uint32_t w, uint32_t h,
                                   uint8_t depth) {
    spng_ctx* ctx = spng_ctx_new(SPNG_CTX_ENCODER);
    // Has to be set before encoding; the finished file is then gathered in memory for
    // spng_get_png_buffer to hand over.
    spng_set_option(ctx, SPNG_ENCODE_TO_BUFFER, 1);
    // Zeroing leaves the compression, filter and interlace fields at 0: the standard methods and
    // no interlacing.
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = depth;
    ihdr.color_type = SPNG_COLOR_TYPE_GRAYSCALE;
    spng_set_ihdr(ctx, &ihdr);
    // SPNG_FMT_PNG says that img already has the layout the header describes, so its size must be
    // the packed row length times the height. The finalize flag adds the end marker.
    EXPECT_EQ(spng_encode_image(ctx, img.data(), img.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE),
              0);
    size_t len = 0;
    int err = 0;
    // Ownership of this malloc'ed buffer passes to the caller, hence the copy into a vector
    // followed by free.
    auto* buf = static_cast<uint8_t*>(spng_get_png_buffer(ctx, &len, &err));
    std::vector<uint8_t> out(buf, buf + len);
    std::free(buf);
    spng_ctx_free(ctx);
    return out;
}

// An 8-bit grey ramp.
std::vector<uint8_t> greyPng(int w, int h) {
    // The ramp rises up to i = 36 (value 252) and wraps to 3 at 37, so larger pictures repeat
    // values.
    std::vector<uint8_t> img(size_t(w * h));
    for (int i = 0; i < w * h; ++i)
        img[size_t(i)] = uint8_t(i * 7);
    return encodeGreyPng(img, uint32_t(w), uint32_t(h), 8);
}

// A PNG of zero bits at a low depth: a few kilobytes however large its pixel count.
std::vector<uint8_t> lowDepthPng(uint32_t w, uint32_t h, uint8_t depth) {
    // PNG pads each row to a whole byte: 64 pixels at 1 bit take 8 bytes, 16385 pixels take 2049.
    // Widening w first keeps the product from overflowing 32 bits.
    const size_t rowBytes = (size_t(w) * depth + 7) / 8;
    return encodeGreyPng(std::vector<uint8_t>(rowBytes * h, 0), w, h, depth);
}

// The CRC-32 that PNG chunks carry: reflected polynomial, all-ones start and a final inversion. It
// lets a test alter a chunk and still give it a matching checksum.
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // 0u - (c & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// PNG stores integers big-endian whatever the host uses: 16000 becomes 00 00 3E 80.
void put32(uint8_t* p, uint32_t v) {
    p[0] = uint8_t(v >> 24);
    p[1] = uint8_t(v >> 16);
    p[2] = uint8_t(v >> 8);
    p[3] = uint8_t(v);
}

} // namespace

TEST(Color, FloatToByteRoundsHalvesToEvenAndClamps) {
    const float inf = std::numeric_limits<float>::infinity();
    // The n.5 / 255 inputs land on a tie once scaled by 255: 1.5 and 2.5 both give 2, 3.5 gives 4.
    // Beside them, 0.502 scales to 128.01 and 0.998 to 254.49. NaN and the infinities need
    // handling before the cast, because converting them to an integer is undefined in C++.
    struct Case {
        float in;
        int out;
    } cases[] = {
        {0.f, 0},        {1.f, 255},          {0.5f, 128} /* 127.5 */,
        {1.5f / 255, 2}, {2.5f / 255, 2},     {3.5f / 255, 4},
        {0.5f / 255, 0}, {254.5f / 255, 254}, {0.502f, 128},
        {0.998f, 254},   {-0.1f, 0},          {1.7f, 255},
        {-inf, 0},       {inf, 255},          {std::nanf(""), 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(int(FloatToByte(c.in)), c.out) << c.in;
}

TEST(Color, EveryByteSurvivesARoundTripThroughFloat) {
    // An int counter, since a uint8_t could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        EXPECT_EQ(int(FloatToByte(ByteToFloat(uint8_t(b)))), b);
    EXPECT_EQ(ByteToFloat(255), 1.f);
    // These comparisons are exact, so 51 / 255 has to yield the very float that 0.2f stands for.
    EXPECT_EQ(ByteToFloat(51), 0.2f);
    EXPECT_EQ(ToColor32(Color{0.f, 0.5f, 1.f, 2.f}), (Color32{0, 128, 255, 255}));
    EXPECT_EQ(ToColor(Color32{0, 51, 255, 102}), (Color{0.f, 0.2f, 1.f, 0.4f}));
}

TEST(Texture, StartsClearAndIndexesBottomRowFirst) {
    Texture t(4, 3);
    EXPECT_EQ(t.Pixels().size(), 12u);
    for (auto p : t.Pixels())
        EXPECT_EQ(p, Color32{});
    // The index is y * width + x, so (2, 1) in a texture 4 wide is element 6 and (3, 2) is element
    // 11, the last.
    t.SetPixel32(2, 1, Color32{9, 8, 7, 6});
    EXPECT_EQ(t.Pixels()[1 * 4 + 2], (Color32{9, 8, 7, 6}));
    t.Pixels()[2 * 4 + 3] = Color32{1, 2, 3, 4}; // top-right texel
    EXPECT_EQ(t.GetPixel32(3, 2), (Color32{1, 2, 3, 4}));
    EXPECT_EQ(t.GetPixels32()[11], (Color32{1, 2, 3, 4}));
    t.SetPixel(0, 0, Color{1.f, 0.5f, 0.f, 1.f});
    EXPECT_EQ(t.Pixels()[0], (Color32{255, 128, 0, 255}));
    // The float getter converts the stored byte, so the 0.5 written above comes back as 128 / 255.
    EXPECT_EQ(t.GetPixels()[0], ToColor(Color32{255, 128, 0, 255}));
}

TEST(Texture, ReadsClampToTheEdgeAndWritesOutsideAreIgnored) {
    auto t = pattern(4, 3);
    // cx, cy is the texel that a read at x, y must land on. Each axis is clamped by itself: (-5,
    // 9) in a 4 x 3 texture gives (0, 2).
    struct Case {
        int x, y, cx, cy;
    } cases[] = {{-1, -1, 0, 0}, {9, 1, 3, 1}, {2, 7, 2, 2}, {-5, 9, 0, 2}, {4, 3, 3, 2}};
    for (const Case& c : cases)
        EXPECT_EQ(t->GetPixel32(c.x, c.y), t->GetPixel32(c.cx, c.cy)) << c.x << "," << c.y;
    EXPECT_EQ(t->GetPixel(9, 9), ToColor(t->GetPixel32(3, 2)));
    // Had these writes been clamped as reads are, they would have changed (3, 0) and (0, 0);
    // comparing the whole array would show it.
    auto before = t->GetPixels32();
    t->SetPixel32(4, 0, Color32{1, 1, 1, 1});
    t->SetPixel32(0, -1, Color32{1, 1, 1, 1});
    EXPECT_EQ(t->GetPixels32(), before);
}

TEST(Texture, Rgb24KeepsAlphaOpaque) {
    Texture t(2, 2, TextureFormat::RGB24);
    EXPECT_EQ(t.GetPixel32(1, 1), (Color32{0, 0, 0, 255}));
    // The alpha of 0.1 is dropped while the colours convert as usual: 0.2, 0.4 and 0.6 times 255
    // are 51, 102 and 153.
    t.SetPixel(0, 0, Color{0.2f, 0.4f, 0.6f, 0.1f});
    EXPECT_EQ(t.GetPixel32(0, 0), (Color32{51, 102, 153, 255}));
    std::vector<Color32> px(4, Color32{1, 2, 3, 0});
    t.SetPixels32(px);
    for (auto p : t.Pixels())
        EXPECT_EQ(p, (Color32{1, 2, 3, 255}));
    t.SetPixels(std::vector<Color>(4, Color{0, 0, 0, 0}));
    EXPECT_EQ(t.GetPixel(1, 0).a, 1.f);
    t.Pixels()[3].a = 7; // a careless direct write is made opaque again on upload
    t.Apply();
    EXPECT_EQ(t.Pixels()[3].a, 255);
}

TEST(Texture, WrongSizedArraysAreRefusedAndLogged) {
    auto t = pattern(3, 2);
    auto before = t->GetPixels32();
    LogCapture log;
    // A 3 x 2 texture takes six texels; five is one short and seven one too many, so both kinds of
    // mismatch are tried.
    t->SetPixels32(std::vector<Color32>(5));
    t->SetPixels(std::vector<Color>(7));
    EXPECT_EQ(t->GetPixels32(), before);
    ASSERT_EQ(log.entries().size(), 2u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    t->SetPixels32(std::vector<Color32>(6, Color32{5, 5, 5, 5}));
    EXPECT_EQ(t->GetPixel32(2, 1), (Color32{5, 5, 5, 5}));
}

TEST(Texture, ApplyResizeAndCloneBehave) {
    auto t = pattern(4, 4);
    t->name = "canvas";
    uint64_t v = t->version();
    t->Apply();
    EXPECT_GT(t->version(), v);

    auto c = t->Clone();
    EXPECT_EQ(c->GetPixels32(), t->GetPixels32());
    EXPECT_EQ(c->name, "canvas");
    // The pattern's origin is {0, 0, 0, 255}, which differs from this colour, so the check below
    // fails if the two textures share their pixels.
    c->SetPixel32(0, 0, Color32{1, 1, 1, 1});
    EXPECT_NE(t->GetPixel32(0, 0), (Color32{1, 1, 1, 1}));

    v = t->version();
    EXPECT_TRUE(t->Resize(2, 3));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 3);
    // Resizing drops the old picture: the 2 x 3 result holds six default texels, with nothing kept
    // from the 4 x 4 one.
    EXPECT_EQ(t->GetPixels32(), std::vector<Color32>(6));
    EXPECT_GT(t->version(), v);

    LogCapture log;
    EXPECT_FALSE(t->Resize(-1, 4));
    EXPECT_FALSE(t->Resize(Texture::kMaxSize + 1, 1));
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(log.entries().size(), 2u);
}

TEST(Png, RoundTripKeepsEveryByte) {
    for (auto fmt : {TextureFormat::RGBA32, TextureFormat::RGB24}) {
        // Unequal sides would expose a swapped width and height. Alpha runs from 255 down to 153
        // here, so colours multiplied by alpha on the way would not match.
        auto t = pattern(5, 3, fmt);
        auto png = t->EncodeToPNG();
        ASSERT_FALSE(png.empty());
        auto back = Texture::DecodePNG(png);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->width(), 5);
        EXPECT_EQ(back->height(), 3);
        EXPECT_EQ(back->format(), TextureFormat::RGBA32);
        EXPECT_EQ(back->GetPixels32(), t->GetPixels32()); // RGB24 reads back with alpha 255
    }
}

TEST(Png, IsWrittenUpright) {
    Texture t(2, 2);
    t.SetPixel32(0, 0, Color32{255, 0, 0, 255}); // bottom-left
    t.SetPixel32(1, 1, Color32{0, 0, 255, 255}); // top-right
    uint32_t w = 0, h = 0;
    auto raw = rawRgba(t.EncodeToPNG(), &w, &h);
    // Stops the test on a short result before the fixed offsets below are read.
    ASSERT_EQ(raw.size(), 16u);
    // PNG rows are top first: the top-right texel is the second pixel of the first row.
    EXPECT_EQ(raw[4 + 2], 255);
    EXPECT_EQ(raw[2 * 4 * 1 + 0], 255); // bottom-left is the first pixel of the last row
}

TEST(Png, DecodesOtherColourTypes) {
    auto t = Texture::DecodePNG(greyPng(3, 2));
    ASSERT_TRUE(t);
    // Grey value of file pixel i (top row first) is i * 7; our row 0 is the file's last.
    EXPECT_EQ(t->GetPixel32(0, 0), (Color32{21, 21, 21, 255}));
    // Column 2 of the upper row is file pixel 2, so 2 * 7 = 14; the texel before it was file pixel
    // 3, so 21. Grey has no alpha, and 255 is filled in.
    EXPECT_EQ(t->GetPixel32(2, 1), (Color32{14, 14, 14, 255}));
}

TEST(Png, BrokenOrTruncatedDataGivesNull) {
    const auto png = pattern(16, 16)->EncodeToPNG();
    std::string error;
    EXPECT_FALSE(Texture::DecodePNG({}, &error));
    EXPECT_FALSE(error.empty());
    // The first junk byte is 7 where a PNG signature begins with 137, so this fails at the
    // signature.
    std::vector<uint8_t> junk(200);
    for (size_t i = 0; i < junk.size(); ++i)
        junk[i] = uint8_t(i * 31 + 7);
    EXPECT_FALSE(Texture::DecodePNG(junk));

    // Every cut fails, one inside the end marker's CRC included.
    for (size_t n = 1; n < png.size(); ++n) {
        std::vector<uint8_t> cut(png.begin(), png.begin() + long(n));
        // Emptied each round, so that the message has to come from this cut and not from the one
        // before.
        error.clear();
        EXPECT_FALSE(Texture::DecodePNG(cut, &error)) << "cut at " << n;
        EXPECT_FALSE(error.empty());
    }

    auto flipped = png; // one bit of the compressed data flipped: CRC catches it
    // The closing IEND chunk takes 12 bytes and the CRC of the chunk before it 4, so 20 from the
    // end falls inside that chunk's data.
    flipped[png.size() - 20] ^= 0x10;
    EXPECT_FALSE(Texture::DecodePNG(flipped));
}

TEST(Png, HeaderPromisingMorePixelsThanTheDataHoldsIsRefused) {
    auto png = pattern(4, 4)->EncodeToPNG();
    // IHDR data starts at byte 16 (8 signature + 4 length + 4 type); its CRC follows at 29.
    put32(&png[16], 16000);
    put32(&png[20], 16000);
    // A chunk's CRC covers its type and data, 4 + 13 = 17 bytes from offset 12. It is redone after
    // both sides are changed, so that a checksum mismatch is not what gets the file refused.
    put32(&png[29], crc32(&png[12], 17));
    std::string error;
    EXPECT_FALSE(Texture::DecodePNG(png, &error));
    EXPECT_NE(error.find("16000 x 16000"), std::string::npos) << error;
}

// The bound is on what decoding produces (RGBA8), not on the file's packed bits.
TEST(Png, DecodedSizeIsBoundedBeforeDecoding) {
    struct Case {
        uint32_t w, h;
        uint8_t depth;
        size_t maxBytes;
        bool loads;
    };
    // 64 x 64 decodes to 16384 bytes at 1 bit or 16 bits alike, so a limit one lower refuses both.
    // The default is 8192 * 2048 * 4 = 67108864 bytes, and one more row adds 32768. The last case
    // lifts the byte limit, leaving the side limit to refuse it.
    const Case cases[] = {
        {64, 64, 1, 64 * 64 * 4, true},
        {64, 64, 1, 64 * 64 * 4 - 1, false},
        {64, 64, 16, 64 * 64 * 4 - 1, false},
        {8192, 2048, 1, Texture::kMaxDecodedBytes, true},           // exactly the default
        {8192, 2049, 1, Texture::kMaxDecodedBytes, false},          // a 2 KB file, 67 MB decoded
        {uint32_t(Texture::kMaxSize) + 1, 1, 1, ~size_t(0), false}, // wider than a texture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + " at " +
                     std::to_string(c.depth) + " bits, limit " + std::to_string(c.maxBytes));
        const auto png = lowDepthPng(c.w, c.h, c.depth);
        // Shows that the file stays small however many pixels it promises, so its length tells
        // nothing about the decoded size.
        ASSERT_LT(png.size(), 8192u);
        std::string error;
        auto t = Texture::DecodePNG(png, &error, c.maxBytes);
        EXPECT_EQ(bool(t), c.loads) << error;
        if (t) {
            EXPECT_EQ(t->width(), int(c.w));
            EXPECT_EQ(t->height(), int(c.h));
        } else if (c.w <= uint32_t(Texture::kMaxSize)) {
            // The over-wide case is refused for its side, so this wording is asked for just where
            // the byte limit was the reason.
            EXPECT_NE(error.find("more than the " + std::to_string(c.maxBytes) + " allowed"),
                      std::string::npos)
                << error;
        }
    }
}

TEST(Png, LoadImageReplacesOrKeeps) {
    // Starts with another size and format, so that a successful load has to replace both along
    // with the pixels.
    Texture t(1, 1, TextureFormat::RGB24);
    t.name = "thumb";
    auto src = pattern(3, 2);
    const uint64_t v = t.version();
    ASSERT_TRUE(t.LoadImage(src->EncodeToPNG()));
    EXPECT_EQ(t.width(), 3);
    EXPECT_EQ(t.format(), TextureFormat::RGBA32);
    EXPECT_EQ(t.GetPixels32(), src->GetPixels32());
    EXPECT_GT(t.version(), v);

    LogCapture log;
    const std::vector<uint8_t> bad{1, 2, 3};
    EXPECT_FALSE(t.LoadImage(bad));
    EXPECT_EQ(t.GetPixels32(), src->GetPixels32());
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("thumb"), std::string::npos);

    // A name from a file name is printed escaped.
    log.Clear();
    // The hex escape ends at '[', so the name begins with the single byte 27. The log must print
    // it as the four characters \x1b, which a terminal shows instead of obeying.
    t.name = "\x1b[2Jthumb";
    EXPECT_FALSE(t.LoadImage(bad));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("Texture \"\\x1b[2Jthumb\""), std::string::npos)
        << log.entries()[0].text;
}

TEST(Sprite, WholeSpriteCoversTheTexture) {
    auto s = WholeSprite(std::make_shared<Texture>(8, 5), "Flag");
    EXPECT_EQ(s->name, "Flag");
    EXPECT_EQ(s->w, 8.f);
    EXPECT_EQ(s->h, 5.f);
    EXPECT_EQ(s->pivotX, 0.5f);
}

TEST(SpriteAtlas, PacksPicturesApartWithTheirPixelsAndGivesBigOnesAPageOfTheirOwn) {
    std::vector<std::pair<std::string, std::shared_ptr<eng::Texture>>> pics;
    for (int i = 0; i < 12; ++i) {
        // Sizes run from 20 x 10 to 53 x 21 with no two alike, and the fill is coded by i, so a
        // sprite given another picture's rectangle would be noticed.
        auto t = std::make_shared<eng::Texture>(20 + i * 3, 10 + i);
        for (auto& p : t->Pixels())
            p = {uint8_t(i), uint8_t(i * 2), 7, 255};
        t->SetPixel32(0, 0, {200, 1, 2, 3}); // a marked corner, bottom-left
        pics.emplace_back("p" + std::to_string(i), t);
    }
    pics.emplace_back("big", std::make_shared<eng::Texture>(300, 40));
    pics.emplace_back("none", nullptr);
    // Pages are 128 a side with a gutter of 2 around each picture, which puts neighbours at least
    // 4 apart.
    const auto atlas = eng::SpriteAtlas::Pack(pics, 128, 2);
    ASSERT_EQ(atlas.sprites.size(), 13u) << "the null picture is left out";
    EXPECT_GE(atlas.pages.size(), 2u);
    // 300 does not fit in 128, so the page is made to measure: 300 + 2 + 2 = 304.
    EXPECT_EQ(atlas.sprites.at("big")->texture->width(), 304) << "a page of its own";
    for (int i = 0; i < 12; ++i) {
        const auto& s = *atlas.sprites.at("p" + std::to_string(i));
        EXPECT_EQ(s.w, float(20 + i * 3));
        EXPECT_EQ(s.h, float(10 + i));
        EXPECT_EQ(s.texture->GetPixel32(int(s.x), int(s.y)), (eng::Color32{200, 1, 2, 3}));
        // x + w is the first column past the picture, hence the - 1 on both axes.
        EXPECT_EQ(s.texture->GetPixel32(int(s.x + s.w) - 1, int(s.y + s.h) - 1),
                  (eng::Color32{uint8_t(i), uint8_t(i * 2), 7, 255}));
        // Reads clamp to the edge, so a sprite placed at x = 0 would read its own corner here,
        // whose alpha is 3, and fail.
        EXPECT_EQ(s.texture->GetPixel32(int(s.x) - 1, int(s.y)).a, 0) << "a clear gutter";
        // No two pictures on one page overlap, gutters included.
        for (int j = 0; j < i; ++j) {
            const auto& o = *atlas.sprites.at("p" + std::to_string(j));
            if (o.texture != s.texture) continue;
            // Being clear of each other along one axis is enough; the 4 is both pictures' gutters
            // together.
            const bool apart = s.x + s.w + 4 <= o.x || o.x + o.w + 4 <= s.x ||
                               s.y + s.h + 4 <= o.y || o.y + o.h + 4 <= s.y;
            EXPECT_TRUE(apart) << i << " and " << j;
        }
    }
}

// A valid 16384 x 1 picture needed a 16388-wide page, which Texture turns into 0 x 0: the
// copy wrote into no pixels. It is left out by name; the others pack as before.
TEST(SpriteAtlas, APictureNoPageCanHoldIsLeftOutByName) {
    auto wide = std::make_shared<eng::Texture>(eng::Texture::kMaxSize, 1);
    wide->name = "Textures/UI/ButtonRound";
    // One texel too many: 16381 + 4 = 16385 passes the limit of 16384, while 16380 + 4 for the
    // next one meets it exactly.
    auto tall = std::make_shared<eng::Texture>(1, eng::Texture::kMaxSize - 3);
    auto edge = std::make_shared<eng::Texture>(eng::Texture::kMaxSize - 4, 1);
    auto small = std::make_shared<eng::Texture>(4, 4);
    eng::LogCapture log;
    const auto atlas = eng::SpriteAtlas::Pack(
        {{"ButtonRound", wide}, {"Tall", tall}, {"Edge", edge}, {"Small", small}}, 2048, 2);
    EXPECT_EQ(atlas.sprites.count("ButtonRound"), 0u);
    EXPECT_EQ(atlas.sprites.count("Tall"), 0u);
    ASSERT_EQ(atlas.sprites.count("Edge"), 1u) << "exactly a page's side with its gutter";
    EXPECT_EQ(atlas.sprites.at("Edge")->texture->width(), eng::Texture::kMaxSize);
    ASSERT_EQ(atlas.sprites.count("Small"), 1u);
    for (const auto& page : atlas.pages)
        EXPECT_GT(page->width(), 0);
    // Tall is reported first although it was passed second. The message uses the texture's own
    // name where one is set, and otherwise the name given to Pack.
    const auto errors = log.Texts();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("\"Tall\" is 1 x 16381"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("\"Textures/UI/ButtonRound\" is 16384 x 1, larger than a page can "
                             "hold (16380 a side); left out"),
              std::string::npos)
        << errors[1];
}
