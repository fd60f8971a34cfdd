/*
 * Keeps designs on the device in two forms: numbered saves that the saved list names, and one
 * unlisted working design that follows the look in progress. Both pair a design document from
 * Parser with four canvas PNGs, cloned on the frame thread, encoded on helper threads and written
 * back on the frame thread. Saving and the minute write are routines, each guarded by a busy flag
 * that a local destructor clears. Loading goes the other way: the record goes to the girl through
 * Apply, then the textures to the face and the paint engine through PutCanvases. Change detection
 * rests on the snapshot that Unchanged takes and HasChanges compares against.
 */
#include "src/controller/SaveManager.h"

#include "engine/core/Time.h"

#include "engine/core/Application.h"
#include "engine/core/Async.h"
#include "engine/core/Escape.h"
#include "engine/core/Log.h"
#include "engine/gfx/Screen.h"
#include "engine/io/Files.h"
#include "engine/io/Limits.h"
#include "engine/io/Prefs.h"
#include "engine/io/Resources.h"
#include "engine/ui/Canvas.h"
#include "src/catalogue/Parser.h"
#include "src/character/FaceShader.h"
#include "src/character/Girl.h"
#include "src/core/GlobalVariables.h"
#include "src/core/Parts.h"
#include "src/core/SharedState.h"
#include "src/paint/Farbanje.h"
#include "src/paint/TextureScale.h"

#include <algorithm>
#include <charconv>
#include <future>
#include <vector>

namespace {

// Only the presence of this key is tested, never its value; ReadSavedList sets it once the first
// start has made its folders.
constexpr const char* kFirstStartKey = "isFirstStart";
constexpr const char* kStartSaveAsset = "XML/StartSave";

using Bytes = std::vector<uint8_t>;

// PNG bytes of a copy of tex, made on a helper thread.
std::future<Bytes> EncodeLater(std::shared_ptr<const eng::Texture> tex) {
    // The lambda holds its own shared_ptr, so the texture outlives the caller's. A null texture
    // yields empty bytes, which WriteEncoded later reports as a failure.
    return eng::StartAsync([tex] { return tex ? tex->EncodeToPNG() : Bytes{}; });
}

// Whether the helper thread is done. At the fixed clock (replays, tests) the frame waits for
// it, so what a run does never depends on the machine's speed; in play the frames go on.
bool Ready(const std::future<Bytes>& f) {
    if (eng::Time::fixedStep() > 0) f.wait();
    // A zero timeout polls without blocking. The work has to be running already: a deferred future
    // answers "deferred" to a poll and would never count as ready.
    return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

// Copies of the four canvases handed to helper threads, each with the file it goes to.
using Pending = std::vector<std::pair<std::string, std::future<Bytes>>>;
// The clones are taken here, in the caller's frame, so painting may go on while helper threads
// encode. There is no co_await inside, so the four canvases belong to the same moment. pathOf
// turns a file stem into the target path.
template <class PathOf> Pending EncodeCanvases(FaceShader& face, PathOf pathOf) {
    Pending files;
    for (const parts::Canvas& c : parts::kCanvases) {
        auto tex = face.GetCanvas(c.isRed, c.isGlitter);
        files.emplace_back(
            pathOf(c.fileStem),
            EncodeLater(tex ? std::shared_ptr<const eng::Texture>(tex->Clone()) : nullptr));
    }
    return files;
}

// Writes one encoded file (atomically); false when there was nothing or the write failed.
bool WriteEncoded(std::pair<std::string, std::future<Bytes>>& file) {
    // get() blocks until the encoding is done and empties the future, so a file can be written
    // once only. Routines poll Ready first to keep the frame going; WriteWorkingDesignNow relies
    // on the blocking.
    const Bytes png = file.second.get();
    return !png.empty() && eng::Files::WriteAllBytes(file.first, png);
}

// The working design's files, the document first (a removal stops at a consistent state).
std::array<std::string, 5> WorkingFiles() {
    // One document plus the four canvases fill the five places; the canvases sit at i + 1 because
    // place 0 is taken.
    std::array<std::string, 5> out{SaveManager::WorkingDocumentPath()};
    for (size_t i = 0; i < parts::kCanvases.size(); ++i)
        out[i + 1] = SaveManager::WorkingCanvasPath(parts::kCanvases[i].fileStem);
    return out;
}

// The save numbers of the design documents present, highest first.
std::vector<int> DocumentNumbers() {
    std::vector<int> out;
    const std::string_view prefix = "SakaSave", suffix = ".xml";
    for (const std::string& f :
         eng::Files::ListFiles(GlobalVariables::GetDataPath() + "Save/XML")) {
        std::string_view s = f;
        // The length test comes first so that the two fixed parts cannot overlap and at least one
        // character is left between them: "SakaSave.xml" is 12 long, equal to 8 + 4, and is passed
        // over.
        if (s.size() <= prefix.size() + suffix.size() || !s.starts_with(prefix) ||
            !s.ends_with(suffix))
            continue;
        s = s.substr(prefix.size(), s.size() - prefix.size() - suffix.size());
        int n = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        // Both tests are needed: ec refuses text that is no number or overflows an int, and end
        // refuses trailing characters. "SakaSave12.xml" gives 12, while "SakaSave12a.xml" stops at
        // the "a" and is skipped.
        if (ec == std::errc{} && end == s.data() + s.size()) out.push_back(n);
    }
    // An ascending sort over reverse iterators leaves the vector in descending order.
    std::sort(out.rbegin(), out.rend());
    return out;
}

// The list could not be read on a later start: the damaged file is kept aside and the list
// is made again from the design documents present (newest number first, no dates).
void RebuildSavedList(const std::string& why) {
    const std::string path = Parser::SavedListPath();
    std::string moved;
    if (eng::Files::Exists(path)) {
        std::string err;
        if (eng::Files::Rename(path, path + ".bad", &err))
            moved = ", the damaged file kept as SavedItems.xml.bad";
        else
            eng::Log::Error("Saved list: cannot keep the damaged file aside: " + err);
    }
    auto& list = Shared().listSaveItem;
    // Cleared first, since a read that broke off may have left entries that would then appear
    // twice.
    list.clear();
    for (int n : DocumentNumbers())
        list.push_back(
            std::make_shared<SaveItem>(n, "save_" + std::to_string(n), SaveItem::DefaultDate()));
    Parser::SaveXMLsavedDesign();
    eng::Log::Warning("Saved list: " + why + "; rebuilt from " + std::to_string(list.size()) +
                      " design documents" + moved);
}

// Switches the interface back on however the save routine ends.
struct InterfaceBack {
    // Declared as the first local of SaveRoutine, so its destructor covers each co_return. The
    // flag it points to belongs to the manager, which has to be alive when the routine's frame
    // goes.
    eng::Ref<eng::Canvas> canvas;
    bool* saving;
    ~InterfaceBack() {
        if (eng::Canvas* c = canvas.get()) c->SetEnabled(true);
        *saving = false;
    }
};

} // namespace

std::string SaveManager::CanvasPath(std::string_view stem, int n) {
    return GlobalVariables::GetDataPath() + std::string(stem) + std::to_string(n) + ".png";
}

std::string SaveManager::ThumbnailPath(int n) {
    return GlobalVariables::GetDataPath() + "thumbScreenShoot" + std::to_string(n) + ".png";
}

std::array<std::string, 6> SaveManager::DesignFiles(int n) {
    return {ThumbnailPath(n),
            Parser::DesignPath(n),
            CanvasPath(parts::kCanvases[0].fileStem, n),
            CanvasPath(parts::kCanvases[1].fileStem, n),
            CanvasPath(parts::kCanvases[2].fileStem, n),
            CanvasPath(parts::kCanvases[3].fileStem, n)};
}

// With a 1080 x 1920 screen this gives x 0, y 420, side 1080, leaving 420 rows free below and
// above.
SaveManager::Square SaveManager::CaptureSquare(int screenW, int screenH) {
    return {0, (screenH - screenW) / 2, screenW};
}

void SaveManager::ReadSavedList() {
    // Decides between the two sources: the file on the device on a later start, the packed asset
    // on the first one.
    const bool later = eng::Prefs::HasKey(kFirstStartKey);
    std::optional<std::string> text;
    std::string why;
    if (later) {
        eng::Files::ReadError err;
        text = eng::Files::TryReadAllText(Parser::SavedListPath(), eng::Limits::kTextAsset, &err);
        if (!text) why = "the list cannot be read (" + err.text + ")";
    } else {
        text = eng::Resources::LoadText(kStartSaveAsset);
        if (!text) text = "<saves />"; // an empty list is a valid start
        eng::Files::CreateDirectory(GlobalVariables::GetDataPath() + "Save");
        eng::Files::CreateDirectory(GlobalVariables::GetDataPath() + "Save/XML");
    }
    if (text) {
        eng::Log::Debug("result: " + eng::Escaped(*text));
        std::string error;
        if (!Parser::ReadXMLsavedDesign(*text, &error))
            why = "the list is broken (" + eng::Escaped(error) + ")";
    }
    // A rebuild writes the list itself, so nothing below is needed for a later start.
    if (later && !why.empty()) {
        RebuildSavedList(why);
        return;
    }
    // The key is stored before the list is written. If that write does not succeed, the next start
    // counts as a later one, finds no readable list and rebuilds it.
    if (!later) {
        eng::Prefs::SetInt(kFirstStartKey, 1);
        eng::Prefs::SetInt("SaveIndex", 2);
        eng::Prefs::Save();
        Parser::SaveXMLsavedDesign();
    }
}

void SaveManager::Awake() {
    ReadSavedList();
}

void SaveManager::SaveDesignFunc() {
    if (saving_) {
        eng::Log::Warning("Save: a save is already under way");
        return;
    }
    // Set before the routine starts, so a second call is refused from this moment; InterfaceBack
    // clears it when the routine ends.
    saving_ = true;
    StartRoutine(SaveRoutine());
}

eng::Routine SaveManager::SaveRoutine() {
    InterfaceBack back{interfejsCamera, &saving_};
    Girl* g = girl.get();
    FaceShader* face = faceShader.get();
    int n = 0;
    std::vector<std::string> written;
    // Captures by reference, so it sees n and written as they are when the failure happens; n is
    // still 0 if there was no girl or face. It does not end the routine: each caller has to
    // co_return after it.
    auto fail = [&](const std::string& what) {
        for (const std::string& f : written)
            eng::Files::Delete(f);
        eng::Log::Error("Save " + std::to_string(n) + " failed: " + what +
                        "; its files are removed, the saved list is as it was");
        lastSave_ = 0;
        // Runs while saving_ is still set, because InterfaceBack is destroyed only after the
        // co_return. A save started from inside the callback is therefore refused.
        if (onSaveEnded) onSaveEnded(0);
    };
    if (!g || !g->girlData || !face) {
        fail("no girl or face to save");
        co_return;
    }

    // 1. The number, the document, the canvases (encoded on a helper thread), no interface.
    n = Parser::SetSaveIndex();
    // From here to the cloning of the canvases there must be no co_await: a frame in between could
    // let a stroke or a slider change the look, and document and canvases would no longer match.
    if (!Parser::SaveXMLDesign(*g->girlData)) {
        fail("the design document was not written");
        co_return;
    }
    written.push_back(Parser::DesignPath(n));
    Pending files =
        EncodeCanvases(*face, [n](std::string_view stem) { return CanvasPath(stem, n); });
    // Switched off before the wait, so the frame that ends next is drawn without the interface and
    // the pixels read after it show only the scene.
    if (eng::Canvas* ui = interfejsCamera.get()) ui->SetEnabled(false);
    co_await eng::EndOfFrame{};

    // 2. The centred square of the frame just drawn without the interface.
    const Square sq =
        CaptureSquare(eng::Application::screenWidth(), eng::Application::screenHeight());
    auto shot = eng::ReadScreenPixels(sq.x, sq.y, sq.side, sq.side);
    if (!shot) {
        fail("the screen could not be read");
        co_return;
    }
    auto thumb = std::make_shared<eng::Texture>(sq.side, sq.side, eng::TextureFormat::RGB24);
    thumb->SetPixels32(shot->Pixels());
    thumb->Apply();
    // Frees the full-size capture early, as its pixels are already in thumb; the routine's frame
    // would otherwise hold it for all the remaining frames.
    shot.reset();
    co_await eng::EndOfFrame{};

    // 3. A quarter of the width.
    TextureScale::ThreadedScale(*thumb, sq.side / 4, sq.side / 4, true);
    co_await eng::EndOfFrame{};

    // 4. The thumbnail encoded beside the canvases; every file written, one a frame.
    files.emplace_back(ThumbnailPath(n), EncodeLater(thumb));
    for (auto& file : files) {
        co_await eng::WaitUntil{[&f = file.second] { return Ready(f); }};
        if (!WriteEncoded(file)) {
            fail("cannot write " + eng::Escaped(file.first));
            co_return;
        }
        // Recorded only after a successful write, so fail removes just the files this save has put
        // there.
        written.push_back(file.first);
    }
    eng::Log::Debug("CaptureScreenshot : " + ThumbnailPath(n));
    co_await eng::NextFrame{};

    // 5. Only now the list names the design.
    thumb.reset();
    if (!Parser::AddSaveItemXML()) {
        fail("the saved list was not written");
        co_return;
    }
    eng::Log::Info("Saved design " + std::to_string(n));
    lastSave_ = n;
    if (onSaveEnded) onSaveEnded(n);
}

std::shared_ptr<eng::Texture> SaveManager::GetTextureFormPath(const std::string& path) {
    // A missing file returns quietly, leaving the message to the caller; a file that exists but
    // cannot be read or decoded is logged here.
    if (!eng::Files::Exists(path)) return nullptr;
    eng::Files::ReadError err;
    auto bytes = eng::Files::TryReadAllBytes(path, eng::Limits::kTexture, &err);
    if (!bytes) {
        eng::Log::Error("Design canvas " + eng::Escaped(path) + " cannot be read: " + err.text);
        return nullptr;
    }
    std::string error;
    auto tex = eng::Texture::DecodePNG(*bytes, &error);
    if (!tex) {
        eng::Log::Error("Design canvas " + eng::Escaped(path) + " is broken: " + error);
        return nullptr;
    }
    return tex;
}

// All four entries must be non-null, as they are used unchecked; both callers make sure of it
// beforehand. The suffix only names the textures: stem "RedTex" with design 7 becomes "RedTex7".
void SaveManager::PutCanvases(std::array<std::shared_ptr<eng::Texture>, 4> canvases,
                              const std::string& suffix) {
    FaceShader* face = faceShader.get();
    if (!face) return;
    for (size_t i = 0; i < parts::kCanvases.size(); ++i) {
        const parts::Canvas& c = parts::kCanvases[i];
        auto& tex = canvases[i];
        tex->name = std::string(c.fileStem) + suffix;
        tex->Apply();
        // The manager and the face now share the texture; LoadTextureFace drops this share before
        // it reads the next design.
        loaded[i] = tex;
        face->SetCanvas(c.isRed, c.isGlitter, tex);
    }
    if (Farbanje* f = farbanje.get()) {
        f->LoadTextureFromHead();
        f->SetTextureForEdit(); // else the next stroke paints the old design's pixels back
    }
}

void SaveManager::LoadTextureFace(int n) {
    if (!faceShader.get()) return;
    Farbanje* f = farbanje.get();
    std::array<std::shared_ptr<eng::Texture>, 4> canvases;
    for (size_t i = 0; i < parts::kCanvases.size(); ++i) {
        const parts::Canvas& c = parts::kCanvases[i];
        loaded[i].reset(); // the earlier design's texture goes at once
        const std::string path = CanvasPath(c.fileStem, n);
        auto tex = GetTextureFormPath(path);
        constexpr int kSize = FaceShader::kCanvasSize;
        // A wrong size is treated like a missing file, so what reaches the face is always kSize
        // square. Unlike LoadWorkingDesign, one bad canvas does not refuse the design.
        if (!tex || tex->width() != kSize || tex->height() != kSize) {
            eng::Log::Warning(
                "Design " + std::to_string(n) + ": " + eng::Escaped(path) +
                (tex ? " is not " + std::to_string(kSize) + " x " + std::to_string(kSize)
                     : std::string(" is missing or broken")) +
                "; a blank canvas takes its place");
            const auto& blank =
                f ? (c.isGlitter ? f->teksturaFarbeClearMaskaSljokice : f->teksturaFarbeClear)
                  : nullptr;
            // Cloned because the canvas will be painted on, and the paint engine's own blank must
            // stay blank. Without the engine or its blank a new texture of the right size steps
            // in.
            tex = blank ? blank->Clone() : std::make_shared<eng::Texture>(kSize, kSize);
        }
        canvases[i] = tex;
    }
    PutCanvases(std::move(canvases), std::to_string(n));
}

bool SaveManager::LoadDesign(const SaveItem& save) {
    eng::Log::Debug("// Podesavamo saku na osnovu SaveItem-a");
    eng::Log::Debug("LoadDesign : " + std::to_string(save.indexName));
    const std::string path = Parser::DesignPath(save.indexName);
    eng::Files::ReadError err;
    auto text = eng::Files::TryReadAllText(path, eng::Limits::kTextAsset, &err);
    if (!text) {
        eng::Log::Error("LoadDesign: " + eng::Escaped(path) + " cannot be read: " + err.text);
        return false;
    }
    eng::Log::Debug("result: " + eng::Escaped(*text));
    eng::Log::Debug("path: " + path);
    std::string error;
    auto record = Parser::ReadXMLDesign(*text, &error);
    if (!record) {
        eng::Log::Error("LoadDesign: " + eng::Escaped(path) + " is broken: " + eng::Escaped(error));
        return false;
    }
    // The last check before anything is changed: up to here a false return leaves the girl and the
    // canvases as they were.
    if (!girl.get()) return false;
    Apply(*record, "LoadDesign");
    LoadTextureFace(save.indexName);
    // Set outright, because the document text alone cannot show that the canvases were exchanged.
    changed_ = true; // the loaded design is now the look in progress
    return true;
}

void SaveManager::Apply(GirlData& record, const std::string& what) {
    Girl* g = girl.get();
    if (!g) return;
    // A stamp position outside the three places would stamp both sides: that field is
    // refused, the rest of the design loads.
    if (int& pos = record.paternItem->position; pos < 0 || pos > 2) {
        eng::Log::Warning(what + ": pattern position " + std::to_string(pos) +
                          " is not 0, 1 or 2; the current one is kept");
        pos = g->girlData ? g->girlData->paternItem->position : 0;
    }
    g->SetGirlData(record);
}

// The working design.

std::string SaveManager::WorkingDocumentPath() {
    return GlobalVariables::GetDataPath() + "Save/XML/WorkingDesign.xml";
}

std::string SaveManager::WorkingCanvasPath(std::string_view stem) {
    return GlobalVariables::GetDataPath() + "Working" + std::string(stem) + ".png";
}

// Takes the snapshot HasChanges compares with: flag down, paint counter and document text noted.
// It writes nothing, so a caller whose write then fails has to raise changed_ again to get a
// retry.
void SaveManager::Unchanged() {
    changed_ = false;
    Farbanje* f = farbanje.get();
    farbanjeChanges_ = f ? f->changes() : 0;
    Girl* g = girl.get();
    lastText_ = g && g->girlData ? Parser::DesignText(*g->girlData) : std::string();
    baseline_ = true;
}

bool SaveManager::HasChanges() const {
    // Cheapest test first; the document text is built only when the flag and the paint counter
    // show nothing.
    if (changed_) return true;
    if (Farbanje* f = farbanje.get(); f && f->changes() != farbanjeChanges_) return true;
    Girl* g = girl.get(); // changes that came by no command (a slider, a list) show here
    return g && g->girlData && Parser::DesignText(*g->girlData) != lastText_;
}

void SaveManager::Update() {
    if (!baseline_) Unchanged(); // the first frame: the look the start-up put on show
    // Unscaled time, so slowing or pausing the game's clock does not hold back the minute.
    sinceWorking_ += eng::Time::unscaledDeltaTime();
    if (sinceWorking_ < kWorkingSeconds) return;
    // Reset before the test below: if a write is still running or nothing has changed, the next
    // look comes a full minute later, not in the next frame.
    sinceWorking_ = 0;
    if (!writingWorking_ && HasChanges()) WriteWorkingDesignLater();
}

void SaveManager::OnDestroy() {
    // A write under way is stopped with the scene: what it left half done is written whole.
    if (writingWorking_ || (baseline_ && HasChanges())) WriteWorkingDesignNow();
}

void SaveManager::WriteWorkingDesignLater() {
    if (writingWorking_ || !faceShader.get()) return;
    writingWorking_ = true;
    // The id is kept so that WriteWorkingDesignNow and NewLook can stop the routine before they
    // touch the same files.
    working_ = StartRoutine(WorkingRoutine());
}

eng::Routine SaveManager::WorkingRoutine() {
    struct Done {
        bool* busy;
        ~Done() { *busy = false; }
    } done{&writingWorking_};
    Unchanged(); // what comes after this moment is the next minute's change
    // A copy of its own, matching the canvases cloned just below; lastText_ is overwritten
    // whenever Unchanged runs again.
    const std::string text = lastText_;
    FaceShader* face = faceShader.get();
    if (text.empty() || !face) co_return;
    Pending files = EncodeCanvases(*face, WorkingCanvasPath);
    co_await eng::NextFrame{};
    for (auto& file : files) {
        co_await eng::WaitUntil{[&f = file.second] { return Ready(f); }};
        if (!WriteEncoded(file)) {
            eng::Log::Error("Working design: cannot write " + eng::Escaped(file.first) +
                            "; the last one kept stays");
            // Needed because Unchanged already lowered the flag at the start; otherwise the
            // unwritten look would pass for kept.
            changed_ = true; // tried again a minute later
            co_return;
        }
    }
    // Written last, since LoadWorkingDesign takes the document's presence as the sign that a
    // working design exists.
    if (!eng::Files::WriteAllText(WorkingDocumentPath(), text)) {
        eng::Log::Error("Working design: the document was not written");
        changed_ = true;
        co_return;
    }
    eng::Log::Info("Working design kept");
}

bool SaveManager::WriteWorkingDesignNow() {
    // The routine writes to the same five paths, so it is stopped before this whole write begins;
    // the flag is then cleared here for the next caller.
    if (writingWorking_) StopRoutine(working_);
    writingWorking_ = false;
    Unchanged();
    FaceShader* face = faceShader.get();
    if (lastText_.empty() || !face) return false;
    // All four encodings are started before the first is waited for, so they can overlap; the loop
    // then blocks on them in order.
    Pending files = EncodeCanvases(*face, WorkingCanvasPath);
    for (auto& file : files)
        if (!WriteEncoded(file)) {
            eng::Log::Error("Working design: cannot write " + eng::Escaped(file.first));
            return false;
        }
    if (!eng::Files::WriteAllText(WorkingDocumentPath(), lastText_)) {
        eng::Log::Error("Working design: the document was not written");
        return false;
    }
    eng::Log::Info("Working design kept");
    return true;
}

void SaveManager::RemoveWorkingDesign() {
    for (const std::string& f : WorkingFiles())
        eng::Files::Delete(f);
}

// All or nothing: document and canvases are read and checked in full before Apply, so a damaged
// set leaves the start-up look untouched.
bool SaveManager::LoadWorkingDesign() {
    const std::string doc = WorkingDocumentPath();
    if (!eng::Files::Exists(doc) || !girl.get()) return false;
    std::string why;
    std::shared_ptr<GirlData> record;
    eng::Files::ReadError err;
    if (auto text = eng::Files::TryReadAllText(doc, eng::Limits::kTextAsset, &err); !text) {
        why = "cannot be read (" + err.text + ")";
    } else {
        std::string error;
        record = Parser::ReadXMLDesign(*text, &error);
        if (!record) why = "is broken (" + eng::Escaped(error) + ")";
    }
    std::array<std::shared_ptr<eng::Texture>, 4> canvases;
    constexpr int kSize = FaceShader::kCanvasSize;
    // Stops at the first problem, and does not run at all if the document already failed, so why
    // names the first cause found.
    for (size_t i = 0; i < canvases.size() && why.empty(); ++i) {
        const std::string path = WorkingCanvasPath(parts::kCanvases[i].fileStem);
        canvases[i] = GetTextureFormPath(path);
        if (!canvases[i] || canvases[i]->width() != kSize || canvases[i]->height() != kSize)
            why = "has a canvas missing, broken or not " + std::to_string(kSize) + " x " +
                  std::to_string(kSize) + " (" + eng::Escaped(path) + ")";
    }
    if (!why.empty()) {
        // The whole set is moved, intact files included, so the next start finds no document and
        // does not meet the same damage again.
        for (const std::string& f : WorkingFiles()) {
            std::string e;
            if (eng::Files::Exists(f) && !eng::Files::Rename(f, f + ".bad", &e))
                eng::Log::Error("Working design: cannot set " + eng::Escaped(f) + " aside: " + e);
        }
        eng::Log::Warning("Working design " + why +
                          "; its files are set aside as .bad and the default look starts");
        return false;
    }
    Apply(*record, "Working design");
    PutCanvases(std::move(canvases), "Working");
    // What is on show now equals the files, so nothing is written until the look changes.
    Unchanged();
    eng::Log::Info("Working design put back");
    return true;
}

void SaveManager::NewLook() {
    // Must come before the removal: a routine still running would write the old look's files back
    // afterwards.
    if (writingWorking_) StopRoutine(working_);
    writingWorking_ = false;
    if (Girl* g = girl.get()) g->SetDefultGirl();
    if (Farbanje* f = farbanje.get()) {
        f->ResetTexture(); // all four canvases blank, undo and redo emptied
        f->SetTextureForEdit();
    }
    RemoveWorkingDesign();
    // Makes the default look the new baseline. If the scene ends with no further change, OnDestroy
    // writes nothing and the next start finds no working design.
    Unchanged();
    eng::Log::Info("New look: the default girl on blank canvases");
}
