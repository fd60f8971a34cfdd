/*
 * Turns UTF-8 into characters and a paragraph into glyphs measured in em units. Shape looks in the
 * cache first; on a miss it takes bidi levels from FriBidi, picks a script and a face per
 * character, cuts the text where one of the three changes, and shapes each piece. ShapePart
 * reshapes a slice of an existing run and bypasses the cache. Both go through shapeInto, which
 * overwrites one HarfBuzz buffer, so calls on one shaper must not overlap.
 */
#include "engine/ui/TextShaper.h"

#include "engine/ui/FontImpl.h"

#include <fribidi.h>

#include <cstring>

namespace eng {

std::u32string DecodeUtf8(std::string_view s) {
    std::u32string out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto b = uint8_t(s[i]);
        // The lead byte's top bits give the length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte, or 0xF8 and above, gives 0 and is rejected below.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = uint8_t(s[i + size_t(k)]);
            if ((c >> 6) != 2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are broken too.
        static constexpr char32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            // Skips one byte, not len, so a good character right after a cut sequence survives: E2
            // 82 41 gives U+FFFD, U+FFFD, 'A'.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

struct TextShaper::Buffer {
    hb_buffer_t* buf = hb_buffer_create();
    ~Buffer() { hb_buffer_destroy(buf); }
};

TextShaper::TextShaper(size_t cacheCapacity)
    : capacity_(cacheCapacity), buffer_(std::make_unique<Buffer>()) {}
TextShaper::~TextShaper() = default;

namespace {

bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// Each character's script; neutral ones (spaces, digits, marks) take the script before
// them, or after them at the start.
std::vector<hb_script_t> resolveScripts(const std::u32string& text) {
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> s(text.size());
    for (size_t i = 0; i < text.size(); ++i)
        s[i] = hb_unicode_script(uf, text[i]);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (size_t i = 0; i < s.size(); ++i) {
        if (!isNeutralScript(s[i]))
            last = s[i];
        else if (last != HB_SCRIPT_INVALID)
            s[i] = last;
    }
    // Only neutrals ahead of the first real script are left by now. Walking backwards gives them
    // the script that follows, and text with no real script at all becomes Latin.
    hb_script_t next = HB_SCRIPT_LATIN;
    for (size_t i = s.size(); i-- > 0;) {
        if (!isNeutralScript(s[i]))
            next = s[i];
        else
            s[i] = next;
    }
    return s;
}

} // namespace

void TextShaper::shapeInto(const std::u32string& text, int start, int end, bool rtl,
                           uint32_t script, FontFace& face, std::string_view language,
                           std::vector<ShapedGlyph>& out, std::vector<uint8_t>* unsafe) {
    hb_buffer_t* buf = buffer_->buf;
    hb_buffer_clear_contents(buf);
    // The whole paragraph goes in, with [start, end) as the part to shape: letters at the cut
    // still join as their neighbours require, and clusters come back as paragraph indices.
    hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), int(text.size()),
                        unsigned(start), end - start);
    hb_buffer_set_direction(buf, rtl ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buf, hb_script_t(script));
    if (!language.empty())
        hb_buffer_set_language(buf, hb_language_from_string(language.data(), int(language.size())));
    FontFace::Impl& f = face.impl();
    hb_shape(f.hbFont, buf, nullptr, 0);
    unsigned n = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
    const float em = 1.0f / f.unitsPerEm;
    out.clear();
    out.reserve(n);
    for (unsigned i = 0; i < n; ++i) {
        out.push_back({info[i].codepoint, info[i].cluster, float(pos[i].x_advance) * em,
                       float(pos[i].x_offset) * em, float(pos[i].y_offset) * em});
        // Breaking before this cluster could change the glyphs around it, as inside a joined
        // Arabic word, so a line cut here needs ShapePart.
        if (unsafe && (hb_glyph_info_get_glyph_flags(&info[i]) & HB_GLYPH_FLAG_UNSAFE_TO_BREAK))
            (*unsafe)[info[i].cluster] = 1;
    }
}

std::shared_ptr<const ShapedParagraph> TextShaper::Shape(std::u32string_view paragraph,
                                                         const Font& font,
                                                         std::string_view language,
                                                         bool visualOrder) {
    std::string key = font.key();
    // visualOrder changes the levels, so the same text needs a separate entry for each setting.
    key += visualOrder ? '\x1e' : '\x1f';
    key.append(language);
    key += '\x1f';
    key.append(reinterpret_cast<const char*>(paragraph.data()),
               paragraph.size() * sizeof(char32_t));
    if (auto it = cache_.find(key); it != cache_.end()) {
        ++hits_;
        return it->second;
    }
    ++misses_;

    auto p = std::make_shared<ShapedParagraph>();
    p->text.assign(paragraph);
    const auto n = int(p->text.size());
    p->levels.assign(size_t(n), 0);
    p->bidiTypes.assign(size_t(n), 0);
    p->advance.assign(size_t(n), 0.0f);
    p->safeBreak.assign(size_t(n), 0);
    p->clusterStart.assign(size_t(n), 0);
    if (n > 0) {
        const auto* str = reinterpret_cast<const FriBidiChar*>(p->text.data());
        const size_t count = size_t(n);
        std::vector<FriBidiCharType> types(count);
        std::vector<FriBidiBracketType> brackets(count);
        std::vector<FriBidiLevel> levels(count);
        fribidi_get_bidi_types(str, n, types.data());
        fribidi_get_bracket_types(str, n, types.data(), brackets.data());
        FriBidiParType base = FRIBIDI_PAR_ON;
        // FriBidi returns 0 on failure; the paragraph then gets level 0 throughout, just as with
        // visualOrder.
        if (visualOrder || fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n,
                                                               &base, levels.data()) == 0)
            std::fill(levels.begin(), levels.end(), FriBidiLevel(0)), base = FRIBIDI_PAR_LTR;
        p->rtl = FRIBIDI_IS_RTL(base);
        for (int i = 0; i < n; ++i) {
            p->levels[size_t(i)] = uint8_t(levels[size_t(i)]);
            p->bidiTypes[size_t(i)] = uint32_t(types[size_t(i)]);
        }
    }

    // Face per character: marks and neutral characters stay in the face before them when it
    // has them, so a space inside an Arabic phrase does not split its run.
    const std::vector<hb_script_t> scripts = resolveScripts(p->text);
    hb_unicode_funcs_t* uf = hb_unicode_funcs_get_default();
    std::vector<int> faceOf(size_t(n), 0);
    for (int i = 0; i < n; ++i) {
        const char32_t cp = p->text[size_t(i)];
        const hb_script_t own = hb_unicode_script(uf, cp);
        int f = -1;
        // In "a b" the space reuses the face of 'a', even when an earlier face in the chain has a
        // space too.
        if (i > 0 && isNeutralScript(own) &&
            font.faces()[size_t(faceOf[size_t(i - 1)])]->HasGlyph(cp))
            f = faceOf[size_t(i - 1)];
        if (f < 0) f = font.FaceFor(cp);
        if (f < 0) {
            ++p->missing;
            // The character is counted as missing but still joins the face before it, or face 0 at
            // the start, so faceOf never holds -1.
            f = i > 0 ? faceOf[size_t(i - 1)] : 0;
        }
        faceOf[size_t(i)] = f;
    }

    std::vector<uint8_t> unsafe(size_t(n), 0);
    for (int i = 0; i < n && !font.empty();) {
        int j = i + 1;
        // A run ends at the first character whose level, script or face differs, because one
        // HarfBuzz call takes a single direction, script and font.
        while (j < n && p->levels[size_t(j)] == p->levels[size_t(i)] &&
               scripts[size_t(j)] == scripts[size_t(i)] && faceOf[size_t(j)] == faceOf[size_t(i)])
            ++j;
        ShapedRun run;
        run.start = i;
        run.end = j;
        run.face = faceOf[size_t(i)];
        run.level = p->levels[size_t(i)];
        run.script = uint32_t(scripts[size_t(i)]);
        shapeInto(p->text, i, j, run.rtl(), run.script, *font.faces()[size_t(run.face)], language,
                  run.glyphs, &unsafe);
        for (const ShapedGlyph& g : run.glyphs) {
            // Added, not assigned: a base and its mark can be two glyphs of one cluster, and both
            // advances belong on its first character. The cluster's other characters keep 0.
            p->advance[g.cluster] += g.advance;
            p->clusterStart[g.cluster] = 1;
        }
        p->clusterStart[size_t(i)] = 1;
        p->runs.push_back(std::move(run));
        i = j;
    }
    for (int i = 0; i < n; ++i)
        p->safeBreak[size_t(i)] = p->clusterStart[size_t(i)] && !unsafe[size_t(i)];

    // Clearing drops only the cache's own references; a caller still holding a paragraph keeps it
    // alive.
    if (cache_.size() >= capacity_) cache_.clear(); // bounded: a full cache starts over
    cache_.emplace(std::move(key), p);
    return p;
}

std::vector<ShapedGlyph> TextShaper::ShapePart(const ShapedParagraph& p, const ShapedRun& run,
                                               int start, int end, const Font& font,
                                               std::string_view language) {
    std::vector<ShapedGlyph> out;
    // The face is stored as an index, so font must be the chain the run was shaped with; a shorter
    // chain that lacks the index gives no glyphs.
    if (start >= end || size_t(run.face) >= font.faces().size()) return out;
    shapeInto(p.text, start, end, run.rtl(), run.script, *font.faces()[size_t(run.face)], language,
              out, nullptr);
    return out;
}

} // namespace eng
