// NativeHost: the phone's host activity as the game reaches it. Outgoing, a method of the
// activity called by name with text arguments (the result is never read); incoming, the
// messages the native side sends to a named scene object, which the bridge takes between
// frames on the main thread (QuorlaneCMS drains them before the frame's input is read).
//
//   DesktopHost    a desktop build has no host activity: every call fails, no message comes
//   RecordingHost  tests and replays: records each call, delivers the messages posted to it
// The host in force lives in the services state (Services()); a desktop one until set.
#pragma once
#include <memory>
#include <string>
#include <vector>

namespace glam {

struct NativeCall {
    std::string method;
    std::vector<std::string> args;
    friend bool operator==(const NativeCall&, const NativeCall&) = default;
};

struct NativeMessage {
    std::string method; // the bridge's operation it is for ("onCMSReady")
    std::string arg;    // one text; several fields separated by "#"
};

class NativeHost {
  public:
    virtual ~NativeHost() = default;
    // False when the host activity cannot be reached or the call failed.
    virtual bool Call(const std::string& method, const std::vector<std::string>& args) = 0;
    // The messages sent since the last call, in order of arrival.
    virtual std::vector<NativeMessage> TakeMessages() { return {}; }
};

class DesktopHost : public NativeHost {
  public:
    bool Call(const std::string&, const std::vector<std::string>&) override { return false; }
};

class RecordingHost : public NativeHost {
  public:
    bool reachable = true; // false: every call fails, as on a desktop
    std::vector<NativeCall> calls;

    bool Call(const std::string& method, const std::vector<std::string>& args) override {
        calls.push_back({method, args});
        return reachable;
    }
    void Post(std::string method, std::string arg = "") {
        pending_.push_back({std::move(method), std::move(arg)});
    }
    std::vector<NativeMessage> TakeMessages() override {
        std::vector<NativeMessage> out;
        out.swap(pending_);
        return out;
    }

  private:
    std::vector<NativeMessage> pending_;
};

// The host in force (a DesktopHost until SetNativeHost).
NativeHost& CurrentNativeHost();
void SetNativeHost(std::shared_ptr<NativeHost> host); // null: the desktop one again

} // namespace glam
