/*
 * Opens font files and gives the same bytes to FreeType, which draws glyphs, and HarfBuzz, which
 * supplies metrics and character lookup. FontLibrary resolves a family to a path with
 * FindFontFile, LoadFace reuses or loads the face, and MakeFont strings faces into a fallback
 * chain. FontFace::Load reports failure as text, and LoadFace logs it. Each face's Impl owns the
 * file bytes and shares the FreeType state, so a face can outlive the library that loaded it.
 */
#include "engine/ui/Font.h"

#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/ui/FontImpl.h"
#include "engine/ui/FontLookup.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace eng {

namespace {

// Starts at 1, so a loaded face does not share the default id_ of 0.
std::atomic<uint32_t> g_nextFaceId{1};

// Maps (or else reads) a whole regular file of at most `limit` bytes into impl; false with
// *error set otherwise.
bool readFontFile(const std::string& path, size_t limit, FontFace::Impl& impl, std::string& error) {
    std::vector<uint8_t>& out = impl.bytes;
    const std::string name = Escaped(path);
    // O_NONBLOCK keeps open from hanging on a FIFO that has no writer; the fstat check below then
    // rejects it.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = "Font: cannot read " + name + ": " + std::strerror(errno);
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = "Font: " + name + " is not a regular file";
        return false;
    }
    if (size_t(st.st_size) > limit) {
        ::close(fd);
        error = "Font: " + name + " is larger than " + std::to_string(limit >> 20) + " MiB";
        return false;
    }
    // mmap refuses a length of zero, so an empty file takes the read path, returns true with no
    // bytes and is left for FreeType to reject.
    if (st.st_size > 0) {
        void* m = ::mmap(nullptr, size_t(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (m != MAP_FAILED) {
            ::close(fd);
            // The mapping stays valid after the descriptor is closed; ~Impl unmaps it, using size
            // as the length.
            impl.mapped = m;
            impl.size = size_t(st.st_size);
            return true;
        }
    }
    out.resize(size_t(st.st_size));
    size_t got = 0;
    // read may return less than asked or be interrupted by a signal. If the file shrank meanwhile,
    // read returns 0 and the size check below reports it.
    while (got < out.size()) {
        ssize_t n = ::read(fd, out.data() + got, out.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        got += size_t(n);
    }
    ::close(fd);
    if (got != out.size()) {
        error = "Font: " + name + " could not be read whole";
        return false;
    }
    impl.size = out.size();
    return true;
}

} // namespace

FontLibraryState::FontLibraryState() {
    if (FT_Init_FreeType(&ft) != 0) {
        ft = nullptr;
        Log::Error("Font: FreeType could not start");
    }
}

FontLibraryState::~FontLibraryState() {
    if (ft) FT_Done_FreeType(ft);
}

// The order matters: the HarfBuzz and FreeType objects read the file bytes in place, so they go
// before the mapping. The lib member is released after this body, so FreeType itself is still
// running for FT_Done_Face.
FontFace::Impl::~Impl() {
    if (hbFont) hb_font_destroy(hbFont);
    if (hbFace) hb_face_destroy(hbFace);
    if (ft) FT_Done_Face(ft);
    if (mapped) ::munmap(mapped, size);
}

FontFace::~FontFace() = default;

std::shared_ptr<FontFace> FontFace::Load(std::shared_ptr<FontLibraryState> lib,
                                         const std::string& path, int index, std::string* error) {
    std::string err;
    auto fail = [&](std::string text) {
        if (error) *error = std::move(text);
        return std::shared_ptr<FontFace>();
    };
    if (!lib || !lib->ft) return fail("Font: FreeType is not available for " + Escaped(path));
    // From here on, any early return frees whatever has been opened so far through ~Impl.
    auto impl = std::make_unique<Impl>();
    impl->lib = lib;
    if (!readFontFile(path, kMaxFontFileBytes, *impl, err)) return fail(err);
    // FreeType takes a negative index as a query about the file rather than a face to open, so it
    // is refused first.
    if (index < 0 ||
        FT_New_Memory_Face(lib->ft, impl->data(), FT_Long(impl->size), index, &impl->ft) != 0) {
        impl->ft = nullptr;
        return fail("Font: " + Escaped(path) + " is not a font file that can be read");
    }
    if (!FT_IS_SCALABLE(impl->ft) || impl->ft->units_per_EM == 0)
        return fail("Font: " + Escaped(path) + " has no scalable outlines");

    // The blob only borrows the bytes: read-only mode and no destroy callback leave them owned by
    // impl.
    hb_blob_t* blob =
        hb_blob_create(reinterpret_cast<const char*>(impl->data()), unsigned(impl->size),
                       HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    impl->hbFace = hb_face_create(blob, unsigned(index));
    // hb_face_create took its own reference, so ours can go.
    hb_blob_destroy(blob);
    impl->hbFont = hb_font_create(impl->hbFace);
    impl->unitsPerEm = float(hb_face_get_upem(impl->hbFace));
    // With the scale at units per em, HarfBuzz answers in font units: an ascender of 800 in a
    // 1000-unit font becomes 0.8 em below.
    hb_font_set_scale(impl->hbFont, int(impl->unitsPerEm), int(impl->unitsPerEm));

    std::shared_ptr<FontFace> face(new FontFace());
    face->id_ = g_nextFaceId++;
    face->path_ = path;
    face->family_ = impl->ft->family_name ? impl->ft->family_name : "";
    hb_font_extents_t ext{};
    // Without usable extents the face keeps the FontMetrics defaults.
    if (hb_font_get_h_extents(impl->hbFont, &ext) && ext.ascender > ext.descender) {
        face->metrics_.ascender = float(ext.ascender) / impl->unitsPerEm;
        face->metrics_.descender = float(ext.descender) / impl->unitsPerEm;
        face->metrics_.lineGap = float(ext.line_gap) / impl->unitsPerEm;
    }
    face->impl_ = std::move(impl);
    return face;
}

bool FontFace::HasGlyph(char32_t cp) const {
    hb_codepoint_t g = 0;
    // Glyph 0 is the font's "missing glyph" box, so it counts as not having the character.
    return hb_font_get_nominal_glyph(impl_->hbFont, cp, &g) && g != 0;
}

bool FontFace::RenderGlyph(uint32_t glyphId, int pixelSize, GlyphBitmap& out) {
    out = GlyphBitmap{};
    if (pixelSize < 1 || pixelSize > kMaxPixelSize) return false;
    Impl& m = *impl_;
    // The size is state of the FreeType face, so it is set only when it differs from the last one;
    // code that sets it elsewhere must update ftPixelSize too.
    if (m.ftPixelSize != pixelSize) {
        if (FT_Set_Pixel_Sizes(m.ft, 0, FT_UInt(pixelSize)) != 0) return false;
        m.ftPixelSize = pixelSize;
    }
    // Light hinting snaps only vertically, so the unhinted advances HarfBuzz gives still
    // match the drawn glyphs.
    if (FT_Load_Glyph(m.ft, glyphId, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
    FT_GlyphSlot slot = m.ft->glyph;
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
    const FT_Bitmap& bm = slot->bitmap;
    // A glyph without pixels, such as a space, passes and returns true with empty coverage.
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY && bm.width > 0) return false;
    out.width = int(bm.width);
    out.height = int(bm.rows);
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.coverage.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows can be padded, so each is copied alone: with width 3 and pitch 4, the third row is
        // read from byte 8 and written at byte 6.
        const unsigned char* row = bm.buffer + ptrdiff_t(y) * bm.pitch;
        std::memcpy(out.coverage.data() + size_t(y) * size_t(out.width), row, size_t(out.width));
    }
    return true;
}

Font::Font(std::vector<std::shared_ptr<FontFace>> faces) {
    for (auto& f : faces) {
        if (!f) continue;
        // The comma keeps chains apart: faces 1 and 23 give "1,23,", faces 12 and 3 give "12,3,".
        key_ += std::to_string(f->id()) + ",";
        faces_.push_back(std::move(f));
    }
}

int Font::FaceFor(char32_t cp) const {
    for (size_t i = 0; i < faces_.size(); ++i)
        if (faces_[i]->HasGlyph(cp)) return int(i);
    return -1;
}

FontLibrary::FontLibrary() : state_(std::make_shared<FontLibraryState>()) {}
FontLibrary::~FontLibrary() = default;

std::shared_ptr<FontFace> FontLibrary::LoadFace(const std::string& path, int index) {
    // Paths are compared as text, so two spellings of one file load twice. Failures are not
    // remembered: a later call tries the file again.
    for (const Loaded& l : loaded_)
        if (l.path == path && l.index == index) return l.face;
    std::string error;
    auto face = FontFace::Load(state_, path, index, &error);
    if (!face) {
        Log::Error(error);
        return nullptr;
    }
    loaded_.push_back({path, index, face});
    return face;
}

std::shared_ptr<FontFace> FontLibrary::FindFace(std::string_view family, std::string_view style) {
    std::string file;
    int index = 0;
    if (!FindFontFile(std::string(family), std::string(style), file, index)) {
        Log::Error("Font: no installed font of the family " + Escaped(family) + " (" +
                   Escaped(style) + ")");
        return nullptr;
    }
    return LoadFace(file, index);
}

const std::vector<std::string>& FontLibrary::DefaultFamilies() {
    // Noto Sans reads well small and covers Latin, Cyrillic and Greek; its Arabic sibling
    // must come before DejaVu Sans, whose own Arabic glyphs are plainer; Noto Sans CJK
    // draws Chinese, Japanese and Korean (its Japanese face: one of them has to come first).
    static const std::vector<std::string> families{"Noto Sans", "Noto Sans Arabic", "DejaVu Sans",
                                                   "Noto Sans CJK JP"};
    return families;
}

Font FontLibrary::MakeFont(const std::vector<std::string>& families, std::string_view style) {
    std::vector<std::shared_ptr<FontFace>> faces;
    for (const std::string& fam : families) {
        std::string file;
        int index = 0;
        std::shared_ptr<FontFace> face;
        if (FindFontFile(fam, std::string(style), file, index))
            face = LoadFace(file, index);
        else
            Log::Warning("Font: family " + Escaped(fam) + " is not installed; left out");
        // The order of families becomes the fallback order; if none loads, the Font is empty.
        if (face) faces.push_back(face);
    }
    return Font(std::move(faces));
}

Font FontLibrary::DefaultFont(std::string_view style) {
    return MakeFont(DefaultFamilies(), style);
}

} // namespace eng
