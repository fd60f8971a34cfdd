// The generated files exist, decode, have the sizes the game relies on, and are the same
// bytes on every run.
#include "GltfFile.h"
#include "PngFile.h"
#include "tests/UniqueTemp.h"

#include "content/ContentNames.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <unistd.h>

namespace fs = std::filesystem;
using assettest::assetsDir;
using assettest::Png;
using assettest::readPng;

namespace {

std::string s(content::Name n) {
    return std::string(n);
}

// A picture's path, in the form readPng takes, with the exact size in pixels it must have.
struct SizeCase {
    std::string name;
    uint32_t w, h;
};

std::vector<SizeCase> sizedTextures() {
    std::vector<SizeCase> v;
    for (auto f : content::kFaceTextures)
        v.push_back({"Textures/" + s(f), 1024, 1024});
    v.push_back({s(content::kCanvasBlank), 512, 512});
    v.push_back({s(content::kBrush), 255, 255});
    v.push_back({s(content::kMakeupMasks), 1024, 1024});
    v.push_back({s(content::kStampAtlas), 1024, 1024});
    // The height follows the band count, with 512 rows for each band.
    v.push_back({s(content::kBrowAtlas), 512, 512 * content::kBrowBands});
    v.push_back({"Textures/" + s(content::kPatternAtlas), 512, 512});
    v.push_back({s(content::kEyeTexture), 512, 512});
    v.push_back({s(content::kHairTexture), 512, 512});
    return v;
}

// Gathers the path of each picture to be decoded, starting with those that also have a fixed size.
// Lash names appear twice, once for the texture and once for its thumbnail.
std::vector<std::string> allPictures() {
    std::vector<std::string> v;
    for (auto& c : sizedTextures())
        v.push_back(c.name);
    for (auto n : content::kLashes)
        v.push_back("Textures/Eyelashes/" + s(n));
    for (int i = 1; i <= content::kBackgrounds; ++i)
        v.push_back("Textures/Bg_" + std::to_string(i));
    for (auto n : content::kUiSprites)
        v.push_back("Textures/UI/" + s(n));
    for (auto& f : content::kFlags)
        v.push_back("Textures/Flags/" + s(f.name));
    const std::string t = s(content::kThumbFolder) + "/";
    for (auto n : content::kHair)
        v.push_back(t + s(n));
    for (auto n : content::kBrows)
        v.push_back(t + s(n));
    for (auto n : content::kLashes)
        v.push_back(t + s(n));
    for (auto n : content::kStuds)
        v.push_back(t + s(n));
    for (auto n : content::kRings)
        v.push_back(t + s(n));
    v.push_back(t + s(content::kNullThumb));
    // The column comes before the row in the name: x = 1, y = 0 gives a name ending in
    // "Thumb_1_0".
    for (int y = 0; y < content::kPatternCells; ++y)
        for (int x = 0; x < content::kPatternCells; ++x)
            v.push_back(s(content::kPatternThumbFolder) + "/" + s(content::kPatternAtlas) +
                        "Thumb_" + std::to_string(x) + "_" + std::to_string(y));
    return v;
}

TEST(ContentFiles, EveryDeclaredPictureDecodesAndIsNotEmpty) {
    for (const auto& name : allPictures()) {
        Png p = readPng(name);
        ASSERT_TRUE(p.ok) << name;
        bool visible = false;
        // Pixels are four bytes with alpha last, so the loop visits bytes 3, 7, 11 and so on, and
        // stops at the first one that is not zero.
        for (size_t i = 3; i < p.rgba.size() && !visible; i += 4)
            visible = p.rgba[i] > 0;
        // The blank canvas is meant to be transparent; a test of its own checks that.
        if (name != s(content::kCanvasBlank)) {
            EXPECT_TRUE(visible) << name << " is fully transparent";
        }
    }
}

TEST(ContentFiles, TexturesHaveTheSizesTheGameUses) {
    for (const auto& c : sizedTextures()) {
        Png p = readPng(c.name);
        ASSERT_TRUE(p.ok) << c.name;
        EXPECT_EQ(p.w, c.w) << c.name;
        EXPECT_EQ(p.h, c.h) << c.name;
    }
    for (int i = 1; i <= content::kBackgrounds; ++i) {
        Png p = readPng("Textures/Bg_" + std::to_string(i));
        ASSERT_TRUE(p.ok);
        // Only the proportions are checked here: a background may have any size as long as it is
        // taller than wide.
        EXPECT_GT(p.h, p.w) << "backgrounds are portrait";
    }
}

TEST(ContentFiles, BlankCanvasIsUniformTransparentBlack) {
    Png p = readPng(s(content::kCanvasBlank));
    ASSERT_TRUE(p.ok);
    // Colour bytes count as well as alpha, so a transparent white pixel would fail.
    for (uint8_t b : p.rgba)
        ASSERT_EQ(b, 0);
}

TEST(ContentFiles, BrushIsRoundSoftAndTakesThePaintColour) {
    Png p = readPng(s(content::kBrush));
    ASSERT_TRUE(p.ok);
    // The brush is 255 texels wide, so 127 is the exact middle, with 127 texels on either side.
    EXPECT_GT(p.at(127, 127)[3], 240);
    EXPECT_EQ(p.at(0, 0)[3], 0);
    // The middle of the right edge, where the brush must already have faded out completely.
    EXPECT_EQ(p.at(254, 127)[3], 0);
    // Both texels lie 67 from the centre, one along each axis, so a round brush has the same alpha
    // at both.
    EXPECT_EQ(p.at(127, 60)[3], p.at(60, 127)[3]); // round
    // Texels at or above 0.95 in every channel would keep their own colour when tinted.
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        if (p.rgba[i + 3] > 0) {
            // 0.95 of 255 is 242.25, so values up to 241 are below the limit. Testing red alone is
            // enough, since a texel keeps its own colour only when every channel is high.
            ASSERT_LT(p.rgba[i], 242);
        }
}

TEST(ContentFiles, StampWindowsAreDistinctTintableMotifs) {
    Png p = readPng(s(content::kStampAtlas));
    ASSERT_TRUE(p.ok);
    std::set<uint64_t> seen;
    for (int sx = 0; sx < 8; ++sx)
        for (int sy = 0; sy < 8; ++sy) {
            // The window the texture brush reads: rows 896 - 128 * row + i, columns 128 * column +
            // j.
            uint64_t h = 1469598103934665603ull;
            int tintable = 0;
            for (int i = 0; i < 127; ++i)
                for (int j = 0; j < 127; ++j) {
                    // sx picks the row of windows from the bottom up and sy the column. For sx =
                    // 0, sy = 3 the texels are rows 896 to 1022 and columns 384 to 510; for sx = 7
                    // the rows are 0 to 126.
                    const uint8_t* t = p.at(uint32_t(128 * sy + j), uint32_t(896 - 128 * sx + i));
                    // Only alpha enters the hash, so two stamps with the same shape in different
                    // colours count as repeats.
                    h = (h ^ t[3]) * 1099511628211ull;
                    // Counts texels that are more than half opaque and dark enough in red to take
                    // the paint colour.
                    if (t[3] > 128 && t[0] < 242) ++tintable;
                }
            // A window has 127 * 127 = 16129 texels, so this asks for a little under 2 percent of
            // it.
            EXPECT_GT(tintable, 300) << "stamp " << sx << "," << sy << " has too little body";
            EXPECT_TRUE(seen.insert(h).second) << "stamp " << sx << "," << sy << " repeats another";
        }
}

TEST(ContentFiles, PatternCellsAreAllUsed) {
    Png p = readPng("Textures/" + s(content::kPatternAtlas));
    ASSERT_TRUE(p.ok);
    // At the expected width of 512, a cell is 128 texels on a side.
    const int c = int(p.w) / 4;
    for (int cy = 0; cy < 4; ++cy)
        for (int cx = 0; cx < 4; ++cx) {
            int covered = 0;
            for (int y = 0; y < c; ++y)
                for (int x = 0; x < c; ++x)
                    covered += p.at(uint32_t(cx * c + x), uint32_t(cy * c + y))[3] > 128;
            // For a 128-texel cell the bound is 16384 / 40 = 409 in integer division, so at least
            // 410 texels must be more than half opaque.
            EXPECT_GT(covered, c * c / 40) << "cell " << cx << "," << cy;
        }
}

TEST(ContentFiles, FaceTexturesShareOneLayout) {
    // Same scalp mask (alpha) in all three, skin tones differ.
    Png a = readPng("Textures/" + s(content::kFaceTextures[0]));
    Png b = readPng("Textures/" + s(content::kFaceTextures[1]));
    Png c = readPng("Textures/" + s(content::kFaceTextures[2]));
    ASSERT_TRUE(a.ok && b.ok && c.ok);
    size_t differentAlpha = 0;
    // The loop runs to the size of the first picture and indexes all three, so they need equal
    // dimensions. A texel counts once even if both other faces differ from the first.
    for (size_t i = 3; i < a.rgba.size(); i += 4)
        differentAlpha += a.rgba[i] != b.rgba[i] || a.rgba[i] != c.rgba[i];
    EXPECT_EQ(differentAlpha, 0u);
    // Cheek skin (texel of the left cheek) is darker on the African face.
    const uint8_t* ea = a.at(390, 380);
    const uint8_t* eb = b.at(390, 380);
    // The margin applies to the sum of three channels, about 50 for each, so a slight difference
    // in shade is not enough.
    EXPECT_GT(ea[0] + ea[1] + ea[2], eb[0] + eb[1] + eb[2] + 150);
}

TEST(ContentFiles, SoundsAreShortMonoPcm) {
    for (auto n : content::kSounds) {
        std::ifstream f(assetsDir() + "/Sounds/" + s(n) + ".wav", std::ios::binary);
        std::vector<char> b((std::istreambuf_iterator<char>(f)), {});
        // A file that cannot be opened reads as empty and stops here. The check also keeps the
        // header reads below within the buffer.
        ASSERT_GT(b.size(), 44u) << n;
        EXPECT_EQ(std::string(b.data(), 4), "RIFF");
        EXPECT_EQ(std::string(b.data() + 8, 4), "WAVE");
        uint16_t channels, bits;
        uint32_t rate;
        // These are the field offsets of the plain 44-byte WAV header. memcpy avoids unaligned
        // reads, and the values come out right on a little-endian machine, as WAV stores them in
        // that order.
        std::memcpy(&channels, b.data() + 22, 2);
        std::memcpy(&rate, b.data() + 24, 4);
        std::memcpy(&bits, b.data() + 34, 2);
        EXPECT_EQ(channels, 1);
        EXPECT_EQ(rate, 44100u);
        EXPECT_EQ(bits, 16);
        int peak = 0;
        // Samples start after the header, two bytes each; the bound ignores an odd byte at the
        // end.
        for (size_t i = 44; i + 1 < b.size(); i += 2) {
            int16_t v;
            std::memcpy(&v, b.data() + i, 2);
            // Widening to int first matters for -32768, whose absolute value does not fit in 16
            // bits.
            peak = std::max(peak, std::abs(int(v)));
        }
        EXPECT_GT(peak, 3000) << n << " is nearly silent";
        // One second of 16-bit mono at 44100 Hz is 88200 bytes, so with the header the file must
        // stay under 88244.
        EXPECT_LT(b.size(), 44u + 2u * 44100u) << n << " is longer than a second";
    }
}

TEST(ContentFiles, GeneratorWritesTheSameBytesEveryRun) {
    fs::path tmp = UniqueTempDir("glam_assetgen");
    // The quotes keep paths with spaces whole when the shell splits the command.
    std::string cmd = std::string("\"") + GLAM_ASSETGEN + "\" \"" + tmp.string() + "\" > /dev/null";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(tmp)) {
        if (!e.is_regular_file()) continue;
        // The path relative to the new output folder is also the path of the counterpart in the
        // assets folder.
        fs::path rel = fs::relative(e.path(), tmp);
        std::ifstream a(e.path(), std::ios::binary),
            b(fs::path(assetsDir()) / rel, std::ios::binary);
        std::string da((std::istreambuf_iterator<char>(a)), {}),
            db((std::istreambuf_iterator<char>(b)), {});
        // Comparing inside EXPECT_TRUE keeps the binary contents out of the failure message, where
        // EXPECT_EQ would print them.
        EXPECT_TRUE(da == db) << rel << " differs between runs";
        ++compared;
    }
    fs::remove_all(tmp);
    // Without a minimum count, a generator that wrote nothing would pass, as the loop would have
    // nothing to compare.
    EXPECT_GT(compared, 100u);
}

} // namespace

// Tools and piercings draw without depth writes: a triangle wound against its normals
// shows the part's inside. Every one must face the way its normals point.
TEST(ContentWinding, SmallPartsFaceAlongTheirNormals) {
    using assettest::GlbFile;
    auto check = [](const GlbFile& f, const std::string& node) {
        const assettest::MeshData* m = f.meshOf(node);
        // ASSERT returns from the lambda only, so a missing part is reported and the remaining
        // parts are still checked.
        ASSERT_NE(m, nullptr) << node;
        int against = 0;
        for (size_t i = 0; i + 2 < m->tri.size(); i += 3) {
            const uint32_t a = m->tri[i], b = m->tri[i + 1], c = m->tri[i + 2];
            // The cross product points to the side from which a, b, c run counter-clockwise. For
            // (0,0,0), (1,0,0), (0,1,0) it is (0,0,1).
            const glm::vec3 n = glm::cross(m->pos[b] - m->pos[a], m->pos[c] - m->pos[a]);
            // Only the sign matters, so nothing is normalised. With three normals of (0,0,1) that
            // triangle gives 3; swapping b and c gives -3 and is counted. A triangle without area
            // gives 0 and passes.
            if (glm::dot(n, m->nrm[a] + m->nrm[b] + m->nrm[c]) < 0) ++against;
        }
        EXPECT_EQ(against, 0) << node;
    };
    for (auto t : content::kTools)
        check(assettest::toolsFile(), std::string(t));
    for (auto s : content::kStuds)
        check(assettest::headFile(), std::string(s));
    for (auto r : content::kRings)
        check(assettest::headFile(), std::string(r));
}
