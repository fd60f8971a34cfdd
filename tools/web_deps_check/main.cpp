// Checks that each library of the web build links and works once built for WebAssembly:
// every line is one library doing a small real job whose result is known. Exits non-zero
// when one of them fails.
#include <SDL.h>
#include <fribidi.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ft.h>
#include <hb.h>
#include <spng.h>
#include <zlib.h>

#include <glm/glm.hpp>
#include <hwy/highway.h>
#include <pugixml.hpp>

#ifdef WEB_DEPS_CHECK_FONTCONFIG
#include <expat.h>
#include <fontconfig/fontconfig.h>
#endif

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

// Emscripten's own include path has an older SDL.h; the build must find SDL2's.
static_assert(SDL_MAJOR_VERSION == 2, "SDL.h is not SDL2's");

namespace {

// Runs one check function after another, each giving its library a small input and testing what
// comes back. The verdict goes to Report, which prints a line and updates the two counters, and
// main turns these into the exit code, so a failed check does not stop the later ones. FreeType
// and HarfBuzz share a function because the shaping uses the face that FreeType opened. Expat and
// fontconfig are checked only when WEB_DEPS_CHECK_FONTCONFIG is defined.
int failures = 0;
int checks = 0;

// Call it once per library, since main prints checks as the number of libraries. Names are padded
// to 10 characters so that the details line up.
void Report(const char* lib, bool ok, const std::string& detail) {
    ++checks;
    if (!ok) ++failures;
    std::printf("%s %-10s %s\n", ok ? "ok  " : "FAIL", lib, detail.c_str());
}

void CheckZlib() {
    const std::string text(1000, 'g');
    std::vector<Bytef> packed(compressBound(text.size()));
    // Goes in as the room in packed and comes back as the bytes used; the && chain lets uncompress
    // read it only after compress2 has succeeded.
    uLongf packedSize = packed.size();
    std::vector<Bytef> back(text.size());
    uLongf backSize = back.size();
    const bool ok =
        compress2(packed.data(), &packedSize, reinterpret_cast<const Bytef*>(text.data()),
                  text.size(), 9) == Z_OK &&
        uncompress(back.data(), &backSize, packed.data(), packedSize) == Z_OK &&
        backSize == text.size() && std::memcmp(back.data(), text.data(), backSize) == 0;
    // One letter repeated 1000 times must shrink below 50 bytes, so data merely stored would fail
    // even if it came back intact.
    Report("zlib", ok && packedSize < 50,
           std::string(zlibVersion()) + ", 1000 bytes <-> " + std::to_string(packedSize));
}

void CheckSpng() {
    constexpr uint32_t w = 16, h = 8;
    std::vector<unsigned char> pixels(w * h * 4);
    // The values repeat every 251 bytes while a row has 64, so all 8 rows differ and a swapped row
    // would show. Byte 36 gives 252 % 251 = 1.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<unsigned char>(i * 7 % 251);

    spng_ctx* enc = spng_ctx_new(SPNG_CTX_ENCODER);
    spng_set_option(enc, SPNG_ENCODE_TO_BUFFER, 1);
    spng_ihdr ihdr{};
    ihdr.width = w;
    ihdr.height = h;
    ihdr.bit_depth = 8;
    ihdr.color_type = SPNG_COLOR_TYPE_TRUECOLOR_ALPHA;
    spng_set_ihdr(enc, &ihdr);
    int err =
        spng_encode_image(enc, pixels.data(), pixels.size(), SPNG_FMT_PNG, SPNG_ENCODE_FINALIZE);
    size_t pngSize = 0;
    // The caller owns this buffer: it outlives the encoder and is freed with std::free only after
    // the decoder has read it. It stays null on an encoding error.
    void* png = err ? nullptr : spng_get_png_buffer(enc, &pngSize, &err);
    spng_ctx_free(enc);

    std::vector<unsigned char> back;
    if (png) {
        spng_ctx* dec = spng_ctx_new(0);
        spng_set_png_buffer(dec, png, pngSize);
        size_t size = 0;
        if (spng_decoded_image_size(dec, SPNG_FMT_RGBA8, &size) == 0) {
            back.resize(size);
            if (spng_decode_image(dec, back.data(), size, SPNG_FMT_RGBA8, 0) != 0) back.clear();
        }
        spng_ctx_free(dec);
    }
    const bool ok = png && back == pixels;
    Report("libspng", ok,
           "16x8 RGBA -> " + std::to_string(pngSize) + " byte PNG -> " +
               (ok ? "the same pixels" : std::string("error ") + spng_strerror(err)));
    std::free(png);
}

void CheckPugixml() {
    pugi::xml_document doc;
    const auto result = doc.load_string("<look name=\"evening\"><item id=\"lip-3\" /></look>");
    // A missing node or attribute gives an empty handle in pugixml, so a failed parse ends in an
    // empty id, not a crash.
    const std::string id = doc.child("look").child("item").attribute("id").value();
    Report("pugixml", result && id == "lip-3", "look/item@id = " + id);
}

void CheckGlm() {
    // The vector (3, 0, 4) has length 5, so its normalized z is 4 / 5 = 0.8; the tolerance allows
    // for float rounding.
    const float d = glm::dot(glm::normalize(glm::vec3(3.0f, 0.0f, 4.0f)), glm::vec3(0, 0, 1));
    Report("glm", std::fabs(d - 0.8f) < 1e-6f, "dot(normalize(3,0,4), z) = " + std::to_string(d));
}

namespace hn = hwy::HWY_NAMESPACE;

// n must be a multiple of the lane count, since each round loads a full vector and no tail is
// handled. Each lane keeps its own sum until the lanes are added at the end.
float SumOfSquares(const float* p, size_t n) {
    const hn::ScalableTag<float> d;
    auto acc = hn::Zero(d);
    for (size_t i = 0; i < n; i += hn::Lanes(d)) {
        const auto v = hn::LoadU(d, p + i);
        acc = hn::MulAdd(v, v, acc);
    }
    return hn::GetLane(hn::SumOfLanes(d, acc));
}

void CheckHighway() {
    std::vector<float> values(64);
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = static_cast<float>(i % 5);
    float expected = 0.0f;
    for (const float v : values)
        expected += v * v;
    // Comparing exactly works because all partial sums are small whole numbers, which float holds
    // exactly in any order of adding: twelve runs of 0 to 4 give 12 * 30, the last four values 14,
    // together 374.
    const float sum = SumOfSquares(values.data(), values.size());
    const hn::ScalableTag<float> d;
    // A right sum is not enough: the code must also have been compiled for WebAssembly SIMD with
    // four float lanes, so a scalar fallback fails.
    Report("highway", HWY_TARGET == HWY_WASM && hn::Lanes(d) == 4 && sum == expected,
           std::string("target ") + hwy::TargetName(HWY_TARGET) + ", " +
               std::to_string(hn::Lanes(d)) + " lanes, sum " + std::to_string(sum));
}

void CheckFribidi() {
    const char* text = "abc \xd7\xa9\xd7\x9c\xd7\x95\xd7\x9d"; // abc + "shalom" in Hebrew
    FriBidiChar logical[64];
    FriBidiChar visual[64];
    const FriBidiStrIndex n = fribidi_charset_to_unicode(
        FRIBIDI_CHAR_SET_UTF8, text, static_cast<FriBidiStrIndex>(std::strlen(text)), logical);
    // ON leaves the direction open: fribidi takes it from the first strong letter, here the Latin
    // a, and writes left-to-right back into base.
    FriBidiParType base = FRIBIDI_PAR_ON;
    fribidi_log2vis(logical, n, &base, visual, nullptr, nullptr, nullptr);
    char out[256] = {};
    fribidi_unicode_to_charset(FRIBIDI_CHAR_SET_UTF8, visual, n, out);
    const char* expected = "abc \xd7\x9d\xd7\x95\xd7\x9c\xd7\xa9";
    Report("fribidi", std::strcmp(out, expected) == 0 && base == FRIBIDI_PAR_LTR,
           std::string("visual order: ") + out);
}

// The glyph HarfBuzz picks for the first letter of a text (cluster 0).
unsigned FirstGlyph(hb_font_t* font, const char* utf8, unsigned* count) {
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, utf8, -1, 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned n = 0;
    // After shaping, codepoint holds a glyph index, and right-to-left glyphs come in visual order,
    // with the first letter at the end. Searching by cluster, the byte offset in the text, works
    // in both directions. A result of 0 means the missing glyph or none found.
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    unsigned glyph = 0;
    for (unsigned i = 0; i < n; ++i)
        if (info[i].cluster == 0) glyph = info[i].codepoint;
    *count = n;
    hb_buffer_destroy(buf);
    return glyph;
}

void CheckFreetypeAndHarfbuzz() {
    FT_Library ft = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&ft) || FT_New_Face(ft, "/font.ttf", 0, &face)) {
        Report("freetype", false, "cannot open the preloaded /font.ttf");
        Report("harfbuzz", false, "no font");
        return;
    }
    // Must come before hb_ft_font_create_referenced, which takes its scale from the face's current
    // size. Advances are then in 1/64 pixel, hence the division by 64 below.
    FT_Set_Pixel_Sizes(face, 0, 32);
    const bool rendered = FT_Load_Char(face, 'A', FT_LOAD_RENDER) == 0;
    // Refers to the face's glyph slot, which the next glyph load overwrites, so it is reported
    // before any shaping.
    const auto& bm = face->glyph->bitmap;
    Report("freetype", rendered && bm.width > 10 && bm.rows > 10 && face->num_glyphs > 1000,
           std::string(face->family_name) + ", " + std::to_string(face->num_glyphs) +
               " glyphs, 'A' at 32 px: " + std::to_string(bm.width) + "x" +
               std::to_string(bm.rows));

    hb_font_t* font = hb_ft_font_create_referenced(face);
    hb_buffer_t* buf = hb_buffer_create();
    hb_buffer_add_utf8(buf, "Glam", -1, 0, -1);
    hb_buffer_guess_segment_properties(buf);
    hb_shape(font, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    int advance = 0;
    bool allFound = n == 4;
    for (unsigned i = 0; i < n; ++i) {
        advance += pos[i].x_advance;
        allFound = allFound && info[i].codepoint != 0;
    }
    hb_buffer_destroy(buf);
    // Arabic letters join: seen alone and seen starting a word are different glyphs.
    unsigned aloneCount = 0, wordCount = 0;
    const unsigned alone = FirstGlyph(font, "\xd8\xb3", &aloneCount);
    const unsigned initial = FirstGlyph(font, "\xd8\xb3\xd9\x84\xd8\xa7\xd9\x85", &wordCount);
    Report("harfbuzz", allFound && advance > 0 && alone != 0 && initial != 0 && alone != initial,
           std::string(hb_version_string()) + ", \"Glam\" " + std::to_string(n) +
               " glyphs, advance " + std::to_string(advance / 64) + " px; seen " +
               std::to_string(alone) + " alone, " + std::to_string(initial) + " starting a word");
    // The font holds its own reference to the face, so it goes first; the library goes last
    // because the face belongs to it.
    hb_font_destroy(font);
    FT_Done_Face(face);
    FT_Done_FreeType(ft);
}

void CheckSdl() {
    SDL_version linked;
    SDL_GetVersion(&linked);
    const bool init = SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
    // Major and minor version of the linked library must match the header's; the patch number is
    // only printed.
    Report("sdl2", init && linked.major == 2 && linked.minor == SDL_MINOR_VERSION,
           "linked " + std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
               std::to_string(linked.patch) + (init ? ", events and timer up" : SDL_GetError()));
    SDL_Quit();
}

#ifdef WEB_DEPS_CHECK_FONTCONFIG
void CheckExpat() {
    // An internal entity: expat expands it only when built with its DTD and entity support.
    const char* xml = "<!DOCTYPE a [<!ENTITY e \"fontconfig\">]><a>&e;</a>";
    std::string text;
    XML_Parser parser = XML_ParserCreate(nullptr);
    XML_SetUserData(parser, &text);
    // Expat may deliver one text in several pieces without a terminating zero, so the handler
    // appends len characters each time.
    XML_SetCharacterDataHandler(parser, [](void* user, const XML_Char* s, int len) {
        static_cast<std::string*>(user)->append(s, static_cast<size_t>(len));
    });
    const bool parsed =
        XML_Parse(parser, xml, static_cast<int>(std::strlen(xml)), 1) == XML_STATUS_OK;
    XML_ParserFree(parser);
    Report("expat", parsed && text == "fontconfig",
           std::string(XML_ExpatVersion()) + ", &e; = " + text);
}

void CheckFontconfig() {
    const int version = FcGetVersion();
    // Compares the header's version with the linked library's, which needs neither a configuration
    // nor fonts.
    Report("fontconfig", version == FC_VERSION, "version " + std::to_string(version));
}
#endif

} // namespace

int main() {
    CheckZlib();
    CheckSpng();
    CheckPugixml();
    CheckGlm();
    CheckHighway();
    CheckFribidi();
    CheckFreetypeAndHarfbuzz();
    CheckSdl();
#ifdef WEB_DEPS_CHECK_FONTCONFIG
    CheckExpat();
    CheckFontconfig();
#endif
    if (failures) {
        std::printf("web_deps_check: %d of %d libraries failed\n", failures, checks);
        return 1;
    }
    std::printf("web_deps_check: all %d libraries work\n", checks);
    return 0;
}
