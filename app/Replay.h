// Replay: scripted input for demos and end-to-end tests, one event a line:
//   frame N        later events happen in frame N (frames count from 1; never backwards)
//   down X Y       pointer (mouse button 0) goes down at X Y
//   move X Y       pointer moves to X Y
//   up X Y         pointer goes up at X Y
//   key NAME       a key by its SDL name ("1", "M", "Escape"), modifiers as "Ctrl+Z",
//                  "Shift+Tab"; pressed in the frame, released in the next one
//   tap PATH       the interface element (first active one by path or name) pressed
//                  at its centre through the pointer, released in the next frame
//   click PATH     the same element's click event raised (a 3D object with a collider,
//                  such as a piercing marker, is tapped at its projected centre either way)
//   type TEXT      TEXT (the rest of the line, UTF-8) typed, as a keyboard's text input
//   native M [ARG] the native side's message M with the text ARG (the rest of the line)
//                  delivered to the ad and native bridge before the frame's input is read
//   # ...          comment, on its own line or after an event ("down 1 2  # lips");
//                  blank lines are skipped
// X Y are view pixels, origin bottom-left. Events before the first "frame" line happen
// in frame 1.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace glam {

// How a replay's "tap PATH" and "click PATH" lines reach the interface: the element at
// the object path, tapped (the hook presses the pointer at it; the player releases the
// button in the next frame) or clicked (its click event raised). Returns false when
// there is no such element or it does not take the action.
using InterfaceAction = std::function<bool(const std::string& path, bool tap, std::string* why)>;

struct ReplayEvent {
    enum class Kind { Down, Move, Up, Key, Tap, Click, Type, Native };
    Kind kind = Kind::Move;
    int64_t frame = 1;
    int line = 0;
    glm::vec2 position{0};
    int key = 0;
    bool ctrl = false, shift = false;
    std::string path; // tap, click: the object; type: the text; native: the method
    std::string arg;  // native: the message's text
};

struct ReplayScript {
    std::vector<ReplayEvent> events; // in file order
    int64_t lastFrame = 1;           // the highest frame named (at least 1)
    std::string source = "replay";   // the file's name, for messages
};

struct ReplayError {
    std::string source = "replay";
    int line = 0;
    std::string message;      // outside text in it is already escaped
    std::string text() const; // "SOURCE:LINE: message", the source escaped
};

// source names the file in messages ("replay" when it is not a file).
std::optional<ReplayScript> ParseReplay(std::string_view text, ReplayError* error,
                                        std::string_view source = "replay");

// A replay file read whole, with a bound: nothing past limit bytes is ever read, so a
// device or a growing file cannot eat memory. nullopt and *error (one line, the path
// escaped) when it is missing or unreadable (*status 1), or is not a regular file or is
// larger than limit (*status 2).
constexpr size_t kMaxReplayBytes = size_t(16) << 20;
std::optional<std::string> ReadReplayFile(const std::string& path, std::string* error, int* status,
                                          size_t limit = kMaxReplayBytes);

// Plays a script into eng::Input, one frame at a time. Feed(f) belongs in the frame's
// input sampling, with f the frame being started. `action` is read at each tap or click
// (the game installs it while its scene builds, after the player exists); it must
// outlive the player. Null or empty: those lines fail.
class ReplayPlayer {
  public:
    ReplayPlayer(ReplayScript script, const InterfaceAction* action);
    void Feed(int64_t frame);
    bool failed() const { return failed_; }
    const ReplayError& error() const { return error_; }
    int eventsLeft() const { return int(script_.events.size() - next_); } // not played yet
    // Names the first event not played (file and line) once the run has ended early.
    ReplayError Unplayed(int64_t lastFrame) const;

  private:
    ReplayScript script_;
    const InterfaceAction* action_;
    size_t next_ = 0;
    std::vector<int> release_; // keys pressed last frame
    bool tapRelease_ = false;  // a tap pressed the pointer last frame
    bool failed_ = false;
    ReplayError error_;
};

} // namespace glam
