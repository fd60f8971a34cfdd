// The page around the game (glamface.js): the loading screen, the data folder in the
// browser's storage (IndexedDB), the address's options, sound, sharing, the back button,
// and, for tests, the run's results.
//
// Address options: ?replay=NAME runs replays/NAME.replay and keeps its screenshot and
// interface tree; &timings=1 adds the start-up timings; &post=1 sends the results to the
// server that serves the page (POST /results, see web/serve.py); &frames=N ends the run
// after N frames; &dump=1 keeps the interface tree and the make-up canvases of a run
// without a replay, which ends
// when Module._glam_web_quit() is called. The results are also left in window.glamResult; their times (marks) are
// milliseconds since the page was asked for.
"use strict";
(function () {
  const params = new URLSearchParams(location.search);
  const replay = params.get("replay");
  const lines = [];
  const marks = {};
  const $ = (id) => document.getElementById(id);
  const DATA = "/data";

  function showError(title, text) {
    $("loading").style.display = "none";
    $("error-title").textContent = title;
    $("error-text").textContent = text;
    $("error").style.display = "flex";
  }

  // The data folder: IndexedDB under an in-memory file system, read in before main()
  // and written back after each change the game makes (one copy at a time).
  let syncing = false, again = false, waiters = [];
  function syncData() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, (err) => {
      syncing = false;
      if (err) console.warn("Could not keep the data folder:", err);
      if (again) { again = false; syncData(); return; }
      const w = waiters; waiters = [];
      w.forEach((f) => f());
    });
  }
  const synced = () => new Promise((done) => (syncing ? waiters.push(done) : done()));

  // Sound: one AudioContext, started by the first touch or key (browsers ask for one).
  const audio = {
    context: null, buffers: [null], playing: [],
    ok() { return !!(window.AudioContext || window.webkitAudioContext); },
    ctx() {
      if (!this.context) this.context = new (window.AudioContext || window.webkitAudioContext)();
      return this.context;
    },
    load(bytes) {
      const id = this.buffers.length;
      this.buffers.push(null);
      this.ctx().decodeAudioData(bytes.buffer).then((b) => (this.buffers[id] = b),
        (e) => console.warn("A sound could not be decoded:", e));
      return id;
    },
    play(id) {
      const b = this.buffers[id], c = this.context;
      if (!b || !c || c.state !== "running") return;
      if (this.playing[id]) try { this.playing[id].stop(); } catch (e) {}
      const s = c.createBufferSource();
      s.buffer = b;
      s.connect(c.destination);
      s.start();
      this.playing[id] = s;
    },
  };
  const wake = () => { if (audio.context && audio.context.state !== "running") audio.context.resume(); };
  ["pointerdown", "touchend", "keydown"].forEach((e) => addEventListener(e, wake, true));

  // Sharing a picture: the share sheet where the browser can share files, else a download.
  function share(bytes, name, title) {
    const blob = new Blob([bytes], { type: "image/png" });
    try {
      const file = new File([blob], name, { type: "image/png" });
      if (navigator.canShare && navigator.canShare({ files: [file] })) {
        navigator.share({ files: [file], title }).catch(() => {});
        return true;
      }
    } catch (e) {}
    const a = document.createElement("a");
    a.href = URL.createObjectURL(blob);
    a.download = name;
    document.body.appendChild(a);
    a.click();
    a.remove();
    setTimeout(() => URL.revokeObjectURL(a.href), 30000);
    return true;
  }

  // The browser's back button is the game's back key: one entry of history stays ours.
  if (!replay) {
    history.pushState({ glam: 1 }, "");
    addEventListener("popstate", () => {
      if (Module._glam_web_back) Module._glam_web_back();
      history.pushState({ glam: 1 }, "");
    });
  }

  // Every file under folder with its size: what the page found kept from before.
  let dataAtStart = {};
  function listFiles(folder) {
    const out = {};
    const walk = (dir) => {
      for (const name of FS.readdir(dir)) {
        if (name === "." || name === "..") continue;
        const path = dir + "/" + name, st = FS.stat(path);
        if (FS.isDir(st.mode)) walk(path); else out[path.slice(folder.length + 1)] = st.size;
      }
    };
    try { walk(folder); } catch (e) {}
    return out;
  }

  function readOut(name, binary) {
    try { return FS.readFile("/out/" + name, binary ? {} : { encoding: "utf8" }); } catch (e) { return null; }
  }
  function base64(bytes) {
    let s = "";
    for (let i = 0; i < bytes.length; i += 0x8000) s += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    return btoa(s);
  }

  async function done(status) {
    marks.done = performance.now();
    await synced();
    const shot = readOut("shot.png", true);
    const result = {
      status, replay, marks, log: lines.join("\n"), dataAtStart, dataAtEnd: listFiles(DATA),
      screenshot: shot ? base64(shot) : null,
      ui: readOut("ui.json", false),
      canvases: Object.fromEntries(Object.keys(listFiles("/out/canvases")).map(
        (name) => [name, base64(readOut("canvases/" + name, true))])),
      memory: {
        wasm: HEAP8.length,
        jsHeap: performance.memory ? performance.memory.usedJSHeapSize : null,
      },
      size: { w: $("canvas").width, h: $("canvas").height, ratio: devicePixelRatio },
    };
    window.glamResult = result;
    if (params.get("post")) {
      await fetch("results", { method: "POST", body: JSON.stringify(result),
                               headers: { "Content-Type": "application/json" } });
    }
  }

  // &size=WxH: the canvas at that size in CSS pixels instead of the whole page (tests,
  // pictures of a phone's shape on a desktop).
  const size = /^(\d{2,4})x(\d{2,4})$/.exec(params.get("size") || "");
  if (size) {
    $("canvas").style.width = size[1] + "px";
    $("canvas").style.height = size[2] + "px";
  }

  const args = ["--data-dir", DATA, "--assets", "/assets/"];
  if (params.get("timings")) args.push("--timings");
  if (/^\d+$/.test(params.get("frames") || "")) args.push("--frames", params.get("frames"));
  if (params.get("verbose")) args.push("--verbose");
  if (params.get("dump") && !replay)
    args.push("--dump-ui", "/out/ui.json", "--dump-canvases", "/out/canvases");
  if (replay) {
    if (!/^[A-Za-z0-9_.-]+$/.test(replay)) { showError("Glamface", "No such replay."); return; }
    args.push("--replay", "/replays/" + replay + ".replay", "--screenshot", "/out/shot.png",
              "--dump-ui", "/out/ui.json");
  }

  window.glamMarks = marks;
  window.Module = {
    canvas: $("canvas"),
    print: (t) => { lines.push(t); console.log(t); },
    printErr: (t) => { lines.push(t); console.warn(t); },
    setStatus: (t) => {
      const m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(t || "");
      if (m) $("bar").firstChild.style.width = (100 * m[1] / m[2]) + "%";
      if (t) $("status").textContent = t.replace(/\s*\(.*\)$/, "…");
    },
    preRun: [() => {
      FS.mkdir(DATA);
      FS.mount(IDBFS, {}, DATA);
      FS.mkdir("/out");
      Module.addRunDependency("data");
      FS.syncfs(true, (err) => {
        if (err) console.warn("The data folder could not be read:", err);
        dataAtStart = listFiles(DATA);
        Module.removeRunDependency("data");
      });
      if (replay) {
        Module.addRunDependency("replay");
        fetch("replays/" + replay + ".replay").then((r) => {
          if (!r.ok) throw new Error(r.status + " " + r.statusText);
          return r.arrayBuffer();
        }).then((b) => {
          FS.mkdir("/replays");
          FS.writeFile("/replays/" + replay + ".replay", new Uint8Array(b));
          Module.removeRunDependency("replay");
        }).catch((e) => showError("Glamface", "The replay could not be read: " + e.message));
      }
    }],
    onRuntimeInitialized: () => {
      marks.runtime = performance.now();
      $("status").textContent = "Starting…";
      setTimeout(() => {
        marks.main = performance.now();
        const status = Module.callMain(args);
        // main() returns at once when the browser runs the frames; a failed start is over.
        if (!marks.started) done(status);
      }, 0);
    },
    glamStarted: () => { marks.started = performance.now(); },
    glamFirstFrame: () => { marks.firstTick = performance.now(); $("loading").style.display = "none"; },
    glamDone: done,
    glamSyncData: syncData,
    glamShowError: showError,
    glamShare: share,
    glamAudio: audio,
  };
  addEventListener("error", (e) => lines.push("page error: " + e.message));
})();
