/*
 * Loads scripted input, parses it into events and plays them into the engine's input state.
 * ReadReplayFile yields bounded text, ParseReplay turns it into events whose frame numbers never
 * fall, and ReplayPlayer walks them with a single cursor. Feed relies on that order, since it
 * stops at the first event that lies in a later frame. What a key or tap line presses in one Feed
 * is released at the start of the next, so Feed has to be called for every frame, in rising order.
 * An error ends the parse or the playing at the event that caused it.
 */
#include "app/Replay.h"

#include "src/services/QuorlaneCMS.h"

#include "engine/core/Escape.h"
#include "engine/core/Input.h"
#include "engine/io/Numbers.h"
#include "engine/platform/System.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace glam {
namespace {

constexpr int64_t kMaxFrame = 10'000'000; // about 46 hours at 60 Hz

// The result is a view into the same characters, empty if s is all white space. The casts are
// needed because isspace is undefined for negative values, which UTF-8 bytes can be as plain char.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The words are views into s and live only as long as its characters do.
std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> out;
    size_t i = 0;
    while (i < s.size()) {
        while (i < s.size() && std::isspace(static_cast<unsigned char>(s[i])))
            ++i;
        size_t j = i;
        while (j < s.size() && !std::isspace(static_cast<unsigned char>(s[j])))
            ++j;
        // White space at the end of s leaves j equal to i, which must not add an empty word.
        if (j > i) out.push_back(s.substr(i, j - i));
        i = j;
    }
    return out;
}

bool Number(std::string_view w, float& out) {
    // A sign of its own or white space is no number here, though ParseFloat would read it.
    if (w.empty() || w.front() == '+' || w.find_first_of(" \t\r\n") != w.npos) return false;
    const std::optional<float> v = eng::Num::ParseFloat(w);
    // With infinities and NaN refused, a parsed position is always finite.
    if (!v || !std::isfinite(*v)) return false;
    out = *v;
    return true;
}

// A '#' that starts a word begins a comment; one inside a word (an object path) does not.
std::string_view WithoutComment(std::string_view s) {
    // In "tap Root/Item#2 # note" the first '#' follows a letter and stays; the second follows a
    // space and cuts the line there.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(s[i - 1]))))
            return s.substr(0, i);
    return s;
}

// A word from the file in a message: escaped, and cut after kMaxQuoted characters (a
// 16 MiB line was echoed whole).
constexpr size_t kMaxQuoted = 80;

// Counts characters, not bytes, so the cut never splits a UTF-8 sequence. A word of 81 letters
// shows 80 and an ellipsis; one of 80 is shown whole.
std::string Quoted(std::string_view s) {
    size_t end = 0, chars = 0;
    while (end < s.size() && chars < kMaxQuoted) {
        ++end; // to the next character's first byte (not a UTF-8 continuation byte)
        while (end < s.size() && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80)
            ++end;
        ++chars;
    }
    std::string out(1, '\'');
    // Escaping comes after the cut, so no escape sequence is chopped; the quoted text may
    // therefore be longer than kMaxQuoted.
    out += eng::Escaped(s.substr(0, end));
    if (end < s.size()) out += "\u2026";
    out += '\'';
    return out;
}

// Only a is lowered, so b must be passed in lower case. The sizes are compared first because
// std::equal would otherwise read past the end of a shorter b.
bool Lower(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == y;
           });
}

} // namespace

std::string ReplayError::text() const {
    return eng::Escaped(source) + ":" + std::to_string(line) + ": " + message;
}

// *status and *error are written on failure only; after a success they hold whatever the caller
// put there.
std::optional<std::string> ReadReplayFile(const std::string& path, std::string* error, int* status,
                                          size_t limit) {
    std::string dummy;
    int dummyStatus = 0;
    if (!error) error = &dummy;
    if (!status) status = &dummyStatus;
    auto fail = [&](int code, const std::string& why) {
        *status = code;
        *error = "cannot read replay file " + eng::Escaped(path) + ": " + why;
        return std::nullopt;
    };
    // O_NONBLOCK: opening a fifo must not wait for a writer before it can be refused.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return fail(1, std::strerror(errno));
    // Closes the descriptor on every return below. It is set up after the test of fd, so a failed
    // open closes nothing.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat st {};
    if (::fstat(fd, &st) != 0) return fail(1, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return fail(2, "not a regular file");
    // The default limit of 16777216 is a multiple of 1 << 20 and reads "16 MiB"; a limit of 1000
    // reads "1000 bytes".
    const std::string tooLarge =
        "larger than " + (limit % (1 << 20) == 0 ? std::to_string(limit >> 20) + " MiB"
                                                 : std::to_string(limit) + " bytes");
    // The sign is tested before the cast, which would turn a negative size into a huge one. A file
    // of exactly limit bytes is accepted.
    if (st.st_size < 0 || uint64_t(st.st_size) > limit) return fail(2, tooLarge);
    // Read in pieces against the limit, not by the size fstat gave: the file may grow.
    std::string text;
    text.reserve(size_t(st.st_size));
    char buf[1 << 16];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        // A signal interrupted the read before it gave any data, so it is simply repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return fail(1, std::strerror(errno));
        if (n == 0) break;
        // Tested before the append, so text never grows beyond limit.
        if (text.size() + size_t(n) > limit) return fail(2, tooLarge);
        text.append(buf, size_t(n));
    }
    return text;
}

// The first bad line ends the parse with nullopt, and no partial script is returned. Events hold
// copies of their strings, so text need not outlive the call.
std::optional<ReplayScript> ParseReplay(std::string_view text, ReplayError* error,
                                        std::string_view source) {
    ReplayError dummy;
    if (!error) error = &dummy;
    ReplayScript script;
    script.source = std::string(source);
    int64_t frame = 1;
    int lineNo = 0;
    auto fail = [&](std::string message) {
        *error = {std::string(source), lineNo, std::move(message)};
        return std::nullopt;
    };
    // A byte-order mark some editors write first is not part of the first event.
    size_t pos = text.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    // pos may equal the size: an empty text, or one ending in a newline, gives a last empty line.
    // The loop is left by the breaks, once a line reaches the end of the text.
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        // The comment goes before the trim, so "down 1 2  # lips" becomes "down 1 2". The trim
        // also drops the carriage return of a CRLF line ending.
        std::string_view line = Trim(WithoutComment(text.substr(pos, end - pos)));
        pos = end + 1;
        ++lineNo;
        if (line.empty()) {
            if (end == text.size()) break;
            continue;
        }
        auto words = Words(line);
        // The line is trimmed and not empty, so there is at least one word.
        const std::string_view cmd = words[0];
        ReplayEvent ev;
        ev.line = lineNo;
        ev.frame = frame;
        if (cmd == "frame") {
            if (words.size() != 2) return fail("frame needs one number");
            int64_t n = 0;
            auto [e, ec] = std::from_chars(words[1].data(), words[1].data() + words[1].size(), n);
            if (ec != std::errc() || e != words[1].data() + words[1].size() || n < 1 ||
                n > kMaxFrame)
                return fail("bad frame number " + Quoted(words[1]));
            // Equal is allowed: naming the current frame again changes nothing.
            if (n < frame)
                return fail("frame " + std::to_string(n) + " is before frame " +
                            std::to_string(frame) + ", frames never go back");
            frame = n;
            // Raised even if no event follows, so a closing "frame 300" makes lastFrame 300.
            script.lastFrame = std::max(script.lastFrame, n);
        } else if (cmd == "down" || cmd == "move" || cmd == "up") {
            if (words.size() != 3) return fail(std::string(cmd) + " needs X and Y");
            if (!Number(words[1], ev.position.x) || !Number(words[2], ev.position.y))
                return fail("bad coordinates " +
                            Quoted(std::string(words[1]) + " " + std::string(words[2])));
            ev.kind = cmd == "down" ? ReplayEvent::Kind::Down
                      : cmd == "up" ? ReplayEvent::Kind::Up
                                    : ReplayEvent::Kind::Move;
            script.events.push_back(ev);
        } else if (cmd == "key") {
            if (words.size() != 2) return fail("key needs one key name");
            std::string_view name = words[1];
            // Modifiers first: "Ctrl+Shift+Z"; a lone "+" is the plus key.
            while (true) {
                const size_t plus = name.find('+');
                // "Ctrl++" loses "Ctrl+" on the first pass and then stops at plus == 0, leaving
                // the plus key. "Ctrl+" has nothing after its plus, so it goes whole to the key
                // lookup.
                if (plus == std::string_view::npos || plus == 0 || plus + 1 >= name.size()) break;
                const std::string_view mod = name.substr(0, plus);
                if (Lower(mod, "ctrl") || Lower(mod, "control"))
                    ev.ctrl = true;
                else if (Lower(mod, "shift"))
                    ev.shift = true;
                else
                    return fail("unknown modifier " + Quoted(mod));
                name.remove_prefix(plus + 1);
            }
            ev.key = eng::KeyFromName(name);
            if (ev.key == 0) return fail("unknown key " + Quoted(name));
            ev.kind = ReplayEvent::Kind::Key;
            script.events.push_back(ev);
        } else if (cmd == "tap" || cmd == "click") {
            // Taken from the line and not from words, so a path may contain spaces.
            const std::string_view path = Trim(line.substr(cmd.size()));
            if (path.empty()) return fail(std::string(cmd) + " needs an object path");
            ev.kind = cmd == "tap" ? ReplayEvent::Kind::Tap : ReplayEvent::Kind::Click;
            ev.path = std::string(path);
            script.events.push_back(ev);
        } else if (cmd == "type") {
            // The text as written, one space after the word; a comment ends it as elsewhere.
            const std::string_view typed = line.size() > 5 ? line.substr(5) : std::string_view();
            // Exactly one character after the word is skipped, so a second space belongs to the
            // text: "type  hi" types " hi". Spaces at the end are already gone with the trim.
            if (typed.empty()) return fail("type needs a text");
            ev.kind = ReplayEvent::Kind::Type;
            ev.path = std::string(typed);
            script.events.push_back(ev);
        } else if (cmd == "native") {
            if (words.size() < 2) return fail("native needs a message name");
            ev.kind = ReplayEvent::Kind::Native;
            ev.path = std::string(words[1]);
            // rest begins with the message name, so cutting that many characters leaves the
            // argument with its inner spacing: "native M a  b" gives "a  b". With no argument, arg
            // is empty.
            const std::string_view rest = Trim(line.substr(cmd.size()));
            ev.arg = std::string(Trim(rest.substr(words[1].size())));
            script.events.push_back(ev);
        } else {
            return fail("unknown event " + Quoted(cmd));
        }
        if (end == text.size()) break;
    }
    return script;
}

ReplayPlayer::ReplayPlayer(ReplayScript script, const InterfaceAction* action)
    : script_(std::move(script)), action_(action) {}

// The line is 0 when every event has been played.
ReplayError ReplayPlayer::Unplayed(int64_t lastFrame) const {
    const int line = next_ < script_.events.size() ? script_.events[next_].line : 0;
    return {script_.source, line,
            std::to_string(eventsLeft()) + (eventsLeft() == 1 ? " event" : " events") +
                " from here on not played: the run ended at frame " + std::to_string(lastFrame)};
}

void ReplayPlayer::Feed(int64_t frame) {
    using eng::Input::PressKey;
    using eng::Input::ReleaseKey;
    eng::Input::BeginFrame();
    // Releases come before this frame's events, so a key named in two frames running goes up and
    // then down again instead of staying held.
    for (int k : release_)
        ReleaseKey(k);
    if (!release_.empty()) eng::Input::SetModifiers(false, false);
    release_.clear();
    if (tapRelease_) eng::Input::ReleaseButton(0);
    tapRelease_ = false;
    // Placed after the releases, so a script that fails still lets go of what it pressed in the
    // frame before.
    if (failed_) return;
    // Less-or-equal, so events of a frame for which Feed was not called are played late instead of
    // blocking the cursor. next_ moves on before the event is played, so eventsLeft() no longer
    // counts one that fails.
    while (next_ < script_.events.size() && script_.events[next_].frame <= frame) {
        const ReplayEvent& ev = script_.events[next_++];
        switch (ev.kind) {
        case ReplayEvent::Kind::Down:
            eng::Input::SetPointer(ev.position);
            eng::Input::PressButton(0);
            break;
        case ReplayEvent::Kind::Move:
            eng::Input::SetPointer(ev.position);
            break;
        case ReplayEvent::Kind::Up:
            eng::Input::SetPointer(ev.position);
            eng::Input::ReleaseButton(0);
            break;
        case ReplayEvent::Kind::Key:
            eng::Input::SetModifiers(ev.ctrl, ev.shift);
            // The modifier keys themselves are held too, for code that asks for them.
            for (auto [on, name] : {std::pair{ev.ctrl, "Left Ctrl"}, {ev.shift, "Left Shift"}})
                if (on) {
                    PressKey(eng::KeyFromName(name));
                    release_.push_back(eng::KeyFromName(name));
                }
            // "Ctrl+Z" in frame 5 presses Left Ctrl and then Z; the Feed for frame 6 releases both
            // and clears the modifiers.
            PressKey(ev.key);
            release_.push_back(ev.key);
            break;
        case ReplayEvent::Kind::Type:
            eng::Input::AddTypedText(ev.path);
            break;
        case ReplayEvent::Kind::Native: {
            // Looked up for each message, and null if there is no bridge. A failure returns at
            // once, so later events of the same frame are not played.
            QuorlaneCMS* bridge = QuorlaneCMS::Instance();
            if (!bridge || !bridge->OnNativeMessage(ev.path, ev.arg)) {
                failed_ = true;
                error_ = {script_.source, ev.line,
                          bridge ? "the native bridge has no message " + Quoted(ev.path)
                                 : std::string("native needs the ad and native bridge, which "
                                               "this scene lacks")};
                return;
            }
            break;
        }
        case ReplayEvent::Kind::Tap:
        case ReplayEvent::Kind::Click: {
            const bool tap = ev.kind == ReplayEvent::Kind::Tap;
            const char* what = tap ? "tap" : "click";
            // Both the pointer and the function behind it are tested, as the function may still be
            // empty when the player is built.
            if (!action_ || !*action_) {
                failed_ = true;
                error_ = {script_.source, ev.line,
                          std::string(what) + " needs the interface, which this build lacks"};
                return;
            }
            // Read before the action runs, to tell whether the action itself pressed the button.
            // If a "down" in frame 3 still holds it when a click comes in frame 5, tapRelease_
            // stays false and the script's own "up" ends the hold. A tap always sets tapRelease_.
            const bool heldBefore = eng::Input::RawMouseButton(0);
            std::string why;
            // An empty why is reported as no element at that path; otherwise why gives the reason
            // the element did not take the action.
            if (!(*action_)(ev.path, tap, &why)) {
                failed_ = true;
                error_ = {script_.source, ev.line,
                          why.empty()
                              ? std::string("no interface element to ") + what + " at " +
                                    Quoted(ev.path)
                              : std::string("cannot ") + what + " " + Quoted(ev.path) + ": " + why};
                return;
            }
            // A click on a 3D object presses the pointer too (see ActOnInterface).
            if (tap || (!heldBefore && eng::Input::RawMouseButton(0))) tapRelease_ = true;
            break;
        }
        }
    }
}

} // namespace glam
