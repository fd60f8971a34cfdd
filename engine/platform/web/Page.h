// The page around the game in a browser build: the frame loop the browser drives, the
// data folder kept in the browser's storage, and sharing a picture.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string>

namespace eng::web {

// Keeps what the game writes under `dataFolder` (mounted from IndexedDB by the page before
// the program starts, web/shell.js) in IndexedDB: every change through eng::Files is
// copied there at once (one copy at a time, a change during one starts another).
void KeepDataFolder(const std::string& dataFolder);

// Hands the frames to the browser: tick once per animation frame (several, while
// period() is 0 and there is time left in the frame: replays run as fast as they can),
// until it returns false; then finish() gives the exit status, the data folder is
// copied out one last time and the page is told (Module.glamDone). Returns at once;
// the program's main() ends but its state lives on with the page.
void RunMainLoop(std::function<bool()> tick, std::function<double()> period,
                 std::function<int()> finish);

// Offers the PNG picture to the device's share sheet (the Web Share API, where the
// browser can share files) or else downloads it as fileName. False if neither is
// possible on this page.
bool SharePicture(std::span<const uint8_t> png, const std::string& fileName,
                  const std::string& title);

} // namespace eng::web
