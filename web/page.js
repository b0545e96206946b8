// The page around the game (emcc --pre-js): data.dat downloaded with a
// progress bar, the save folder kept in the browser's IndexedDB, links in
// new tabs, full screen, and every failure said in words on the page.
var Module = typeof Module != "undefined" ? Module : {};
(function () {
  "use strict";
  var $ = function (id) { return document.getElementById(id); };
  var cover = $("cover"), fill = $("fill"), say = $("say"), retry = $("retry"), note = $("note");
  var home = "/hiryo";  // the game's HIRYO_HOME: save/ and the rest under it
  var kept = false;     // the save folder is in IndexedDB
  var holds = true;     // no other tab of this site holds the saves

  function show(text, canRetry) {
    cover.hidden = false;
    say.textContent = text;
    retry.hidden = !canRetry;
  }
  function tell(text) { note.textContent = text; }
  function log(text) { console.error("hiryo: " + text); }

  // ?arg=--shot&arg=title&arg=/shot.png gives the program its arguments,
  // ?env=HIRYO_SEED=3 its HIRYO_ settings (as on the command line).
  var query = new URLSearchParams(location.search);
  Module.arguments = query.getAll("arg");
  var settings = query.getAll("env").filter(function (e) { return /^HIRYO_[A-Z_]+=/.test(e); });
  Module.canvas = $("canvas");
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.error(text); };
  Module.onAbort = function (what) {
    log("stopped: " + what);
    show("エラーが起きたため、ゲームを続けられません。\nページを読み込み直してください。（" + what + "）", false);
  };
  Module.setStatus = function () {};
  // ?hold=N: no frame from the Nth on; the scene stays for a look.
  Module.onRuntimeInitialized = function () {
    if (query.has("hold")) Module._hiryo_hold_at(Number(query.get("hold")));
  };
  Module.hiryo = {};

  // What WebGL there is: "none", "software" (drawn by the processor, as
  // SwiftShader or llvmpipe do: SDL's own software renderer is then about
  // three times faster) or "gpu".
  function webGl() {
    try {
      var gl = document.createElement("canvas").getContext("webgl");
      if (!gl) return "none";
      var info = gl.getExtension("WEBGL_debug_renderer_info");
      var name = info ? String(gl.getParameter(info.UNMASKED_RENDERER_WEBGL)) : "";
      return /swiftshader|llvmpipe|softpipe|software/i.test(name) ? "software" : "gpu";
    } catch (e) {
      return "none";
    }
  }

  // data.dat, with its size and SHA-256 from hiryo.json to tell a damaged
  // download from a whole one.
  function download(done) {
    show("読み込んでいます…", false);
    fill.style.width = "0";
    var expect = null;
    fetch("hiryo.json", { cache: "no-cache" })
      .then(function (r) { return r.ok ? r.json() : null; })
      .catch(function () { return null; })
      .then(function (manifest) {
        expect = manifest;
        return fetch("data.dat", { cache: retry.dataset.tried ? "reload" : "default" });
      })
      .then(function (r) {
        if (!r.ok) throw new Error("HTTP " + r.status + " " + r.statusText);
        var total = (expect && expect.size) || Number(r.headers.get("Content-Length")) || 0;
        if (!r.body || !r.body.getReader) return r.arrayBuffer().then(function (b) { return new Uint8Array(b); });
        var reader = r.body.getReader(), parts = [], got = 0;
        function pump() {
          return reader.read().then(function (step) {
            if (step.done) {
              var all = new Uint8Array(got), at = 0;
              parts.forEach(function (p) { all.set(p, at); at += p.length; });
              return all;
            }
            parts.push(step.value);
            got += step.value.length;
            if (total) fill.style.width = Math.min(100, (100 * got) / total) + "%";
            return pump();
          });
        }
        return pump();
      })
      .then(function (bytes) {
        fill.style.width = "100%";
        if (!expect) return bytes;
        if (bytes.length !== expect.size)
          throw new Error("data.dat: " + bytes.length + " bytes, " + expect.size + " expected");
        if (!(window.crypto && crypto.subtle)) return bytes;  // not a secure page: the size must do
        return crypto.subtle.digest("SHA-256", bytes).then(function (d) {
          var hex = Array.prototype.map.call(new Uint8Array(d), function (b) {
            return ("0" + b.toString(16)).slice(-2);
          }).join("");
          if (hex !== expect.sha256) throw new Error("data.dat: damaged (its SHA-256 differs)");
          return bytes;
        });
      })
      .then(function (bytes) {
        FS.mkdirTree("/game");
        FS.writeFile("/game/data.dat", bytes);
        say.textContent = "はじめています…";
        done();
      })
      .catch(function (e) {
        log("could not load data.dat: " + e.message);
        retry.dataset.tried = "1";
        show("ゲームのデータを読み込めませんでした。\n（" + e.message + "）", true);
      });
  }

  // The save folder from IndexedDB; without it (private browsing, a
  // blocked store) the game plays on in memory and says so.
  function restore(done) {
    FS.mkdirTree(home);
    var unkept = function (why) {
      log("saves are not kept: " + why);
      tell("このブラウザでは進行を保存できません（" + why + "）。遊ぶことはできますが、ページを閉じると記録は消えます。");
      done();
    };
    try {
      if (!window.indexedDB) return unkept("IndexedDB がありません");
      FS.mount(IDBFS, {}, home);
    } catch (e) {
      return unkept(String(e));
    }
    FS.syncfs(true, function (err) {
      if (err) {
        try { FS.unmount(home); FS.mkdirTree(home); } catch (e) { /* already plain memory */ }
        return unkept(String(err.message || err.errno || err));
      }
      kept = true;
      done();
    });
  }

  // One tab at a time keeps the saves (as one copy of the program does):
  // the first holds a lock until it goes; a second plays without saving.
  function claim(done) {
    if (!(navigator.locks && navigator.locks.request)) return done();  // not a secure page: no way to tell
    navigator.locks.request("hiryo-saves", { ifAvailable: true }, function (lock) {
      if (!lock) {
        holds = false;
        log("another tab holds the saves: this one keeps none");
        tell("このゲームは別のタブでも開いています。このタブでの進行は保存されません。");
        done();
        return null;
      }
      done();
      return new Promise(function () {});  // held while the page lives
    }).catch(function (e) {
      log("cannot lock the saves: " + e.message);
      done();
    });
  }

  // One copy to IndexedDB at a time; changes meanwhile make one more.
  var syncing = false, again = false;
  function persist() {
    if (!kept || !holds) return;
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) {
        log("could not keep the saves in IndexedDB: " + (err.message || err.errno || err));
        tell("ブラウザに保存できませんでした。空き容量を確かめてください。");
      }
      if (again) { again = false; persist(); }
    });
  }

  Module.hiryo.saved = persist;
  Module.hiryo.holdsSaves = function () { return holds; };
  Module.hiryo.started = function () {
    cover.hidden = true;
    Module.canvas.focus();
    requestAnimationFrame(function () { Module.hiryo.firstFrameAt = performance.now(); });
  };
  // For the page's own checks: a file of the game's, and whether the saves
  // are being copied.
  Module.hiryo.file = function (path) {
    try { return FS.readFile(path); } catch (e) { return null; }
  };
  Module.hiryo.busy = function () { return syncing || again; };
  Module.hiryo.frames = function () { return Module._hiryo_frames(); };
  Module.hiryo.kept = function () { return kept; };
  Module.hiryo.ended = function (text, status) {
    persist();
    Module.hiryo.status = status;
    show(status === 0 ? "おつかれさまでした。"
      : status === 3 ? "保存できなかったファイルがあります。"
      : "ゲームが終了しました（" + status + "）。", false);
    retry.textContent = "もう一度はじめる";
    retry.hidden = false;
    retry.onclick = function () { location.reload(); };
  };
  Module.hiryo.openLink = function (url) {
    var w = window.open(url, "_blank");
    if (w) {
      w.opener = null;
      return;
    }
    // Blocked as a pop-up: the player follows it from the page.
    note.textContent = "";
    var a = document.createElement("a");
    a.href = url;
    a.target = "_blank";
    a.rel = "noopener";
    a.textContent = "共有のページを開く";
    note.appendChild(a);
  };

  Module.preRun = [function () {
    settings.forEach(function (e) {
      var at = e.indexOf("=");
      ENV[e.slice(0, at)] = e.slice(at + 1);
    });
    ENV.HIRYO_HOME = home;
    // ?renderer=webgl or ?renderer=software chooses; else the faster one.
    var gl = webGl(), asked = query.get("renderer");
    if (gl === "none" && asked !== "software") tell("WebGL が使えないため、簡易な描画で動いています。");
    if (asked === "software" || (asked !== "webgl" && gl !== "gpu")) ENV.SDL_RENDER_DRIVER = "software";
    console.log("hiryo: WebGL: " + gl + "; renderer: " + (ENV.SDL_RENDER_DRIVER || "webgl"));
    addRunDependency("hiryo-data");
    addRunDependency("hiryo-saves");
    addRunDependency("hiryo-lock");
    claim(function () { removeRunDependency("hiryo-lock"); });
    retry.onclick = function () { download(function () { removeRunDependency("hiryo-data"); }); };
    download(function () { removeRunDependency("hiryo-data"); });
    restore(function () { removeRunDependency("hiryo-saves"); });
  }];

  // Sound may only start after the player's first touch of the page.
  function wake() {
    var sdl = Module.SDL2;
    if (sdl && sdl.audioContext && sdl.audioContext.state === "suspended") sdl.audioContext.resume();
  }
  ["pointerdown", "keydown", "touchstart"].forEach(function (t) { window.addEventListener(t, wake, true); });
  // A hidden tab gets no frames; its sound rests too, and the saves are copied.
  document.addEventListener("visibilitychange", function () {
    var sdl = Module.SDL2;
    if (document.hidden) persist();
    if (!sdl || !sdl.audioContext) return;
    if (document.hidden) sdl.audioContext.suspend();
    else wake();
  });
  window.addEventListener("pagehide", persist);
  window.addEventListener("error", function (e) { log("page error: " + e.message); });

  $("full").onclick = function () {
    var stage = $("stage");
    if (document.fullscreenElement) document.exitFullscreen();
    else if (stage.requestFullscreen) stage.requestFullscreen().catch(function (e) { tell("全画面にできませんでした。"); log(e.message); });
    Module.canvas.focus();
  };
})();
